#pragma once
// The grid pack's tree list: rows (nodes) in a tree under one header row of columns, with expand buttons,
// state images, node selection with an anchor, a focused cell, vertical and horizontal scrolling, an
// in-place editor per column kind, sorting and text export. Descendants change it through the hooks in
// the protected part (cell colours, border, accepted keys, group rows, node deletion, edits, header layout).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/controls/ScrollTypes.h"
#include "platform/vcl/controls/TCustomControl.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/graphics/TCustomImageList.h"
#include "platform/vcl/grid/TdxInplaceEdit.h"
#include "platform/vcl/grid/TdxTreeListColumn.h"
#include "platform/vcl/grid/TdxTreeListNode.h"

namespace vcl {

class TdxTreeListStyle;

// Posted to a tree list to free the editors it has finished with.
inline constexpr UINT CM_DROPEDITORS = CM_BASE + 0x60;

// One record of the sort chain: the node, its value in one sort column, that column's direction and the
// record of the next sort column.
struct TdxSortRecord {
  TdxTreeListNode* Node = nullptr;
  std::string Value;
  bool Descending = false;
  const TdxSortRecord* Next = nullptr;
};
// The comparer the sort uses when the tree list has no OnCompare event and aoAnsiSort is off; unset, the
// chain's values are compared case-insensitively.
using TdxSortCompareProc = std::function<int(const TdxSortRecord& a, const TdxSortRecord& b)>;
extern TdxSortCompareProc dxTreeListSortCompareProc;

// Makes the scroll bars tree lists show, as children of the tree list; unset, a tree list shows none and
// scrolls by keys, wheel and scroll messages.
using TdxScrollBarFactory = std::function<TWinControl*(TCustomdxTreeListControl& owner, TScrollBarKind kind)>;
extern TdxScrollBarFactory dxScrollBarFactory;
// The class of the hint windows tree lists show for cut-off texts; null for the class library's own.
extern const TMetaClass* dxHintWindowClass;

class TCustomdxTreeListControl : public TCustomControl {
  VCL_CLASS(TCustomdxTreeListControl, TCustomControl)

  TCustomdxTreeListControl();
  ~TCustomdxTreeListControl() override;

  // Nodes.
  int Count() const { return static_cast<int>(nodes_.size()); }
  TdxTreeListNode* Items(int index) const { return nodes_.at(static_cast<size_t>(index)).get(); }
  TdxTreeListNode* Add();
  TdxTreeListNode* Insert(int index);
  void ClearNodes();
  // Every node in pre-order.
  int AbsoluteCount() const;
  TdxTreeListNode* AbsoluteItems(int index) const;
  void FullExpand();
  void FullCollapse();

  // Columns.
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  TdxTreeListColumn* Columns(int index) const;
  TdxTreeListColumn* CreateColumn();
  // A column of a kind of its own (a check or hyperlink column).
  template <class T>
  T* CreateColumn() {
    auto column = std::make_unique<T>(*this);
    T* result = column.get();
    AddColumn(std::move(column));
    return result;
  }
  virtual void RemoveColumn(int index);
  void DestroyColumns();
  int VisibleColumnCount() const;
  TdxTreeListColumn* VisibleColumns(int visibleIndex) const;
  int VisibleIndexOf(const TdxTreeListColumn* column) const;
  void MoveColumnVisibleIndex(TdxTreeListColumn& column, int visibleIndex);

  // Focus and selection.
  TdxTreeListNode* FocusedNode() const { return focused_; }
  void SetFocusedNode(TdxTreeListNode* node);
  // The focused column's absolute index; -1 without columns.
  int FocusedColumn() const { return focusedColumn_; }
  void SetFocusedColumn(int column);
  // The focused column's visible index.
  int FocusedNumber() const { return VisibleIndexOf(Columns(focusedColumn_)); }
  int SelectedCount() const { return static_cast<int>(selection_.size()); }
  TdxTreeListNode* SelectedNodes(int index) const { return selection_.at(static_cast<size_t>(index)); }
  bool IsNodeSelected(const TdxTreeListNode* node) const { return node && node->selected_; }
  void ClearSelection();
  virtual void SelectAll();
  // Selects the nodes between the anchor and the node in row order (all levels), deselecting the others.
  void SelectNodes(TdxTreeListNode* from, TdxTreeListNode* to);
  TdxTreeListNode* SelectionAnchor() const { return anchor_; }
  void SetSelectionAnchor(TdxTreeListNode* node) { anchor_ = node; }
  // Set while a press with the mouse extends the selection as the mouse moves.
  bool FlagSelect() const { return flagSelect_; }
  void SetFlagSelect(bool value) { flagSelect_ = value; }

  // Brackets: painting and layout, selection notifications, and sorting wait for the outermost end.
  void BeginUpdate();
  void EndUpdate();
  bool Updating() const { return updateLock_ > 0; }
  void BeginSelection();
  void EndSelection();
  void BeginSorting();
  void EndSorting();
  // Sorts every level by the sorted columns.
  void Sort();

  // Look.
  TdxLookAndFeel LookAndFeel() const { return lookAndFeel_; }
  void SetLookAndFeel(TdxLookAndFeel value);
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle value);
  TdxTreeListOptions Options() const { return options_; }
  void SetOptions(TdxTreeListOptions value);
  TdxTreeListOptionsEx OptionsEx() const { return optionsEx_; }
  void SetOptionsEx(TdxTreeListOptionsEx value) { optionsEx_ = value; }
  bool ShowGrid() const { return showGrid_; }
  void SetShowGrid(bool value) { SetFlag(showGrid_, value); }
  bool ShowRoot() const { return showRoot_; }
  void SetShowRoot(bool value) { SetFlag(showRoot_, value); }
  bool ShowLines() const { return showLines_; }
  void SetShowLines(bool value) { SetFlag(showLines_, value); }
  bool ShowButtons() const { return showButtons_; }
  void SetShowButtons(bool value) { SetFlag(showButtons_, value); }
  bool ShowHeader() const { return showHeader_; }
  void SetShowHeader(bool value) { SetFlag(showHeader_, value); }
  bool ShowIndicator() const { return showIndicator_; }
  void SetShowIndicator(bool value) { SetFlag(showIndicator_, value); }
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool value) { SetFlag(hideSelection_, value); }
  bool HideFocusRect() const { return optionsEx_.Contains(aoHideFocusRect); }
  TColor GridLineColor() const { return gridLineColor_; }
  void SetGridLineColor(TColor value) { SetColorField(gridLineColor_, value); }
  TColor TreeLineColor() const { return treeLineColor_; }
  void SetTreeLineColor(TColor value) { SetColorField(treeLineColor_, value); }
  TdxTreeLineStyle TreeLineStyle() const { return treeLineStyle_; }
  void SetTreeLineStyle(TdxTreeLineStyle value);
  TColor HighlightColor() const { return highlightColor_; }
  void SetHighlightColor(TColor value) { SetColorField(highlightColor_, value); }
  TColor HighlightTextColor() const { return highlightTextColor_; }
  void SetHighlightTextColor(TColor value) { SetColorField(highlightTextColor_, value); }
  TColor HideSelectionColor() const { return hideSelectionColor_; }
  void SetHideSelectionColor(TColor value) { SetColorField(hideSelectionColor_, value); }
  TColor HideSelectionTextColor() const { return hideSelectionTextColor_; }
  void SetHideSelectionTextColor(TColor value) { SetColorField(hideSelectionTextColor_, value); }
  TColor HeaderColor() const { return headerColor_; }
  void SetHeaderColor(TColor value) { SetColorField(headerColor_, value); }
  TFont& HeaderFont() { return *headerFont_; }
  // Bands group the header's columns; this tree list shows none, the colours are kept for descendants.
  TColor BandColor() const { return bandColor_; }
  void SetBandColor(TColor value) { SetColorField(bandColor_, value); }
  TFont& BandFont() { return *bandFont_; }
  // The rows IsGroupRow names.
  TColor GroupNodeColor() const { return groupNodeColor_; }
  void SetGroupNodeColor(TColor value) { SetColorField(groupNodeColor_, value); }
  TColor GroupNodeTextColor() const { return groupNodeTextColor_; }
  void SetGroupNodeTextColor(TColor value) { SetColorField(groupNodeTextColor_, value); }
  // The arrows shown while a column is dragged to a new place.
  TColor FArrowsColor = clLime;
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value) { readOnly_ = value; }
  int HeaderPanelRowCount() const { return 1; }
  void SetHeaderPanelRowCount(int) {}
  // The state images drawn before a node's text at its StateIndex; not owned.
  TCustomImageList* StateImages() const { return stateImages_; }
  void SetStateImages(TCustomImageList* images);
  bool DrawTransparent() const { return drawTransparent_; }
  void SetDrawTransparent(bool value) { SetFlag(drawTransparent_, value); }

  // Geometry.
  int RowHeight() const;
  int HeaderHeight() const;
  int IndentWidth() const;
  // The area of rows and header inside the border.
  TRect CellsRect() const;
  TRect RowsRect() const;
  // A cell's rectangle in client coordinates (empty when the node's row is not shown).
  TRect CellRect(const TdxTreeListNode* node, int absoluteColumn) const;
  TRect HeaderRect(int absoluteColumn) const;
  // Hit testing at a client point.
  TdxTreeListHitTest GetHitTestInfoAt(int x, int y) const;
  TdxTreeListNode* GetNodeAt(int x, int y) const;
  // The absolute index of the column at x; -1 when none.
  int GetColumnAt(int x, int y) const;

  // Scrolling: rows in view order (expanded branches only).
  TdxTreeListNode* TopVisibleNode() const;
  void SetTopVisibleNode(TdxTreeListNode* node);
  int TopIndex() const { return topIndex_; }
  void SetTopIndex(int value);
  int LeftCoord() const { return leftCoord_; }
  void SetLeftCoord(int value);
  int VisibleRowCount() const;
  int RowCountInView() const;
  TdxTreeListNode* VisibleRows(int index) const;
  int VisibleRowIndex(const TdxTreeListNode* node) const;
  TdxTreeListNode* LastVisibleNode() const;
  void MakeNodeVisible(TdxTreeListNode* node);
  void GetVScrollInfo(SCROLLINFO& info) const;
  void GetHScrollInfo(SCROLLINFO& info) const;

  // Editing.
  bool Editing() const { return static_cast<bool>(editor_); }
  TdxInplaceEdit* InplaceEditor() const { return editor_.get(); }
  void ShowEditor();
  // Ends the edit: with accept, a modified text goes into the cell and the edited hook runs.
  void HideEditor(bool accept);
  // The focus left the editor for another control.
  void EditorLostFocus();

  // Text export: a header line of the visible columns' captions, an empty line, then one line per node.
  void SaveAllToTextFile(const std::string& fileName);
  void SaveSelectedToTextFile(const std::string& fileName);
  // The lines the save writes.
  std::vector<std::string> TextFileLines(bool selectedOnly);
  // Copies the whole list (or the selection) as text and picture to the clipboard.
  virtual void CopyTreeListToClipboard(bool onlySelection);
  // Adds a picture of the header and the rows (only the selected ones when asked) to the clipboard.
  void CopyTreeListToClipboardAsMetafile(bool onlySelection);

  // Paints the header and the given rows into a canvas (the picture copy).
  void PaintRows(TCanvas& canvas, const std::vector<TdxTreeListNode*>& rows);

  TdxChangeNodeEvent OnChangeNode;
  TdxChangeColumnEvent OnChangeColumn;
  TdxTreeListNodeEvent OnExpanded;
  TdxTreeListNodeEvent OnCollapsed;
  TdxTreeListNodeEvent OnDeletion;
  TNotifyEvent OnTopNodeChanged;
  TNotifyEvent OnSelectedCountChange;
  TdxEditingEvent OnEditing;
  TdxTreeListNodeEvent OnEdited;
  TdxCompareEvent OnCompare;
  TNotifyEvent OnVScroll;
  TdxGetEditColorEvent OnGetEditColor;
  // The colour an in-place editor takes: clWindow, or what OnGetEditColor says.
  TColor GetEditColor();

 protected:
  void Paint() override;
  void Resize() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void DblClick() override;
  bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;
  void KeyDown(WORD& key, TShiftState shift) override;
  void KeyPress(char32_t& key) override;
  void WMVScroll(TMessage& message);
  void WMHScroll(TMessage& message);
  void WMGetDlgCode(TMessage& message);
  void WMEraseBkgnd(TMessage& message);
  void CMFontChanged(TMessage& message);
  void WMSetFocus(TMessage& message);
  void WMKillFocus(TMessage& message);
  void CMDropEditors(TMessage& message);

  // The hooks.
  // Focus moved to another node or column.
  virtual void DoChangeNode(TdxTreeListNode* oldNode, TdxTreeListNode* node);
  virtual void DoChangeColumn(TdxTreeListNode* node, int column);
  // Whether DoDrawCell is called for every cell.
  virtual bool AssignedDrawCellEvent() const { return false; }
  // Decides a cell's colour and font before it is drawn; false draws nothing of the cell.
  virtual bool DoDrawCell(TCanvas& canvas, const TRect& rect, TdxTreeListNode* node, TdxTreeListColumn* column,
                          bool selected, bool focused, TColor& color, TFont& font);
  // The frame around the cells.
  virtual void DrawBorder(TCanvas& canvas, const TRect& rect);
  // Whether the tree list acts on a key itself.
  virtual bool CanProcessKey(WORD key, TShiftState shift) const;
  virtual bool IsGroupRow(const TdxTreeListNode* node) const { return node->HasChildren() && false; }
  // A node is about to be deleted (its children first).
  virtual void DoDeleteNode(TdxTreeListNode* node);
  // The editing query: whether the focused cell may be edited now.
  virtual bool CanEditing(TdxTreeListNode* node, TdxTreeListColumn* column);
  // An edit was taken into the node; fires OnEdited.
  virtual void DoEdited(TdxTreeListNode* node);
  // Header layout: the column shown at a header position and the number of columns shown.
  virtual int GetHeaderColumnAt(int position) const { return VisibleColumns(position) ? VisibleColumns(position)->Index() : -1; }
  virtual int GetHeaderColumnCount() const { return VisibleColumnCount(); }
  // Called when the selection changed (the pack's selection repaint).
  virtual void SelectionChanged();
  // The text a node's cell shows.
  virtual std::string CellText(const TdxTreeListNode* node, int absoluteColumn) const {
    return node->Strings(absoluteColumn);
  }

  int ScrollBarWidth() const;
  // During DoEdited: whether the editor reported a modification.
  bool EditorModified() const { return editModified_; }
  void Notification(TComponent* component, TOperation operation) override;

 private:
  friend class TdxTreeListNode;
  friend class TdxTreeListColumn;

  struct Layout {
    int x = 0;      // left edge in cell coordinates (before scrolling)
    int width = 0;  // shown width
  };

  void AddColumn(std::unique_ptr<TdxTreeListColumn> column);
  void SetFlag(bool& field, bool value);
  void SetColorField(TColor& field, TColor value);
  void NodesChanged();
  void LayoutChanged();
  void RebuildVisibleRows() const;
  void RebuildVisibleColumns();
  std::vector<Layout> ColumnLayout() const;
  int TotalColumnWidth() const;
  void NodeSelectedChanged(TdxTreeListNode* node, bool selected);
  void NodeExpandedChanged(TdxTreeListNode* node);
  void NodeRemoving(TdxTreeListNode* node);
  void ColumnChanged();
  void FocusRow(TdxTreeListNode* node, TShiftState shift);
  void MoveFocusBy(int rows, TShiftState shift);
  void ClampTopIndex();
  void SortLevel(std::vector<std::unique_ptr<TdxTreeListNode>>& level);
  int CompareNodes(TdxTreeListNode* a, TdxTreeListNode* b);
  void PaintCell(TCanvas& canvas, TdxTreeListNode* node, TdxTreeListColumn* column, const TRect& rect,
                 bool treeColumn, int rowIndex);
  void PaintHeader(TCanvas& canvas, const TRect& area, int originX);
  void PaintTreeArea(TCanvas& canvas, TdxTreeListNode* node, const TRect& rect, TColor color);
  int TreeAreaWidth(const TdxTreeListNode* node) const;
  bool TreeColumn(const TdxTreeListColumn* column) const { return column && VisibleIndexOf(column) == 0; }
  void UpdateScrollBars();
  void ShowEditorFor(TdxTreeListNode* node, int column, char32_t firstChar);

  std::vector<std::unique_ptr<TdxTreeListNode>> nodes_;
  std::vector<std::unique_ptr<TdxTreeListColumn>> columns_;
  std::vector<TdxTreeListColumn*> visibleColumns_;
  mutable std::vector<TdxTreeListNode*> visibleRows_;
  mutable bool visibleRowsValid_ = false;
  std::vector<TdxTreeListNode*> selection_;
  TdxTreeListNode* focused_ = nullptr;
  TdxTreeListNode* anchor_ = nullptr;
  int focusedColumn_ = -1;
  bool flagSelect_ = false;
  bool pendingEdit_ = false;
  int topIndex_ = 0;
  int leftCoord_ = 0;
  int updateLock_ = 0;
  int selectionLock_ = 0;
  bool selectionChangedPending_ = false;
  int sortLock_ = 0;
  bool clearing_ = false;
  std::unique_ptr<TdxInplaceEdit> editor_;
  std::vector<std::unique_ptr<TdxInplaceEdit>> retiredEditors_;
  TdxTreeListNode* editNode_ = nullptr;
  int editColumn_ = -1;
  bool hidingEditor_ = false;
  bool editModified_ = false;
  TWinControl* vertScrollBar_ = nullptr;

  TdxLookAndFeel lookAndFeel_ = lfStandard;
  TFormBorderStyle borderStyle_ = bsSingle;
  TdxTreeListOptions options_{aoColumnSizing, aoEditing, aoTabThrough, aoImmediateEditor};
  TdxTreeListOptionsEx optionsEx_;
  bool showGrid_ = true;
  bool showRoot_ = true;
  bool showLines_ = true;
  bool showButtons_ = true;
  bool showHeader_ = true;
  bool showIndicator_ = false;
  bool hideSelection_ = true;
  bool readOnly_ = false;
  bool drawTransparent_ = false;
  TColor gridLineColor_ = clBtnFace;
  TColor treeLineColor_ = clGrayText;
  // Solid until a theme asks for dots: the look this program's trees always had.
  TdxTreeLineStyle treeLineStyle_ = tlSolid;
  TColor bandColor_ = clBtnFace;
  std::unique_ptr<TFont> bandFont_;
  TColor groupNodeColor_ = clBtnFace;
  TColor groupNodeTextColor_ = clBtnText;
  TColor highlightColor_ = clHighlight;
  TColor highlightTextColor_ = clHighlightText;
  TColor hideSelectionColor_ = clBtnFace;
  TColor hideSelectionTextColor_ = clBtnText;
  TColor headerColor_ = clBtnFace;
  std::unique_ptr<TFont> headerFont_;
  TCustomImageList* stateImages_ = nullptr;
  std::unique_ptr<TChangeLink> stateImagesLink_;
};

class TdxTreeList : public TCustomdxTreeListControl {
  VCL_CLASS(TdxTreeList, TCustomdxTreeListControl)
};

}  // namespace vcl
