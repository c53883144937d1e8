// The themed tree list's cell texts, editing, clipboard and saving.
#include <algorithm>
#include <set>

#include "controls/containers/tree/XPTreeList.h"
#include "platform/core/files/ShellFolders.h"
#include "platform/vcl/controls/input/TClipboard.h"
#include "platform/vcl/forms/TOpenDialog.h"
#include "runtime/host/MessageBoxes.h"

namespace xp {

using namespace vcl;

// The node's stored string is loaded first and then handed to OnReadCellData, so a handler starts
// from what the node holds. A null node or column reads as empty, which lets callers pass the
// result of a column lookup unchecked.
std::string TXPTreeList::ReadCell(TdxTreeListNode* node, TdxTreeListColumn* column) {
  if (!node || !column) return {};
  std::string text = node->Strings(column->Index());
  if (OnReadCellData) OnReadCellData(this, node, column, text);
  return text;
}

// An assigned OnWriteCellData takes the place of the store: the node's own string is then not set
// here. Callers must pass a node and a column that are not null.
void TXPTreeList::WriteCell(TdxTreeListNode* node, TdxTreeListColumn* column, const std::string& text) {
  if (OnWriteCellData)
    OnWriteCellData(this, node, column, text);
  else
    node->SetStrings(column->Index(), text);
}

// Row counts within the ordered selection and Col within the selected columns, so neither is a
// position in the whole list.
std::string TXPTreeList::GetSelectedCellText(int Col, int Row) {
  TRowList& rows = GetOrderedSelectedRows();
  if (Row < 0 || Row >= static_cast<int>(rows.size())) return {};
  return ReadCell(rows[static_cast<size_t>(Row)], GetSelectedColumn(Col));
}

// Sets the node's string directly; neither CanEditCell nor OnWriteCellData takes part. A position
// outside the selection is ignored.
void TXPTreeList::SetSelectedCellText(int Col, int Row, std::string_view S) {
  TRowList& rows = GetOrderedSelectedRows();
  TdxTreeListColumn* column = GetSelectedColumn(Col);
  if (Row < 0 || Row >= static_cast<int>(rows.size()) || !column) return;
  rows[static_cast<size_t>(Row)]->SetStrings(column->Index(), S);
}

std::string TXPTreeList::GetCellTextProp(int Col, int Row) {
  if (Row < 0 || Row >= Count() || !Columns(Col)) return {};
  return ReadCell(Items(Row), Columns(Col));
}

void TXPTreeList::SetCellText(int Col, int Row, std::string_view S) {
  if (Row < 0 || Row >= Count() || !Columns(Col)) return;
  Items(Row)->SetStrings(Col, S);
}

// Blankness is judged by the node's stored string, not by what OnReadCellData would make of it.
// DeleteSelected uses the count to decide whether to ask before clearing.
int TXPTreeList::NonBlankSelectedCellCount() {
  int count = 0;
  for (TdxTreeListNode* node : GetOrderedSelectedRows())
    for (int c = 0; c < GetSelectedColumnCount(); ++c)
      if (TdxTreeListColumn* column = GetSelectedColumn(c); column && !node->Strings(column->Index()).empty())
        ++count;
  return count;
}

// --- editing -----------------------------------------------------------------------------------------

bool TXPTreeList::CanEditCell(TdxTreeListColumn* Column, TdxTreeListNode* Node) {
  // These conditions come before the events, so a handler can forbid an edit but cannot allow one
  // in a read-only list or column.
  if (!Column || !Node || ReadOnly() || Column->ReadOnly() || !Options().Contains(aoEditing)) return false;
  bool allow = true;
  // OnEditing is asked only when OnCanChangeCellContents is not assigned; with neither, the edit
  // is allowed.
  if (OnCanChangeCellContents)
    OnCanChangeCellContents(this, Node, Column, allow);
  else if (OnEditing)
    OnEditing(this, Node, allow);
  return allow;
}

bool TXPTreeList::CanEditCell(int Column, int Row) {
  if (Row < 0 || Row >= Count()) return false;
  return CanEditCell(Columns(Column), Items(Row));
}

void TXPTreeList::EditSelected() {
  if (SelectedCount() > 0 && FocusedColumnObject() && FocusedNode() &&
      CanEditCell(FocusedColumnObject(), FocusedNode())) {
    // Must be set before the editor opens: DoEdited reads it to decide whether the new text goes
    // to the whole selection.
    EditingSelection = true;
    ShowEditor();
  }
}

void TXPTreeList::EditCell() {
  if (FocusedColumnObject() && FocusedNode() && CanEditCell(FocusedColumnObject(), FocusedNode())) {
    // Apart from here only DoEdited clears the flag, so an earlier EditSelected that never got
    // that far would otherwise make this edit spread over the selection.
    EditingSelection = false;
    ShowEditor();
  }
}

bool TXPTreeList::CanEditing(TdxTreeListNode* node, TdxTreeListColumn* column) {
  // Remembers the text of the focused cell, which DoEdited compares with the text after the edit
  // to see whether anything changed.
  ValueBeforeEdit = node && FocusedColumnObject() ? node->Strings(FocusedColumn()) : std::string();
  return CanEditCell(column, node);
}

void TXPTreeList::DoEdited(TdxTreeListNode* node) {
  std::string text = FocusedColumnObject() ? node->Strings(FocusedColumn()) : std::string();
  BeginChanges();
  // An editor closed without a modification must not spread its text, or merely opening it would
  // overwrite every editable selected cell with the focused one's value.
  if (EditingSelection && EditorModified()) {
    for (TdxTreeListNode* row : GetOrderedSelectedRows())
      for (int c = 0; c < GetSelectedColumnCount(); ++c) {
        TdxTreeListColumn* column = GetSelectedColumn(c);
        // Each cell is asked separately, so read-only columns and cells refused by a handler keep
        // their text while the rest of the selection changes.
        if (column && CanEditCell(column, row)) row->SetStrings(column->Index(), text);
      }
  }
  EditingSelection = false;
  EndChanges();
  TdxTreeList::DoEdited(node);
  // Read after the inherited call, so that a change made by its handlers counts as part of the
  // edit.
  ValueAfterEdit = FocusedColumnObject() ? node->Strings(FocusedColumn()) : std::string();
  // The event comes before both values are cleared, so its handler can still read the text before
  // and after the edit.
  if (ValueAfterEdit != ValueBeforeEdit && OnEditedAndChanged) OnEditedAndChanged(this, node);
  ValueBeforeEdit.clear();
  ValueAfterEdit.clear();
}

void TXPTreeList::BeginChanges() {
  // Calls nest, and only the outermost one suspends updates and automatic re-sorting. Without
  // that, rows could move while a loop is still writing to them. Each call needs a matching
  // EndChanges.
  if (FChangesCount++ == 0) {
    BeginUpdate();
    TdxTreeListOptionsEx options = OptionsEx();
    FWasAutoSortRefresh = options.Contains(aoAutoSortRefresh);
    SetOptionsEx(options.Exclude(aoAutoSortRefresh));
  }
}

void TXPTreeList::EndChanges() {
  // A call without an open BeginChanges does nothing, and inner calls only count down: after two
  // BeginChanges the first EndChanges goes from 2 to 1 and returns.
  if (FChangesCount == 0 || --FChangesCount > 0) return;
  // Sorting is switched back on only if it was on at the outermost BeginChanges, and before
  // EndUpdate ends the suspension.
  if (FWasAutoSortRefresh) SetOptionsEx(OptionsEx().Include(aoAutoSortRefresh));
  EndUpdate();
}

// --- clipboard ---------------------------------------------------------------------------------------

bool TXPTreeList::CopyToClipboard() {
  TRowList rows = GetOrderedSelectedRows();
  std::string text;
  for (TdxTreeListNode* node : rows) {
    // A node with children contributes only its first column and a tab, whatever columns are
    // selected.
    if (node->HasChildren()) {
      text += ReadCell(node, Columns(0)) + '\t';
    } else {
      int count = GetSelectedColumnCount();
      for (int j = 0; j < count; ++j) {
        TdxTreeListColumn* column = GetSelectedColumn(j);
        if (!column || !column->Visible()) continue;
        text += ReadCell(node, column);
        if (j != count - 1) text += '\t';
      }
    }
    text += "\r\n";
  }
  // Leaves before the clipboard is opened, so an empty selection keeps its present contents.
  if (rows.empty()) return false;
  TClipboard& clipboard = Clipboard();
  clipboard.Open();
  TdxTreeListNode* top = TopVisibleNode();
  int left = LeftCoord();
  // The destructor puts the scroll position back, ends the restricted drawing and closes the
  // clipboard, also when drawing the metafile throws. The clipboard stays open until then, so text
  // and picture are placed in one session.
  struct Restore {
    TXPTreeList& list;
    TdxTreeListNode* top;
    int left;
    ~Restore() {
      list.FDrawOnlySelectedColumns = false;
      list.SetTopVisibleNode(top);
      list.SetLeftCoord(left);
      list.Invalidate();
      Clipboard().Close();
    }
  } restore{*this, top, left};
  clipboard.SetAsText(text);
  // Set only while the metafile is drawn; Restore clears it before the list is repainted.
  FDrawOnlySelectedColumns = true;
  CopyTreeListToClipboardAsMetafile(true);
  return true;
}

void TXPTreeList::CopyTreeListToClipboard(bool OnlySelection) {
  if (OnlySelection)
    CopyToClipboard();
  else
    TdxTreeList::CopyTreeListToClipboard(false);
}

// The product is positive only when there is both a selected row and a selected column.
bool TXPTreeList::CanCopyToClipboard() { return SelectedCount() * GetSelectedColumnCount() > 0; }

bool TXPTreeList::CanPasteFromClipboard() {
  int rows = 0, cols = 0;
  return GetClipboardRowColumnCounts(rows, cols) && CanCopyToClipboard();
}

// Splits one line at its tabs and keeps empty fields between them: "a", tab, tab, "b" gives three
// fields. A tab at the very end adds no field, and an empty line gives none.
void TXPTreeList::GetColumnItemsFromString(win::TStrings& ColumnItems, std::string_view Data) {
  ColumnItems.Clear();
  size_t start = 0;
  for (size_t tab; (tab = Data.find('\t', start)) != std::string_view::npos; start = tab + 1)
    ColumnItems.Add(Data.substr(start, tab - start));
  if (start < Data.size()) ColumnItems.Add(Data.substr(start));
}

std::vector<std::vector<std::string>> TXPTreeList::ClipboardLines() {
  std::vector<std::vector<std::string>> lines;
  if (!Clipboard().HasFormat(CF_TEXT)) return lines;
  std::string text = Clipboard().AsText();
  // Lines end at CR, LF or CR LF; a last line end adds no empty line.
  size_t i = 0;
  while (i < text.size()) {
    size_t end = text.find_first_of("\r\n", i);
    std::string_view line = std::string_view(text).substr(i, end == std::string::npos ? std::string::npos : end - i);
    win::TStringList fields;
    GetColumnItemsFromString(fields, line);
    std::vector<std::string> items;
    for (int k = 0; k < fields.Count(); ++k) items.push_back(fields.Get(k));
    lines.push_back(std::move(items));
    if (end == std::string::npos) break;
    // CR LF is skipped as one line end; taken singly, its LF would produce an extra empty line.
    // Two LFs in a row do give an empty line between them.
    i = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

bool TXPTreeList::GetClipboardRowColumnCounts(int& RowCount, int& ColCount) {
  auto lines = ClipboardLines();
  RowCount = static_cast<int>(lines.size());
  ColCount = 0;
  // The widest line sets the column count, since lines may differ in length.
  for (const auto& line : lines) ColCount = std::max(ColCount, static_cast<int>(line.size()));
  return RowCount > 0 && ColCount > 0;
}

template <class Visit>
void TXPTreeList::VisitPasteTargets(const std::vector<std::vector<std::string>>& lines, int colCount, Visit visit) {
  TRowList rows = GetOrderedSelectedRows();
  int s = static_cast<int>(rows.size());
  int c = GetSelectedColumnCount();
  int rowCount = static_cast<int>(lines.size());
  if (rowCount == 0 || colCount == 0) return;
  // The lines are repeated downwards only when they fill the selected rows exactly: 6 rows and 2
  // lines give 3 rounds, 5 rows and 2 lines give 1. With no selected row the result is 0 and
  // nothing is visited.
  int rv = s % rowCount == 0 ? s / rowCount : 1;
  // The same rule across: 4 selected columns and 2 pasted ones give 2 blocks side by side, 3 and 2
  // give 1.
  int rh = c % colCount == 0 ? c / colCount : 1;
  int target = ColumnSelectionFirst >= 0 ? ColumnSelectionFirst : std::max(0, FocusedNumber());
  TdxTreeListNode* focused = FocusedNode();
  TdxTreeListNode* parent = focused ? focused->Parent() : nullptr;
  int i = 0;
  for (int v = 0; v < rv; ++v)
    for (int j = 0; j < rowCount; ++j) {
      int k = v * rowCount + j;
      // Lines beyond the selection continue with the rows that follow: one selected row at index 4
      // and three lines reach indexes 4, 5 and 6.
      i = k < s ? rows[static_cast<size_t>(k)]->Index() : i + 1;
      int siblings = parent ? parent->Count() : Count();
      // Rows past the last sibling are dropped, so a paste does not add nodes.
      if (i < 0 || i >= siblings) continue;
      TdxTreeListNode* node = parent ? parent->Items(i) : Items(i);
      // The visitor gets the first visible column of each block: with target 1 and 2 pasted
      // columns, the blocks start at 1 and 3.
      for (int h = 0; h < rh; ++h) visit(node, j, colCount * h + target);
    }
}

int TXPTreeList::NonBlankPasteTargetCellCount() {
  auto lines = ClipboardLines();
  int colCount = 0;
  for (const auto& line : lines) colCount = std::max(colCount, static_cast<int>(line.size()));
  std::set<std::pair<TdxTreeListNode*, int>> counted;
  int count = 0;
  VisitPasteTargets(lines, colCount, [&](TdxTreeListNode* node, int j, int first) {
    for (size_t k = 0; k < lines[static_cast<size_t>(j)].size(); ++k) {
      TdxTreeListColumn* column = VisibleColumns(first + static_cast<int>(k));
      // The set makes a cell that several visits reach count once.
      if (!column || !counted.insert({node, column->Index()}).second) continue;
      if (!node->Strings(column->Index()).empty()) ++count;
    }
  });
  return count;
}

bool TXPTreeList::ConfirmOverwriteCells() {
  static constexpr std::string_view kQuestion = "Do you want to replace the contents of the destination cells?";
  // An assigned hook answers in place of the message box.
  if (TreeListConfirmHook) return TreeListConfirmHook(kQuestion);
  return rt::ShowMessageDialog(kQuestion, rt::TMsgDlgType::mtConfirmation,
                               rt::TMsgDlgButtons{rt::TMsgDlgBtn::mbYes, rt::TMsgDlgBtn::mbNo}) == rt::mrYes;
}

void TXPTreeList::PasteRowDataIntoNode(TdxTreeListNode* Node, win::TStrings& ColumnItems,
                                       int TargetColumnVisibleIndex) {
  // The handler takes over the whole row, so the check of each cell below does not run for it.
  if (OnUpdateNodeFromColumnStrings) {
    OnUpdateNodeFromColumnStrings(this, Node, ColumnItems, TargetColumnVisibleIndex);
    return;
  }
  for (int k = 0; k < ColumnItems.Count(); ++k) {
    TdxTreeListColumn* column = VisibleColumns(TargetColumnVisibleIndex + k);
    // A column that is missing or locked swallows its field; later fields keep their own columns
    // and do not move left.
    if (column && CanEditCell(column, Node)) WriteCell(Node, column, ColumnItems.Get(k));
  }
}

bool TXPTreeList::PasteFromClipboard(bool ConfirmOverwrite) {
  if (!Clipboard().HasFormat(CF_TEXT) || Count() == 0) return false;
  // The question and the handler's veto both come before the first change, so a refusal leaves
  // cells and selection as they were.
  if (ConfirmOverwrite && NonBlankPasteTargetCellCount() > 0 && !ConfirmOverwriteCells()) return false;
  if (OnCanOverwriteSelection) {
    bool allow = true;
    OnCanOverwriteSelection(this, allow);
    if (!allow) return false;
  }
  auto lines = ClipboardLines();
  int colCount = 0;
  for (const auto& line : lines) colCount = std::max(colCount, static_cast<int>(line.size()));
  int c = GetSelectedColumnCount();
  // Must follow the same rule as VisitPasteTargets, because the new column selection is computed
  // from it.
  int rh = colCount > 0 && c % colCount == 0 ? c / colCount : 1;
  int target = ColumnSelectionFirst >= 0 ? ColumnSelectionFirst : std::max(0, FocusedNumber());
  BeginChanges();
  BeginSorting();
  struct Close {
    TXPTreeList& list;
    int target, colCount, rh;
    // Runs on every way out, including an exception, and undoes the two Begin calls in reverse
    // order. The column selection becomes the pasted width: target 2, 3 columns and 2 blocks
    // select columns 2 to 7.
    ~Close() {
      list.ColumnSelectionFirst = target;
      list.ColumnSelectionLast = colCount * rh + target - 1;
      list.ColumnSelectionRef = target;
      list.EndSorting();
      list.EndChanges();
    }
  } close{*this, target, colCount, rh};
  if (colCount == 0) return true;
  // The targets come from the selection as it was; the new selection is the rows pasted into.
  std::vector<std::pair<TdxTreeListNode*, std::pair<int, int>>> visits;
  VisitPasteTargets(lines, colCount, [&](TdxTreeListNode* node, int j, int first) {
    visits.push_back({node, {j, first}});
  });
  ClearSelection();
  bool first = true;
  for (const auto& [node, where] : visits) {
    node->SetSelected(true);
    // The anchor goes to the first row that receives the first clipboard line; later repeats of
    // that line do not move it.
    if (where.first == 0 && first) {
      SetSelectionAnchor(node);
      first = false;
    }
    win::TStringList fields;
    for (const auto& field : lines[static_cast<size_t>(where.first)]) fields.Add(field);
    PasteRowDataIntoNode(node, fields, where.second);
  }
  return true;
}

bool TXPTreeList::DeleteSelected(bool ConfirmOverwrite) {
  if (ConfirmOverwrite && NonBlankSelectedCellCount() > 0 && !ConfirmOverwriteCells()) return false;
  if (OnCanDeleteSelection) {
    bool allow = true;
    OnCanDeleteSelection(this, allow);
    if (!allow) return false;
  }
  BeginChanges();
  struct Close {
    TXPTreeList& list;
    ~Close() { list.EndChanges(); }
  } close{*this};
  // Loops over a copy, because GetOrderedSelectedRows hands out a shared list and the handlers
  // called here might cause it to change.
  for (TdxTreeListNode* node : TRowList(GetOrderedSelectedRows()))
    for (int c = 0; c < GetSelectedColumnCount(); ++c) {
      TdxTreeListColumn* column = GetSelectedColumn(c);
      if (column && CanEditCell(column, node)) WriteCell(node, column, std::string());
    }
  return true;
}

bool TXPTreeList::CutToClipboard(bool ConfirmOverwrite) {
  // The copy comes first, while the cells still have their text. It stays on the clipboard even if
  // the deletion is then refused.
  CopyToClipboard();
  return DeleteSelected(ConfirmOverwrite);
}

// --- saving ------------------------------------------------------------------------------------------

void TXPTreeList::SaveGeneric(bool SelectedItemsOnly) {
  TSaveDialog dialog;
  dialog.SetTitle("Save Grid Contents To File");
  dialog.SetDefaultExt("txt");
  dialog.SetFilter("Message list files (*.txt)|*.TXT|All files (*.*)|*.*|");
  dialog.SetFileName("GridContents.Txt");
  std::string documents;
  try {
    documents = win::SHGetSpecialFolderPath(win::CSIDL_PERSONAL);
  } catch (const std::exception&) {
    // A failed folder lookup is no reason to give up saving; the dialog just gets an empty initial
    // folder.
    documents.clear();
  }
  dialog.SetInitialDir(documents);
  if (!dialog.Execute()) return;
  // With nothing selected, a request for the selected items saves the whole list.
  if (SelectedItemsOnly && SelectedCount() > 0)
    SaveSelectedToTextFile(dialog.FileName());
  else
    SaveAllToTextFile(dialog.FileName());
}

}  // namespace xp
