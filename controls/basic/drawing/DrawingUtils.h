#pragma once
// Small drawing helpers of the themed controls.
#include <memory>

#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TFont.h"

namespace xp {

// A 32-bit bitmap with alpha, all bytes 0 (fully transparent black). The caller owns it.
std::unique_ptr<vcl::TBitmap> CreateAlphaBitmap(int width, int height);
// False when either is null; else equal charset, colour, name (any case), orientation, pitch, size, style.
bool SameFont(const vcl::TFont* a, const vcl::TFont* b);

// Fills the rectangle with a pattern brush of the bitmap, tiled from the canvas's logical (0, 0) (a
// control's top-left corner, where its own window's brush origin would be); the brush is left as it was.
void FillPatternRect(vcl::TCanvas& canvas, const vcl::TRect& rect, vcl::TBitmap& pattern);

// Constructors for the reason the geometry types have them (platform/vcl/classes/Geometry.h).
struct TXYWH {
  int X = 0, Y = 0, W = 0, H = 0;
  constexpr TXYWH() = default;
  constexpr TXYWH(int x, int y, int w, int h) : X(x), Y(y), W(w), H(h) {}
};
inline TXYWH RectToXYWH(const vcl::TRect& r) { return {r.Left, r.Top, r.Width(), r.Height()}; }

}  // namespace xp
