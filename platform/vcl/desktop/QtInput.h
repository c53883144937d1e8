#pragma once
// Inside the platform: Qt's keys, modifiers, buttons and cursors in the class library's terms.
#include <QKeyEvent>
#include <QMouseEvent>
#include <Qt>

#include "platform/vcl/controls/input/Cursors.h"
#include "platform/vcl/desktop/InputTypes.h"

namespace vcl::detail {

// 0 for keys without a virtual-key code.
WORD VirtualKeyOf(const QKeyEvent& event);
TShiftState ShiftOf(Qt::KeyboardModifiers modifiers);
// MK_* flags of the buttons held and the modifiers.
WPARAM MouseFlagsOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
// The button message of a press (down or double click) or release; 0 for other buttons.
UINT ButtonMessage(Qt::MouseButton button, bool down, bool twice);
Qt::CursorShape CursorShapeOf(TCursor cursor);

}  // namespace vcl::detail
