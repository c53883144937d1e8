#pragma once
// The check mark of the grid's check columns and check rows.
#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/graphics/Colors.h"

namespace vcl {

class TBitmap;
class TCanvas;

// Centred in the rectangle: the glyph's part (of `glyphCount` side by side, unchecked first, checked
// second) blended over the canvas; without parts, a plain box in the frame colour, filled when checked.
void DrawGridCheckGlyph(TCanvas& canvas, const TRect& rect, TBitmap& glyph, int glyphCount, bool checked,
                        TColor frameColor);

}  // namespace vcl
