/*
 * Draws a grid's check mark, either as one part cut from a strip of glyphs or as a plain box when
 * the strip offers none.
 */
#include "platform/vcl/grid/GridCheckGlyph.h"

#include <algorithm>

#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace vcl {

void DrawGridCheckGlyph(TCanvas& canvas, const TRect& rect, TBitmap& glyph, int glyphCount, bool checked,
                        TColor frameColor) {
  const int cx = (rect.Left + rect.Right) / 2, cy = (rect.Top + rect.Bottom) / 2;
  if (glyphCount > 0 && !glyph.Empty()) {
    // The part is cut onto a transparent bitmap, so its alpha blends with what lies under it.
    const int width = glyph.Width() / glyphCount, height = glyph.Height();
    // A strip of one part serves both states, so the check is then not told apart.
    const int index = checked && glyphCount > 1 ? 1 : 0;
    TBitmap part;
    part.SetPixelFormat(glyph.PixelFormat());
    part.SetSize(width, height);
    part.Canvas().Draw(-index * width, 0, glyph);
    canvas.Draw(cx - width / 2, cy - height / 2, part);
    return;
  }
  // A height of 18 gives 12; at least 7 leaves one filled pixel inside the 3 pixel insets below.
  const int size = std::max(rect.Height() * 2 / 3, 7);
  const TRect box = Rect(cx - size / 2, cy - size / 2, cx - size / 2 + size, cy - size / 2 + size);
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(frameColor);
  canvas.FrameRect(box);
  if (checked) canvas.FillRect(Rect(box.Left + 3, box.Top + 3, box.Right - 3, box.Bottom - 3));
}

}  // namespace vcl
