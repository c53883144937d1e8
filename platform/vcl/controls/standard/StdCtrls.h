#pragma once
// The class library's plain label, push button and check box, drawn in the classic look. A button may be
// the form's default (Enter) or cancel (Escape) button and closes a modal form with its modal result.
#include "platform/core/text/ModalResult.h"
#include "platform/vcl/controls/TCustomControl.h"
#include "platform/vcl/controls/standard/TCustomLabel.h"

namespace vcl {

class TLabel : public TCustomLabel {
  VCL_CLASS(TLabel, TCustomLabel)
};

class TButton : public TCustomControl {
  VCL_CLASS(TButton, TCustomControl)

  TButton();

  bool Default() const { return default_; }
  void SetDefault(bool value);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool value) { cancel_ = value; }
  win::TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(win::TModalResult value) { modalResult_ = value; }
  // Enter clicks it: the focused button, or the default one while no other button has the focus.
  bool Active() const { return active_; }
  bool Pressed() const { return pressed_; }

  // Gives the parent form the modal result, then runs OnClick.
  void Click() override;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(WORD& key, TShiftState shift) override;
  void KeyUp(WORD& key, TShiftState shift) override;
  void CMFocusChanged(TMessage& message);
  void CMDialogKey(TMessage& message);
  void CMDialogChar(TMessage& message);

 private:
  void SetPressed(bool value);

  bool default_ = false;
  bool cancel_ = false;
  bool active_ = false;
  bool pressed_ = false;
  bool mouseDown_ = false;
  win::TModalResult modalResult_ = win::mrNone;
};

class TCheckBox : public TCustomControl {
  VCL_CLASS(TCheckBox, TCustomControl)

  TCheckBox();

  bool Checked() const { return checked_; }
  void SetChecked(bool value);

 protected:
  // Toggles, then runs OnClick.
  void Toggle();
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyUp(WORD& key, TShiftState shift) override;
  void CMDialogChar(TMessage& message);

 private:
  bool checked_ = false;
  bool mouseDown_ = false;
};

}  // namespace vcl
