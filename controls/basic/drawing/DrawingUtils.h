#pragma once
// Small drawing helpers of the themed controls.
#include <memory>

#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TFont.h"

namespace xp {

// A 32-bit bitmap with alpha, all bytes 0 (fully transparent black). The caller owns it.
std::unique_ptr<vcl::TBitmap> CreateAlphaBitmap(int width, int height);
// False when either is null; else equal charset, colour, name (any case), orientation, pitch, size, style.
bool SameFont(const vcl::TFont* a, const vcl::TFont* b);

struct TXYWH {
  int X = 0, Y = 0, W = 0, H = 0;
};
inline TXYWH RectToXYWH(const vcl::TRect& r) { return {r.Left, r.Top, r.Width(), r.Height()}; }

}  // namespace xp
