#pragma once
// The grid's filter builder: the filter control over the dialog's client area, filter files opened and
// saved, and the filter applied with events before and after.
#include <memory>
#include <string>

#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "platform/vcl/forms/TOpenDialog.h"
#include "platform/vcl/grid/FilterControl.h"
#include "theming/forms/ServerDialog.h"

namespace dialogs {

class TThemedFilterControlDialog : public theming::TServerDialog, public vcl::IFilterControlDialog {
  VCL_CLASS(TThemedFilterControlDialog, theming::TServerDialog)

  TThemedFilterControlDialog();
  ~TThemedFilterControlDialog() override;

  bool ApplyThemeOnCreate() override;
  vcl::TWinControl* GetButtonsPanel() override { return &pnlBottom; }
  void ApplyTheme(rt::IUITheme& theme) override;

  void SetDialogParameters(const Parameters& parameters) override;
  bool NeedSynchronize() const override { return false; }

  vcl::TcxFilterControl* FilterControl() const { return FFilterControl.get(); }
  // Disables the buttons, fires OnBeforeApply, applies; OnAfterApply and the buttons come back also on failure.
  void Apply();
  void Open();
  void SaveAs();

  std::function<void()> OnBeforeApply, OnAfterApply;

  xp::TXPExtPanel pnlBottom;
  xp::TXPBitBtn btOpen, btSave, btOk, btCancel, btApply;
  vcl::TOpenDialog OpenDialog;
  vcl::TSaveDialog SaveDialog;

 protected:
  void KeyDown(vcl::WORD& key, vcl::TShiftState shift) override;

 private:
  void ShowFileName(const std::string& fileName);
  void ThemeFilterControl();

  bool FHasOpenedPopupWindow = false;
  std::unique_ptr<vcl::TcxFilterControl> FFilterControl;
  bool FThemed = false;
};

}  // namespace dialogs
