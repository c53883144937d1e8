/*
 * Converts text to integers, floating-point numbers and Currency, and Currency back to text. The
 * integer functions share ReadNumber, which parses a sign and a 64-bit magnitude, and ToSigned,
 * which fits them to the wanted width; TextToCurr builds on TextToFloat. Unusable input gives an
 * empty optional, except in LeadingInt64, which gives 0.
 */
#include "webservices/serialization/NumberText.h"

#include <charconv>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace ws {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Sign and magnitude stay apart because the lowest negative value has a magnitude one above the
// highest positive one.
struct ParsedNumber {
  bool Negative = false;
  bool Hexadecimal = false;
  std::uint64_t Magnitude = 0;
};

// Reads blanks, sign and digits from pos and moves pos past them. Empty when no digit follows or the
// magnitude leaves 64 bits.
std::optional<ParsedNumber> ReadNumber(std::string_view text, std::size_t& pos) {
  ParsedNumber number;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) number.Negative = text[pos++] == '-';
  // The sign comes before the prefix, so "-$10" is -16. A prefix without digits, such as "0x",
  // fails at the digit count below.
  if (pos < text.size() && text[pos] == '$') {
    number.Hexadecimal = true;
    ++pos;
  } else if (pos + 1 < text.size() && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
    number.Hexadecimal = true;
    pos += 2;
  }
  const unsigned base = number.Hexadecimal ? 16 : 10;
  std::size_t digits = 0;
  for (; pos < text.size(); ++pos, ++digits) {
    const int digit = number.Hexadecimal ? HexDigit(text[pos])
                                         : (text[pos] >= '0' && text[pos] <= '9' ? text[pos] - '0' : -1);
    if (digit < 0) break;
    // Tested before multiplying, as the product could wrap. After 1844674407370955161 a digit 5
    // still fits 64 bits, while a 6 returns empty.
    if (number.Magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / base) return std::nullopt;
    number.Magnitude = number.Magnitude * base + digit;
  }
  if (digits == 0) return std::nullopt;
  return number;
}

// The signed value of a number of the given width; hexadecimal digits may spell the bit pattern of a
// negative value, as the class library allows ("$FFFFFFFF" is -1).
template <class Int>
std::optional<Int> ToSigned(const ParsedNumber& number) {
  using Unsigned = std::make_unsigned_t<Int>;
  constexpr std::uint64_t maxPositive = static_cast<std::uint64_t>(std::numeric_limits<Int>::max());
  std::uint64_t magnitude = number.Magnitude;
  // For 32 bits "$FFFFFFFF" is above 2147483647 but fits the unsigned type, so its bits become -1,
  // and "-$FFFFFFFF" gives 1.
  if (number.Hexadecimal && magnitude > maxPositive && magnitude <= std::numeric_limits<Unsigned>::max()) {
    const auto bits = static_cast<Int>(static_cast<Unsigned>(magnitude));
    return number.Negative ? static_cast<Int>(0 - static_cast<Unsigned>(bits)) : bits;
  }
  // A negative number may reach one further: "-2147483648" is accepted for 32 bits and
  // "2147483648" is not.
  if (magnitude > maxPositive + (number.Negative ? 1 : 0)) return std::nullopt;
  // Negating in the unsigned type avoids signed overflow at the lowest value.
  return number.Negative ? static_cast<Int>(0 - static_cast<Unsigned>(magnitude)) : static_cast<Int>(magnitude);
}

}  // namespace

std::optional<std::int32_t> TextToInt32(std::string_view text) {
  std::size_t pos = 0;
  const auto number = ReadNumber(text, pos);
  // The number must reach the end of the text: " 12" gives 12, but "12 " and "12a" give nothing.
  if (!number || pos != text.size()) return std::nullopt;
  return ToSigned<std::int32_t>(*number);
}

// Ignores whatever follows the number, so "12abc" gives 12. A result of 0 may also mean no number
// or one out of range.
std::int64_t LeadingInt64(std::string_view text) {
  std::size_t pos = 0;
  const auto number = ReadNumber(text, pos);
  return number ? ToSigned<std::int64_t>(*number).value_or(0) : 0;
}

std::optional<double> TextToFloat(std::string_view text, char decimalSeparator) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  // Collects the number with "." as separator, whatever decimalSeparator is.
  std::string plain;
  std::size_t pos = begin;
  if (pos < end && (text[pos] == '-' || text[pos] == '+')) plain += text[pos++];
  std::size_t digits = 0;
  for (; pos < end && text[pos] >= '0' && text[pos] <= '9'; ++pos, ++digits) plain += text[pos];
  if (pos < end && text[pos] == decimalSeparator) {
    plain += '.';
    for (++pos; pos < end && text[pos] >= '0' && text[pos] <= '9'; ++pos, ++digits) plain += text[pos];
  }
  // Digits on one side of the separator are enough: ".5" and "5." pass, "." does not.
  if (digits == 0) return std::nullopt;
  if (pos < end && (text[pos] == 'e' || text[pos] == 'E')) {
    plain += 'e';
    ++pos;
    if (pos < end && (text[pos] == '-' || text[pos] == '+')) plain += text[pos++];
    std::size_t exponentDigits = 0;
    for (; pos < end && text[pos] >= '0' && text[pos] <= '9'; ++pos, ++exponentDigits) plain += text[pos];
    // Rejects "1e", which from_chars would read as 1, stopping before the "e".
    if (exponentDigits == 0) return std::nullopt;
  }
  if (pos != end) return std::nullopt;
  // from_chars reads "." whatever the C locale says; it takes no leading "+".
  const char* first = plain.data() + (plain[0] == '+' ? 1 : 0);
  double value = 0;
  const auto result = std::from_chars(first, plain.data() + plain.size(), value);
  if (result.ec != std::errc() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string CurrToStr(Currency value) {
  const bool negative = value.TenThousandths < 0;
  // Unsigned negation also holds for the lowest 64-bit value, which has no positive counterpart.
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value.TenThousandths)
                                           : static_cast<std::uint64_t>(value.TenThousandths);
  std::string text = negative ? "-" : "";
  text += std::to_string(magnitude / 10000);
  // Adding 10000 keeps leading zeros: 120500 leaves 500, which becomes "10500", then "0500" and
  // finally "05", giving "12.05".
  std::string fraction = std::to_string(10000 + magnitude % 10000).substr(1);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

std::optional<Currency> TextToCurr(std::string_view text) {
  const auto value = TextToFloat(text);
  if (!value) return std::nullopt;
  // Rounds to four decimals, halves away from zero: "1.23456" becomes 12346 ten-thousandths.
  const double scaled = std::round(*value * 10000.0);
  // The Currency range: +-922337203685477.5807.
  if (std::fabs(scaled) >= 9.2233720368547758e18) return std::nullopt;
  // The range check has to precede this cast, since converting a double beyond 64 bits is
  // undefined.
  return Currency{static_cast<std::int64_t>(scaled)};
}

}  // namespace ws
