#pragma once
// Inside the platform: between the controls and the windows of their forms. A shown form has a window
// with a back buffer; its controls are painted into that buffer through WM_ERASEBKGND and WM_PAINT, and
// the window's input reaches them as WM_* messages (FormInput.h).
#include <string>
#include <vector>

#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/desktop/InputTypes.h"

namespace vcl {
class TCanvas;
class TControl;
class TWinControl;
class TCustomForm;
}  // namespace vcl

namespace vcl::detail {

// The form at the top of the control's parents, or the control itself; null outside a form.
TCustomForm* ParentForm(const TControl& control);
// Where the form's client area starts inside its window.
TPoint ClientOffset(const TCustomForm& form);
// The control's rectangle in its form's window, its frame included.
TRect WindowRect(const TControl& control);
// Where a child control's client area starts inside its own frame (WM_NCCALCSIZE); none for forms and
// controls without a window.
TPoint ChildFrameOffset(const TControl& control);
// The control's client area in its form's window.
TRect ClientAreaRect(const TControl& control);
// Whether `control` is `root` or lies inside it.
bool IsWithin(const TControl& control, const TWinControl& root);

// Creates, shows or hides the form's window as the form starts or stops showing.
void FormShowingChanged(TCustomForm& form);
// The window follows the form's bounds, caption, opacity and window parameters, and is painted anew.
void FormChanged(TCustomForm& form);
void InvalidateWindowRect(TCustomForm& form, const TRect& rect);
// Paints what is waiting to be painted in the form's window now.
void UpdateWindow(TCustomForm& form);
bool HasWindow(const TCustomForm& form);
// Shows the form leaving the keyboard where it is.
void ShowFormWithoutActivation(TCustomForm& form);
// The program's forms that have windows, from the bottom of the stack to its top; a form goes on top
// when its window first shows or is activated by the mouse.
const std::vector<TCustomForm*>& StackingOrder();
void StackOnTop(TCustomForm& form);
// Puts the form directly below `above` (the bottom with null) and the desktop's windows in that order.
void StackBelow(TCustomForm& form, TCustomForm* above);
void RaiseWindow(TCustomForm& form);

// Paints the windowed control's children, back to front, into the device context, whose origin is the
// control's client origin; child windows only with `windows`.
void PaintChildren(TWinControl& control, TCanvas& dc, bool windows = true);
// WM_PAINT's lParam with a device context: paint as the window's own paint does, its graphic controls
// with it and its child windows not (they paint themselves).
inline constexpr LPARAM kPaintOwnWindow = 1;

// The forms in modal loops, the innermost last: ShowModal enters its form before showing it and leaves
// before hiding it.
void EnterModal(TCustomForm& form);
void LeaveModal(TCustomForm& form);
// The innermost form in a modal loop that shows, other than `except`; null when none.
TCustomForm* TopModalForm(const TCustomForm* except = nullptr);
// The shown form a form is opened from: its popup parent, else the innermost modal form, else the active
// form, else the main form; null when none of them shows or it would be the form itself.
TCustomForm* OpenerOf(const TCustomForm& form);

// The form whose window has the keyboard.
TCustomForm* ActiveForm();
void SetActiveForm(TCustomForm* form);
// The control that has captured the mouse.
TControl* CaptureControl();
void SetCaptureControl(TControl* control);
// The control the mouse is over in the form's window.
TControl* HotControl(const TCustomForm& form);
void SetHotControl(const TCustomForm& form, TControl* control);
// The modifier keys held while the current input message is handled.
TShiftState KeyboardShiftState();
void SetKeyboardShiftState(TShiftState shift);

}  // namespace vcl::detail
