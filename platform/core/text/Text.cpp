/*
 * Converts text between UTF-8 and UTF-16, Windows-1252 and code page 437, and compares, trims and
 * hashes text with ASCII-only case rules. The conversions meet at the code point: DecodeUtf8 reads
 * one, AppendUtf8 writes one, and the code-page and UTF-16 functions are loops around them.
 * Malformed input raises no error; it turns into U+FFFD or, in a code page, into "?". The
 * comparisons fold through AsciiUpper and the hash applies the same folding, so texts that
 * SameText calls equal also hash equal.
 */
#include "platform/core/text/Text.h"

#include <array>
#include <cstdint>
#include <functional>

namespace win {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at text[pos], advancing pos; malformed sequences give U+FFFD.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
  // Char may be signed; without the cast, bytes from 0x80 up would turn negative and pass the test
  // for ASCII.
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(pos++);
  if (lead < 0x80) return lead;
  int extra;
  char32_t cp;
  // The lead byte's high bits tell how many continuation bytes follow, and its low bits start the
  // value. E2 82 AC starts with 2, becomes 0x82 after the second byte and 0x20AC after the third.
  if ((lead & 0xE0) == 0xC0) { extra = 1; cp = lead & 0x1F; }
  else if ((lead & 0xF0) == 0xE0) { extra = 2; cp = lead & 0x0F; }
  else if ((lead & 0xF8) == 0xF0) { extra = 3; cp = lead & 0x07; }
  else return kReplacement;
  for (int i = 0; i < extra; ++i) {
    // A wrong byte is not consumed, so decoding resumes at it: C3 41 gives U+FFFD and then "A".
    if (pos >= text.size() || (byte(pos) & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (byte(pos++) & 0x3F);
  }
  // The smallest code point that needs each number of continuation bytes, indexed by extra.
  // Anything below it is an overlong form: C0 80 decodes to 0, under 0x80, and is refused.
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  return cp;
}

// Writes the code point without checking it, so callers must not pass a surrogate or a value above
// 0x10FFFF. U+00E9 takes the two-byte form: 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Upper halves (0x80-0xFF) of the two single-byte code pages; 0 marks an unassigned byte.
constexpr std::array<char16_t, 128> kCp1252 = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,
    0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A,
    0x0153, 0, 0x017E, 0x0178, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB,
    0xAC, 0xAD, 0xAE, 0xAF, 0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xBB, 0xBC,
    0xBD, 0xBE, 0xBF, 0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD,
    0xCE, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE,
    0xDF, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF,
    0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF};

// No entry is 0 here, so FromCodePage's fallback for unassigned bytes does not arise with this
// table.
constexpr std::array<char16_t, 128> kCp437 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

std::string FromCodePage(std::string_view bytes, const std::array<char16_t, 128>& table) {
  std::string out;
  // A starting size, not a bound: byte 0x80 of Windows-1252 becomes U+20AC, which takes three
  // bytes.
  out.reserve(bytes.size());
  for (char c : bytes) {
    auto b = static_cast<unsigned char>(c);
    // Unassigned bytes map to the same-numbered control character, as Windows does.
    AppendUtf8(out, b < 0x80 ? b : (table[b - 0x80] ? table[b - 0x80] : b));
  }
  return out;
}

// Gives one byte for each decoded code point, found by searching the upper half of the table:
// U+20AC is entry 0 of kCp1252 and becomes byte 0x80.
std::string ToCodePage(std::string_view text, const std::array<char16_t, 128>& table) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t cp = DecodeUtf8(text, pos);
    // ASCII is settled before the search, so U+0000 cannot match a 0 that marks an unassigned
    // entry.
    if (cp < 0x80) {
      out += static_cast<char>(cp);
      continue;
    }
    // Stays "?" when the table lacks the character; that covers malformed input too, as neither
    // table holds U+FFFD.
    char mapped = '?';
    for (std::size_t i = 0; i < table.size(); ++i) {
      if (table[i] == cp) {
        mapped = static_cast<char>(0x80 + i);
        break;
      }
    }
    out += mapped;
  }
  return out;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  // Enough for the whole result: one to three bytes give one unit, and four bytes give two.
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t cp = DecodeUtf8(text, pos);
    if (cp >= 0x10000) {
      // Splits the 20 bits left after subtracting 0x10000 into a surrogate pair: U+1F600 leaves
      // 0xF600, whose upper part 0x3D gives D83D and lower part 0x200 gives DE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    // A high surrogate counts as half of a pair when a low one follows it; the length test keeps
    // the look-ahead inside the text.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      // The low half is used up as well.
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      // A surrogate without its partner has no UTF-8 form.
      cp = kReplacement;
    }
    AppendUtf8(out, cp);
  }
  return out;
}

// Counts by the rule Utf8ToUtf16 writes by, without building the string, so the two must change
// together.
std::size_t Utf16Length(std::string_view text) {
  std::size_t length = 0;
  for (std::size_t pos = 0; pos < text.size();) length += DecodeUtf8(text, pos) >= 0x10000 ? 2 : 1;
  return length;
}

std::string Utf8ToAnsi(std::string_view text) { return ToCodePage(text, kCp1252); }
std::string AnsiToUtf8(std::string_view bytes) { return FromCodePage(bytes, kCp1252); }
std::string Utf8ToOem(std::string_view text) { return ToCodePage(text, kCp437); }
std::string OemToUtf8(std::string_view bytes) { return FromCodePage(bytes, kCp437); }

// Bytes of multi-byte UTF-8 characters lie outside a-z and pass unchanged, so folding keeps UTF-8
// intact.
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string AsciiUpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

std::string AsciiLowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiLower(c);
  return out;
}

bool SameText(std::string_view a, std::string_view b) {
  // Folding keeps the length, so texts of different sizes cannot match.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  return true;
}

int CompareText(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Compared as unsigned bytes, so non-ASCII characters sort after ASCII ones. Folding to upper
    // case also decides where punctuation goes: "_" (0x5F) sorts after "b", which counts as "B"
    // (0x42).
    auto ca = static_cast<unsigned char>(AsciiUpper(a[i]));
    auto cb = static_cast<unsigned char>(AsciiUpper(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  // With a common beginning the shorter text comes first.
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool StartsText(std::string_view prefix, std::string_view text) {
  return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

bool EndsText(std::string_view suffix, std::string_view text) {
  // The size test must come first, or the subtraction would wrap around. An empty suffix matches
  // any text.
  return text.size() >= suffix.size() && SameText(text.substr(text.size() - suffix.size()), suffix);
}

// The result is a view into the caller's characters and lasts no longer than they do.
std::string_view Trim(std::string_view text) {
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::size_t TextHashNoCase::operator()(std::string_view text) const {
  // Tables of many paths hash each one at least once: the usual name is folded on the stack, not in a new
  // string, and the value is the same either way.
  char folded[256];
  // A text of exactly 256 bytes still fits the buffer. The standard gives string and string_view
  // equal hashes for equal content, so both routes agree.
  if (text.size() > sizeof folded) return std::hash<std::string>{}(AsciiUpperCase(text));
  // AsciiUpper's folding written out, which the compiler does many characters at a time.
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Must stay the same rule as AsciiUpper, or a text's hash would depend on its length's route
    // and lookups could miss equal keys.
    const char c = text[i];
    folded[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return std::hash<std::string_view>{}(std::string_view(folded, text.size()));
}

}  // namespace win
