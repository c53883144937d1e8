#pragma once
// What the engine asks of the wizard directly: the message forms over the main window, the layout
// suffix, the remembered sign-in values and the machine environment.
#include <string>

#include "engine/installation/WizardServices.h"

namespace vcl {
class TCustomForm;
}

namespace quenor::wizard {

class TInstallerWizardServices : public engine::TWizardServices {
 public:
  // The window the forms belong to; while it is hidden (or none), messages are logged and questions
  // get the unattended answer.
  void SetMainForm(vcl::TCustomForm* Form) { FMainForm = Form; }
  const std::string& LayoutSuffix() const { return FLayoutSuffix; }

  void ShowWarning(std::string_view AMessage) override;
  bool ConfirmNoYes(std::string_view AMessage) override;
  void ShowMessageForm(std::string_view MessageStr) override;
  void HideMessageForm() override;
  void SetLayoutSuffix(std::string_view LayoutSuffix) override;
  void DeleteProtectedValues() override;
  void SetMachineEnvironmentVariable(std::string_view Name, std::string_view Value) override;

 private:
  vcl::TCustomForm* FMainForm = nullptr;
  std::string FLayoutSuffix;
};

}  // namespace quenor::wizard
