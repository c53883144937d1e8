/*
 * Holds the non-template half of the wire classes: cloning through the virtual NewCopy and
 * AssignTo, and the text forms that field tables use for element names, nil strings and real
 * numbers.
 */
#include "webservices/serialization/WireClass.h"

#include <cmath>
#include <cstdlib>
#include <charconv>

#include "runtime/diagnostics/Exception.h"
#include "webservices/serialization/NumberText.h"

namespace ws {

// Ends the chain of Base::AssignTo calls; the root has no fields to copy.
void TWireObject::AssignTo(TSerializable&) const {}

std::unique_ptr<TSerializable> TWireObject::Clone() const {
  auto copy = NewCopy();
  AssignTo(*copy);
  return copy;
}

std::string WireText(std::string_view Field) { return Field == NilString ? std::string() : std::string(Field); }

std::string WireFieldName(std::string_view Element, std::string_view WireType) {
  return std::string(Element) + " xsi:type=\"" + std::string(WireType) + "\"";
}

std::string RealValueText(double Value) {
  if (std::isnan(Value)) return {};
  if (std::isinf(Value)) return Value > 0 ? "INF" : "-INF";
  // Fifteen significant digits and an exponent of at least four digits, whatever the locale.
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, Value, std::chars_format::scientific, 14).ptr;
  std::string text(buffer, end);
  const std::size_t e = text.find('e');
  text[e] = 'E';
  // Skips the E and the exponent's sign, which to_chars always writes, so 1234.5 goes from
  // 1.23450000000000e+03 to 1.23450000000000E+0003.
  std::string digits = text.substr(e + 2);
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return text.substr(0, e + 2) + digits;
}

double RealValueOfText(std::string_view Text) {
  // RealValueText writes NaN as empty text, so NaN survives a round trip.
  if (Text.empty()) return std::nan("");
  if (const auto value = TextToFloat(Text, '.')) return *value;
  throw rt::EConvertError("'" + std::string(Text) + "' is not a valid floating point value");
}

}  // namespace ws
