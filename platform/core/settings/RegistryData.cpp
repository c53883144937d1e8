/*
 * Converts between program values and registry bytes, and builds whole-value reads and string
 * writes on those conversions. Text goes through UTF-16 units in both directions, and byte order
 * comes from shifts, so the host's own order does not matter. Reading a string first fetches the
 * raw bytes, then checks the type, then decodes.
 */
#include "platform/core/settings/RegistryData.h"

#include "platform/core/text/Text.h"

namespace win {

namespace {

// Appends each unit low byte first, then a two-byte NUL: "a" becomes 61 00 00 00.
void AppendUtf16(std::string& data, std::u16string_view text) {
  for (char16_t unit : text) {
    data += static_cast<char>(unit & 0xFF);
    data += static_cast<char>(unit >> 8);
  }
  data.append(2, '\0');
}

std::u16string Utf16Units(std::string_view data) {
  std::u16string units;
  units.reserve(data.size() / 2);
  // An odd last byte is left out. The unsigned casts keep a low byte of 0x80 or more from
  // sign-extending over the high byte.
  for (std::size_t i = 0; i + 1 < data.size(); i += 2)
    units += static_cast<char16_t>(static_cast<unsigned char>(data[i]) |
                                   static_cast<unsigned char>(data[i + 1]) << 8);
  return units;
}

// LittleEndian(0x1234, 4) gives 34 12 00 00.
std::string LittleEndian(std::uint64_t value, int bytes) {
  std::string data;
  for (int i = 0; i < bytes; ++i) data += static_cast<char>((value >> (8 * i)) & 0xFF);
  return data;
}

}  // namespace

std::string RegStringData(std::string_view text) {
  std::string data;
  AppendUtf16(data, Utf8ToUtf16(text));
  return data;
}

std::string RegDataString(std::string_view data) {
  std::u16string units = Utf16Units(data);
  return Utf16ToUtf8(std::u16string_view(units).substr(0, units.find(u'\0')));
}

std::string RegMultiStringData(const std::vector<std::string>& strings) {
  std::string data;
  // An empty string here writes a lone NUL, which RegDataMultiString takes for the end of the
  // list.
  for (const auto& text : strings) AppendUtf16(data, Utf8ToUtf16(text));
  data.append(2, '\0');
  return data;
}

std::vector<std::string> RegDataMultiString(std::string_view data) {
  std::u16string units = Utf16Units(data);
  std::vector<std::string> strings;
  std::u16string_view rest = units;
  while (!rest.empty()) {
    auto end = rest.find(u'\0');
    if (end == 0) break;
    strings.push_back(Utf16ToUtf8(rest.substr(0, end)));
    // A last string without its NUL has been kept by now; there is nothing left to skip.
    if (end == std::u16string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return strings;
}

std::string RegDwordData(DWORD value) { return LittleEndian(value, 4); }

std::string RegQwordData(std::uint64_t value) { return LittleEndian(value, 8); }

std::uint64_t RegDataNumber(std::string_view data) {
  std::uint64_t value = 0;
  // Bytes past the eighth are ignored, since a shift by 64 would be undefined.
  for (std::size_t i = 0; i < data.size() && i < 8; ++i)
    value |= std::uint64_t{static_cast<unsigned char>(data[i])} << (8 * i);
  return value;
}

LONG RegQueryValueData(HKEY key, std::string_view valueName, DWORD& type, std::string& data) {
  // Most values fit the first guess; a larger one is read again at its size, which another process may
  // change in between.
  DWORD size = 256;
  for (;;) {
    data.resize(size);
    LONG result = RegQueryValueEx(key, valueName, &type, reinterpret_cast<BYTE*>(data.data()), &size);
    // The call has set size to what the value needs, so the next round resizes to that.
    if (result == ERROR_MORE_DATA) continue;
    data.resize(result == ERROR_SUCCESS ? size : 0);
    return result;
  }
}

LONG RegQueryStringValue(HKEY key, std::string_view valueName, std::string& value) {
  DWORD type = REG_NONE;
  std::string data;
  LONG result = RegQueryValueData(key, valueName, type, data);
  if (result != ERROR_SUCCESS) return result;
  // On this and the earlier return the caller's value stays as it was.
  if (type != REG_SZ && type != REG_EXPAND_SZ) return ERROR_INVALID_DATA;
  value = RegDataString(data);
  return ERROR_SUCCESS;
}

LONG RegSetStringValue(HKEY key, std::string_view valueName, std::string_view value, DWORD type) {
  std::string data = RegStringData(value);
  // The size is in bytes and includes the terminating NUL.
  return RegSetValueEx(key, valueName, type, reinterpret_cast<const BYTE*>(data.data()),
                       static_cast<DWORD>(data.size()));
}

}  // namespace win
