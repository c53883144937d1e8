/*
 * Supplies the titles and the frame of the wizard's first page and chooses the page that follows.
 * GoForward has one fixed target, while InitialGoForward picks a target from the run's settings
 * and returns null when none of them leads elsewhere.
 */
#include "wizard/pages/WelcomePage.h"

#include "runtime/text/Format.h"
#include "wizard/pages/PageFrames.h"

namespace quenor::wizard {

std::string TWizardPageMain::GetTitle() { return rt::Format("Welcome to %s Installer", {FData->ProductName()}); }

std::string TWizardPageMain::GetSubTitle() {
  return rt::Format("This wizard will install %s on your computer.", {FData->ProductName()});
}

std::unique_ptr<TPageFrame_Abstract> TWizardPageMain::CreateFrame(vcl::TCustomForm*) {
  return std::make_unique<TPageFrame_Welcome>();
}

IWizardPage* TWizardPageMain::GoForward() { return CreateWizardPage("TWizardPageEULA", FData); }

IWizardPage* TWizardPageMain::InitialGoForward() {
  // The order of the tests matters: without the full UI the mode is not looked at, and an
  // automatic uninstall goes to TWizardPageReady even when there are preferences.
  if (FData->UIType() != TUIType::uiFull) return CreateWizardPage("TWizardPageInstall", FData);
  if (FData->AutoInstall()) return CreateWizardPage("TWizardPageReady", FData);
  switch (FData->InstallMode()) {
    case TInstallMode::imModify: return CreateWizardPage("TWizardPageFeatures", FData);
    case TInstallMode::imUninstall:
      return CreateWizardPage(
          FData->InstallManager().GetSchemaAnyNotEmpty().Settings().HasPreferences() ? "TWizardPageUninstallStart"
                                                                                     : "TWizardPageReady",
          FData);
    default: return nullptr;
  }
}

}  // namespace quenor::wizard
