#include "platform/core/files/FileHandle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/core/files/FolderCaseIndex.h"
#include "platform/core/files/MachineRoot.h"
#include "platform/core/files/WinPath.h"

namespace win {

namespace {

// Each open through this API holds read locks on bytes that stand for the file it opened: one for each
// access it has and one for each access its sharing mode denies. An open is refused when another holds a
// byte that its own access or denial conflicts with. Locks of one open file description never conflict
// with each other, so the test of another's byte is a query for a write lock. The bytes lie in a file of
// this layer's own in the machine root, not in the file opened, where a lock of another program's (a
// whole-file lock reaches every byte) would read as a sharing mode that denies everything. The order puts
// the bytes the usual opens test and hold next to each other, so that one call does for them.
enum SharingByte : unsigned { kReading, kDenyingRead, kWriting, kDenyingWrite, kGate, kSharingByteCount };
constexpr unsigned kBytesPerFile = 8;
static_assert(kSharingByteCount <= kBytesPerFile);

// The first of the file's bytes: its device and inode, mixed so that neighbouring numbers lie far apart,
// below 2^62, so that every byte's offset is valid.
off_t FirstByteOf(const struct stat& st) {
  std::uint64_t mixed = static_cast<std::uint64_t>(st.st_dev) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(st.st_ino);
  mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ull;
  mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBull;
  mixed ^= mixed >> 31;
  return static_cast<off_t>((mixed >> 5) * kBytesPerFile);
}

// A new open file description of the root's sharing-lock file, whose locks are the caller's alone.
UniqueFd OpenSharingLocks(const fs::path& root) {
  const fs::path file = root / "system" / "sharing.locks";
  auto open = [&file] { return UniqueFd(::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600)); };
  UniqueFd locks = open();
  if (!locks && errno == ENOENT) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    locks = open();
  }
  return locks;
}

// Open file descriptions of the sharing-lock file that hold no locks, for the opens to come: opening the
// file anew for each open cost more than its locks. One is kept only for the machine root it was opened in
// and while its file is there; a forked copy of the process starts without them, since it shares their
// descriptions (and those of the parent's open files) with its parent.
class SpareLockFiles {
 public:
  // Null once destroyed at exit (or as a library that holds this layer is unloaded): files that go after it
  // close their descriptions.
  static SpareLockFiles* Shared() {
    static SpareLockFiles spares;
    return gone_ ? nullptr : &spares;
  }
  ~SpareLockFiles() { gone_ = true; }

  // A spare description, or a new one; empty with errno set. generation: the one it is of.
  UniqueFd Take(unsigned& generation) {
    fs::path root = MachineRoot::Get();
    for (;;) {
      UniqueFd spare;
      {
        std::lock_guard guard(lock_);
        if (root.native() != root_.native()) {
          spare_.clear();
          root_ = root;
          ++generation_;
        }
        generation = generation_;
        if (spare_.empty()) break;
        spare = std::move(spare_.back());
        spare_.pop_back();
      }
      // A file deleted since (a machine root made anew) holds locks nobody else sees.
      struct stat st;
      if (::fstat(spare.Get(), &st) == 0 && st.st_nlink > 0) return spare;
    }
    return OpenSharingLocks(root);
  }

  // Gives up the locks that a description of the generation given holds on the bytes of a file and keeps it.
  void GiveBack(UniqueFd locks, off_t firstByte, unsigned generation) {
    if (generation != generation_) return;
    struct flock unlock = {};
    unlock.l_type = F_UNLCK;
    unlock.l_whence = SEEK_SET;
    unlock.l_start = firstByte;
    unlock.l_len = kBytesPerFile;
    if (::fcntl(locks.Get(), F_OFD_SETLK, &unlock) != 0) return;
    std::lock_guard guard(lock_);
    if (generation == generation_ && spare_.size() < kMaxSpare) spare_.push_back(std::move(locks));
  }

 private:
  static constexpr std::size_t kMaxSpare = 16;

  SpareLockFiles() {
    // Held across a fork, so that the copy finds the list whole.
    pthread_atfork([] { if (auto* spares = Shared()) spares->lock_.lock(); },
                   [] { if (auto* spares = Shared()) spares->lock_.unlock(); },
                   [] {
                     if (auto* spares = Shared()) {
                       spares->spare_.clear();
                       ++spares->generation_;
                       spares->lock_.unlock();
                     }
                   });
  }

  static inline std::atomic<bool> gone_ = false;
  std::mutex lock_;
  fs::path root_;
  std::vector<UniqueFd> spare_;
  std::atomic<unsigned> generation_ = 0;
};

// Calls fcntl for each run of neighbouring bytes in the set; false at the first call that fails or, for a
// query, finds a lock.
bool ForEachRun(int fd, off_t firstByte, unsigned bytes, int command, short type) {
  for (unsigned first = 0; first < kSharingByteCount;) {
    if (!(bytes & (1u << first))) {
      ++first;
      continue;
    }
    unsigned end = first;
    while (end < kSharingByteCount && (bytes & (1u << end))) ++end;
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = firstByte + first;
    lock.l_len = end - first;
    if (::fcntl(fd, command, &lock) != 0 || (command == F_OFD_GETLK && lock.l_type != F_UNLCK)) return false;
    first = end;
  }
  return true;
}

// Opens of one file test and take their bytes one at a time: the file's gate byte, which every open
// takes for a moment, makes the test and the taking one step. Only opens through this API take it, each
// for a moment; the wait is bounded all the same.
class SharingGate {
 public:
  SharingGate(int fd, off_t firstByte) : fd_(fd), byte_(firstByte + kGate) {
    for (int attempt = 0; attempt < 5000; ++attempt) {
      if (Lock(F_WRLCK)) {
        held_ = true;
        return;
      }
      if (errno != EAGAIN && errno != EACCES && errno != EINTR) return;
      ::usleep(1000);
    }
  }
  ~SharingGate() {
    if (held_) Lock(F_UNLCK);
  }
  SharingGate(const SharingGate&) = delete;
  SharingGate& operator=(const SharingGate&) = delete;
  bool Held() const { return held_; }

 private:
  bool Lock(short type) {
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte_;
    lock.l_len = 1;
    return ::fcntl(fd_, F_OFD_SETLK, &lock) == 0;
  }
  int fd_;
  off_t byte_;
  bool held_ = false;
};

}  // namespace

namespace {

// The locks for the file of the status given, as TakeSharingLock takes them.
SharingLock TakeSharingLockOf(const struct stat& st, DWORD access, DWORD shareMode) {
  const bool reads = access & GENERIC_READ, writes = access & GENERIC_WRITE;
  const bool deniesRead = !(shareMode & FILE_SHARE_READ), deniesWrite = !(shareMode & FILE_SHARE_WRITE);
  auto bit = [](bool set, SharingByte byte) { return set ? 1u << byte : 0u; };
  const unsigned conflicting = bit(reads, kDenyingRead) | bit(writes, kDenyingWrite) | bit(deniesRead, kReading) |
                               bit(deniesWrite, kWriting);
  const unsigned held = bit(reads, kReading) | bit(writes, kWriting) | bit(deniesRead, kDenyingRead) |
                        bit(deniesWrite, kDenyingWrite);
  unsigned generation = 0;
  SpareLockFiles* spares = SpareLockFiles::Shared();
  UniqueFd locks = spares ? spares->Take(generation) : OpenSharingLocks(MachineRoot::Get());
  if (!locks) {
    SetLastErrorFromErrno();
    return {};
  }
  const off_t first = FirstByteOf(st);
  constexpr unsigned kEveryByte = (1u << kReading) | (1u << kDenyingRead) | (1u << kWriting) | (1u << kDenyingWrite);
  bool taken = false;
  if (conflicting == kEveryByte && held == kEveryByte) {
    // An open that reads and writes and shares nothing conflicts with any open that holds a byte: a write lock
    // on them all tests and takes in one step, which the gate need not guard. An open between its test and
    // its taking finds its taking refused.
    taken = ForEachRun(locks.Get(), first, kEveryByte, F_OFD_SETLK, F_WRLCK);
  } else {
    SharingGate gate(locks.Get(), first);
    taken = gate.Held() && ForEachRun(locks.Get(), first, conflicting, F_OFD_GETLK, F_WRLCK) &&
            ForEachRun(locks.Get(), first, held, F_OFD_SETLK, F_RDLCK);
  }
  SharingLock lock(std::move(locks), first, generation);
  if (!taken) {
    // Whatever it took of them goes with it.
    lock = {};
    SetLastError(ERROR_SHARING_VIOLATION);
    return {};
  }
  return lock;
}

}  // namespace

SharingLock::SharingLock(UniqueFd locks, off_t firstByte, unsigned generation)
    : locks_(std::move(locks)), firstByte_(firstByte), generation_(generation) {}

SharingLock& SharingLock::operator=(SharingLock&& other) noexcept {
  if (this != &other) {
    SharingLock given(std::move(*this));
    locks_ = std::move(other.locks_);
    firstByte_ = other.firstByte_;
    generation_ = other.generation_;
  }
  return *this;
}

SharingLock::~SharingLock() {
  if (!locks_) return;
  if (SpareLockFiles* spares = SpareLockFiles::Shared()) spares->GiveBack(std::move(locks_), firstByte_, generation_);
}

SharingLock TakeSharingLock(int fd, DWORD access, DWORD shareMode) {
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    SetLastErrorFromErrno();
    return {};
  }
  return TakeSharingLockOf(st, access, shareMode);
}

FileHandle::~FileHandle() {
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
  bool exists = seen ? found.state == State::Exists : ::stat(host.c_str(), &st) == 0;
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
  // Writers keep the descriptor they have always had here: open for reading too.
  int flags = O_CLOEXEC | (wantsWrite ? O_RDWR : O_RDONLY) | (followsLink ? 0 : O_NOFOLLOW);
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
  int fd = ::open(host.c_str(), creates ? flags | O_EXCL : flags, 0644);
  if (fd < 0 && creates && errno == EEXIST && disposition != CREATE_NEW) {
    exists = true;  // made by someone else since the lookup
    fd = ::open(host.c_str(), flags, 0644);
  }
  if (change && fd >= 0) change->Done({host.filename().string()});
  if (fd < 0) {
    if (errno == ENOENT) {
      std::error_code ec;
      auto parent = host.parent_path();
      SetLastError(!parent.empty() && !std::filesystem::is_directory(parent, ec) ? ERROR_PATH_NOT_FOUND
                                                                                  : ERROR_FILE_NOT_FOUND);
    } else {
      SetLastError(errno == EEXIST ? ERROR_FILE_EXISTS : ErrorFromErrno(errno));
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
  handle->sharing_ = TakeSharingLockOf(opened, access, shareMode);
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
