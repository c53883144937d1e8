/*
 * Answers questions about the environment from two layers: session values computed afresh on each
 * call, and a process-wide table of overrides that wins over them. An override holds either a
 * value or a removal. Lookup asks the overrides first, listing merges both layers, and expansion
 * goes through the lookup for each name. One mutex guards the override table, and the session
 * values are built while it is not held.
 */
#include "platform/core/process/Environment.h"

#include <cstdlib>
#include <mutex>

#include "platform/core/system/LastError.h"
#include "platform/core/files/ShellFolders.h"
#include "platform/core/text/Text.h"
#include "platform/core/system/WindowsVersion.h"

namespace win {

namespace {

using Overrides = std::map<std::string, std::optional<std::string>, TextLessNoCase>;

std::mutex overridesLock;
Overrides& ProcessOverrides() {
  static Overrides overrides;
  return overrides;
}

std::map<std::string, std::string, TextLessNoCase> SessionVariables() {
  std::string profile = GetUserProfileFolder();
  std::string temp = GetTempPath();
  // Drops the trailing separator, which TEMP and TMP do not carry; the path must not be empty
  // here.
  temp.pop_back();
  // HOMEPATH is the profile without its two-character drive: "C:\Users\Ann" gives "\Users\Ann".
  std::map<std::string, std::string, TextLessNoCase> vars = {
      {"ALLUSERSPROFILE", "C:\\ProgramData"},
      {"APPDATA", SHGetSpecialFolderPath(CSIDL_APPDATA)},
      {"COMPUTERNAME", GetComputerName()},
      {"HOMEDRIVE", "C:"},
      {"HOMEPATH", profile.substr(2)},
      {"LOCALAPPDATA", SHGetSpecialFolderPath(CSIDL_LOCAL_APPDATA)},
      {"OS", "Windows_NT"},
      {"ProgramData", "C:\\ProgramData"},
      {"ProgramFiles", SHGetSpecialFolderPath(CSIDL_PROGRAM_FILES)},
      {"PUBLIC", "C:\\Users\\Public"},
      {"SystemDrive", "C:"},
      {"SystemRoot", "C:\\Windows"},
      {"TEMP", temp},
      {"TMP", temp},
      {"USERNAME", GetUserName()},
      {"USERPROFILE", profile},
      {"windir", "C:\\Windows"},
  };
  if (IsWow64Process()) {
    vars["ProgramFiles(x86)"] = "C:\\Program Files (x86)";
    vars["ProgramW6432"] = "C:\\Program Files";
    vars["CommonProgramFiles(x86)"] = "C:\\Program Files (x86)\\Common Files";
    vars["PROCESSOR_ARCHITECTURE"] = "x86";
    vars["PROCESSOR_ARCHITEW6432"] = "AMD64";
  } else {
    vars["PROCESSOR_ARCHITECTURE"] = "x86";
  }
  vars["CommonProgramFiles"] = SHGetSpecialFolderPath(CSIDL_PROGRAM_FILES_COMMON);
  if (const char* path = std::getenv("PATH")) vars["Path"] = path;
  return vars;
}

}  // namespace

std::optional<std::string> GetEnvironmentVariable(std::string_view name) {
  {
    std::lock_guard guard(overridesLock);
    auto& overrides = ProcessOverrides();
    if (auto it = overrides.find(std::string(name)); it != overrides.end()) {
      // A removal ends the search here, so the session value of that name does not show through.
      if (!it->second) SetLastError(ERROR_ENVVAR_NOT_FOUND);
      return it->second;
    }
  }
  auto vars = SessionVariables();
  if (auto it = vars.find(std::string(name)); it != vars.end()) return it->second;
  SetLastError(ERROR_ENVVAR_NOT_FOUND);
  return std::nullopt;
}

void SetEnvironmentVariable(std::string_view name, std::optional<std::string> value) {
  std::lock_guard guard(overridesLock);
  // A removal is stored, not erased: without its entry, the session value would come back.
  ProcessOverrides()[std::string(name)] = std::move(value);
}

std::string ExpandEnvironmentStrings(std::string_view text) {
  std::string out;
  // In "%A%TEMP%" with A unset, "%A" is copied and pos moves to the second "%", which then opens
  // "%TEMP%". An empty name counts as unknown, so "%%" stays "%%".
  for (std::size_t pos = 0; pos < text.size();) {
    auto open = text.find('%', pos);
    if (open == std::string_view::npos) {
      out += text.substr(pos);
      break;
    }
    auto close = text.find('%', open + 1);
    if (close == std::string_view::npos) {
      out += text.substr(pos);
      break;
    }
    out += text.substr(pos, open - pos);
    std::string_view name = text.substr(open + 1, close - open - 1);
    if (auto value = name.empty() ? std::nullopt : GetEnvironmentVariable(name)) {
      out += *value;
      pos = close + 1;
    } else {
      // An unknown name stays; its closing "%" may open the next name.
      out += '%';
      out += name;
      pos = close;
    }
  }
  return out;
}

std::map<std::string, std::string> GetEnvironmentStrings() {
  std::map<std::string, std::string> all;
  for (auto& [name, value] : SessionVariables()) all[name] = value;
  std::lock_guard guard(overridesLock);
  for (auto& [name, value] : ProcessOverrides()) {
    // This map tells case apart, so each spelling of the name goes first: an override "path"
    // replaces "Path" and does not stand beside it.
    for (auto it = all.begin(); it != all.end();) {
      if (SameText(it->first, name)) it = all.erase(it);
      else ++it;
    }
    if (value) all[name] = *value;
  }
  return all;
}

}  // namespace win
