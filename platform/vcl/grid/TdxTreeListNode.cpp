/*
 * Keeps the rows of a tree list as a tree in which each parent owns its children and the tree list
 * owns the top-level nodes. Code that needs a node's siblings therefore picks between
 * parent_->children_ and owner_.nodes_. Adding or deleting a node ends in NodesChanged, expansion,
 * selection and focus go through the tree list, and new texts or images just invalidate it.
 */
#include "platform/vcl/grid/TdxTreeListNode.h"

#include <algorithm>

#include "platform/vcl/grid/TCustomdxTreeListControl.h"

namespace vcl {

TdxTreeListNode::~TdxTreeListNode() = default;

// A top-level node has level 0, its child level 1.
int TdxTreeListNode::Level() const {
  int level = 0;
  for (TdxTreeListNode* p = parent_; p; p = p->parent_) ++level;
  return level;
}

int TdxTreeListNode::Index() const {
  const auto& siblings = parent_ ? parent_->children_ : owner_.nodes_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return -1;
}

int TdxTreeListNode::AbsoluteIndex() const {
  int index = 0;
  const TdxTreeListNode* node = this;
  // Every earlier sibling's whole branch, then the parent itself, up to the top.
  while (node) {
    const auto& siblings = node->parent_ ? node->parent_->children_ : owner_.nodes_;
    // If A has the children A1 and A2 and is followed by B, then B counts A, A1 and A2 and gets 3,
    // while A2 counts A1 and its parent A and gets 2.
    for (const auto& sibling : siblings) {
      if (sibling.get() == node) break;
      std::vector<const TdxTreeListNode*> stack{sibling.get()};
      while (!stack.empty()) {
        const TdxTreeListNode* n = stack.back();
        stack.pop_back();
        ++index;
        for (const auto& child : n->children_) stack.push_back(child.get());
      }
    }
    node = node->parent_;
    if (node) ++index;
  }
  return index;
}

TdxTreeListNode* TdxTreeListNode::AddChild() { return InsertChild(Count()); }

TdxTreeListNode* TdxTreeListNode::InsertChild(int index) {
  // An index out of range is pulled to the nearest end, so a negative one inserts at the front.
  index = std::clamp(index, 0, Count());
  auto node = std::make_unique<TdxTreeListNode>(owner_, this);
  TdxTreeListNode* result = node.get();
  children_.insert(children_.begin() + index, std::move(node));
  owner_.NodesChanged();
  return result;
}

void TdxTreeListNode::Delete() {
  // Must come first, while the node and its branch still exist and can be looked at.
  owner_.NodeRemoving(this);
  auto& siblings = parent_ ? parent_->children_ : owner_.nodes_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& n) { return n.get() == this; });
  // The erase below frees this node and its members, so the tree list is kept in a local reference
  // for the last call.
  TCustomdxTreeListControl& owner = owner_;
  if (it != siblings.end()) siblings.erase(it);  // destroys this
  owner.NodesChanged();
}

// Each Delete takes its node out of children_, which ends the loop, and notifies the tree list for
// that child.
void TdxTreeListNode::DeleteChildren() {
  while (!children_.empty()) children_.back()->Delete();
}

bool TdxTreeListNode::IsParentOf(const TdxTreeListNode* node) const {
  // The walk starts at the parent, so a node is not its own parent; null gives false.
  for (const TdxTreeListNode* p = node ? node->parent_ : nullptr; p; p = p->parent_)
    if (p == this) return true;
  return false;
}

void TdxTreeListNode::SetExpanded(bool value) {
  if (value == expanded_) return;
  // A node without children cannot be expanded, but it can still be collapsed.
  if (value && !HasChildren()) return;
  expanded_ = value;
  owner_.NodeExpandedChanged(this);
}

void TdxTreeListNode::Expand(bool recurse) {
  SetExpanded(true);
  if (recurse)
    for (auto& child : children_) child->Expand(true);
}

void TdxTreeListNode::Collapse(bool recurse) {
  if (recurse)
    for (auto& child : children_) child->Collapse(true);
  SetExpanded(false);
}

// The node's own expanded flag does not count, and a top-level node is visible.
bool TdxTreeListNode::IsVisible() const {
  for (TdxTreeListNode* p = parent_; p; p = p->parent_)
    if (!p->expanded_) return false;
  return true;
}

void TdxTreeListNode::SetSelected(bool value) {
  if (value == selected_) return;
  // The flag is not written here; the tree list gets the wanted value and decides.
  owner_.NodeSelectedChanged(this, value);
}

bool TdxTreeListNode::Focused() const { return owner_.FocusedNode() == this; }

void TdxTreeListNode::SetFocused(bool value) {
  // Passing false to a node without the focus leaves another node's focus alone.
  if (value)
    owner_.SetFocusedNode(this);
  else if (Focused())
    owner_.SetFocusedNode(nullptr);
}

void TdxTreeListNode::MakeVisible() { owner_.MakeNodeVisible(this); }

std::string TdxTreeListNode::Strings(int column) const {
  if (column < 0 || column >= ValueCount()) return {};
  return values_[static_cast<size_t>(column)];
}

void TdxTreeListNode::SetStrings(int column, std::string_view text) {
  if (column < 0) return;
  // Grows on demand: writing column 3 of an empty node makes four texts, the first three empty.
  if (column >= ValueCount()) values_.resize(static_cast<size_t>(column) + 1);
  if (values_[static_cast<size_t>(column)] == text) return;
  values_[static_cast<size_t>(column)] = text;
  owner_.Invalidate();
}

void TdxTreeListNode::SetStateIndex(int value) {
  if (value == stateIndex_) return;
  stateIndex_ = value;
  owner_.Invalidate();
}

void TdxTreeListNode::SetImageIndex(int value) {
  if (value == imageIndex_) return;
  imageIndex_ = value;
  owner_.Invalidate();
}

TdxTreeListNode* TdxTreeListNode::GetNextSibling() const {
  const auto& siblings = parent_ ? parent_->children_ : owner_.nodes_;
  int i = Index();
  return i + 1 < static_cast<int>(siblings.size()) ? siblings[static_cast<size_t>(i) + 1].get() : nullptr;
}

TdxTreeListNode* TdxTreeListNode::GetPrevSibling() const {
  const auto& siblings = parent_ ? parent_->children_ : owner_.nodes_;
  int i = Index();
  return i > 0 ? siblings[static_cast<size_t>(i) - 1].get() : nullptr;
}

}  // namespace vcl
