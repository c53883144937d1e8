#include "engine/product/Installer.h"

#include <type_traits>
#include <utility>

#include "engine/installation/WizardServices.h"
#include "runtime/diagnostics/Logger.h"

namespace quenor::engine {

namespace {

// Runs a call for the library; whatever it raises stays on this side, and a question then answers No.
template <typename Call>
auto Guarded(std::string_view method, Call&& call) -> decltype(call()) {
  try {
    return call();
  } catch (...) {
    rt::LogException(std::string("TInstaller.") + std::string(method));
    if constexpr (!std::is_void_v<decltype(call())>) return {};
  }
}

// A message or question may be the last thing the run does: the log is written out before it shows.
template <typename Call>
auto Shown(std::string_view method, Call&& call) -> decltype(call()) {
  rt::FlushLog();
  return Guarded(method, std::forward<Call>(call));
}

}  // namespace

void TInstaller::ShowInfo(win::BSTR MessageStr) {
  Shown("ShowInfo", [&] { WizardServices().ShowWarning(win::BstrToUtf8(MessageStr)); });
}

void TInstaller::ShowError(win::BSTR MessageStr) {
  Shown("ShowError", [&] {
    const std::string message = win::BstrToUtf8(MessageStr);
    {
      std::lock_guard guard(FLastErrorLock);
      FLastError = message;
    }
    WizardServices().ShowWarning(message);
  });
}

std::string TInstaller::LastError() const {
  std::lock_guard guard(FLastErrorLock);
  return FLastError;
}

void TInstaller::ShowWarning(win::BSTR MessageStr) {
  Shown("ShowWarning", [&] { WizardServices().ReportWarning(win::BstrToUtf8(MessageStr)); });
}

bool TInstaller::QueryYesNo(win::BSTR MessageStr) {
  return Shown("QueryYesNo", [&] { return WizardServices().ConfirmNoYes(win::BstrToUtf8(MessageStr)); });
}

void TInstaller::UpdateStatus(win::BSTR Status, win::BSTR SubStatus) {
  Guarded("UpdateStatus", [&] {
    if (FOnUpdateStatus) FOnUpdateStatus(win::BstrToUtf8(Status), win::BstrToUtf8(SubStatus));
  });
}

void TInstaller::LogMsg(win::BSTR Msg) {
  // The extension's lines are few, and its last one may come just before the process ends.
  Guarded("LogMsg", [&] {
    rt::Log(win::BstrToUtf8(Msg));
    rt::FlushLog();
  });
}

void TInstaller::ShowMessage(win::BSTR MessageStr) {
  Shown("ShowMessage", [&] { WizardServices().ShowMessageForm(win::BstrToUtf8(MessageStr)); });
}

void TInstaller::HideMessage() {
  Guarded("HideMessage", [&] { WizardServices().HideMessageForm(); });
}

}  // namespace quenor::engine
