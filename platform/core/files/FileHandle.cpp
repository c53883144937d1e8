#include "platform/core/files/FileHandle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/core/files/Beneath.h"
#include "platform/core/files/BeneathError.h"
#include "platform/core/files/FolderCaseIndex.h"
#include "platform/core/files/SameFile.h"
#include "platform/core/files/WinPath.h"

namespace win {

FileHandle::~FileHandle() {
  struct stat own, named;
  // A new file never named leaves nothing, as one made without a name does; its name is still its own.
  if (!temporary_.empty() && ::fstat(fd_, &own) == 0 && ::lstat(temporary_.c_str(), &named) == 0 &&
      IsSameFile(own, named))
    ::unlink(temporary_.c_str());
  if (fd_ >= 0) ::close(fd_);
}

bool FileHandle::Read(void* buffer, std::uint64_t count, std::uint64_t& bytesRead) {
  bytesRead = 0;
  auto* out = static_cast<char*>(buffer);
  while (bytesRead < count) {
    ssize_t got = ::read(fd_, out + bytesRead, static_cast<size_t>(count - bytesRead));
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return FailFromErrno();
    }
    bytesRead += static_cast<std::uint64_t>(got);
  }
  return true;
}

bool FileHandle::Write(const void* buffer, std::uint64_t count) {
  const auto* in = static_cast<const char*>(buffer);
  for (std::uint64_t done = 0; done < count;) {
    ssize_t put = ::write(fd_, in + done, static_cast<size_t>(count - done));
    if (put < 0) {
      if (errno == EINTR) continue;
      return FailFromErrno();
    }
    done += static_cast<std::uint64_t>(put);
  }
  return true;
}

bool FileHandle::Seek(std::int64_t offset, DWORD origin, std::uint64_t* newPosition) {
  int whence = origin == FILE_BEGIN ? SEEK_SET : origin == FILE_CURRENT ? SEEK_CUR : SEEK_END;
  off_t position = ::lseek(fd_, static_cast<off_t>(offset), whence);
  if (position < 0) return FailFromErrno();
  if (newPosition) *newPosition = static_cast<std::uint64_t>(position);
  return true;
}

bool FileHandle::GetSize(std::uint64_t& size) const {
  struct stat st;
  if (::fstat(fd_, &st) != 0) return FailFromErrno();
  size = static_cast<std::uint64_t>(st.st_size);
  return true;
}

bool FileHandle::GetIdentity(FileIdentity& identity) const {
  identity = identity_;
  return true;
}

bool FileHandle::SetEndOfFile() {
  off_t position = ::lseek(fd_, 0, SEEK_CUR);
  if (position < 0 || ::ftruncate(fd_, position) != 0) return FailFromErrno();
  return true;
}

bool FileHandle::SetLastWriteTime(FileTimeValue time) {
  auto times = ModificationTimeOnly(time);
  if (::futimens(fd_, times.data()) != 0) return FailFromErrno();
  return true;
}

bool FileHandle::Flush() {
  if (::fsync(fd_) != 0) return FailFromErrno();
  return true;
}

HFILE CreateFile(std::string_view path, DWORD access, DWORD shareMode, DWORD disposition,
                 DWORD flagsAndAttributes) {
  HostPathEntry found;
  auto host = ToHostPath(path, found, disposition == CREATE_NEW);
  if (host.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return nullptr;
  }
  // Below a run's own folder the path lookup saw whatever stands at the path now: the look goes through the
  // folder the run holds, as the open does.
  if (IsBelowHeldFolder(host)) {
    found = {};
    if (StatToRead(host, found.entry, false)) found.state = HostPathEntry::State::Exists;
  }
  bool wantsWrite = access & GENERIC_WRITE;
  const bool followsLink = !(flagsAndAttributes & FILE_FLAG_OPEN_REPARSE_POINT);
  struct stat st = found.entry;
  using State = HostPathEntry::State;
  if (!followsLink && found.state == State::Exists && S_ISLNK(st.st_mode)) {
    SetLastError(ERROR_CANTOPEN);
    return nullptr;
  }
  // What the path lookup saw stands, except a link, whose target is what counts here.
  const bool seen = found.state == State::Missing || (found.state == State::Exists && !S_ISLNK(st.st_mode));
  bool exists = seen ? found.state == State::Exists : StatToRead(host, st);
  // Whatever stands at the name, a new file's open fails for that first.
  if (exists && disposition == CREATE_NEW) {
    SetLastError(ERROR_FILE_EXISTS);
    return nullptr;
  }
  if (exists && S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  if (exists && wantsWrite && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    SetLastError(ERROR_ACCESS_DENIED);  // read-only attribute
    return nullptr;
  }
  // Writers keep the descriptor they have always had here: open for reading too. Never waiting, whatever
  // stands at the name (a pipe no one writes): a regular file takes no notice of it.
  int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (wantsWrite ? O_RDWR : O_RDONLY) | (followsLink ? 0 : O_NOFOLLOW);
  switch (disposition) {
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: flags |= O_CREAT; break;
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case OPEN_EXISTING: break;
    case TRUNCATE_EXISTING: break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
  }
  // A file made by this open is empty: it needs no look at its size below.
  const bool creates = !exists && (flags & O_CREAT);
  std::optional<FolderCaseIndex::Change> change;
  if (creates && found.state == State::Missing)
    change.emplace(FolderCaseIndex::Shared(), host.parent_path(), found.folder);
  else if (creates)
    change.emplace(FolderCaseIndex::Shared(), host.parent_path());
  // What may change the file or make it is reached beneath the wall; what only reads is opened to read.
  const bool writes = wantsWrite || (flags & O_CREAT);
  auto open = [&](int how) { return (writes ? OpenBeneath(host, how, 0644) : OpenToRead(host, how)).Release(); };
  int fd = open(creates ? flags | O_EXCL : flags);
  if (fd < 0 && creates && errno == EEXIST && disposition != CREATE_NEW) {
    exists = true;  // made by someone else since the lookup
    fd = open(flags);
  }
  if (change && fd >= 0) change->Done({host.filename().string()});
  if (fd < 0) {
    if (errno == ENOENT) {
      auto parent = host.parent_path();
      struct stat folder;
      const bool inFolder = parent.empty() || (StatToRead(parent, folder) && S_ISDIR(folder.st_mode));
      SetLastError(inFolder ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
    } else {
      SetLastError(errno == EEXIST ? ERROR_FILE_EXISTS : ErrorBeneath(errno));
    }
    return nullptr;
  }
  HFILE handle(new FileHandle(fd));
  // An open file's device and inode stay what they were: the one look at them serves the sharing locks
  // and every later question for the identity.
  struct stat opened;
  if (::fstat(fd, &opened) != 0) {
    SetLastErrorFromErrno();
    return nullptr;
  }
  handle->identity_ = {static_cast<std::uint64_t>(opened.st_dev), static_cast<std::uint64_t>(opened.st_ino)};
  handle->regular_ = S_ISREG(opened.st_mode);
  handle->sharing_ = TakeSharingLock(opened, access, shareMode);
  if (!handle->sharing_) return nullptr;
  // Truncate only once the sharing check has passed, so a refused open changes nothing; and only a file
  // with content: the file system takes truncating as replacing and writes the new data out at close.
  if (exists && (disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING)) {
    // Looked at again: the size may have changed while the sharing locks were taken.
    if (::fstat(fd, &opened) != 0 || (opened.st_size > 0 && ::ftruncate(fd, 0) != 0)) {
      SetLastErrorFromErrno();
      return nullptr;
    }
  }
  SetLastError(disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS ? (exists ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS)
                                                                         : ERROR_SUCCESS);
  return handle;
}

}  // namespace win
