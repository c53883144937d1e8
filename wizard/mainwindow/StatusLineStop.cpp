#include "wizard/mainwindow/StatusLineStop.h"

#include "controls/basic/simple/XPLabels.h"
#include "platform/vcl/classes/TClassBuilder.h"

namespace quenor::wizard {

VCL_DEFINE_CLASS(TStatusLineStop) {}

TStatusLineStop::TStatusLineStop(xp::TXPLabel& StatusLine) : FStatusLine(StatusLine) {
  SetName("StatusLineStop");
  // No room of its own on the page: the page's layout leaves the status line what the controls above it leave.
  SetBounds(0, 0, 0, 0);
  SetVisible(false);
}

void TStatusLineStop::Follow() {
  vcl::TWinControl* parent = FStatusLine.Parent();
  const bool shown = parent && FStatusLine.Visible();
  // Hidden or taken from its parent, the stop gives up the focus, and with it the hint.
  if (!shown) SetVisible(false);
  SetParent(parent);
  if (!shown) return;
  SetTabStop(FStatusLine.RevealCaptionInHint() && FStatusLine.CaptionCut());
  SetVisible(true);
  if (FEntered && FStatusLine.Caption() != FRevealed) Reveal();
}

void TStatusLineStop::Reveal() {
  FRevealed = FStatusLine.Caption();
  FStatusLine.RevealCaption();
}

void TStatusLineStop::DoEnter() {
  vcl::TCustomControl::DoEnter();
  FEntered = true;
  Reveal();
}

void TStatusLineStop::DoExit() {
  vcl::TCustomControl::DoExit();
  FEntered = false;
  FStatusLine.ConcealCaption();
}

}  // namespace quenor::wizard
