#pragma once
// Colour-keyed and alpha blits, the nine-part stretching of theme images and centred blits.
#include "platform/vcl/graphics/Colors.h"
#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/graphics/RasterOps.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace vcl {
class TGraphic;
class TBitmap;
}  // namespace vcl

namespace xp {

using vcl::HDC;

// Copies the source rectangle leaving out the pixels of the key colour.
void DrawTransparentBitmap(HDC dest, int x, int y, int w, int h, HDC src, int sx, int sy, vcl::TColor keyColor);
void StretchTransparentBitmap(HDC dest, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                              vcl::TColor keyColor);
// Source-over with per-pixel alpha and constant alpha 255; rop is accepted and not used.
void AlphaBitBlt(HDC dest, int x, int y, int w, int h, HDC src, int sx, int sy, vcl::DWORD rop = vcl::SRCCOPY);
void AlphaStretchBlt(HDC dest, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                     vcl::DWORD rop = vcl::SRCCOPY);
void AlphaBlendBitBlt(HDC dest, int x, int y, int w, int h, HDC src, int sx, int sy, std::uint8_t constantAlpha,
                      bool perPixelAlpha);
void AlphaBlendStretchBlt(HDC dest, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                          std::uint8_t constantAlpha, bool perPixelAlpha);

// Margins hold the inner rectangle relative to the source's top-left: left and top border sizes, and
// where the right and bottom borders start. Corners are copied, edges and centre stretched.
void DrawBitmapNineGrid(const vcl::TRect& destRect, const vcl::TRect& margins, const vcl::TRect& sourceRect, HDC dc,
                        vcl::TBitmap& bitmap, bool useAlpha, bool useKeyColor);
void DrawBitmapCentered(const vcl::TRect& destRect, const vcl::TRect& sourceRect, HDC dc, vcl::TBitmap& bitmap,
                        bool useAlpha, bool useKeyColor);
// Null, empty, or without width or height.
bool IsGraphicEmpty(const vcl::TGraphic* graphic);

}  // namespace xp
