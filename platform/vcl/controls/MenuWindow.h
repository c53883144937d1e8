#pragma once
// Menus on the screen. TrackPopupMenu shows a popup menu as a topmost desktop window at a screen point
// and runs its modal interaction: the arrow keys, Home and End move over the enabled items (wrapping,
// skipping separators and disabled items), Enter chooses, Escape and Left close a level, Right opens a
// sub-menu, a typed letter chooses the item it underlines ("&"), or steps through several; the mouse
// selects what it rests on, opens sub-menus and chooses on release. A press outside the menu, the
// program losing the activation or another form taking the keyboard closes it. While it shows, the
// keyboard is the menu's and the other windows keep running.
#include <memory>

#include "platform/vcl/controls/Menus.h"
#include "platform/vcl/controls/TCustomControl.h"

namespace vcl {

namespace detail {
class TMenuTracker;
}

// One level of a menu on the screen: the items of one menu item, drawn in the classic look.
class TMenuWindow : public TCustomControl {
  VCL_CLASS(TMenuWindow, TCustomControl)

  TMenuWindow(TMenuItem& items, detail::TMenuTracker& tracker);
  ~TMenuWindow() override;

  TMenuItem& Items() const { return items_; }
  // The selected item's index, -1 for none.
  int Selected() const { return selected_; }
  void SetSelected(int index);
  // The item's rectangle in client coordinates; empty for an item that does not show.
  TRect ItemRect(int index) const;
  // The item under the client point, -1 for none.
  int ItemAt(TPoint clientPoint) const;
  // Sizes the window for its items and the screen's resolution.
  void Measure();

 protected:
  void Paint() override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  void PaintItem(int index);

  TMenuItem& items_;
  detail::TMenuTracker& tracker_;
  int selected_ = -1;
  // Item tops and heights, in client coordinates.
  std::vector<int> tops_, heights_;
  int frame_ = 0, gutter_ = 0, textWidth_ = 0, shortCutWidth_ = 0, arrowWidth_ = 0;
};

// Shows the menu at the screen point and runs it until an item is chosen (answered) or the menu is
// closed (null). The presenter menus use unless another is set (Menus.h); with no event loop to run it
// the menu is closed at once.
TMenuItem* TrackPopupMenu(TPopupMenu& menu, TPoint screenPoint);

namespace detail {
// The innermost menu window that shows now, or null.
TMenuWindow* ShownMenuWindow();
}  // namespace detail

}  // namespace vcl
