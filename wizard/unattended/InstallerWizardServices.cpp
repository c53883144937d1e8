#include "wizard/unattended/InstallerWizardServices.h"

#include "platform/core/settings/TRegistry.h"
#include "runtime/diagnostics/Exception.h"
#include "wizard/pages/WizardPage.h"

namespace quenor::wizard {

void TInstallerWizardServices::ShowWarning(std::string_view AMessage) {
  PageDialogs().Warning(FMainForm, AMessage, false);
}

bool TInstallerWizardServices::ConfirmNoYes(std::string_view AMessage) {
  return PageDialogs().ConfirmNoYes(FMainForm, AMessage, false, engine::TExtraOption::xoNone);
}

void TInstallerWizardServices::ShowMessageForm(std::string_view MessageStr) {
  PageDialogs().ShowMessage(FMainForm, MessageStr);
}

void TInstallerWizardServices::HideMessageForm() { PageDialogs().HideMessage(); }

void TInstallerWizardServices::SetLayoutSuffix(std::string_view LayoutSuffix) { FLayoutSuffix = LayoutSuffix; }

void TInstallerWizardServices::DeleteProtectedValues() {
  win::TRegistry reg;
  reg.SetRootKey(win::HKEY_CURRENT_USER);
  reg.DeleteKey("\\Software\\Quenor\\QuenorInstaller");
}

void TInstallerWizardServices::SetMachineEnvironmentVariable(std::string_view Name, std::string_view Value) {
  win::TRegistry reg;
  reg.SetRootKey(win::HKEY_LOCAL_MACHINE);
  if (!reg.OpenKey("\\System\\CurrentControlSet\\Control\\Session Manager\\Environment", true))
    throw rt::Exception("Cannot open the machine environment key");
  reg.WriteString(Name, Value);
}

}  // namespace quenor::wizard
