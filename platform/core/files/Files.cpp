#include "platform/core/files/Files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/core/files/Beneath.h"
#include "platform/core/files/BeneathError.h"
#include "platform/core/files/EnsureDirectory.h"
#include "platform/core/files/FolderCaseIndex.h"
#include "platform/core/files/InPlace.h"
#include "platform/core/files/SameFile.h"
#include "platform/core/files/UniqueFd.h"
#include "platform/core/files/WinPath.h"
#include "platform/core/files/WriterTemporary.h"

namespace win {

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kUnixEpochInFileTime = 116444736000000000LL;  // 1970-01-01 in 100-ns units

bool Fail(DWORD code) {
  SetLastError(code);
  return false;
}

bool IsReadOnly(const struct stat& st) { return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

FileTimeValue ToFileTime(const struct timespec& ts) {
  return FileTimeFromUnixNanoseconds(static_cast<std::int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
}

// lstat, through the hold below a held folder, so that links are reported as reparse points and never
// followed by accident.
bool Stat(const fs::path& path, struct stat& st) { return StatToRead(path, st, false); }

// What a link leads to, or the entry itself when it is no link or leads nowhere.
struct stat Followed(const fs::path& host, const struct stat& st) {
  struct stat target = st;
  if (S_ISLNK(st.st_mode) && !StatToRead(host, target)) target = st;
  return target;
}

DWORD AttributesOf(const struct stat& st, const struct stat& target) {
  DWORD attributes = S_ISLNK(st.st_mode) ? FILE_ATTRIBUTE_REPARSE_POINT : 0;
  if (S_ISDIR(target.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  else attributes |= FILE_ATTRIBUTE_ARCHIVE;
  if (IsReadOnly(target) && !S_ISDIR(target.st_mode)) attributes |= FILE_ATTRIBUTE_READONLY;
  return attributes;
}

// What GetFileAttributesEx reports of an entry; a link's times and size are its target's.
void FillAttributeData(const struct stat& st, const struct stat& target, FileAttributeData& data) {
  data.attributes = AttributesOf(st, target);
  data.size = S_ISDIR(target.st_mode) ? 0 : static_cast<std::uint64_t>(target.st_size);
  data.creationTime = ToFileTime(target.st_ctim);
  data.lastAccessTime = ToFileTime(target.st_atim);
  data.lastWriteTime = ToFileTime(target.st_mtim);
}

// Windows reports a missing parent folder as "path not found".
DWORD MissingCode(const fs::path& path) {
  auto parent = path.parent_path();
  struct stat folder;
  if (!parent.empty() && !(StatToRead(parent, folder) && S_ISDIR(folder.st_mode))) return ERROR_PATH_NOT_FOUND;
  return ERROR_FILE_NOT_FOUND;
}

// The entry at host, a link not followed, as a walk beneath the wall reaches it.
bool StatBeneath(const fs::path& host, struct stat& st) {
  const UniqueFd entry = OpenBeneath(host, O_PATH | O_NOFOLLOW);
  if (entry) return ::fstat(entry.Get(), &st) == 0 || FailFromErrno();
  if (errno != ENOENT && errno != ENOTDIR) return FailBeneath();
  return Fail(OpenBeneath(host.parent_path(), O_PATH | O_DIRECTORY) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
}

// The entry at a Windows path, a link not followed, taken from what the path lookup saw where it could;
// false with the last error set when there is none. emptyPathCode: the error for a path naming nothing.
bool StatEntry(std::string_view path, fs::path& host, struct stat& st, DWORD emptyPathCode) {
  HostPathEntry found;
  host = ToHostPath(path, found);
  // Below a run's own folder a look sees what the run's writes will, whatever was swapped in above it since.
  if (!host.empty() && IsBelowHeldFolder(host)) return StatBeneath(host, st);
  if (found.state == HostPathEntry::State::Missing) return Fail(ERROR_FILE_NOT_FOUND);
  if (found.state == HostPathEntry::State::Exists) {
    st = found.entry;
    return true;
  }
  if (host.empty()) return Fail(emptyPathCode);
  if (Stat(host, st)) return true;
  return Fail(errno == ENOENT ? MissingCode(host) : ErrorFromErrno(errno));
}

// The layer's own change to the folder holding entry, which its case index follows.
FolderCaseIndex::Change ChangeOf(const fs::path& entry) { return {FolderCaseIndex::Shared(), entry.parent_path()}; }

std::string NameOf(const fs::path& entry) { return entry.filename().string(); }

// The folder of the entry at host opened beneath the wall, and its name; empty with the last error set (a
// missing folder is "path not found", as Windows has it).
PlaceBeneath PlaceOf(const fs::path& host) {
  PlaceBeneath place = OpenPlaceBeneath(host);
  if (!place) SetLastError(host.empty() || errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : ErrorBeneath(errno));
  return place;
}

// chmod of what fd holds open (O_PATH descriptors included).
bool ChangeMode(int fd, mode_t mode) { return ::chmod(OpenedPath(fd).c_str(), mode) == 0 || FailFromErrno(); }

// Copies through a buffer of this process; false with the last error set.
bool CopyThroughBuffer(int in, int out) {
  char buffer[1 << 16];
  for (;;) {
    ssize_t got = ::read(in, buffer, sizeof buffer);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return FailFromErrno();
    }
    for (ssize_t done = 0; done < got;) {
      ssize_t put = ::write(out, buffer + done, static_cast<size_t>(got - done));
      if (put < 0) {
        if (errno == EINTR) continue;
        return FailFromErrno();
      }
      done += put;
    }
  }
}

// The kernel copies without handing the data through this process (and shares the blocks where the
// filesystem can); a filesystem that cannot gets the buffered copy.
bool CopyData(int in, int out) {
  bool copiedAny = false;
  for (;;) {
    const ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, std::size_t{1} << 30, 0);
    if (copied == 0) return true;
    if (copied > 0) {
      copiedAny = true;
      continue;
    }
    if (errno == EINTR) continue;
    const bool unsupported = errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP;
    if (copiedAny || !unsupported) return FailFromErrno();
    return CopyThroughBuffer(in, out);
  }
}

// A move that may not replace takes the name only if it is free at that moment: another process may have
// made it since the look.
int RenameEntry(const PlaceBeneath& from, const PlaceBeneath& to, bool mayReplace) {
  const int fromFolder = from.folder.Get(), toFolder = to.folder.Get();
  if (!mayReplace) {
    if (::renameat2(fromFolder, from.name.c_str(), toFolder, to.name.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
  }
  return ::renameat(fromFolder, from.name.c_str(), toFolder, to.name.c_str());
}

// Copies what in holds open into a temporary of the writer's own beside the entry at place and renames it over
// that entry: the entry is replaced whole, never written through (a link or hard link at its name, or at any
// name the temporary might take, leads nowhere), and a failed copy leaves it as it was. The copy gets the
// source's times and mode.
bool CopyOverAt(int in, const PlaceBeneath& place, const struct stat& sourceStat) {
  const int folder = place.folder.Get();
  RemoveAbandonedTemporariesAt(folder, place.name);
  std::string temporary;
  UniqueFd out(CreateWriterTemporaryAt(folder, place.name, 0600, temporary));
  if (!out) return FailFromErrno();
  bool ok = CopyData(in, out.Get());
  if (ok) {
    // Windows copies keep the last-write time and the read-only attribute.
    struct timespec times[2] = {sourceStat.st_atim, sourceStat.st_mtim};
    ::futimens(out.Get(), times);
    ::fchmod(out.Get(), sourceStat.st_mode & 07777);
  }
  // A duplicate keeps the temporary's lock through the rename, so no clean-up takes it before it has its
  // real name; closing the writing one still reports a failed write-back.
  UniqueFd lock(ok ? ::dup(out.Get()) : -1);
  if (ok && !lock) ok = FailFromErrno();
  if (::close(out.Release()) != 0 && ok) ok = FailFromErrno();
  if (ok && ::renameat(folder, temporary.c_str(), folder, place.name.c_str()) != 0) ok = FailFromErrno();
  if (!ok) ::unlinkat(folder, temporary.c_str(), 0);
  return ok;
}

// The same over the entry at target, both names taken in the target's folder as it was opened beneath the wall.
bool CopyOver(int in, const fs::path& target, const struct stat& sourceStat) {
  const PlaceBeneath place = PlaceOf(target);
  return place && CopyOverAt(in, place, sourceStat);
}

// The file at a Windows path, for a change of its mode or time: open (O_PATH) beneath the wall, a link followed
// to it, with the place of its name, and whether that name is its one name (InPlace.h): only then is the file
// the machine's own to change. failed: it could not be had (the last error set).
struct OwnEntry {
  fs::path host;
  PlaceBeneath place;
  UniqueFd file;
  struct stat st {};
  InPlaceFault fault = InPlaceFault::Failed;
  bool failed() const { return !file; }
};
OwnEntry OpenOwnEntry(std::string_view path) {
  OwnEntry own;
  own.host = ToHostPath(path);
  if (own.host.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return own;
  }
  own.place = OpenFilePlaceBeneath(own.host);
  // A folder that is no entry of another (a drive's root) has no place; it is looked at as it stands.
  if (own.place)
    own.file.Reset(::openat(own.place.folder.Get(), own.place.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  else if (errno == EINVAL)
    own.file = OpenFolderToChange(own.host, O_PATH);
  if (!own.file) {
    SetLastError(errno == ENOENT ? MissingCode(own.host) : ErrorBeneath(errno));
    return own;
  }
  if (::fstat(own.file.Get(), &own.st) != 0) {
    FailFromErrno();
    own.file.Reset();
    return own;
  }
  own.fault = S_ISDIR(own.st.st_mode) ? InPlaceFault::None
                                      : ProveInPlace(own.place.folder.Get(), own.place.name, own.file.Get());
  return own;
}

// The mode with the execute bits wherever the read bits are.
mode_t WithExecuteBits(mode_t mode) { return mode | ((mode & (S_IRUSR | S_IRGRP | S_IROTH)) >> 2); }

// A change refused because the file is not the one file of its name, saying why.
bool RefuseChange(std::string_view what, InPlaceFault fault) {
  if (fault == InPlaceFault::Failed) return FailFromErrno();
  SetLastErrorWithDetail(ERROR_ACCESS_DENIED, std::string(what) + ": " + InPlaceFaultText(fault) + ".");
  return false;
}

// Gives the name of own a file of its own with mode: a copy of the file, its times kept, renamed over the name,
// so that the file's other names keep it as it was.
bool DetachWithMode(const OwnEntry& own, mode_t mode) {
  const UniqueFd in(::open(OpenedPath(own.file.Get()).c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (!in) return FailFromErrno();
  struct stat copied = own.st;
  copied.st_mode = (own.st.st_mode & ~07777) | mode;
  auto change = ChangeOf(own.host);
  if (!CopyOverAt(in.Get(), own.place, copied)) return false;
  change.Done({});
  return true;
}

}  // namespace

FileTimeValue FileTimeFromUnixNanoseconds(std::int64_t nanoseconds) {
  return static_cast<FileTimeValue>(nanoseconds / 100 + kUnixEpochInFileTime);
}

std::int64_t UnixNanosecondsFromFileTime(FileTimeValue time) {
  return (static_cast<std::int64_t>(time) - kUnixEpochInFileTime) * 100;
}

std::array<timespec, 2> ModificationTimeOnly(FileTimeValue time) {
  std::int64_t ns = UnixNanosecondsFromFileTime(time);
  std::array<timespec, 2> times{};
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = static_cast<time_t>(ns / 1000000000LL);
  times[1].tv_nsec = static_cast<long>(ns % 1000000000LL);
  if (times[1].tv_nsec < 0) {
    times[1].tv_nsec += 1000000000L;
    times[1].tv_sec -= 1;
  }
  return times;
}

bool GetFileIdentity(std::string_view path, FileIdentity& identity) {
  fs::path host;
  struct stat st;
  if (!StatEntry(path, host, st, ERROR_FILE_NOT_FOUND)) return false;
  identity = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
  return true;
}

DWORD GetFileAttributes(std::string_view path) {
  fs::path host;
  struct stat st;
  if (!StatEntry(path, host, st, ERROR_PATH_NOT_FOUND)) return INVALID_FILE_ATTRIBUTES;
  return AttributesOf(st, Followed(host, st));
}

bool GetFileAttributesEx(std::string_view path, FileAttributeData& data) {
  fs::path host;
  struct stat st;
  if (!StatEntry(path, host, st, ERROR_FILE_NOT_FOUND)) return false;
  FillAttributeData(st, Followed(host, st), data);
  return true;
}

bool GetFileAttributesAt(int folder, const std::string& name, FileAttributeData& data) {
  struct stat st;
  if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return FailFromErrno();
  struct stat target = st;
  if (S_ISLNK(st.st_mode) && ::fstatat(folder, name.c_str(), &target, 0) != 0) target = st;
  FillAttributeData(st, target, data);
  return true;
}

mode_t ModeOfAttributes(mode_t mode, DWORD attributes) {
  if (attributes & FILE_ATTRIBUTE_READONLY) return mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
  return mode | S_IWUSR;
}

bool SetFileAttributes(std::string_view path, DWORD attributes) {
  const OwnEntry own = OpenOwnEntry(path);
  if (own.failed()) return false;
  if (S_ISDIR(own.st.st_mode)) return true;
  const mode_t mode = ModeOfAttributes(own.st.st_mode & 07777, attributes);
  if (mode == (own.st.st_mode & 07777)) return true;
  if (own.fault == InPlaceFault::None) return ChangeMode(own.file.Get(), mode);
  // Another name's file keeps its mode: this name gets a copy of its own with the attributes asked.
  if (own.fault == InPlaceFault::SecondName) return DetachWithMode(own, mode);
  return RefuseChange("The file's attributes are not changed", own.fault);
}

bool CopyFile(std::string_view source, std::string_view target, bool failIfExists) {
  auto from = ToHostPath(source);
  auto to = ToHostPath(target);
  // What is looked at is what is copied: the file opened.
  UniqueFd in = OpenToRead(from, O_RDONLY);
  if (!in) return Fail(errno == ENOENT ? MissingCode(from) : ErrorBeneath(errno));
  struct stat sourceStat;
  if (::fstat(in.Get(), &sourceStat) != 0) return FailFromErrno();
  if (S_ISDIR(sourceStat.st_mode)) return Fail(ERROR_ACCESS_DENIED);
  struct stat targetStat;
  const bool targetExists = Stat(to, targetStat);
  if (targetExists) {
    if (failIfExists) return Fail(ERROR_FILE_EXISTS);
    if (S_ISDIR(targetStat.st_mode) || IsReadOnly(targetStat)) return Fail(ERROR_ACCESS_DENIED);
    struct stat targetFile;
    if (StatToRead(to, targetFile) && IsSameFile(targetFile, sourceStat))
      return Fail(ERROR_SHARING_VIOLATION);
  } else if (errno == ENOENT && MissingCode(to) == ERROR_PATH_NOT_FOUND) {
    return Fail(ERROR_PATH_NOT_FOUND);
  }
  auto change = ChangeOf(to);
  if (!CopyOver(in.Get(), to, sourceStat)) return false;
  if (targetExists) change.Done({});
  else change.Done({NameOf(to)});
  return true;
}

bool CreateHardLink(std::string_view fileName, std::string_view existingFileName) {
  auto from = ToHostPath(existingFileName);
  auto to = ToHostPath(fileName);
  // The existing file too is taken beneath the wall: a second name inside for a file outside would be a way
  // out for every later write.
  const PlaceBeneath existing = PlaceOf(from);
  if (!existing) return false;
  const PlaceBeneath made = PlaceOf(to);
  if (!made) return false;
  auto change = ChangeOf(to);
  if (::linkat(existing.folder.Get(), existing.name.c_str(), made.folder.Get(), made.name.c_str(), 0) != 0)
    return FailFromErrno();
  change.Done({NameOf(to)});
  return true;
}

bool MoveFile(std::string_view source, std::string_view target) { return MoveFileEx(source, target, MOVEFILE_COPY_ALLOWED); }

bool MoveFileEx(std::string_view source, std::string_view target, DWORD flags) {
  if (flags & MOVEFILE_DELAY_UNTIL_REBOOT) return Fail(ERROR_NOT_SUPPORTED);
  auto from = ToHostPath(source);
  auto to = ToHostPath(target);
  struct stat sourceStat;
  if (!Stat(from, sourceStat)) return Fail(errno == ENOENT ? MissingCode(from) : ErrorFromErrno(errno));
  struct stat targetStat;
  bool targetExists = Stat(to, targetStat);
  bool sameEntry = false;  // a rename that only changes case, which changes no name
  if (targetExists) {
    std::error_code ec;
    sameEntry = fs::equivalent(from, to, ec);
    if (!sameEntry) {
      if (!(flags & MOVEFILE_REPLACE_EXISTING)) return Fail(ERROR_ALREADY_EXISTS);
      if (S_ISDIR(targetStat.st_mode) || S_ISDIR(sourceStat.st_mode) || IsReadOnly(targetStat))
        return Fail(ERROR_ACCESS_DENIED);
    }
  } else if (errno == ENOENT && MissingCode(to) == ERROR_PATH_NOT_FOUND) {
    return Fail(ERROR_PATH_NOT_FOUND);
  }
  const PlaceBeneath fromPlace = PlaceOf(from);
  if (!fromPlace) return false;
  const PlaceBeneath toPlace = PlaceOf(to);
  if (!toPlace) return false;
  const std::string fromName = NameOf(from), toName = NameOf(to);
  // A name that stays in one folder is one change to it.
  const bool oneFolder = from.parent_path() == to.parent_path();
  auto fromChange = ChangeOf(from);
  std::optional<FolderCaseIndex::Change> toChange;
  if (!oneFolder) toChange.emplace(ChangeOf(to));
  auto done = [&] {
    if (sameEntry) {
      fromChange.Done({});
      if (toChange) toChange->Done({});
    } else if (oneFolder) {
      if (targetExists) fromChange.Done({}, {fromName});
      else fromChange.Done({toName}, {fromName});
    } else {
      fromChange.Done({}, {fromName});
      if (targetExists) toChange->Done({});
      else toChange->Done({toName});
    }
    return true;
  };
  if (RenameEntry(fromPlace, toPlace, sameEntry || (flags & MOVEFILE_REPLACE_EXISTING)) == 0) return done();
  if (errno == EEXIST) return Fail(ERROR_ALREADY_EXISTS);
  // Both folders are open already: a cross-device rename's EXDEV is the file systems', never the wall's.
  if (errno != EXDEV) return FailFromErrno();
  if (!(flags & MOVEFILE_COPY_ALLOWED) || S_ISDIR(sourceStat.st_mode)) return Fail(ERROR_NOT_SAME_DEVICE);
  UniqueFd in(::openat(fromPlace.folder.Get(), fromPlace.name.c_str(), O_RDONLY | O_CLOEXEC));
  if (!in) return FailFromErrno();
  if (!CopyOver(in.Get(), to, sourceStat)) return false;
  if (::unlinkat(fromPlace.folder.Get(), fromPlace.name.c_str(), 0) != 0) return FailFromErrno();
  return done();
}

namespace {
bool DeleteEntryFile(std::string_view path, bool evenReadOnly) {
  fs::path host;
  struct stat st;
  if (!StatEntry(path, host, st, ERROR_FILE_NOT_FOUND)) return false;
  if (S_ISDIR(st.st_mode) || (!evenReadOnly && !S_ISLNK(st.st_mode) && IsReadOnly(st))) return Fail(ERROR_ACCESS_DENIED);
  const PlaceBeneath place = PlaceOf(host);
  if (!place) return false;
  auto change = ChangeOf(host);
  if (::unlinkat(place.folder.Get(), place.name.c_str(), 0) != 0) return FailFromErrno();
  change.Done({}, {NameOf(host)});
  return true;
}
}  // namespace

bool DeleteFile(std::string_view path) { return DeleteEntryFile(path, false); }

bool DeleteFileEvenIfReadOnly(std::string_view path) { return DeleteEntryFile(path, true); }

namespace {
std::function<void(std::string_view)>& BeforeCreateDirectoryHook() {
  static std::function<void(std::string_view)> hook;
  return hook;
}

// Made by whoever came first, a folder that must be there is there all the same: ensure takes a folder
// standing at the name, opened beneath the wall, for made; a link out at the name is still refused.
bool MakeDirectory(std::string_view path, mode_t mode, bool ensure) {
  auto host = ToHostPath(path);
  if (host.empty()) return Fail(ERROR_PATH_NOT_FOUND);
  if (const auto& hook = BeforeCreateDirectoryHook()) hook(path);
  const PlaceBeneath place = PlaceOf(host);
  if (!place) return false;
  const int folder = place.folder.Get();
  const char* name = place.name.c_str();
  auto change = ChangeOf(host);
  if (::mkdirat(folder, name, mode) == 0) {
    change.Done({NameOf(host)});
    // The umask may have taken bits away, never added them; a private folder must be exactly 0700. Set on
    // the folder made, opened without following a link swapped in at its name since.
    if (mode != 0700) return true;
    const UniqueFd made(::openat(folder, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    return made ? ChangeMode(made.Get(), mode) : FailFromErrno();
  }
  if (errno == ENOENT) return Fail(ERROR_PATH_NOT_FOUND);
  if (errno != EEXIST || !ensure) return FailFromErrno();
  if (OpenBeneath(host, O_PATH | O_DIRECTORY)) return SetLastError(ERROR_SUCCESS), true;
  return Fail(errno == kLeadsOutErrno ? kLeadsOutError : ERROR_ALREADY_EXISTS);
}
}  // namespace

bool CreateDirectory(std::string_view path) { return MakeDirectory(path, 0755, false); }

bool CreatePrivateDirectory(std::string_view path) { return MakeDirectory(path, 0700, false); }

bool EnsureDirectory(std::string_view path) { return MakeDirectory(path, 0755, true); }

bool EnsurePrivateDirectory(std::string_view path) { return MakeDirectory(path, 0700, true); }

void SetBeforeCreateDirectoryHook(std::function<void(std::string_view path)> hook) {
  BeforeCreateDirectoryHook() = std::move(hook);
}

bool MakeFileExecutable(std::string_view path) {
  const OwnEntry own = OpenOwnEntry(path);
  if (own.failed()) return false;
  const mode_t mode = own.st.st_mode & 07777;
  const mode_t executable = WithExecuteBits(mode);
  if (executable == mode) return true;
  // Never a file another name also holds: that would let the host start another program's file.
  if (own.fault != InPlaceFault::None) return RefuseChange("The file is not made executable", own.fault);
  return ChangeMode(own.file.Get(), executable);
}

bool MakeOpenFileExecutable(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return FailFromErrno();
  const mode_t mode = st.st_mode & 07777;
  const mode_t executable = WithExecuteBits(mode);
  return executable == mode || ::fchmod(fd, executable) == 0 || FailFromErrno();
}

bool RemoveDirectory(std::string_view path) {
  auto host = ToHostPath(path);
  if (host.empty()) return Fail(MissingCode(host));
  const PlaceBeneath place = PlaceOf(host);
  if (!place) return false;
  const int folder = place.folder.Get();
  const char* name = place.name.c_str();
  struct stat st;
  if (::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
    return Fail(errno == ENOENT ? ERROR_FILE_NOT_FOUND : ErrorFromErrno(errno));
  int removal = AT_REMOVEDIR;
  if (S_ISLNK(st.st_mode)) {  // a junction: remove the link, never what it points to
    struct stat target;
    if (::fstatat(folder, name, &target, 0) == 0 && !S_ISDIR(target.st_mode)) return Fail(ERROR_DIRECTORY);
    removal = 0;
  } else if (!S_ISDIR(st.st_mode)) {
    return Fail(ERROR_DIRECTORY);
  }
  auto change = ChangeOf(host);
  if (::unlinkat(folder, name, removal) != 0) return FailFromErrno();
  change.Done({}, {NameOf(host)});
  return true;
}

bool SetFileLastWriteTime(std::string_view path, FileTimeValue time) {
  const OwnEntry own = OpenOwnEntry(path);
  if (own.failed()) return false;
  if (own.fault != InPlaceFault::None && !S_ISDIR(own.st.st_mode))
    return RefuseChange("The file's time is not changed", own.fault);
  auto times = ModificationTimeOnly(time);
  if (::utimensat(AT_FDCWD, OpenedPath(own.file.Get()).c_str(), times.data(), 0) != 0) return FailFromErrno();
  return true;
}

bool CreateSymbolicLink(std::string_view link, std::string_view target, bool /*isDirectory*/) {
  auto host = ToHostPath(link);
  auto to = ToHostPath(target);
  const PlaceBeneath place = PlaceOf(host);
  if (!place) return false;
  auto change = ChangeOf(host);
  if (::symlinkat(to.c_str(), place.folder.Get(), place.name.c_str()) != 0) return FailFromErrno();
  change.Done({NameOf(host)});
  return true;
}

bool FileExists(std::string_view path) {
  DWORD attributes = GetFileAttributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(std::string_view path) {
  DWORD attributes = GetFileAttributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool GetDiskFreeSpaceEx(std::string_view path, DiskSpace& space) {
  fs::path host = ToHostPath(path);
  std::error_code ec;
  while (!host.empty() && !fs::exists(host, ec) && host != host.parent_path()) host = host.parent_path();
  struct statvfs vfs;
  struct stat st;
  if (host.empty() || ::statvfs(host.c_str(), &vfs) != 0 || ::stat(host.c_str(), &st) != 0)
    return Fail(ERROR_PATH_NOT_FOUND);
  space.freeBytesAvailable = static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
  space.totalBytes = static_cast<std::uint64_t>(vfs.f_blocks) * vfs.f_frsize;
  space.totalFreeBytes = static_cast<std::uint64_t>(vfs.f_bfree) * vfs.f_frsize;
  space.volume = static_cast<std::uint64_t>(st.st_dev);
  // Read at each call, so that a test may pose it for the runs it starts and for itself.
  if (const char* posed = std::getenv("QUENOR_DISK_FREE_BYTES"); posed && *posed) {
    char* end = nullptr;
    const std::uint64_t limit = std::strtoull(posed, &end, 10);
    if (end && !*end) {
      space.freeBytesAvailable = std::min(space.freeBytesAvailable, limit);
      space.totalFreeBytes = std::min(space.totalFreeBytes, limit);
    }
  }
  return true;
}

}  // namespace win
