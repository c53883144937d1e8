#include "runtime/forms/SystemHooks.h"

#include <execinfo.h>

#include <filesystem>

#include "platform/app/EventLoop.h"
#include "platform/core/text/Text.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/TOpenDialog.h"
#include "platform/vcl/forms/TScreen.h"
#include "runtime/diagnostics/ExceptionReporting.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/Images.h"
#include "runtime/files/ProductFolders.h"
#include "runtime/forms/BaseForms.h"
#include "runtime/forms/FormPlacement.h"
#include "runtime/host/HostBridges.h"

namespace rt {

namespace {

bool initialized = false;
TRememberedFolders remembered;

// Folders compare in one spelling: backslashes, no trailing delimiter.
std::string Expanded(std::string_view folder) {
  std::string text(folder);
  for (char& c : text)
    if (c == '/') c = '\\';
  return ExcludeTrailingPathDelimiter(text);
}

bool FileDialogExecute(vcl::TOpenDialog& dialog, const std::function<bool()>& run) {
  if (IsTestMode()) TerminateWithTestLine("CommonDialogExecuteProc - Running modal dialog " + dialog.ClassName());
  const std::string callerInitialDir = dialog.InitialDir();
  const vcl::TOpenOptions callerOptions = dialog.Options();
  if (!remembered.lastFolder.empty() && !callerInitialDir.empty() &&
      win::SameText(Expanded(callerInitialDir), Expanded(remembered.initialFolder)))
    dialog.SetInitialDir(remembered.lastFolder);
  vcl::TOpenOptions options = callerOptions;
  options.Include(vcl::ofDontAddToRecent);
  dialog.SetOptions(options);
  struct Restore {
    vcl::TOpenDialog& dialog;
    const std::string& initialDir;
    vcl::TOpenOptions options;
    ~Restore() {
      dialog.SetInitialDir(initialDir);
      dialog.SetOptions(options);
    }
  } restore{dialog, callerInitialDir, callerOptions};
  const bool chosen = run();
  if (chosen) {
    remembered.lastFolder = ExtractFilePath(dialog.FileName());
    // The caller's folder, not the one the dialog started in: with the same caller folder every use
    // starts in the folder chosen last.
    remembered.initialFolder = callerInitialDir;
  }
  return chosen;
}

std::string CallStackText() {
  void* frames[64];
  const int count = backtrace(frames, 64);
  std::string text;
  if (char** symbols = backtrace_symbols(frames, count)) {
    for (int i = 0; i < count; ++i) text += std::string(symbols[i]) + "\n";
    free(symbols);
  }
  return text;
}

// Every exception that reaches the loop goes through the application, so that its event handler (and
// its silence about EAbort) applies to timers and queued calls as to the forms' own events.
void LoopExceptionToApplication(std::exception_ptr error) { vcl::Application().HandleException(error); }

}  // namespace

void HandleApplicationException(std::exception_ptr error) {
  FirstChanceException(error);
  if (error && IsInternalException(error)) Log("Call stack:\n" + CallStackText(), kLogLevelError);
  OnApplicationException(error);
}

void InitializeRuntimeForms() {
  if (initialized) return;
  initialized = true;
  InstallBaseFormHooks();
  vcl::DialogExecuteHook = &FileDialogExecute;
  InstallExceptionHandlers();
  app::EventLoop::SetExceptionHandler(&LoopExceptionToApplication);
  // Called inside the application's handler, where the exception is the current one.
  vcl::Application().OnException = [](vcl::TObject*, const std::exception&) {
    HandleApplicationException(std::current_exception());
  };
  ScreenPixelsPerInchProc = [] { return vcl::Screen().PixelsPerInch(); };
  SetFormsRegistryKey(GetApplicationPreferencesKey() + "\\Forms");
}

void FinalizeRuntimeForms() {
  if (!initialized) return;
  initialized = false;
  RemoveBaseFormHooks();
  vcl::DialogExecuteHook = nullptr;
  vcl::Application().OnException = nullptr;
  app::EventLoop::SetExceptionHandler(&LoopExceptionToApplication);
  SetFormsRegistryKey({});
  ForgetDialogFolders();
}

TRememberedFolders RememberedDialogFolders() { return remembered; }
void ForgetDialogFolders() { remembered = {}; }

}  // namespace rt
