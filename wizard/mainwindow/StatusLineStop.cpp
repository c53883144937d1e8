#include "wizard/mainwindow/StatusLineStop.h"

#include "controls/basic/simple/XPLabels.h"
#include "platform/vcl/classes/TClassBuilder.h"

namespace quenor::wizard {

VCL_DEFINE_CLASS(TStatusLineStop) { c.Message(vcl::CM_WANTSPECIALKEY, &TStatusLineStop::CMWantSpecialKey); }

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
  SetTabStop(Linked() || (FStatusLine.RevealCaptionInHint() && FStatusLine.CaptionCut()));
  SetVisible(true);
  if (FEntered && FStatusLine.Caption() != FRevealed) Reveal();
}

bool TStatusLineStop::Linked() const { return static_cast<bool>(FStatusLine.OnClick); }

void TStatusLineStop::Reveal() {
  FRevealed = FStatusLine.Caption();
  FStatusLine.RevealCaption();
}

void TStatusLineStop::DoEnter() {
  vcl::TCustomControl::DoEnter();
  FEntered = true;
  FStatusLine.SetFocusFrame(true);
  Reveal();
}

void TStatusLineStop::DoExit() {
  vcl::TCustomControl::DoExit();
  FEntered = false;
  FSpaceDown = false;
  FStatusLine.SetFocusFrame(false);
  FStatusLine.ConcealCaption();
}

void TStatusLineStop::KeyDown(vcl::WORD& Key, vcl::TShiftState Shift) {
  vcl::TCustomControl::KeyDown(Key, Shift);
  if (Key == vcl::VK_SPACE) FSpaceDown = true;
  if (Key != vcl::VK_RETURN || !Linked()) return;
  Key = 0;
  FStatusLine.Click();
}

void TStatusLineStop::KeyUp(vcl::WORD& Key, vcl::TShiftState Shift) {
  vcl::TCustomControl::KeyUp(Key, Shift);
  if (Key != vcl::VK_SPACE) return;
  const bool due = FSpaceDown && Linked();
  FSpaceDown = false;
  if (!due) return;
  Key = 0;
  FStatusLine.Click();
}

void TStatusLineStop::CMWantSpecialKey(vcl::TMessage& Message) {
  Inherited(Message);
  if (Message.WParam == vcl::VK_RETURN && Linked()) Message.Result = 1;
}

}  // namespace quenor::wizard
