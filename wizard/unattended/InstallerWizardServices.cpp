/*
 * Passes the engine's requests on to the page dialogs and the wizard's utility functions. The
 * dialogs get FMainForm as their window, which is null until SetMainForm is called.
 */
#include "wizard/unattended/InstallerWizardServices.h"

#include "wizard/pages/WizardPage.h"
#include "wizard/utils/InstallerUtils.h"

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

// Only remembers the suffix; it takes effect when someone reads it through LayoutSuffix().
void TInstallerWizardServices::SetLayoutSuffix(std::string_view LayoutSuffix) { FLayoutSuffix = LayoutSuffix; }

// The wizard:: prefix is needed: without it the name would find this method itself and recurse
// endlessly.
void TInstallerWizardServices::DeleteProtectedValues() { wizard::DeleteProtectedValues(); }

void TInstallerWizardServices::SetMachineEnvironmentVariable(std::string_view Name, std::string_view Value) {
  wizard::SetMachineEnvironmentVariable(Name, Value);
}

}  // namespace quenor::wizard
