/*
 * Draws panels and bevel lines from one-pixel frames. Frame3D shrinks the rectangle it is given,
 * so successive calls nest from the outside in: border line, outer bevel, border width, inner
 * bevel. AdjustClientRect adds up the same widths to keep child controls inside them, and the two
 * must agree. Setters that change this inset go through Relayout, which realigns the children and
 * repaints; the other setters only repaint.
 */
#include "platform/vcl/controls/standard/TPanel.h"

#include <algorithm>

#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TextLayout.h"

namespace vcl {

// Draws width nested frames and leaves rect as the area inside them; a width of 0 draws nothing
// and leaves it unchanged.
void Frame3D(TCanvas& canvas, TRect& rect, TColor topLeft, TColor bottomRight, int width) {
  canvas.Pen().SetWidth(1);
  for (int i = 0; i < width; ++i) {
    // The rectangle's right and bottom lie just outside it, so the last pixels are one less: 0 to
    // 10 is drawn from 0 to 9, and the next frame runs from 1 to 9.
    int right = rect.Right - 1, bottom = rect.Bottom - 1;
    canvas.Pen().SetColor(topLeft);
    canvas.MoveTo(rect.Left, bottom);
    canvas.LineTo(rect.Left, rect.Top);
    canvas.LineTo(right, rect.Top);
    canvas.Pen().SetColor(bottomRight);
    canvas.LineTo(right, bottom);
    // LineTo leaves out its end point, so the line aims one pixel past the left edge to cover the
    // corner, which takes the second colour.
    canvas.LineTo(rect.Left - 1, bottom);
    rect = {rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1};
  }
}

namespace {

// A missing bevel takes no room whatever the bevel width is. bvSpace does take room, though it is
// drawn in the face colour.
int CutWidth(TBevelCut cut, int width) { return cut == bvNone ? 0 : width; }

void DrawCut(TCanvas& canvas, TRect& rect, TBevelCut cut, int width, TColor face) {
  switch (cut) {
    case bvNone: return;
    case bvLowered: return Frame3D(canvas, rect, clBtnShadow, clBtnHighlight, width);
    case bvRaised: return Frame3D(canvas, rect, clBtnHighlight, clBtnShadow, width);
    case bvSpace: return Frame3D(canvas, rect, face, face, width);
  }
}

}  // namespace

VCL_DEFINE_CLASS(TCustomPanel) {
  c.Message(CM_TEXTCHANGED, &TCustomPanel::CMTextChanged);
  c.Message(WM_ERASEBKGND, &TCustomPanel::WMEraseBkgnd);
  c.Enumeration("Alignment", &TCustomPanel::Alignment, &TCustomPanel::SetAlignment);
  c.Enumeration("BevelInner", &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner);
  c.Enumeration("BevelOuter", &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter);
  c.Integer("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth);
  c.Integer("BorderWidth", &TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth);
  c.Boolean("ParentBackground", &TCustomPanel::ParentBackground, &TCustomPanel::SetParentBackground);
  c.Boolean("ShowCaption", &TCustomPanel::ShowCaption, &TCustomPanel::SetShowCaption);
}

VCL_DEFINE_CLASS(TPanel) { c.String("Caption", &TPanel::Caption, &TPanel::SetCaption); }

TCustomPanel::TCustomPanel() {
  SetControlStyle(ControlStyle().Include(csAcceptsControls).Include(csSetCaption).Include(csOpaque));
  SetBounds(0, 0, 185, 41);
}

void TCustomPanel::Relayout() {
  Realign();
  Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment value) {
  if (value == FAlignment) return;
  FAlignment = value;
  Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut value) {
  if (value == FBevelInner) return;
  FBevelInner = value;
  Relayout();
}

void TCustomPanel::SetBevelOuter(TBevelCut value) {
  if (value == FBevelOuter) return;
  FBevelOuter = value;
  Relayout();
}

void TCustomPanel::SetBevelWidth(int value) {
  // Limited before the comparison, so setting 0 on a width of 1 counts as no change.
  value = std::max(value, 1);
  if (value == FBevelWidth) return;
  FBevelWidth = value;
  Relayout();
}

void TCustomPanel::SetBorderWidth(int value) {
  // A negative width would push the client area outwards, so 0 is the least.
  value = std::max(value, 0);
  if (value == FBorderWidth) return;
  FBorderWidth = value;
  Relayout();
}

void TCustomPanel::SetBorderStyle(TPanelBorderStyle value) {
  if (value == FBorderStyle) return;
  FBorderStyle = value;
  Relayout();
}

void TCustomPanel::SetParentBackground(bool value) {
  if (value == FParentBackground) return;
  FParentBackground = value;
  Invalidate();
}

void TCustomPanel::SetShowCaption(bool value) {
  if (value == FShowCaption) return;
  FShowCaption = value;
  Invalidate();
}

void TCustomPanel::AdjustClientRect(TRect& rect) const {
  TCustomControl::AdjustClientRect(rect);
  // A single border, an outer bevel of width 2, a border width of 3 and no inner bevel give 1 + 2
  // + 3 + 0 = 6, so an area of 185 by 41 shrinks to 6, 6, 179, 35.
  int inset = (FBorderStyle == pbsSingle ? 1 : 0) + CutWidth(FBevelOuter, FBevelWidth) + FBorderWidth +
              CutWidth(FBevelInner, FBevelWidth);
  rect = {rect.Left + inset, rect.Top + inset, rect.Right - inset, rect.Bottom - inset};
}

void TCustomPanel::CMTextChanged(TMessage& message) {
  Inherited(message);
  Invalidate();
}

void TCustomPanel::Paint() {
  TCanvas& canvas = Canvas();
  TRect r = ClientRect();
  // With the parent's background the form's back buffer already holds it under the panel.
  if (!FParentBackground) {
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(Color());
    canvas.FillRect(r);
  }
  if (FBorderStyle == pbsSingle) Frame3D(canvas, r, clWindowFrame, clWindowFrame, 1);
  DrawCut(canvas, r, FBevelOuter, FBevelWidth, Color());
  // The border width is drawn as frames in the panel's own colour, which also moves r inwards for
  // the inner bevel.
  Frame3D(canvas, r, Color(), Color(), FBorderWidth);
  DrawCut(canvas, r, FBevelInner, FBevelWidth, Color());
  if (!FShowCaption || Caption().empty()) return;
  canvas.Font().Assign(Font());
  canvas.Brush().SetStyle(bsClear);
  // The caption gets what is left of r inside the bevels, on one line, with "&" shown as itself.
  unsigned format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  format |= FAlignment == taCenter ? DT_CENTER : FAlignment == taRightJustify ? DT_RIGHT : DT_LEFT;
  canvas.DrawText(Caption(), r, format);
}

VCL_DEFINE_CLASS(TBevel) {
  c.Enumeration("Shape", &TBevel::Shape, &TBevel::SetShape);
  c.Enumeration("Style", &TBevel::Style, &TBevel::SetStyle);
}

TBevel::TBevel() {
  SetControlStyle(ControlStyle().Include(csReplicatable));
  SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape value) {
  if (value == FShape) return;
  FShape = value;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle value) {
  if (value == FStyle) return;
  FStyle = value;
  Invalidate();
}

void TBevel::Paint() {
  // A spacer takes up room in the layout and draws nothing.
  if (FShape == bsSpacer) return;
  TCanvas& canvas = Canvas();
  // Lowered and raised differ only in which of the two colours comes first.
  TColor first = FStyle == bsLowered ? clBtnShadow : clBtnHighlight;
  TColor second = FStyle == bsLowered ? clBtnHighlight : clBtnShadow;
  const int w = Width(), h = Height();
  // The end point is not drawn, so passing w or h as the end reaches the last pixel, w - 1 or h -
  // 1.
  auto line = [&](TColor color, int x1, int y1, int x2, int y2) {
    canvas.Pen().SetColor(color);
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
  };
  TRect r = ClientRect();
  switch (FShape) {
    case bsBox: Frame3D(canvas, r, first, second, 1); break;
    case bsFrame: {
      // Two frames one pixel apart make a groove or a ridge. At 50 by 50 the first has its sides
      // at 0 and 48, the second at 1 and 49, drawn over the first where they cross.
      TRect outer{0, 0, w - 1, h - 1}, inner{1, 1, w, h};
      Frame3D(canvas, outer, first, first, 1);
      Frame3D(canvas, inner, second, second, 1);
      break;
    }
    case bsTopLine: line(first, 0, 0, w, 0), line(second, 0, 1, w, 1); break;
    // The pair fills the last two rows: 48 and 49 at a height of 50.
    case bsBottomLine: line(first, 0, h - 2, w, h - 2), line(second, 0, h - 1, w, h - 1); break;
    case bsLeftLine: line(first, 0, 0, 0, h), line(second, 1, 0, 1, h); break;
    case bsRightLine: line(first, w - 2, 0, w - 2, h), line(second, w - 1, 0, w - 1, h); break;
    case bsSpacer: break;
  }
}

}  // namespace vcl
