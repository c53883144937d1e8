/*
 * Keeps a cell range beside the base tree list's node selection and updates both from focus
 * changes, keys and mouse sweeps. A left press on a cell starts a sweep, each move recomputes it
 * in UpdateAreaSelection, AutoPan scrolls on a timer while the pointer is outside, and the release
 * ends it. Cell drawing, the spreadsheet frame and the header queries then read the same bounds.
 * Flags such as FInputShift are raised just before an inherited call and cleared after it, because
 * the DoChange handlers consult them to learn what caused the change.
 */
#include "controls/containers/tree/XPTreeList.h"

#include <algorithm>

#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/menus/Menus.h"
#include "platform/vcl/controls/TTimer.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "runtime/host/MessageBoxes.h"

namespace xp {

using namespace vcl;

TTreeListConfirmHook TreeListConfirmHook;

VCL_DEFINE_CLASS(TXPTreeList) {
  c.Boolean("RectangularSelection", &TXPTreeList::RectangularSelection, &TXPTreeList::SetRectangularSelection);
  c.Boolean("ShowOddRowColor", &TXPTreeList::ShowOddRowColor, &TXPTreeList::SetShowOddRowColor);
  c.Enumeration("SelectionDrawStyle", &TXPTreeList::SelectionDrawStyle, &TXPTreeList::SetSelectionDrawStyle);
  c.Event("OnCanChangeCellContents");
  c.Event("OnEditedAndChanged");
}

TXPTreeList::TXPTreeList() {
  SetHeaderPanelRowCount(1);
  SetBorderStyle(bsNone);
  SetLookAndFeel(lfFlat);
  SetOptions({aoColumnSizing, aoEditing, aoMultiSelect, aoImmediateEditor, aoAutoWidth, aoAutoSort});
  SetOptionsEx({aoUseBitmap, aoBandHeaderWidth, aoAutoCalcPreviewLines, aoBandSizing, aoBandMoving, aoDragScroll,
                aoDragExpand, aoShowHourGlass, aoMultiSort, aoAutoSortRefresh, aoAutoSearch});
  SetTreeLineColor(clGrayText);
  SetShowGrid(true);
  SetShowRoot(false);
  SetShowLines(false);
  SetGridLineColor(clBtnFace);
  // A sweep invalidates the control on mouse moves, so painting goes through a buffer to avoid
  // flicker.
  SetDoubleBuffered(true);
}

// The timer's callback captures this, so the timer is switched off before the object comes apart.
TXPTreeList::~TXPTreeList() { StopAutoPan(); }

void TXPTreeList::SetSelectionDrawStyle(TSelectionDrawStyle value) {
  if (value == FSelectionDrawStyle) return;
  FSelectionDrawStyle = value;
  Invalidate();
}

void TXPTreeList::SetBorderColor(TColor value) {
  if (value == FBorderColor) return;
  FBorderColor = value;
  Invalidate();
}

void TXPTreeList::SetRectangularSelection(bool value) {
  FRectangularSelection = value;
  Invalidate();
}

void TXPTreeList::SetOddRowColor(TColor value) {
  FOddRowColor = value;
  Invalidate();
}

void TXPTreeList::SetShowOddRowColor(bool value) {
  FShowOddRowColor = value;
  Invalidate();
}

void TXPTreeList::SetUseLocalColor(bool value) {
  FUseLocalColor = value;
  Invalidate();
}

// FInputShift is filled only while a key or mouse press is being handled; at other times the live
// keyboard decides. GetKeyState returns a negative value while the key is down.
bool TXPTreeList::ShiftHeld() const { return FInputShift.Contains(ssShift) || GetKeyState(VK_SHIFT) < 0; }

// An open cell editor takes the focus from the list itself. Counting it here keeps the focused
// colours on the selection during editing.
bool TXPTreeList::HasFocus() const { return Focused() || (InplaceEditor() && InplaceEditor()->Focused()); }

// --- selection ---------------------------------------------------------------------------------------

int TXPTreeList::GetSelectedColumnCount() {
  // A bound of -1 means there is no range. Both ends are inclusive, so 2 to 4 counts as 3 columns.
  if (ColumnSelectionFirst < 0 || ColumnSelectionLast < 0) return 0;
  return ColumnSelectionLast - ColumnSelectionFirst + 1;
}

TdxTreeListColumn* TXPTreeList::GetSelectedColumn(int AIndex) {
  // AIndex counts from the left end of the range: with the range starting at visible column 2,
  // index 1 is visible column 3.
  int visible = ColumnSelectionFirst + AIndex;
  if (AIndex < 0 || visible < 0 || visible >= VisibleColumnCount()) return nullptr;
  return VisibleColumns(visible);
}

bool TXPTreeList::ColumnSelected(const TdxTreeListColumn* AColumn) const {
  if (!AColumn) return false;
  int v = VisibleIndexOf(AColumn);
  // The test for v >= 0 matters when there is no range: both bounds are then -1 and would match a
  // column whose visible index is -1.
  return v >= 0 && v >= ColumnSelectionFirst && v <= ColumnSelectionLast;
}

// Refills one member vector and returns a reference to it, so the next call overwrites what an
// earlier caller still holds. Copy the list if it must outlive another call, a repaint in
// spreadsheet style included.
TRowList& TXPTreeList::GetOrderedSelectedRows() {
  FSelectedRows.clear();
  for (int i = 0; i < SelectedCount(); ++i) FSelectedRows.push_back(SelectedNodes(i));
  // Tree order is pre-order: an ancestor before its branch, branches in their siblings' order.
  std::sort(FSelectedRows.begin(), FSelectedRows.end(),
            [](TdxTreeListNode* a, TdxTreeListNode* b) { return a->AbsoluteIndex() < b->AbsoluteIndex(); });
  return FSelectedRows;
}

void TXPTreeList::SelectAll() {
  TdxTreeList::SelectAll();
  ColumnSelectionFirst = 0;
  ColumnSelectionLast = VisibleColumnCount() - 1;
  ColumnSelectionRef = 0;
  Invalidate();
}

void TXPTreeList::SelectFocusedColumn() {
  int v = FocusedColumnObject() ? VisibleIndexOf(FocusedColumnObject()) : 0;
  // Without a focused column the first visible one is taken, and max turns a hidden column's -1
  // into 0 as well.
  ColumnSelectionFirst = ColumnSelectionLast = std::max(0, v);
  // The qualified call is deliberate: this class's own SelectAll would widen the range to all
  // visible columns.
  TdxTreeList::SelectAll();
}

void TXPTreeList::SelectFocusedRow() {
  TdxTreeListNode* node = FocusedNode();
  if (!node) return;
  BeginSelection();
  BeginUpdate();
  // Clearing comes before selecting, so the focused node ends up as the selected one; afterwards
  // the column range is stretched over the visible width.
  ClearSelection();
  node->SetSelected(true);
  ColumnSelectionFirst = 0;
  ColumnSelectionLast = VisibleColumnCount() - 1;
  ColumnSelectionRef = 0;
  EndUpdate();
  EndSelection();
  Invalidate();
}

void TXPTreeList::RemoveColumn(int index) {
  TdxTreeList::RemoveColumn(index);
  // The bounds are visible indexes, which shift when a column goes. The range is dropped so that
  // it can't come to cover other columns.
  ColumnSelectionFirst = ColumnSelectionLast = ColumnSelectionRef = -1;
}

void TXPTreeList::SelectionChanged() {
  TdxTreeList::SelectionChanged();
  if (FSelectionDrawStyle == sdsRowColumn) Invalidate();
}

void TXPTreeList::DoChangeNode(TdxTreeListNode* oldNode, TdxTreeListNode* node) {
  // Two callers need the range left alone: UpdateAreaSelection, which has set it before it moves
  // the focus, and a right click on a cell that is already selected.
  if (!FIgnoreNodeChange && !FRightClickingInSelectionRectangle) {
    int column = FocusedColumnObject() ? VisibleIndexOf(FocusedColumnObject()) : -1;
    if (node) {
      if (ShiftHeld()) {
        if (column == ColumnSelectionFirst)
          RowSelectionFirst = node->Index();
        else
          RowSelectionLast = node->Index();
      } else {
        // Without Shift the range collapses to the one focused cell, which also becomes the anchor
        // for later extensions.
        RowSelectionRef = RowSelectionFirst = RowSelectionLast = node->Index();
        ColumnSelectionRef = ColumnSelectionFirst = ColumnSelectionLast = column;
      }
      if (Options().Contains(aoRowSelect)) {
        // In row-select mode the range spans the full width whatever column has the focus: five
        // visible columns give 0 to 4.
        ColumnSelectionFirst = 0;
        ColumnSelectionLast = VisibleColumnCount() - 1;
      }
    } else {
      RowSelectionRef = RowSelectionFirst = RowSelectionLast = -1;
    }
    Invalidate();
  }
  TdxTreeList::DoChangeNode(oldNode, node);
}

void TXPTreeList::DoChangeColumn(TdxTreeListNode* node, int column) {
  if (!FRightClickingInSelectionRectangle) {
    int v = VisibleIndexOf(Columns(column));
    int row = node ? node->Index() : -1;
    // Shift+Tab steps backwards through the cells and must not extend the range, hence the
    // exception for Tab. A hidden column can't be an end of the range either, so it takes the same
    // branch.
    if (!ShiftHeld() || FTabKeyDown || v < 0) {
      ColumnSelectionFirst = ColumnSelectionLast = ColumnSelectionRef = v;
      ClearSelection();
      RowSelectionFirst = RowSelectionLast = RowSelectionRef = row;
    } else if (ColumnSelectionRef < v) {
      // Moving right of the anchor: with the anchor at column 2 and the focus going to 4, the
      // range becomes 2 to 4 and the anchor's row stays with the left end.
      ColumnSelectionFirst = ColumnSelectionRef;
      ColumnSelectionLast = v;
      RowSelectionFirst = RowSelectionRef;
      RowSelectionLast = row;
    } else {
      // Moving left of the anchor, or back onto it: anchor 2 and focus 1 give 1 to 2. The row
      // bounds trade places too, so each row stays paired with its own column.
      ColumnSelectionFirst = v;
      ColumnSelectionLast = ColumnSelectionRef;
      RowSelectionFirst = row;
      RowSelectionLast = RowSelectionRef;
    }
    Invalidate();
  }
  TdxTreeList::DoChangeColumn(node, column);
}

void TXPTreeList::DoDeleteNode(TdxTreeListNode* node) {
  // The sweep's start node is remembered by a bare pointer. It is dropped before the inherited
  // handler runs, and a sweep under way is ended with its timer and mouse capture, or the next
  // move would read a node that is gone.
  if (node == StartingAreaSelectNode) {
    StartingAreaSelectNode = nullptr;
    if (SelectingArea) {
      SelectingArea = false;
      StopAutoPan();
      SetMouseCapture(false);
    }
  }
  TdxTreeList::DoDeleteNode(node);
}

bool TXPTreeList::InStreamSelection(int row, int column) const {
  int r1 = RowSelectionFirst, c1 = ColumnSelectionFirst, r2 = RowSelectionLast, c2 = ColumnSelectionLast;
  // The ends may arrive in either order, so they are put in reading order first. From row 1,
  // column 3 to row 3, column 1 the selection holds row 1 from column 3 on, the whole of row 2,
  // and row 3 up to column 1.
  if (r2 < r1 || (r2 == r1 && c2 < c1)) {
    std::swap(r1, r2);
    std::swap(c1, c2);
  }
  return (row > r1 || (row == r1 && column >= c1)) && (row < r2 || (row == r2 && column <= c2));
}

// --- drawing -----------------------------------------------------------------------------------------

bool TXPTreeList::DoDrawCell(TCanvas&, const TRect&, TdxTreeListNode* node, TdxTreeListColumn* column,
                             bool selected, bool, TColor& color, TFont& font) {
  if (!node) return false;
  bool ns = node->Selected();
  bool cs = ColumnSelected(column);
  // Styles other than the default start again from the plain colours, dropping those passed in;
  // highlighting is put back further down. The order matters: plain, then stripe, then selection,
  // each overwriting the one before.
  if (FSelectionDrawStyle != sdsDefault) {
    color = FUseLocalColor ? Color() : clWindow;
    font.SetColor(Font().Color());
  }
  if (FShowOddRowColor && node->AbsoluteIndex() % 2 == 1) color = FOddRowColor;
  // With only the selected columns drawn, highlighting would mark nothing out, so the cell keeps
  // its plain or striped colours.
  if (FDrawOnlySelectedColumns) return true;
  bool h = false;
  switch (FSelectionDrawStyle) {
    case sdsCellsOnly:
      h = ns && cs;
      if (FUseLocalColor && !h) font.SetColor(Font().Color());
      break;
    case sdsRowColumn:
      // The reading-order test works on row and column numbers alone, so the node must be selected
      // as well.
      h = FRectangularSelection ? ns && cs : ns && InStreamSelection(node->Index(), VisibleIndexOf(column));
      // Cells that share only a row or only a column with the selection get the weaker shade: a
      // fixed light grey, or the secondary colours when local colours are in use.
      if (!h && (ns || cs)) {
        if (!FUseLocalColor) {
          color = 0xE8E8E8;
        } else if (HasFocus()) {
          font.SetColor(FHighlightSecondaryTextColor);
          color = FHighlightSecondaryColor;
        } else if (!HideSelection()) {
          font.SetColor(FHideSelectionSecondaryTextColor);
          color = FHideSelectionSecondaryColor;
        }
      }
      break;
    // The spreadsheet style also lands here: the selected flag passed in decides the highlight,
    // and Paint adds the frame afterwards.
    default: h = selected; break;
  }
  if (h) {
    // When the list is unfocused and HideSelection is on, neither branch applies and the cell
    // keeps the colours chosen above.
    if (HasFocus()) {
      font.SetColor(HighlightTextColor());
      color = HighlightColor();
    } else if (!HideSelection()) {
      font.SetColor(HideSelectionTextColor());
      color = HideSelectionColor();
    }
  }
  return true;
}

void TXPTreeList::DrawBorder(TCanvas& canvas, const TRect& rect) {
  // The constructor sets lfFlat and bsNone, so this border appears only after both have been
  // changed.
  if (LookAndFeel() == lfUltraFlat && BorderStyle() != bsNone) {
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(FBorderColor);
    canvas.FrameRect(rect);
    return;
  }
  TdxTreeList::DrawBorder(canvas, rect);
}

void TXPTreeList::Paint() {
  TdxTreeList::Paint();
  // The frame inverts pixels already on the canvas, so it has to follow the inherited painting.
  // The count tests also protect DrawSpreadsheetFrame, which takes the first and last row without
  // checking for an empty list.
  if (FSelectionDrawStyle == sdsSpreadsheet && SelectedCount() > 0 && GetSelectedColumnCount() > 0)
    DrawSpreadsheetFrame(Canvas());
}

void TXPTreeList::DrawSpreadsheetFrame(TCanvas& canvas) {
  TRowList& rows = GetOrderedSelectedRows();
  TdxTreeListNode* first = rows.front();
  TdxTreeListNode* last = rows.back();
  TdxTreeListNode* top = TopVisibleNode();
  TdxTreeListNode* bottom = LastVisibleNode();
  if (!top || !bottom || !first->IsVisible() || !last->IsVisible()) return;
  // The whole selection lies below the last visible row or above the first one, so there is
  // nothing to frame.
  if (first->AbsoluteIndex() > bottom->AbsoluteIndex() || last->AbsoluteIndex() < top->AbsoluteIndex()) return;
  TdxTreeListColumn* firstColumn = VisibleColumns(ColumnSelectionFirst);
  TdxTreeListColumn* lastColumn = VisibleColumns(ColumnSelectionLast);
  if (!firstColumn || !lastColumn) return;
  TRect area = RowsRect();
  TRect a = CellRect(first, firstColumn->Index());
  TRect b = CellRect(last, lastColumn->Index());
  // An empty cell rectangle gives no position for that end of the selection, so the edge falls
  // back to the border of the rows area.
  int topEdge = a.IsEmpty() ? area.Top - 1 : a.Top - 2;
  // Left and right edges are measured on the top visible row, because the selection's own first
  // row may have no rectangle.
  int leftEdge = a.IsEmpty() && b.IsEmpty() ? area.Left - 2 : CellRect(top, firstColumn->Index()).Left - 1;
  int rightEdge = CellRect(top, lastColumn->Index()).Right - 1;
  int bottomEdge = b.IsEmpty() ? area.Bottom + 2 : b.Bottom;
  TPen& pen = canvas.Pen();
  TPenMode mode = pen.Mode();
  int width = pen.Width();
  pen.SetColor(clWhite);
  pen.SetWidth(3);
  pen.SetEndCap(pecSquare);
  pen.SetJoinStyle(pjsMiter);
  // White in XOR mode inverts what lies beneath, which keeps the frame visible on any colour. A
  // pixel covered twice turns back, so the small offsets in the strokes below matter and should be
  // changed together.
  pen.SetMode(pmXor);
  canvas.Brush().SetStyle(bsClear);
  canvas.MoveTo(rightEdge - 3, bottomEdge);
  canvas.LineTo(leftEdge - 1, bottomEdge);
  canvas.MoveTo(leftEdge, bottomEdge - 1);
  canvas.LineTo(leftEdge, topEdge - 1);
  canvas.MoveTo(leftEdge + 2, topEdge);
  canvas.LineTo(rightEdge + 2, topEdge);
  canvas.MoveTo(rightEdge, topEdge + 2);
  canvas.LineTo(rightEdge, bottomEdge - 3);
  // The small square at the bottom right corner; the strokes for the bottom and right edges stop
  // short to leave room for it.
  canvas.Rectangle(rightEdge - 1, bottomEdge - 1, rightEdge + 2, bottomEdge + 2);
  // Later drawing may use the same pen, and XOR mode left on would garble it.
  pen.SetMode(mode);
  pen.SetWidth(width);
  pen.SetEndCap(pecRound);
  pen.SetJoinStyle(pjsRound);
}

int TXPTreeList::GetHeaderColumnAt(int position) const {
  if (FDrawOnlySelectedColumns && ColumnSelectionFirst >= 0) {
    // Header positions count from the start of the range: for columns 2 to 4, position 1 is
    // visible column 3, while position 3 would be column 5 and gives -1.
    TdxTreeListColumn* column = VisibleColumns(position + ColumnSelectionFirst);
    return column && position + ColumnSelectionFirst <= ColumnSelectionLast ? column->Index() : -1;
  }
  return TdxTreeList::GetHeaderColumnAt(position);
}

int TXPTreeList::GetHeaderColumnCount() const {
  if (FDrawOnlySelectedColumns && ColumnSelectionFirst >= 0) {
    // Counting existing columns rather than subtracting the bounds keeps a range that runs past
    // the end honest: 3 to 6 with five visible columns gives 2.
    int count = 0;
    for (int v = 0; v < VisibleColumnCount(); ++v)
      if (v >= ColumnSelectionFirst && v <= ColumnSelectionLast) ++count;
    return count;
  }
  return TdxTreeList::GetHeaderColumnCount();
}

// --- keys and mouse ----------------------------------------------------------------------------------

bool TXPTreeList::IsStandardClipboardKey(WORD Key, TShiftState Shift, bool editing) {
  // While a cell editor is open these keys belong to its text, so none of them is claimed for the
  // list.
  if (Key == VK_SHIFT || Key == VK_CONTROL || Key == VK_MENU || editing) return false;
  if (Key == VK_DELETE) return true;
  // Shift+Insert and Ctrl+Insert are the older paste and copy keys; Insert alone is not claimed.
  if (Key == VK_INSERT) return Shift.Contains(ssShift) || Shift.Contains(ssCtrl);
  if (Key == 'C' || Key == 'X' || Key == 'V') return Shift.Contains(ssCtrl);
  return false;
}

bool TXPTreeList::CanProcessKey(WORD key, TShiftState shift) const {
  return !IsStandardClipboardKey(key, shift) && TdxTreeList::CanProcessKey(key, shift);
}

void TXPTreeList::KeyDown(WORD& key, TShiftState shift) {
  // Tab is tested before the inherited call, which receives the key by reference and may change
  // it.
  FTabKeyDown = key == VK_TAB;
  FInputShift = shift;
  TdxTreeList::KeyDown(key, shift);
  FInputShift = {};
  FTabKeyDown = false;
}

void TXPTreeList::KeyPress(char32_t& key) {
  // Zeroing the character keeps the inherited handler from taking Ctrl+C, Ctrl+V or Ctrl+X as
  // typed text.
  if (!Editing() && IsStandardClipboardKey(key)) key = 0;
  TdxTreeList::KeyPress(key);
}

void TXPTreeList::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  FInputShift = shift;
  // Kept in screen coordinates, which AutoPan compares with the control's bounds and the popup
  // menu opens at.
  FLastMousePos = ClientToScreen({x, y});
  TdxTreeListHitTest hit = GetHitTestInfoAt(x, y);
  TdxTreeListNode* node = GetNodeAt(x, y);
  TdxTreeListColumn* column = Columns(GetColumnAt(x, y));
  bool onCell = hit == htIcon || hit == htStateIcon || hit == htLabel || hit == htNewRowItem ||
                hit == htSummaryNodeFooter || hit == htPreview;
  if (button == mbLeft && onCell && node && column) {
    // Must be read before the inherited MouseDown, which may move the focus to the clicked cell
    // and make this true every time.
    FSameNodeClicked = node->Focused() && column->Index() == FocusedColumn();
    // Presses with Shift or Ctrl and double clicks start no sweep and are left to the inherited
    // handling.
    if (!shift.Contains(ssShift) && !shift.Contains(ssCtrl) && !shift.Contains(ssDouble) && !FDisableAreaSelect) {
      SelectingArea = true;
      StartingAreaSelectColumn = VisibleIndexOf(column);
      StartingAreaSelectNode = node;
      SetSelectionAnchor(node);
      SetMouseCapture(true);
    }
  }
  FRightClickingInSelectionRectangle = button == mbRight && node && node->Selected() && ColumnSelected(column);
  TdxTreeList::MouseDown(button, shift, x, y);
  FRightClickingInSelectionRectangle = false;
  FInputShift = {};
  // Follows the inherited call so that a flag set there does not last into the sweep, which
  // selects the nodes itself.
  if (SelectingArea) SetFlagSelect(false);
}

void TXPTreeList::MouseMove(TShiftState shift, int x, int y) {
  FLastMousePos = ClientToScreen({x, y});
  if (SelectingArea) {
    UpdateAreaSelection(x, y);
    AutoPan();
    return;
  }
  TdxTreeList::MouseMove(shift, x, y);
}

void TXPTreeList::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (SelectingArea) {
    StopAutoPan();
    SetMouseCapture(false);
    // The range is brought up to the release point before SelectingArea is cleared, since no
    // further move will do it.
    UpdateAreaSelection(x, y);
    SelectingArea = false;
    FSameNodeClicked = FSameNodeClicked && !AreaSelected;
    // A press and release on one cell is an ordinary click and goes on to the inherited handler. A
    // sweep over several cells raises only OnMouseUp, so it is not handled as a click too.
    if (AreaSelected) {
      if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
      return;
    }
  }
  TdxTreeList::MouseUp(button, shift, x, y);
}

void TXPTreeList::UpdateAreaSelection(int X, int Y) {
  AreaSelected = false;
  TdxTreeListNode* node = GetNodeAt(X, Y);
  TdxTreeListColumn* column = Columns(GetColumnAt(X, Y));
  // Off the cells the last range stays as it was, but AreaSelected has already been reset to
  // false.
  if (!node || !column || !StartingAreaSelectNode) return;
  // SetFocusedNode below can lead to DoChangeNode, which would otherwise collapse the range to one
  // cell.
  FIgnoreNodeChange = true;
  // Decided once and kept, so that BeginUpdate and EndUpdate stay paired.
  bool bracket = Options().Contains(aoMultiSelect) && !FastMouseSelection;
  if (bracket) BeginUpdate();
  int start = StartingAreaSelectNode->Index();
  int current = node->Index();
  int lo = std::min(start, current), hi = std::max(start, current);
  BeginSelection();
  for (int i = 0; i < Count(); ++i) Items(i)->SetSelected(i >= lo && i <= hi);
  EndSelection();
  int v = VisibleIndexOf(column);
  if (v < StartingAreaSelectColumn) {
    // The left column goes to First and takes its row along. A sweep from row 2, column 4 to row
    // 5, column 1 stores First as row 5, column 1 and Last as row 2, column 4, and
    // InStreamSelection sorts the ends when it needs reading order.
    ColumnSelectionFirst = v;
    ColumnSelectionLast = StartingAreaSelectColumn;
    RowSelectionFirst = current;
    RowSelectionLast = start;
  } else {
    ColumnSelectionFirst = StartingAreaSelectColumn;
    ColumnSelectionLast = v;
    RowSelectionFirst = start;
    RowSelectionLast = current;
  }
  ColumnSelectionRef = StartingAreaSelectColumn;
  AreaSelected = hi > lo || ColumnSelectionLast > ColumnSelectionFirst;
  if (bracket) EndUpdate();
  Invalidate();
  SetFocusedNode(node);
  FIgnoreNodeChange = false;
}

unsigned TXPTreeList::AutoPanInterval(int distance) {
  // Each pixel outside takes 5 ms off 200: 1 pixel gives 195, 10 give 150, and 40 or more give 0.
  // The lower clamp makes distance 0 yield 199.
  return static_cast<unsigned>(200 - std::min(std::max(5 * distance, 1), 200));
}

void TXPTreeList::StopAutoPan() {
  // The timer is disabled rather than freed, because its own callback calls this function.
  if (FAutoPanTimer) FAutoPanTimer->SetEnabled(false);
  AutoPanTimer = 0;
}

void TXPTreeList::AutoPan() {
  TPoint p = FLastMousePos;
  TRect screen = Bounds(ClientOrigin().X, ClientOrigin().Y, Width(), Height());
  int distance = 0;
  UINT msg = 0;
  int code = 0;
  // The sides are tested before top and bottom, so a pointer beyond a corner scrolls sideways
  // only. Right and Bottom lie just outside the area, which is why a pointer exactly on them
  // counts as 1 pixel away.
  if (p.X < screen.Left) {
    msg = WM_HSCROLL, code = SB_LINELEFT, distance = screen.Left - p.X;
  } else if (p.X >= screen.Right) {
    msg = WM_HSCROLL, code = SB_LINERIGHT, distance = p.X - screen.Right + 1;
  } else if (p.Y < screen.Top) {
    msg = WM_VSCROLL, code = SB_LINEUP, distance = screen.Top - p.Y;
  } else if (p.Y >= screen.Bottom) {
    msg = WM_VSCROLL, code = SB_LINEDOWN, distance = p.Y - screen.Bottom + 1;
  }
  if (msg == 0) {
    StopAutoPan();
    return;
  }
  // One line is scrolled at once; the timer armed below brings the next step.
  Perform(msg, static_cast<WPARAM>(code), 0);
  FAutoPanInterval = AutoPanInterval(distance);
  if (!FAutoPanTimer) {
    FAutoPanTimer = std::make_unique<TTimer>();
    FAutoPanTimer->SetOnTimer([this](TObject*) {
      StopAutoPan();
      // The callback arms the timer again through AutoPan, so scrolling goes on while the mouse is
      // held still. It ends when the sweep is over or the pointer is back inside.
      if (SelectingArea) {
        TPoint c = ScreenToClient(FLastMousePos);
        UpdateAreaSelection(c.X, c.Y);
        AutoPan();
      }
    });
  }
  // An interval of 0 is the shortest the timer offers.
  FAutoPanTimer->SetEnabled(false);
  // A VCL timer set to 0 never fires, so 1 is used instead, while FAutoPanInterval keeps the
  // computed 0.
  FAutoPanTimer->SetInterval(std::max(1u, FAutoPanInterval));
  FAutoPanTimer->SetEnabled(true);
  AutoPanTimer = 99;
}

void TXPTreeList::RunPopupMenu() {
  if (!FPopupMenu) return;
  TPoint p = FLastMousePos;
  FPopupMenu->Popup(p.X, p.Y);
}

}  // namespace xp
