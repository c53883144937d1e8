#pragma once
// Text conversions: strings are UTF-8 everywhere; these give the UTF-16 and code-page forms that
// Windows formats and lengths are defined in, and the ASCII-only case rules the system compares with.
#include <cstddef>
#include <string>
#include <string_view>

namespace win {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
// The length of the text in UTF-16 code units (what a Windows string length counts).
std::size_t Utf16Length(std::string_view text);

// Windows-1252 (the ANSI code page); characters it lacks become "?".
std::string Utf8ToAnsi(std::string_view text);
std::string AnsiToUtf8(std::string_view bytes);
// Code page 437 (the OEM code page of ZIP entry names without the UTF-8 flag).
std::string Utf8ToOem(std::string_view text);
std::string OemToUtf8(std::string_view bytes);

// Case rules that fold only the ASCII letters A-Z and a-z.
char AsciiUpper(char c);
char AsciiLower(char c);
std::string AsciiUpperCase(std::string_view text);
std::string AsciiLowerCase(std::string_view text);
bool SameText(std::string_view a, std::string_view b);
// <0, 0 or >0 like strcmp, with ASCII letters folded to upper case.
int CompareText(std::string_view a, std::string_view b);
bool StartsText(std::string_view prefix, std::string_view text);
bool EndsText(std::string_view suffix, std::string_view text);
// The class library's Trim rule: characters up to and including the blank (control characters too) go at
// both ends.
std::string_view Trim(std::string_view text);

// 0-15 for a hexadecimal digit in either case, -1 for any other character.
constexpr int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Hash and equality for containers keyed by text without regard to ASCII case.
struct TextHashNoCase {
  std::size_t operator()(std::string_view text) const;
};
struct TextEqualNoCase {
  // Names that match mostly match in case too: the plain comparison settles them first.
  bool operator()(std::string_view a, std::string_view b) const { return a == b || SameText(a, b); }
};
struct TextLessNoCase {
  bool operator()(std::string_view a, std::string_view b) const { return CompareText(a, b) < 0; }
};

}  // namespace win
