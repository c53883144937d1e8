#pragma once
// The class library's tree view, as far as a program's custom drawing of its items reaches: nodes with
// their text and level, their row and text rectangles, and the item drawing event. Rows are one item
// height each, in the order the nodes were added; the base draws a node's text plainly.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/classes/Set.h"
#include "platform/vcl/controls/TCustomControl.h"
#include "platform/vcl/forms/TCustomForm.h"

namespace vcl {

VCL_ENUM(TCustomDrawStateItem, cdsSelected, cdsGrayed, cdsDisabled, cdsChecked, cdsFocused, cdsDefault, cdsHot,
         cdsMarked, cdsIndeterminate)
using TCustomDrawState = TSet<TCustomDrawStateItem>;

class TCustomTreeView;

// The bevel drawn around a control's frame.
VCL_ENUM(TBevelKind, bkNone, bkTile, bkSoft, bkFlat)

class TTreeNode {
 public:
  TTreeNode(TCustomTreeView& owner, int index, std::string text, int level)
      : owner_(owner), index_(index), text_(std::move(text)), level_(level) {}

  const std::string& Text() const { return text_; }
  int Level() const { return level_; }
  // The node's whole row, or with textOnly the cell its text is drawn in.
  TRect DisplayRect(bool textOnly) const;

 private:
  TCustomTreeView& owner_;
  int index_;
  std::string text_;
  int level_;
};

using TTVCustomDrawItemEvent =
    std::function<void(TCustomTreeView* Sender, TTreeNode* Node, TCustomDrawState State, bool& DefaultDraw)>;

class TCustomTreeView : public TCustomControl {
  VCL_CLASS(TCustomTreeView, TCustomControl)

  TCustomTreeView();

  TTreeNode& AddNode(std::string text, int level = 0);
  int NodeCount() const { return static_cast<int>(nodes_.size()); }
  TTreeNode& Node(int index) { return *nodes_[static_cast<std::size_t>(index)]; }
  TTreeNode* Selected() const { return selected_; }
  void SetSelected(TTreeNode* node);
  // The node under the mouse, drawn hot.
  TTreeNode* HotNode() const { return hot_; }
  void SetHotNode(TTreeNode* node);
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int value);
  int Indent() const { return indent_; }
  // The frame: single, sunken with Ctl3D or a plain line without; a bevel of any kind adds a line outside.
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle value);
  TBevelKind BevelKind() const { return bevelKind_; }
  void SetBevelKind(TBevelKind value);

  TTVCustomDrawItemEvent OnCustomDrawItem;

 protected:
  void Paint() override;

 private:
  std::vector<std::unique_ptr<TTreeNode>> nodes_;
  TTreeNode* selected_ = nullptr;
  TTreeNode* hot_ = nullptr;
  int itemHeight_ = 18;
  int indent_ = 19;
  TFormBorderStyle borderStyle_ = bsSingle;
  TBevelKind bevelKind_ = bkNone;
};

}  // namespace vcl
