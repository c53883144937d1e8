#pragma once
// Inside the platform: a form window's input, delivered as the class library's messages. Points are in
// the form window's coordinates; the mouse goes to the control that captured it, else to the deepest
// enabled control under it; keys go to the form's active control, after the form when KeyPreview is on,
// with Tab, the arrow keys, Enter and Escape offered to the form as dialog keys (CM_DIALOGKEY) unless the
// control wants them (WM_GETDLGCODE); characters typed with Alt, or that the control does not want, are
// offered as accelerators (CM_DIALOGCHAR). A right click, Shift+F10 and the menu key ask for a context menu
// (WM_CONTEXTMENU) of the control under the mouse or with the focus.
#include <string>
#include <vector>

#include "platform/vcl/controls/input/Cursors.h"
#include "platform/vcl/desktop/InputTypes.h"

namespace vcl {
class TControl;
class TCustomForm;
}  // namespace vcl

namespace vcl::detail {

// The deepest visible and enabled (or, with allowDisabled, any visible) control at a point of the
// control's client area (the control itself when no child is there).
TControl& ControlAtPoint(TControl& control, TPoint clientPoint, bool allowDisabled = false);

// msg is a button message (WM_LBUTTONDOWN ... WM_MBUTTONDBLCLK); flags are MK_* flags.
void DispatchMouseButton(TCustomForm& form, UINT msg, TPoint windowPoint, WPARAM flags);
void DispatchMouseMove(TCustomForm& form, TPoint windowPoint, WPARAM flags);
// A press (msg, a button-down message) on the inactive form: WM_MOUSEACTIVATE to the control under it, or
// to the form outside its client area. Answers MA_*; 0 when nothing answered.
LRESULT DispatchMouseActivate(TCustomForm& form, UINT msg, TPoint windowPoint, LRESULT hitTest);
void DispatchMouseWheel(TCustomForm& form, TPoint windowPoint, int delta, WPARAM flags);
// The mouse left the window.
void DispatchMouseLeave(TCustomForm& form);
// The cursor the control under the mouse asks for (the screen's cursor wins when set).
TCursor CursorAt(TCustomForm& form, TPoint windowPoint);
// WM_KEYDOWN or WM_KEYUP (their WM_SYS* forms with Alt); true when the key was used up, so that its
// character goes nowhere.
bool DispatchKey(TCustomForm& form, UINT msg, WORD key);
void DispatchChar(TCustomForm& form, char32_t character);
// While a menu tracks, the keyboard is the menu's: the forms' controls hear nothing of it. GrabbedKey
// answers whether the key was used up, so that its character goes nowhere.
class TKeyboardGrab {
 public:
  virtual bool GrabbedKey(UINT msg, WORD key) = 0;
  virtual void GrabbedChar(char32_t character) = 0;

 protected:
  ~TKeyboardGrab() = default;
};
// Null gives the keyboard back to the forms.
void SetKeyboardGrab(TKeyboardGrab* grab);
TKeyboardGrab* KeyboardGrab();

// Files dropped at a point go as WM_DROPFILES to the nearest control there that accepts them; false
// when none does.
bool DispatchDrop(TCustomForm& form, TPoint windowPoint, const std::vector<std::string>& files);
bool AcceptsDrop(TCustomForm& form, TPoint windowPoint);

}  // namespace vcl::detail
