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

#include "platform/core/files/FileHandle.h"
#include "platform/core/files/FolderCaseIndex.h"
#include "platform/core/files/WinPath.h"
#include "platform/core/files/WriterTemporary.h"

namespace win {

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

// Whether the descriptor alone names a file (the privilege is there): that spares the kernel the walk
// through the descriptor's entry, a good part of the naming's cost. Unknown until first tried.
std::atomic<int> linksByDescriptorAlone = -1;

bool LinkByDescriptor(int fd, const fs::path& name) {
  if (linksByDescriptorAlone != 0) {
    if (::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
      linksByDescriptorAlone = 1;
      return true;
    }
    // Without the privilege the kernel answers that the file is not there.
    if (errno != ENOENT || linksByDescriptorAlone == 1) return false;
  }
  const std::string entry = "/proc/self/fd/" + std::to_string(fd);
  const bool linked = ::linkat(AT_FDCWD, entry.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
  if (linked) linksByDescriptorAlone = 0;
  return linked;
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
  int fd = CanNameByDescriptor() ? ::open(host.parent_path().c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0644) : -1;
  std::string temporary;
  // A file system without such files, or a system that cannot name them.
  if (fd < 0 && (!CanNameByDescriptor() || errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))
    fd = CreateWriterTemporary(host.string(), 0644, temporary);
  if (fd < 0) {
    SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
    return nullptr;
  }
  HFILE handle(new FileHandle(fd));
  handle->temporary_ = std::move(temporary);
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
  HostPathEntry found;
  const fs::path host = ToHostPath(path, found, !mayReplace);
  if (host.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  if (!mayReplace && NameTaken(host, found)) return false;
  {
    std::optional<FolderCaseIndex::Change> change;
    if (found.state == HostPathEntry::State::Missing)
      change.emplace(FolderCaseIndex::Shared(), host.parent_path(), found.folder);
    else
      change.emplace(FolderCaseIndex::Shared(), host.parent_path());
    if (LinkByDescriptor(file.fd_, host)) {
      change->Done({host.filename().string()});
      return true;
    }
  }
  if (errno != EEXIST || !mayReplace) {
    SetLastError(errno == EEXIST ? ERROR_FILE_EXISTS : errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
    return false;
  }
  // A name of its own first, locked as a writer's temporary is, then moved over what stands there.
  const std::string temporary = TemporaryNameOf(host.string());
  if (::flock(file.fd_, LOCK_EX | LOCK_NB) != 0 || !LinkByDescriptor(file.fd_, temporary)) return FailFromErrno();
  if (MoveFileEx(temporary, path, MOVEFILE_REPLACE_EXISTING)) return true;
  const DWORD error = GetLastError();
  ::unlink(temporary.c_str());
  SetLastError(error);
  return false;
}

}  // namespace win
