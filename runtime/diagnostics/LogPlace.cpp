#include "runtime/diagnostics/LogPlace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/files/Beneath.h"
#include "platform/core/files/InPlace.h"
#include "platform/core/files/WinPath.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/text/Format.h"

namespace rt {

namespace {

// "C:\" of a drive path ("\\?\" prefix or not), else empty.
std::string DriveRootOf(std::string_view path) {
  if (path.starts_with("\\\\?\\")) path.remove_prefix(4);
  if (path.size() < 3 || path[1] != ':' || path[2] != '\\') return {};
  return std::string(path.substr(0, 3));
}

// One name below folder, made when missing, opened without following a link.
win::UniqueFd EnterOrMake(int folder, const std::string& name, const std::string& shown, std::string& why) {
  const int flags = O_RDONLY | O_DIRECTORY;
  win::UniqueFd entered = win::OpenIn(folder, name, flags);
  if (!entered && errno == ENOENT && (win::MakeFolderIn(folder, name, 0755) || errno == EEXIST))
    entered = win::OpenIn(folder, name, flags);
  if (!entered)
    why = errno == ELOOP || errno == ENOTDIR ? Format("%s is a link or no folder", {shown})
                                             : Format("%s cannot be opened: %s", {shown, std::strerror(errno)});
  return entered;
}

}  // namespace

win::UniqueFd OpenLogFolder(std::string_view folder, std::string& why) {
  const std::string bare = ExcludeTrailingPathDelimiter(folder);
  const std::string drive = DriveRootOf(bare);
  const std::string host = win::ToHostPath(bare).string();
  const std::string driveHost = drive.empty() ? std::string() : win::ToHostPath(drive).string();
  if (drive.empty() || !host.starts_with(driveHost)) {
    // No drive's folder: a host path beneath a wall a person chose (a tool's), made and opened beneath it;
    // elsewhere on the host nothing is written.
    try {
      ForceFolders(bare);
    } catch (...) {
    }
    win::UniqueFd opened = win::OpenFolderToChange(host, O_RDONLY);
    if (!opened) why = Format("%s cannot be opened: %s", {bare, std::strerror(errno)});
    return opened;
  }
  win::UniqueFd current = win::OpenBeneath(driveHost, O_RDONLY | O_DIRECTORY);
  if (!current) {
    why = Format("%s cannot be opened: %s", {drive, std::strerror(errno)});
    return current;
  }
  std::string shown = ExcludeTrailingPathDelimiter(drive);
  std::string_view rest = std::string_view(host).substr(driveHost.size());
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    const std::string name(rest.substr(0, slash));
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (name.empty() || name == ".") continue;
    shown += "\\" + name;
    if (name == "..") {
      why = Format("%s climbs out of its folder", {shown});
      return {};
    }
    current = EnterOrMake(current.Get(), name, shown, why);
    if (!current) return current;
  }
  return current;
}

win::UniqueFd OpenLogForAppending(int folder, const std::string& name, std::string& why, std::string& started) {
  win::InPlaceFault fault = win::InPlaceFault::None;
  bool anew = false;
  win::UniqueFd log = win::OpenInPlaceOrAnew(folder, name, O_WRONLY | O_APPEND, 0644, fault, anew);
  if (!log) why = win::InPlaceFaultText(fault);
  // The other name may be any file of the machine or the host: the lines go into a new file of the log's own.
  else if (anew) started = "The log had a second name, another file's: that file was left as it is and this new log started";
  return log;
}

}  // namespace rt
