#pragma once
// The system caret: one per thread, owned by a windowed control, in that control's client coordinates.
// It is made hidden; ShowCaret and HideCaret count like the desktop's (each HideCaret needs a ShowCaret).
// While shown it blinks at the desktop's cursor flash rate on the timers' clock, and it is drawn inverted
// over the form's back buffer when the window is put on the screen, so the buffer itself never holds it.
#include "platform/vcl/classes/Geometry.h"

namespace vcl {

class TCustomForm;
class TWinControl;

// A solid caret of that size (a width or height of 0 takes the desktop's 1 or the font height the
// caller gives); replaces the thread's previous caret.
bool CreateCaret(TWinControl& window, int width, int height);
bool DestroyCaret();
bool SetCaretPos(int x, int y);
bool GetCaretPos(TPoint& point);
// The caret of another window is neither shown nor hidden; null means whichever window owns it.
bool ShowCaret(TWinControl* window);
bool HideCaret(TWinControl* window);
// Milliseconds between the caret's turning on and off.
unsigned GetCaretBlinkTime();

namespace detail {

// Where the caret is drawn in the form's window now: false when it is not on (none, hidden, off phase,
// or not in this form).
bool CaretOnScreen(const TCustomForm& form, TRect& windowRect);
// The caret's owner, or null.
TWinControl* CaretOwner();

}  // namespace detail

}  // namespace vcl
