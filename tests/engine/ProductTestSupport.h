#pragma once
// Shared by the tests of the product-level engine: a wizard that records what the engine and the
// extension ask of it, and the extension libraries the tests build.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/installation/WizardServices.h"

namespace quenor::engine::test {

// Records each call as one line ("ShowWarning <text>", "ConfirmNoYes <text>", ...).
class RecordingWizard : public TWizardServices {
 public:
  void ShowWarning(std::string_view AMessage) override { Record("ShowWarning " + std::string(AMessage)); }
  bool ConfirmNoYes(std::string_view AMessage) override {
    Record("ConfirmNoYes " + std::string(AMessage));
    return Answer(AMessage);
  }
  void ShowMessageForm(std::string_view MessageStr) override { Record("ShowMessageForm " + std::string(MessageStr)); }
  void HideMessageForm() override { Record("HideMessageForm"); }
  void SetLayoutSuffix(std::string_view LayoutSuffix) override {
    Record("SetLayoutSuffix " + std::string(LayoutSuffix));
  }
  void DeleteProtectedValues() override { Record("DeleteProtectedValues"); }
  void SetMachineEnvironmentVariable(std::string_view Name, std::string_view Value) override {
    Record("SetMachineEnvironmentVariable " + std::string(Name) + "=" + std::string(Value));
  }

  std::vector<std::string> Calls() const {
    std::lock_guard guard(lock_);
    return calls_;
  }
  // The answer to a question; No by default.
  std::function<bool(std::string_view message)> Answer = [](std::string_view) { return false; };

 private:
  void Record(std::string call) {
    std::lock_guard guard(lock_);
    calls_.push_back(std::move(call));
  }
  mutable std::mutex lock_;
  std::vector<std::string> calls_;
};

// Installs a recording wizard for one scope.
class ScopedWizard {
 public:
  ScopedWizard() { SetWizardServices(&wizard); }
  ~ScopedWizard() { SetWizardServices(nullptr); }
  RecordingWizard wizard;
};

// The lines of a text file; none when it is missing.
std::vector<std::string> ReadLines(const std::string& hostFile);
// Whether the library at that host path is still loaded in this process.
bool LibraryLoaded(const std::string& hostFile);

}  // namespace quenor::engine::test
