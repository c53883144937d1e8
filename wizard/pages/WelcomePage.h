#pragma once
// The welcome page: it greets the user of an interactive installation or update, and in every other
// run decides at start-up where the wizard really begins.
#include "wizard/pages/WizardPage.h"

namespace quenor::wizard {

class TWizardPageMain : public TWizardPageAbstract {
 public:
  using TWizardPageAbstract::TWizardPageAbstract;
  std::string GetTitle() override;
  std::string GetSubTitle() override;
  std::unique_ptr<TPageFrame_Abstract> CreateFrame(vcl::TCustomForm* AForm) override;
  int PageIndex() override { return 0; }
  bool CanGoBack() override { return false; }
  IWizardPage* GoForward() override;
  IWizardPage* InitialGoForward() override;
};

}  // namespace quenor::wizard
