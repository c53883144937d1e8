/*
 * Turns raw window input into control messages and routes each to one control, cutting the path
 * short as soon as something takes it. Button, move and wheel input goes first to a drag under
 * way, then to the mouse hooks, then to the target that MouseTarget picks. Keys and characters go
 * first to the keyboard grab, then through the form's preview and dialog handling to the active
 * control. Capture, hot control and modifier state are kept elsewhere, so the modifiers must be
 * set before a key or character is dispatched.
 */
#include "platform/vcl/forms/FormInput.h"

#include <utility>

#include "platform/vcl/forms/DesktopWindows.h"
#include "platform/vcl/controls/input/DragDrop.h"
#include "platform/vcl/controls/input/DropFiles.h"
#include "platform/vcl/desktop/MouseActivate.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/THintWindow.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/forms/WindowHost.h"
#include "platform/vcl/forms/WindowRegions.h"
#include "platform/vcl/desktop/WindowsHooks.h"

namespace vcl::detail {

namespace {

// The point in the client area of `control`, from a point in its form's window; a control on the desktop
// (a captured one) is reached through the screen.
TPoint ToClient(const TCustomForm& form, const TControl& control, TPoint windowPoint) {
  if (DesktopRootOf(control)) return control.ScreenToClient({form.Left() + windowPoint.X, form.Top() + windowPoint.Y});
  TRect rect = ClientAreaRect(control);
  return {windowPoint.X - rect.Left, windowPoint.Y - rect.Top};
}

}  // namespace

// Searches front to back and recurses into the first child that is hit, shifting the point into
// that child's client area each time. A child at (10, 20) with a frame of 2 turns (15, 30) into
// (5, 10) inside the child and (3, 8) in its client area.
TControl& ControlAtPoint(TControl& control, TPoint clientPoint, bool allowDisabled) {
  auto* parent = dynamic_cast<TWinControl*>(&control);
  if (!parent) return control;
  // The last child is in front.
  for (int i = parent->ControlCount() - 1; i >= 0; --i) {
    TControl& child = *parent->Controls(i);
    // A disabled child is passed over, so the mouse falls to a sibling behind it or to the parent.
    // A desktop window is skipped because its position is in screen coordinates and cannot be
    // compared with this point.
    if (!child.Visible() || (!child.Enabled() && !allowDisabled) || !child.BoundsRect().Contains(clientPoint) || IsDesktopWindow(child))
      continue;
    TPoint inChild{clientPoint.X - child.Left(), clientPoint.Y - child.Top()};
    // Outside its window region a child does not count as hit, and the search goes on with the
    // siblings behind it.
    if (const TRegion* region = WindowRegionOf(child); region && !region->Contains(inChild)) continue;
    // The frame belongs to the child, not to what lies inside it.
    TPoint frame = ChildFrameOffset(child);
    TPoint inClient{inChild.X - frame.X, inChild.Y - frame.Y};
    if ((frame.X || frame.Y) && !child.ClientRect().Contains(inClient)) return child;
    return ControlAtPoint(child, inClient, allowDisabled);
  }
  return control;
}

namespace {

// The control the mouse talks to: the capture (when it is in this form), else the control under it.
TControl& MouseTarget(TCustomForm& form, TPoint windowPoint) {
  TControl* capture = CaptureControl();
  // A capture held in another form is ignored here, and the control under the point is used
  // instead.
  if (capture && IsWithin(*capture, form)) return *capture;
  TPoint offset = ClientOffset(form);
  return ControlAtPoint(form, {windowPoint.X - offset.X, windowPoint.Y - offset.Y});
}

// Each coordinate is cut to 16 bits, so a captured control's negative position, such as -5,
// travels as 0xFFFB and must be read back as signed.
LPARAM PointParam(TPoint point) { return MAKELPARAM(point.X, point.Y); }

TPoint ToScreen(const TCustomForm& form, TPoint windowPoint) { return {form.Left() + windowPoint.X, form.Top() + windowPoint.Y}; }

// The mouse is seen at the point; a drag under way takes the message.
bool Dragged(TCustomForm& form, UINT msg, TPoint windowPoint) {
  SetCursorPosSeen(ToScreen(form, windowPoint));
  return DragMouseMessage(msg, ToScreen(form, windowPoint));
}

bool Hooked(TCustomForm& form, UINT msg, TPoint windowPoint, TControl& target) {
  return MouseHooksSwallow(msg, ToScreen(form, windowPoint), &target, HTCLIENT);
}

// The mouse is over `control` now: the one it left hears CM_MOUSELEAVE, the new one CM_MOUSEENTER.
void TrackHot(TCustomForm& form, TControl* control) {
  TControl* previous = HotControl(form);
  if (previous == control) return;
  // Stored before the messages go out, so a handler that leads back here with the same control
  // finds nothing to change and no message is sent twice.
  SetHotControl(form, control);
  if (previous) previous->Perform(CM_MOUSELEAVE);
  if (control) control->Perform(CM_MOUSEENTER);
}

}  // namespace

void DispatchMouseButton(TCustomForm& form, UINT msg, TPoint windowPoint, WPARAM flags) {
  detail::CancelHint();
  if (Dragged(form, msg, windowPoint)) return;
  TControl& target = MouseTarget(form, windowPoint);
  if (Hooked(form, msg, windowPoint, target)) return;
  target.Perform(msg, flags, PointParam(ToClient(form, target, windowPoint)));
  // Only a right release that neither a drag nor a hook took goes on to ask for a context menu,
  // and that message carries screen coordinates.
  if (msg != WM_RBUTTONUP) return;
  // Looked up again: the release may have changed or freed the control that had the mouse.
  TControl& under = MouseTarget(form, windowPoint);
  under.Perform(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(&under), PointParam(ToScreen(form, windowPoint)));
}

LRESULT DispatchMouseActivate(TCustomForm& form, UINT msg, TPoint windowPoint, LRESULT hitTest) {
  SetCursorPosSeen(ToScreen(form, windowPoint));
  // Outside the client area the form itself is asked, even while a control holds the capture.
  TControl& target = hitTest == HTCLIENT ? MouseTarget(form, windowPoint) : form;
  return target.Perform(WM_MOUSEACTIVATE, 0, MAKELPARAM(static_cast<int>(hitTest), static_cast<int>(msg)));
}

void DispatchMouseMove(TCustomForm& form, TPoint windowPoint, WPARAM flags) {
  if (Dragged(form, WM_MOUSEMOVE, windowPoint)) return;
  TControl& target = MouseTarget(form, windowPoint);
  if (Hooked(form, WM_MOUSEMOVE, windowPoint, target)) return;
  TPoint offset = ClientOffset(form);
  // Looked up without regard to the capture: hints and enter/leave messages follow the control
  // under the mouse, while the move itself may go to the captured one.
  TControl& hot = ControlAtPoint(form, {windowPoint.X - offset.X, windowPoint.Y - offset.Y});
  TrackHot(form, &hot);
  detail::HintMouseMove(hot, ToScreen(form, windowPoint));
  target.Perform(WM_MOUSEMOVE, flags, PointParam(ToClient(form, target, windowPoint)));
}

void DispatchMouseWheel(TCustomForm& form, TPoint windowPoint, int delta, WPARAM flags) {
  if (Dragged(form, WM_MOUSEWHEEL, windowPoint)) return;
  TControl& target = MouseTarget(form, windowPoint);
  if (Hooked(form, WM_MOUSEWHEEL, windowPoint, target)) return;
  TPoint screen = ToScreen(form, windowPoint);
  // The delta passes through 16 bits so that its sign does not spill further up: -120 becomes
  // 0xFF88 in the high word, above the flags in the low word.
  WPARAM wparam = (flags & 0xFFFF) | (static_cast<WPARAM>(static_cast<std::uint16_t>(delta)) << 16);
  target.Perform(WM_MOUSEWHEEL, wparam, PointParam(screen));
}

void DispatchMouseLeave(TCustomForm& form) {
  TrackHot(form, nullptr);
  detail::CancelHint();
}

namespace {

// The window under the mouse may choose the cursor itself (WM_SETCURSOR); false when it leaves the choice
// to the controls' Cursor.
bool CursorChosenBy(TWinControl& window, TCursor& cursor) {
  TCursor chosen = crDefault;
  struct Choice {
    TCursor* saved;
    ~Choice() { detail::CursorChoice() = saved; }
  } choice{std::exchange(detail::CursorChoice(), &chosen)};
  WPARAM handle = reinterpret_cast<WPARAM>(window.HandleAllocated() ? window.Handle() : nullptr);
  if (!window.Perform(WM_SETCURSOR, handle, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE))) return false;
  // A window that handled the message without naming a cursor gets the arrow, so the caller is not
  // handed crDefault.
  cursor = chosen == crDefault ? crArrow : chosen;
  return true;
}

}  // namespace

TCursor CursorAt(TCustomForm& form, TPoint windowPoint) {
  if (TCursor drag = DragCursorNow(); drag != crDefault) return drag;
  if (Screen().Cursor() != crDefault) return Screen().Cursor();
  TControl& target = MouseTarget(form, windowPoint);
  for (TControl* control = &target; control; control = control->Parent())
    if (auto* window = dynamic_cast<TWinControl*>(control)) {
      // Only the nearest windowed control is asked, then the loop ends whatever it answered.
      if (TCursor chosen = crDefault; CursorChosenBy(*window, chosen)) return chosen;
      break;
    }
  // crDefault means no choice of its own, so the nearest ancestor with another cursor decides.
  for (const TControl* control = &target; control; control = control->Parent())
    if (control->Cursor() != crDefault) return control->Cursor();
  return crArrow;
}

namespace {

bool IsDialogKey(WORD key) {
  return key == VK_TAB || key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN ||
         key == VK_RETURN || key == VK_ESCAPE;
}

// Expects a key that passed IsDialogKey. Tab and the arrows are settled by the dialog code alone,
// which leaves Enter and Escape for CM_WANTSPECIALKEY.
bool WantsKey(TWinControl& control, WORD key) {
  LRESULT code = control.Perform(WM_GETDLGCODE, key);
  if (code & DLGC_WANTALLKEYS) return true;
  if (key == VK_TAB) return code & DLGC_WANTTAB;
  if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) return code & DLGC_WANTARROWS;
  return control.Perform(CM_WANTSPECIALKEY, key) != 0;
}

// Without an active control the form is the target, which is why the preview steps compare the
// two: otherwise the form would get the same message twice.
TWinControl& KeyTarget(TCustomForm& form) {
  TWinControl* active = form.ActiveControl();
  return active ? *active : form;
}

// Not owned: whoever sets it must clear it with SetKeyboardGrab(nullptr) before the object goes
// away.
TKeyboardGrab* keyboardGrab = nullptr;

bool AsksForContextMenu(WORD key, TShiftState shift) {
  // The intersection drops everything but the three modifiers, so a held mouse button does not
  // matter, while Ctrl+Shift+F10 does not match.
  const TShiftState modifiers = shift * TShiftState{ssShift, ssCtrl, ssAlt};
  return (key == VK_APPS && modifiers.Empty()) || (key == VK_F10 && modifiers == TShiftState{ssShift});
}

}  // namespace

void SetKeyboardGrab(TKeyboardGrab* grab) { keyboardGrab = grab; }
TKeyboardGrab* KeyboardGrab() { return keyboardGrab; }

bool DispatchKey(TCustomForm& form, UINT msg, WORD key) {
  if (keyboardGrab) return keyboardGrab->GrabbedKey(msg, key);
  bool alt = KeyboardShiftState().Contains(ssAlt);
  // The incoming message only tells press from release; the Alt state picks the form sent, so
  // WM_KEYDOWN with Alt held goes out as WM_SYSKEYDOWN.
  UINT sent = msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN)
                                                        : (alt ? WM_SYSKEYUP : WM_KEYUP);
  TWinControl& target = KeyTarget(form);
  bool down = sent == WM_KEYDOWN || sent == WM_SYSKEYDOWN;
  if (form.KeyPreview() && &target != &form && form.Perform(sent, key) != 0) return true;
  // Offered on the press only, and before the control sees the key; if the form does not use it,
  // the control still gets it below.
  if (down && IsDialogKey(key) && !WantsKey(target, key) && form.Perform(CM_DIALOGKEY, key) != 0) return true;
  if (target.Perform(sent, key) != 0) return true;
  if (!down || !AsksForContextMenu(key, KeyboardShiftState())) return false;
  // The focus may have moved while the key was handled.
  TWinControl& focused = KeyTarget(form);
  // The point (-1, -1) marks a request from the keyboard, with no mouse position.
  focused.Perform(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(&focused), MAKELPARAM(-1, -1));
  return true;
}

void DispatchChar(TCustomForm& form, char32_t character) {
  if (keyboardGrab) {
    keyboardGrab->GrabbedChar(character);
    return;
  }
  TWinControl& target = KeyTarget(form);
  bool alt = KeyboardShiftState().Contains(ssAlt);
  if (alt) {
    // With Alt held the character is only an accelerator: it is dropped if no one takes it and
    // does not reach the control as WM_CHAR.
    form.Perform(CM_DIALOGCHAR, character);
    return;
  }
  if (form.KeyPreview() && &target != &form && form.Perform(WM_CHAR, character) != 0) return;
  bool wantsChars = target.Perform(WM_GETDLGCODE) & (DLGC_WANTCHARS | DLGC_WANTALLKEYS);
  // Control characters such as Backspace (0x08) are not tried as accelerators and go straight to
  // the control.
  if (!wantsChars && character >= 0x20 && form.Perform(CM_DIALOGCHAR, character) != 0) return;
  target.Perform(WM_CHAR, character);
}

namespace {

// Climbs from the innermost enabled control at the point up to the form, ignoring any mouse
// capture.
TWinControl* DropTarget(TCustomForm& form, TPoint windowPoint) {
  TPoint offset = ClientOffset(form);
  TControl* control = &ControlAtPoint(form, {windowPoint.X - offset.X, windowPoint.Y - offset.Y});
  for (; control; control = control->Parent())
    if (auto* windowed = dynamic_cast<TWinControl*>(control); windowed && AcceptsDroppedFiles(*windowed))
      return windowed;
  return nullptr;
}

}  // namespace

bool AcceptsDrop(TCustomForm& form, TPoint windowPoint) { return DropTarget(form, windowPoint) != nullptr; }

bool DispatchDrop(TCustomForm& form, TPoint windowPoint, const std::vector<std::string>& files) {
  TWinControl* target = DropTarget(form, windowPoint);
  if (!target || files.empty()) return false;
  // Lives on the stack, so the handle in the message is valid only until Perform returns.
  TDropFiles drop{files, ToClient(form, *target, windowPoint)};
  target->Perform(WM_DROPFILES, reinterpret_cast<WPARAM>(&drop));
  return true;
}

}  // namespace vcl::detail

namespace vcl {

// The stacking order runs bottom to top, hence the reverse walk. The first visible form containing
// the point decides: if it is disabled the answer is null, not a control of a form it covers.
TControl* FindDragTarget(TPoint screenPos, bool allowDisabled) {
  const std::vector<TCustomForm*>& stack = detail::StackingOrder();
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
    TCustomForm& form = **it;
    if (!form.Visible() || !Bounds(form.Left(), form.Top(), form.Width(), form.Height()).Contains(screenPos)) continue;
    if (!form.Enabled() && !allowDisabled) return nullptr;
    TPoint offset = detail::ClientOffset(form);
    // With the form at (100, 200) and a client offset of (4, 26), screen point (150, 230) becomes
    // (46, 4).
    TPoint client{screenPos.X - form.Left() - offset.X, screenPos.Y - form.Top() - offset.Y};
    return &detail::ControlAtPoint(form, client, allowDisabled);
  }
  return nullptr;
}

}  // namespace vcl
