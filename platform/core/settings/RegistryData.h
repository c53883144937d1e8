#pragma once
// Registry value data in the byte form Windows keeps it: strings UTF-16LE with a terminating NUL, a
// multi-string as NUL-terminated strings followed by one more NUL, DWORD and QWORD little-endian.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/settings/Registry.h"

namespace win {

// Raw data is kept in std::string as a byte container.
std::string RegStringData(std::string_view text);
// The text up to the first NUL (a missing terminator is tolerated).
std::string RegDataString(std::string_view data);
std::string RegMultiStringData(const std::vector<std::string>& strings);
// The strings up to the empty one that ends the list.
std::vector<std::string> RegDataMultiString(std::string_view data);
std::string RegDwordData(DWORD value);
std::string RegQwordData(std::uint64_t value);
// The little-endian number in the first bytes of data (missing bytes count as 0).
std::uint64_t RegDataNumber(std::string_view data);

// The whole value, whatever its size.
LONG RegQueryValueData(HKEY key, std::string_view valueName, DWORD& type, std::string& data);
// A REG_SZ or REG_EXPAND_SZ value as UTF-8; ERROR_INVALID_DATA for a value of another type.
LONG RegQueryStringValue(HKEY key, std::string_view valueName, std::string& value);
LONG RegSetStringValue(HKEY key, std::string_view valueName, std::string_view value, DWORD type = REG_SZ);

}  // namespace win
