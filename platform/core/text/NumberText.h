#pragma once
// The class library's number reading: integers in decimal, or hexadecimal after "$" or "0x", with an
// optional sign and leading blanks; floating-point numbers with "." as the decimal separator whatever the
// C locale says.
#include <cstdint>
#include <optional>
#include <string_view>

namespace win {

// Hexadecimal text may fill the whole unsigned range, which reads as two's complement ("$FFFFFFFF" is -1).
std::optional<std::int32_t> TryStrToInt(std::string_view text);
std::optional<std::int64_t> TryStrToInt64(std::string_view text);
// Blanks around the number are allowed; "1", "-1.5", "2.5E-3"; not "inf" or "nan".
std::optional<double> TryStrToFloat(std::string_view text);

}  // namespace win
