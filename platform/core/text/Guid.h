#pragma once
// GUIDs: the 128-bit identifiers of interfaces, installations and temporary names.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/text/Text.h"

namespace win {

struct GUID {
  std::uint32_t Data1 = 0;
  std::uint16_t Data2 = 0;
  std::uint16_t Data3 = 0;
  std::array<std::uint8_t, 8> Data4{};
  friend constexpr bool operator==(const GUID&, const GUID&) = default;
};

inline constexpr GUID GUID_NULL{};

// A new random GUID (version 4, variant 1) from the system's random source; empty when that fails.
std::optional<GUID> CreateGUID();

// The registry form: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
std::string GUIDToString(const GUID& guid);
// The registry form without its braces.
std::string GUIDToStringWithoutBraces(const GUID& guid);

// The registry form or the same without braces, hexadecimal digits in any case; empty otherwise.
constexpr std::optional<GUID> TryStringToGUID(std::string_view text);
// Raises std::invalid_argument("'<text>' is not a valid GUID value").
GUID StringToGUID(std::string_view text);
// A GUID written in the source, such as an interface's; a malformed text does not compile.
consteval GUID MakeGUID(std::string_view text);

namespace guid_detail {
// The 16 bytes in the order the text form writes them.
constexpr GUID FromTextOrder(const std::array<std::uint8_t, 16>& bytes) {
  GUID guid;
  guid.Data1 = std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 |
               bytes[3];
  guid.Data2 = static_cast<std::uint16_t>(bytes[4] << 8 | bytes[5]);
  guid.Data3 = static_cast<std::uint16_t>(bytes[6] << 8 | bytes[7]);
  for (std::size_t i = 0; i < guid.Data4.size(); ++i) guid.Data4[i] = bytes[8 + i];
  return guid;
}
}  // namespace guid_detail

constexpr std::optional<GUID> TryStringToGUID(std::string_view text) {
  if (text.size() == 38) {
    if (text.front() != '{' || text.back() != '}') return std::nullopt;
    text = text.substr(1, 36);
  }
  if (text.size() != 36) return std::nullopt;
  std::array<std::uint8_t, 16> bytes{};
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (text[i++] != '-') return std::nullopt;
      continue;
    }
    int high = HexDigitValue(text[i]);
    int low = HexDigitValue(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes[count++] = static_cast<std::uint8_t>(high * 16 + low);
    i += 2;
  }
  return guid_detail::FromTextOrder(bytes);
}

consteval GUID MakeGUID(std::string_view text) {
  auto guid = TryStringToGUID(text);
  if (!guid) throw "malformed GUID text";
  return *guid;
}

}  // namespace win

template <>
struct std::hash<win::GUID> {
  std::size_t operator()(const win::GUID& guid) const noexcept;
};
