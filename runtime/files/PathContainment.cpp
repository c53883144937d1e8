/*
 * Judges by real location, not spelling, whether a path lies in a folder or in the machine, and
 * finds the link that takes it out. Resolve maps the Windows path to the host and follows its
 * links; IsAtOrBelow then compares the outcome with a base that was resolved too. A path that
 * cannot be resolved counts as not inside, though WhereItLeadsOut then has no place to give.
 * Nothing is kept between calls, so an answer holds only for the moment of the look.
 */
#include "runtime/files/PathContainment.h"

#include <filesystem>

#include "platform/core/files/Files.h"
#include "platform/core/files/MachineRoot.h"
#include "platform/core/files/WinPath.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"

namespace rt {

namespace {

namespace fs = std::filesystem;

bool Resolve(std::string_view windowsPath, fs::path& resolved) {
  const fs::path host = win::ToHostPath(windowsPath);
  if (host.empty()) return false;
  std::error_code ec;
  resolved = fs::weakly_canonical(host, ec);
  return !ec;
}

// Compared name by name: "/m/ab" against "/m/a" gives "../ab" and is refused, which a text prefix
// test would let through. Equal paths give "." and pass.
bool IsAtOrBelow(const fs::path& target, const fs::path& base) {
  const fs::path relative = target.lexically_relative(base);
  return !relative.empty() && *relative.begin() != "..";
}

bool HostResolvesInside(const fs::path& target, const fs::path& hostBase) {
  std::error_code ec;
  const fs::path base = fs::weakly_canonical(hostBase, ec);
  return !ec && IsAtOrBelow(target, base);
}

// The first step of the path down from the separator at From (the path itself the last) that is a link
// leading out as LeadsOut says; the path when none is.
template <typename LeadsOut>
std::string FirstLinkOut(std::string_view path, std::size_t from, LeadsOut leadsOut) {
  const std::string bare = RemoveLongPathPrefix(path);
  for (std::size_t end = from; end != std::string::npos;) {
    // From the separator at 2, "C:\a\b" gives the steps "C:\a" and "C:\a\b"; no separator is left
    // then, which ends the loop.
    end = bare.find_first_of("\\/", end + 1);
    const std::string step = bare.substr(0, end);
    const win::DWORD attributes = win::GetFileAttributes(step);
    // Below a step that is not there, no link can follow.
    if (attributes == win::INVALID_FILE_ATTRIBUTES) break;
    if ((attributes & win::FILE_ATTRIBUTE_REPARSE_POINT) && leadsOut(step)) return step;
  }
  return bare;
}

}  // namespace

bool ResolvesInside(std::string_view path, std::string_view folder) {
  fs::path target, base;
  if (!Resolve(path, target) || !Resolve(folder, base)) return false;
  return IsAtOrBelow(target, base);
}

bool IsSingleName(std::string_view name) { return win::IsSingleName(name); }

namespace {

// A drive path of the machine ("C:\..."), its long-path prefix taken off; empty for any other form.
std::string DrivePath(std::string_view path) {
  std::string bare = RemoveLongPathPrefix(path);
  if (bare.size() < 3 || bare[1] != ':' || (bare[2] != '\\' && bare[2] != '/')) return {};
  return bare;
}

bool InMachine(const fs::path& target, char drive) {
  return HostResolvesInside(target, win::MachineRoot::Get()) ||
         HostResolvesInside(target, win::MachineRoot::DriveFolder(drive));
}

}  // namespace

bool StaysInMachine(std::string_view path) {
  const std::string bare = DrivePath(path);
  if (bare.empty()) return true;
  fs::path target;
  return Resolve(bare, target) && InMachine(target, bare[0]);
}

std::string WhereItLeadsOut(std::string_view path) {
  const std::string bare = DrivePath(path);
  fs::path target;
  if (bare.empty() || !Resolve(bare, target) || InMachine(target, bare[0])) return {};
  return target.string();
}

bool MayEnter(std::string_view folder) {
  if (StaysInMachine(folder)) return true;
  const std::string bare = RemoveLongPathPrefix(folder);
  // The walk also returns the whole path when the folder itself is the link, so only a link above
  // it is named separately.
  if (const std::string link = LinkOutOfMachine(bare); link != bare)
    LogFmt("Not entering %s: the link %s leads out of the machine", {bare, link});
  else
    LogFmt("Not entering %s: it leads out of the machine", {bare});
  return false;
}

std::string LinkOutOfMachine(std::string_view path) {
  return FirstLinkOut(path, 2, [](std::string_view step) { return !StaysInMachine(step); });
}

std::string LinkOutOf(std::string_view path, std::string_view folder) {
  const std::string base = ExcludeTrailingPathDelimiter(RemoveLongPathPrefix(folder));
  // Starting after the folder's own text leaves links in the folder's path out of the walk, so
  // path must be spelled beginning with folder.
  return FirstLinkOut(path, base.size(), [&](std::string_view step) { return !ResolvesInside(step, base); });
}

}  // namespace rt
