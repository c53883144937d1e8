#pragma once
// The features page: the product's features as a tree with check marks, each feature's description, and
// the download and disk sizes of the current choice.
#include "wizard/pages/InstallationFeaturesController.h"
#include "wizard/pages/WizardPage.h"

namespace quenor::wizard {

class TPageFrame_Features;
class TWizardPageFeatures;

class TInstallationFeaturesController : public TInstallationFeaturesAbstractController {
 public:
  explicit TInstallationFeaturesController(TWizardPageFeatures& APageFeatures);
  ~TInstallationFeaturesController() override;
  xp::TXPTreeList& TreeList() override;
  xp::TXPScrollBar* ScrollBar() override;
  vcl::TControl* DescriptionLabel() override;
  vcl::TControl* SizeLabel() override;
  void GetSizes(std::int64_t& InstallSize, std::int64_t& DownloadSize) override;

 private:
  TPageFrame_Features& View();
  TWizardPageFeatures& FPageFeatures;
};

class TWizardPageFeatures : public TWizardPageAbstract {
 public:
  using TWizardPageAbstract::TWizardPageAbstract;
  ~TWizardPageFeatures() override;
  std::string GetTitle() override { return "Select Design Functionality"; }
  std::string GetSubTitle() override { return "Select the type of design functionality you want to be installed."; }
  std::unique_ptr<TPageFrame_Abstract> CreateFrame(vcl::TCustomForm* AForm) override;
  int PageIndex() override { return 3; }
  bool CanGoBack() override { return FData->InstallMode() != TInstallMode::imModify; }
  IWizardPage* GoBack() override;
  IWizardPage* GoForward() override;
  bool Cancel() override { return ConfirmExit(); }
  bool Enter(IWizardPage* AFrom) override;
  bool Leave(IWizardPage* ATo) override;
  // The controller works on the frame's controls, so it goes first.
  void ReleaseControls() override;

  TInstallationFeaturesController* FeaturesController() const { return FFeaturesController.get(); }

 private:
  void TakeFocusIfNoneHasIt();

  std::unique_ptr<TInstallationFeaturesController> FFeaturesController;
};

}  // namespace quenor::wizard
