#pragma once
// The user at the desktop: the shell's process in the caller's terminal session, whether it runs under
// the caller's account, and work done with that user's folders and registry hive.
#include <functional>
#include <string>

#include "platform/core/process/ProcessSnapshot.h"
#include "platform/core/settings/Registry.h"

namespace quenor::extension {

inline constexpr const char* kWinLogonKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\WinLogon";

// The shell's process in the caller's session, or -1.
long FindShellProcessId();
// "<domain>\<user>"; false and an empty text when any step fails.
bool GetProcessUserName(win::DWORD processId, std::string& userName);
bool GetProcessAccount(win::DWORD processId, std::string& domain, std::string& userName);
bool OpenProcessTokenById(win::DWORD processId, win::AccessToken& token);
// True also when the shell or an account cannot be found: the caller then works on its own account.
bool IsShellUserCurrentUser();

// The token names the user whose folders to look up; the key is the root of that user's loaded hive.
using TShellUserProc = std::function<void(const win::AccessToken& token, win::HKEY profileKey)>;
// False, with the last error set, when the shell's user or profile cannot be reached; the callback's
// failure passes on after the profile is unloaded.
bool RunAsShellUser(const TShellUserProc& callback);

}  // namespace quenor::extension
