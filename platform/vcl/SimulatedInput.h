#pragma once
// Scripted input for tests, walks and pictures: clicks, drags, the wheel, keys and text sent to a form's
// real window as the desktop sends them, so they take the same path as a person's input (hit tests,
// capture, activation, dialog keys, accelerators). Points are in the form window's coordinates, or in a
// control's client coordinates for the control forms.
#include <string_view>

#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/desktop/InputTypes.h"

namespace vcl {
class TControl;
class TCustomForm;
}  // namespace vcl

namespace vcl::input {

// The form window point of a point of the control's client area.
TPoint WindowPoint(const TControl& control, TPoint clientPoint);
// The centre of the control's client area, in its form window.
TPoint CentreOf(const TControl& control);
// The form that holds the control; throws std::logic_error for a control on no shown form.
TCustomForm& FormOf(const TControl& control);

void Press(TCustomForm& form, TPoint windowPoint, TMouseButton button = mbLeft, TShiftState shift = {});
void Release(TCustomForm& form, TPoint windowPoint, TMouseButton button = mbLeft, TShiftState shift = {});
// Moves the mouse with the buttons of `held` down.
void MoveTo(TCustomForm& form, TPoint windowPoint, TShiftState held = {});
// The mouse leaves the form's window for a place outside the program's windows.
void Leave(TCustomForm& form);
void Click(TCustomForm& form, TPoint windowPoint, TMouseButton button = mbLeft, TShiftState shift = {});
// Two clicks close enough in time and place to count as a double click.
void DoubleClick(TCustomForm& form, TPoint windowPoint, TShiftState shift = {});
// Presses the left button at `from`, moves to `to` in steps and releases it there.
void Drag(TCustomForm& form, TPoint from, TPoint to, int steps = 4);
// Delta in wheel units, 120 a notch; positive turns away from the user.
void Wheel(TCustomForm& form, TPoint windowPoint, int delta, TShiftState shift = {});

// The control forms: at a client point, or at the centre. Clicks and moves reach a control on a desktop
// window of its own (a menu, a drop-down list) in that window.
void Click(const TControl& control, TMouseButton button = mbLeft, TShiftState shift = {});
void ClickAt(const TControl& control, TPoint clientPoint, TMouseButton button = mbLeft, TShiftState shift = {});
void MoveTo(const TControl& control, TPoint clientPoint);
void DoubleClick(const TControl& control);
void Wheel(const TControl& control, int delta, TShiftState shift = {});

// A key pressed and released with the modifiers held; letters, digits and Space carry their character
// (an accelerator with Alt). Keys go to the form's window whether or not it is the active one, by the
// desktop's route: a window that a modal form blocks gets none.
void Key(TCustomForm& form, WORD virtualKey, TShiftState shift = {});
// A key only pressed, or only released: for keys held while others go down.
void KeyDown(TCustomForm& form, WORD virtualKey, TShiftState shift = {});
void KeyUp(TCustomForm& form, WORD virtualKey, TShiftState shift = {});
// The key sent to the form that has the keyboard; false when no form has it.
bool Key(WORD virtualKey, TShiftState shift = {});
// Each character of the UTF-8 text typed into the form's focused control.
void Type(TCustomForm& form, std::string_view text);

// The form whose window has the keyboard, or null.
TCustomForm* FormWithKeyboard();

}  // namespace vcl::input
