/*
 * Turns a failed floating-point parse into an EConvertError that quotes the rejected text.
 */
#include "runtime/NumberText.h"

#include <string>

#include "runtime/Exception.h"

namespace rt {

double StrToFloat(std::string_view text) {
  if (auto value = TryStrToFloat(text)) return *value;
  throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

}  // namespace rt
