#pragma once
// The wizard's side of the engine's direct calls: message forms over the main window, the layout suffix,
// the remembered sign-in values and the machine environment. Until the main window is set, the boxes
// behave as over a hidden window (logged, answered by the unattended rule).
#include <memory>

#include "engine/installation/WizardServices.h"

namespace vcl {
class TWinControl;
}

namespace quenor::wizard {

class TInstallerWizardServices : public engine::TWizardServices {
 public:
  TInstallerWizardServices();
  ~TInstallerWizardServices() override;

  // The window the boxes belong to; null: none yet. The window stays the caller's.
  void SetParentWindow(vcl::TWinControl* AParent) { FParent = AParent; }

  void ShowWarning(std::string_view AMessage) override;
  void ReportWarning(std::string_view AMessage) override;
  bool ConfirmNoYes(std::string_view AMessage) override;
  void ShowMessageForm(std::string_view MessageStr) override;
  void HideMessageForm() override;
  void SetLayoutSuffix(std::string_view LayoutSuffix) override;
  void DeleteProtectedValues() override;
  void SetMachineEnvironmentVariable(std::string_view Name, std::string_view Value) override;

 private:
  vcl::TWinControl& Parent();

  vcl::TWinControl* FParent = nullptr;
  std::unique_ptr<vcl::TWinControl> FHidden;  // stands in while there is no window
};

}  // namespace quenor::wizard
