/*
 * Paints a tree list's bands, footer, panels, glyphs and in-place editor parts from the theme's
 * colours and strips. Some methods take their rectangle by reference and shrink it to hand back
 * the space left inside, so the steps that adjust it also decide where later lines and fills land.
 * The vcl::HDC arguments are dereferenced as canvases without a null check, so callers must pass a
 * valid one. Pen and brush changes stay on the canvas afterwards.
 */
#include "theming/companions/QuenorTreeListStyle.h"

#include "controls/basic/drawing/CaptionDrawing.h"
#include "controls/basic/drawing/ClipRegion.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "theming/companions/PartDrawing.h"
#include "theming/parts/UIElementParts.h"
#include "theming/resources/UIElementResources.h"

namespace theming {

using R = TUIElementResources;
using vcl::TColor;
using vcl::TRect;

TColor TQuenorTreeListStyle::GetHighlightColor() { return R::SelectionColor(); }
TColor TQuenorTreeListStyle::GetHighlightTextColor() { return R::SelectionTextColor(); }
TColor TQuenorTreeListStyle::GetButtonHighlightColor() { return R::GridHeaderHighlightColor(); }
TColor TQuenorTreeListStyle::GetButtonShadowColor() { return R::GridHeaderShadowColor(); }
TColor TQuenorTreeListStyle::GetHeaderSeparatorColor() { return R::GridHeaderSeparatorColor(); }

// The colour is kept from the first call on, while the getters above read the theme each time.
// DrawBorder goes on using the kept value for as long as FBorderBrush is set.
TColor TQuenorTreeListStyle::GetBorderBrush() {
  if (!FBorderBrush) FBorderBrush = GetButtonShadowColor();
  return *FBorderBrush;
}

namespace {
void Line(vcl::TCanvas& canvas, TColor color, int x1, int y1, int x2, int y2) {
  canvas.Pen().SetStyle(vcl::psSolid);
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetColor(color);
  canvas.MoveTo(x1, y1);
  // LineTo leaves out the end pixel, which is why callers pass Right or Bottom itself as the end.
  canvas.LineTo(x2, y2);
}
}  // namespace

// Draws the edges, fills the inside and returns the content area in ARect. For (0, 0, 100, 20)
// with hbLeft the fill covers (0, 1, 99, 19) and the caller gets back (1, 1, 98, 19).
void TQuenorTreeListStyle::DrawBandButton(vcl::HDC DC, TRect& ARect, TColor ABrush, bool, vcl::TdxHeaderButtonStyle AStyle) {
  auto& c = *DC;
  Line(c, GetButtonHighlightColor(), ARect.Left, ARect.Top, ARect.Right, ARect.Top);
  Line(c, GetButtonShadowColor(), ARect.Left, ARect.Bottom - 1, ARect.Right, ARect.Bottom - 1);
  if (AStyle == vcl::hbLeft) {
    Line(c, GetButtonShadowColor(), ARect.Right - 1, ARect.Top, ARect.Right - 1, ARect.Bottom);
    // Takes the shadow column out of the rectangle so that the fill below does not erase it.
    --ARect.Right;
  }
  ++ARect.Top;
  --ARect.Bottom;
  c.Brush().SetStyle(vcl::bsSolid);
  c.Brush().SetColor(ABrush);
  c.FillRect(ARect);
  if (AStyle == vcl::hbRight || AStyle == vcl::hbLeftRight) {
    // Has to follow the fill, which covers this column. It stops three pixels short at each end:
    // with the rectangle at (0, 1, 100, 19) it runs at x 99 from y 4 to 15.
    Line(c, GetHeaderSeparatorColor(), ARect.Right - 1, ARect.Top + 3, ARect.Right - 1, ARect.Bottom - 3);
    --ARect.Right;
  }
  ++ARect.Left;
  --ARect.Right;
}

void TQuenorTreeListStyle::DrawFooter(vcl::TCanvas& ACanvas, TRect& ARect, TColor ABrush) {
  ACanvas.Brush().SetStyle(vcl::bsSolid);
  ACanvas.Brush().SetColor(ABrush);
  ACanvas.FillRect(ARect);
  Line(ACanvas, GetButtonShadowColor(), ARect.Left, ARect.Top, ARect.Right, ARect.Top);
  // With Top at 10 the shadow lies on row 10 and the highlight on row 11. The caller gets Top back
  // as 11, so the highlight row is still part of the returned rectangle.
  ++ARect.Top;
  Line(ACanvas, GetButtonHighlightColor(), ARect.Left, ARect.Top, ARect.Right, ARect.Top);
}

void TQuenorTreeListStyle::DrawButton(vcl::TCanvas& ACanvas, const TRect& ARect, int YCenter, bool IsPlus) {
  auto* glyph = R::GridHierGlyphs(IsPlus);
  if (!glyph || glyph->Empty()) return;
  // Centred across the rectangle but placed vertically around YCenter: a glyph 9 high with YCenter
  // 20 starts at 16 and ends on row 24.
  ACanvas.Draw((ARect.Left + ARect.Right - glyph->Width()) / 2, YCenter - glyph->Height() / 2, *glyph);
}

void TQuenorTreeListStyle::DrawBorder(vcl::HDC DC, const TRect& ARect) {
  DC->Brush().SetStyle(vcl::bsSolid);
  // FrameRect draws with the brush, not the pen, so the border colour is set there.
  DC->Brush().SetColor(GetBorderBrush());
  DC->FrameRect(ARect);
}

void TQuenorTreeListStyle::DrawSortedShape(vcl::HDC DC, const TRect& ARect, bool IsUp) {
  DrawPartCentered(*DC, R::GridSortGlyphParts(), ARect, IsUp ? 1 : 0, 0);
}

void TQuenorTreeListStyle::DrawFilterButton(vcl::HDC DC, const TRect& ARect, vcl::TdxHeaderDrawButtonState AState) {
  DrawPartCentered(*DC, R::GridFilterGlyphParts(), ARect, AState.Contains(vcl::hdbActive) ? 1 : 0, 0);
}

void TQuenorTreeListStyle::DrawFilterPanel(vcl::TCanvas& ACanvas, const TRect& ARect, TColor, const TRect& ATextRect,
                                           std::string_view AText, bool ABtnVisible, const TRect& ABtnRect,
                                           bool ABtnSelected, bool ABtnPushed) {
  FramedRectangle(ACanvas, ARect, R::GridHeaderShadowColor(), R::GridHeaderColor());
  if (!AText.empty())
    xp::DrawControlText(ACanvas, ATextRect, AText, ACanvas.Font(), R::GridHeaderTextColor(), vcl::taLeftJustify,
                        vcl::tlCenter, xp::TXPDrawCaptionFlags{xp::dcfNoPrefix}, vcl::epNone, 100);
  if (!ABtnVisible) return;
  auto* glyphs = R::PanelCaptionGlyphParts();
  int p = glyphs ? glyphs->PartSize() : 0;
  // Only the top-left corner of ABtnRect counts; the size comes from the glyph plus two pixels on
  // each side. For a corner at (10, 5) and a part of 9 the button is (9, 4, 22, 17) and the glyph
  // starts at (11, 6).
  TRect button{ABtnRect.Left - 1, ABtnRect.Top - 1, ABtnRect.Left - 1 + p + 4, ABtnRect.Top - 1 + p + 4};
  DrawPartAlong(ACanvas, R::ButtonParts(), button, ABtnPushed ? 2 : ABtnSelected ? 1 : 0);
  DrawPartCentered(ACanvas, glyphs, button, 0, 0);
}

void TQuenorTreeListStyle::DrawGroupPanel(vcl::TCanvas& ACanvas, const TRect& ARect, TColor AHeaderBrush, TColor) {
  FramedRectangle(ACanvas, ARect, R::GridGroupByBoxFrameColor(), AHeaderBrush);
}

void TQuenorTreeListStyle::DrawInplaceBorder(vcl::HDC DC, TRect& ARect, const TRect& AClientRect) {
  auto* parts = R::InplaceEditParts();
  // A named local, so that it lives through the drawing; an unnamed temporary would be gone before
  // DrawPartAlong ran.
  xp::TClipScope clip(DC, AClientRect, true);
  DrawPartAlong(*DC, parts, ARect, 0);
  int n = parts ? parts->NoResSize() : 0;
  // Hands back the area inside the strip's margin; without a strip n is 0 and ARect stays as it
  // was.
  ARect = TRect{ARect.Left + n, ARect.Top + n, ARect.Right - n, ARect.Bottom - n};
}

void TQuenorTreeListStyle::DrawInplaceButton(vcl::HDC DC, const TRect& ARect, vcl::TdxEditButtonKind AKind,
                                             bool APushed, bool ASelected, bool) {
  // Kinds other than ellipsis and down share row 0. Pushed wins over selected, so a pushed down
  // button takes column 2 of row 1.
  int row = AKind == vcl::bkEllipsis ? 3 : AKind == vcl::bkDown ? 1 : 0;
  DrawPartCentered(*DC, R::GridEditorGlyphParts(), ARect, APushed ? 2 : ASelected ? 1 : 0, row);
}

void TQuenorTreeListStyle::DrawSpinButton(vcl::HDC DC, const TRect& ARect, vcl::TdxEditButtonStyle, TColor, bool, bool,
                                          bool, bool, bool, bool AIsDown) {
  // Only the arrow is drawn, the same for each state, with its direction choosing the row.
  DrawPartCentered(*DC, R::SpinArrowParts(), ARect, 0, AIsDown ? 1 : 0);
}

}  // namespace theming
