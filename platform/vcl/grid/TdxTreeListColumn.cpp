/*
 * Keeps a column's layout and look in step with its tree list. Changes of width or visibility are
 * reported through ColumnChanged, while captions and alignments just ask for a repaint. The column
 * stores no position of its own: it is looked up in the tree list, or passed on to it.
 */
#include "platform/vcl/grid/TdxTreeListColumn.h"

#include <algorithm>

#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/grid/TCustomdxTreeListControl.h"

namespace vcl {

VCL_DEFINE_CLASS(TdxTreeListColumn) {}

bool TdxTreeListColumn::DrawCellContent(TCanvas&, const TRect&, const std::string&, TFont&, bool) { return false; }

int TdxTreeListColumn::Index() const {
  for (int i = 0; i < owner_.ColumnCount(); ++i)
    if (owner_.Columns(i) == this) return i;
  return -1;
}

int TdxTreeListColumn::VisibleIndex() const { return owner_.VisibleIndexOf(this); }

void TdxTreeListColumn::SetVisibleIndex(int value) { owner_.MoveColumnVisibleIndex(*this, value); }

void TdxTreeListColumn::SetCaption(std::string_view value) {
  caption_ = value;
  owner_.Invalidate();
}

void TdxTreeListColumn::SetWidth(int value) {
  // The minimum is applied before the comparison: with the default minimum of 4, asking for 2 at
  // width 4 changes nothing.
  value = std::max(value, minWidth_);
  if (value == width_) return;
  width_ = value;
  owner_.ColumnChanged();
}

void TdxTreeListColumn::SetVisible(bool value) {
  if (value == visible_) return;
  visible_ = value;
  owner_.ColumnChanged();
}

void TdxTreeListColumn::SetAlignment(TAlignment value) {
  alignment_ = value;
  owner_.Invalidate();
}

void TdxTreeListColumn::SetHeaderAlignment(TAlignment value) {
  headerAlignment_ = value;
  owner_.Invalidate();
}

void TdxTreeListColumn::SetVertAlignment(TTextLayout value) {
  vertAlignment_ = value;
  owner_.Invalidate();
}

void TdxTreeListColumn::SetSorted(TdxSortedState value) {
  if (value == sorted_) return;
  sorted_ = value;
  // Going back to csNone repaints the list but does not sort it.
  if (owner_.Options().Contains(aoAutoSort) && value != csNone) owner_.Sort();
  owner_.Invalidate();
}

}  // namespace vcl
