#pragma once
// The class library's number reading: integers in decimal, or hexadecimal after "$" or "0x", with an
// optional sign and leading blanks; floating-point numbers with "." as the decimal separator.
#include <cstdint>
#include <optional>
#include <string_view>

namespace rt {

std::optional<std::int32_t> TryStrToInt(std::string_view text);
std::optional<std::int64_t> TryStrToInt64(std::string_view text);
// Blanks around the number are allowed; "1", "-1.5", "2.5E-3".
std::optional<double> TryStrToFloat(std::string_view text);
// Raises EConvertError "'<text>' is not a valid floating point value".
double StrToFloat(std::string_view text);

}  // namespace rt
