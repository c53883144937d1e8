#pragma once
// A row of the grid pack's tree list: its cell texts, state image, data pointer and child rows. The tree
// list owns its top-level nodes, each node its children; a node's flags are kept by the tree list, which
// is told of every change.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

class TCustomdxTreeListControl;

class TdxTreeListNode {
 public:
  TdxTreeListNode(TCustomdxTreeListControl& owner, TdxTreeListNode* parent) : owner_(owner), parent_(parent) {}
  ~TdxTreeListNode();
  TdxTreeListNode(const TdxTreeListNode&) = delete;
  TdxTreeListNode& operator=(const TdxTreeListNode&) = delete;

  TCustomdxTreeListControl& Owner() const { return owner_; }
  TdxTreeListNode* Parent() const { return parent_; }
  int Level() const;
  // The position among its siblings.
  int Index() const;
  // The position among all nodes of the tree in pre-order, collapsed branches included.
  int AbsoluteIndex() const;

  int Count() const { return static_cast<int>(children_.size()); }
  TdxTreeListNode* Items(int index) const { return children_.at(static_cast<size_t>(index)).get(); }
  bool HasChildren() const { return !children_.empty(); }
  TdxTreeListNode* AddChild();
  TdxTreeListNode* InsertChild(int index);
  // Deletes this node and its children (the tree list's deletion notifications run first).
  void Delete();
  void DeleteChildren();
  bool IsParentOf(const TdxTreeListNode* node) const;

  bool Expanded() const { return expanded_; }
  void SetExpanded(bool value);
  void Expand(bool recurse);
  void Collapse(bool recurse);
  // Expanded up to the root.
  bool IsVisible() const;

  bool Selected() const { return selected_; }
  void SetSelected(bool value);
  bool Focused() const;
  void SetFocused(bool value);
  void MakeVisible();

  // Cell texts by the column's absolute index; a missing one reads empty.
  std::string Strings(int column) const;
  void SetStrings(int column, std::string_view text);
  int ValueCount() const { return static_cast<int>(values_.size()); }
  // The text of the first column.
  std::string Text() const { return Strings(0); }

  int StateIndex() const { return stateIndex_; }
  void SetStateIndex(int value);
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int value);
  void* Data() const { return data_; }
  void SetData(void* value) { data_ = value; }

  TdxTreeListNode* GetNextSibling() const;
  TdxTreeListNode* GetPrevSibling() const;

 private:
  friend class TCustomdxTreeListControl;

  TCustomdxTreeListControl& owner_;
  TdxTreeListNode* parent_;
  std::vector<std::unique_ptr<TdxTreeListNode>> children_;
  std::vector<std::string> values_;
  bool expanded_ = false;
  bool selected_ = false;
  int stateIndex_ = -1;
  int imageIndex_ = -1;
  void* data_ = nullptr;
};

}  // namespace vcl
