/*
 * Makes transparent bitmaps, fills with tiled patterns and compares fonts for the themed controls;
 * the functions stand alone and share no state.
 */
#include "controls/basic/drawing/DrawingUtils.h"

#include <cstring>

#include "platform/core/text/Text.h"
#include "platform/vcl/graphics/DeviceContext.h"

namespace xp {

std::unique_ptr<vcl::TBitmap> CreateAlphaBitmap(int width, int height) {
  auto bitmap = std::make_unique<vcl::TBitmap>();
  bitmap->SetPixelFormat(vcl::pf32bit);
  bitmap->SetAlphaFormat(vcl::afDefined);
  bitmap->SetSize(width, height);
  // Clears row by row, 4 bytes a pixel, so nothing is assumed about the order of rows in memory.
  for (int y = 0; y < height; ++y) std::memset(bitmap->ScanLine(y), 0, static_cast<std::size_t>(width) * 4);
  return bitmap;
}

void FillPatternRect(vcl::TCanvas& canvas, const vcl::TRect& rect, vcl::TBitmap& pattern) {
  vcl::TBrush saved;
  saved.Assign(canvas.Brush());
  vcl::TPoint origin = canvas.WindowOrg(), previous;
  // The brush origin is in device units, so the negated window origin starts the tiles at logical
  // (0, 0): an origin of (-30, -10) gives device (30, 10).
  vcl::SetBrushOrgEx(&canvas, -origin.X, -origin.Y, &previous);
  canvas.Brush().SetStyle(vcl::bsSolid);
  canvas.Brush().SetBitmap(&pattern);
  canvas.FillRect(rect);
  vcl::SetBrushOrgEx(&canvas, previous.X, previous.Y, nullptr);
  canvas.Brush().Assign(saved);
}

bool SameFont(const vcl::TFont* a, const vcl::TFont* b) {
  if (!a || !b) return false;
  return a->Charset() == b->Charset() && a->Color() == b->Color() && win::SameText(a->Name(), b->Name()) &&
         a->Orientation() == b->Orientation() && a->Pitch() == b->Pitch() && a->Size() == b->Size() &&
         a->Style() == b->Style();
}

}  // namespace xp
