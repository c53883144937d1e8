/*
 * Tells whether a modifier key or mouse button is held, by collecting a shift state from Qt or,
 * without real input devices, from the last input message, and then testing the one item that
 * matches the virtual key.
 */
#include <QGuiApplication>

#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/forms/WindowHost.h"

namespace vcl {

namespace {

bool HasRealInput() {
  // The cast gives null both without an application and with a plain QCoreApplication, which has
  // no platform name to ask for.
  auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!application) return false;
  QString platform = QGuiApplication::platformName();
  return platform != "offscreen" && platform != "minimal";
}

}  // namespace

std::int16_t GetAsyncKeyState(int virtualKey) {
  TShiftState held;
  if (HasRealInput()) {
    // Asks the window system itself; keyboardModifiers() would repeat the state of the last event
    // Qt handled.
    Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
    Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    if (modifiers & Qt::ShiftModifier) held.Include(ssShift);
    if (modifiers & Qt::ControlModifier) held.Include(ssCtrl);
    if (modifiers & Qt::AltModifier) held.Include(ssAlt);
    if (buttons & Qt::LeftButton) held.Include(ssLeft);
    if (buttons & Qt::RightButton) held.Include(ssRight);
    if (buttons & Qt::MiddleButton) held.Include(ssMiddle);
  } else {
    held = detail::KeyboardShiftState();
  }
  bool down = false;
  switch (virtualKey) {
    case VK_SHIFT: down = held.Contains(ssShift); break;
    case VK_CONTROL: down = held.Contains(ssCtrl); break;
    case VK_MENU: down = held.Contains(ssAlt); break;
    case VK_LBUTTON: down = held.Contains(ssLeft); break;
    case VK_RBUTTON: down = held.Contains(ssRight); break;
    case VK_MBUTTON: down = held.Contains(ssMiddle); break;
    default: break;
  }
  // 0x8000 is the sign bit of the 16-bit result, so a held key gives -32768 and callers can test
  // for < 0.
  return down ? static_cast<std::int16_t>(0x8000) : 0;
}

}  // namespace vcl
