#pragma once
// The wizard's routines that the engine calls directly: its message forms over the main window, the
// theme's layout suffix, the remembered sign-in values and the machine environment. The wizard installs
// its implementation at start-up; without one the engine has nobody to call and raises.
#include <string_view>

namespace quenor::engine {

class TWizardServices {
 public:
  virtual ~TWizardServices() = default;

  // The themed warning box over the main window, without a timer; only logged while the window is hidden.
  virtual void ShowWarning(std::string_view AMessage) = 0;
  // A warning of what the run goes on without (the extension's): shown as ShowWarning shows it; while the window
  // is hidden (a run without one), which may yet succeed, also on the console.
  virtual void ReportWarning(std::string_view AMessage) { ShowWarning(AMessage); }
  // The themed No/Yes question over the main window, without a timer; True for Yes.
  virtual bool ConfirmNoYes(std::string_view AMessage) = 0;
  // The non-modal message window, created on first use, and its removal.
  virtual void ShowMessageForm(std::string_view MessageStr) = 0;
  virtual void HideMessageForm() = 0;
  // From now on every form layout is applied from the plain layout file and then from the one with the suffix.
  virtual void SetLayoutSuffix(std::string_view LayoutSuffix) = 0;
  // Deletes the current user's key of the remembered sign-in values; a missing key is no error.
  virtual void DeleteProtectedValues() = 0;
  // Writes the machine environment variable; a failed write raises the registry error.
  virtual void SetMachineEnvironmentVariable(std::string_view Name, std::string_view Value) = 0;
};

// The services stay the caller's; nullptr removes them.
void SetWizardServices(TWizardServices* services);
// Raises "Installer wizard services are not available" when none are installed.
TWizardServices& WizardServices();

}  // namespace quenor::engine
