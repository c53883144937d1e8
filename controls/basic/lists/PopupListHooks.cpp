/*
 * Taps three message paths while a list is open: a mouse hook, a hook on the application's main
 * window and a replaced WindowProc on the combo. Install stores the callbacks and records this
 * object in OpenList, through which another list's CloseOtherList reaches cancel; Remove undoes
 * all of it. The callbacks decide what closes the list and do the closing. The free functions at
 * the end serve placement, stepping and UTF-16 text.
 */
#include "controls/basic/lists/PopupListHooks.h"

#include <algorithm>

#include "platform/core/text/Text.h"
#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/forms/MonitorInfo.h"
#include "platform/vcl/forms/TApplication.h"

namespace xp {

using namespace vcl;

namespace {

// The hooks of the list that is open.
TPopupListHooks* OpenList = nullptr;

bool IsKeyboardMessage(UINT msg) { return msg >= WM_KEYDOWN && msg <= WM_KEYDOWN + 9; }

}  // namespace

// Relies on the other list's cancel to end in its own Remove, which clears OpenList before this
// list installs itself.
void TPopupListHooks::CloseOtherList() {
  if (OpenList && OpenList != this && OpenList->callbacks_.cancel) OpenList->callbacks_.cancel();
}

void TPopupListHooks::Install(TWinControl& combo, TCallbacks callbacks) {
  if (installed_) return;
  combo_ = &combo;
  callbacks_ = std::move(callbacks);
  mouseHook_ = SetWindowsHookEx(WH_MOUSE, [this](int code, WPARAM wParam, LPARAM lParam) {
    return PopupMouseHook(code, wParam, lParam);
  }, nullptr, 0);
  appHook_ = Application().HookMainWindow([this](TMessage& message) { return AppMessageHook(message); });
  HookParentWindow();
  OpenList = this;
  installed_ = true;
}

void TPopupListHooks::Remove() {
  if (!installed_) return;
  // Lowered first, so a nested or repeated Remove returns at once.
  installed_ = false;
  UnhookParentWindow();
  Application().UnhookMainWindow(appHook_);
  UnhookWindowsHookEx(mouseHook_);
  mouseHook_ = nullptr;
  if (OpenList == this) OpenList = nullptr;
}

void TPopupListHooks::HookParentWindow() {
  if (parentHooked_) return;
  oldWindowProc_ = combo_->WindowProc;
  combo_->WindowProc = [this](TMessage& message) { ParentWindowProc(message); };
  parentHooked_ = true;
}

void TPopupListHooks::UnhookParentWindow() {
  if (!parentHooked_) return;
  parentHooked_ = false;
  if (list_.Parent() == combo_) combo_->WindowProc = oldWindowProc_;
}

// Never claims the message: the program goes on handling its deactivation.
bool TPopupListHooks::AppMessageHook(TMessage& message) {
  if (message.Msg == WM_ACTIVATEAPP && callbacks_.cancel) callbacks_.cancel();
  return false;
}

LRESULT TPopupListHooks::PopupMouseHook(int code, WPARAM wParam, LPARAM lParam) {
  // Closing removes this hook: the handle to pass on is taken first.
  const HHOOK hook = mouseHook_;
  // A message that is merely peeked at comes round again when it is removed; acting now would
  // handle the press twice.
  if (code == HC_NOREMOVE) return CallNextHookEx(hook, code, wParam, lParam);
  const auto* info = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
  const bool inside = ScreenRectOf(list_).Contains(info->pt);
  const auto msg = static_cast<UINT>(wParam);
  if (!inside && list_.Visible() && callbacks_.closesOn && callbacks_.closesOn(msg)) {
    // Measured before cancel runs, so that closingPress learns where the press landed at the time.
    const bool onCombo = ScreenRectOf(*combo_).Contains(info->pt);
    if (callbacks_.cancel) callbacks_.cancel();
    if (callbacks_.closingPress) callbacks_.closingPress(onCombo);
    return CallNextHookEx(hook, code, wParam, lParam);
  }
  if (msg == WM_MOUSEMOVE && !inside) return 0;
  return CallNextHookEx(hook, code, wParam, lParam);
}

// The combo keeps the focus: the list's keys and the wheel are performed on the list, typed characters
// stay the combo's.
void TPopupListHooks::ParentWindowProc(TMessage& message) {
  // The copy keeps the procedure alive while it runs, even if the message closes the list and a
  // new Install overwrites oldWindowProc_.
  auto old = oldWindowProc_;
  // WM_SYSKEYDOWN goes to the list whatever the key, WM_KEYDOWN only for the keys isListKey
  // accepts; key releases and characters fall through to the old procedure.
  const bool listKey =
      IsKeyboardMessage(message.Msg) &&
      (message.Msg == WM_SYSKEYDOWN || (message.Msg == WM_KEYDOWN && callbacks_.isListKey &&
                                        callbacks_.isListKey(static_cast<WORD>(message.WParam))));
  if (listKey || message.Msg == WM_MOUSEWHEEL) {
    message.Result = list_.Perform(message.Msg, message.WParam, message.LParam);
    return;
  }
  old(message);
}

TRect ScreenRectOf(const TControl& control) {
  TPoint origin = control.ClientToScreen({0, 0});
  return Bounds(origin.X, origin.Y, control.Width(), control.Height());
}

void KeepOnMonitor(int& x, int& y, int width, int height) {
  MONITORINFO monitor;
  GetMonitorInfoAt({x, y}, monitor);
  // With a right edge of 1920, a popup 300 wide asked for at 1700 moves to 1620.
  if (x + width > monitor.rcMonitor.Right) x = monitor.rcMonitor.Right - width;
  if (y + height > monitor.rcMonitor.Bottom) y = monitor.rcMonitor.Bottom - height;
}

int StepItemIndex(int index, bool up, int count) {
  // Stepping down from -1 (no item) gives 0; at index 4 of 5 it stays at 4.
  return up ? std::max(index - 1, 0) : std::min(index + 1, count - 1);
}

void DropLastCharacter(std::string& text) {
  std::u16string wide = win::Utf8ToUtf16(text);
  if (wide.empty()) return;
  // A low surrogate at the end means two units go: U+1F600 is D83D DE00, and DE00 masked gives
  // DC00.
  const bool pair = wide.size() >= 2 && (wide.back() & 0xFC00) == 0xDC00;
  wide.resize(wide.size() - (pair ? 2 : 1));
  text = win::Utf16ToUtf8(wide);
}

std::string CharacterToUtf8(char32_t key) {
  if (key <= 0xFFFF) return win::Utf16ToUtf8(std::u16string(1, static_cast<char16_t>(key)));
  // U+1F600 less 0x10000 is 0xF600: the upper ten bits, 0x3D, give D83D and the lower ten, 0x200,
  // give DE00.
  return win::Utf16ToUtf8(std::u16string{static_cast<char16_t>(0xD800 + ((key - 0x10000) >> 10)),
                                         static_cast<char16_t>(0xDC00 + ((key - 0x10000) & 0x3FF))});
}

}  // namespace xp
