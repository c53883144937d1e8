/*
 * Allocates, measures and frees length-prefixed UTF-16 strings, and converts them from and to
 * UTF-8. A block holds a 32-bit byte count, the units and a null unit; callers hold a pointer to
 * the first unit, so measuring and freeing step back kPrefix bytes.
 */
#include "platform/core/text/WideString.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/core/text/Text.h"

namespace win {

namespace {

constexpr std::size_t kPrefix = sizeof(std::uint32_t);

}  // namespace

BSTR SysAllocStringLen(const OLECHAR* text, std::uint32_t length) {
  // The byte length must fit the 32-bit prefix.
  if (length > (std::numeric_limits<std::uint32_t>::max() - kPrefix) / sizeof(OLECHAR) - 1) return nullptr;
  const std::uint32_t bytes = length * static_cast<std::uint32_t>(sizeof(OLECHAR));
  auto* block = static_cast<unsigned char*>(std::malloc(kPrefix + bytes + sizeof(OLECHAR)));
  if (!block) return nullptr;
  std::memcpy(block, &bytes, kPrefix);
  auto* result = reinterpret_cast<OLECHAR*>(block + kPrefix);
  if (text) std::memcpy(result, text, bytes);
  // The terminator is not in the count: "ab" takes 4 + 4 + 2 bytes and its prefix says 4.
  result[length] = 0;
  return result;
}

BSTR SysAllocString(const OLECHAR* text) {
  if (!text) return nullptr;
  return SysAllocStringLen(text, static_cast<std::uint32_t>(std::char_traits<OLECHAR>::length(text)));
}

std::uint32_t SysStringLen(BSTR text) {
  if (!text) return 0;
  std::uint32_t bytes = 0;
  std::memcpy(&bytes, reinterpret_cast<unsigned char*>(text) - kPrefix, kPrefix);
  return bytes / static_cast<std::uint32_t>(sizeof(OLECHAR));
}

void SysFreeString(BSTR text) {
  // Free needs the start of the block, so text must be a pointer SysAllocStringLen returned.
  if (text) std::free(reinterpret_cast<unsigned char*>(text) - kPrefix);
}

BSTR SysAllocStringUtf8(std::string_view text) {
  const std::u16string wide = Utf8ToUtf16(text);
  return SysAllocStringLen(wide.data(), static_cast<std::uint32_t>(wide.size()));
}

std::string BstrToUtf8(BSTR text) {
  if (!text) return {};
  // The length comes from the prefix, so nulls inside the text are kept.
  return Utf16ToUtf8(std::u16string_view(text, SysStringLen(text)));
}

}  // namespace win
