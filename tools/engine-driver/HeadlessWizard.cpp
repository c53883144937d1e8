/*
 * Answers the installation engine's user-interface calls on a console instead of in dialogs. The
 * connector turns status, progress and error reports into lines through Print, and the wizard
 * object answers questions by fixed rules, so nothing here waits for input. The state kept between
 * calls is the last progress status and a count of Yes answers. The two registry methods go beyond
 * reporting: they change keys.
 */
#include "tools/engine-driver/HeadlessWizard.h"

#include <iostream>

#include "platform/core/settings/TRegistry.h"
#include "runtime/diagnostics/Logger.h"

namespace quenor::tools {

// std::endl flushes, so a line is out before the engine goes on, even if the process dies soon
// after.
void Print(std::string_view line) {
  std::cout << line << std::endl;
  rt::Log(line);
}

namespace {

std::string Pair(std::string_view a, std::string_view b) {
  return b.empty() ? std::string(a) : std::string(a) + " | " + std::string(b);
}

}  // namespace

void THeadlessConnector::UpdateInstallStatus(std::string_view Status, std::string_view SubStatus) {
  Print("UpdateInstallStatus: " + Pair(Status, SubStatus));
}

void THeadlessConnector::UpdateInstallProgress(std::string_view Status, std::string_view, std::int64_t) {
  // FLastProgress starts empty, so a leading empty status prints nothing; statuses A, A, B, A
  // print A, B, A.
  if (Status == FLastProgress) return;
  FLastProgress = Status;
  Print("UpdateInstallProgress: " + std::string(Status));
}

void THeadlessConnector::UpdateDownloadStatus(std::string_view Status, std::string_view SubStatus) {
  Print("UpdateDownloadStatus: " + Pair(Status, SubStatus));
}

void THeadlessConnector::UpdateDownloadProgress(std::int64_t) {}

void THeadlessConnector::ShowError(std::string_view AMessage) { Print("ShowError: " + std::string(AMessage)); }

void THeadlessConnector::ConfirmRetry(std::string_view AMessage, bool& Retry, engine::TExtraOption) {
  Print("ConfirmRetry: " + std::string(AMessage));
  Retry = false;
}

void THeadlessConnector::ConfirmRetryUnattended(std::string_view AMessage, bool& Retry,
                                                engine::TExtraOption AExtraOption, std::int32_t&) {
  ConfirmRetry(AMessage, Retry, AExtraOption);
}

void THeadlessConnector::ShowMessage(std::string_view MessageStr) { Print("ShowMessage: " + std::string(MessageStr)); }

void THeadlessConnector::HideMessage() { Print("HideMessage"); }

void THeadlessWizard::ShowWarning(std::string_view AMessage) {
  rt::LogFmt("Warning: %s", {AMessage});
  std::cout << "Warning: " << AMessage << std::endl;
}

bool THeadlessWizard::ConfirmNoYes(std::string_view AMessage) {
  // The count spans all questions of this object: calls 1 to 10 return true, later ones false,
  // which stops a caller that asks until it hears No.
  const bool yes = FAnswered < 10;
  if (yes) ++FAnswered;
  Print("ConfirmNoYes: " + std::string(AMessage) + (yes ? " -> Yes" : " -> No"));
  return yes;
}

void THeadlessWizard::ShowMessageForm(std::string_view MessageStr) { Print(MessageStr); }

void THeadlessWizard::HideMessageForm() {}

void THeadlessWizard::SetLayoutSuffix(std::string_view) {}

void THeadlessWizard::DeleteProtectedValues() {
  win::TRegistry reg;
  reg.SetRootKey(win::HKEY_CURRENT_USER);
  reg.DeleteKey("\\Software\\Quenor\\QuenorInstaller");
}

void THeadlessWizard::SetMachineEnvironmentVariable(std::string_view Name, std::string_view Value) {
  win::TRegistry reg;
  reg.SetRootKey(win::HKEY_LOCAL_MACHINE);
  if (!reg.OpenKey("\\System\\CurrentControlSet\\Control\\Session Manager\\Environment", true))
    throw std::runtime_error("Cannot open the machine environment key");
  reg.WriteString(Name, Value);
}

}  // namespace quenor::tools
