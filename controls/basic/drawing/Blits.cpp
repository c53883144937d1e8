/*
 * Wraps the device context's transparent and alpha blits as free functions and builds nine-part
 * and centred image drawing on them. Both image routines choose the blit the same way: per-pixel
 * alpha first, then the fuchsia key, then a plain copy, so useKeyColor has no effect when useAlpha
 * is set. Source and destination are device contexts, the bitmap's being its canvas handle. The
 * drawing routines set no clipping of their own.
 */
#include "controls/basic/drawing/Blits.h"

#include "platform/vcl/graphics/DeviceContext.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TGraphic.h"

namespace xp {

using namespace vcl;

namespace {
constexpr TColor kFuchsia = 0xFF00FF;

}  // namespace

void DrawTransparentBitmap(HDC dest, int x, int y, int w, int h, HDC src, int sx, int sy, TColor keyColor) {
  dest->TransparentBlt(x, y, w, h, *src, sx, sy, w, h, keyColor);
}

void StretchTransparentBitmap(HDC dest, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                              TColor keyColor) {
  dest->TransparentBlt(x, y, w, h, *src, sx, sy, sw, sh, keyColor);
}

// Same as AlphaBlendBitBlt with constantAlpha 255 and perPixelAlpha true; 255 leaves the pixels'
// own alpha unreduced.
void AlphaBitBlt(HDC dest, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD) {
  dest->AlphaBlend(x, y, w, h, *src, sx, sy, w, h, 255, true);
}

void AlphaStretchBlt(HDC dest, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, DWORD) {
  dest->AlphaBlend(x, y, w, h, *src, sx, sy, sw, sh, 255, true);
}

void AlphaBlendBitBlt(HDC dest, int x, int y, int w, int h, HDC src, int sx, int sy, std::uint8_t constantAlpha,
                      bool perPixelAlpha) {
  dest->AlphaBlend(x, y, w, h, *src, sx, sy, w, h, constantAlpha, perPixelAlpha);
}

void AlphaBlendStretchBlt(HDC dest, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                          std::uint8_t constantAlpha, bool perPixelAlpha) {
  dest->AlphaBlend(x, y, w, h, *src, sx, sy, sw, sh, constantAlpha, perPixelAlpha);
}

// Draws the left column, then the middle, then the right, each from top to bottom. For a 20 x 20
// source with margins 4, 4, 16, 16, the right and bottom borders are 20 - 16 = 4 and the inner
// part is 12 x 12; on a 100 x 30 destination that part is stretched to 92 x 22.
void DrawBitmapNineGrid(const TRect& d, const TRect& m, const TRect& s, HDC dc, TBitmap& bitmap, bool useAlpha,
                        bool useKeyColor) {
  HDC src = bitmap.Canvas().Handle();
  // Stretched edges and centre average the source pixels they cover; the mode stays on the destination.
  SetStretchBltMode(dc, HALFTONE);
  auto plain = [&](int x, int y, int w, int h, int sx, int sy) {
    // A border of size zero has no corners to copy.
    if (w <= 0 || h <= 0) return;
    if (useAlpha) AlphaBitBlt(dc, x, y, w, h, src, sx, sy);
    else if (useKeyColor) DrawTransparentBitmap(dc, x, y, w, h, src, sx, sy, kFuchsia);
    else dc->BitBlt(x, y, w, h, src, sx, sy, SRCCOPY);
  };
  auto stretch = [&](int x, int y, int w, int h, int sx, int sy, int sw, int sh) {
    // A destination narrower than both borders gives a negative middle width, such as 6 - 4 - 4 =
    // -2, and the middle is left out. The corners keep their full size and overlap, the right ones
    // drawn last.
    if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return;
    if (useAlpha) AlphaStretchBlt(dc, x, y, w, h, src, sx, sy, sw, sh);
    else if (useKeyColor) StretchTransparentBitmap(dc, x, y, w, h, src, sx, sy, sw, sh, kFuchsia);
    else dc->StretchBlt(x, y, w, h, src, sx, sy, sw, sh, SRCCOPY);
  };
  int dw = d.Width(), dh = d.Height();
  // m.Right and m.Bottom are positions inside the source, so the border sizes come from what is
  // left beyond them.
  int r = s.Width() - m.Right, b = s.Height() - m.Bottom;
  int mw = m.Right - m.Left, mh = m.Bottom - m.Top;
  plain(d.Left, d.Top, m.Left, m.Top, s.Left, s.Top);
  stretch(d.Left, d.Top + m.Top, m.Left, dh - b - m.Top, s.Left, s.Top + m.Top, m.Left, mh);
  plain(d.Left, d.Bottom - b, m.Left, b, s.Left, s.Top + m.Bottom);
  stretch(d.Left + m.Left, d.Top, dw - m.Left - r, m.Top, s.Left + m.Left, s.Top, mw, m.Top);
  stretch(d.Left + m.Left, d.Top + m.Top, dw - m.Left - r, dh - m.Top - b, s.Left + m.Left, s.Top + m.Top, mw, mh);
  stretch(d.Left + m.Left, d.Bottom - b, dw - m.Left - r, b, s.Left + m.Left, s.Top + m.Bottom, mw, b);
  // s.Right - r is the same column as s.Left + m.Right, used by the two parts below.
  plain(d.Right - r, d.Top, r, m.Top, s.Right - r, s.Top);
  stretch(d.Right - r, d.Top + m.Top, r, dh - b - m.Top, s.Left + m.Right, s.Top + m.Top, r, mh);
  plain(d.Right - r, d.Bottom - b, r, b, s.Left + m.Right, s.Top + m.Bottom);
}

// Draws at the source's own size. A source larger than destRect sticks out on both sides: width 16
// in 10 starts at (10 - 16) / 2 = -3 from the left edge.
void DrawBitmapCentered(const TRect& destRect, const TRect& s, HDC dc, TBitmap& bitmap, bool useAlpha,
                        bool useKeyColor) {
  int x = destRect.Left + (destRect.Width() - s.Width()) / 2;
  int y = destRect.Top + (destRect.Height() - s.Height()) / 2;
  HDC src = bitmap.Canvas().Handle();
  if (useAlpha) AlphaBitBlt(dc, x, y, s.Width(), s.Height(), src, s.Left, s.Top);
  else if (useKeyColor) DrawTransparentBitmap(dc, x, y, s.Width(), s.Height(), src, s.Left, s.Top, kFuchsia);
  else dc->BitBlt(x, y, s.Width(), s.Height(), src, s.Left, s.Top, SRCCOPY);
}

bool IsGraphicEmpty(const TGraphic* graphic) {
  // The null test has to come first, since the others call through the pointer.
  return !graphic || graphic->Empty() || graphic->Width() == 0 || graphic->Height() == 0;
}

}  // namespace xp
