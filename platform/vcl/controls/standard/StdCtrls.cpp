/*
 * Draws push buttons and check boxes in the classic look and turns mouse, Space and accelerator
 * input into a Click or a Toggle. The class definitions tie property names and messages to the
 * methods below. A left press sets mouseDown_, and the release acts only if that press began on
 * the control and ends over it. Setters skip unchanged values and otherwise invalidate, leaving
 * the drawing to Paint. Buttons also keep active_, recomputed when the focus changes, which
 * decides whether Enter clicks them.
 */
#include "platform/vcl/controls/standard/StdCtrls.h"

#include <algorithm>

#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/ClassicPainter.h"
#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TextLayout.h"

namespace vcl {

VCL_DEFINE_CLASS(TLabel) { c.String("Caption", &TLabel::Caption, &TLabel::SetCaption); }

VCL_DEFINE_CLASS(TButton) {
  c.String("Caption", &TButton::Caption, &TButton::SetCaption);
  c.Boolean("Default", &TButton::Default, &TButton::SetDefault);
  c.Boolean("Cancel", &TButton::Cancel, &TButton::SetCancel);
  c.Message(CM_FOCUSCHANGED, &TButton::CMFocusChanged);
  c.Message(CM_DIALOGKEY, &TButton::CMDialogKey);
  c.Message(CM_DIALOGCHAR, &TButton::CMDialogChar);
}

VCL_DEFINE_CLASS(TCheckBox) {
  c.String("Caption", &TCheckBox::Caption, &TCheckBox::SetCaption);
  c.Boolean("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked);
  c.Message(CM_DIALOGCHAR, &TCheckBox::CMDialogChar);
}

namespace {

// The caption in the font's colour, or grey when disabled.
void DrawCaption(TControl& control, TCanvas& canvas, TRect rect, unsigned flags) {
  canvas.Font().Assign(control.Font());
  if (!control.Enabled()) canvas.Font().SetColor(clGrayText);
  canvas.Brush().SetStyle(bsClear);
  canvas.DrawText(control.Caption(), rect, flags);
}

// The control's accelerator typed: it takes the focus and answers for the key.
bool TakeAccelerator(TWinControl& control, TMessage& message) {
  // These tests come before SetFocus, so a refused key moves no focus and the caller can pass the
  // message on to Inherited.
  if (!control.Enabled() || !control.Showing() || !control.CanFocus() ||
      !IsAccel(static_cast<char32_t>(message.WParam), control.Caption()))
    return false;
  control.SetFocus();
  message.Result = 1;
  return true;
}

}  // namespace

TButton::TButton() {
  SetBounds(0, 0, 75, 25);
  SetControlStyle(TControlStyle{csCaptureMouse, csDoubleClicks});
  SetTabStop(true);
  SetColor(clBtnFace);
}

void TButton::SetDefault(bool value) {
  if (default_ == value) return;
  default_ = value;
  // Which button Enter clicks depends on the focus, so within a form active_ is left to the focus
  // notification; a button without a form takes the value directly.
  if (TCustomForm* form = GetParentForm(*this)) TCustomForm::NotifyFocusChanged(*form, form->ActiveControl());
  else active_ = value;
  Invalidate();
}

void TButton::Click() {
  // The form gets the result before the inherited click runs, so code run by that click can still
  // replace it.
  if (TCustomForm* form = GetParentForm(*this)) form->SetModalResult(modalResult_);
  TCustomControl::Click();
}

void TButton::SetPressed(bool value) {
  if (pressed_ == value) return;
  pressed_ = value;
  Invalidate();
}

void TButton::Paint() {
  TCanvas& canvas = Canvas();
  TRect r = ClientRect();
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(Color());
  canvas.FillRect(r);
  // The button Enter clicks wears a dark outline.
  if (active_) {
    canvas.Brush().SetColor(clWindowFrame);
    canvas.FrameRect(r);
    r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  }
  // DFCS_ADJUSTRECT shrinks r to the inside of the button's edges, which keeps the caption and
  // focus rectangle off them.
  DrawFrameControl(canvas.Handle(), r, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed_ ? DFCS_PUSHED : 0) | DFCS_ADJUSTRECT);
  // All four sides move by one, so the face shifts right and down without changing size, and the
  // caption and focus rectangle follow it.
  if (pressed_) r = {r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1};
  DrawCaption(*this, canvas, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (Focused()) canvas.DrawFocusRect({r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1});
}

void TButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseDown(button, shift, x, y);
  if (button != mbLeft || !Enabled()) return;
  if (CanFocus()) SetFocus();
  mouseDown_ = true;
  SetPressed(true);
}

void TButton::MouseMove(TShiftState shift, int x, int y) {
  TCustomControl::MouseMove(shift, x, y);
  // Dragging off a held button raises it and dragging back pushes it again: at the initial width
  // of 75, x = 80 raises it and x = 70 pushes it.
  if (mouseDown_) SetPressed(ClientRect().Contains({x, y}));
}

void TButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // Decided before mouseDown_ is cleared, while Click waits until the end, so its handlers find
  // the button already raised and the press finished.
  const bool click = mouseDown_ && button == mbLeft && ClientRect().Contains({x, y});
  if (button == mbLeft) mouseDown_ = false;
  SetPressed(false);
  TCustomControl::MouseUp(button, shift, x, y);
  if (click) Click();
}

void TButton::KeyDown(WORD& key, TShiftState shift) {
  if (key == VK_SPACE && Enabled()) SetPressed(true);
  TCustomControl::KeyDown(key, shift);
}

void TButton::KeyUp(WORD& key, TShiftState shift) {
  // Needs pressed_, so a Space that went down while another control had the focus does not click
  // here; while the mouse holds the button, the click is left to MouseUp.
  const bool click = key == VK_SPACE && pressed_ && !mouseDown_;
  if (key == VK_SPACE) SetPressed(false);
  TCustomControl::KeyUp(key, shift);
  if (click) Click();
}

void TButton::CMFocusChanged(TMessage& message) {
  auto* focused = reinterpret_cast<TWinControl*>(message.LParam);
  // A focused button takes Enter for itself, and the default button gets it back when the focus is
  // on another kind of control or on none. With a default OK and a plain Cancel, focusing Cancel
  // makes only Cancel active; focusing an edit field makes OK active again.
  const bool active = dynamic_cast<TButton*>(focused) ? focused == this : default_;
  if (active != active_) {
    active_ = active;
    Invalidate();
  }
  Inherited(message);
}

void TButton::CMDialogKey(TMessage& message) {
  const auto key = static_cast<WORD>(message.WParam);
  if (Enabled() && Showing() && ((key == VK_RETURN && active_) || (key == VK_ESCAPE && cancel_))) {
    Click();
    message.Result = 1;
    return;
  }
  Inherited(message);
}

void TButton::CMDialogChar(TMessage& message) {
  if (TakeAccelerator(*this, message)) return Click();
  Inherited(message);
}

TCheckBox::TCheckBox() {
  SetBounds(0, 0, 97, 17);
  SetControlStyle(TControlStyle{csCaptureMouse, csDoubleClicks});
  SetTabStop(true);
  SetParentColor(true);
}

void TCheckBox::SetChecked(bool value) {
  if (checked_ == value) return;
  checked_ = value;
  Invalidate();
}

void TCheckBox::Toggle() {
  // The state changes before Click, so handlers read the new value. SetChecked alone does not call
  // Click, so setting the state from code raises no click.
  SetChecked(!checked_);
  Click();
}

void TCheckBox::Paint() {
  TCanvas& canvas = Canvas();
  const TRect client = ClientRect();
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(Color());
  canvas.FillRect(client);
  // The box is 13 pixels at 96 per inch and scales with the screen: 120 gives 16, with the text
  // starting at 16 + 16 / 3 = 21.
  const int size = MulDiv(13, Screen().PixelsPerInch(), 96);
  const int top = (client.Height() - size) / 2;
  TRect box{0, top, size, top + size};
  DrawFrameControl(canvas.Handle(), box, DFC_BUTTON,
                   DFCS_BUTTONCHECK | (checked_ ? DFCS_CHECKED : 0) | (Enabled() ? 0 : DFCS_INACTIVE));
  TRect text{size + size / 3, client.Top, client.Right, client.Bottom};
  // DT_CALCRECT overwrites the rectangle with the caption's size instead of drawing, so it works
  // on a copy and text keeps the full area for DrawCaption. The font must be assigned first, or
  // the size would be for another one.
  TRect measured = text;
  canvas.Font().Assign(Font());
  canvas.DrawText(Caption(), measured, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_CALCRECT);
  DrawCaption(*this, canvas, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  if (Focused()) {
    // Centres the measured height itself: a caption 13 high in a client height of 17 starts at 2,
    // and the focus rectangle runs from 1 to 16. Its right side stops at the client edge when the
    // caption is too long.
    const int textTop = (client.Height() - measured.Height()) / 2;
    canvas.DrawFocusRect({text.Left - 1, textTop - 1, std::min(text.Left + measured.Width() + 1, client.Right),
                          textTop + measured.Height() + 1});
  }
}

void TCheckBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseDown(button, shift, x, y);
  if (button != mbLeft || !Enabled()) return;
  if (CanFocus()) SetFocus();
  mouseDown_ = true;
}

void TCheckBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // The box changes on release, not on press, so dragging off before letting go cancels the
  // toggle.
  const bool toggle = mouseDown_ && button == mbLeft && ClientRect().Contains({x, y});
  if (button == mbLeft) mouseDown_ = false;
  TCustomControl::MouseUp(button, shift, x, y);
  if (toggle) Toggle();
}

void TCheckBox::KeyUp(WORD& key, TShiftState shift) {
  const bool toggle = key == VK_SPACE && Enabled();
  TCustomControl::KeyUp(key, shift);
  if (toggle) Toggle();
}

void TCheckBox::CMDialogChar(TMessage& message) {
  if (TakeAccelerator(*this, message)) return Toggle();
  Inherited(message);
}

}  // namespace vcl
