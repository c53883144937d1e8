#pragma once
// Number text as the class library reads and writes it, with "." as the decimal separator.
#include <cstdint>
#include <optional>
#include <string_view>
#include <string>

#include "webservices/serialization/Currency.h"

namespace ws {

// StrToInt: optional leading blanks, sign, decimal or "$"/"0x" hexadecimal digits, nothing after them;
// empty on any other text or on overflow.
std::optional<std::int32_t> TextToInt32(std::string_view text);
// The leading number of the text (blanks skipped, optional sign, decimal or "$"/"0x" hexadecimal);
// what follows it is ignored; 0 when there is none.
std::int64_t LeadingInt64(std::string_view text);
// Blanks around, optional sign, digits with an optional decimal separator, optional exponent.
std::optional<double> TextToFloat(std::string_view text, char decimalSeparator = '.');

// Up to four decimals, trailing zeros dropped ("12.5", "-3").
std::string CurrToStr(Currency value);
std::optional<Currency> TextToCurr(std::string_view text);

}  // namespace ws
