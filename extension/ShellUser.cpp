/*
 * Finds the desktop user by way of the shell process, since an elevated installer may run under a
 * different account. The shell's name comes from the registry, its process from a snapshot limited
 * to the caller's session, and the user from that process's token. Callers first compare accounts
 * with IsShellUserCurrentUser and turn to RunAsShellUser only when they differ.
 */
#include "extension/ShellUser.h"

#include "extension/ProcessUtils.h"
#include "platform/core/process/Process.h"
#include "platform/core/text/Text.h"
#include "platform/core/settings/TRegistry.h"

namespace quenor::extension {

namespace {

std::string ShellProgramName() {
  win::TRegistry registry(win::KEY_READ);
  registry.SetRootKey(win::HKEY_LOCAL_MACHINE);
  std::string shell;
  if (registry.OpenKeyReadOnly(kWinLogonKey)) shell = registry.ReadString("Shell");
  return shell.empty() ? "explorer.exe" : shell;
}

}  // namespace

long FindShellProcessId() {
  const std::string shell = ShellProgramName();
  win::DWORD ownSession = 0;
  if (!win::ProcessIdToSessionId(win::GetCurrentProcessId(), ownSession)) return -1;
  TToolHelp32SnapShot snapshot;
  for (bool more = snapshot.First(); more; more = snapshot.Next()) {
    const auto& entry = snapshot.Current();
    win::DWORD session = 0;
    // Other logged-on users have shells of the same name, so the session must match as well; the
    // first match wins.
    if (win::SameProcessName(entry.szExeFile, shell) && win::ProcessIdToSessionId(entry.th32ProcessID, session) &&
        session == ownSession)
      return static_cast<long>(entry.th32ProcessID);
  }
  return -1;
}

bool OpenProcessTokenById(win::DWORD processId, win::AccessToken& token) {
  return win::OpenProcessToken(processId, token);
}

bool GetProcessAccount(win::DWORD processId, std::string& domain, std::string& userName) {
  win::AccessToken token;
  if (!OpenProcessTokenById(processId, token)) return false;
  domain = token.domain;
  userName = token.userName;
  return true;
}

bool GetProcessUserName(win::DWORD processId, std::string& userName) {
  // Cleared first so that a failure cannot leave the caller with an earlier name.
  userName.clear();
  std::string domain, user;
  if (!GetProcessAccount(processId, domain, user)) return false;
  userName = domain + "\\" + user;
  return true;
}

bool IsShellUserCurrentUser() {
  const long shell = FindShellProcessId();
  std::string shellUser, ownUser;
  if (shell < 0 || !GetProcessUserName(static_cast<win::DWORD>(shell), shellUser)) return true;
  if (!GetProcessUserName(win::GetCurrentProcessId(), ownUser)) return true;
  // The domain is part of the comparison, so equal user names from different domains count as
  // different users.
  return win::SameText(shellUser, ownUser);
}

bool RunAsShellUser(const TShellUserProc& callback) {
  const long shell = FindShellProcessId();
  // A search without a match sets no error of its own, and the caller logs the last error.
  if (shell < 0) return win::SetLastError(win::ERROR_FILE_NOT_FOUND), false;
  win::AccessToken token;
  if (!OpenProcessTokenById(static_cast<win::DWORD>(shell), token)) return false;
  win::HKEY profileKey = nullptr;
  if (!win::LoadUserProfile(token, profileKey)) return false;
  // Unloads the profile on return and when the callback throws, so the key must not be kept beyond
  // the callback. Declared after the token, it is destroyed before the token it refers to.
  struct Unload {
    const win::AccessToken& token;
    win::HKEY key;
    ~Unload() { win::UnloadUserProfile(token, key); }
  } unload{token, profileKey};
  callback(token, profileKey);
  return true;
}

}  // namespace quenor::extension
