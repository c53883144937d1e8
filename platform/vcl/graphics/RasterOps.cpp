/*
 * Computes raster operations by reading an operation code as a truth table and OR-ing the input
 * combinations whose bit is set, eight bits of a colour byte at once. Blending works per byte too,
 * with MulDiv255 doing the rounded scaling.
 */
#include "platform/vcl/graphics/RasterOps.h"

#include <algorithm>

namespace vcl {

int PenModeToRop2(TPenMode mode) {
  // Indexed by the value of TPenMode, so the order must follow that enumeration.
  static constexpr int kRop2[] = {R2_BLACK,       R2_WHITE,       R2_NOP,       R2_NOT,        R2_COPYPEN,
                                  R2_NOTCOPYPEN,  R2_MERGEPENNOT, R2_MASKPENNOT, R2_MERGENOTPEN, R2_MASKNOTPEN,
                                  R2_MERGEPEN,    R2_NOTMERGEPEN, R2_MASKPEN,   R2_NOTMASKPEN, R2_XORPEN,
                                  R2_NOTXORPEN};
  return kRop2[static_cast<int>(mode)];
}

// Bit i of a truth table is the result for the inputs whose bits, most significant first, spell i.
std::uint8_t Rop2(int rop2, std::uint8_t pen, std::uint8_t dest) {
  // Codes start at 1, tables at 0: R2_XORPEN is 7, table 0110, which leaves (~p & d) | (p & ~d).
  unsigned table = static_cast<unsigned>(rop2 - 1) & 0x0F;
  unsigned p = pen, d = dest, result = 0;
  if (table & 0x1) result |= ~p & ~d;
  if (table & 0x2) result |= ~p & d;
  if (table & 0x4) result |= p & ~d;
  if (table & 0x8) result |= p & d;
  return static_cast<std::uint8_t>(result);
}

std::uint8_t Rop3(DWORD rop, std::uint8_t pattern, std::uint8_t source, std::uint8_t dest) {
  // SRCAND has 0x88 here: terms 3 and 7 are set, which differ only in the pattern, so the result
  // is source & dest.
  unsigned table = (rop >> 16) & 0xFF;
  unsigned result = 0;
  for (unsigned term = 0; term < 8; ++term) {
    if (!(table & (1u << term))) continue;
    unsigned p = (term & 4) ? pattern : ~unsigned{pattern};
    unsigned s = (term & 2) ? source : ~unsigned{source};
    unsigned d = (term & 1) ? dest : ~unsigned{dest};
    result |= p & s & d;
  }
  return static_cast<std::uint8_t>(result);
}

TBgra AlphaBlendPixel(TBgra dest, TBgra source, std::uint8_t constantAlpha, bool perPixelAlpha) {
  if (!perPixelAlpha) {
    unsigned keep = 255u - constantAlpha;
    auto mix = [&](std::uint8_t s, std::uint8_t d) {
      return static_cast<std::uint8_t>(MulDiv255(s, constantAlpha) + MulDiv255(d, keep));
    };
    return {mix(source.B, dest.B), mix(source.G, dest.G), mix(source.R, dest.R), mix(source.A, dest.A)};
  }
  if (constantAlpha != 255)
    source = {MulDiv255(source.B, constantAlpha), MulDiv255(source.G, constantAlpha),
              MulDiv255(source.R, constantAlpha), MulDiv255(source.A, constantAlpha)};
  // Taken after the constant alpha has been applied, so a fainter source lets more of the
  // destination through.
  unsigned keep = 255u - source.A;
  // A source that is not properly premultiplied must not wrap around.
  auto over = [&](std::uint8_t s, std::uint8_t d) {
    return static_cast<std::uint8_t>(std::min(255u, unsigned{s} + MulDiv255(d, keep)));
  };
  return {over(source.B, dest.B), over(source.G, dest.G), over(source.R, dest.R), over(source.A, dest.A)};
}

}  // namespace vcl
