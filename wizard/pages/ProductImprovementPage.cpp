/*
 * Shows the programme's text with two radio buttons and keeps the answer in FData. CreateControls
 * lets the base class build the frame and then loads the text file into it; Enter sets the buttons
 * from FData and Leave writes the choice back, so it survives the release of the frame. The
 * neighbouring pages are made by name through CreateWizardPage.
 */
#include "wizard/pages/ProductImprovementPage.h"

#include "controls/basic/simple/XPCheckControls.h"
#include "wizard/theme/TControlThemeManager.h"

namespace quenor::wizard {

TPageFrame_ProductImprovement::TPageFrame_ProductImprovement()
    : TPageFrame_Text("ProductImprovement", 23, "Don't participate", "Yes, I want to participate") {
  SetName("PageFrame_ProductImprovement");
}

void TPageFrame_ProductImprovement::InitializeControls() {
  TPageFrame_Text::InitializeControls();
  TControlThemeManager::LoadLayout(*this, "Frame_ProductImprovement");
}

std::unique_ptr<TPageFrame_Abstract> TWizardPageProductImprovement::CreateFrame(vcl::TCustomForm*) {
  return std::make_unique<TPageFrame_ProductImprovement>();
}

TPageFrame_ProductImprovement& TWizardPageProductImprovement::ImprovementFrame() const {
  // The cast holds because CreateFrame makes exactly this type.
  return static_cast<TPageFrame_ProductImprovement&>(*FFrame);
}

void TWizardPageProductImprovement::CreateControls(vcl::TCustomForm* AForm, vcl::TWinControl* AParent) {
  TWizardPageAbstract::CreateControls(AForm, AParent);
  ImprovementFrame().LoadTextFile(FData->ProductImprovementFile());
}

bool TWizardPageProductImprovement::Enter(IWizardPage* AFrom) {
  if (FFrame) {
    const bool join = FData->JoinProductImprovement();
    (join ? ImprovementFrame().Radio_Agree : ImprovementFrame().Radio_NotAgree)->SetChecked(true);
  }
  return TWizardPageAbstract::Enter(AFrom);
}

bool TWizardPageProductImprovement::Leave(IWizardPage* ATo) {
  // A target with an index below 5 is a step back and needs no further test; any other target also
  // needs CanGoForward, and a null target is refused. The choice is stored only after these tests
  // pass.
  if (!ATo || !(ATo->PageIndex() < PageIndex() || CanGoForward())) return false;
  if (FFrame) FData->SetJoinProductImprovement(ImprovementFrame().Radio_Agree->Checked());
  return true;
}

IWizardPage* TWizardPageProductImprovement::GoForward() { return CreateWizardPage("TWizardPageReady", FData); }

IWizardPage* TWizardPageProductImprovement::GoBack() { return CreateWizardPage("TWizardPageDestination", FData); }

bool TWizardPageProductImprovement::Cancel() { return ConfirmExit(); }

}  // namespace quenor::wizard
