#pragma once
// Inside the platform: the Qt window of a control on the desktop (DesktopWindows.h).
#include <QWindow>

namespace vcl {
class TWinControl;
}

namespace vcl::detail {

// Null for a control that is not on the desktop.
QWindow* DesktopWindowOf(const TWinControl& control);

}  // namespace vcl::detail
