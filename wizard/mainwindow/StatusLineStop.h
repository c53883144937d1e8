#pragma once
// The status line's place in the Tab order. The status line is a label, which the keyboard cannot reach, and a
// reason too long for the room it has ends there in an ellipsis: while its text is cut, this stop follows the
// page's controls in the Tab order, and while it has the focus the whole text shows in the hint the mouse shows
// it in. It has no size of its own: the hint over the line is what shows where the focus is.
#include <string>

#include "platform/vcl/controls/TCustomControl.h"

namespace xp {
class TXPLabel;
}

namespace quenor::wizard {

class TStatusLineStop : public vcl::TCustomControl {
  VCL_CLASS(TStatusLineStop, vcl::TCustomControl)

  explicit TStatusLineStop(xp::TXPLabel& StatusLine);

  // Takes the status line's parent and visibility, and a Tab stop while its text is cut; with the focus, the
  // hint shows the text as it is now.
  void Follow();

 protected:
  void DoEnter() override;
  void DoExit() override;

 private:
  void Reveal();

  xp::TXPLabel& FStatusLine;
  bool FEntered = false;
  std::string FRevealed;  // the text the hint shows while the stop has the focus
};

}  // namespace quenor::wizard
