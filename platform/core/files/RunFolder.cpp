#include "platform/core/files/RunFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <functional>

#include "platform/core/files/Beneath.h"
#include "platform/core/files/BeneathError.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/FolderNames.h"
#include "platform/core/files/SameFile.h"
#include "platform/core/files/WinPath.h"

namespace win {

namespace {

// Made in a run folder once its run holds it: a folder without it was not made by a run, or its run was
// stopped before it held it, and is left alone.
constexpr const char* kRunMark = ".quenor-run";

bool IsUpperHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// Empties the folder open at dir without following a link: a link goes as the link it is. Whether all
// went; the name kept stays.
bool RemoveContents(int dir, std::string_view kept = {}) {
  bool removed = true;
  for (const std::string& name : NamesInFolder(dir)) {
    if (name == kept) continue;
    struct stat st;
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISDIR(st.st_mode)) {
      removed = ::unlinkat(dir, name.c_str(), 0) == 0 && removed;
      continue;
    }
    removed = RemoveFolderAt(dir, name) && removed;
  }
  return removed;
}

// The run folder name in the folder open at parent, open at folder: its contents, then its mark, then
// the folder. A stop on the way leaves the mark while anything else is left, so the next run's sweep
// finds it. Whether the folder is gone.
bool RemoveMarkedFolder(int parent, const std::string& name, int folder, const std::function<void()>& markLeft) {
  if (!RemoveContents(folder, kRunMark)) return false;
  if (markLeft) markLeft();
  return ::unlinkat(folder, kRunMark, 0) == 0 && ::unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0;
}

// The empty folder name in the folder open at temp, unless a maker holds temp: its folder may be the one,
// not yet marked. Whether it is gone.
bool RemoveUnmarkedFolder(int temp, const std::string& name) {
  if (::flock(temp, LOCK_EX | LOCK_NB) != 0) return false;
  const bool removed = ::unlinkat(temp, name.c_str(), AT_REMOVEDIR) == 0;
  ::flock(temp, LOCK_UN);
  return removed;
}

// Makes the folder name (mode 0700, whatever the umask took; an existing name is refused) in the folder open
// at parent, and opens it without following a link swapped in at its name since. Empty with errno set.
UniqueFd MakePrivateFolderAt(int parent, const std::string& name) {
  if (::mkdirat(parent, name.c_str(), 0700) != 0) return {};
  UniqueFd made(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!made || ::fchmod(made.Get(), 0700) != 0) return {};
  return made;
}

}  // namespace

HeldFolder CreateRunFolder(std::string_view folder) {
  const fs::path host = ToHostPath(folder);
  if (host.empty()) return SetLastError(ERROR_PATH_NOT_FOUND), HeldFolder();
  // Makers share a hold on the temporary folder from making their folder until it is marked, and a sweep
  // takes an unmarked folder only while no maker holds it: a folder is never taken before its mark.
  const UniqueFd temp = OpenFolderToChange(host.parent_path(), O_RDONLY);
  if (!temp || ::flock(temp.Get(), LOCK_SH) != 0) {
    // As the making itself answers when the folder to make it in is missing; a Temp that leads out is the
    // wall's refusal, which the caller words.
    SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorBeneath(errno));
    return {};
  }
  // Made in the temporary folder held, whatever is swapped in at its path since.
  UniqueFd held = MakePrivateFolderAt(temp.Get(), host.filename());
  // A sweep may hold the new folder for a moment while it looks for the mark, and then leaves it.
  if (!held || ::flock(held.Get(), LOCK_EX) != 0 ||
      !UniqueFd(::openat(held.Get(), kRunMark, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600))) {
    SetLastErrorFromErrno();
    return {};
  }
  return HeldFolder(host, std::move(held));
}

HeldFolder CreateHeldFolder(std::string_view folder) {
  const fs::path host = ToHostPath(folder);
  if (host.empty()) return SetLastError(ERROR_PATH_NOT_FOUND), HeldFolder();
  const PlaceBeneath place = OpenPlaceBeneath(host);
  if (!place) return SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorBeneath(errno)), HeldFolder();
  UniqueFd made = MakePrivateFolderAt(place.folder.Get(), place.name);
  if (!made) return SetLastErrorFromErrno(), HeldFolder();
  return HeldFolder(host, std::move(made));
}

bool RemoveFolderAt(int parent, const std::string& name) {
  // A folder its run made read-only goes all the same.
  const UniqueFd folder(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  return folder && ::fchmod(folder.Get(), 0700) == 0 && RemoveContents(folder.Get()) &&
         ::unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0;
}

bool IsRunFolderName(std::string_view name) {
  constexpr std::size_t kGuid = 38;  // "{8-4-4-4-12}"
  if (name.size() <= kGuid || name.front() != '{' || name[kGuid - 1] != '}') return false;
  const std::string_view ending = name.substr(kGuid);
  if (ending != ".ai" && ending != ".tmp") return false;
  for (std::size_t i = 1; i < kGuid - 1; ++i) {
    const bool hyphen = i == 9 || i == 14 || i == 19 || i == 24;
    if (hyphen ? name[i] != '-' : !IsUpperHex(name[i])) return false;
  }
  return true;
}

std::vector<std::string> RemoveAbandonedRunFolders(std::string_view tempFolder) {
  std::vector<std::string> removed;
  const fs::path host = ToHostPath(tempFolder);
  // A Temp replaced by a link is not swept, nor one reached through a link out: what it leads to is
  // someone else's.
  const UniqueFd temp = host.empty() ? UniqueFd() : OpenFolderToChange(host, O_RDONLY | O_NOFOLLOW);
  if (!temp) return removed;
  for (const std::string& name : NamesInFolder(temp.Get())) {
    if (!IsRunFolderName(name)) continue;
    // A link is not opened, and a live run's folder is held.
    const UniqueFd folder(::openat(temp.Get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder || ::flock(folder.Get(), LOCK_EX | LOCK_NB) != 0) continue;
    struct stat mark;
    const bool marked = ::fstatat(folder.Get(), kRunMark, &mark, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(mark.st_mode);
    // A run killed between making its folder and marking it left it empty: the system removes only an
    // empty one, so nothing anyone put there goes, and only while no maker is between the two.
    if (marked ? RemoveMarkedFolder(temp.Get(), name, folder.Get(), {}) : RemoveUnmarkedFolder(temp.Get(), name))
      removed.push_back(std::string(tempFolder) + (tempFolder.ends_with('\\') ? "" : "\\") + name);
  }
  return removed;
}

bool RemoveRunFolder(std::string_view folder, const HeldFolder& held, const std::function<void()>& markLeft) {
  const fs::path host = ToHostPath(folder);
  if (host.empty()) return false;
  const PlaceBeneath place = OpenPlaceBeneath(host);
  const UniqueFd found(place ? ::openat(place.folder.Get(), place.name.c_str(),
                                       O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                             : -1);
  if (!held) return found ? RemoveMarkedFolder(place.folder.Get(), place.name, found.Get(), markLeft) : errno == ENOENT;
  if (found && IsSameFile(found.Get(), held.Get()))
    return RemoveMarkedFolder(place.folder.Get(), place.name, held.Get(), markLeft);
  struct stat made;
  if (::fstat(held.Get(), &made) == 0 && made.st_nlink == 0) return true;  // gone already
  // The name leads elsewhere now (Temp moved away whole, or replaced by a link): what stands there stays,
  // and the folder the run made and holds goes wherever it went, by the name it has in the folder it lies
  // in, and only while that name is still its own.
  const UniqueFd parent(::openat(held.Get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
  const std::string name = host.filename();
  const UniqueFd atName(parent ? ::openat(parent.Get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                               : -1);
  if (!atName || !IsSameFile(atName.Get(), held.Get())) {
    // Renamed as well: what the run put in it goes, the empty folder stays where it was put.
    RemoveContents(held.Get());
    return false;
  }
  return RemoveMarkedFolder(parent.Get(), name, held.Get(), markLeft);
}

}  // namespace win
