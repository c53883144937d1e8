/*
 * Carries calls both ways between the installer and a product's virtual Do steps. A contract call
 * enters through Guard, which runs the step and turns an exception into a log line and false. In
 * the other direction, the service methods convert text to wide strings and pass it to FInstaller.
 * While the object lives, the runtime's log lines also reach the installer through it.
 * SetVariables fills FInstall and FMainExe, so a step that reads them depends on that call having
 * succeeded first.
 */
#include "extension/InstallerExtensionBase.h"

#include "platform/core/text/WideString.h"
#include "runtime/text/ClassNames.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/diagnostics/Logger.h"

namespace quenor::extension {

namespace {

// A plain pointer that owns nothing: SetInstance overwrites it without freeing the former object.
TInstallerExtension* gInstance = nullptr;

constexpr const char* kIgnoreQuestion = "Do you want to ignore the error and continue installation?";

// The class library's failed assertion: "<text> (<file>, line <n>)".
class EAssertionFailed : public rt::Exception {
 public:
  using rt::Exception::Exception;
};

[[noreturn]] void AssertionFailed(std::string_view text, const char* file, int line) {
  throw EAssertionFailed(rt::Format("%s (%s, line %d)", {text, file, line}));
}

}  // namespace

TInstallerExtension* TInstallerExtension::Instance() { return gInstance; }
void TInstallerExtension::SetInstance(TInstallerExtension* extension) { gInstance = extension; }

TInstallerExtension::TInstallerExtension(engine::IInstaller* Installer) : FInstaller(Installer) {
  if (!Installer) throw rt::Exception("Installer object cannot be empty");
  // The callback holds a bare this, so it must not outlive the object. It is set after the null
  // check because a throwing constructor runs no destructor, and nothing would then clear it.
  rt::SetLogCallback([this](std::string_view line) { LogMsg(line); });
}

TInstallerExtension::~TInstallerExtension() {
  rt::SetLogCallback({});
  // Destroying an object that is not the registered one leaves the registered one in place.
  if (gInstance == this) gInstance = nullptr;
}

bool TInstallerExtension::Guard(std::string_view method, const std::function<bool()>& body) noexcept {
  try {
    return body();
  } catch (...) {
    // Logging calls the installer and can itself throw. Guard is noexcept, so an exception leaving
    // this handler would end the process; it is dropped instead and the answer is still false.
    try {
      LogLastExceptionError(std::string("TInstallerExtension.") + std::string(method));
    } catch (...) {
    }
    return false;
  }
}

bool TInstallerExtension::RunStep(std::string_view stage, const std::function<bool()>& body) {
  try {
    return body();
  } catch (...) {
    // The exception is held here so that the log and the message box report the same one. Unlike
    // Guard, this method lets a failure of the reporting itself travel on to its caller.
    const auto error = std::current_exception();
    LogExceptionError(stage, error);
    ShowError(rt::ExceptionMessageOf(error));
    return false;
  }
}

bool TInstallerExtension::SetVariables(win::BSTR UniqueID, win::BSTR MainExe) {
  return Guard("SetVariables", [&] {
    // Guard only logs, so this inner handler is what shows the person the failure. An exception
    // caught here does not reach Guard's log unless ShowError throws too.
    try {
      const std::string uniqueID = win::BstrToUtf8(UniqueID);
      const std::string mainExe = win::BstrToUtf8(MainExe);
      // Both strings are converted before any field changes. A lookup that finds nothing leaves
      // FInstall null and FMainExe as it was.
      FInstall = engine::FindInstallationByUniqueID(uniqueID);
      if (!FInstall) AssertionFailed("Installation not registered.", __FILE__, __LINE__);
      FMainExe = mainExe;
      return true;
    } catch (...) {
      ShowError(rt::ExceptionMessageOf(std::current_exception()));
      return false;
    }
  });
}

bool TInstallerExtension::BeforeInstall() {
  return Guard("BeforeInstall", [&] { return DoBeforeInstall(); });
}
bool TInstallerExtension::AfterInstall() {
  return Guard("AfterInstall", [&] { return DoAfterInstall(); });
}
bool TInstallerExtension::BeforeUninstall() {
  return Guard("BeforeUninstall", [&] { return DoBeforeUninstall(); });
}
bool TInstallerExtension::AfterUninstall() {
  return Guard("AfterUninstall", [&] { return DoAfterUninstall(); });
}
bool TInstallerExtension::RemovePreferences(bool Uninstall) {
  return Guard("RemovePreferences", [&] { return DoRemovePreferences(Uninstall); });
}
bool TInstallerExtension::CheckPrerequisites() {
  return Guard("CheckPrerequisites", [&] { return DoCheckPrerequisites(); });
}

void TInstallerExtension::GetGlobalServiceURL(win::BSTR* URL) {
  if (!URL) return;
  *URL = nullptr;
  // Guard's answer is dropped: after a failure the caller sees only the null stored above.
  Guard("GetGlobalServiceURL", [&] {
    *URL = win::SysAllocStringUtf8(DoGetGlobalServiceURL());
    return true;
  });
}

void TInstallerExtension::ShowInfo(std::string_view message) {
  win::TWideString text(message);
  FInstaller->ShowInfo(text.Get());
}
void TInstallerExtension::ShowError(std::string_view message) {
  win::TWideString text(message);
  FInstaller->ShowError(text.Get());
}
void TInstallerExtension::ShowWarning(std::string_view message) {
  win::TWideString text(message);
  FInstaller->ShowWarning(text.Get());
}
bool TInstallerExtension::QueryYesNo(std::string_view message) {
  win::TWideString text(message);
  return FInstaller->QueryYesNo(text.Get());
}
void TInstallerExtension::UpdateStatus(std::string_view status, std::string_view subStatus) {
  win::TWideString statusText(status), subStatusText(subStatus);
  FInstaller->UpdateStatus(statusText.Get(), subStatusText.Get());
}
void TInstallerExtension::ShowMessage(std::string_view message) {
  win::TWideString text(message);
  FInstaller->ShowMessage(text.Get());
}
void TInstallerExtension::HideMessage() { FInstaller->HideMessage(); }
bool TInstallerExtension::NeedReboot() { return FInstaller->GetNeedReboot(); }
void TInstallerExtension::SetNeedReboot(bool value) { FInstaller->SetNeedReboot(value); }

void TInstallerExtension::LogMsg(std::string_view text) {
  win::TWideString line(text);
  FInstaller->LogMsg(line.Get());
}
void TInstallerExtension::LogMsg(std::string_view stage, std::string_view text) {
  LogMsg(rt::Format("%s|%s", {stage, text}));
}
void TInstallerExtension::LogFmt(std::string_view format, std::initializer_list<rt::FormatArg> args) {
  LogMsg(rt::Format(format, args));
}

void TInstallerExtension::LogExceptionError(std::string_view stage, const std::exception_ptr& error) {
  const std::type_info* type = rt::ExceptionTypeOf(error);
  const std::string className = type ? rt::ClassNameOf(*type) : "Exception";
  LogMsg(stage, rt::Format("%s|<clRed>%s<endcolor>", {className, rt::ExceptionMessageOf(error)}));
}
void TInstallerExtension::LogLastExceptionError(std::string_view stage) {
  // Call this only from inside a catch block; elsewhere there is no current exception to report.
  LogExceptionError(stage, std::current_exception());
}

bool TInstallerExtension::QueryRetry(std::string_view message) {
  return QueryYesNo(std::string(message) + "\r\n\r\nDo you want to retry?");
}
bool TInstallerExtension::QueryIgnoreError() { return QueryYesNo(kIgnoreQuestion); }

bool TInstallerExtension::QueryRetryOrIgnore(bool& IgnoreAll, std::string_view message, bool MayRetry) {
  if (IgnoreAll) return true;
  // True has two meanings, told apart by IgnoreAll. Yes here returns true with IgnoreAll still
  // false: retry. No, then yes to the next question, returns true with IgnoreAll set: skip the
  // step, and later calls with that flag ask nothing. No twice returns false.
  if (MayRetry && QueryRetry(message)) return true;
  // Not asked to retry, the person has not read the failure yet: the question says it.
  if (MayRetry ? QueryIgnoreError() : QueryYesNo(std::string(message) + "\r\n\r\n" + kIgnoreQuestion)) {
    IgnoreAll = true;
    return true;
  }
  return false;
}

}  // namespace quenor::extension
