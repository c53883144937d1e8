// The special folders, temporary names and processes of FSUtils.
#include "platform/core/text/Guid.h"
#include "platform/core/process/Process.h"
#include "platform/core/settings/TRegistry.h"
#include "platform/core/files/ShellFolders.h"
#include "platform/core/files/TempFileName.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/PathError.h"
#include "runtime/text/Format.h"
#include "runtime/host/RegistryUtils.h"

namespace rt {

std::string GetSpecialFolder(int csidl) { return win::SHGetSpecialFolderPath(csidl); }

std::string GetSpecialFolderForUser(int csidl, std::string_view user) {
  return win::SHGetSpecialFolderPath(csidl, false, user);
}

std::string GetCommonAppDataFolder() { return GetSpecialFolder(win::CSIDL_COMMON_APPDATA); }
std::string GetCommonDocumentsFolder() { return GetSpecialFolder(win::CSIDL_COMMON_DOCUMENTS); }
std::string GetCommonStartMenuFolder() { return GetSpecialFolder(win::CSIDL_COMMON_STARTMENU); }
std::string GetAppDataFolder(std::string_view user) { return GetSpecialFolderForUser(win::CSIDL_APPDATA, user); }
std::string GetLocalAppDataFolder(std::string_view user) {
  return GetSpecialFolderForUser(win::CSIDL_LOCAL_APPDATA, user);
}
std::string GetProgramFilesFolder() { return GetSpecialFolder(win::CSIDL_PROGRAM_FILES); }
std::string GetWindowsFolder() { return GetSpecialFolder(win::CSIDL_WINDOWS); }
std::string GetSystemFolder() { return GetSpecialFolder(win::CSIDL_SYSTEM); }
std::string GetMyDocumentsFolder() { return GetSpecialFolder(win::CSIDL_PERSONAL); }

std::string GetNativeProgramFilesFolder() {
  win::TRegistry registry(win::KEY_READ | GetRegistryViewFlag(true));
  registry.SetRootKey(win::HKEY_LOCAL_MACHINE);
  // A key that cannot be opened ends here with the empty text; only a value of the wrong type
  // leads to the fallback below.
  if (!registry.OpenKeyReadOnly("SOFTWARE\\Microsoft\\Windows\\CurrentVersion")) return {};
  try {
    return registry.ReadString("ProgramFilesDir");
  } catch (const win::ERegistryException&) {
    return GetProgramFilesFolder();  // a value of another type
  }
}

std::string GetTempFolder() { return win::GetTempPath(); }

std::string NewTempFileName() {
  std::string folder = GetTempFolder();
  // The folder already ends in "\", so the name is joined on without a separator.
  if (auto guid = win::CreateGUID()) return folder + win::GUIDToString(*guid) + ".tmp";
  return win::GetTempFileName(folder, "Xqv");
}

// exitCode is written only once the program has started: a failed start raises and leaves the
// caller's value as it was, while a time-out leaves 0 in it.
void RunProcess(std::string_view program, std::string_view parameters, std::string_view workFolder,
                win::DWORD timeoutMs, win::DWORD& exitCode, bool wait) {
  win::ProcessOptions options;
  options.hidden = true;
  options.workFolder = std::string(workFolder);
  // The program is quoted here, so its path may hold spaces; the parameters go in as they are, and
  // the caller quotes them where needed. "C:\My App\a.exe" with /s becomes "C:\My App\a.exe" /s,
  // with the quotes around the path only.
  auto process = win::CreateProcess(Format("\"%s\" %s", {program, parameters}), options);
  // Both the test and the message below read the last error of the failed start, so no call that
  // could change it may come before them.
  if (!process) {
    // The wall's refusal names the folder and where it leads: no code for a passing fault.
    if (IsWallStartError(win::GetLastError())) RaiseProgramStartError(program, workFolder);
    throw Exception(win::SysErrorMessage(win::GetLastError()));
  }
  // Set before the early return, so a caller that does not wait gets a defined value, though it
  // tells nothing about how the program ended.
  exitCode = 0;
  if (!wait) return;
  // Any result but WAIT_OBJECT_0 counts as a time-out, so a wait that fails also ends the process
  // and raises.
  if (process->Wait(timeoutMs) != win::WAIT_OBJECT_0) {
    process->Terminate(1);
    throw Exception("Wait on the process timed out");
  }
  exitCode = process->ExitCode().value_or(0);
}

win::DWORD RunProcessAndWait(std::string_view program, std::string_view parameters, std::string_view workFolder,
                             bool wait) {
  win::DWORD exitCode = 0;
  // No time limit applies, so with wait the call blocks for as long as the program runs.
  RunProcess(program, parameters, workFolder, win::INFINITE, exitCode, wait);
  return exitCode;
}

}  // namespace rt
