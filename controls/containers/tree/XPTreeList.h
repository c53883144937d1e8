/*
 * Declares the tree list together with the state its handlers share. Columns in the range are
 * visible indexes and rows are node indexes, with -1 standing for none. The inherited key, mouse,
 * focus and delete handlers are overridden to keep these bounds in step with the node selection,
 * and the paint and header overrides read them back. The bounds are public and plain, so writing
 * one directly repaints nothing; the Select methods and UpdateAreaSelection set them in matching
 * groups.
 */
#pragma once
// The themed tree list: the grid pack's tree list as a small spreadsheet. Besides the node selection it
// keeps a cell range (rectangular or reading-order), swept by the mouse with automatic scrolling, copied
// as tab-separated text with a picture, pasted into (tiled when the range is a multiple of the block),
// emptied, edited all at once, and saved to a text file.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/text/TStringList.h"
#include "platform/vcl/grid/TCustomdxTreeListControl.h"

namespace vcl {
class TTimer;
class TPopupMenu;
}

namespace xp {

using vcl::TdxTreeListColumn;
using vcl::TdxTreeListNode;

// sdsDefault follows the grid's own selected flag. sdsCellsOnly marks the cells where a selected
// row meets a selected column, and sdsRowColumn adds a weaker shade along the rest of those rows
// and columns. sdsSpreadsheet uses the selected flag too and draws an inverted frame around the
// range.
VCL_ENUM(TSelectionDrawStyle, sdsDefault, sdsCellsOnly, sdsRowColumn, sdsSpreadsheet)

using TXPTreeListCanChangeCellContents =
    std::function<void(vcl::TObject* Sender, TdxTreeListNode* ANode, TdxTreeListColumn* AColumn, bool& Allow)>;
using TXPTreeListReadCellData =
    std::function<void(vcl::TObject* Sender, TdxTreeListNode* ANode, TdxTreeListColumn* AColumn, std::string& CellData)>;
using TXPTreeListWriteCellData = std::function<void(vcl::TObject* Sender, TdxTreeListNode* ANode,
                                                    TdxTreeListColumn* AColumn, const std::string& CellData)>;
using TXPTreeListCanDeleteSelection = std::function<void(vcl::TObject* Sender, bool& Allow)>;
using TXPTreeListCanOverwriteSelection = std::function<void(vcl::TObject* Sender, bool& Allow)>;
using TXPTreeListEditedAndChanged = std::function<void(vcl::TObject* Sender, TdxTreeListNode* Node)>;
using TXPUpdateNodeFromColumnStrings = std::function<void(vcl::TObject* Sender, TdxTreeListNode* Node,
                                                          win::TStrings& ColumnItems, int TargetColumnVisibleIndex)>;

// The nodes of a selection in tree order.
using TRowList = std::vector<TdxTreeListNode*>;

// Asks a yes/no question; null: the class library's confirmation box asks. The theming start-up fills it.
using TTreeListConfirmHook = std::function<bool(std::string_view question)>;
extern TTreeListConfirmHook TreeListConfirmHook;

// Holds two selections at once: the nodes, kept by the base class, and the cell range, kept here.
// Code that changes one usually has to set the other as well, as SelectFocusedRow does.
class TXPTreeList : public vcl::TdxTreeList {
  VCL_CLASS(TXPTreeList, vcl::TdxTreeList)

  TXPTreeList();
  // Defined in the .cpp because TTimer is only forward declared here, and unique_ptr needs the
  // complete type to destroy it.
  ~TXPTreeList() override;

  // Each handler may be empty, and calling an empty std::function throws, so test it first. Those
  // with an Allow parameter give their answer through that reference.
  TXPTreeListCanChangeCellContents OnCanChangeCellContents;
  TXPTreeListCanDeleteSelection OnCanDeleteSelection;
  TXPTreeListCanOverwriteSelection OnCanOverwriteSelection;
  TXPTreeListReadCellData OnReadCellData;
  TXPTreeListWriteCellData OnWriteCellData;
  TXPTreeListEditedAndChanged OnEditedAndChanged;
  TXPUpdateNodeFromColumnStrings OnUpdateNodeFromColumnStrings;

  TSelectionDrawStyle SelectionDrawStyle() const { return FSelectionDrawStyle; }
  void SetSelectionDrawStyle(TSelectionDrawStyle value);
  vcl::TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(vcl::TColor value);
  bool RectangularSelection() const { return FRectangularSelection; }
  void SetRectangularSelection(bool value);
  vcl::TColor OddRowColor() const { return FOddRowColor; }
  void SetOddRowColor(vcl::TColor value);
  bool ShowOddRowColor() const { return FShowOddRowColor; }
  void SetShowOddRowColor(bool value);
  bool DisableAreaSelect() const { return FDisableAreaSelect; }
  // No repaint is needed: the flag is read at the next mouse press, and a sweep already under way
  // goes on.
  void SetDisableAreaSelect(bool value) { FDisableAreaSelect = value; }
  bool UseLocalColor() const { return FUseLocalColor; }
  void SetUseLocalColor(bool value);
  // Tells whether the last left press on a cell hit the one that already had the focus. MouseUp
  // turns it off when the press grew into a sweep over several cells.
  bool SameNodeClicked() const { return FSameNodeClicked; }
  // The base class name is required in the call; without it the function would call itself.
  TdxTreeListNode* SelectionAnchor() const { return TdxTreeList::SelectionAnchor(); }

  // Selection.
  virtual int GetSelectedColumnCount();
  // Goes through the virtual getter, so a subclass that overrides it changes this result too.
  int SelectedColumnCount() { return GetSelectedColumnCount(); }
  virtual TdxTreeListColumn* GetSelectedColumn(int AIndex);
  TdxTreeListColumn* SelectedColumns(int AIndex) { return GetSelectedColumn(AIndex); }
  bool ColumnSelected(const TdxTreeListColumn* AColumn) const;
  TRowList& GetOrderedSelectedRows();
  void SelectAll() override;
  void SelectFocusedColumn();
  void SelectFocusedRow();
  void RemoveColumn(int index) override;
  // Can be null, and callers here test for that before asking for a visible index.
  TdxTreeListColumn* FocusedColumnObject() const { return Columns(FocusedColumn()); }

  // Cell texts.
  virtual std::string GetSelectedCellText(int Col, int Row);
  virtual void SetSelectedCellText(int Col, int Row, std::string_view S);
  virtual std::string GetCellTextProp(int Col, int Row);
  virtual void SetCellText(int Col, int Row, std::string_view S);
  std::string SelectedCellText(int Col, int Row) { return GetSelectedCellText(Col, Row); }
  std::string CellTextAt(int Col, int Row) { return GetCellTextProp(Col, Row); }
  int NonBlankSelectedCellCount();

  // Editing.
  bool CanEditCell(TdxTreeListColumn* Column, TdxTreeListNode* Node);
  bool CanEditCell(int Column, int Row);
  void EditSelected();
  void EditCell();
  void BeginChanges();
  void EndChanges();

  // Clipboard and file.
  bool CopyToClipboard();
  bool CutToClipboard(bool ConfirmOverwrite);
  bool PasteFromClipboard(bool ConfirmOverwrite);
  bool DeleteSelected(bool ConfirmOverwrite);
  bool CanCopyToClipboard();
  bool CanPasteFromClipboard();
  bool GetClipboardRowColumnCounts(int& RowCount, int& ColCount);
  static void GetColumnItemsFromString(win::TStrings& ColumnItems, std::string_view Data);
  void PasteRowDataIntoNode(TdxTreeListNode* Node, win::TStrings& ColumnItems, int TargetColumnVisibleIndex);
  int NonBlankPasteTargetCellCount();
  bool ConfirmOverwriteCells();
  void CopyTreeListToClipboard(bool OnlySelection) override;
  void SaveAll() { SaveGeneric(false); }
  void SaveSelected() { SaveGeneric(true); }
  void SaveGeneric(bool SelectedItemsOnly);

  // The editing state is a parameter, so the rule can be asked without a control; the overload
  // below supplies the live state.
  static bool IsStandardClipboardKey(vcl::WORD Key, vcl::TShiftState Shift, bool editing);
  bool IsStandardClipboardKey(vcl::WORD Key, vcl::TShiftState Shift) const {
    return IsStandardClipboardKey(Key, Shift, Editing());
  }
  // Ctrl with a letter arrives as the letter's place in the alphabet: C is 3, V is 22 and X is 24.
  static bool IsStandardClipboardKey(char32_t Key) { return Key == 3 || Key == 22 || Key == 24; }
  vcl::TPopupMenu* PopupMenu() const { return FPopupMenu; }
  // The pointer is only stored, not owned, so the menu must outlive its use here or be reset to
  // null first.
  void SetPopupMenu(vcl::TPopupMenu* value) { FPopupMenu = value; }
  void RunPopupMenu();
  bool GetFlagSelect() const { return FlagSelect(); }

  // Auto-scrolling during an area selection: the timer's interval for a pointer D pixels outside.
  static unsigned AutoPanInterval(int distance);
  // The interval the running auto-pan timer was set to.
  unsigned AutoPanTimerInterval() const { return FAutoPanInterval; }
  void UpdateAreaSelection(int X, int Y);

  // Whether a cell lies in the reading-order (stream) selection.
  bool InStreamSelection(int row, int column) const;

  // Public fields, as the pack's users read them.
  int ColumnSelectionFirst = -1;
  // Inclusive, and equal to ColumnSelectionFirst when a single column is selected.
  int ColumnSelectionLast = -1;
  // The row that belongs to ColumnSelectionFirst, not necessarily the upper one: sweeping from row
  // 5 up to row 2 while moving right leaves 5 here and 2 in RowSelectionLast.
  int RowSelectionFirst = -1;
  int RowSelectionLast = -1;
  // With ColumnSelectionRef, the anchor cell from which DoChangeColumn extends the range while
  // Shift is held.
  int RowSelectionRef = -1;
  int ColumnSelectionRef = -1;
  int StartingAreaSelectColumn = -1;
  // Not owned. DoDeleteNode resets it when that node goes, and UpdateAreaSelection does nothing
  // while it is null.
  TdxTreeListNode* StartingAreaSelectNode = nullptr;
  bool SelectingArea = false;
  // True when the latest update of a sweep covered more than one cell; MouseUp uses it to tell a
  // sweep from a click.
  bool AreaSelected = false;
  bool EditingSelection = false;
  // When set, UpdateAreaSelection leaves out its BeginUpdate and EndUpdate pair.
  bool FastMouseSelection = false;
  // The id of the running auto-pan timer (99), 0 when none.
  unsigned AutoPanTimer = 0;
  std::string ValueBeforeEdit;
  std::string ValueAfterEdit;

  // The four secondary colours apply only in the sdsRowColumn style with UseLocalColor on. The
  // first two serve a focused list, the other two an unfocused one that does not hide its
  // selection.
  vcl::TColor FHighlightSecondaryColor = vcl::clHighlight;
  vcl::TColor FHighlightSecondaryTextColor = vcl::clHighlightText;
  vcl::TColor FHideSelectionSecondaryColor = vcl::clBtnFace;
  vcl::TColor FHideSelectionSecondaryTextColor = vcl::clBtnText;

 protected:
  void DoChangeNode(TdxTreeListNode* oldNode, TdxTreeListNode* node) override;
  void DoChangeColumn(TdxTreeListNode* node, int column) override;
  // Reports a draw handler even with no event assigned, since DoDrawCell does the colouring in
  // this class.
  bool AssignedDrawCellEvent() const override { return true; }
  bool DoDrawCell(vcl::TCanvas& canvas, const vcl::TRect& rect, TdxTreeListNode* node, TdxTreeListColumn* column,
                  bool selected, bool focused, vcl::TColor& color, vcl::TFont& font) override;
  void DrawBorder(vcl::TCanvas& canvas, const vcl::TRect& rect) override;
  bool CanProcessKey(vcl::WORD key, vcl::TShiftState shift) const override;
  void DoDeleteNode(TdxTreeListNode* node) override;
  bool CanEditing(TdxTreeListNode* node, TdxTreeListColumn* column) override;
  void DoEdited(TdxTreeListNode* node) override;
  int GetHeaderColumnAt(int position) const override;
  int GetHeaderColumnCount() const override;
  void SelectionChanged() override;
  void Paint() override;
  void KeyDown(vcl::WORD& key, vcl::TShiftState shift) override;
  void KeyPress(char32_t& key) override;
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void MouseMove(vcl::TShiftState shift, int x, int y) override;
  void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;

 private:
  bool ShiftHeld() const;
  bool HasFocus() const;
  void StopAutoPan();
  void AutoPan();
  std::string ReadCell(TdxTreeListNode* node, TdxTreeListColumn* column);
  void WriteCell(TdxTreeListNode* node, TdxTreeListColumn* column, const std::string& text);
  std::vector<std::vector<std::string>> ClipboardLines();
  // The (node, visible column) pairs a paste of these lines visits, in the paste's order.
  template <class Visit>
  void VisitPasteTargets(const std::vector<std::vector<std::string>>& lines, int colCount, Visit visit);
  void DrawSpreadsheetFrame(vcl::TCanvas& canvas);

  // Working storage for GetOrderedSelectedRows, refilled on each call. Its node pointers are not
  // kept up to date between calls.
  TRowList FSelectedRows;
  TSelectionDrawStyle FSelectionDrawStyle = sdsRowColumn;
  vcl::TColor FBorderColor = vcl::clWindowFrame;
  vcl::TColor FOddRowColor = 0xFAFAFA;
  bool FShowOddRowColor = false;
  int FChangesCount = 0;
  bool FWasAutoSortRefresh = false;
  bool FRectangularSelection = true;
  // Raised by UpdateAreaSelection around its focus change, so that DoChangeNode leaves the new
  // range alone.
  bool FIgnoreNodeChange = false;
  bool FSameNodeClicked = false;
  bool FDisableAreaSelect = false;
  // While set, the header shows just the columns of the range and DoDrawCell stops before any
  // highlighting.
  bool FDrawOnlySelectedColumns = false;
  // Set only for the length of the inherited MouseDown; both DoChange handlers then keep the range
  // as it is.
  bool FRightClickingInSelectionRectangle = false;
  // Lets DoChangeColumn treat Shift+Tab as a plain move; valid only inside KeyDown.
  bool FTabKeyDown = false;
  bool FUseLocalColor = false;
  // The modifiers of the press being handled, and empty at other times, when ShiftHeld has only
  // the keyboard to go by.
  vcl::TShiftState FInputShift;
  // Where the mouse was last seen over the control or while it held the capture, on the screen.
  vcl::TPoint FLastMousePos;
  // Created the first time the pointer leaves the control during a sweep, then reused; between
  // runs it is merely disabled.
  std::unique_ptr<vcl::TTimer> FAutoPanTimer;
  // The computed value, which may be 0 even though the timer itself is given at least 1.
  unsigned FAutoPanInterval = 0;
  vcl::TPopupMenu* FPopupMenu = nullptr;
};

}  // namespace xp
