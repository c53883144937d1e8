#include "theming/companions/PartDrawing.h"

#include "theming/parts/UIElementParts.h"

namespace theming {

void DrawPartAlong(vcl::TCanvas& canvas, const TUIElementParts* parts, const vcl::TRect& rect, int index,
                   bool useTransparent) {
  if (!parts) return;
  parts->DrawPart(canvas, rect, index * parts->PartSize(), 0, ppWhole, useTransparent);
}

void DrawPartCentered(vcl::TCanvas& canvas, const TUIElementParts* parts, const vcl::TRect& rect, int along, int down) {
  if (!parts) return;
  int p = parts->PartSize();
  parts->DrawPartBit(canvas, (rect.Left + rect.Right - p) / 2, (rect.Top + rect.Bottom - p) / 2, along * p, down * p);
}

vcl::TSize PartSquare(const TUIElementParts* parts) {
  int p = parts ? parts->PartSize() : 0;
  return {p, p};
}

}  // namespace theming
