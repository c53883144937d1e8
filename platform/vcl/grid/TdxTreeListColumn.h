#pragma once
// A column of the grid pack's tree list: caption, width, place among the visible columns, alignment, the
// editor its cells are edited with and the custom-draw event. A component, so a theme finds its handler
// by the column's class.
#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/classes/TComponent.h"
#include "platform/vcl/controls/ControlTypes.h"
#include "platform/vcl/grid/dxGridTypes.h"

namespace vcl {

class TCustomdxTreeListControl;
class TCanvas;

class TdxTreeListColumn : public TComponent {
  VCL_CLASS(TdxTreeListColumn, TComponent)

  explicit TdxTreeListColumn(TCustomdxTreeListControl& owner) : owner_(owner) {}

  TCustomdxTreeListControl& TreeList() const { return owner_; }
  // The absolute index: the position in the tree list's column list, which is the node's text index.
  int Index() const;
  // The position among the visible columns; -1 for a hidden column.
  int VisibleIndex() const;
  void SetVisibleIndex(int value);

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view value);
  int Width() const { return width_; }
  void SetWidth(int value);
  int MinWidth() const { return minWidth_; }
  void SetMinWidth(int value) { minWidth_ = value; }
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value) { readOnly_ = value; }
  bool DisableEditor() const { return disableEditor_; }
  void SetDisableEditor(bool value) { disableEditor_ = value; }
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool value) { tabStop_ = value; }
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  TAlignment HeaderAlignment() const { return headerAlignment_; }
  void SetHeaderAlignment(TAlignment value);
  TTextLayout VertAlignment() const { return vertAlignment_; }
  void SetVertAlignment(TTextLayout value);
  TdxSortedState Sorted() const { return sorted_; }
  void SetSorted(TdxSortedState value);

  TdxColumnEditorKind EditorKind() const { return editorKind_; }
  void SetEditorKind(TdxColumnEditorKind value) { editorKind_ = value; }
  // Spin editors' bounds and step, rounded by the editor.
  double MinValue = 0;
  double MaxValue = 0;
  double Increment = 1;
  // The drop-down and pick editors' items.
  std::vector<std::string> Items;

  TdxColumnCustomDrawEvent OnCustomDraw;

  // Draws a cell's content in place of its text, over the cell's background; false leaves the text.
  virtual bool DrawCellContent(TCanvas& canvas, const TRect& rect, const std::string& text, TFont& font,
                               bool selected);

 private:
  TCustomdxTreeListControl& owner_;
  std::string caption_;
  int width_ = 100;
  int minWidth_ = 4;
  bool visible_ = true;
  bool readOnly_ = false;
  bool disableEditor_ = false;
  bool tabStop_ = true;
  TAlignment alignment_ = taLeftJustify;
  TAlignment headerAlignment_ = taLeftJustify;
  TTextLayout vertAlignment_ = tlCenter;
  TdxSortedState sorted_ = csNone;
  TdxColumnEditorKind editorKind_ = ekText;
};

}  // namespace vcl
