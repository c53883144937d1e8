#include "wizard/pages/PageRegistration.h"

#include "wizard/pages/ChooseUIThemePage.h"
#include "wizard/pages/FinishPage.h"
#include "wizard/pages/InstallPage.h"
#include "wizard/pages/WelcomePage.h"

namespace quenor::wizard {

namespace {

template <class T>
void Register(const char* ClassName) {
  RegisterWizardPage(ClassName, [](TInstallationData* AData) { return std::make_unique<T>(AData); });
}

}  // namespace

void RegisterInstallerPages() {
  Register<TWizardPageMain>("TWizardPageMain");
  Register<TWizardPageInstall>("TWizardPageInstall");
  Register<TWizardPageFinished>("TWizardPageFinished");
  Register<TWizardPageChooseUITheme>("TWizardPageChooseUITheme");
}

}  // namespace quenor::wizard
