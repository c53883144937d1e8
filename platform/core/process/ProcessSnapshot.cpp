#include "platform/core/process/ProcessSnapshot.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/files/MachineRoot.h"
#include "platform/core/files/ShellFolders.h"
#include "platform/core/text/Text.h"
#include "platform/core/files/WinPath.h"

namespace win {

namespace {

constexpr std::size_t kCommLength = 15;

std::string ReadProcFile(DWORD processId, const char* name, bool& readable) {
  std::ifstream in("/proc/" + std::to_string(processId) + "/" + name, std::ios::binary);
  readable = static_cast<bool>(in);
  std::ostringstream text;
  if (readable) text << in.rdbuf();
  return text.str();
}

bool ParseProcessId(const std::string& name, DWORD& processId) {
  if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) return false;
  processId = static_cast<DWORD>(std::strtoul(name.c_str(), nullptr, 10));
  return true;
}

// The parent from /proc/<pid>/stat, after the parenthesised name that may hold blanks.
DWORD ParentOf(DWORD processId) {
  bool readable = false;
  const std::string stat = ReadProcFile(processId, "stat", readable);
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream rest(stat.substr(close + 1));
  std::string state;
  DWORD parent = 0;
  rest >> state >> parent;
  return parent;
}

bool Step(ProcessSnapshot& snapshot, PROCESSENTRY32& entry) {
  if (snapshot.next >= snapshot.entries.size()) return SetLastError(ERROR_NO_MORE_FILES), false;
  entry = snapshot.entries[snapshot.next++];
  return true;
}

}  // namespace

std::unique_ptr<ProcessSnapshot> CreateToolhelp32Snapshot() {
  std::error_code ec;
  std::filesystem::directory_iterator it("/proc", ec);
  if (ec) return SetLastError(ERROR_ACCESS_DENIED), nullptr;
  auto snapshot = std::make_unique<ProcessSnapshot>();
  for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    DWORD processId = 0;
    if (!ParseProcessId(it->path().filename().string(), processId)) continue;
    bool readable = false;
    std::string comm = ReadProcFile(processId, "comm", readable);
    if (!readable) continue;  // ended meanwhile
    if (!comm.empty() && comm.back() == '\n') comm.pop_back();
    snapshot->entries.push_back({processId, ParentOf(processId), std::move(comm)});
  }
  return snapshot;
}

bool Process32First(ProcessSnapshot& snapshot, PROCESSENTRY32& entry) {
  snapshot.next = 0;
  return Step(snapshot, entry);
}

bool Process32Next(ProcessSnapshot& snapshot, PROCESSENTRY32& entry) { return Step(snapshot, entry); }

bool SameProcessName(std::string_view exeFile, std::string_view name) {
  if (SameText(exeFile, name)) return true;
  return exeFile.size() == kCommLength && name.size() > kCommLength && SameText(exeFile, name.substr(0, kCommLength));
}

bool ProcessIdToSessionId(DWORD processId, DWORD& sessionId) {
  const pid_t session = getsid(static_cast<pid_t>(processId));
  if (session < 0) return SetLastError(ERROR_INVALID_PARAMETER), false;
  sessionId = static_cast<DWORD>(session);
  return true;
}

bool OpenProcessToken(DWORD processId, AccessToken& token) {
  // /proc shows this process's environment as it started; the variable may have changed since.
  if (processId == static_cast<DWORD>(getpid())) {
    token = {GetComputerName(), MachineRoot::UserName()};
    return true;
  }
  if (!std::filesystem::exists("/proc/" + std::to_string(processId)))
    return SetLastError(ERROR_INVALID_PARAMETER), false;
  bool readable = false;
  const std::string environment = ReadProcFile(processId, "environ", readable);
  if (!readable) return SetLastError(ERROR_ACCESS_DENIED), false;
  std::string user;
  constexpr std::string_view kUserVariable = "QUENOR_USER_NAME=";
  std::size_t start = 0;
  while (start < environment.size()) {
    std::size_t end = environment.find('\0', start);
    if (end == std::string::npos) end = environment.size();
    const std::string_view variable(environment.data() + start, end - start);
    if (variable.starts_with(kUserVariable)) user = variable.substr(kUserVariable.size());
    start = end + 1;
  }
  token.domain = GetComputerName();
  token.userName = user.empty() ? MachineRoot::UserName() : user;
  return true;
}

std::string GetTokenUserSid(const AccessToken& token) { return UserSid(token.userName); }

bool LoadUserProfile(const AccessToken& token, HKEY& profileKey) {
  profileKey = nullptr;
  std::error_code ec;
  if (token.userName.empty() || !std::filesystem::is_directory(ToHostPath(GetUserProfileFolder(token.userName)), ec))
    return SetLastError(ERROR_PATH_NOT_FOUND), false;
  const LONG result = RegCreateKeyEx(HKEY_USERS, GetTokenUserSid(token), 0, KEY_ALL_ACCESS, &profileKey);
  if (result != ERROR_SUCCESS) return SetLastError(static_cast<DWORD>(result)), false;
  return true;
}

bool UnloadUserProfile(const AccessToken&, HKEY profileKey) {
  return !profileKey || RegCloseKey(profileKey) == ERROR_SUCCESS;
}

}  // namespace win
