#pragma once
// What the drop-down lists of the combo boxes share while one is open: a thread mouse hook that closes the
// list on presses outside it, a main-window hook that closes it when the program loses the activation,
// and a link in the combo's window procedure that hands the list's keys and the wheel to the list while
// the combo keeps the keyboard focus. One list is open at a time. Also the small steps both combos take.
#include <functional>
#include <string>

#include "platform/vcl/controls/TWinControl.h"
#include "platform/vcl/desktop/WindowsHooks.h"

namespace xp {

class TPopupListHooks {
 public:
  struct TCallbacks {
    // The mouse messages outside the list that close it.
    std::function<bool(vcl::UINT msg)> closesOn;
    // The keys that go to the list.
    std::function<bool(vcl::WORD key)> isListKey;
    // Close without taking the item: a closing press outside, the program losing the activation, or
    // another list opening.
    std::function<void()> cancel;
    // After a closing press outside has cancelled: whether it came down on the combo itself.
    std::function<void(bool onCombo)> closingPress;
  };

  explicit TPopupListHooks(vcl::TWinControl& list) : list_(list) {}
  ~TPopupListHooks() { Remove(); }
  TPopupListHooks(const TPopupListHooks&) = delete;
  TPopupListHooks& operator=(const TPopupListHooks&) = delete;

  // Closes the list that is open now, unless it is this one.
  void CloseOtherList();
  // The mouse hook, the program's hook and the combo's window procedure.
  void Install(vcl::TWinControl& combo, TCallbacks callbacks);
  // Every hook and link is taken back; the combo gets its window procedure again.
  void Remove();

 private:
  vcl::LRESULT PopupMouseHook(int code, vcl::WPARAM wParam, vcl::LPARAM lParam);
  bool AppMessageHook(vcl::TMessage& message);
  void HookParentWindow();
  // Only while the list still belongs to its combo: a list taken out of it no longer reaches it.
  void UnhookParentWindow();
  void ParentWindowProc(vcl::TMessage& message);

  vcl::TWinControl& list_;
  vcl::TWinControl* combo_ = nullptr;
  TCallbacks callbacks_;
  std::function<void(vcl::TMessage&)> oldWindowProc_;
  bool parentHooked_ = false;
  vcl::HHOOK mouseHook_ = nullptr;
  int appHook_ = 0;
  bool installed_ = false;
};

// The control's bounds on the screen.
vcl::TRect ScreenRectOf(const vcl::TControl& control);
// Moves a popup of the size back from the right and bottom edges of the monitor under its corner; it is
// never flipped above its combo.
void KeepOnMonitor(int& x, int& y, int width, int height);
// One item up or down, within 0 .. count - 1.
int StepItemIndex(int index, bool up, int count);
// The text less its last character (a surrogate pair counting as one).
void DropLastCharacter(std::string& text);
std::string CharacterToUtf8(char32_t key);

}  // namespace xp
