#pragma once
// Menus on the screen. TrackPopupMenu shows a popup menu as a topmost desktop window at a screen point
// and runs its modal interaction: the arrow keys, Home and End move over the enabled items (wrapping,
// skipping separators and disabled items), Enter chooses, Escape and Left close a level, Right opens a
// sub-menu, a typed letter chooses the item it underlines ("&"), or steps through several; the mouse
// selects what it rests on, opens sub-menus and chooses on release. A press outside the menu, the
// program losing the activation or another form taking the keyboard closes it. While it shows, the
// keyboard is the menu's and the other windows keep running. Resting the mouse on an item opens its
// sub-menu, or closes another item's, only after the menu delay, so that crossing items on the way
// into an open sub-menu keeps it; a click or a key opens at once. A level taller than the work area
// scrolls: arrows at its top and bottom scroll it while the mouse rests on them, as do the wheel and
// the keys' selection.
#include <memory>

#include "platform/vcl/controls/menus/Menus.h"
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
  // Caps the height; items that do not fit then scroll between an arrow at the top and one at the bottom.
  void LimitHeight(int height);
  bool Scrolls() const { return arrowBand_ > 0; }
  // The rectangles of the arrows, empty when the level does not scroll.
  TRect UpArrowRect() const;
  TRect DownArrowRect() const;
  // Scrolls by whole items (negative: up), as far as there are items to show.
  void ScrollBy(int items);
  void ScrollIntoView(int index);

 protected:
  void Paint() override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;

 private:
  void PaintItem(int index);
  // Where the items show, between the arrows.
  TRect ViewRect() const;
  int MaxScroll() const;
  void SetScroll(int pixels);

  TMenuItem& items_;
  detail::TMenuTracker& tracker_;
  int selected_ = -1;
  // Item tops and heights, in client coordinates.
  std::vector<int> tops_, heights_;
  int frame_ = 0, gutter_ = 0, textWidth_ = 0, shortCutWidth_ = 0, arrowWidth_ = 0;
  // The items' height, the arrows' height (0: no scrolling) and how far the items are scrolled up.
  int contentHeight_ = 0, arrowBand_ = 0, scroll_ = 0;
};

// Shows the menu at the screen point and runs it until an item is chosen (answered) or the menu is
// closed (null). The presenter menus use unless another is set (Menus.h); with no event loop to run it
// the menu is closed at once.
TMenuItem* TrackPopupMenu(TPopupMenu& menu, TPoint screenPoint);

// How long the mouse rests on an item before its sub-menu opens, in milliseconds.
inline constexpr unsigned kMenuShowDelay = 400;
// How often an arrow of a scrolling menu scrolls it by an item while the mouse rests on it.
inline constexpr unsigned kMenuScrollInterval = 100;

namespace detail {
// The innermost menu window that shows now, or null.
TMenuWindow* ShownMenuWindow();
}  // namespace detail

}  // namespace vcl
