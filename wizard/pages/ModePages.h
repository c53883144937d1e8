#pragma once
// The pages that choose what kind of run this is: a new installation or the update of an installed build,
// and at the start of an uninstallation, what to remove.
#include "wizard/pages/WizardPage.h"

namespace quenor::wizard {

class TPageFrame_InstallMode;
class TPageFrame_UninstallStart;

class TWizardPageInstallMode : public TWizardPageAbstract {
 public:
  using TWizardPageAbstract::TWizardPageAbstract;
  std::string GetTitle() override { return "Installation Mode"; }
  std::string GetSubTitle() override { return "Choose installation mode."; }
  std::unique_ptr<TPageFrame_Abstract> CreateFrame(vcl::TCustomForm* AForm) override;
  int PageIndex() override { return 2; }
  IWizardPage* GoBack() override;
  IWizardPage* GoForward() override;
  bool Cancel() override { return ConfirmExit(); }
  // Once a way is chosen: a later build than this setup's is not chosen for the person.
  bool CanGoForward() override { return FChosen; }
  void GetStatus(std::string& AStatus, TStatusLink& ALink) override;
  bool Enter(IWizardPage* AFrom) override;
  bool Leave(IWizardPage* ATo) override;

  TInstallMode InstallMode() const { return FInstallMode; }

 private:
  TPageFrame_InstallMode& View() const;
  void FillInstallations();
  void SelectInstallation(const engine::TQuenorProductInstallation* Build);
  const engine::TQuenorProductInstallation* SelectedInstallation() const;
  void ModeClick();
  void UpdateChange();

  TInstallMode FInstallMode = TInstallMode::imInstall;
  // One of the two ways is checked.
  bool FChosen = true;
};

class TWizardPageUninstallStart : public TWizardPageAbstract {
 public:
  using TWizardPageAbstract::TWizardPageAbstract;
  std::string GetTitle() override;
  std::string GetSubTitle() override;
  std::unique_ptr<TPageFrame_Abstract> CreateFrame(vcl::TCustomForm* AForm) override;
  int PageIndex() override { return 0; }
  bool CanGoBack() override { return false; }
  IWizardPage* GoForward() override;
  bool Enter(IWizardPage* AFrom) override;
  bool Leave(IWizardPage* ATo) override;

 private:
  TPageFrame_UninstallStart& View() const;
};

}  // namespace quenor::wizard
