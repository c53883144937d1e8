// How controls answer input messages: mouse buttons, moves and the wheel on every control, keys,
// characters and the focus on windowed controls.
#include "platform/vcl/classes/Exceptions.h"
#include "platform/vcl/controls/menus/Actions.h"
#include "platform/vcl/controls/menus/Menus.h"
#include "platform/vcl/desktop/MouseActivate.h"
#include "platform/vcl/forms/TCustomHint.h"
#include "platform/vcl/forms/ModalState.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/WindowHost.h"

namespace vcl {

namespace {

// Right and middle messages are listed; whatever else comes, such as the mouse message
// WMMouseActivate unpacks, counts as the left button.
TMouseButton ButtonOf(UINT msg) {
  switch (msg) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK: return mbRight;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK: return mbMiddle;
    default: return mbLeft;
  }
}

// Each half of LParam is a signed 16-bit number. A captured mouse can be left of or above the
// control, so 0xFFFF must read as -1 and not as 65535.
int X(LPARAM lParam) { return static_cast<std::int16_t>(LOWORD(lParam)); }
int Y(LPARAM lParam) { return static_cast<std::int16_t>(HIWORD(lParam)); }

}  // namespace

bool TControl::MouseCapture() const { return detail::CaptureControl() == this; }

// Letting go does nothing unless this control holds the capture, so it can't take the mouse from
// another control.
void TControl::SetMouseCapture(bool capture) {
  if (capture)
    detail::SetCaptureControl(this);
  else if (MouseCapture())
    detail::SetCaptureControl(nullptr);
}

// A left press sets csClicked and the release turns it into Click. On a release the order is
// capture, Click, MouseUp; on a press it is capture, csClicked, DblClick, MouseDown.
void TControl::WMMouseButton(TMessage& message) {
  TMouseButton button = ButtonOf(message.Msg);
  TShiftState shift = detail::KeyboardShiftState() + MouseFlagsToShiftState(message.WParam);
  int x = X(message.LParam), y = Y(message.LParam);
  bool up = message.Msg == WM_LBUTTONUP || message.Msg == WM_RBUTTONUP || message.Msg == WM_MBUTTONUP;
  bool twice = message.Msg == WM_LBUTTONDBLCLK || message.Msg == WM_RBUTTONDBLCLK || message.Msg == WM_MBUTTONDBLCLK;
  if (up) {
    if (ControlStyle().Contains(csCaptureMouse)) SetMouseCapture(false);
    // Without a press seen here first, csClicked is missing and a release is no click. The flag
    // goes before Click runs, so a handler that pumps messages doesn't meet it again. A press
    // dragged out of the client area and released there clears the flag without a click.
    if (button == mbLeft && ControlState().Contains(csClicked)) {
      SetControlState(ControlState() - TControlState{csClicked});
      if (ClientRect().Contains({x, y})) Click();
    }
    MouseUp(button, shift, x, y);
    return;
  }
  // Taken before any handler runs, so that the release comes here even if the mouse has left the
  // control by then.
  if (ControlStyle().Contains(csCaptureMouse)) SetMouseCapture(true);
  if (button == mbLeft && ControlStyle().Contains(csClickEvents))
    SetControlState(ControlState() + TControlState{csClicked});
  if (twice) {
    // MouseDown gets ssDouble even when the control doesn't want double clicks. The second press
    // has also set csClicked above, so its release can click again.
    shift.Include(ssDouble);
    if (ControlStyle().Contains(csDoubleClicks)) DblClick();
  }
  MouseDown(button, shift, x, y);
}

void TControl::WMMouseMove(TMessage& message) {
  MouseMove(detail::KeyboardShiftState() + MouseFlagsToShiftState(message.WParam), X(message.LParam),
            Y(message.LParam));
}

void TControl::WMMouseWheel(TMessage& message) {
  // The high word is signed: 0xFF88 is -120, a notch down.
  auto delta = static_cast<std::int16_t>(HIWORD(static_cast<LPARAM>(message.WParam)));
  TShiftState shift = detail::KeyboardShiftState() + MouseFlagsToShiftState(LOWORD(static_cast<LPARAM>(message.WParam)));
  // A wheel message nobody handles here climbs to the parent with its parameters unchanged, and
  // the parent's answer becomes the result.
  if (DoMouseWheel(shift, delta, {X(message.LParam), Y(message.LParam)}))
    message.Result = 1;
  else if (Parent())
    message.Result = Parent()->Perform(message.Msg, message.WParam, message.LParam);
}

void TControl::WMMouseActivate(TMessage& message) {
  // The message carries no position: LParam holds the hit test in its low word and the mouse
  // message in its high word. The cursor is therefore asked for directly.
  TPoint at = ScreenToClient(GetCursorPos());
  auto mouseMsg = static_cast<UINT>(HIWORD(message.LParam));
  // The enumeration is cast straight to the message result, so its values must stay equal to the
  // MA_ constants; this checks the first and the last of them.
  static_assert(static_cast<LRESULT>(maActivate) == MA_ACTIVATE &&
                static_cast<LRESULT>(maNoActivateAndEat) == MA_NOACTIVATEANDEAT);
  message.Result = static_cast<LRESULT>(MouseActivate(ButtonOf(mouseMsg), detail::KeyboardShiftState(), at.X, at.Y,
                                                      static_cast<std::int16_t>(LOWORD(message.LParam))));
}

// The control is asked first, then each parent in turn until one answers something other than
// maDefault. The point goes through screen coordinates at each step, so every handler sees it
// relative to its own control. With no answer at all the result stays maDefault.
TMouseActivate TControl::MouseActivate(TMouseButton button, TShiftState shift, int x, int y, int hitTest) {
  TMouseActivate answer = maDefault;
  if (OnMouseActivate) OnMouseActivate(this, button, shift, x, y, hitTest, answer);
  if (answer != maDefault || !parent_) return answer;
  TPoint inParent = parent_->ScreenToClient(ClientToScreen({x, y}));
  return parent_->MouseActivate(button, shift, inParent.X, inParent.Y, hitTest);
}

void TControl::CMMouseEnter(TMessage&) {
  if (OnMouseEnter) OnMouseEnter(this);
}

void TControl::CMMouseLeave(TMessage&) {
  if (OnMouseLeave) OnMouseLeave(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

// The control doesn't own the menu. It asks to be told of the menu's end, so that Notification can
// clear the pointer, and withdraws that request from the old menu. SetCustomHint keeps the same
// pairing.
void TControl::SetPopupMenu(TPopupMenu* menu) {
  if (popupMenu_ == menu) return;
  if (popupMenu_) popupMenu_->RemoveFreeNotification(*this);
  popupMenu_ = menu;
  if (menu) menu->FreeNotification(*this);
}

void TControl::SetCustomHint(TCustomHint* hint) {
  if (customHint_ == hint) return;
  if (customHint_) customHint_->RemoveFreeNotification(*this);
  customHint_ = hint;
  if (hint) hint->FreeNotification(*this);
}

// Drops references to a component that is going away, before they can dangle. For an action the
// whole link goes, after which Action() returns null.
void TControl::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == opRemove && component && component == popupMenu_) popupMenu_ = nullptr;
  if (operation == opRemove && component && component == customHint_) customHint_ = nullptr;
  if (operation == opRemove && component && actionLink_ && component == actionLink_->Action()) actionLink_.reset();
}

TBasicAction* TControl::Action() const { return actionLink_ ? actionLink_->Action() : nullptr; }

void TControl::SetAction(TBasicAction* action) {
  if (Action() == action) return;
  // Must come before the link is reset or given the new action, because Action() reads the old one
  // from the link.
  if (TBasicAction* old = Action()) old->RemoveFreeNotification(*this);
  // Taking the action away leaves caption, hint and the rest as the action last set them.
  if (!action) {
    actionLink_.reset();
    return;
  }
  // The link is made once and kept for later actions. Its callback passes false for checkDefaults,
  // so a later change of the action overwrites the control's properties.
  if (!actionLink_) {
    actionLink_ = CreateActionLink();
    actionLink_->OnChange = [this](TObject* sender) {
      if (actionLink_ && sender == actionLink_->Action()) ActionChange(sender, false);
    };
  }
  actionLink_->SetAction(action);
  action->FreeNotification(*this);
  // While the control is being loaded, values it already has win over the action's.
  ActionChange(action, ComponentState().Contains(csLoading));
}

void TControl::InitiateAction() {
  if (actionLink_) actionLink_->Update();
}

std::unique_ptr<TControlActionLink> TControl::CreateActionLink() { return std::make_unique<TControlActionLink>(this); }

// With checkDefaults only properties still at their defaults are taken over: a control named
// Button1 with the caption "Button1" gets the action's caption, while one captioned "Save all"
// keeps its own. Enabled and Visible count as default while true. Senders that are not a
// TCustomAction change nothing.
void TControl::ActionChange(TObject* sender, bool checkDefaults) {
  auto* action = dynamic_cast<TCustomAction*>(sender);
  if (!action) return;
  if (!checkDefaults || Caption().empty() || Caption() == Name()) SetCaption(action->Caption());
  if (!checkDefaults || Enabled()) SetEnabled(action->Enabled());
  if (!checkDefaults || Hint().empty()) SetHint(action->Hint());
  if (!checkDefaults || Visible()) SetVisible(action->Visible());
}

void TControl::DoContextPopup(TPoint mousePos, bool& handled) {
  if (OnContextPopup) OnContextPopup(this, mousePos, handled);
}

void TControl::WMContextMenu(TMessage& message) {
  // A result already set means the message has been answered.
  if (message.Result != 0) return;
  TPoint screen{X(message.LParam), Y(message.LParam)};
  // The menu key sends -1 in both halves of LParam. That point is handed to OnContextPopup
  // unconverted, so a handler can tell the keyboard from the mouse.
  const bool fromKeyboard = screen.X == -1 && screen.Y == -1;
  const TPoint client = fromKeyboard ? screen : ScreenToClient(screen);
  bool handled = false;
  if (fromKeyboard || ClientRect().Contains(client)) {
    DoContextPopup(client, handled);
    // A handler that sets handled suppresses the menu, and the message still counts as answered
    // below.
    TPopupMenu* menu = handled ? nullptr : GetPopupMenu();
    if (menu) {
      ReleaseCapture();
      menu->SetPopupComponent(this);
      // The keyboard's menu opens at the control's top-left corner.
      if (fromKeyboard) screen = ClientToScreen({0, 0});
      handled = true;
      // The result is set before the menu opens, and neither the message nor the control is
      // touched after Popup returns.
      message.Result = 1;
      menu->Popup(screen.X, screen.Y);
      return;
    }
  }
  // The parent gets the original parameters, so a keyboard request is still one there and opens
  // the parent's menu at the parent's corner.
  if (handled)
    message.Result = 1;
  else if (Parent())
    message.Result = Parent()->Perform(WM_CONTEXTMENU, message.WParam, message.LParam);
}

bool TControl::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
  bool handled = false;
  if (OnMouseWheel) OnMouseWheel(this, shift, wheelDelta, mousePos, handled);
  if (handled) return true;
  // Fine wheels send parts of a notch; the rest waits for the next message.
  wheelAccumulator_ += wheelDelta;
  // One call for each full notch of 120, with the sign kept. Two messages of 60 give nothing and
  // then one step up; a single -250 gives two steps down and leaves -10. The result is the answer
  // of the last step.
  while (wheelAccumulator_ >= WHEEL_DELTA || wheelAccumulator_ <= -WHEEL_DELTA) {
    const bool down = wheelAccumulator_ < 0;
    wheelAccumulator_ += down ? WHEEL_DELTA : -WHEEL_DELTA;
    handled = down ? DoMouseWheelDown(shift, mousePos) : DoMouseWheelUp(shift, mousePos);
  }
  return handled;
}

bool TControl::DoMouseWheelDown(TShiftState shift, TPoint mousePos) {
  bool handled = false;
  if (OnMouseWheelDown) OnMouseWheelDown(this, shift, mousePos, handled);
  return handled;
}

bool TControl::DoMouseWheelUp(TShiftState shift, TPoint mousePos) {
  bool handled = false;
  if (OnMouseWheelUp) OnMouseWheelUp(this, shift, mousePos, handled);
  return handled;
}

// A form has the focus itself only while none of its controls is the active one.
bool TWinControl::Focused() const {
  TCustomForm* form = detail::ParentForm(*this);
  if (!form || !form->Active()) return false;
  return form == this ? !form->ActiveControl() : form->ActiveControl() == this;
}

// One disabled ancestor is enough to refuse the focus, even if the control itself is enabled.
bool TWinControl::CanFocus() const {
  if (!Showing()) return false;
  for (const TControl* control = this; control; control = control->Parent())
    if (!control->Enabled()) return false;
  return true;
}

// Callers should test CanFocus first, as this throws for a control that can't take the focus or
// has no form. The form is made active before its active control is changed.
void TWinControl::SetFocus() {
  TCustomForm* form = detail::ParentForm(*this);
  if (!CanFocus() || !form) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  detail::SetActiveForm(form);
  if (form != this) form->SetActiveControl(this);
}

// Also applies when the focus is on a control inside this one.
void TWinControl::RemoveFocus() {
  TCustomForm* form = detail::ParentForm(*this);
  if (form && form != this && ContainsControl(form->ActiveControl())) form->SetActiveControl(nullptr);
}

// Handlers get the key by reference. The changed key is written back to the message, and a key set
// to 0 counts as swallowed, which the result of 1 reports. WMKeyUp and WMChar follow the same
// rule.
void TWinControl::WMKeyDown(TMessage& message) {
  auto key = static_cast<WORD>(message.WParam);
  KeyDown(key, detail::KeyboardShiftState());
  message.WParam = key;
  message.Result = key == 0;
}

void TWinControl::WMKeyUp(TMessage& message) {
  auto key = static_cast<WORD>(message.WParam);
  KeyUp(key, detail::KeyboardShiftState());
  message.WParam = key;
  message.Result = key == 0;
}

void TWinControl::WMChar(TMessage& message) {
  // Characters are read with 32 bits, so one message can hold any code point.
  auto key = static_cast<char32_t>(message.WParam);
  KeyPress(key);
  message.WParam = key;
  message.Result = key == 0;
}

void TWinControl::KeyDown(WORD& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(WORD& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(char32_t& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}

void TWinControl::CMEnter(TMessage&) { DoEnter(); }
void TWinControl::CMExit(TMessage&) { DoExit(); }

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

// A focused control usually looks different.
void TWinControl::WMSetFocus(TMessage&) { Invalidate(); }
void TWinControl::WMKillFocus(TMessage&) { Invalidate(); }

// Dialog keys and characters have no meaning to the control itself; they are offered to its
// children.
void TWinControl::CMDialogKey(TMessage& message) { Broadcast(message); }
void TWinControl::CMDialogChar(TMessage& message) { Broadcast(message); }

}  // namespace vcl
