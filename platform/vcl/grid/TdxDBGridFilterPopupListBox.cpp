/*
 * Paints texts as rows of equal height from the top down. Paint sets the font and brush for a row,
 * then calls the virtual DrawItem, which draws with whatever it finds set. The setters store a
 * value and ask for a repaint.
 */
#include "platform/vcl/grid/TdxDBGridFilterPopupListBox.h"

#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace vcl {

VCL_DEFINE_CLASS(TdxDBGridFilterPopupListBox) {}

TdxDBGridFilterPopupListBox::TdxDBGridFilterPopupListBox() {
  SetColor(clWindow);
  RealItemHeight = itemHeight_;
}

void TdxDBGridFilterPopupListBox::SetItemHeight(int value) {
  if (value > 0) itemHeight_ = value;
  Invalidate();
}

void TdxDBGridFilterPopupListBox::SetItemIndex(int value) {
  // Not checked against the items: an index outside them, such as -1, highlights no row.
  itemIndex_ = value;
  Invalidate();
}

void TdxDBGridFilterPopupListBox::DrawItem(int index, const TRect& rect, TOwnerDrawState) {
  TCanvas& canvas = Canvas();
  canvas.FillRect(rect);
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  canvas.Brush().SetStyle(bsClear);
  canvas.TextOut(rect.Left + 2, rect.Top + (rect.Height() - canvas.TextHeight(items_[index])) / 2, items_[index]);
  canvas.Brush().SetStyle(bsSolid);
}

void TdxDBGridFilterPopupListBox::Paint() {
  TCanvas& canvas = Canvas();
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(Color());
  canvas.FillRect(ClientRect());
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    TOwnerDrawState state;
    // Set anew for each row, or the selected row's colours would carry over to the next.
    canvas.Font().Assign(Font());
    canvas.Brush().SetColor(Color());
    if (i == itemIndex_) {
      state.Include(odSelected);
      canvas.Brush().SetColor(clHighlight);
      canvas.Font().SetColor(clHighlightText);
    }
    DrawItem(i, TRect{0, i * itemHeight_, ClientWidth(), (i + 1) * itemHeight_}, state);
  }
}

}  // namespace vcl
