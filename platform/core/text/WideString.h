#pragma once
// System-allocated wide strings (BSTR): UTF-16 text after a 32-bit byte length, ending in a null unit.
// They are made and freed with the C library's malloc and free, so a library and the program that loads
// it may each free what the other allocated.
#include <cstdint>
#include <string>
#include <string_view>

namespace win {

using OLECHAR = char16_t;
// Points at the first character; the byte length lies in the four bytes before it.
using BSTR = OLECHAR*;

// A copy of the null-terminated text; null for a null text or when memory runs out.
BSTR SysAllocString(const OLECHAR* text);
// Length units of text (which may hold nulls; a null text leaves the units uninitialised); null when
// memory runs out.
BSTR SysAllocStringLen(const OLECHAR* text, std::uint32_t length);
// The length in UTF-16 units; 0 for null.
std::uint32_t SysStringLen(BSTR text);
// Null is allowed.
void SysFreeString(BSTR text);

// UTF-8 conversions for the code on either side; a null BSTR is the empty text.
BSTR SysAllocStringUtf8(std::string_view text);
std::string BstrToUtf8(BSTR text);

// Owns one BSTR: frees it when it goes, and hands its address to an out parameter.
class TWideString {
 public:
  TWideString() = default;
  explicit TWideString(std::string_view text) : text_(SysAllocStringUtf8(text)) {}
  ~TWideString() { SysFreeString(text_); }
  TWideString(const TWideString&) = delete;
  TWideString& operator=(const TWideString&) = delete;

  BSTR Get() const { return text_; }
  // Frees the text held and gives the slot to an out parameter.
  BSTR* Out() {
    SysFreeString(text_);
    text_ = nullptr;
    return &text_;
  }
  std::string Utf8() const { return BstrToUtf8(text_); }

 private:
  BSTR text_ = nullptr;
};

}  // namespace win
