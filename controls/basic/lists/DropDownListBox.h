#pragma once
// The drop-down list of a combo box, shared by the themed combo and the grid pack's combo: hidden and out
// of the tab order until it pops up, its current item following the mouse (not on its scroll bar). A
// release of the left button closes it with a commit, and a release inside chooses the item only after
// the list has closed (OnCloseUp, then OnChange and OnSelect); Enter commits, Escape cancels.
#include <string>

#include "controls/basic/lists/XPLists.h"

namespace xp {

class TDropDownListBox : public TCustomXPListBox {
  VCL_CLASS(TDropDownListBox, TCustomXPListBox)

  TDropDownListBox();

  // Hides the list; a success commits the current item to the combo, a cancel brings the list back to
  // the combo's text.
  virtual void Close(bool success) = 0;
  void Click() override;
  // Enter and Escape are the list's own.
  void CMWantSpecialKey(vcl::TMessage& message);

 protected:
  // Shows the list topmost at the screen point in the size given, moved in from the monitor's right and
  // bottom edges (at the bottom it slides up over the combo), scrolled to its current item, which
  // follows the combo's text without a click.
  void ShowAt(int x, int y, int width, int height, const std::string& comboText);

 protected:
  // The combo takes the current item as its text, with OnChange and OnSelect.
  virtual void ItemChosen() = 0;
  // True once, when the release that closes the list chose its item: the commit then goes through
  // ItemChosen.
  bool TakeChosenByRelease();
  bool FocusOnClick() const override { return false; }
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void MouseMove(vcl::TShiftState shift, int x, int y) override;
  void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void KeyDown(vcl::WORD& key, vcl::TShiftState shift) override;
  void WMLButtonUp(vcl::TMessage& message);

 private:
  // The item under a point of the list, when there is one.
  int ItemUnder(int x, int y);

  bool fReleasing = false;
  bool fChosenByRelease = false;
};

}  // namespace xp
