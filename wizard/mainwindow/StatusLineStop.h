#pragma once
// The status line's place in the Tab order. The status line is a label, which the keyboard cannot reach: while
// its text is cut, or while it is a link, this stop follows the page's controls in the Tab order. While it has
// the focus the line draws the focus frame around its text, a cut text shows whole in the hint the mouse shows
// it in, and Enter or Space on a link does what a click on the line does. The stop has no size of its own: the
// line itself shows where the focus is.
#include <string>

#include "platform/vcl/controls/TCustomControl.h"

namespace xp {
class TXPLabel;
}

namespace quenor::wizard {

class TStatusLineStop : public vcl::TCustomControl {
  VCL_CLASS(TStatusLineStop, vcl::TCustomControl)

  explicit TStatusLineStop(xp::TXPLabel& StatusLine);

  // Takes the status line's parent and visibility, and a Tab stop while its text is cut or it is a link; with
  // the focus, the hint shows the text as it is now.
  void Follow();

 protected:
  void DoEnter() override;
  void DoExit() override;
  void KeyDown(vcl::WORD& Key, vcl::TShiftState Shift) override;
  void KeyUp(vcl::WORD& Key, vcl::TShiftState Shift) override;
  // Enter stays with the link rather than going to the window's default button.
  void CMWantSpecialKey(vcl::TMessage& Message);

 private:
  bool Linked() const;
  void Reveal();

  xp::TXPLabel& FStatusLine;
  bool FEntered = false;
  // Space clicks as it is let go, as on a button, so a held key opens the link once.
  bool FSpaceDown = false;
  std::string FRevealed;  // the text the hint shows while the stop has the focus
};

}  // namespace quenor::wizard
