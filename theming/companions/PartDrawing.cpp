/*
 * Turns part numbers into pixel offsets within a theme strip and leaves the drawing to the strip.
 * With a null strip the two part-drawing helpers do nothing and PartSquare reports a zero size.
 * FramedRectangle needs no strip and leaves its pen and brush settings on the canvas.
 */
#include "theming/companions/PartDrawing.h"

#include "platform/vcl/graphics/TCanvas.h"
#include "theming/parts/UIElementParts.h"

namespace theming {

void DrawPartAlong(vcl::TCanvas& canvas, const TUIElementParts* parts, const vcl::TRect& rect, int index,
                   bool useTransparent, TPartPosition position) {
  if (!parts) return;
  parts->DrawPart(canvas, rect, index * parts->PartSize(), 0, position, useTransparent);
}

void DrawPartCentered(vcl::TCanvas& canvas, const TUIElementParts* parts, const vcl::TRect& rect, int along, int down) {
  if (!parts) return;
  int p = parts->PartSize();
  // A part of 16 between 0 and 20 starts at 2.
  parts->DrawPartBit(canvas, (rect.Left + rect.Right - p) / 2, (rect.Top + rect.Bottom - p) / 2, along * p, down * p);
}

void FramedRectangle(vcl::TCanvas& canvas, const vcl::TRect& rect, vcl::TColor penColor, vcl::TColor brushColor) {
  canvas.Pen().SetStyle(vcl::psSolid);
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetColor(penColor);
  canvas.Brush().SetStyle(vcl::bsSolid);
  canvas.Brush().SetColor(brushColor);
  canvas.Rectangle(rect);
}

vcl::TSize PartSquare(const TUIElementParts* parts) {
  int p = parts ? parts->PartSize() : 0;
  return {p, p};
}

}  // namespace theming
