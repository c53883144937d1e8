#pragma once
// Forms: top-level windowed controls that are shown, hidden, closed (after asking CloseQuery and telling
// OnClose) and shown modally in a nested loop of the main thread's event loop until ModalResult is set.
// TForm is the form class programs derive from. The drawing half gives a shown form its window.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/vcl/classes/Enum.h"
#include "platform/vcl/classes/ModalResult.h"
#include "platform/vcl/classes/Set.h"
#include "platform/vcl/controls/TWinControl.h"

namespace vcl {

class TBitmap;

VCL_ENUM(TFormBorderStyle, bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin)
using TBorderStyle = TFormBorderStyle;
VCL_ENUM(TBorderIcon, biSystemMenu, biMinimize, biMaximize, biHelp)
using TBorderIcons = TSet<TBorderIcon>;
VCL_ENUM(TPosition, poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
         poMainFormCenter, poOwnerFormCenter)
VCL_ENUM(TFormStyle, fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop)
VCL_ENUM(TWindowState, wsNormal, wsMinimized, wsMaximized)
VCL_ENUM(TCloseAction, caNone, caHide, caFree, caMinimize)
VCL_ENUM(TFormStateItem, fsCreating, fsVisible, fsShowing, fsModal, fsCreatedMDIChild, fsActivated)
using TFormState = TSet<TFormStateItem>;

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TCustomForm : public TWinControl {
  VCL_CLASS(TCustomForm, TWinControl)

  TCustomForm();
  ~TCustomForm() override;

  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle style) { borderStyle_ = style; }
  TBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons icons) { borderIcons_ = icons; }
  // Where the form goes when it is first shown.
  TPosition Position() const { return position_; }
  void SetPosition(TPosition position) { position_ = position; }
  TFormStyle FormStyle() const { return formStyle_; }
  void SetFormStyle(TFormStyle style) { formStyle_ = style; }
  // Minimized, maximized or neither; the window follows, and WM_WINDOWPOSCHANGED tells the form.
  TWindowState WindowState() const { return windowState_; }
  void SetWindowState(TWindowState state);
  // Whether the form takes its whole window as client area (WM_NCCALCSIZE with valid rectangles answers
  // 0), so the desktop draws no frame around it; the window styles stay as they are.
  bool ClaimsWholeWindow();
  // A blank margin inside the client area that aligned controls keep off.
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int value);
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool value) { keyPreview_ = value; }
  bool Scaled() const { return scaled_; }
  void SetScaled(bool value) { scaled_ = value; }
  TFormState FormState() const { return formState_; }
  // The resolution the form's bounds and fonts are laid out for, and the text height it was designed
  // with (forms built in code: 96 and 13).
  int PixelsPerInch() const { return pixelsPerInch_; }
  void SetPixelsPerInch(int value) { pixelsPerInch_ = value; }
  int TextHeight() const { return textHeight_; }
  void SetTextHeight(int value) { textHeight_ = value; }
  // Scales the form's contents (the client size for the form itself) and records the new resolution.
  void ChangeScale(int m, int d) override;

  // Shows the form and brings it to the front.
  void Show();
  // For a form whose showing is under way (CM_SHOWINGCHANGED): shows its window where the form stands,
  // without the placement Position asks for. fsShowing holds while DoShow runs; an exception of DoShow
  // goes to the application's handler and the window shows all the same.
  void ShowWindowInPlace();
  // Shows the form and handles events until ModalResult is set (and CloseQuery agrees) or the
  // application terminates (mrCancel); the form is hidden again and the result returned. Raises
  // EInvalidOperation "Cannot make a visible window modal" for a visible, disabled or modal form.
  TModalResult ShowModal();
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult result) { modalResult_ = result; }
  // A modal form gets mrCancel; another asks CloseQuery and OnClose, then hides (caHide), frees
  // itself later (caFree) or stays (caNone). Closing the main form terminates the application.
  void Close();
  // Whether the form may close: OnCloseQuery's answer, true without a handler.
  virtual bool CloseQuery();
  // Frees the form once the events queued so far are handled; only a form with an owner.
  void Release();

  // The window's own area less what WM_NCCALCSIZE gives the frame.
  TRect ClientRect() const override;
  // The form whose window has the keyboard; null when none of the program's forms has it.
  bool Active() const;
  // The control that has the focus while the form is active (null: the form itself).
  TWinControl* ActiveControl() const { return activeControl_; }
  // Sends CM_FOCUSCHANGED (lParam: the focused control) to every control inside parent.
  static void NotifyFocusChanged(TWinControl& parent, TWinControl* focused);
  // Raises EInvalidOperation "Cannot focus a disabled or invisible window" for a control that is hidden
  // or disabled (or inside one that is); the form itself need not show yet.
  void SetActiveControl(TWinControl* control);
  // Moves the focus to the next (or previous) control in tab order after `current`, among those with
  // TabStop when `checkTabStop`; wraps round.
  void SelectNext(TWinControl* current, bool forward, bool checkTabStop);
  // Whether the window is translucent, and how opaque it is then (255: not at all).
  bool AlphaBlend() const { return alphaBlend_; }
  void SetAlphaBlend(bool value);
  std::uint8_t AlphaBlendValue() const { return alphaBlendValue_; }
  void SetAlphaBlendValue(std::uint8_t value);
  // Tool and popup forms stay above this form; the owner form when none is set.
  TCustomForm* PopupParent() const { return popupParent_; }
  void SetPopupParent(TCustomForm* form);
  // The form's look as a new 24-bit bitmap of its client size.
  std::unique_ptr<TBitmap> GetFormImage();
  void CreateParams(TCreateParams& params) override;

  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;

 protected:
  bool IsTopLevel() const override { return true; }
  virtual void DoClose(TCloseAction& action);
  virtual void DoShow();
  virtual void DoHide();
  void CMShowingChanged(TMessage& message);
  void Notification(TComponent* component, TOperation operation) override;
  // Tab and the arrow keys move the focus; other keys go to the controls.
  void CMDialogKey(TMessage& message);
  void AdjustClientRect(TRect& rect) const override;
  // HTCLIENT inside the client area.
  void WMNCHitTest(TMessage& message);
  // The desktop frames the window: answers WVR_VALIDRECTS-like 1 for the valid-rectangle form.
  void WMNCCalcSize(TMessage& message);
  // A release on the caption button it was pressed on posts its system command.
  void WMNCLButtonUp(TMessage& message);
  // Minimize, maximize, restore and close.
  void WMSysCommand(TMessage& message);

 private:
  void CloseModal();
  void MoveToPosition();

  TFormBorderStyle borderStyle_ = bsSizeable;
  TBorderIcons borderIcons_{biSystemMenu, biMinimize, biMaximize};
  TPosition position_ = poDefaultPosOnly;
  TFormStyle formStyle_ = fsNormal;
  TWindowState windowState_ = wsNormal;
  int borderWidth_ = 0;
  bool keyPreview_ = false;
  bool scaled_ = true;
  int pixelsPerInch_ = 96;
  int textHeight_ = 13;
  TFormState formState_;
  TModalResult modalResult_ = mrNone;
  bool positioned_ = false;
  TWinControl* activeControl_ = nullptr;
  bool alphaBlend_ = false;
  std::uint8_t alphaBlendValue_ = 255;
  TCustomForm* popupParent_ = nullptr;
};

class TForm : public TCustomForm {
  VCL_CLASS(TForm, TCustomForm)
};

// The form the control sits on (the nearest form among it and its parents); null when none.
TCustomForm* GetParentForm(const TControl& control);

}  // namespace vcl
