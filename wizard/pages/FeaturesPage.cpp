#include "wizard/pages/FeaturesPage.h"

#include <stdexcept>

#include "controls/basic/simple/XPLabels.h"
#include "controls/containers/tree/XPTreeList.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "runtime/diagnostics/Logger.h"
#include "wizard/pages/ChoiceFrames.h"

namespace quenor::wizard {

// --- Controller ---

TInstallationFeaturesController::TInstallationFeaturesController(TWizardPageFeatures& APageFeatures)
    : FPageFeatures(APageFeatures) {
  SetupTreeList();
}

TInstallationFeaturesController::~TInstallationFeaturesController() { DetachEvents(); }

TPageFrame_Features& TInstallationFeaturesController::View() {
  auto* frame = dynamic_cast<TPageFrame_Features*>(FPageFeatures.Frame());
  if (!frame) throw std::logic_error("Assertion failure: no frame (Frame_Features)");
  return *frame;
}

xp::TXPTreeList& TInstallationFeaturesController::TreeList() { return *View().Tree_Features; }

xp::TXPScrollBar* TInstallationFeaturesController::ScrollBar() { return View().ScrollBar_Features; }

vcl::TControl* TInstallationFeaturesController::DescriptionLabel() { return View().Label_FeatureDescription; }

vcl::TControl* TInstallationFeaturesController::SizeLabel() { return View().Label_InstallSize; }

void TInstallationFeaturesController::GetSizes(std::int64_t& InstallSize, std::int64_t& DownloadSize) {
  auto& engine = FPageFeatures.Data().InstallManager();
  engine.PreparePackages(true);
  // What the install writes: the setup's own files too, the copy of the installer the largest of them.
  InstallSize = engine.DiskSpaceToInstall();
  // Packages read where they lie, beside the setup, are not downloaded.
  DownloadSize = engine.LocatorType() == engine::TLocatorType::Offline ? 0 : engine.GetTotalDownloadSize();
}

// --- Page ---

TWizardPageFeatures::~TWizardPageFeatures() { FFeaturesController.reset(); }

std::unique_ptr<TPageFrame_Abstract> TWizardPageFeatures::CreateFrame(vcl::TCustomForm*) {
  return std::make_unique<TPageFrame_Features>();
}

IWizardPage* TWizardPageFeatures::GoBack() {
  return CreateWizardPage(
      FData->InstallManager().HasInstallationsAvailableForUpdate() ? "TWizardPageInstallMode" : "TWizardPageEULA",
      FData);
}

IWizardPage* TWizardPageFeatures::GoForward() {
  return CreateWizardPage(FData->InstallMode() == TInstallMode::imModify ? "TWizardPageReady" : "TWizardPageDestination",
                          FData);
}

bool TWizardPageFeatures::Enter(IWizardPage* AFrom) {
  if (FData->SignInRequired() && !SignIn()) {
    rt::Log("SignIn: False");
    return false;
  }
  const bool result = TWizardPageAbstract::Enter(AFrom);
  FFeaturesController = std::make_unique<TInstallationFeaturesController>(*this);
  FFeaturesController->SetSchema(&FData->InstallManager().SchemaNew());
  TakeFocusIfNoneHasIt();
  return result;
}

// A run that starts on this page (modify) finds nothing holding the keys: the tree takes them, so that the
// arrows and Space choose features at once and its row shows the focus. Coming from another page the focus
// stays where the person left it, on Next.
void TWizardPageFeatures::TakeFocusIfNoneHasIt() {
  xp::TXPTreeList& tree = FFeaturesController->TreeList();
  vcl::TCustomForm* form = vcl::GetParentForm(tree);
  if (!form || form->ActiveControl()) return;
  for (const vcl::TControl* c = &tree; c != form; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return;
  form->SetActiveControl(&tree);
}

bool TWizardPageFeatures::Leave(IWizardPage* ATo) {
  if (ATo && (ATo->PageIndex() < 3 || CanGoForward())) {
    FFeaturesController.reset();
    return true;
  }
  return false;
}

void TWizardPageFeatures::ReleaseControls() {
  FFeaturesController.reset();
  TWizardPageAbstract::ReleaseControls();
}

}  // namespace quenor::wizard
