/*
 * Draws the parts of a flat-looking grid, such as buttons, arrows, headers, scroll bars and check
 * boxes, from plain fills and lines in system colours. Most parts combine a few shared steps:
 * DrawButton lays down face, frame and caption, DrawArrowShape adds a triangle, and
 * ButtonSymbolColor greys the symbol of a disabled part. TcxCanvas wraps the canvas and translates
 * the pack's text flags. Pen and brush colours set on the way are left set, so each drawing step
 * chooses its own. The manager owns the registered painters and finds them by name.
 */
#include "platform/vcl/packs/cxLookAndFeelPainters.h"

#include "platform/core/text/Text.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace vcl {

// Each border is a filled strip lying inside the rectangle, whose right and bottom edges are
// exclusive: for 0 to 10 and a width of 1, the right strip covers 9 to 10. Sides missing from the
// set are left untouched.
void TcxCanvas::FrameRect(const TRect& rect, TColor color, int lineWidth, const TcxBorders& borders) {
  auto& brush = canvas_.Brush();
  brush.SetStyle(bsSolid);
  brush.SetColor(color);
  if (borders.Contains(bLeft)) canvas_.FillRect(TRect{rect.Left, rect.Top, rect.Left + lineWidth, rect.Bottom});
  if (borders.Contains(bTop)) canvas_.FillRect(TRect{rect.Left, rect.Top, rect.Right, rect.Top + lineWidth});
  if (borders.Contains(bRight)) canvas_.FillRect(TRect{rect.Right - lineWidth, rect.Top, rect.Right, rect.Bottom});
  if (borders.Contains(bBottom)) canvas_.FillRect(TRect{rect.Left, rect.Bottom - lineWidth, rect.Right, rect.Bottom});
}

void TcxCanvas::FillRect(const TRect& rect, TColor color) {
  canvas_.Brush().SetStyle(bsSolid);
  canvas_.Brush().SetColor(color);
  canvas_.FillRect(rect);
}

void TcxCanvas::DrawText(std::string_view text, const TRect& rect, unsigned flags, bool enabled) {
  // The pack's flags: $4 centre, $20 vertical centre, $400 word break; the canvas's DT_ values differ.
  unsigned format = 0;
  if (flags & 0x4) format |= 0x1;             // DT_CENTER
  // Vertical centring works only on single-line text, so the two flags go together.
  if (flags & 0x20) format |= 0x4 | 0x20;     // DT_VCENTER | DT_SINGLELINE
  // Must follow the vertical centring step, since it takes the single-line flag back out to let
  // the text wrap: 0x224 gives 0x25, and 0x624 gives 0x15.
  if (flags & 0x400) format = (format & ~0x20u) | 0x10;  // DT_WORDBREAK
  // Without 0x200 an ampersand is drawn as it stands instead of underlining the next character.
  if (!(flags & 0x200)) format |= 0x800;      // DT_NOPREFIX
  TRect r = rect;
  TColor saved = canvas_.Font().Color();
  // Disabled text looks engraved: a highlight copy one pixel right and down, then the
  // shadow-coloured text over it. The order matters, as the second drawing must cover the first.
  if (!enabled) {
    canvas_.Font().SetColor(clBtnHighlight);
    TRect shadow{r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1};
    canvas_.DrawText(text, shadow, format);
    canvas_.Font().SetColor(clBtnShadow);
  }
  canvas_.DrawText(text, r, format);
  // Puts the caller's colour back, or text drawn after a disabled caption would stay grey.
  canvas_.Font().SetColor(saved);
}

namespace {
// Only the rectangle's centre is used; the arrow has a fixed size. Four strokes 1, 3, 5 and 7
// pixels long form the triangle, with i = 0 at the tip. LineTo leaves out its end point, hence the
// + 1. With the centre at 8,8, adUp covers rows 6 to 9, and its last stroke runs from column 5 to
// 11.
void DrawArrowShape(TCanvas& canvas, const TRect& r, TcxArrowDirection direction, TColor color) {
  int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
  canvas.Pen().SetColor(color);
  for (int i = 0; i < 4; ++i) {
    switch (direction) {
      case adUp: canvas.MoveTo(cx - i, cy - 2 + i); canvas.LineTo(cx + i + 1, cy - 2 + i); break;
      case adDown: canvas.MoveTo(cx - i, cy + 2 - i); canvas.LineTo(cx + i + 1, cy + 2 - i); break;
      case adLeft: canvas.MoveTo(cx - 2 + i, cy - i); canvas.LineTo(cx - 2 + i, cy + i + 1); break;
      case adRight: canvas.MoveTo(cx + 2 - i, cy - i); canvas.LineTo(cx + 2 - i, cy + i + 1); break;
    }
  }
}
}  // namespace

void TcxUltraFlatLookAndFeelPainter::DrawScrollBarArrow(TcxCanvas& canvas, const TRect& r, TcxButtonState state,
                                                        TcxArrowDirection direction) {
  DrawArrowShape(canvas.Canvas(), r, direction, ButtonSymbolColor(state, clBtnText));
}

void TcxUltraFlatLookAndFeelPainter::DrawDragAndDropArrow(TcxCanvas& canvas, const TRect& bounds, TcxArrowPlace place) {
  // Indexed by the place's numeric value, so the entries must stay in the order of TcxArrowPlace.
  static constexpr TcxArrowDirection kDirection[] = {adRight, adDown, adLeft, adUp};
  DrawArrowShape(canvas.Canvas(), bounds, kDirection[static_cast<int>(place)], clBtnText);
}

void TcxUltraFlatLookAndFeelPainter::DrawBorder(TcxCanvas& canvas, const TRect& r) {
  canvas.FrameRect(r, clBtnShadow);
}

void TcxUltraFlatLookAndFeelPainter::DrawButton(TcxCanvas& canvas, const TRect& r, std::string_view caption,
                                                TcxButtonState state, bool drawBorder, TColor color, TColor textColor,
                                                bool wordWrap, bool) {
  TRect rect = r;
  // The flag governs the face as well as the frame: when it is false, only the caption is drawn,
  // over whatever is already there.
  if (drawBorder) {
    canvas.FillRect(rect, color == clDefault ? clBtnFace : color);
    canvas.FrameRect(rect, clBtnShadow);
    rect = TRect{rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1};
  }
  // clDefault leaves the choice to the painter. For a disabled caption this colour does not show,
  // because DrawText then uses its own two.
  canvas.Canvas().Font().SetColor(textColor == clDefault ? ButtonSymbolColor(state, clBtnText) : textColor);
  canvas.Canvas().Brush().SetStyle(bsClear);
  // 0x224 asks for centring both ways and keeps ampersand prefixes. Other parts pass an empty
  // caption to get just the face and frame.
  if (!caption.empty()) canvas.DrawText(caption, rect, 0x224 | (wordWrap ? 0x400 : 0x40), state != cxbsDisabled);
  // The clear style kept the caption from filling its background; solid is restored for whoever
  // fills next.
  canvas.Canvas().Brush().SetStyle(bsSolid);
}

void TcxUltraFlatLookAndFeelPainter::DrawExpandButton(TcxCanvas& canvas, const TRect& r, bool expanded, TColor color) {
  int size = 9;
  // Centres a fixed box of 9 pixels: in a rectangle from 0 to 20 it runs from 5 to 14. The odd
  // size gives it a true middle row and column, at offset 4.
  TRect box{(r.Left + r.Right - size) / 2, (r.Top + r.Bottom - size) / 2, 0, 0};
  box.Right = box.Left + size;
  box.Bottom = box.Top + size;
  canvas.FillRect(box, color == clDefault ? clWindow : color);
  canvas.FrameRect(box, clBtnShadow);
  auto& c = canvas.Canvas();
  c.Pen().SetColor(clBtnText);
  c.MoveTo(box.Left + 2, box.Top + 4);
  c.LineTo(box.Right - 2, box.Top + 4);
  // The vertical stroke turns the minus of an expanded node into the plus of a collapsed one.
  if (!expanded) {
    c.MoveTo(box.Left + 4, box.Top + 2);
    c.LineTo(box.Left + 4, box.Bottom - 2);
  }
}

void TcxUltraFlatLookAndFeelPainter::DrawHeaderBorder(TcxCanvas& canvas, const TRect& r, TcxNeighbors, TcxBorders borders) {
  canvas.FrameRect(r, clBtnShadow, HeaderBorderSize(), borders);
}

void TcxUltraFlatLookAndFeelPainter::DrawSortingMark(TcxCanvas& canvas, const TRect& r, bool ascendingSorting) {
  DrawArrowShape(canvas.Canvas(), r, ascendingSorting ? adUp : adDown, clBtnShadow);
}

TRect TcxUltraFlatLookAndFeelPainter::HeaderContentBounds(const TRect& bounds, TcxBorders borders) const {
  TRect result = bounds;
  // The same HeaderBorderSize sets the thickness in DrawHeaderBorder, so the content keeps clear
  // of the side lines. A side without a border is not inset: with a size of 1 and only bRight, 0
  // to 50 becomes 0 to 49.
  int size = HeaderBorderSize();
  if (borders.Contains(bLeft)) result.Left += size;
  if (borders.Contains(bRight)) result.Right -= size;
  if (borders.Contains(bBottom)) result.Bottom -= size;
  return result;
}

void TcxUltraFlatLookAndFeelPainter::DrawGroupByBox(TcxCanvas& canvas, const TRect& rect, bool transparent,
                                                    TColor backgroundColor, TBitmap*) {
  // When transparent, the background already on the canvas is left showing.
  if (!transparent) canvas.FillRect(rect, backgroundColor);
}

void TcxUltraFlatLookAndFeelPainter::DrawFilterCloseButton(TcxCanvas& canvas, const TRect& r, TcxButtonState state) {
  // The button comes first because its face fill would cover the cross.
  DrawButton(canvas, r, "", state);
  auto& c = canvas.Canvas();
  c.Pen().SetColor(ButtonSymbolColor(state, clBtnText));
  int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
  // LineTo stops one pixel short, so ending at 4 makes both diagonals run from -3 to 3 around the
  // centre, a cross of 7 by 7 pixels.
  c.MoveTo(cx - 3, cy - 3);
  c.LineTo(cx + 4, cy + 4);
  c.MoveTo(cx + 3, cy - 3);
  c.LineTo(cx - 4, cy + 4);
}

void TcxUltraFlatLookAndFeelPainter::DrawFilterDropDownButton(TcxCanvas& canvas, const TRect& r, TcxButtonState state,
                                                              bool) {
  DrawButton(canvas, r, "", state);
  DrawArrowShape(canvas.Canvas(), r, adDown, ButtonSymbolColor(state, clBtnText));
}

void TcxUltraFlatLookAndFeelPainter::DrawFilterPanel(TcxCanvas& canvas, const TRect& rect, bool transparent,
                                                     TColor backgroundColor, TBitmap*) {
  if (!transparent) canvas.FillRect(rect, backgroundColor);
}

void TcxUltraFlatLookAndFeelPainter::DrawFilterSmartTag(TcxCanvas& canvas, const TRect& r, TcxButtonState state, bool) {
  DrawArrowShape(canvas.Canvas(), r, adDown, ButtonSymbolColor(state, clBtnText));
}

void TcxUltraFlatLookAndFeelPainter::DrawEditPopupWindowBorder(TcxCanvas& canvas, TRect& r, TcxEditPopupBorderStyle,
                                                               bool) {
  canvas.FrameRect(r, clBtnShadow);
  // The rectangle goes back to the caller as the space inside the frame: 10 to 60 becomes 11 to
  // 59.
  r = TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
}

void TcxUltraFlatLookAndFeelPainter::DrawIndicatorCustomizationMark(TcxCanvas& canvas, const TRect& r, TColor color) {
  DrawArrowShape(canvas.Canvas(), r, adDown, color);
}

void TcxUltraFlatLookAndFeelPainter::DrawIndicatorImage(TcxCanvas& canvas, const TRect& r, TcxIndicatorKind kind) {
  // Every kind other than ikNone gets the same right-pointing arrow.
  if (kind == ikNone) return;
  DrawArrowShape(canvas.Canvas(), r, adRight, clBtnText);
}

void TcxUltraFlatLookAndFeelPainter::DrawScrollBarTransparent(TcxCanvas& canvas, const TRect& r, bool) {
  canvas.FillRect(r, clBtnFace);
}

void TcxUltraFlatLookAndFeelPainter::DrawScrollBarBackground(TcxCanvas& canvas, const TRect& r, bool, TcxButtonState) {
  canvas.FillRect(r, clScrollBar);
}

void TcxUltraFlatLookAndFeelPainter::DrawScrollBarPart(TcxCanvas& canvas, bool horizontal, const TRect& r,
                                                       TcxScrollBarPart part, TcxButtonState state) {
  switch (part) {
    case sbpLineUp:
    case sbpLineDown:
      DrawButton(canvas, r, "", state);
      // Drawn after the button, whose face would otherwise hide the arrow.
      DrawScrollBarArrow(canvas, r, state, GetArrowDirection(horizontal, part));
      break;
    case sbpThumbnail: DrawButton(canvas, r, "", state); break;
    // The remaining parts draw nothing, so the track painted behind them shows through.
    default: break;
  }
}

void TcxUltraFlatLookAndFeelPainter::DrawEditorButton(TcxCanvas& canvas, const TRect& rect, TcxEditBtnKind buttonKind,
                                                      TcxButtonState state, TcxEditBtnPosition) {
  DrawButton(canvas, rect, "", state);
  // Other kinds get only the empty button, without a symbol.
  if (buttonKind == cxbkComboBtn) DrawArrowShape(canvas.Canvas(), rect, adDown, ButtonSymbolColor(state, clBtnText));
}

void TcxUltraFlatLookAndFeelPainter::DrawCheckButton(TcxCanvas& canvas, const TRect& r, TcxButtonState state,
                                                     TcxCheckBoxState checkState) {
  // The box is always 13 by 13 at the rectangle's top left corner, neither scaled nor centred.
  TRect box{r.Left, r.Top, r.Left + 13, r.Top + 13};
  canvas.FillRect(box, state == cxbsDisabled ? clBtnFace : clWindow);
  canvas.FrameRect(box, clBtnShadow);
  if (checkState == cbsUnchecked) return;
  auto& c = canvas.Canvas();
  c.Pen().SetColor(checkState == cbsGrayed ? clGrayText : clWindowText);
  // Repeats the tick three times, one pixel lower each time, to make it three pixels thick. It
  // fills columns and rows 3 to 9 of the box, which leaves an equal margin all round.
  for (int i = 0; i < 3; ++i) {
    c.MoveTo(box.Left + 3, box.Top + 5 + i);
    c.LineTo(box.Left + 5, box.Top + 7 + i);
    c.LineTo(box.Left + 10, box.Top + 2 + i);
  }
}

TColor TcxUltraFlatLookAndFeelPainter::ButtonSymbolColor(TcxButtonState state, TColor defaultColor) const {
  // Disabled overrides even a colour the caller asked for.
  if (state == cxbsDisabled) return clBtnShadow;
  return defaultColor == clDefault ? clBtnText : defaultColor;
}

TcxArrowDirection TcxUltraFlatLookAndFeelPainter::GetArrowDirection(bool horizontal, TcxScrollBarPart part) const {
  // Only sbpLineUp is told apart; any other part yields right or down, so the answer is meaningful
  // for the two line buttons alone.
  if (horizontal) return part == sbpLineUp ? adLeft : adRight;
  return part == sbpLineUp ? adUp : adDown;
}

void TcxLookAndFeelPaintersManager::Register(std::unique_ptr<TcxUltraFlatLookAndFeelPainter> painter) {
  // The manager takes ownership. Growth of the list moves the owning pointers and not the
  // painters, so pointers from GetPainter stay valid.
  painters_.push_back(std::move(painter));
}

TcxUltraFlatLookAndFeelPainter* TcxLookAndFeelPaintersManager::GetPainter(std::string_view name) const {
  // Letter case is ignored, and of two painters with the same name the one registered first is
  // found. An unknown name gives null, which callers must check.
  for (const auto& painter : painters_)
    if (win::SameText(painter->LookAndFeelName(), name)) return painter.get();
  return nullptr;
}

TcxLookAndFeelPaintersManager& cxLookAndFeelPaintersManager() {
  // Built on the first call, so static initialisers elsewhere can register painters whatever order
  // they run in.
  static TcxLookAndFeelPaintersManager manager;
  return manager;
}

}  // namespace vcl
