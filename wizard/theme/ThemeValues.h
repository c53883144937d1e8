#pragma once
// How "Theme.ini" values read: strings lose one pair of enclosing single quotes; integers are decimal, "$"
// or "0x" hexadecimal; Booleans "True"/"False" in any case or a number; colours a colour name or a number
// ($00BBGGRR); font styles "[fsBold, fsItalic]". `Where` names the value (" (Theme.ini [Form] FontColor)")
// in the errors of colours and font styles.
#include <optional>
#include <string>
#include <string_view>

#include "platform/vcl/graphics/Colors.h"
#include "platform/vcl/graphics/TFont.h"

namespace quenor::wizard {

std::string UnquoteThemeString(std::string_view value);
std::optional<int> ParseThemeInt(std::string_view value);
std::optional<bool> ParseThemeBool(std::string_view value);
// Raises rt::EConvertError "'<value>' is not a valid integer value" followed by Where.
vcl::TColor ParseThemeColor(std::string_view value, std::string_view Where);
// Raises "Invalid font style format: <value>" or "Invalid font style: <item>" followed by Where.
vcl::TFontStyles ParseThemeFontStyle(std::string_view value, std::string_view Where);

}  // namespace quenor::wizard
