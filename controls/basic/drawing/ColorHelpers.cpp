/*
 * Does colour arithmetic on TColor values: conversion to and from hue, saturation and lightness in
 * bytes, scaling, mixing and grey levels. Apart from GetColorAlpha, the functions taking a TColor
 * resolve it through ColorToRGB first, so system colours can be passed. Fractional results go
 * through RoundHalfEven.
 */
#include "controls/basic/drawing/ColorHelpers.h"

#include <algorithm>
#include <cmath>

#include "platform/vcl/graphics/SystemColors.h"

namespace xp {

namespace {
std::uint32_t Resolved(TColor c) { return static_cast<std::uint32_t>(vcl::ColorToRGB(c)); }
std::uint8_t Clamp255(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }
}  // namespace

// Ties go to the even number under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

std::uint8_t GetColorAlpha(TColor c) {
  auto u = static_cast<std::uint32_t>(c);
  // A zero top byte means no alpha was given and counts as opaque, so this never returns 0.
  return u > 0xFFFFFFu ? static_cast<std::uint8_t>(u >> 24) : 255;
}

void ColorToHSL(TColor c, std::uint8_t& h, std::uint8_t& s, std::uint8_t& l) {
  std::uint32_t rgb = Resolved(c);
  double r = (rgb & 0xFF) / 255.0, g = ((rgb >> 8) & 0xFF) / 255.0, b = ((rgb >> 16) & 0xFF) / 255.0;
  double mx = std::max({r, g, b}), mn = std::min({r, g, b});
  if (mx == mn) {
    // A grey has no hue: h keeps the caller's value, so set it beforehand.
    s = 0;
    l = Clamp255(RoundHalfEven(255 * mn));
    return;
  }
  double lightness = (mx + mn) / 2;
  double saturation = lightness < 0.5 ? (mx - mn) / (mx + mn) : (mx - mn) / (2 - mx - mn);
  double d = mx - mn;
  // Each channel, when largest, starts its own third of the circle: red 0, green 2, blue 4, in
  // sixths. Pure blue gives 4 / 6, stored as 170. Reds with more blue than green come out negative
  // and are wrapped below.
  double hue = r == mx ? (g - b) / d : g != mx ? 4 + (r - g) / d : 2 + (b - r) / d;
  hue /= 6;
  if (hue < 0) hue += 1;
  h = Clamp255(RoundHalfEven(255 * hue));
  s = Clamp255(RoundHalfEven(255 * saturation));
  l = Clamp255(RoundHalfEven(255 * lightness));
}

TColor HSLToColor(std::uint8_t h, std::uint8_t s, std::uint8_t l) {
  if (s == 0) return static_cast<TColor>(l * 0x010101);
  double sf = s / 255.0, lf = l / 255.0, hf = h / 255.0;
  double m2 = lf >= 0.5 ? lf + sf - lf * sf : lf * (1 + sf);
  double m1 = 2 * lf - m2;
  // Gives one channel from its place on the hue circle; red and blue are read a third of a turn
  // either side of green.
  auto f = [&](double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (6 * t < 1) return m1 + (m2 - m1) * 6 * t;
    if (2 * t < 1) return m2;
    if (3 * t < 2) return m1 + (m2 - m1) * (2.0 / 3 - t) * 6;
    return m1;
  };
  int red = Clamp255(RoundHalfEven(255 * f(hf + 1.0 / 3)));
  int green = Clamp255(RoundHalfEven(255 * f(hf)));
  int blue = Clamp255(RoundHalfEven(255 * f(hf - 1.0 / 3)));
  return vcl::RGB(red, green, blue);
}

TColor ScaleColor(TColor c, double factor) {
  std::uint32_t rgb = Resolved(c);
  auto scale = [&](int shift) {
    int channel = static_cast<int>((rgb >> shift) & 0xFF);
    // The offset of 1 lets black brighten: factor 2 turns 0 into 1, and factor 0.5 turns 255 into
    // 127.
    return static_cast<std::uint32_t>(Clamp255(RoundHalfEven((channel + 1) * factor - 1))) << shift;
  };
  return static_cast<TColor>((rgb & 0xFF000000u) | scale(0) | scale(8) | scale(16));
}

// Mixes all four bytes; 0 gives c1 and 1 gives c2, and 100 to 200 at 0.25 gives 125. A fraction
// outside 0 to 1 can wrap a byte.
TColor MixColors(TColor c1, TColor c2, double fraction) {
  std::uint32_t a = Resolved(c1), b = Resolved(c2), result = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    int x = static_cast<int>((a >> shift) & 0xFF), y = static_cast<int>((b >> shift) & 0xFF);
    result |= (static_cast<std::uint32_t>(x + RoundHalfEven((y - x) * fraction)) & 0xFF) << shift;
  }
  return static_cast<TColor>(result);
}

std::uint8_t GrayLevel(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  // The weights add up to 256, so white stays 255 after the shift.
  return static_cast<std::uint8_t>((77 * r + 151 * g + 28 * b) >> 8);
}

TColor ColorToGray(TColor c) {
  std::uint32_t rgb = Resolved(c);
  int y = GrayLevel(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
  return static_cast<TColor>(y * 0x010101);
}

}  // namespace xp
