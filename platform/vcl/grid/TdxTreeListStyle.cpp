/*
 * Draws the classic parts of a tree list and its cell editors with plain fills, lines and frames,
 * and keeps the one style object that is handed out for this. The default object is made when the
 * style is asked for and none is set. Several methods take their colours from the virtual getters,
 * so a derived style can recolour them without drawing them anew. Arrows and ellipses come from
 * one shared glyph routine, and some methods shrink the rectangle they are given to tell the
 * caller what area is left.
 */
#include "platform/vcl/grid/TdxTreeListStyle.h"

#include <algorithm>

#include "platform/vcl/controls/ClassicPainter.h"
#include "platform/vcl/graphics/SystemColors.h"

namespace vcl {

namespace {

std::unique_ptr<TdxTreeListStyle>& Current() {
  // A local static is made at the first call, so a style can be set during start-up whatever the
  // order in which other static objects are built.
  static std::unique_ptr<TdxTreeListStyle> style;
  return style;
}

void Line(TCanvas& canvas, TColor color, int x1, int y1, int x2, int y2) {
  canvas.Pen().SetStyle(psSolid);
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetColor(color);
  // Callers pass Right or Bottom as the end, following GDI's rule that a line stops just before
  // its end point.
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
}

}  // namespace

// The reference holds until the style is replaced, so fetch it again rather than keep it.
TdxTreeListStyle& dxTreeListStyle() {
  auto& style = Current();
  if (!style) style = std::make_unique<TdxTreeListStyle>();
  return *style;
}

void SetdxTreeListStyle(std::unique_ptr<TdxTreeListStyle> style) { Current() = std::move(style); }

TColor TdxTreeListStyle::GetHighlightColor() { return clHighlight; }
TColor TdxTreeListStyle::GetHighlightTextColor() { return clHighlightText; }
TColor TdxTreeListStyle::GetButtonHighlightColor() { return clBtnHighlight; }
TColor TdxTreeListStyle::GetButtonShadowColor() { return clBtnShadow; }
TColor TdxTreeListStyle::GetHeaderSeparatorColor() { return clBtnShadow; }
// A style that overrides the shadow colour changes the borders with it, unless it overrides this
// too.
TColor TdxTreeListStyle::GetBorderBrush() { return GetButtonShadowColor(); }

void TdxTreeListStyle::DrawBandButton(HDC DC, TRect& ARect, TColor ABrush, bool /*ADown*/,
                                      TdxHeaderButtonStyle AStyle) {
  // An HDC is a pointer to a canvas here, so it is dereferenced to draw and must not be null.
  TCanvas& c = *DC;
  Line(c, GetButtonHighlightColor(), ARect.Left, ARect.Top, ARect.Right, ARect.Top);
  Line(c, GetButtonShadowColor(), ARect.Left, ARect.Bottom - 1, ARect.Right, ARect.Bottom - 1);
  // From 0,0,100,20 the styles hbLeft, hbRight and hbLeftRight leave 1,1,98,19 for the caption,
  // and other styles leave 1,1,99,19.
  if (AStyle == hbLeft) {
    Line(c, GetButtonShadowColor(), ARect.Right - 1, ARect.Top, ARect.Right - 1, ARect.Bottom);
    --ARect.Right;
  }
  ++ARect.Top;
  --ARect.Bottom;
  c.Brush().SetStyle(bsSolid);
  c.Brush().SetColor(ABrush);
  c.FillRect(ARect);
  if (AStyle == hbRight || AStyle == hbLeftRight) {
    // Drawn after the fill, which would paint over it, and three pixels short of the filled area
    // at both ends.
    Line(c, GetHeaderSeparatorColor(), ARect.Right - 1, ARect.Top + 3, ARect.Right - 1, ARect.Bottom - 3);
    --ARect.Right;
  }
  ++ARect.Left;
  --ARect.Right;
}

void TdxTreeListStyle::DrawFooter(TCanvas& ACanvas, TRect& ARect, TColor ABrush) {
  ACanvas.Brush().SetStyle(bsSolid);
  ACanvas.Brush().SetColor(ABrush);
  ACanvas.FillRect(ARect);
  Line(ACanvas, GetButtonShadowColor(), ARect.Left, ARect.Top, ARect.Right, ARect.Top);
  // The caller's rectangle loses just the shadow row; the highlight is drawn in the first row that
  // remains.
  ++ARect.Top;
  Line(ACanvas, GetButtonHighlightColor(), ARect.Left, ARect.Top, ARect.Right, ARect.Top);
}

void TdxTreeListStyle::DrawButton(TCanvas& ACanvas, const TRect& ARect, int YCenter, bool IsPlus) {
  // A 9-pixel box with a plus or minus, grown with the row so that it stays legible at high resolutions.
  int size = std::max(9, (std::min(ARect.Width(), ARect.Height()) * 9 / 16) | 1);
  // The size is kept odd so that the box has a middle pixel: a 16-pixel cell gives 9, a 32-pixel
  // one 18, made 19.
  int left = (ARect.Left + ARect.Right - size) / 2;
  int top = YCenter - size / 2;
  TRect box = Bounds(left, top, size, size);
  ACanvas.Brush().SetStyle(bsSolid);
  ACanvas.Brush().SetColor(clWindow);
  ACanvas.FillRect(box);
  ACanvas.Brush().SetColor(clBtnShadow);
  ACanvas.FrameRect(box);
  int mid = size / 2;
  // For size 9 the arm is 2 and the bar 5 pixels long and 1 thick, leaving 2 pixels free at each
  // end; for size 19 it is 15 long and 2 thick.
  int arm = std::max(2, size / 2 - 2);
  int thick = std::max(1, size / 9);
  ACanvas.Brush().SetColor(clWindowText);
  ACanvas.FillRect(Bounds(left + mid - arm, top + mid - thick / 2, 2 * arm + 1, thick));
  if (IsPlus) ACanvas.FillRect(Bounds(left + mid - thick / 2, top + mid - arm, thick, 2 * arm + 1));
}

void TdxTreeListStyle::DrawBorder(HDC DC, const TRect& ARect) {
  DC->Brush().SetStyle(bsSolid);
  DC->Brush().SetColor(GetBorderBrush());
  DC->FrameRect(ARect);
}

void TdxTreeListStyle::DrawSortedShape(HDC DC, const TRect& ARect, bool IsUp) {
  // The kind just selects the triangle; its direction comes from IsUp.
  DrawGridGlyph(*DC, ARect, bkDown, IsUp, clBtnShadow);
}

void TdxTreeListStyle::DrawFilterButton(HDC DC, const TRect& ARect, TdxHeaderDrawButtonState AState) {
  DrawGridGlyph(*DC, ARect, bkDown, false, AState.Contains(hdbActive) ? clHighlight : clBtnText);
}

void TdxTreeListStyle::DrawFilterPanel(TCanvas& ACanvas, const TRect& ARect, TColor AColor, const TRect& ATextRect,
                                       std::string_view AText, bool ABtnVisible, const TRect& ABtnRect,
                                       bool ABtnSelected, bool ABtnPushed) {
  ACanvas.Brush().SetStyle(bsSolid);
  ACanvas.Brush().SetColor(AColor);
  ACanvas.Pen().SetColor(clBtnShadow);
  // Fills with the brush and outlines with the pen, so both are set first.
  ACanvas.Rectangle(ARect);
  if (!AText.empty()) {
    TRect r = ATextRect;
    ACanvas.Font().SetColor(clBtnText);
    ACanvas.DrawText(AText, r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  if (ABtnVisible) {
    TRect r = ABtnRect;
    DrawFrameControl(&ACanvas, r, DFC_BUTTON,
                     DFCS_BUTTONPUSH | (ABtnPushed ? DFCS_PUSHED : 0) | (ABtnSelected ? DFCS_HOT : 0));
  }
}

void TdxTreeListStyle::DrawGroupPanel(TCanvas& ACanvas, const TRect& ARect, TColor AHeaderBrush, TColor) {
  ACanvas.Pen().SetColor(clBtnShadow);
  ACanvas.Brush().SetStyle(bsSolid);
  ACanvas.Brush().SetColor(AHeaderBrush);
  ACanvas.Rectangle(ARect);
}

void TdxTreeListStyle::DrawInplaceBorder(HDC DC, TRect& ARect, const TRect& /*AClientRect*/) {
  DC->Brush().SetStyle(bsSolid);
  DC->Brush().SetColor(GetBorderBrush());
  DC->FrameRect(ARect);
  // Takes off the one-pixel frame: 0,0,80,20 becomes 1,1,79,19.
  ARect = Rect(ARect.Left + 1, ARect.Top + 1, ARect.Right - 1, ARect.Bottom - 1);
}

void TdxTreeListStyle::DrawInplaceButton(HDC DC, const TRect& ARect, TdxEditButtonKind AKind, bool APushed,
                                         bool ASelected, bool /*ATransparent*/) {
  TRect r = ARect;
  DC->Brush().SetStyle(bsSolid);
  // Pushed wins over selected when both are set.
  DC->Brush().SetColor(APushed ? clBtnShadow : ASelected ? clBtnHighlight : clBtnFace);
  DC->FillRect(r);
  DC->Brush().SetColor(GetButtonShadowColor());
  DC->FrameRect(r);
  DrawGridGlyph(*DC, r, AKind, false, clBtnText);
}

void TdxTreeListStyle::DrawSpinButton(HDC DC, const TRect& ARect, TdxEditButtonStyle, TColor ABrush, bool APushed,
                                      bool ASelected, bool, bool, bool AEnabled, bool AIsDown) {
  DC->Brush().SetStyle(bsSolid);
  DC->Brush().SetColor(APushed ? clBtnShadow : ASelected ? clBtnHighlight : ABrush);
  DC->FillRect(ARect);
  DrawGridGlyph(*DC, ARect, bkDown, !AIsDown, AEnabled ? clBtnText : clGrayText);
}

void DrawGridGlyph(TCanvas& canvas, const TRect& rect, TdxEditButtonKind kind, bool up, TColor color) {
  int cx = (rect.Left + rect.Right) / 2;
  int cy = (rect.Top + rect.Bottom) / 2;
  // A sixteenth-pixel precision is not needed: a 16-pixel square gives a unit of 2, and a tiny one
  // still gets 1, so the glyph does not vanish.
  int unit = std::max(1, std::min(rect.Width(), rect.Height()) / 8);
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(color);
  if (kind == bkEllipsis) {
    // With unit 2 and centre 8 this fills three squares of 3 pixels, starting at 1, 7 and 13.
    for (int i = -1; i <= 1; ++i) canvas.FillRect(Bounds(cx + i * 3 * unit - unit / 2, cy, unit + 1, unit + 1));
    return;
  }
  // A triangle of rows narrowing towards its point.
  int rows = 2 * unit + 1;
  // With unit 2 there are five rows, 9, 7, 5, 3 and 1 pixels wide. Pointing down they run from cy
  // - 2 to cy + 2; pointing up, the same widths are placed from the bottom row upwards.
  for (int i = 0; i < rows; ++i) {
    int half = rows - 1 - i;
    int y = up ? cy - rows / 2 + (rows - 1 - i) : cy - rows / 2 + i;
    canvas.FillRect(Rect(cx - half, y, cx + half + 1, y + 1));
  }
}

}  // namespace vcl
