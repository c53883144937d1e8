#pragma once
// How the themed companions place strip parts: part i along a strip drawn into a rectangle, and a square
// part centred in a rectangle, unscaled; a null or empty strip draws nothing.
#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/graphics/Colors.h"
#include "theming/parts/ThemeTypes.h"

namespace vcl {
class TCanvas;
}

namespace theming {

class TUIElementParts;

// DrawPart with the whole-part position, horizontal offset index x PartSize.
void DrawPartAlong(vcl::TCanvas& canvas, const TUIElementParts* parts, const vcl::TRect& rect, int index,
                   bool useTransparent = false, TPartPosition position = ppWhole);
// DrawPartBit at ((L + R - P) div 2, (T + B - P) div 2) of the part `along` columns and `down` rows in.
void DrawPartCentered(vcl::TCanvas& canvas, const TUIElementParts* parts, const vcl::TRect& rect, int along, int down);
// The rectangle drawn with a solid one-pixel pen and a solid brush.
void FramedRectangle(vcl::TCanvas& canvas, const vcl::TRect& rect, vcl::TColor penColor, vcl::TColor brushColor);
// (P, P), or (0, 0) for no strip.
vcl::TSize PartSquare(const TUIElementParts* parts);

}  // namespace theming
