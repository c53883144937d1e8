#pragma once
// The wizard's side of the engine without a window (UI type None): every report is printed as one line
// and logged; retry questions answer No; the message boxes answer as the hidden main window does.
#include <map>
#include <string>
#include <string_view>

#include "engine/installation/GUIConnector.h"
#include "engine/installation/WizardServices.h"

namespace quenor::tools {

class THeadlessConnector : public rt::TInterfacedObject<engine::IGUIConnector> {
 public:
  void UpdateInstallStatus(std::string_view Status, std::string_view SubStatus) override;
  void UpdateInstallProgress(std::string_view Status, std::string_view SubStatus, std::int64_t Progress) override;
  void UpdateDownloadStatus(std::string_view Status, std::string_view SubStatus) override;
  void UpdateDownloadProgress(std::int64_t Delta) override;
  void ShowError(std::string_view AMessage) override;
  void ConfirmRetry(std::string_view AMessage, bool& Retry, engine::TExtraOption AExtraOption) override;
  void ConfirmRetryUnattended(std::string_view AMessage, bool& Retry, engine::TExtraOption AExtraOption,
                              std::int32_t& RetryCount) override;
  void ShowMessage(std::string_view MessageStr) override;
  void HideMessage() override;

 private:
  // Progress lines are printed when their status changes, not for every step.
  std::string FLastProgress;
};

class THeadlessWizard : public engine::TWizardServices {
 public:
  void ShowWarning(std::string_view AMessage) override;
  // Yes, up to ten times, then No, as the box over a hidden window answers.
  bool ConfirmNoYes(std::string_view AMessage) override;
  void ShowMessageForm(std::string_view MessageStr) override;
  void HideMessageForm() override;
  void SetLayoutSuffix(std::string_view LayoutSuffix) override;
  void DeleteProtectedValues() override;
  void SetMachineEnvironmentVariable(std::string_view Name, std::string_view Value) override;

 private:
  int FAnswered = 0;
};

// One line on standard output, also in the log.
void Print(std::string_view line);

}  // namespace quenor::tools
