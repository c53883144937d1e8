// The tree list's mouse and keyboard handling.
#include <algorithm>

#include "platform/vcl/desktop/SystemParameters.h"
#include "platform/vcl/grid/TCustomdxTreeListControl.h"

namespace vcl {

namespace {
constexpr WORD VK_F2 = 0x71;
}

// A derived class can answer false to keep a key from the list; KeyDown then leaves the key
// unchanged.
bool TCustomdxTreeListControl::CanProcessKey(WORD, TShiftState) const { return true; }

void TCustomdxTreeListControl::WMGetDlgCode(TMessage& message) {
  // Without these flags a dialog would use the arrows to move between controls. Tab is asked for
  // just when it is to move between columns.
  message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | (options_.Contains(aoTabThrough) ? DLGC_WANTTAB : 0);
}

void TCustomdxTreeListControl::FocusRow(TdxTreeListNode* node, TShiftState shift) {
  if (!node) return;
  if (options_.Contains(aoMultiSelect) && shift.Contains(ssShift)) {
    // The anchor stays put over repeated Shift moves, so the range grows and shrinks from the same
    // row.
    if (!anchor_) anchor_ = focused_ ? focused_ : node;
    SelectNodes(anchor_, node);
  } else if (options_.Contains(aoMultiSelect) && shift.Contains(ssCtrl)) {
    // Ctrl moves the focus alone.
  } else {
    BeginSelection();
    ClearSelection();
    node->SetSelected(true);
    EndSelection();
    anchor_ = node;
  }
  SetFocusedNode(node);
}

void TCustomdxTreeListControl::MoveFocusBy(int rows, TShiftState shift) {
  int count = VisibleRowCount();
  if (count == 0) return;
  int current = focused_ ? VisibleRowIndex(focused_) : -1;
  // Without a focused visible row any move goes to the first one. Otherwise the target is held
  // inside the list: row 8 of 10 moved by 5 gives 13, cut to 9.
  int target = std::clamp(current < 0 ? 0 : current + rows, 0, count - 1);
  FocusRow(VisibleRows(target), shift);
}

void TCustomdxTreeListControl::KeyDown(WORD& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  // The inherited handler runs first and may set the key to 0, which means it has been dealt with.
  if (key == 0 || !CanProcessKey(key, shift)) return;
  int page = RowCountInView();
  switch (key) {
    case VK_UP: MoveFocusBy(-1, shift); break;
    case VK_DOWN: MoveFocusBy(1, shift); break;
    case VK_PRIOR: MoveFocusBy(-page, shift); break;
    case VK_NEXT: MoveFocusBy(page, shift); break;
    case VK_HOME:
      // Moving by the full row count is sure to overshoot, and the clamp in MoveFocusBy turns that
      // into the first row, or the last one for End.
      if (shift.Contains(ssCtrl) || options_.Contains(aoRowSelect) || VisibleColumnCount() <= 1)
        MoveFocusBy(-VisibleRowCount(), shift);
      else if (VisibleColumns(0))
        SetFocusedColumn(VisibleColumns(0)->Index());
      break;
    case VK_END:
      if (shift.Contains(ssCtrl) || options_.Contains(aoRowSelect) || VisibleColumnCount() <= 1)
        MoveFocusBy(VisibleRowCount(), shift);
      else if (VisibleColumns(VisibleColumnCount() - 1))
        SetFocusedColumn(VisibleColumns(VisibleColumnCount() - 1)->Index());
      break;
    case VK_LEFT:
    case VK_RIGHT: {
      bool right = key == VK_RIGHT;
      int number = FocusedNumber();
      // In the first column, or with whole-row selection, the arrows work on the tree first: Right
      // expands, Left collapses, and Left on a collapsed node goes to its parent. When none of
      // these applies they move between columns.
      bool onTree = number <= 0 || options_.Contains(aoRowSelect);
      if (onTree && focused_) {
        if (right && focused_->HasChildren() && !focused_->Expanded()) {
          focused_->SetExpanded(true);
          break;
        }
        if (!right && focused_->Expanded()) {
          focused_->SetExpanded(false);
          break;
        }
        if (!right && focused_->Parent()) {
          FocusRow(focused_->Parent(), {});
          break;
        }
      }
      if (!options_.Contains(aoRowSelect)) {
        TdxTreeListColumn* next = VisibleColumns(number + (right ? 1 : -1));
        if (next) SetFocusedColumn(next->Index());
      }
      break;
    }
    case VK_ADD:
      if (focused_) focused_->SetExpanded(true);
      break;
    case VK_SUBTRACT:
      if (focused_) focused_->SetExpanded(false);
      break;
    case VK_TAB:
      if (options_.Contains(aoTabThrough)) {
        TdxTreeListColumn* next = VisibleColumns(FocusedNumber() + (shift.Contains(ssShift) ? -1 : 1));
        if (next) SetFocusedColumn(next->Index());
      }
      break;
    case VK_RETURN:
    case VK_F2: ShowEditor(); break;
    // Leaves the key as it is, so that keys not handled here can be used elsewhere.
    default: return;
  }
  key = 0;
}

void TCustomdxTreeListControl::KeyPress(char32_t& key) {
  TCustomControl::KeyPress(key);
  // Control characters, space and Delete's character do not start an edit.
  if (key < 32 || key == U' ' || key == 127) return;
  if (options_.Contains(aoEditing) && !Editing() && focused_) {
    char32_t first = key;
    // The character goes to the new editor as its first input, so it is cleared here to keep it
    // from being used twice.
    key = 0;
    ShowEditorFor(focused_, focusedColumn_, first);
  }
}

void TCustomdxTreeListControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (CanFocus() && !Focused()) SetFocus();
  // Comes before the hit test, so the node and column are looked up after whatever closing the
  // editor changes.
  if (Editing()) HideEditor(true);
  TdxTreeListHitTest hit = GetHitTestInfoAt(x, y);
  TdxTreeListNode* node = GetNodeAt(x, y);
  if (hit == htButton && node && button == mbLeft && !shift.Contains(ssDouble)) {
    // A click on the expand button leaves focus and selection to the tree list's handling of the
    // change.
    node->SetExpanded(!node->Expanded());
  } else if (node && (button == mbLeft || !node->selected_)) {
    int column = GetColumnAt(x, y);
    // Must be taken before the focus moves below, or the clicked cell would count as already
    // focused.
    bool focusedCell = node == focused_ && column == focusedColumn_;
    if (button == mbLeft && options_.Contains(aoMultiSelect) && shift.Contains(ssCtrl)) {
      node->SetSelected(!node->selected_);
      anchor_ = node;
      SetFocusedNode(node);
    } else {
      FocusRow(node, shift);
      // A left press without Shift arms selecting by dragging, which MouseMove carries out from
      // the anchor.
      flagSelect_ = button == mbLeft && options_.Contains(aoMultiSelect) && !shift.Contains(ssShift);
    }
    if (column >= 0) SetFocusedColumn(column);
    // The first click on a cell focuses it; a later one on its label arms the editor, which opens
    // when the button is released.
    pendingEdit_ = button == mbLeft && focusedCell && !shift.Contains(ssDouble) && hit == htLabel;
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TCustomdxTreeListControl::MouseMove(TShiftState shift, int x, int y) {
  if (flagSelect_ && shift.Contains(ssLeft) && anchor_) {
    TRect rows = RowsRect();
    // A pointer outside the rows counts as on the nearest edge: with rows from 20 to 200, y = 250
    // becomes 199. The inner max keeps the upper bound from falling below the lower one, which
    // std::clamp requires.
    int cy = std::clamp(y, rows.Top, std::max(rows.Top, rows.Bottom - 1));
    TdxTreeListNode* node = GetNodeAt(std::clamp(x, rows.Left, std::max(rows.Left, rows.Right - 1)), cy);
    if (node && node != focused_) {
      // Dragging to another row turns the click into a selection, so no editor opens on release.
      pendingEdit_ = false;
      SelectNodes(anchor_, node);
      SetFocusedNode(node);
    }
  }
  TCustomControl::MouseMove(shift, x, y);
}

void TCustomdxTreeListControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  flagSelect_ = false;
  bool edit = pendingEdit_ && button == mbLeft;
  pendingEdit_ = false;
  TCustomControl::MouseUp(button, shift, x, y);
  // The release must be over the focused cell, so sliding off it cancels the edit.
  if (edit && GetNodeAt(x, y) == focused_ && GetColumnAt(x, y) == focusedColumn_) ShowEditor();
}

void TCustomdxTreeListControl::DblClick() {
  TCustomControl::DblClick();
  // Keeps the release that ends the double click from opening the editor as well.
  pendingEdit_ = false;
  if (!focused_) return;
  if (focused_->HasChildren())
    focused_->SetExpanded(!focused_->Expanded());
  else
    ShowEditor();
}

bool TCustomdxTreeListControl::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
  if (TCustomControl::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
  if (editor_ && editor_->WantsMouseWheel()) return false;
  // Three lines are used if the system setting cannot be read.
  unsigned lines = 3;
  SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  // One notch of 120 at 3 lines moves the top row from 10 to 7. Multiplying before dividing lets
  // half a notch still count: 60 * 3 / 120 is 1.
  SetTopIndex(topIndex_ - wheelDelta * static_cast<int>(lines) / WHEEL_DELTA);
  return true;
}

}  // namespace vcl
