#pragma once
// The destination page, where the user picks the two target folders of a new installation, and the ready
// page before the work starts. Both keep Next disabled while the engine refuses the folders, with the
// reason in the status line; in an unattended run the ready page moves on by itself.
#include "wizard/pages/WizardPage.h"

namespace quenor::wizard {

class TPageFrame_Destination;

class TWizardPageDestination : public TWizardPageAbstract {
 public:
  using TWizardPageAbstract::TWizardPageAbstract;
  std::string GetTitle() override { return "Destination Folders"; }
  std::string GetSubTitle() override {
    return "Select the folders where the software and documents will be installed.";
  }
  std::unique_ptr<TPageFrame_Abstract> CreateFrame(vcl::TCustomForm* AForm) override;
  int PageIndex() override { return 5; }
  bool CanGoForward() override;
  void GetStatus(std::string& AStatus, TStatusLink& ALink) override;
  IWizardPage* GoBack() override;
  IWizardPage* GoForward() override;
  bool Cancel() override { return ConfirmExit(); }
  bool Enter(IWizardPage* AFrom) override;
  bool Leave(IWizardPage* ATo) override;

 private:
  TPageFrame_Destination& View() const;
  void AttachEvents(bool Attach);

  std::string FErrorStr;
};

class TWizardPageReady : public TWizardPageWithHeartBeat {
 public:
  using TWizardPageWithHeartBeat::TWizardPageWithHeartBeat;
  std::string GetTitle() override;
  std::string GetSubTitle() override;
  std::unique_ptr<TPageFrame_Abstract> CreateFrame(vcl::TCustomForm* AForm) override;
  int PageIndex() override { return 6; }
  bool CanGoForward() override;
  bool CanGoBack() override { return FData->InstallMode() != TInstallMode::imUninstall; }
  void GetStatus(std::string& AStatus, TStatusLink& ALink) override;
  IWizardPage* GoBack() override;
  IWizardPage* GoForward() override;
  bool Cancel() override { return ConfirmExit(); }
  bool Enter(IWizardPage* AFrom) override;
  void HeartBeat() override;

 private:
  // While the run cannot begin, the page says so instead of asking for Next, which waits greyed.
  void ShowRefused(bool Refused);

  std::string FErrorStr;
  std::string FReadyText;
  bool FRefused = false;
};

}  // namespace quenor::wizard
