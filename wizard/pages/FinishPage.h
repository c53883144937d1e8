#pragma once
// The finish pages: the outcome, the restart question, and the end of an unattended run.
#include <string>
#include <string_view>
#include <vector>

#include "wizard/pages/WizardPage.h"

namespace quenor::wizard {

class TWizardPageCommonFinished : public TWizardPageAbstract {
 public:
  using TWizardPageAbstract::TWizardPageAbstract;
  std::string GetTitle() override;
  std::string GetSubTitle() override;
  int PageIndex() override { return 8; }
  bool CanFinish() override { return true; }
  bool CanCancel() override { return false; }
  bool CanGoBack() override { return false; }
  bool CanGoForward() override { return false; }
  bool CanRun() override { return FData->InstallMode() != TInstallMode::imUninstall; }
  void GetStatus(std::string& AStatus, TStatusLink& ALink) override;
  bool Enter(IWizardPage* AFrom) override;

 protected:
  bool FNeedReboot = false;
};

class TWizardPageFinished : public TWizardPageCommonFinished {
 public:
  using TWizardPageCommonFinished::TWizardPageCommonFinished;
  std::unique_ptr<TPageFrame_Abstract> CreateFrame(vcl::TCustomForm* AForm) override;
  bool Enter(IWizardPage* AFrom) override;
  bool Leave(IWizardPage* ATo) override;
};

// What the finish page says of a run over its own build: how many of its files were put back, and which it
// could not check; "whole" only when every one was checked.
std::string FilesPutBackText(int Count, const std::vector<std::string>& NotChecked, std::string_view Product);
// The files a run over its own build could not check, named (the first few), and what checks them.
std::string FilesNotCheckedText(const std::vector<std::string>& NotChecked, std::string_view Product);

// Asks the window system to flash the form's taskbar button until it comes to the front.
void FlashUntilForeground(vcl::TCustomForm* AForm);

}  // namespace quenor::wizard
