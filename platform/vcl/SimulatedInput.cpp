/*
 * Plays mouse, wheel and keyboard input into windows as Qt events. Mouse and wheel calls turn a
 * point on a form or control into a Spot, which names the window with its local and screen
 * coordinates, and send the event straight to that window. Keys are translated from virtual-key
 * codes and go through qt_handleKeyEvent. All mouse events take their time from the shared
 * eventClock, and the gaps put into it tell single clicks from double ones.
 */
#include "platform/vcl/SimulatedInput.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <stdexcept>

#include "platform/vcl/controls/TControl.h"
#include "platform/vcl/forms/DesktopWindowHost.h"
#include "platform/vcl/forms/DesktopWindows.h"
#include "platform/vcl/forms/FormWindow.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/WindowHost.h"

// Qt's own route for the desktop's keys, the one its test library takes: a window-system event, which Qt
// drops for a window that a modal one blocks, as it drops a person's keys there.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                                    const QString& text = QString(), bool autorepeat = false, ushort count = 1);

namespace vcl::input {

namespace {

// The desktop's clock for mouse events: presses far apart, so that only DoubleClick makes double clicks.
qint64 eventClock = 1'000'000;

// Throws rather than returning null, so callers can use the window without a test.
detail::FormWindow& WindowFor(TCustomForm& form) {
  detail::FormWindow* window = detail::WindowOf(form);
  if (!window) throw std::logic_error("the form " + form.Name() + " has no window");
  return *window;
}

// Takes the keys out of the shift state and ignores mouse buttons in it; HeldOf does the reverse.
Qt::KeyboardModifiers ModifiersOf(TShiftState shift) {
  Qt::KeyboardModifiers modifiers;
  if (shift.Contains(ssShift)) modifiers |= Qt::ShiftModifier;
  if (shift.Contains(ssCtrl)) modifiers |= Qt::ControlModifier;
  if (shift.Contains(ssAlt)) modifiers |= Qt::AltModifier;
  return modifiers;
}

Qt::MouseButton ButtonOf(TMouseButton button) {
  switch (button) {
    case mbRight: return Qt::RightButton;
    case mbMiddle: return Qt::MiddleButton;
    // Covers mbLeft and any other value.
    default: return Qt::LeftButton;
  }
}

Qt::MouseButtons HeldOf(TShiftState held) {
  Qt::MouseButtons buttons;
  if (held.Contains(ssLeft)) buttons |= Qt::LeftButton;
  if (held.Contains(ssRight)) buttons |= Qt::RightButton;
  if (held.Contains(ssMiddle)) buttons |= Qt::MiddleButton;
  return buttons;
}

// A window and a point in it, with the point's place on the screen.
struct Spot {
  QWindow* window = nullptr;
  TPoint at, screen;
};

Spot SpotOf(TCustomForm& form, TPoint windowPoint) {
  // Adds the form's position to get the screen point: (10, 20) on a form at (100, 50) is (110, 70)
  // on the screen.
  return {&WindowFor(form), windowPoint, {form.Left() + windowPoint.X, form.Top() + windowPoint.Y}};
}

// A control on a desktop window of its own (a menu, a drop-down list) takes the mouse there.
Spot SpotOf(const TControl& control, TPoint clientPoint) {
  const TPoint screen = control.ClientToScreen(clientPoint);
  if (TWinControl* root = detail::DesktopRootOf(control)) {
    QWindow* window = detail::DesktopWindowOf(*root);
    const TPoint origin = detail::DesktopScreenPos(*root);
    // Without a window for the root, the point falls through to the route by the control's form.
    if (window) return {window, {screen.X - origin.X, screen.Y - origin.Y}, screen};
  }
  return SpotOf(FormOf(control), WindowPoint(control, clientPoint));
}

void SendMouse(const Spot& spot, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, TShiftState shift) {
  QMouseEvent event(type, QPointF(spot.at.X, spot.at.Y), QPointF(spot.screen.X, spot.screen.Y), button, buttons,
                    ModifiersOf(shift));
  event.setTimestamp(static_cast<quint64>(eventClock));
  // Delivery is synchronous: the handlers have run when this returns.
  QCoreApplication::sendEvent(spot.window, &event);
}

void SendMouse(TCustomForm& form, QEvent::Type type, TPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
               TShiftState shift) {
  // Finds the window and screen position anew for each event, so a form that moved in between gets
  // current coordinates.
  SendMouse(SpotOf(form, at), type, button, buttons, shift);
}

void ClickAt(const Spot& spot, TMouseButton button, TShiftState shift) {
  SendMouse(spot, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, shift);
  // A second on from the last event, so that this press does not pair with an earlier one.
  eventClock += 1000;
  const Qt::MouseButton pressed = ButtonOf(button);
  SendMouse(spot, QEvent::MouseButtonPress, pressed, pressed, shift);
  // Qt's set of held buttons describes the state after the event: a press includes its own button,
  // a release no longer does.
  SendMouse(spot, QEvent::MouseButtonRelease, pressed, Qt::NoButton, shift);
}

// The desktop's key for a virtual-key code, and the character it types.
struct QtKey {
  int key = 0;
  QString text;
};

// Gives the Qt key and text for a virtual-key code, throwing for a code it does not map.
QtKey QtKeyOf(WORD vk, TShiftState shift) {
  const bool ctrl = shift.Contains(ssCtrl), upper = shift.Contains(ssShift);
  if (vk >= 'A' && vk <= 'Z') {
    const char letter = static_cast<char>(upper ? vk : vk - 'A' + 'a');
    // Letter codes have the same values in Qt. With Ctrl the text is the control character: Ctrl+C
    // gives 'C' - 'A' + 1, which is 3.
    return {vk, ctrl ? QString(QChar(vk - 'A' + 1)) : QString(QChar(letter))};
  }
  if (vk >= '0' && vk <= '9') return {vk, ctrl ? QString() : QString(QChar(vk))};
  // Numpad digits become the same Qt keys as the top row: VK_NUMPAD0 + 7 gives Qt::Key_7 and the
  // text "7".
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return {Qt::Key_0 + (vk - VK_NUMPAD0), QString(QChar('0' + vk - VK_NUMPAD0))};
  // Covers F1 to F24, which are consecutive in both numberings.
  if (vk >= VK_F1 && vk <= VK_F1 + 23) return {Qt::Key_F1 + (vk - VK_F1), {}};
  switch (vk) {
    case VK_BACK: return {Qt::Key_Backspace, QStringLiteral("\b")};
    // Qt has a key of its own for Shift+Tab.
    case VK_TAB: return {upper ? Qt::Key_Backtab : Qt::Key_Tab, QStringLiteral("\t")};
    case VK_RETURN: return {Qt::Key_Return, QStringLiteral("\r")};
    case VK_ESCAPE: return {Qt::Key_Escape, QStringLiteral("\x1b")};
    case VK_SPACE: return {Qt::Key_Space, QStringLiteral(" ")};
    case VK_SHIFT: return {Qt::Key_Shift, {}};
    case VK_CONTROL: return {Qt::Key_Control, {}};
    case VK_MENU: return {Qt::Key_Alt, {}};
    case VK_PRIOR: return {Qt::Key_PageUp, {}};
    case VK_NEXT: return {Qt::Key_PageDown, {}};
    case VK_END: return {Qt::Key_End, {}};
    case VK_HOME: return {Qt::Key_Home, {}};
    case VK_LEFT: return {Qt::Key_Left, {}};
    case VK_UP: return {Qt::Key_Up, {}};
    case VK_RIGHT: return {Qt::Key_Right, {}};
    case VK_DOWN: return {Qt::Key_Down, {}};
    case VK_INSERT: return {Qt::Key_Insert, {}};
    case VK_DELETE: return {Qt::Key_Delete, {}};
    case VK_APPS: return {Qt::Key_Menu, {}};
    default: throw std::invalid_argument("no scripted key for virtual-key code " + std::to_string(vk));
  }
}

// The event is addressed to the form's window, not to one of its controls.
void SendKey(TCustomForm& form, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  qt_handleKeyEvent(&WindowFor(form), type, key, modifiers, text);
}

}  // namespace

// Goes by way of the screen, which the control and the form have in common: screen point (130, 90)
// with the form at (100, 50) gives (30, 40).
TPoint WindowPoint(const TControl& control, TPoint clientPoint) {
  const TCustomForm& form = FormOf(control);
  const TPoint screen = control.ClientToScreen(clientPoint);
  return {screen.X - form.Left(), screen.Y - form.Top()};
}

TPoint CentreOf(const TControl& control) {
  // Whole-number halves: a client width of 75 gives 37.
  return WindowPoint(control, {control.ClientWidth() / 2, control.ClientHeight() / 2});
}

TCustomForm& FormOf(const TControl& control) {
  TCustomForm* form = GetParentForm(control);
  if (!form) throw std::logic_error("the control " + control.Name() + " is on no form");
  return *form;
}

void Press(TCustomForm& form, TPoint windowPoint, TMouseButton button, TShiftState shift) {
  // Moves the clock on, so that two calls of Press do not make a double click. Release leaves the
  // clock alone and carries the time of the press.
  eventClock += 1000;
  const Qt::MouseButton pressed = ButtonOf(button);
  SendMouse(form, QEvent::MouseButtonPress, windowPoint, pressed, pressed, shift);
}

void Release(TCustomForm& form, TPoint windowPoint, TMouseButton button, TShiftState shift) {
  SendMouse(form, QEvent::MouseButtonRelease, windowPoint, ButtonOf(button), Qt::NoButton, shift);
}

void MoveTo(TCustomForm& form, TPoint windowPoint, TShiftState held) {
  // A move has no button of its own; held supplies both the buttons that are down and the modifier
  // keys.
  SendMouse(form, QEvent::MouseMove, windowPoint, Qt::NoButton, HeldOf(held), held);
}

void Leave(TCustomForm& form) {
  QEvent event(QEvent::Leave);
  QCoreApplication::sendEvent(&WindowFor(form), &event);
}

void Click(TCustomForm& form, TPoint windowPoint, TMouseButton button, TShiftState shift) {
  // Moves there first, so the window sees the mouse arrive before the button goes down.
  MoveTo(form, windowPoint, shift);
  Press(form, windowPoint, button, shift);
  Release(form, windowPoint, button, shift);
}

void DoubleClick(TCustomForm& form, TPoint windowPoint, TShiftState shift) {
  Click(form, windowPoint, mbLeft, shift);
  // The second press follows 10 ms after the first. It must not go through Press, which would put
  // a full second between them.
  eventClock += 10;
  SendMouse(form, QEvent::MouseButtonPress, windowPoint, Qt::LeftButton, Qt::LeftButton, shift);
  Release(form, windowPoint, mbLeft, shift);
}

void Drag(TCustomForm& form, TPoint from, TPoint to, int steps) {
  MoveTo(form, from);
  Press(form, from);
  // Makes sure there is at least one move, straight to the end point.
  if (steps < 1) steps = 1;
  // Multiplying before dividing spreads the rounding and lands the last step exactly on the
  // target: from 10 to 20 in 4 steps gives 12, 15, 17 and 20.
  for (int step = 1; step <= steps; ++step)
    MoveTo(form, {from.X + (to.X - from.X) * step / steps, from.Y + (to.Y - from.Y) * step / steps}, TShiftState{ssLeft});
  Release(form, to);
}

namespace {

void SendWheel(const Spot& spot, int delta, TShiftState shift) {
  // The delta goes in as a vertical angle, which Qt counts in eighths of a degree, 120 being the
  // usual notch; the pixel delta stays empty.
  QWheelEvent event(QPointF(spot.at.X, spot.at.Y), QPointF(spot.screen.X, spot.screen.Y), QPoint(), QPoint(0, delta),
                    Qt::NoButton, ModifiersOf(shift), Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(spot.window, &event);
}

}  // namespace

void Wheel(TCustomForm& form, TPoint windowPoint, int delta, TShiftState shift) {
  SendWheel(SpotOf(form, windowPoint), delta, shift);
}

void Click(const TControl& control, TMouseButton button, TShiftState shift) {
  // Goes by the control's Spot rather than its form, so a click on a menu or drop-down list
  // reaches the desktop window it has.
  ClickAt(control, {control.ClientWidth() / 2, control.ClientHeight() / 2}, button, shift);
}

void ClickAt(const TControl& control, TPoint clientPoint, TMouseButton button, TShiftState shift) {
  ClickAt(SpotOf(control, clientPoint), button, shift);
}

void MoveTo(const TControl& control, TPoint clientPoint) {
  // A plain hover, with no button held and no modifier keys.
  SendMouse(SpotOf(control, clientPoint), QEvent::MouseMove, Qt::NoButton, Qt::NoButton, {});
}

void DoubleClick(const TControl& control) { DoubleClick(FormOf(control), CentreOf(control)); }

void Wheel(const TControl& control, int delta, TShiftState shift) {
  SendWheel(SpotOf(control, {control.ClientWidth() / 2, control.ClientHeight() / 2}), delta, shift);
}

void KeyDown(TCustomForm& form, WORD virtualKey, TShiftState shift) {
  const QtKey key = QtKeyOf(virtualKey, shift);
  // Shift sets the event's modifiers and affects the text; no separate press of Shift or Ctrl is
  // sent.
  SendKey(form, QEvent::KeyPress, key.key, ModifiersOf(shift), key.text);
}

void KeyUp(TCustomForm& form, WORD virtualKey, TShiftState shift) {
  // Translated with the same table as the press, so pass the same shift state to get a matching
  // pair.
  const QtKey key = QtKeyOf(virtualKey, shift);
  SendKey(form, QEvent::KeyRelease, key.key, ModifiersOf(shift), key.text);
}

void Key(TCustomForm& form, WORD virtualKey, TShiftState shift) {
  KeyDown(form, virtualKey, shift);
  KeyUp(form, virtualKey, shift);
}

bool Key(WORD virtualKey, TShiftState shift) {
  TCustomForm* form = FormWithKeyboard();
  // With no active form nothing is sent, and the caller learns it from the result.
  if (!form) return false;
  Key(*form, virtualKey, shift);
  return true;
}

void Type(TCustomForm& form, std::string_view text) {
  // Walks code points rather than UTF-16 units, so a character outside the basic plane is one key
  // press and not two halves.
  for (char32_t character : QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdU32String()) {
    const QString typed = QString::fromUcs4(&character, 1);
    // Key code 0 with text alone lets characters be typed that QtKeyOf has no key for.
    SendKey(form, QEvent::KeyPress, 0, {}, typed);
    SendKey(form, QEvent::KeyRelease, 0, {}, typed);
  }
}

TCustomForm* FormWithKeyboard() { return detail::ActiveForm(); }

}  // namespace vcl::input
