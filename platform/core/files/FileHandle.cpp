#include "platform/core/files/FileHandle.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/core/files/Beneath.h"
#include "platform/core/files/BeneathError.h"
#include "platform/core/files/FolderCaseIndex.h"
#include "platform/core/files/InPlace.h"
#include "platform/core/files/SameFile.h"
#include "platform/core/files/WinPath.h"
#include "platform/core/files/WriterTemporary.h"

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

bool FileHandle::RefusedUnlessWrites() const {
  if (!writes_) SetLastError(ERROR_ACCESS_DENIED);
  return !writes_;
}

bool FileHandle::SetLastWriteTime(FileTimeValue time) {
  if (RefusedUnlessWrites()) return false;
  auto times = ModificationTimeOnly(time);
  if (::futimens(fd_, times.data()) != 0) return FailFromErrno();
  return true;
}

bool FileHandle::SetAttributes(DWORD attributes) {
  if (RefusedUnlessWrites()) return false;
  struct stat st;
  if (::fstat(fd_, &st) != 0) return FailFromErrno();
  const mode_t mode = ModeOfAttributes(st.st_mode & 07777, attributes);
  if (mode != (st.st_mode & 07777) && ::fchmod(fd_, mode) != 0) return FailFromErrno();
  return true;
}

bool FileHandle::SetPermissions(unsigned mode) {
  if (RefusedUnlessWrites()) return false;
  if (::fchmod(fd_, static_cast<mode_t>(mode & 07777)) != 0) return FailFromErrno();
  return true;
}

bool FileHandle::Flush() {
  if (::fsync(fd_) != 0) return FailFromErrno();
  return true;
}

namespace {

bool HasNoWriteBits(const struct stat& st) { return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

// The last error of a failed open of host, from errno: a missing folder is "path not found", as Windows has it.
void SetOpenError(const fs::path& host) {
  if (errno == ENOENT) {
    const fs::path parent = host.parent_path();
    struct stat folder;
    const bool inFolder = parent.empty() || (StatToRead(parent, folder) && S_ISDIR(folder.st_mode));
    SetLastError(inFolder ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
  } else {
    SetLastError(errno == EEXIST ? ERROR_FILE_EXISTS : ErrorBeneath(errno));
  }
}

// The place an open of host reaches: a link at the last name is followed to its file's own place (throughLink
// then), or not.
PlaceBeneath PlaceToOpen(const fs::path& host, bool followsLink, bool& throughLink) {
  throughLink = false;
  PlaceBeneath place = OpenPlaceBeneath(host);
  struct stat entry;
  if (!followsLink || !place || ::fstatat(place.folder.Get(), place.name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISLNK(entry.st_mode))
    return place;
  throughLink = true;
  return OpenFilePlaceBeneath(host);
}

// What an open that empties a file makes: a new file under a fresh name in the folder of what stands at host,
// renamed over it, with the permissions the old one had, for the opens of which the sharing was asked first
// as emptying that file would have asked it. Neither the old file nor any other name of it is written, so
// another program's second name for a file of its own at host keeps that file whole. mustExist: nothing
// standing at the name is "file not found". Empty with the last error set; sharing: the new file's locks.
UniqueFd OpenAnew(const fs::path& host, bool followsLink, DWORD access, DWORD shareMode, bool mustExist,
                  SharingLock& sharing) {
  bool throughLink = false;
  const PlaceBeneath place = PlaceToOpen(host, followsLink, throughLink);
  if (!place) return SetOpenError(host), UniqueFd();
  const int folder = place.folder.Get();
  const char* name = place.name.c_str();
  struct stat old;
  const bool stood = ::fstatat(folder, name, &old, AT_SYMLINK_NOFOLLOW) == 0;
  if (!stood && (errno != ENOENT || mustExist)) return SetOpenError(host), UniqueFd();
  SharingLock asked;
  if (stood) {
    const bool readOnly = (access & GENERIC_WRITE) && !S_ISLNK(old.st_mode) && HasNoWriteBits(old);
    const bool refused = S_ISDIR(old.st_mode) || readOnly;
    if (refused || (S_ISLNK(old.st_mode) && !followsLink)) {
      SetLastError(refused ? ERROR_ACCESS_DENIED : ERROR_CANTOPEN);
      return {};
    }
    asked = TakeSharingLock(old, access, shareMode);
    if (!asked) return {};
  }
  const mode_t mode = stood && S_ISREG(old.st_mode) ? old.st_mode & 0777 : 0644;
  std::string temporary;
  UniqueFd made(CreateWriterTemporaryAt(folder, name, mode, temporary));
  struct stat opened;
  // The file-creation mask may have taken bits the old file had.
  if (!made || ::fchmod(made.Get(), mode) != 0 || ::fstat(made.Get(), &opened) != 0) {
    SetLastErrorFromErrno();
    if (made) ::unlinkat(folder, temporary.c_str(), 0);
    return {};
  }
  // Held before the file has its name, so no open made once it has one comes first.
  sharing = TakeSharingLock(opened, access, shareMode);
  std::optional<FolderCaseIndex::Change> change;
  if (!throughLink) change.emplace(FolderCaseIndex::Shared(), host.parent_path());
  if (!sharing || ::renameat(folder, temporary.c_str(), folder, name) != 0) {
    if (sharing) SetLastErrorFromErrno();
    ::unlinkat(folder, temporary.c_str(), 0);
    return {};
  }
  if (change) stood ? change->Done({}) : change->Done({place.name});
  // The writer's temporary lock goes with the temporary name.
  ::flock(made.Get(), LOCK_UN);
  return made;
}

// What an open that writes an existing file in place gets: the file, only once it is proved the one the name
// names alone (InPlace.h). A file with another name is never opened to write, so what another program links
// there stays its own. Empty with the last error set.
UniqueFd OpenToWriteInPlace(const fs::path& host, bool followsLink, int flags) {
  bool throughLink = false;
  const PlaceBeneath place = PlaceToOpen(host, followsLink, throughLink);
  if (!place) return SetOpenError(host), UniqueFd();
  InPlaceFault fault = InPlaceFault::None;
  const int inPlace = flags & ~(O_CREAT | O_EXCL | O_TRUNC | O_NOFOLLOW);
  UniqueFd file = OpenInPlace(place.folder.Get(), place.name, inPlace, 0, fault);
  if (file) return file;
  if (fault == InPlaceFault::Failed) SetOpenError(host);
  else if (fault == InPlaceFault::Link && !followsLink) SetLastError(ERROR_CANTOPEN);
  else SetLastErrorWithDetail(ERROR_ACCESS_DENIED, "The file is not written in place: " + InPlaceFaultText(fault) + ".");
  return file;
}

}  // namespace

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
  // Outside every wall the host is read-only, whatever form the path came in: nothing is made, written or
  // emptied there, and the refusal comes before any look at the file.
  if ((wantsWrite || disposition != OPEN_EXISTING) && !IsOnMachine(host)) {
    SetLastError(kHostReadOnlyError);
    return nullptr;
  }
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
  if (exists && wantsWrite && HasNoWriteBits(st)) {
    SetLastError(ERROR_ACCESS_DENIED);  // read-only attribute
    return nullptr;
  }
  // Writers keep the descriptor they have always had here: open for reading too. Never waiting, whatever
  // stands at the name (a pipe no one writes): a regular file takes no notice of it.
  int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (wantsWrite ? O_RDWR : O_RDONLY) | (followsLink ? 0 : O_NOFOLLOW);
  switch (disposition) {
    case CREATE_NEW:
    case CREATE_ALWAYS:
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case OPEN_EXISTING:
    case TRUNCATE_EXISTING: break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
  }
  // An existing file is never emptied, nor written through a name of another program's: an open that
  // empties it gets a new file named over it, one that writes gets it only as the one file of that name.
  const bool anew = disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING;
  UniqueFd fd;
  SharingLock sharing;
  bool made = false;
  if (!exists && (flags & O_CREAT)) {
    std::optional<FolderCaseIndex::Change> change;
    if (found.state == State::Missing)
      change.emplace(FolderCaseIndex::Shared(), host.parent_path(), found.folder);
    else
      change.emplace(FolderCaseIndex::Shared(), host.parent_path());
    // A file made by this open is new: O_EXCL takes the name only where nothing, no link either, stands.
    fd = OpenBeneath(host, flags | O_EXCL, 0644);
    made = static_cast<bool>(fd);
    if (made) change->Done({host.filename().string()});
    else if (errno != EEXIST || disposition == CREATE_NEW) return SetOpenError(host), nullptr;
    else exists = true;  // made by someone else since the lookup
  }
  if (!made) {
    if (anew) fd = OpenAnew(host, followsLink, access, shareMode, disposition == TRUNCATE_EXISTING, sharing);
    else if (wantsWrite) fd = OpenToWriteInPlace(host, followsLink, flags);
    else fd = OpenToRead(host, flags & ~O_CREAT);
    if (!fd && !(anew || wantsWrite)) SetOpenError(host);
    if (!fd) return nullptr;
  }
  HFILE handle(new FileHandle(fd.Release(), made || anew || wantsWrite));
  // An open file's device and inode stay what they were: the one look at them serves the sharing locks
  // and every later question for the identity.
  struct stat opened;
  if (::fstat(handle->fd_, &opened) != 0) {
    SetLastErrorFromErrno();
    return nullptr;
  }
  // Written in place, yet read-only: the attribute counts whoever the process is.
  if (!made && wantsWrite && !anew && HasNoWriteBits(opened)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  handle->identity_ = {static_cast<std::uint64_t>(opened.st_dev), static_cast<std::uint64_t>(opened.st_ino)};
  handle->regular_ = S_ISREG(opened.st_mode);
  handle->sharing_ = sharing ? std::move(sharing) : TakeSharingLock(opened, access, shareMode);
  if (!handle->sharing_) return nullptr;
  SetLastError(disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS ? (exists ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS)
                                                                         : ERROR_SUCCESS);
  return handle;
}

bool CanOpenToWriteAlone(std::string_view path) {
  const fs::path host = ToHostPath(path);
  if (host.empty()) return SetLastError(ERROR_PATH_NOT_FOUND), false;
  bool throughLink = false;
  const PlaceBeneath place = PlaceToOpen(host, true, throughLink);
  if (!place) return SetOpenError(host), false;
  // Only a file the name holds alone is opened to write, to hear whether the system lets it be written (a
  // running program may not be); nothing is written to it. Any other file is looked at alone.
  InPlaceFault fault = InPlaceFault::None;
  UniqueFd file = OpenInPlace(place.folder.Get(), place.name, O_WRONLY, 0, fault);
  if (!file && fault == InPlaceFault::Failed) return SetOpenError(host), false;
  if (!file) file = OpenIn(place.folder.Get(), place.name, O_PATH);
  struct stat st;
  if (!file) return SetOpenError(host), false;
  if (::fstat(file.Get(), &st) != 0) return FailFromErrno();
  if (S_ISDIR(st.st_mode) || HasNoWriteBits(st)) return SetLastError(ERROR_ACCESS_DENIED), false;
  return static_cast<bool>(TakeSharingLock(st, GENERIC_WRITE, 0));
}

}  // namespace win
