/*
 * Paints a panel's caption at one of its four sides and tells whether a point lies on that
 * caption. Paint lays the background, PaintCaption draws the caption and hands back its extent,
 * and DrawGripLines starts its lines from that extent. IsPointOnCaptionText works the caption's
 * outline out again from the text width and the client size, so its offsets and those in
 * PaintCaption have to change together.
 */
#include "controls/containers/panels/XPPanel.h"

#include <array>
#include <span>

#include "controls/basic/core/XPControlManager.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace xp {

using namespace vcl;

namespace {

// Alternate (even-odd) filling, as the caption tab's region is made.
bool InPolygon(std::span<const TPoint> polygon, int x, int y) {
  // A ray from the point towards larger x flips the answer at each edge it crosses. j trails i by
  // one and starts at the last vertex, which closes the polygon; an empty span skips the loop and
  // gives false.
  bool inside = false;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const TPoint& a = polygon[i];
    const TPoint& b = polygon[j];
    // A horizontal edge has both ends on the same side of y and fails the first test, so the
    // division never meets a zero height.
    if ((a.Y > y) != (b.Y > y) && x < (b.X - a.X) * (y - a.Y) / double(b.Y - a.Y) + a.X) inside = !inside;
  }
  return inside;
}

// The slanted tab edges, 7 x 14 at (x, y): the white side of the line from a to b is the triangle's.
struct TEdge {
  TPoint from, to, corner;
};
constexpr TEdge kEdges[] = {
    {{0, 13}, {6, 0}, {6, 13}},  // left edge of a top tab
    {{6, 13}, {0, 0}, {0, 13}},  // right edge of a top tab
    {{0, 0}, {6, 13}, {6, 0}},   // left edge of a bottom tab
    {{6, 0}, {0, 13}, {0, 0}},   // right edge of a bottom tab
};

// The white triangle goes first so that the black slant stays on top. The brush is left white and
// the pen black, so callers set their own colours afterwards.
void DrawEdge(TCanvas& canvas, int index, int x, int y) {
  const TEdge& e = kEdges[index];
  std::array<TPoint, 3> triangle{TPoint{x + e.from.X, y + e.from.Y}, TPoint{x + e.to.X, y + e.to.Y},
                                 TPoint{x + e.corner.X, y + e.corner.Y}};
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(clWhite);
  canvas.Pen().SetColor(clWhite);
  canvas.Polygon(triangle);
  canvas.Pen().SetColor(clBlack);
  canvas.MoveTo(triangle[0].X, triangle[0].Y);
  canvas.LineTo(triangle[1].X, triangle[1].Y);
}

}  // namespace

VCL_DEFINE_CLASS(TXPPanel) {
  c.Enumeration("CaptionPos", &TXPPanel::CaptionPos, &TXPPanel::SetCaptionPos);
  c.Boolean("DrawLines", &TXPPanel::DrawLines, &TXPPanel::SetDrawLines);
  c.Boolean("ShowTab", &TXPPanel::ShowTab, &TXPPanel::SetShowTab);
  c.Boolean("Transparent", &TXPPanel::Transparent, &TXPPanel::SetTransparent);
}

TXPPanel::TXPPanel() { SetParentBackground(false); }

// Writing any of these repaints, even unchanged.
void TXPPanel::SetCaptionPos(TCaptionPos value) {
  FCaptionPos = value;
  Invalidate();
}

void TXPPanel::SetDrawLines(bool value) {
  FDrawLines = value;
  Invalidate();
}

void TXPPanel::SetShowTab(bool value) {
  FShowTab = value;
  Invalidate();
}

int TXPPanel::CaptionWidth() {
  // The hit test can run outside Paint, when the canvas may still hold another font, so the font
  // is assigned before measuring.
  Canvas().Font().Assign(Font());
  return Canvas().TextWidth(Caption());
}

bool TXPPanel::IsPointOnCaptionText(int x, int y) {
  const int w = CaptionWidth(), cw = ClientWidth(), ch = ClientHeight();
  if (!FShowTab) {
    TRect r = FCaptionPos == cpTop || FCaptionPos == cpBottom ? Bounds(2, 2, w, ch - 2) : Bounds(2, 2, cw - 2, w);
    return r.Contains({x, y});
  }
  // The tab is a trapezoid over the whole client height or width. For a top tab with w = 50 and ch
  // = 24 it is (2,24), (9,2), (67,2), (74,24): 7 pixels of slant at each end and 4 of padding
  // beside the text.
  std::array<TPoint, 4> p;
  switch (FCaptionPos) {
    case cpTop: p = {TPoint{2, ch}, {9, 2}, {w + 17, 2}, {w + 24, ch}}; break;
    case cpLeft: p = {TPoint{cw, 2}, {cw - 14, 9}, {cw - 14, w + 17}, {cw, w + 24}}; break;
    case cpRight: p = {TPoint{0, 2}, {14, 9}, {14, w + 17}, {0, w + 24}}; break;
    case cpBottom: p = {TPoint{2, 0}, {9, ch - 3}, {w + 17, ch - 3}, {w + 24, 0}}; break;
  }
  return InPolygon(p, x, y);
}

void TXPPanel::Paint() {
  if (FTransparent) {
    DrawParentBackground(*this, Canvas().Handle(), nullptr);
  } else {
    Canvas().Brush().SetStyle(bsSolid);
    Canvas().Brush().SetColor(Color());
    Canvas().FillRect(ClientRect());
  }
  Canvas().Font().Assign(Font());
  int extent = PaintCaption();
  if (FDrawLines) DrawGripLines(extent);
}

int TXPPanel::PaintCaption() {
  TCanvas& canvas = Canvas();
  const std::string caption = Caption();
  const int w = canvas.TextWidth(caption), cw = ClientWidth(), ch = ClientHeight();
  const bool horizontal = FCaptionPos == cpTop || FCaptionPos == cpBottom;
  canvas.Brush().SetStyle(bsClear);
  if (horizontal && FShowTab) {
    const bool top = FCaptionPos == cpTop;
    // base picks the pair in kEdges: 0 and 1 for a top tab, 2 and 3 for a bottom one.
    const int base = top ? 0 : 2, imageTop = top ? 2 : 0, textOffset = top ? 1 : 0;
    const int bandTop = top ? 3 : 0, bandBottom = top ? ch : ch - 3, lineY = top ? 2 : ch - 3;
    DrawEdge(canvas, base, 2, imageTop);
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(clWhite);
    // Only the padding is filled here; the opaque text covers the middle. With w = 50 the strips
    // are 9 to 13 and 63 to 67, and the text runs from 13 to 63.
    canvas.FillRect(Rect(9, bandTop, 13, bandBottom));
    canvas.FillRect(Rect(w + 13, bandTop, w + 17, bandBottom));
    canvas.Pen().SetColor(clBlack);
    canvas.MoveTo(9, lineY);
    canvas.LineTo(w + 17, lineY);
    DrawEdge(canvas, base + 1, w + 17, imageTop);
    canvas.Font().SetColor(clBlack);
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(clWhite);
    canvas.TextOut(13, imageTop + textOffset, caption);
  } else if (horizontal) {
    canvas.TextOut(2, FCaptionPos == cpTop ? 1 : 0, caption);
  } else {
    // Side captions read upwards on the left and downwards on the right; a side tab is the text in
    // black on white beside its line.
    const bool left = FCaptionPos == cpLeft;
    // Orientation counts tenths of a degree, counterclockwise.
    canvas.Font().SetOrientation(left ? 900 : -900);
    if (FShowTab) {
      canvas.Pen().SetColor(clBlack);
      int x = left ? cw - 15 : cw - 2;
      canvas.MoveTo(x, 9);
      canvas.LineTo(x, w + 17);
      canvas.Font().SetColor(clBlack);
      canvas.Brush().SetStyle(bsSolid);
      canvas.Brush().SetColor(clWhite);
      // Upward text starts at its lower end: with w = 50 it runs from y = 63 up to 13.
      canvas.TextOut(left ? cw - 14 : cw - 3, left ? w + 13 : 13, caption);
    } else {
      canvas.TextOut(left ? -2 : cw, left ? w + 4 : 2, caption);
    }
    canvas.Font().SetOrientation(0);
  }
  canvas.Brush().SetColor(Color());
  // With DrawGripLines adding 11, the lines beside a top or bottom caption start 9 pixels after
  // it: for w = 50 at 83 after a tab ending at 74, or at 61 after plain text ending at 52.
  return FShowTab ? w + 22 : w;
}

void TXPPanel::DrawGripLines(int extent) {
  TCanvas& canvas = Canvas();
  canvas.Pen().SetColor(static_cast<TColor>(0xA0A0A0));
  const int cw = ClientWidth(), ch = ClientHeight();
  for (int at : {5, 7, 9, 11}) {
    if (FCaptionPos == cpLeft || FCaptionPos == cpRight) {
      canvas.MoveTo(at, extent + 11);
      canvas.LineTo(at, ch - 3);
    } else {
      canvas.MoveTo(extent + 11, at);
      canvas.LineTo(cw - 3, at);
    }
  }
}

}  // namespace xp
