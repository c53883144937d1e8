/*
 * Keeps the state of a tree list: owned nodes and columns, the focus, the selection, the sort
 * order and one in-place editor. A change to the nodes goes through NodesChanged, a change to
 * columns or options through a layout pass, and a change of colour just repaints. Nested counters
 * hold back sorting, scroll bar updates and selection events until the outermost bracket closes,
 * so a Begin call needs its matching End. Plain pointers to nodes and columns sit beside the
 * owning lists and have to be dropped before the object they point to is freed.
 */
#include "platform/vcl/grid/TCustomdxTreeListControl.h"

#include <algorithm>

#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/desktop/SystemMetrics.h"
#include "platform/vcl/graphics/ImageListLink.h"

namespace vcl {

TdxSortCompareProc dxTreeListSortCompareProc;
TdxScrollBarFactory dxScrollBarFactory;
const TMetaClass* dxHintWindowClass = nullptr;

VCL_DEFINE_CLASS(TCustomdxTreeListControl) {
  c.Message(WM_VSCROLL, &TCustomdxTreeListControl::WMVScroll);
  c.Message(WM_HSCROLL, &TCustomdxTreeListControl::WMHScroll);
  c.Message(WM_GETDLGCODE, &TCustomdxTreeListControl::WMGetDlgCode);
  c.Message(WM_ERASEBKGND, &TCustomdxTreeListControl::WMEraseBkgnd);
  c.Message(CM_FONTCHANGED, &TCustomdxTreeListControl::CMFontChanged);
  c.Message(WM_SETFOCUS, &TCustomdxTreeListControl::WMSetFocus);
  c.Message(WM_KILLFOCUS, &TCustomdxTreeListControl::WMKillFocus);
  c.Message(CM_DROPEDITORS, &TCustomdxTreeListControl::CMDropEditors);
  c.Boolean("ShowGrid", &TCustomdxTreeListControl::ShowGrid, &TCustomdxTreeListControl::SetShowGrid);
  c.Boolean("ShowRoot", &TCustomdxTreeListControl::ShowRoot, &TCustomdxTreeListControl::SetShowRoot);
  c.Boolean("ShowLines", &TCustomdxTreeListControl::ShowLines, &TCustomdxTreeListControl::SetShowLines);
  c.Boolean("ShowHeader", &TCustomdxTreeListControl::ShowHeader, &TCustomdxTreeListControl::SetShowHeader);
  c.Enumeration("LookAndFeel", &TCustomdxTreeListControl::LookAndFeel, &TCustomdxTreeListControl::SetLookAndFeel);
}

VCL_DEFINE_CLASS(TdxTreeList) {}

TCustomdxTreeListControl::TCustomdxTreeListControl()
    : bandFont_(std::make_unique<TFont>()), headerFont_(std::make_unique<TFont>()) {
  SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque});
  SetBounds(Left(), Top(), 250, 150);
  SetParentColor(false);
  SetColor(clWindow);
  SetTabStop(true);
  // The font can change without passing through a setter of this class, so the repaint hangs on
  // its own event.
  headerFont_->OnChange = [this](TObject*) { Invalidate(); };
}

TCustomdxTreeListControl::~TCustomdxTreeListControl() {
  // From here on the members go one by one, so a late font change must not call back into the
  // control.
  headerFont_->OnChange = nullptr;
  editor_.reset();
  retiredEditors_.clear();
  SetStateImages(nullptr);
  // While this is set, NodeRemoving raises no deletion event and looks for no new focus.
  clearing_ = true;
  nodes_.clear();
}

void TCustomdxTreeListControl::Notification(TComponent* component, TOperation operation) {
  TCustomControl::Notification(component, operation);
  // The image list is not owned, so the pointer has to go when the list does.
  if (operation == opRemove && component == stateImages_) {
    stateImages_ = nullptr;
    stateImagesLink_.reset();
  }
}

void TCustomdxTreeListControl::SetFlag(bool& field, bool value) {
  if (field == value) return;
  field = value;
  LayoutChanged();
}

// Colours do not affect the geometry, so a repaint is enough where SetFlag lays out again.
void TCustomdxTreeListControl::SetColorField(TColor& field, TColor value) {
  if (field == value) return;
  field = value;
  Invalidate();
}

void TCustomdxTreeListControl::SetLookAndFeel(TdxLookAndFeel value) {
  if (value == lookAndFeel_) return;
  lookAndFeel_ = value;
  LayoutChanged();
}

void TCustomdxTreeListControl::SetBorderStyle(TFormBorderStyle value) {
  if (value == borderStyle_) return;
  borderStyle_ = value;
  LayoutChanged();
}

void TCustomdxTreeListControl::SetOptions(TdxTreeListOptions value) {
  // Read before the assignment below, which overwrites the old options.
  bool multi = options_.Contains(aoMultiSelect);
  options_ = value;
  // Leaving multi-select cuts the selection down to the focused node, the state SetFocusedNode
  // keeps in single-select mode.
  if (multi && !value.Contains(aoMultiSelect)) {
    ClearSelection();
    if (focused_) focused_->SetSelected(true);
  }
  LayoutChanged();
}

void TCustomdxTreeListControl::SetStateImages(TCustomImageList* images) {
  if (images == stateImages_) return;
  LinkImageList(*this, stateImages_, stateImagesLink_, images, [this](TObject*) { LayoutChanged(); });
  LayoutChanged();
}

// --- nodes -------------------------------------------------------------------------------------------

TdxTreeListNode* TCustomdxTreeListControl::Add() { return Insert(Count()); }

TdxTreeListNode* TCustomdxTreeListControl::Insert(int index) {
  // With three nodes, -1 inserts at the front and 99 at the end.
  index = std::clamp(index, 0, Count());
  auto node = std::make_unique<TdxTreeListNode>(*this, nullptr);
  TdxTreeListNode* result = node.get();
  nodes_.insert(nodes_.begin() + index, std::move(node));
  NodesChanged();
  return result;
}

void TCustomdxTreeListControl::ClearNodes() {
  BeginUpdate();
  while (!nodes_.empty()) nodes_.back()->Delete();
  // Reset inside the bracket, so that the scroll bar update at its end already sees the top
  // position.
  topIndex_ = 0;
  EndUpdate();
}

// Walks the tree with a stack of its own instead of recursion; the order of the visits does not
// matter for a count.
int TCustomdxTreeListControl::AbsoluteCount() const {
  int count = 0;
  std::vector<const TdxTreeListNode*> stack;
  for (const auto& n : nodes_) stack.push_back(n.get());
  while (!stack.empty()) {
    const TdxTreeListNode* n = stack.back();
    stack.pop_back();
    ++count;
    for (const auto& c : n->children_) stack.push_back(c.get());
  }
  return count;
}

TdxTreeListNode* TCustomdxTreeListControl::AbsoluteItems(int index) const {
  std::vector<TdxTreeListNode*> stack;
  // Pushed last to first, so the first node comes off first. With roots A and D, and B and C under
  // A, the indexes 0 to 3 give A, B, C, D. A negative or too large index runs through the whole
  // tree and gives null.
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    TdxTreeListNode* n = stack.back();
    stack.pop_back();
    if (index-- == 0) return n;
    for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(it->get());
  }
  return nullptr;
}

void TCustomdxTreeListControl::FullExpand() {
  BeginUpdate();
  for (auto& n : nodes_) n->Expand(true);
  EndUpdate();
}

void TCustomdxTreeListControl::FullCollapse() {
  BeginUpdate();
  for (auto& n : nodes_) n->Collapse(true);
  EndUpdate();
}

void TCustomdxTreeListControl::NodesChanged() {
  visibleRowsValid_ = false;
  // Inside an update bracket the row cache is only marked stale; EndUpdate calls this again to do
  // the rest once.
  if (!Updating()) {
    ClampTopIndex();
    UpdateScrollBars();
  }
  Invalidate();
}

// Cuts the ties the tree list has to a node about to go. It has to run while the node is still
// linked to its siblings and parent, since they are the candidates for the new focus. The children
// go first, so the deletion hook sees a node without any.
void TCustomdxTreeListControl::NodeRemoving(TdxTreeListNode* node) {
  while (!node->children_.empty()) node->children_.back()->Delete();
  if (!clearing_) DoDeleteNode(node);
  // The edit is thrown away, as its text would go into a node that is being deleted.
  if (editNode_ == node) HideEditor(false);
  if (node->selected_) {
    node->selected_ = false;
    selection_.erase(std::remove(selection_.begin(), selection_.end(), node), selection_.end());
    SelectionChanged();
  }
  if (anchor_ == node) anchor_ = nullptr;
  if (focused_ == node) {
    // The focus moves to the next row, or the previous one at the end.
    TdxTreeListNode* next = node->GetNextSibling();
    if (!next) next = node->GetPrevSibling();
    if (!next) next = node->parent_;
    // Cleared first, so SetFocusedNode reports null as the old node and not the one being deleted.
    focused_ = nullptr;
    if (!clearing_ && next) SetFocusedNode(next);
  }
}

void TCustomdxTreeListControl::DoDeleteNode(TdxTreeListNode* node) {
  if (OnDeletion) OnDeletion(this, node);
}

// Expects the node's expanded flag to hold the new state already. The events come last, when the
// focus and the rows are up to date.
void TCustomdxTreeListControl::NodeExpandedChanged(TdxTreeListNode* node) {
  // A focused row inside a collapsed branch gives the focus to the branch.
  if (!node->expanded_ && focused_ && node->IsParentOf(focused_)) SetFocusedNode(node);
  NodesChanged();
  if (node->expanded_) {
    if (OnExpanded) OnExpanded(this, node);
  } else if (OnCollapsed) {
    OnCollapsed(this, node);
  }
}

// --- columns -----------------------------------------------------------------------------------------

TdxTreeListColumn* TCustomdxTreeListControl::Columns(int index) const {
  if (index < 0 || index >= ColumnCount()) return nullptr;
  return columns_[static_cast<size_t>(index)].get();
}

TdxTreeListColumn* TCustomdxTreeListControl::CreateColumn() { return CreateColumn<TdxTreeListColumn>(); }

void TCustomdxTreeListControl::AddColumn(std::unique_ptr<TdxTreeListColumn> owned) {
  columns_.push_back(std::move(owned));
  TdxTreeListColumn* column = columns_.back().get();
  // Despite its name this list holds hidden columns too, in display order; the lookups skip those
  // that are not Visible. The list columns_ owns the columns and gives the absolute indexes.
  visibleColumns_.push_back(column);
  if (focusedColumn_ < 0) focusedColumn_ = column->Index();
  ColumnChanged();
}

void TCustomdxTreeListControl::SetTreeLineStyle(TdxTreeLineStyle value) {
  if (value == treeLineStyle_) return;
  treeLineStyle_ = value;
  Invalidate();
}

TColor TCustomdxTreeListControl::GetEditColor() {
  TColor color = clWindow;
  if (OnGetEditColor) OnGetEditColor(this, color);
  return color;
}

void TCustomdxTreeListControl::RemoveColumn(int index) {
  TdxTreeListColumn* column = Columns(index);
  if (!column) return;
  // The editor remembers its column by absolute index, which the erase below can shift, so the
  // edit is dropped first.
  if (Editing()) HideEditor(false);
  // The plain pointer is taken out before the owning list frees the column.
  visibleColumns_.erase(std::remove(visibleColumns_.begin(), visibleColumns_.end(), column), visibleColumns_.end());
  columns_.erase(columns_.begin() + index);
  // If the last of three columns had the focus, it moves from 2 to 1; with no columns left it
  // becomes -1.
  if (focusedColumn_ >= ColumnCount()) focusedColumn_ = ColumnCount() - 1;
  ColumnChanged();
}

void TCustomdxTreeListControl::DestroyColumns() {
  while (ColumnCount() > 0) RemoveColumn(ColumnCount() - 1);
}

int TCustomdxTreeListControl::VisibleColumnCount() const {
  return static_cast<int>(std::count_if(visibleColumns_.begin(), visibleColumns_.end(),
                                        [](const TdxTreeListColumn* c) { return c->Visible(); }));
}

TdxTreeListColumn* TCustomdxTreeListControl::VisibleColumns(int visibleIndex) const {
  int i = 0;
  for (TdxTreeListColumn* c : visibleColumns_) {
    if (!c->Visible()) continue;
    // Counts visible columns only: with A, a hidden B, and C, index 1 gives C.
    if (i++ == visibleIndex) return c;
  }
  return nullptr;
}

int TCustomdxTreeListControl::VisibleIndexOf(const TdxTreeListColumn* column) const {
  if (!column || !column->Visible()) return -1;
  int i = 0;
  for (TdxTreeListColumn* c : visibleColumns_) {
    if (!c->Visible()) continue;
    if (c == column) return i;
    ++i;
  }
  return -1;
}

// Moves a column to a place counted among the visible ones. With the order A, H (hidden), B, C,
// moving C to 1 first leaves A, H, B; B is then visible number 1 at position 2, so the result is
// A, H, C, B. An index past the last visible column puts it at the end.
void TCustomdxTreeListControl::MoveColumnVisibleIndex(TdxTreeListColumn& column, int visibleIndex) {
  auto it = std::find(visibleColumns_.begin(), visibleColumns_.end(), &column);
  if (it == visibleColumns_.end()) return;
  visibleColumns_.erase(it);
  // The position among all columns that puts it at that place among the visible ones.
  size_t position = visibleColumns_.size();
  int seen = 0;
  for (size_t i = 0; i < visibleColumns_.size(); ++i) {
    if (!visibleColumns_[i]->Visible()) continue;
    if (seen++ == visibleIndex) {
      position = i;
      break;
    }
  }
  visibleColumns_.insert(visibleColumns_.begin() + static_cast<std::ptrdiff_t>(position), &column);
  ColumnChanged();
}

void TCustomdxTreeListControl::ColumnChanged() { LayoutChanged(); }

void TCustomdxTreeListControl::RebuildVisibleColumns() {}

// --- focus and selection -----------------------------------------------------------------------------

void TCustomdxTreeListControl::SetFocusedNode(TdxTreeListNode* node) {
  if (node == focused_) return;
  // The edit is taken over before the focus moves, so its handlers still find the old node
  // focused.
  if (Editing()) HideEditor(true);
  TdxTreeListNode* old = focused_;
  focused_ = node;
  if (node) {
    if (!options_.Contains(aoMultiSelect)) {
      // The bracket merges the deselection and the new selection into one notification. A null
      // node skips this and leaves the selection alone.
      BeginSelection();
      ClearSelection();
      node->SetSelected(true);
      EndSelection();
    }
    MakeNodeVisible(node);
  }
  Invalidate();
  // Comes last, so a handler that asks for the focused node gets the new one.
  DoChangeNode(old, node);
}

void TCustomdxTreeListControl::DoChangeNode(TdxTreeListNode* oldNode, TdxTreeListNode* node) {
  if (OnChangeNode) OnChangeNode(this, oldNode, node);
}

void TCustomdxTreeListControl::SetFocusedColumn(int column) {
  // An index out of range is ignored, not clamped, so the focus cannot be taken away with -1 here.
  if (column < 0 || column >= ColumnCount() || column == focusedColumn_) return;
  if (Editing()) HideEditor(true);
  focusedColumn_ = column;
  Invalidate();
  DoChangeColumn(focused_, column);
}

void TCustomdxTreeListControl::DoChangeColumn(TdxTreeListNode* node, int column) {
  if (OnChangeColumn) OnChangeColumn(this, node, column);
}

// Keeps the node's flag and the selection list in step. It expects a real change: selecting a node
// that is already in the list would enter it twice.
void TCustomdxTreeListControl::NodeSelectedChanged(TdxTreeListNode* node, bool selected) {
  node->selected_ = selected;
  if (selected)
    selection_.push_back(node);
  else
    selection_.erase(std::remove(selection_.begin(), selection_.end(), node), selection_.end());
  SelectionChanged();
}

void TCustomdxTreeListControl::SelectionChanged() {
  if (selectionLock_ > 0) {
    // However many changes happen inside the bracket, EndSelection sends one notification for
    // them.
    selectionChangedPending_ = true;
    return;
  }
  Invalidate();
  if (OnSelectedCountChange) OnSelectedCountChange(this);
}

void TCustomdxTreeListControl::ClearSelection() {
  BeginSelection();
  while (!selection_.empty()) selection_.back()->SetSelected(false);
  EndSelection();
}

void TCustomdxTreeListControl::SelectAll() {
  // Without multi-select the call does nothing, so at most the usual single node stays selected.
  if (!options_.Contains(aoMultiSelect)) return;
  BeginSelection();
  for (int i = 0, n = AbsoluteCount(); i < n; ++i) AbsoluteItems(i)->SetSelected(true);
  EndSelection();
}

void TCustomdxTreeListControl::SelectNodes(TdxTreeListNode* from, TdxTreeListNode* to) {
  if (!from || !to) return;
  int a = from->AbsoluteIndex(), b = to->AbsoluteIndex();
  // The ends may come in either order: from 5 to 2 selects the same nodes as from 2 to 5.
  if (a > b) std::swap(a, b);
  BeginSelection();
  for (int i = 0, n = AbsoluteCount(); i < n; ++i) {
    TdxTreeListNode* node = AbsoluteItems(i);
    // Nodes in the range that are not visible, as told by IsVisible, are deselected like those
    // outside it.
    bool inside = i >= a && i <= b && node->IsVisible();
    node->SetSelected(inside);
  }
  EndSelection();
}

void TCustomdxTreeListControl::BeginUpdate() { ++updateLock_; }

void TCustomdxTreeListControl::EndUpdate() {
  // A surplus call is ignored, so the counter never drops below zero.
  if (updateLock_ > 0 && --updateLock_ == 0) {
    // Sorting goes first, so the rows and the layout are worked out once the order is final.
    // NodesChanged still has to follow, because Sort returns early when no column is sorted.
    if (options_.Contains(aoAutoSort) && sortLock_ == 0) Sort();
    NodesChanged();
    LayoutChanged();
  }
}

void TCustomdxTreeListControl::BeginSelection() { ++selectionLock_; }

void TCustomdxTreeListControl::EndSelection() {
  if (selectionLock_ > 0 && --selectionLock_ == 0 && selectionChangedPending_) {
    // Cleared before the call, so a handler that opens a selection bracket of its own starts with
    // a clean flag.
    selectionChangedPending_ = false;
    SelectionChanged();
  }
}

void TCustomdxTreeListControl::BeginSorting() { ++sortLock_; }

void TCustomdxTreeListControl::EndSorting() {
  // Inside an update bracket the sort is left to EndUpdate.
  if (sortLock_ > 0 && --sortLock_ == 0 && options_.Contains(aoAutoSort) && !Updating()) Sort();
}

// --- sorting -----------------------------------------------------------------------------------------

void TCustomdxTreeListControl::Sort() {
  if (sortLock_ > 0) return;
  // At least one sorted column is needed, even when an OnCompare handler would decide the order.
  bool any = std::any_of(columns_.begin(), columns_.end(), [](const auto& c) { return c->Sorted() != csNone; });
  if (!any) return;
  SortLevel(nodes_);
  NodesChanged();
}

void TCustomdxTreeListControl::SortLevel(std::vector<std::unique_ptr<TdxTreeListNode>>& level) {
  // The stable sort keeps nodes that compare equal in the order they had. Each level is sorted by
  // itself, so children stay under their parent.
  std::stable_sort(level.begin(), level.end(),
                   [this](const auto& a, const auto& b) { return CompareNodes(a.get(), b.get()) < 0; });
  for (auto& node : level) SortLevel(node->children_);
}

// Gives a negative, zero or positive result. An OnCompare handler decides alone, then the
// installed comparer, then the plain text comparison; in the first two cases the result is used as
// it comes, so the direction is theirs to apply.
int TCustomdxTreeListControl::CompareNodes(TdxTreeListNode* a, TdxTreeListNode* b) {
  if (a == b) return 0;
  if (OnCompare) {
    int result = 0;
    OnCompare(this, a, b, result);
    return result;
  }
  // One chain per node over the sorted columns, in column order.
  std::vector<TdxSortRecord> ra, rb;
  for (const auto& column : columns_) {
    if (column->Sorted() == csNone) continue;
    bool descending = column->Sorted() == csDown;
    ra.push_back({a, CellText(a, column->Index()), descending, nullptr});
    rb.push_back({b, CellText(b, column->Index()), descending, nullptr});
  }
  // Linked only after both lists are complete, since a growing vector moves its records and would
  // leave earlier pointers dangling. The last record keeps its null Next, which ends the chain.
  for (size_t i = 0; i + 1 < ra.size(); ++i) {
    ra[i].Next = &ra[i + 1];
    rb[i].Next = &rb[i + 1];
  }
  if (ra.empty()) return 0;
  if (dxTreeListSortCompareProc && !options_.Contains(aoAnsiSort)) return dxTreeListSortCompareProc(ra[0], rb[0]);
  for (const TdxSortRecord *x = &ra[0], *y = &rb[0]; x && y; x = x->Next, y = y->Next) {
    std::string p = x->Value, q = y->Value;
    // The cast matters: tolower is undefined for negative values, which bytes above 127 have where
    // char is signed.
    for (auto& ch : p) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (auto& ch : q) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    int r = p.compare(q);
    // The first column that differs decides. "apple" against "Banana" gives -1, or 1 when
    // descending. Values compare as text, so "10" comes before "9".
    if (r != 0) return (r < 0 ? -1 : 1) * (x->Descending ? -1 : 1);
  }
  return 0;
}

// --- editing -----------------------------------------------------------------------------------------

bool TCustomdxTreeListControl::CanEditing(TdxTreeListNode* node, TdxTreeListColumn* column) {
  // The event is asked last, so a handler can forbid an edit but not allow one that these
  // conditions rule out.
  if (!node || !column || readOnly_ || !options_.Contains(aoEditing) || column->ReadOnly()) return false;
  bool allow = true;
  if (OnEditing) OnEditing(this, node, allow);
  return allow;
}

void TCustomdxTreeListControl::ShowEditor() { ShowEditorFor(focused_, focusedColumn_, 0); }

void TCustomdxTreeListControl::ShowEditorFor(TdxTreeListNode* node, int column, char32_t firstChar) {
  if (Editing() || !node) return;
  TdxTreeListColumn* col = Columns(column);
  if (!CanEditing(node, col)) return;
  auto editor = CreateInplaceEditor(col->EditorKind());
  if (!editor) return;
  // Scrolled into view before measuring, because a row that is not shown has an empty cell
  // rectangle.
  MakeNodeVisible(node);
  TRect cell = CellRect(node, column);
  // In the first visible column the editor starts to the right of the tree's indent and buttons.
  if (TreeColumn(col)) cell.Left += TreeAreaWidth(node);
  if (cell.IsEmpty()) return;
  editNode_ = node;
  editColumn_ = column;
  editor_ = std::move(editor);
  editor_->SetContainer(this);
  editor_->InitFromColumn(*col);
  editor_->SetParentFont(false);
  editor_->Font().Assign(Font());
  editor_->SetBoundsRect(cell);
  // Unasked, an editor keeps the colour its kind starts with.
  if (OnGetEditColor) editor_->SetColor(GetEditColor());
  editor_->SetParent(this);
  InitializeInplaceEditor(*editor_);
  editor_->SetText(CellText(node, column));
  // Filling in the cell's text is not an edit by the user, so the mark is cleared after it.
  editor_->SetModified(false);
  if (Showing() && editor_->CanFocus()) editor_->SetFocus();
  // The key that opened the editor is passed on after the reset above, so a change it makes still
  // counts as a modification.
  if (firstChar) editor_->Perform(WM_CHAR, firstChar, 0);
}

void TCustomdxTreeListControl::HideEditor(bool accept) {
  // Moving the focus below can lead back here through EditorLostFocus; the flag stops that second
  // pass.
  if (!editor_ || hidingEditor_) return;
  hidingEditor_ = true;
  TdxTreeListNode* node = editNode_;
  int column = editColumn_;
  // All that is needed later is copied now, before the editor is moved out and its fields are
  // reset.
  bool modified = editor_->Modified();
  std::string text = editor_->Text();
  bool hadFocus = editor_->Focused();
  if (accept && modified && node) node->SetStrings(column, text);
  // From here Editing() is false, so the handlers called below see the edit as finished.
  std::unique_ptr<TdxInplaceEdit> editor = std::move(editor_);
  editNode_ = nullptr;
  editColumn_ = -1;
  if (hadFocus && CanFocus()) SetFocus();
  // The editor may be in the middle of one of its own messages: it goes away from the message queue.
  editor->SetVisible(false);
  retiredEditors_.push_back(std::move(editor));
  PostMessage(*this, CM_DROPEDITORS);
  // Released before DoEdited, so a handler there may open another editor and close it again.
  hidingEditor_ = false;
  editModified_ = modified;
  // Runs on every accepted close, even with the text untouched; EditorModified tells the two cases
  // apart, and only during this call.
  if (accept && node) DoEdited(node);
  editModified_ = false;
  Invalidate();
}

void TCustomdxTreeListControl::EditorLostFocus() {
  if (hidingEditor_) return;
  HideEditor(true);
}

// One message frees all the editors waiting by then; a further one may find the list empty, which
// does no harm.
void TCustomdxTreeListControl::CMDropEditors(TMessage&) { retiredEditors_.clear(); }

void TCustomdxTreeListControl::DoEdited(TdxTreeListNode* node) {
  if (OnEdited) OnEdited(this, node);
}

}  // namespace vcl
