/*
 * Reads integers and floating-point numbers from text and answers empty, without raising, for
 * anything malformed or out of range. Both integer readers share one parser that takes the width
 * in bits. The floating-point reader first walks the text to check its shape and only then lets
 * from_chars compute the value.
 */
#include "platform/core/text/NumberText.h"

#include <charconv>
#include <limits>

#include "platform/core/text/Text.h"

namespace win {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The magnitude and sign of an integer text; hexadecimal texts may use the whole unsigned range of
// `bits`, which then reads as two's complement.
std::optional<std::int64_t> ParseInteger(std::string_view text, int bits) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // The sign comes before the hexadecimal prefix, so "-$10" is -16.
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  bool hex = false;
  if (!text.empty() && text.front() == '$') {
    hex = true;
    text.remove_prefix(1);
  } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    hex = true;
    text.remove_prefix(2);
  }
  // A lone sign or prefix has no digits to read.
  if (text.empty()) return std::nullopt;
  const std::uint64_t limit = bits == 64 ? std::numeric_limits<std::uint64_t>::max() : 0xFFFFFFFFull;
  std::uint64_t value = 0;
  for (char c : text) {
    int digit = hex ? HexDigitValue(c) : (IsDigit(c) ? c - '0' : -1);
    if (digit < 0) return std::nullopt;
    unsigned base = hex ? 16 : 10;
    // Tests before multiplying, so value never wraps. At 32 bits "4294967296" stops at its last
    // digit: 429496729 exceeds (4294967295 - 6) / 10 = 429496728.
    if (value > (limit - static_cast<unsigned>(digit)) / base) return std::nullopt;
    value = value * base + static_cast<unsigned>(digit);
  }
  const std::uint64_t signedMax = bits == 64 ? 0x7FFFFFFFFFFFFFFFull : 0x7FFFFFFFull;
  // The negative side reaches one further: "-2147483648" fits 32 bits, "2147483648" does not.
  if (!hex && value > signedMax + (negative ? 1 : 0)) return std::nullopt;
  // A hexadecimal text may fill the unsigned range, which reads as two's complement.
  if (hex && bits == 32) value = static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(value)));
  return static_cast<std::int64_t>(negative ? 0 - value : value);
}

}  // namespace

std::optional<std::int32_t> TryStrToInt(std::string_view text) {
  auto value = ParseInteger(text, 32);
  if (!value) return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

std::optional<std::int64_t> TryStrToInt64(std::string_view text) { return ParseInteger(text, 64); }

std::optional<double> TryStrToFloat(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // The shape is checked here; from_chars alone would also take "inf" and "nan".
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  // Digits on either side of the point will do: "1." and ".5" pass, "." does not.
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  std::string_view number = text;
  // from_chars accepts a leading "-" but no "+".
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  double value = 0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // A well-shaped number can still be out of range for a double, such as "1E400".
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  return value;
}

}  // namespace win
