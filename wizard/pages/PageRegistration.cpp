/*
 * Fills the page registry with the installer's pages, so that CreateWizardPage can build a page
 * from its class name and one page can lead to another without including its header.
 * RegisterInstallerPages has to run before the first lookup, because a name that is not registered
 * throws EClassNotFound.
 */
#include "wizard/pages/PageRegistration.h"

#include "wizard/pages/ChooseUIThemePage.h"
#include "wizard/pages/FeaturesPage.h"
#include "wizard/pages/FinishPage.h"
#include "wizard/pages/FolderPages.h"
#include "wizard/pages/InstallPage.h"
#include "wizard/pages/LicencePage.h"
#include "wizard/pages/ModePages.h"
#include "wizard/pages/ProductImprovementPage.h"
#include "wizard/pages/WelcomePage.h"

namespace quenor::wizard {

namespace {

template <class T>
void Register(const char* ClassName) {
  RegisterWizardPage(ClassName, [](TInstallationData* AData) { return std::make_unique<T>(AData); });
}

}  // namespace

// Each string must match, apart from case, the one passed to CreateWizardPage; the compiler cannot
// check it.
void RegisterInstallerPages() {
  Register<TWizardPageMain>("TWizardPageMain");
  Register<TWizardPageInstall>("TWizardPageInstall");
  Register<TWizardPageFinished>("TWizardPageFinished");
  Register<TWizardPageEULA>("TWizardPageEULA");
  Register<TWizardPageProductImprovement>("TWizardPageProductImprovement");
  Register<TWizardPageChooseUITheme>("TWizardPageChooseUITheme");
  Register<TWizardPageInstallMode>("TWizardPageInstallMode");
  Register<TWizardPageUninstallStart>("TWizardPageUninstallStart");
  Register<TWizardPageFeatures>("TWizardPageFeatures");
  Register<TWizardPageDestination>("TWizardPageDestination");
  Register<TWizardPageReady>("TWizardPageReady");
}

}  // namespace quenor::wizard
