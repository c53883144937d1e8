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

// The name of the file a link in /proc leads to, without the mark of one deleted since, and a sealed copy in
// memory (SealedFile.h) by the name it was made with; empty when it leads to no file (a pipe, a socket) or cannot
// be read.
std::string FileNameOfLink(const std::string& link) {
  std::error_code ec;
  std::string target = std::filesystem::read_symlink(link, ec).string();
  if (ec || target.empty() || target.front() != '/') return {};
  constexpr std::string_view kDeleted = " (deleted)";
  constexpr std::string_view kInMemory = "/memfd:";
  if (target.ends_with(kDeleted)) target.resize(target.size() - kDeleted.size());
  if (target.starts_with(kInMemory)) target.replace(0, kInMemory.size(), "/");
  return std::filesystem::path(target).filename().string();
}

// The program's file name, as Windows names a process by its image. The host's name for it (comm) is the file's
// name, at most 15 characters of it, for a program started by its path. A program started from a descriptor
// (execveat, as programs on the machine are) is named after the file it was started from, whatever the kernel
// says: a script's interpreter reads it at /dev/fd/<n>, its first argument or, after an interpreter's own
// argument, its second; a compiled program, which older kernels name by the descriptor's number, by its image.
std::string ProgramName(DWORD processId, std::string comm) {
  const std::string proc = "/proc/" + std::to_string(processId) + "/";
  bool readable = false;
  const std::string commandLine = ReadProcFile(processId, "cmdline", readable);
  constexpr std::string_view kDescriptor = "/dev/fd/";
  std::size_t at = commandLine.find('\0');
  for (int argument = 1; argument <= 2 && at != std::string::npos && at + 1 < commandLine.size(); ++argument) {
    const std::size_t end = commandLine.find('\0', at + 1);
    const std::string_view text = std::string_view(commandLine).substr(at + 1, end - at - 1);
    at = end;
    if (!text.starts_with(kDescriptor)) continue;
    const std::string_view number = text.substr(kDescriptor.size());
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) continue;
    if (std::string name = FileNameOfLink(proc + "fd/" + std::string(number)); !name.empty()) return name;
  }
  if (!comm.empty() && comm.find_first_not_of("0123456789") == std::string::npos)
    if (std::string name = FileNameOfLink(proc + "exe"); !name.empty()) return name;
  return comm;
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
    snapshot->entries.push_back({processId, ParentOf(processId), ProgramName(processId, std::move(comm))});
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
