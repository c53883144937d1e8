/*
 * Turns the empty result of TryStrToFloat into an EConvertError that quotes the rejected text, for
 * callers that need a number.
 */
#include "runtime/text/NumberText.h"

#include <string>

#include "runtime/diagnostics/Exception.h"

namespace rt {

double StrToFloat(std::string_view text) {
  if (auto value = TryStrToFloat(text)) return *value;
  throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

}  // namespace rt
