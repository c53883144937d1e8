#pragma once
// The drop-down list in which the data-aware grid offers a column's filter values; a program may supply
// its own class. Only what a program's class changes is here: the item style and height and the item
// drawing, which draws in the canvas's brush and font colours as the caller left them.
#include <string>
#include <vector>

#include "platform/vcl/classes/Set.h"
#include "platform/vcl/controls/TCustomControl.h"

namespace vcl {

VCL_ENUM(TListBoxStyle, lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable)
VCL_ENUM(TOwnerDrawStateItem, odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault, odHotLight,
         odInactive, odNoAccel, odNoFocusRect, odReserved1, odReserved2, odComboBoxEdit)
using TOwnerDrawState = TSet<TOwnerDrawStateItem>;

class TdxDBGridFilterPopupListBox : public TCustomControl {
  VCL_CLASS(TdxDBGridFilterPopupListBox, TCustomControl)

  TdxDBGridFilterPopupListBox();

  std::vector<std::string>& Items() { return items_; }
  TListBoxStyle Style() const { return style_; }
  void SetStyle(TListBoxStyle value) { style_ = value; }
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int value);
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int value);

  // The item's rectangle filled in the brush and its text drawn in the font colour; index -1 is the
  // focus rectangle of an empty list.
  virtual void DrawItem(int index, const TRect& rect, TOwnerDrawState state);

  // The item height the grid sizes the drop-down by.
  int RealItemHeight = 0;

 protected:
  void Paint() override;

 private:
  std::vector<std::string> items_;
  TListBoxStyle style_ = lbStandard;
  int itemHeight_ = 13;
  int itemIndex_ = -1;
};

}  // namespace vcl
