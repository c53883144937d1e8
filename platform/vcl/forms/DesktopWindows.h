#pragma once
// Windowed controls on the desktop: a control whose window is given no parent becomes a frameless
// top-level window of its own (painted, hit-tested and fed mouse input like a form) while it stays a child
// control of its parent for everything else. It never takes the keyboard, which stays with the form.
// SetWindowPos places it in screen coordinates. The window-class styles CS_DROPSHADOW and CS_SAVEBITS
// (CreateParams.h) are accepted and ignored.
#include <cstdint>

#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/controls/CreateParams.h"

namespace vcl {

class TControl;
class TWinControl;

inline constexpr std::intptr_t HWND_TOP = 0;
inline constexpr std::intptr_t HWND_BOTTOM = 1;
inline constexpr std::intptr_t HWND_TOPMOST = -1;
inline constexpr std::intptr_t HWND_NOTOPMOST = -2;

inline constexpr unsigned SWP_NOSIZE = 0x0001;
inline constexpr unsigned SWP_NOMOVE = 0x0002;
inline constexpr unsigned SWP_NOZORDER = 0x0004;
inline constexpr unsigned SWP_NOACTIVATE = 0x0010;
inline constexpr unsigned SWP_SHOWWINDOW = 0x0040;
inline constexpr unsigned SWP_HIDEWINDOW = 0x0080;

// WM_WINDOWPOSCHANGED's lParam: where a windowed control went, its flags saying what did not change.
// SetBounds sends it to a windowed control that moved or changed size.
struct WINDOWPOS {
  TWinControl* hwnd = nullptr;
  std::intptr_t hwndInsertAfter = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  unsigned flags = 0;
};

// WM_GETMINMAXINFO's lParam: the sizes a window may take; a handler changes what it limits.
struct MINMAXINFO {
  TPoint ptReserved, ptMaxSize, ptMaxPosition, ptMinTrackSize, ptMaxTrackSize;
};

// True: the control's window leaves its parent's window for the desktop; false: it goes back into its
// parent's window.
void SetDesktopWindow(TWinControl& control, bool onDesktop);
// The desktop's call for the same: no new parent puts the child's window on the desktop, its parent
// control's window brings it back. Answers the window's former parent (null: the desktop), or null
// without a change for a handle that is no control's or a parent the control does not have.
HWND SetParent(HWND child, HWND newParent);
bool IsDesktopWindow(const TControl& control);
// A desktop window's place is in screen coordinates; a child control's in its parent's client area.
// The z-order requests only matter to desktop windows (HWND_TOPMOST keeps them above the forms) and to
// forms' windows: insertAfter, another form's window (WindowHandle, WindowStacking.h), puts the window
// directly below that one. A form shown with SWP_SHOWWINDOW | SWP_NOACTIVATE does not take the keyboard.
bool SetWindowPos(TWinControl& window, std::intptr_t insertAfter, int x, int y, int cx, int cy, unsigned flags);

namespace detail {

// The desktop window the control lies in (itself included), or null.
TWinControl* DesktopRootOf(const TControl& control);
TPoint DesktopScreenPos(const TWinControl& root);
// For the painting code: the control's area of its desktop window is to be painted again; false when
// the control is not on one.
bool InvalidateOnDesktop(const TControl& control);
bool UpdateOnDesktop(const TControl& control);
// Whether the desktop window shows on the screen now.
bool DesktopWindowShown(const TWinControl& root);

}  // namespace detail

}  // namespace vcl
