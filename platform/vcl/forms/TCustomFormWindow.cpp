// The window side of forms: the parameters their windows are made with, the frame (non-client) area,
// translucency, the active control and the dialog keys that move the focus.
#include <algorithm>
#include <vector>

#include "platform/vcl/classes/Exceptions.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/WindowHost.h"

namespace vcl {

namespace {

// The windowed controls inside `parent`, in tab order, each followed by those inside it.
void CollectTabOrder(const TWinControl& parent, std::vector<TWinControl*>& list) {
  for (TWinControl* control : parent.TabList()) {
    // Adding a control before descending keeps a container ahead of its contents, so Tab enters a
    // panel before the controls on it.
    list.push_back(control);
    CollectTabOrder(*control, list);
  }
}

// Visible and enabled up to the form; the form itself need not show yet.
bool CanBeActive(const TWinControl& control, const TCustomForm& form) {
  for (const TControl* c = &control; c && c != &form; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

}  // namespace

TRect TCustomForm::ClientRect() const {
  // The window rectangle goes in and WM_NCCALCSIZE shrinks it in place through lParam. The result
  // is moved to the origin, so a client area from (4, 24) to (204, 124) comes back as (0, 0, 200,
  // 100); a frame larger than the window gives zero, not a negative size.
  TRect client = Rect(0, 0, Width(), Height());
  const_cast<TCustomForm*>(this)->Perform(WM_NCCALCSIZE, 0, reinterpret_cast<LPARAM>(&client));
  return Rect(0, 0, std::max(0, client.Width()), std::max(0, client.Height()));
}

void TCustomForm::WMNCHitTest(TMessage& message) {
  // Screen coordinates are signed 16-bit halves: on a monitor left of the primary one, 0xFFF6 must
  // read as -10, not 65526.
  TPoint point{static_cast<std::int16_t>(LOWORD(message.LParam)), static_cast<std::int16_t>(HIWORD(message.LParam))};
  TPoint client = ScreenToClient(point);
  TPoint offset = detail::ClientOffset(*this);
  // ClientRect starts at (0, 0), so the frame's offset comes off before the two are compared.
  client = {client.X - offset.X, client.Y - offset.Y};
  message.Result = ClientRect().Contains(client) ? HTCLIENT : HTNOWHERE;
}

void TCustomForm::CreateParams(TCreateParams& params) {
  params.Style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  params.ExStyle = 0;
  switch (borderStyle_) {
    case bsNone: params.Style |= WS_POPUP; break;
    case bsSingle: params.Style |= WS_CAPTION; break;
    case bsSizeable: params.Style |= WS_CAPTION | WS_THICKFRAME; break;
    case bsDialog:
      params.Style |= WS_POPUP | WS_CAPTION;
      params.ExStyle |= WS_EX_DLGMODALFRAME;
      break;
    case bsToolWindow:
      params.Style |= WS_CAPTION;
      params.ExStyle |= WS_EX_TOOLWINDOW;
      break;
    case bsSizeToolWin:
      params.Style |= WS_CAPTION | WS_THICKFRAME;
      params.ExStyle |= WS_EX_TOOLWINDOW;
      break;
  }
  // A form without a border has no caption to carry buttons, so its border icons are ignored.
  if (borderStyle_ != bsNone) {
    if (borderIcons_.Contains(biSystemMenu)) params.Style |= WS_SYSMENU;
    if (borderIcons_.Contains(biMinimize)) params.Style |= WS_MINIMIZEBOX;
    if (borderIcons_.Contains(biMaximize)) params.Style |= WS_MAXIMIZEBOX;
  }
  if (formStyle_ == fsStayOnTop) params.ExStyle |= WS_EX_TOPMOST;
  if (alphaBlend_) params.ExStyle |= WS_EX_LAYERED;
  params.WndParent = popupParent_;
}

void TCustomForm::SetAlphaBlend(bool value) {
  if (alphaBlend_ == value) return;
  alphaBlend_ = value;
  Invalidate();
}

void TCustomForm::SetAlphaBlendValue(std::uint8_t value) {
  if (alphaBlendValue_ == value) return;
  alphaBlendValue_ = value;
  Invalidate();
}

void TCustomForm::SetPopupParent(TCustomForm* form) {
  if (popupParent_ == form) return;
  // The free notification moves along with the pointer: Notification clears popupParent_ when that
  // form is destroyed, which keeps it from dangling.
  if (popupParent_) popupParent_->RemoveFreeNotification(*this);
  popupParent_ = form;
  if (form) form->FreeNotification(*this);
  Invalidate();
}

std::unique_ptr<TBitmap> TCustomForm::GetFormImage() {
  auto image = std::make_unique<TBitmap>();
  image->SetPixelFormat(pf24bit);
  TRect client = ClientRect();
  image->SetSize(client.Width(), client.Height());
  TPoint offset = detail::ClientOffset(*this);
  // The negative offset pushes the frame off the bitmap: with a client offset of (4, 24), painting
  // starts at (-4, -24) and the client's corner lands on pixel (0, 0).
  PaintTo(image->Canvas(), -offset.X, -offset.Y);
  return image;
}

bool TCustomForm::Active() const { return detail::ActiveForm() == this; }

void TCustomForm::SetActiveControl(TWinControl* control) {
  if (control == activeControl_) return;
  // Null passes this test and leaves the form without an active control.
  if (control && (!detail::IsWithin(*control, *this) || !CanBeActive(*control, *this)))
    throw EInvalidOperation("Cannot focus a disabled or invisible window");
  TWinControl* previous = activeControl_;
  if (previous) previous->RemoveFreeNotification(*this);
  // The new control is recorded before any message goes out, so handlers that ask for
  // ActiveControl already see it.
  activeControl_ = control;
  if (control) control->FreeNotification(*this);
  bool active = Active();
  if (previous) {
    previous->Perform(CM_EXIT);
    // Keyboard focus messages go out only while the form has the keyboard; CM_EXIT and CM_ENTER
    // are sent either way.
    if (active) previous->Perform(WM_KILLFOCUS, reinterpret_cast<WPARAM>(control));
  }
  // A handler run by CM_EXIT may have chosen another control, or destroyed this one so that
  // Notification cleared the field; entering it then would be wrong.
  if (control && activeControl_ == control) {
    control->Perform(CM_ENTER);
    if (active) control->Perform(WM_SETFOCUS, reinterpret_cast<WPARAM>(previous));
  }
  // Every control of the form hears which control has the focus now (default buttons follow it).
  if (activeControl_ == control) NotifyFocusChanged(*this, control);
}

void TCustomForm::NotifyFocusChanged(TWinControl& parent, TWinControl* focused) {
  for (int i = 0; i < parent.ControlCount(); ++i) {
    TControl* child = parent.Controls(i);
    TMessage message{CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(focused), 0};
    child->WindowProc(message);
    if (auto* windowed = dynamic_cast<TWinControl*>(child)) NotifyFocusChanged(*windowed, focused);
  }
}

void TCustomForm::SelectNext(TWinControl* current, bool forward, bool checkTabStop) {
  std::vector<TWinControl*> order;
  CollectTabOrder(*this, order);
  // The current control stays in the list even if it cannot take the focus, because its place is
  // where the search starts.
  std::erase_if(order, [&](TWinControl* c) { return c != current && (!c->CanFocus() || (checkTabStop && !c->TabStop())); });
  if (order.empty()) return;
  auto it = std::find(order.begin(), order.end(), current);
  // When current is null or not in the list, the start is chosen so that the step below wraps to
  // the proper end. With three controls, forward starts at 2 and goes to (2 + 1) % 3 = 0; backward
  // starts at 0 and goes to (0 + 3 - 1) % 3 = 2. Adding the size first keeps the unsigned index
  // from going below zero.
  std::size_t index = it == order.end() ? (forward ? order.size() - 1 : 0) : static_cast<std::size_t>(it - order.begin());
  std::size_t next = forward ? (index + 1) % order.size() : (index + order.size() - 1) % order.size();
  if (order[next] != current) order[next]->SetFocus();
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  if (operation != opRemove) return;
  // The pointer is cleared without CM_EXIT, since the control is already on its way out.
  if (component == activeControl_) activeControl_ = nullptr;
  if (component == popupParent_) popupParent_ = nullptr;
}

void TCustomForm::CMDialogKey(TMessage& message) {
  TShiftState shift = detail::KeyboardShiftState();
  if (!shift.Contains(ssAlt)) {
    switch (message.WParam) {
      case VK_TAB:
        // Ctrl+Tab leaves the switch and goes on to the inherited handler, as do the Alt
        // combinations.
        if (shift.Contains(ssCtrl)) break;
        SelectNext(activeControl_, !shift.Contains(ssShift), true);
        message.Result = 1;
        return;
      case VK_LEFT:
      case VK_RIGHT:
      case VK_UP:
      case VK_DOWN:
        if (activeControl_ && activeControl_->Parent()) {
          // Among the active control's siblings, as the arrow keys move in a group.
          auto* parent = activeControl_->Parent();
          std::vector<TWinControl*> siblings = parent->TabList();
          // Unlike Tab, the arrows ignore TabStop, so they also reach siblings that Tab skips.
          std::erase_if(siblings, [&](TWinControl* c) { return c != activeControl_ && !c->CanFocus(); });
          auto it = std::find(siblings.begin(), siblings.end(), activeControl_);
          if (it != siblings.end() && siblings.size() > 1) {
            bool forward = message.WParam == VK_RIGHT || message.WParam == VK_DOWN;
            std::size_t index = static_cast<std::size_t>(it - siblings.begin());
            std::size_t next = forward ? (index + 1) % siblings.size() : (index + siblings.size() - 1) % siblings.size();
            siblings[next]->SetFocus();
          }
          message.Result = 1;
        }
        // Without an active control an arrow key ends here, with Result untouched and the
        // inherited handler not called.
        return;
      default: break;
    }
  }
  Inherited(message);
}

TCustomForm* GetParentForm(const TControl& control) { return detail::ParentForm(control); }

}  // namespace vcl
