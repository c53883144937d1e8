#pragma once
// The base of the framework's dialogs: owned by the host's main window, centred on the work area of the
// active window's monitor, remembering size and position when resizable, optionally fitted to the work
// area, theming controls added later and reporting each showing to the host's usage analytics.
#include "theming/forms/FormWithCustomFrame.h"

namespace theming {

class TServerDialog : public TFormWithCustomFrame {
  VCL_CLASS(TServerDialog, TFormWithCustomFrame)

  TServerDialog();

  bool SizeableDialog() const { return FSizeableDialog; }
  bool CloseQuery() override;
  void CreateParams(vcl::TCreateParams& params) override;

  virtual vcl::TBorderIcons GetDialogBorderIcons() { return vcl::TBorderIcons{vcl::biSystemMenu}; }
  virtual bool RememberPlacement() { return true; }
  virtual bool ParentToClientWindow() { return true; }
  virtual void AfterSetupCustomFrame() {}
  virtual void AfterCloseQuery() {}
  virtual bool AutoFitToWorkArea() { return false; }
  virtual void AdjustToWorkArea();
  virtual vcl::TWinControl* GetScrollingControl() { return nullptr; }

 protected:
  void InitializeForm() override;
  void SetupCustomFrame() override;
  void DoShow() override;
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;
  // Controls put in later, owned by the dialog or not, take its theme.
  void CMControlChange(vcl::TMessage& message);
  // Centred already: the class library's showing would place the dialog again.
  void CMShowingChanged(vcl::TMessage& message);

 private:
  bool Resizable() const;
  void LoadDialogPlacement();
  void SaveDialogPlacement();

  bool FSizeableDialog = false;
};

// Centres the form on the work area of the active window's monitor; false (and nothing moves) without
// an active window.
bool CenterDialog(vcl::TCustomForm& form);
// Shows a form whose showing is under way where it stands, without the class library's placement;
// an exception of its OnShow goes to the application's handler and the window shows all the same.
void ShowFormWindow(vcl::TCustomForm& form);
// The window dialogs are centred over: the active form, else the host's main window (none here).
vcl::TCustomForm* GetDialogOwnerWindow();
// Cuts the dialog to its monitor's work area and moves it inside, widening size constraints that would
// forbid that.
void FitToWorkArea(vcl::TCustomForm& dialog, vcl::TWinControl* scrollingControl = nullptr);

// The base forms' part of the theming start-up: the centring routine's active window.
void InitializeThemedForms();

}  // namespace theming
