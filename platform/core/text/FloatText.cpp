#include "platform/core/text/FloatText.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace win {

namespace {

std::string ToChars(double value, std::chars_format format, int precision) {
  // Room for the 309 integral digits of the largest double in fixed form, and the asked-for decimals.
  std::string text(static_cast<std::size_t>(precision) + 330, '\0');
  auto result = std::to_chars(text.data(), text.data() + text.size(), value, format, precision);
  text.resize(static_cast<std::size_t>(result.ptr - text.data()));
  return text;
}

std::string NonFinite(double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

void SetDecimalSeparator(std::string& text, char decimalSeparator) {
  if (auto point = text.find('.'); point != std::string::npos) text[point] = decimalSeparator;
}

// Rewrites the "e+05" / "e-05" exponent of to_chars' text as "E" + sign + at least minDigits digits,
// the sign left out for positive exponents unless keepPlus.
void RewriteExponent(std::string& text, std::size_t minDigits, bool keepPlus) {
  auto e = text.find('e');
  if (e == std::string::npos) return;
  std::string_view exponent = std::string_view(text).substr(e + 1);
  const char sign = exponent.front();
  exponent.remove_prefix(1);
  while (exponent.size() > 1 && exponent.front() == '0') exponent.remove_prefix(1);
  std::string rewritten = "E";
  if (sign == '-' || keepPlus) rewritten += sign;
  if (exponent.size() < minDigits) rewritten.append(minDigits - exponent.size(), '0');
  rewritten += exponent;
  text.replace(e, std::string::npos, rewritten);
}

}  // namespace

std::string FloatToTextGeneral(double value, int precision, char decimalSeparator) {
  if (!std::isfinite(value)) return NonFinite(value);
  if (value == 0) return "0";
  if (precision < 1 || precision > 15) precision = 15;
  // to_chars' general form is printf's %g: the class library's switch points and no trailing zeros.
  std::string text = ToChars(value, std::chars_format::general, precision);
  RewriteExponent(text, 1, false);
  SetDecimalSeparator(text, decimalSeparator);
  return text;
}

std::string FloatToTextFixed(double value, int decimals, char decimalSeparator) {
  if (!std::isfinite(value)) return NonFinite(value);
  std::string text = ToChars(value, std::chars_format::fixed, decimals < 0 ? 0 : decimals);
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  SetDecimalSeparator(text, decimalSeparator);
  return text;
}

std::string FloatToTextExponent(double value, int precision, int exponentDigits, char decimalSeparator) {
  if (!std::isfinite(value)) return NonFinite(value);
  if (precision < 1) precision = 15;
  if (precision > 18) precision = 18;
  std::string text = ToChars(value, std::chars_format::scientific, precision - 1);
  RewriteExponent(text, static_cast<std::size_t>(exponentDigits < 1 ? 1 : exponentDigits), true);
  SetDecimalSeparator(text, decimalSeparator);
  return text;
}

}  // namespace win
