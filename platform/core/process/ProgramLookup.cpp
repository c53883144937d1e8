#include "platform/core/process/ProgramLookup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/core/files/Beneath.h"
#include "platform/core/files/WinPath.h"
#include "platform/core/process/HeldFile.h"
#include "platform/core/text/Text.h"

namespace win {

std::vector<fs::path> HostProgramFolders = {"/usr/bin", "/bin"};

namespace {

constexpr std::string_view kExe = ".exe";

struct HostAlias {
  std::string_view windowsName;
  std::string_view hostName;
};
constexpr HostAlias kHostAliases[] = {{"xdelta", "xdelta3"}, {"7za", "7zz"}};

// Below a run's own folder, through the folder the run holds, as the start itself goes.
bool IsFile(const fs::path& path) {
  struct stat st {};
  return StatToRead(path, st) && S_ISREG(st.st_mode);
}

bool IsExecutableFile(const fs::path& path) { return IsFile(path) && access(path.c_str(), X_OK) == 0; }

std::string WithoutExe(std::string_view name) {
  return std::string(EndsText(kExe, name) ? name.substr(0, name.size() - kExe.size()) : name);
}

// Only the system's own program folders: the caller's PATH is no place an elevated installer may
// take programs from.
std::optional<fs::path> FindInSystemFolders(const std::vector<std::string>& names) {
  for (const auto& name : names) {
    for (const auto& folder : HostProgramFolders) {
      fs::path candidate = folder / name;
      if (IsExecutableFile(candidate)) return candidate;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<fs::path> FindProgram(std::string_view name) {
  if (name.empty()) return std::nullopt;
  if (name.find_first_of("\\/:") != std::string_view::npos) {
    fs::path path = ToHostPath(name);
    // A file the run wrote and holds starts from what it wrote, whatever its name holds now.
    if (IsFile(path) || IsHeldFile(path)) return path;
    if (!path.has_extension()) {
      path += kExe;
      if (IsFile(path)) return path;
    }
    return std::nullopt;
  }

  const std::string bare = WithoutExe(name);
  for (const auto& candidate : {std::string(name), EndsText(kExe, name) ? bare : bare + std::string(kExe)}) {
    fs::path path = ToHostPath("C:\\Windows\\System32\\" + candidate);
    if (IsFile(path)) return path;
  }

  std::vector<std::string> hostNames = {std::string(name)};
  if (bare != name) hostNames.push_back(bare);
  for (const auto& alias : kHostAliases)
    if (SameText(alias.windowsName, bare)) hostNames.emplace_back(alias.hostName);
  return FindInSystemFolders(hostNames);
}

}  // namespace win
