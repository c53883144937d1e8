#pragma once
// Inside the platform: whether the desktop may offer a window the keyboard. A window that never takes the
// keys (a veil, the frame behind a dialog) must not say it does: when the dialog that has the keys closes,
// a window manager falls back to the window it met last that says so, and a window that then ignores the
// offer leaves the keys with the window manager instead of the dialog's opener.
class QWindow;

namespace vcl::detail {

// On X, the window's protocols name WM_TAKE_FOCUS only while it takes the keys; elsewhere nothing to do.
// The native window is made if it was not yet.
void OfferKeyboard(QWindow& window, bool takesKeys);

}  // namespace vcl::detail
