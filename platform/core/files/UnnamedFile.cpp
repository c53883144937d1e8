// A file made without a name (O_TMPFILE) and named once its maker has told what it is.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/files/Beneath.h"
#include "platform/core/files/BeneathError.h"
#include "platform/core/files/FileHandle.h"
#include "platform/core/files/FolderCaseIndex.h"
#include "platform/core/files/SameFile.h"
#include "platform/core/files/WinPath.h"
#include "platform/core/files/WriterTemporary.h"

namespace win {

// A folder new files are made in, open, and what it was when opened.
struct NewFilesFolder {
  NewFilesFolder(std::string path, UniqueFd fd, dev_t device, ino_t inode)
      : path(std::move(path)), fd(std::move(fd)), device(device), inode(inode) {}
  std::string path;
  UniqueFd fd;
  dev_t device;
  ino_t inode;
};

namespace {

namespace fs = std::filesystem;

// An unnamed file is named through its descriptor's entry here: linking by the descriptor itself needs a
// privilege that installers seldom have.
bool CanNameByDescriptor() {
  static const bool can = ::access("/proc/self/fd", X_OK) == 0;
  return can;
}

// Whether something stands at host, which the lookup for a new name left undecided; the last error set
// as a failed new name's when it does, or when its folder is gone.
bool NameTaken(const fs::path& host, const HostPathEntry& found) {
  if (found.state == HostPathEntry::State::Missing) return false;
  struct stat st;
  if (::lstat(host.c_str(), &st) == 0) {
    SetLastError(ERROR_FILE_EXISTS);
    return true;
  }
  std::error_code ec;
  if (errno == ENOENT && fs::is_directory(host.parent_path(), ec)) return false;
  SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
  return true;
}

// A failed naming's last error, from errno: the name taken, or the folder gone; false.
bool FailNaming() {
  SetLastError(errno == EEXIST ? ERROR_FILE_EXISTS : errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
  return false;
}

// Whether the descriptor alone names a file (the privilege is there): that spares the kernel the walk
// through the descriptor's entry, a good part of the naming's cost. Unknown until first tried.
std::atomic<int> linksByDescriptorAlone = -1;

// Names the file open at fd name in the folder open at folder (AT_FDCWD: name is a path).
bool LinkByDescriptor(int fd, int folder, const char* name) {
  if (linksByDescriptorAlone != 0) {
    if (::linkat(fd, "", folder, name, AT_EMPTY_PATH) == 0) {
      linksByDescriptorAlone = 1;
      return true;
    }
    // Without the privilege the kernel answers that the file is not there.
    if (errno != ENOENT || linksByDescriptorAlone == 1) return false;
  }
  const std::string entry = "/proc/self/fd/" + std::to_string(fd);
  const bool linked = ::linkat(AT_FDCWD, entry.c_str(), folder, name, AT_SYMLINK_FOLLOW) == 0;
  if (linked) linksByDescriptorAlone = 0;
  return linked;
}

// The folder this thread made its last new file in stays open for the next: a folder's files are mostly
// made one after the other, and each is then made and named without walking the folder's path again.
thread_local std::shared_ptr<const NewFilesFolder> tLastFolder;

// The folder at path, opened beneath the wall, when it is the folder now (just looked at) is; null otherwise.
// Only a change of folder opens one: the folder kept open is the one the wall let through.
std::shared_ptr<const NewFilesFolder> OpenNewFilesFolder(const fs::path& path, const struct stat& now) {
  if (tLastFolder && tLastFolder->device == now.st_dev && tLastFolder->inode == now.st_ino &&
      tLastFolder->path == path.native())
    return tLastFolder;
  UniqueFd fd = OpenFolderToChange(path, O_PATH);
  struct stat opened;
  if (!fd || ::fstat(fd.Get(), &opened) != 0 || !IsSameFile(opened, now))
    return nullptr;
  tLastFolder = std::make_shared<const NewFilesFolder>(path.native(), std::move(fd), now.st_dev, now.st_ino);
  return tLastFolder;
}

// Names the file open at fd in the folder it was made in, when path is the one it was made for and nothing
// stands at its name there in any case: no path is walked. Empty where the naming is left to the path;
// false with the last error set when it failed.
std::optional<bool> NameInFolder(int fd, const NewFilePlace& place, std::string_view path,
                                 bool mayReplace) {
  if (!place.folder || path != place.path) return std::nullopt;
  const NewFilesFolder& folder = *place.folder;
  struct stat now;
  if (::fstat(folder.fd.Get(), &now) != 0) return std::nullopt;
  FolderCaseIndex& index = FolderCaseIndex::Shared();
  if (index.Find(folder.path, place.name, &now)) return std::nullopt;
  FolderCaseIndex::Change change(index, folder.path, now, folder.fd.Get());
  if (LinkByDescriptor(fd, folder.fd.Get(), place.name.c_str())) {
    change.Done({place.name});
    return true;
  }
  if (errno == EEXIST && mayReplace) return std::nullopt;
  return FailNaming();
}

}  // namespace

HFILE CreateUnnamedFile(std::string_view path, DWORD shareMode, bool onlyNew) {
  HostPathEntry found;
  const fs::path host = ToHostPath(path, found, onlyNew);
  if (host.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return nullptr;
  }
  if (onlyNew && NameTaken(host, found)) return nullptr;
  std::shared_ptr<const NewFilesFolder> folder;
  if (CanNameByDescriptor() && found.state == HostPathEntry::State::Missing)
    folder = OpenNewFilesFolder(host.parent_path(), found.folder);
  // Without the folder kept open, the folder is opened beneath the wall for this file alone.
  UniqueFd parent;
  if (!folder) parent = OpenFolderToChange(host.parent_path(), O_PATH);
  const int at = folder ? folder->fd.Get() : parent.Get();
  int fd = !CanNameByDescriptor() || at < 0 ? -1 : ::openat(at, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0644);
  std::string temporary;
  // A file system without such files, or a system that cannot name them.
  if (at >= 0 && fd < 0 && (!CanNameByDescriptor() || errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    fd = CreateWriterTemporaryAt(at, host.filename().string(), 0644, temporary);
    if (fd >= 0) temporary = (host.parent_path() / temporary).string();
  }
  if (fd < 0) {
    SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorBeneath(errno));
    return nullptr;
  }
  HFILE handle(new FileHandle(fd, true));
  handle->temporary_ = std::move(temporary);
  if (folder && handle->temporary_.empty())
    handle->place_ = {std::move(folder), std::string(path), host.filename().string()};
  struct stat opened;
  if (::fstat(fd, &opened) != 0) {
    SetLastErrorFromErrno();
    return nullptr;
  }
  handle->identity_ = {static_cast<std::uint64_t>(opened.st_dev), static_cast<std::uint64_t>(opened.st_ino)};
  handle->sharing_ = TakeSharingLock(opened, GENERIC_READ | GENERIC_WRITE, shareMode);
  if (!handle->sharing_) return nullptr;
  SetLastError(ERROR_SUCCESS);
  return handle;
}

bool NameNewFile(FileHandle& file, std::string_view path, bool mayReplace) {
  if (!file.temporary_.empty()) {
    if (!MoveFileEx(file.temporary_, path, mayReplace ? MOVEFILE_REPLACE_EXISTING : 0)) {
      if (GetLastError() == ERROR_ALREADY_EXISTS) SetLastError(ERROR_FILE_EXISTS);
      return false;
    }
    file.temporary_.clear();
    return true;
  }
  if (const auto named = NameInFolder(file.fd_, file.place_, path, mayReplace)) return *named;
  HostPathEntry found;
  const fs::path host = ToHostPath(path, found, !mayReplace);
  if (host.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  if (!mayReplace && NameTaken(host, found)) return false;
  const PlaceBeneath place = OpenPlaceBeneath(host);
  if (!place) {
    SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorBeneath(errno));
    return false;
  }
  const int folder = place.folder.Get();
  {
    std::optional<FolderCaseIndex::Change> change;
    if (found.state == HostPathEntry::State::Missing)
      change.emplace(FolderCaseIndex::Shared(), host.parent_path(), found.folder);
    else
      change.emplace(FolderCaseIndex::Shared(), host.parent_path());
    if (LinkByDescriptor(file.fd_, folder, place.name.c_str())) {
      change->Done({place.name});
      return true;
    }
  }
  if (errno != EEXIST || !mayReplace) return FailNaming();
  // A name of its own first, locked as a writer's temporary is, then moved over what stands there.
  const std::string temporary = TemporaryNameOf(place.name);
  if (::flock(file.fd_, LOCK_EX | LOCK_NB) != 0 || !LinkByDescriptor(file.fd_, folder, temporary.c_str()))
    return FailFromErrno();
  if (MoveFileEx((host.parent_path() / temporary).string(), path, MOVEFILE_REPLACE_EXISTING)) return true;
  const DWORD error = GetLastError();
  ::unlinkat(folder, temporary.c_str(), 0);
  SetLastError(error);
  return false;
}

}  // namespace win
