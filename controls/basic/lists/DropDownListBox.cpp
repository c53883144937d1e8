/*
 * Turns mouse and key input on an open drop-down list into a moving current item and a final
 * Close, which a derived class supplies. MouseDown and MouseMove set the item under the pointer;
 * MouseUp and KeyDown end the session. WMLButtonUp wraps the inherited handling of a release, so
 * that a Click raised inside it is just noted, and Close can fetch that note through
 * TakeChosenByRelease before it is dropped.
 */
#include "controls/basic/lists/DropDownListBox.h"

#include <utility>

#include "controls/basic/lists/PopupListHooks.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/forms/DesktopWindows.h"
#include "platform/vcl/desktop/InputTypes.h"

namespace xp {

using namespace vcl;

VCL_DEFINE_CLASS(TDropDownListBox) {
  c.Message(WM_LBUTTONUP, &TDropDownListBox::WMLButtonUp);
  c.Message(CM_WANTSPECIALKEY, &TDropDownListBox::CMWantSpecialKey);
}

TDropDownListBox::TDropDownListBox() {
  TControlStyle style = ControlStyle();
  style.Include(csNoDesignVisible);
  SetControlStyle(style);
  SetVisible(false);
  SetTabStop(false);
  FFrameColor = clWindowFrame;
}

void TDropDownListBox::ShowAt(int x, int y, int width, int height, const std::string& comboText) {
  KeepOnMonitor(x, y, width, height);
  SetWindowPos(*this, HWND_TOPMOST, x, y, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
  SetTopIndex(ItemIndex());
  SetVisible(true);
  ++FSuppressChange;
  Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(comboText.c_str()));
  --FSuppressChange;
}

void TDropDownListBox::Click() {
  // During a release the choice waits for Close; a click from elsewhere goes to the combo at once.
  if (fReleasing) fChosenByRelease = true;
  else ItemChosen();
}

bool TDropDownListBox::TakeChosenByRelease() { return std::exchange(fChosenByRelease, false); }

void TDropDownListBox::WMLButtonUp(TMessage& message) {
  fReleasing = true;
  // The destructor clears both marks even when a handler throws, so an untaken choice cannot leak
  // into the next release.
  struct Lower {
    TDropDownListBox& list;
    ~Lower() { list.fReleasing = list.fChosenByRelease = false; }
  } lower{*this};
  Inherited(message);  // inside the list, the platform's click marks the item chosen
}

int TDropDownListBox::ItemUnder(int x, int y) {
  int i = GetItemAtPos({x, y}, false);
  // An index past the items counts as none: with 5 items an answer of 5 becomes -1.
  return i >= 0 && i < Count() ? i : -1;
}

void TDropDownListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (IsPointOnScrollBar({x, y})) return;
  TCustomXPListBox::MouseDown(button, shift, x, y);
  if (int i = ItemUnder(x, y); i >= 0) {
    FItemIndexByMouse = true;
    SetItemIndex(i);
  }
}

void TDropDownListBox::MouseMove(TShiftState shift, int x, int y) {
  if (IsPointOnScrollBar({x, y})) return;
  if (int i = ItemUnder(x, y); i >= 0 && i != ItemIndex()) {
    FItemIndexByMouse = true;
    SetItemIndex(i);
  }
  TCustomXPListBox::MouseMove(shift, x, y);
}

// A release commits the current item, wherever the button comes up.
void TDropDownListBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomXPListBox::MouseUp(button, shift, x, y);
  if (button == mbLeft) Close(true);
}

void TDropDownListBox::KeyDown(WORD& key, TShiftState shift) {
  if ((key == VK_RETURN || key == VK_ESCAPE) && shift.Empty()) {
    Close(key == VK_RETURN);
    // A zero key tells the caller that the key is used up.
    key = 0;
    return;
  }
  TCustomXPListBox::KeyDown(key, shift);
}

void TDropDownListBox::CMWantSpecialKey(TMessage& message) {
  Inherited(message);
  if (message.WParam == VK_RETURN || message.WParam == VK_ESCAPE) message.Result = 1;
}

}  // namespace xp
