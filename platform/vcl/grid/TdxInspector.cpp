/*
 * Draws a stack of equally high rows and moves the focus to the row clicked. Paint fills the
 * backgrounds and draws captions and lines itself, but leaves each value to the row's virtual
 * DrawValue. Paint and MouseDown both take their row height from RowHeight, which keeps a click on
 * the row drawn at that place. The property setters change stored state and invalidate, and the
 * next Paint reads it.
 */
#include "platform/vcl/grid/TdxInspector.h"

#include <algorithm>

#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/ClassicPainter.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TFont.h"
#include "platform/vcl/grid/GridCheckGlyph.h"

namespace vcl {

VCL_DEFINE_CLASS(TdxInspectorRow) {}
VCL_DEFINE_CLASS(TdxInspectorCheckRow) {}
VCL_DEFINE_CLASS(TdxInspector) {}

void TdxInspectorRow::DrawValue(TCanvas& canvas, const TRect& rect, TFont& font) {
  // A clear brush lets the background that Paint has already filled show behind the text.
  canvas.Brush().SetStyle(bsClear);
  canvas.Font().Assign(font);
  TRect inner = Rect(rect.Left + 3, rect.Top, rect.Right - 2, rect.Bottom);
  canvas.DrawText(Text, inner, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
}

TdxInspectorCheckRow::TdxInspectorCheckRow() : glyph_(std::make_unique<TBitmap>()) {}
TdxInspectorCheckRow::~TdxInspectorCheckRow() = default;

void TdxInspectorCheckRow::DrawValue(TCanvas& canvas, const TRect& rect, TFont& font) {
  // The glyph's cell is a square as high as the row, 2 pixels in: for a height of 17 it runs from
  // Left + 2 to Left + 19. The comparison below is exact, so "true" counts as unchecked.
  const int size = rect.Height();
  DrawGridCheckGlyph(canvas, Rect(rect.Left + 2, rect.Top, rect.Left + 2 + size, rect.Bottom), *glyph_, GlyphCount,
                     Text == "True", font.Color());
}

TdxInspector::TdxInspector() {
  SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csOpaque});
  SetBounds(Left(), Top(), 250, 150);
  SetParentColor(false);
  SetColor(clWindow);
  SetTabStop(true);
  FEditStyleClass = [] { return std::make_unique<TdxInspectorEditStyle>(); };
}

TdxInspector::~TdxInspector() = default;

void TdxInspector::RowCreated(TdxInspectorRow& row) {
  // The row is already in the list with its caption and text set, so a handler can change it
  // before the repaint.
  if (OnRowCreated) OnRowCreated(this, row);
  Invalidate();
}

void TdxInspector::SetFocusedIndex(int value) {
  // -1 means no focused row. With 4 rows, 9 becomes 3; with no rows every value becomes -1.
  value = std::clamp(value, -1, RowCount() - 1);
  if (value == focused_) return;
  focused_ = value;
  Invalidate();
}

void TdxInspector::SetColorField(TColor& field, TColor value) {
  if (field == value) return;
  field = value;
  Invalidate();
}

void TdxInspector::SetFlat(bool value) {
  flat_ = value;
  Invalidate();
}

void TdxInspector::SetPaintStyle(TdxInspectorPaintStyle value) {
  paintStyle_ = value;
  Invalidate();
}

void TdxInspector::SetCategoryColor(TColor value) { SetColorField(categoryColor_, value); }
void TdxInspector::SetHighlightColor(TColor value) { SetColorField(highlightColor_, value); }
void TdxInspector::SetHighlightTextColor(TColor value) { SetColorField(highlightTextColor_, value); }

void TdxInspector::SetDividerPos(int value) {
  dividerPos_ = std::max(value, 0);
  Invalidate();
}

std::unique_ptr<TdxInspectorEditStyle> TdxInspector::CreateEditStyle() const {
  // An emptied factory falls back to the plain style, but a factory that returns null passes that
  // null on.
  return FEditStyleClass ? FEditStyleClass() : std::make_unique<TdxInspectorEditStyle>();
}

int TdxInspector::TextHeight() {
  Canvas().Font().Assign(Font());
  int height = Canvas().TextHeight("Wg");
  // The handler gets the measured height by reference and may change it, which alters the height
  // of every row.
  if (OnCalcTextHeight) OnCalcTextHeight(this, height);
  return height;
}

// A text height of 13 gives rows of 17.
int TdxInspector::RowHeight() { return TextHeight() + 4; }

TColor TdxInspector::GetEditColor() {
  TColor color = clWindow;
  if (OnGetEditColor) OnGetEditColor(this, color);
  return color;
}

void TdxInspector::Paint() {
  TCanvas& canvas = Canvas();
  const TRect client = ClientRect();
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(Color());
  canvas.FillRect(client);
  const int height = RowHeight();
  const TColor line = flat_ ? clBtnShadow : clBtnFace;
  for (int i = 0; i < RowCount(); ++i) {
    TdxInspectorRow& row = Rows(i);
    const TRect r = Rect(client.Left, client.Top + i * height, client.Right, client.Top + (i + 1) * height);
    // Rows run downwards, so the first one starting below the client area ends the loop.
    if (r.Top >= client.Bottom) break;
    // A fresh copy for each row keeps the bold of a category from reaching the rows after it.
    TFont font;
    font.Assign(Font());
    if (row.IsCategory) {
      canvas.Brush().SetStyle(bsSolid);
      canvas.Brush().SetColor(categoryColor_);
      canvas.FillRect(r);
      font.SetStyle({fsBold});
      canvas.Brush().SetStyle(bsClear);
      canvas.Font().Assign(font);
      TRect text = Rect(r.Left + 3, r.Top, r.Right - 2, r.Bottom);
      canvas.DrawText(row.Caption, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    } else {
      const bool focused = i == focused_;
      // The caption never passes the row's right edge: with the divider at 100 and a row 80 wide,
      // it takes all 80 and the value's width is 0.
      TRect caption = Rect(r.Left, r.Top, std::min(r.Left + dividerPos_, r.Right), r.Bottom);
      TRect value = Rect(caption.Right, r.Top, r.Right, r.Bottom);
      canvas.Brush().SetStyle(bsSolid);
      canvas.Brush().SetColor(focused ? highlightColor_ : Color());
      canvas.FillRect(caption);
      canvas.Brush().SetColor(focused ? GetEditColor() : Color());
      canvas.FillRect(value);
      // A separate copy, so the highlight text colour applies to the caption only and DrawValue
      // gets the font without it.
      TFont captionFont;
      captionFont.Assign(font);
      if (focused) captionFont.SetColor(highlightTextColor_);
      canvas.Brush().SetStyle(bsClear);
      canvas.Font().Assign(captionFont);
      TRect text = Rect(caption.Left + 3, caption.Top, caption.Right - 2, caption.Bottom);
      canvas.DrawText(row.Caption, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
      row.DrawValue(canvas, value, font);
      // DrawValue may leave the brush clear, so it is made solid again before the line. The line
      // takes the caption's last pixel column and is drawn late, so that the fills do not cover
      // it.
      canvas.Brush().SetStyle(bsSolid);
      canvas.Brush().SetColor(line);
      canvas.FillRect(Rect(value.Left - 1, r.Top, value.Left, r.Bottom));
    }
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(line);
    // The separator lies inside the row, on its last pixel line, so the next row's fill does not
    // touch it.
    canvas.FillRect(Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom));
  }
  if (!flat_) {
    TRect frame = client;
    // Drawn last, because the rows reach the client edges and would paint over the frame.
    DrawEdge(&canvas, frame, EDGE_SUNKEN, BF_RECT);
  }
}

void TdxInspector::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  inherited::MouseDown(button, shift, x, y);
  if (CanFocus()) SetFocus();
  const int height = RowHeight();
  // With rows of 17, a click at y 40 picks row 2; below the last row the focus stays. Negative y
  // is kept out because division rounds towards zero, so -5 would pick row 0. The height test
  // prevents a division by zero, as a handler can set the height.
  if (height > 0 && y >= 0) SetFocusedIndex(y / height < RowCount() ? y / height : FocusedIndex());
}

}  // namespace vcl
