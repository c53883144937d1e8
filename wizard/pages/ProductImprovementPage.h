/*
 * Declares a page that asks a yes or no question and the frame it shows, which takes its text box,
 * scroll bar and radio buttons from TPageFrame_Text.
 */
#pragma once
// The improvement programme page: its text, and whether the user joins.
#include "wizard/pages/TextPageFrame.h"
#include "wizard/pages/WizardPage.h"

namespace quenor::wizard {

class TPageFrame_ProductImprovement : public TPageFrame_Text {
 public:
  TPageFrame_ProductImprovement();
  void InitializeControls() override;
};

class TWizardPageProductImprovement : public TWizardPageAbstract {
 public:
  using TWizardPageAbstract::TWizardPageAbstract;
  std::string GetTitle() override { return "Customer Experience Improvement Program"; }
  std::string GetSubTitle() override { return "Would you like to participate in the Program?"; }
  std::unique_ptr<TPageFrame_Abstract> CreateFrame(vcl::TCustomForm* AForm) override;
  // Leave compares this with the target's index to tell back from forward, so the numbers must
  // follow the order of the pages.
  int PageIndex() override { return 5; }
  void CreateControls(vcl::TCustomForm* AForm, vcl::TWinControl* AParent) override;
  bool Enter(IWizardPage* AFrom) override;
  bool Leave(IWizardPage* ATo) override;
  IWizardPage* GoForward() override;
  IWizardPage* GoBack() override;
  bool Cancel() override;

  // Usable only while FFrame is set, between CreateControls and ReleaseControls.
  TPageFrame_ProductImprovement& ImprovementFrame() const;
};

}  // namespace quenor::wizard
