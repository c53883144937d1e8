#pragma once
// Pure functions on colours ($AABBGGRR; the top byte may carry an alpha of the library's own colours).
// Every function but GetColorAlpha first resolves system colours to their RGB value.
#include <cstdint>

#include "platform/vcl/graphics/Colors.h"

namespace xp {

using vcl::TColor;

// The top byte when the colour, taken unsigned, is above $FFFFFF; else 255.
std::uint8_t GetColorAlpha(TColor c);
// Hue, saturation and lightness bytes; a grey leaves h as it was.
void ColorToHSL(TColor c, std::uint8_t& h, std::uint8_t& s, std::uint8_t& l);
TColor HSLToColor(std::uint8_t h, std::uint8_t s, std::uint8_t l);
// Each channel becomes Round((channel + 1) x factor - 1) in 0..255; the top byte stays.
TColor ScaleColor(TColor c, double factor);
// Each of the four bytes moves from c1's towards c2's by the fraction.
TColor MixColors(TColor c1, TColor c2, double fraction);
std::uint8_t GrayLevel(std::uint8_t r, std::uint8_t g, std::uint8_t b);
TColor ColorToGray(TColor c);

// Round to the nearest integer, halves to the even neighbour.
int RoundHalfEven(double value);

}  // namespace xp
