/*
 * Messages, questions and hide calls go into one list with a prefix for their kind, so a test can
 * check their order across kinds; log lines and status updates have lists of their own. Tests read
 * the public members directly and clear them between passes, as nothing here resets them.
 */
#pragma once
// The installer's side of the contract for tests: records what the extension shows, asks and logs, and
// answers questions from a queue (No when it is empty).
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/shared/InstallerExtension.h"
#include "platform/core/text/WideString.h"

namespace quenor::test {

class RecordingInstaller : public rt::TInterfacedObject<engine::IInstaller> {
 public:
  void ShowInfo(win::BSTR text) override { shown.push_back("Info: " + win::BstrToUtf8(text)); }
  void ShowError(win::BSTR text) override {
    // Raised before the entry is added, so a failed error box leaves no trace in shown.
    if (failShowError) throw std::runtime_error("the error box is gone");
    shown.push_back("Error: " + win::BstrToUtf8(text));
  }
  void ShowWarning(win::BSTR text) override { shown.push_back("Warning: " + win::BstrToUtf8(text)); }
  bool QueryYesNo(win::BSTR text) override {
    shown.push_back("Query: " + win::BstrToUtf8(text));
    if (answers.empty()) return false;
    const bool answer = answers.front();
    // An answer serves one question only.
    answers.pop_front();
    return answer;
  }
  void UpdateStatus(win::BSTR status, win::BSTR subStatus) override {
    // A null second text is recorded as "|<null>" and an empty one as a bare "|", so tests can
    // tell them apart.
    statuses.push_back(win::BstrToUtf8(status) + (subStatus ? "|" + win::BstrToUtf8(subStatus) : "|<null>"));
  }
  void LogMsg(win::BSTR text) override { log.push_back(win::BstrToUtf8(text)); }
  bool GetNeedReboot() override { return needReboot; }
  void SetNeedReboot(bool value) override { needReboot = value; }
  void ShowMessage(win::BSTR text) override { shown.push_back("Message: " + win::BstrToUtf8(text)); }
  void HideMessage() override { shown.push_back("HideMessage"); }

  bool Logged(const std::string& line) const {
    for (const auto& entry : log)
      if (entry == line) return true;
    return false;
  }
  // For lines whose end varies, such as exception texts; Logged wants the whole line.
  bool LoggedStarting(const std::string& prefix) const {
    for (const auto& entry : log)
      if (entry.starts_with(prefix)) return true;
    return false;
  }

  std::vector<std::string> shown;
  std::vector<std::string> statuses;
  std::vector<std::string> log;
  std::deque<bool> answers;
  bool needReboot = false;
  // A broken host: ShowError raises.
  bool failShowError = false;
};

}  // namespace quenor::test
