/*
 * Measures how far apart two colours lie in luminance and shifts a text colour until the gap is
 * wide enough. Each colour is first resolved and cut to its 24 colour bits, then weighted into one
 * luminance. The ratio of two luminances decides both whether a text colour may stay and which of
 * the trial mixes is kept.
 */
#include "controls/basic/drawing/TextContrast.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "controls/basic/drawing/ColorHelpers.h"
#include "platform/vcl/graphics/SystemColors.h"

namespace xp {

namespace {

double Linear(std::uint32_t channel) {
  const double s = channel / 255.0;
  return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

TColor Opaque(TColor c) { return static_cast<TColor>(static_cast<std::uint32_t>(vcl::ColorToRGB(c)) & 0xFFFFFFu); }

}  // namespace

double RelativeLuminance(TColor c) {
  const auto rgb = static_cast<std::uint32_t>(Opaque(c));
  return 0.2126 * Linear(rgb & 0xFF) + 0.7152 * Linear((rgb >> 8) & 0xFF) + 0.0722 * Linear((rgb >> 16) & 0xFF);
}

double ContrastRatio(TColor a, TColor b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TColor ReadableTextColor(TColor text, TColor background, double ratio) {
  text = Opaque(text);
  if (ContrastRatio(text, background) >= ratio) return text;
  const TColor end = ContrastRatio(vcl::clWhite, background) >= ContrastRatio(vcl::clBlack, background) ? vcl::clWhite
                                                                                                         : vcl::clBlack;
  // The least mix that reads keeps as much of the colour's hue as the background allows.
  double low = 0, high = 1;
  // Sixteen halvings narrow the share of the end colour to 1/65536. high moves only to a mix that
  // was tested and reads, so it stays at 1, the pure end colour, when no tried mix does.
  for (int step = 0; step < 16; ++step) {
    const double middle = (low + high) / 2;
    if (ContrastRatio(MixColors(text, end, middle), background) >= ratio) high = middle;
    else low = middle;
  }
  return MixColors(text, end, high);
}

}  // namespace xp
