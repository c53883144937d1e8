#pragma once
// The grid pack's data-aware grid, as far as a theme reaches it: a tree list whose nodes with children are
// group rows, the group panel's colours and the class of its filter drop-down lists.
#include "platform/vcl/grid/TCustomdxTreeListControl.h"

namespace vcl {

class TCustomdxDBGrid : public TCustomdxTreeListControl {
  VCL_CLASS(TCustomdxDBGrid, TCustomdxTreeListControl)

  TCustomdxDBGrid();

  // The panel columns are dragged onto to group by them; no grouping is built here, so it is not shown.
  TColor GroupPanelColor() const { return groupPanelColor_; }
  void SetGroupPanelColor(TColor value) { groupPanelColor_ = value; }
  TColor GroupPanelFontColor() const { return groupPanelFontColor_; }
  void SetGroupPanelFontColor(TColor value) { groupPanelFontColor_ = value; }
  // The class the filter drop-down lists are made of (a TdxDBGridFilterPopupListBox).
  const TMetaClass* FPopupListBoxClass;

 protected:
  bool IsGroupRow(const TdxTreeListNode* node) const override { return node->HasChildren(); }

 private:
  TColor groupPanelColor_ = clBtnShadow;
  TColor groupPanelFontColor_ = clBtnFace;
};

class TdxDBGrid : public TCustomdxDBGrid {
  VCL_CLASS(TdxDBGrid, TCustomdxDBGrid)
};

}  // namespace vcl
