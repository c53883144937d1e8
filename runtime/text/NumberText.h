#pragma once
// The class library's number reading (the platform's), and StrToFloat with the runtime's conversion error.
#include <string_view>

#include "platform/core/text/NumberText.h"

namespace rt {

using win::TryStrToFloat;
using win::TryStrToInt;
using win::TryStrToInt64;

// Raises EConvertError "'<text>' is not a valid floating point value".
double StrToFloat(std::string_view text);

}  // namespace rt
