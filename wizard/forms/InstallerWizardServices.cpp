/*
 * Passes the engine's requests on to the wizard's message forms, theme manager and utility
 * functions, choosing for the boxes the window they belong to.
 */
#include "wizard/forms/InstallerWizardServices.h"

#include "platform/vcl/forms/TCustomForm.h"
#include "wizard/forms/Form_Message.h"
#include "wizard/forms/Form_MessageBox.h"
#include "wizard/theme/TControlThemeManager.h"
#include "wizard/utils/ConsoleError.h"
#include "wizard/utils/InstallerUtils.h"

namespace quenor::wizard {

TInstallerWizardServices::TInstallerWizardServices() : FHidden(std::make_unique<vcl::TForm>()) {}

// Defined here because deleting FHidden needs the complete window class, which the header only
// declares.
TInstallerWizardServices::~TInstallerWizardServices() = default;

// Chosen anew at each call, so a window set or cleared later counts from the next box on.
vcl::TWinControl& TInstallerWizardServices::Parent() { return FParent ? *FParent : *FHidden; }

void TInstallerWizardServices::ShowWarning(std::string_view AMessage) {
  TMessageBoxForm::Warning(Parent(), AMessage, false);
}

void TInstallerWizardServices::ReportWarning(std::string_view AMessage) {
  // Over a hidden window the warning goes to the console instead of through the message box's own
  // handling.
  if (Parent().Visible()) return ShowWarning(AMessage);
  ReportWarningOnConsole(AMessage);
}

bool TInstallerWizardServices::ConfirmNoYes(std::string_view AMessage) {
  return TMessageBoxForm::ConfirmNoYes(Parent(), AMessage, false);
}

void TInstallerWizardServices::ShowMessageForm(std::string_view MessageStr) {
  TMessageForm::ShowMessage(Parent(), MessageStr);
}

void TInstallerWizardServices::HideMessageForm() { TMessageForm::HideMessage(); }

void TInstallerWizardServices::SetLayoutSuffix(std::string_view LayoutSuffix) {
  TControlThemeManager::SetLayoutSuffix(LayoutSuffix);
}

// The namespace is needed: the bare name would find this method and call itself without end.
void TInstallerWizardServices::DeleteProtectedValues() { wizard::DeleteProtectedValues(); }

void TInstallerWizardServices::SetMachineEnvironmentVariable(std::string_view Name, std::string_view Value) {
  wizard::SetMachineEnvironmentVariable(Name, Value);
}

}  // namespace quenor::wizard
