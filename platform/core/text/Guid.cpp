/*
 * Makes random GUIDs, writes them in registry form and hashes them for unordered containers.
 * Reading text and assembling the fields from 16 bytes are left to the header's constexpr
 * functions, so run-time parsing and GUIDs written in the source follow the same rules.
 */
#include "platform/core/text/Guid.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>

namespace win {

std::optional<GUID> CreateGUID() {
  std::array<std::uint8_t, 16> bytes{};
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
    // carries on from what is already filled.
    ssize_t count = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return std::nullopt;
    filled += static_cast<std::size_t>(count);
  }
  // Version 4 and variant 1 mark a random GUID.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
  // The fourth group therefore starts with 8, 9, A or B: 0xF3 becomes 0xB3.
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
  return guid_detail::FromTextOrder(bytes);
}

std::string GUIDToStringWithoutBraces(const GUID& guid) {
  // 32 digits, 4 hyphens and the terminating NUL.
  char text[37];
  std::snprintf(text, sizeof text, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", guid.Data1, guid.Data2,
                guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4],
                guid.Data4[5], guid.Data4[6], guid.Data4[7]);
  return text;
}

std::string GUIDToString(const GUID& guid) { return "{" + GUIDToStringWithoutBraces(guid) + "}"; }

GUID StringToGUID(std::string_view text) {
  if (auto guid = TryStringToGUID(text)) return *guid;
  throw std::invalid_argument("'" + std::string(text) + "' is not a valid GUID value");
}

}  // namespace win

std::size_t std::hash<win::GUID>::operator()(const win::GUID& guid) const noexcept {
  // The three fields fill 64 bits without overlap.
  std::uint64_t high = std::uint64_t{guid.Data1} << 32 | std::uint64_t{guid.Data2} << 16 | guid.Data3;
  std::uint64_t low = 0;
  for (auto byte : guid.Data4) low = low << 8 | byte;
  return std::hash<std::uint64_t>{}(high ^ (low * 0x9E3779B97F4A7C15ull + (high << 6) + (high >> 2)));
}
