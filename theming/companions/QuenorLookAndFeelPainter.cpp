/*
 * Draws the grid pack's elements from theme resources that are fetched in each call, so the
 * painter keeps no copy of them. Colour and size queries return a resource value directly. Drawing
 * methods pick a strip, turn a button state, direction or kind into a column or row, and place the
 * part in the rectangle. Where a method paints several layers their order matters: face or fill
 * first, then frame, glyph or text on top.
 */
#include "theming/companions/QuenorLookAndFeelPainter.h"

#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TPicture.h"
#include "theming/companions/PartDrawing.h"
#include "theming/parts/UIElementParts.h"
#include "theming/resources/UIElementResources.h"

namespace theming {

using R = TUIElementResources;

// Default shares index 0 with normal, then hot is 1, pressed 2 and disabled 3. Strips that hold
// several groups of states rely on this range of 0 to 3, since a larger index would run into the
// next group.
int ButtonStateIndex(TcxButtonState state) { return state == vcl::cxbsDefault ? 0 : static_cast<int>(state) - 1; }

// Groups and the size grip area reuse the content colour, and the group-by box reuses the header's
// colours, so one theme colour affects several areas. GridGroupColor is returned by
// DefaultInactiveColor, not by DefaultGroupColor.
TColor TQuenorLookAndFeelPainter::DefaultContentColor() const { return R::GridColor(); }
TColor TQuenorLookAndFeelPainter::DefaultContentTextColor() const { return R::GridTextColor(); }
TColor TQuenorLookAndFeelPainter::DefaultEditorBackgroundColorEx(vcl::TcxEditStyleKind) const { return R::EditColor(); }
TColor TQuenorLookAndFeelPainter::DefaultEditorTextColorEx(vcl::TcxEditStyleKind) const { return R::EditTextColor(); }
TColor TQuenorLookAndFeelPainter::DefaultFilterBoxColor() const { return R::GridFilterBoxColor(); }
// DrawButton also takes its caption colour from here unless the button is disabled.
TColor TQuenorLookAndFeelPainter::DefaultFilterBoxTextColor() const { return R::GridFilterBoxTextColor(); }
TColor TQuenorLookAndFeelPainter::DefaultGridLineColor() const { return R::GridLineColor(); }
TColor TQuenorLookAndFeelPainter::DefaultGroupByBoxColor() const { return R::GridHeaderColor(); }
TColor TQuenorLookAndFeelPainter::DefaultGroupByBoxTextColor() const { return R::GridHeaderTextColor(); }
TColor TQuenorLookAndFeelPainter::DefaultGroupColor() const { return R::GridColor(); }
TColor TQuenorLookAndFeelPainter::DefaultGroupTextColor() const { return R::GridTextColor(); }
TColor TQuenorLookAndFeelPainter::DefaultHeaderColor() const { return R::GridHeaderColor(); }
TColor TQuenorLookAndFeelPainter::DefaultHeaderTextColor() const { return R::GridHeaderTextColor(); }
TColor TQuenorLookAndFeelPainter::DefaultInactiveColor() const { return R::GridGroupColor(); }
TColor TQuenorLookAndFeelPainter::DefaultInactiveTextColor() const { return R::GridTextColor(); }
TColor TQuenorLookAndFeelPainter::DefaultSizeGripAreaColor() const { return R::GridColor(); }
TColor TQuenorLookAndFeelPainter::DefaultSelectionColor() const { return R::SelectionColor(); }
TColor TQuenorLookAndFeelPainter::DefaultSelectionTextColor() const { return R::SelectionTextColor(); }
TColor TQuenorLookAndFeelPainter::DragAndDropImageBackColor() const { return R::GridHeaderColor(); }
bool TQuenorLookAndFeelPainter::IsScrollBarHotTrack() const { return R::ScrollBarHotTrack(); }

// These sizes come from the same strips that the matching draw methods use, so the size reported
// is that of the unscaled part drawn.
TSize TQuenorLookAndFeelPainter::DragAndDropArrowSize() const { return PartSquare(R::GridDraggingParts()); }
TSize TQuenorLookAndFeelPainter::SortingMarkSize() const { return PartSquare(R::GridSortGlyphParts()); }
TSize TQuenorLookAndFeelPainter::FilterSmartTagSize() const { return PartSquare(R::GridFilterGlyphParts()); }
TSize TQuenorLookAndFeelPainter::CheckButtonSize() const { return PartSquare(R::CheckBoxParts()); }
TSize TQuenorLookAndFeelPainter::ScrollBarSize() const { return {R::ScrollBarSmallSize(), R::ScrollBarSmallSize()}; }

void TQuenorLookAndFeelPainter::DrawButtonFace(TcxCanvas& canvas, const TRect& r, TcxButtonState state) {
  // The button strip has its own part 4 for the default state, so ButtonStateIndex, which folds
  // default into normal, does not fit here. The state's ordinal indexes the table: pressed is
  // ordinal 3 and gives part 2.
  static constexpr int kPart[] = {4, 0, 1, 2, 3};  // default, normal, hot, pressed, disabled
  DrawPartAlong(canvas.Canvas(), R::ButtonParts(), r, kPart[static_cast<int>(state)]);
}

void TQuenorLookAndFeelPainter::DrawBorder(TcxCanvas& canvas, const TRect& r) { canvas.FrameRect(r, R::BorderColor()); }

void TQuenorLookAndFeelPainter::DrawEditPopupWindowBorder(TcxCanvas& canvas, TRect& r, vcl::TcxEditPopupBorderStyle, bool) {
  canvas.FrameRect(r, R::BorderColor());
}

void TQuenorLookAndFeelPainter::DrawButton(TcxCanvas& canvas, const TRect& r, std::string_view caption,
                                           TcxButtonState state, bool drawBorder, TColor, TColor, bool wordWrap, bool) {
  TRect rect = r;
  // Without a border no face is painted, and the caption goes straight onto what is already on the
  // canvas.
  if (drawBorder) {
    DrawButtonFace(canvas, rect, state);
    if (auto* parts = R::ButtonParts()) {
      // Keeps the caption inside the strip's NoResSize margin: with 3, a button of 100 by 24
      // leaves (3, 3, 97, 21).
      int n = parts->NoResSize();
      rect = TRect{rect.Left + n, rect.Top + n, rect.Right - n, rect.Bottom - n};
    }
  }
  auto& c = canvas.Canvas();
  c.Font().SetColor(state == vcl::cxbsDisabled ? ButtonSymbolColor(state, vcl::clDefault) : DefaultFilterBoxTextColor());
  // A clear brush keeps the text from painting a background over the face. The style is set to
  // solid at the end, whatever it was before.
  c.Brush().SetStyle(vcl::bsClear);
  if (state == vcl::cxbsPressed) {
    int shift = ButtonTextShift();
    // All four edges move alike, so the caption shifts without losing room: a shift of 1 turns (3,
    // 3, 97, 21) into (4, 4, 98, 22).
    rect = TRect{rect.Left + shift, rect.Top + shift, rect.Right + shift, rect.Bottom + shift};
  }
  if (!caption.empty()) canvas.DrawText(caption, rect, 0x224 | (wordWrap ? 0x400 : 0x40), state != vcl::cxbsDisabled);
  c.Brush().SetStyle(vcl::bsSolid);
}

void TQuenorLookAndFeelPainter::DrawExpandButton(TcxCanvas& canvas, const TRect& r, bool expanded, TColor) {
  // The flag is true for the collapsed state, the same sense as IsPlus in
  // TQuenorTreeListStyle::DrawButton, which uses the same glyph pair.
  auto* glyph = R::GridHierGlyphs(!expanded);
  if (!glyph || glyph->Empty()) return;
  canvas.Canvas().Draw((r.Left + r.Right - glyph->Width()) / 2, (r.Top + r.Bottom - glyph->Height()) / 2, *glyph);
}

void TQuenorLookAndFeelPainter::DrawHeaderBorder(TcxCanvas& canvas, const TRect& r, TcxNeighbors, TcxBorders borders) {
  int size = HeaderBorderSize();
  // The borders argument does not reach the frame; it only shortens the highlight line below.
  canvas.FrameRect(r, R::GridHeaderShadowColor(), size);
  auto& c = canvas.Canvas();
  c.Pen().SetStyle(vcl::psSolid);
  c.Pen().SetWidth(size);
  c.Pen().SetColor(R::GridHeaderHighlightColor());
  int y = r.Top + size;
  // LineTo leaves out its end pixel. With r from 0 to 50 and both borders present, the line covers
  // x 1 to 48 and spares the frame's columns 0 and 49.
  c.MoveTo(r.Left + (borders.Contains(vcl::bLeft) ? size : 0), y);
  c.LineTo(r.Right - (borders.Contains(vcl::bRight) ? size : 0), y);
}

void TQuenorLookAndFeelPainter::DrawSortingMark(TcxCanvas& canvas, const TRect& r, bool ascendingSorting) {
  DrawPartCentered(canvas.Canvas(), R::GridSortGlyphParts(), r, ascendingSorting ? 1 : 0, 0);
}

TRect TQuenorLookAndFeelPainter::HeaderContentBounds(const TRect& bounds, TcxBorders borders) const {
  TRect result = TcxUltraFlatLookAndFeelPainter::HeaderContentBounds(bounds, borders);
  // Makes room for the highlight line that DrawHeaderBorder puts just under the frame's top edge.
  if (borders.Contains(vcl::bTop)) result.Top += HeaderBorderSize();
  return result;
}

void TQuenorLookAndFeelPainter::DrawGroupByBox(TcxCanvas& canvas, const TRect& rect, bool transparent,
                                               TColor backgroundColor, vcl::TBitmap* backgroundBitmap) {
  // The transparent case goes wholly to the inherited painter, because the solid brush of the
  // framed rectangle would hide what lies beneath.
  if (transparent) {
    TcxUltraFlatLookAndFeelPainter::DrawGroupByBox(canvas, rect, transparent, backgroundColor, backgroundBitmap);
    return;
  }
  FramedRectangle(canvas.Canvas(), rect, R::GridGroupByBoxFrameColor(), backgroundColor);
}

void TQuenorLookAndFeelPainter::DrawFilterPanel(TcxCanvas& canvas, const TRect& rect, bool transparent,
                                                TColor backgroundColor, vcl::TBitmap* backgroundBitmap) {
  TcxUltraFlatLookAndFeelPainter::DrawFilterPanel(canvas, rect, transparent, backgroundColor, backgroundBitmap);
  // Drawn after the inherited panel so that the panel cannot cover it, and in the transparent case
  // too.
  canvas.FrameRect(rect, R::GridHeaderShadowColor(), HeaderBorderSize());
}

void TQuenorLookAndFeelPainter::DrawFilterCloseButton(TcxCanvas& canvas, const TRect& r, TcxButtonState state) {
  DrawButtonFace(canvas, r, state);
  auto* picture = R::GridFilterCloseGlyph();
  // The face is already painted by now, so a theme without a usable close glyph still shows a
  // plain button.
  if (!picture || !picture->Graphic() || picture->Graphic()->Empty()) return;
  int w = picture->Width(), h = picture->Height();
  canvas.Canvas().Draw((r.Left + r.Right - w) / 2, (r.Top + r.Bottom - h) / 2, *picture->Graphic());
}

void TQuenorLookAndFeelPainter::DrawFilterDropDownButton(TcxCanvas& canvas, const TRect& r, TcxButtonState state, bool) {
  DrawButtonFace(canvas, r, state);
  auto* parts = R::DropdownButtonParts();
  if (!parts) return;
  int p = parts->PartSize();
  // Centres the glyph but pins it to the left or top edge when it does not fit, where
  // DrawPartCentered would let it overhang both sides. A part of 9 in a width of 17 is offset by
  // 4, in a width of 7 by 0.
  int x = r.Left + (p < r.Width() ? (r.Width() - p) / 2 : 0);
  int y = r.Top + (p < r.Height() ? (r.Height() - p) / 2 : 0);
  parts->DrawPartBit(canvas.Canvas(), x, y, 0, ButtonStateIndex(state) * p);
}

void TQuenorLookAndFeelPainter::DrawFilterSmartTag(TcxCanvas& canvas, const TRect& r, TcxButtonState, bool isFilterActive) {
  DrawPartCentered(canvas.Canvas(), R::GridFilterGlyphParts(), r, isFilterActive ? 1 : 0, 0);
}

void TQuenorLookAndFeelPainter::DrawIndicatorCustomizationMark(TcxCanvas& canvas, const TRect& r, TColor) {
  TcxUltraFlatLookAndFeelPainter::DrawIndicatorCustomizationMark(canvas, r, R::GridHeaderShadowColor());
}

void TQuenorLookAndFeelPainter::DrawIndicatorImage(TcxCanvas& canvas, const TRect& r, TcxIndicatorKind kind) {
  // The other kinds use their ordinal as the column, so the strip has to follow the order of
  // TcxIndicatorKind.
  if (kind == vcl::ikNone) return;
  DrawPartCentered(canvas.Canvas(), R::GridIndicatorParts(), r, static_cast<int>(kind), 0);
}

void TQuenorLookAndFeelPainter::DrawDragAndDropArrow(TcxCanvas& canvas, const TRect& bounds, TcxArrowPlace place) {
  bool second = place == vcl::apLeft || place == vcl::apBottom;
  DrawPartCentered(canvas.Canvas(), R::GridDraggingParts(), bounds, second ? 1 : 0, 0);
}

void TQuenorLookAndFeelPainter::DrawEditorButton(TcxCanvas& canvas, const TRect& rect, TcxEditBtnKind buttonKind,
                                                 TcxButtonState state, TcxEditBtnPosition) {
  // The face has a part for each state index, while the glyph laid over it has two looks: hot and
  // pressed share column 1, the other states use column 0. The glyph's row is the ordinal of
  // buttonKind.
  DrawPartAlong(canvas.Canvas(), R::GridEditorButtonParts(), rect, ButtonStateIndex(state));
  bool lit = state == vcl::cxbsHot || state == vcl::cxbsPressed;
  DrawPartCentered(canvas.Canvas(), R::GridEditorGlyphParts(), rect, lit ? 1 : 0, static_cast<int>(buttonKind));
}

void TQuenorLookAndFeelPainter::DrawCheckButton(TcxCanvas& canvas, const TRect& r, TcxButtonState state,
                                                TcxCheckBoxState checkState) {
  auto* parts = R::CheckBoxParts();
  if (!parts) return;
  // Check states are six rows apart, of which the state index reaches the first four: hot with
  // check state ordinal 1 gives 1 + 6 = 7. ListCheckPart is documented with the same step.
  int index = ButtonStateIndex(state) + 6 * static_cast<int>(checkState);
  parts->DrawPartBit(canvas.Canvas(), r.Left, r.Top, 0, index * parts->PartSize());
}

void TQuenorLookAndFeelPainter::DrawScrollBarArrow(TcxCanvas& canvas, const TRect& r, TcxButtonState state,
                                                   TcxArrowDirection direction) {
  // Each direction has four state rows: pressed with direction ordinal 2 gives row 2 + 8 = 10.
  DrawPartCentered(canvas.Canvas(), R::ScrollBarSmallArrowParts(), r, 0, ButtonStateIndex(state) + 4 * static_cast<int>(direction));
}

void TQuenorLookAndFeelPainter::DrawScrollBarBackground(TcxCanvas& canvas, const TRect& r, bool, TcxButtonState state) {
  // Only the hot state changes the track colour; pressed and disabled keep the normal one. The
  // fill comes first because it would cover the frame.
  canvas.FillRect(r, state == vcl::cxbsHot ? R::ScrollBarHotColor() : R::ScrollBarColor());
  canvas.FrameRect(r, R::ScrollBarBorderColor());
}

void TQuenorLookAndFeelPainter::DrawScrollBarPart(TcxCanvas& canvas, bool horizontal, const TRect& r,
                                                  TcxScrollBarPart part, TcxButtonState state) {
  switch (part) {
    case vcl::sbpLineUp:
    case vcl::sbpLineDown: DrawScrollBarArrow(canvas, r, state, GetArrowDirection(horizontal, part)); break;
    case vcl::sbpThumbnail:
      // Vertical thumbs use parts 0 to 3 and horizontal ones 4 to 7, so a hot horizontal thumb is
      // part 5.
      DrawPartAlong(canvas.Canvas(), R::ScrollBarSmallThumbParts(), r, ButtonStateIndex(state) + (horizontal ? 4 : 0));
      break;
    default: break;
  }
}

void TQuenorLookAndFeelPainter::DrawScrollBarTransparent(TcxCanvas& canvas, const TRect& r, bool) {
  // A solid fill for both orientations, so nothing beneath shows through.
  canvas.FillRect(r, R::EditColor());
}

}  // namespace theming
