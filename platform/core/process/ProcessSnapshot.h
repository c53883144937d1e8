#pragma once
// The host's processes as Windows sees its own: a snapshot of /proc, each process's terminal session
// (its POSIX session), its account (the QUENOR_USER_NAME of its environment, else the machine's user,
// on the computer's name) and loading that account's profile (its folder and its hive below HKEY_USERS).
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/system/LastError.h"
#include "platform/core/settings/Registry.h"

namespace win {

struct PROCESSENTRY32 {
  DWORD th32ProcessID = 0;
  DWORD th32ParentProcessID = 0;
  // The program's file name, also of one started from a descriptor (a script's, whose interpreter runs it). For
  // a program started by its path the host keeps at most 15 characters of it; a longer name is matched by
  // SameProcessName.
  std::string szExeFile;
};

class ProcessSnapshot {
 public:
  std::vector<PROCESSENTRY32> entries;
  std::size_t next = 0;
};

// Null with the last error set when /proc cannot be read.
std::unique_ptr<ProcessSnapshot> CreateToolhelp32Snapshot();
// False (ERROR_NO_MORE_FILES) at the end.
bool Process32First(ProcessSnapshot& snapshot, PROCESSENTRY32& entry);
bool Process32Next(ProcessSnapshot& snapshot, PROCESSENTRY32& entry);
// Whether a snapshot's file name stands for the program name, without regard to case.
bool SameProcessName(std::string_view exeFile, std::string_view name);

// False (ERROR_INVALID_PARAMETER) for a process that does not exist.
bool ProcessIdToSessionId(DWORD processId, DWORD& sessionId);

// What a process token tells here: whose process it is.
struct AccessToken {
  std::string domain;
  std::string userName;
};

// False (ERROR_INVALID_PARAMETER for no such process, ERROR_ACCESS_DENIED for another host account's).
bool OpenProcessToken(DWORD processId, AccessToken& token);
// The security identifier of the token's account (UserSid).
std::string GetTokenUserSid(const AccessToken& token);

// Opens the account's hive HKEY_USERS\<SID> (made when missing) as profileKey. False with
// ERROR_PATH_NOT_FOUND when the account has no profile folder (C:\Users\<user>).
bool LoadUserProfile(const AccessToken& token, HKEY& profileKey);
bool UnloadUserProfile(const AccessToken& token, HKEY profileKey);

}  // namespace win
