#include "platform/core/files/SharingLock.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "platform/core/files/Beneath.h"
#include "platform/core/files/ForeignLocks.h"
#include "platform/core/files/MachineRoot.h"
#include "platform/core/files/UniqueFd.h"

namespace win {

// An open file description of one of the machine's sharing-lock files.
struct LockFileDescription {
  UniqueFd fd;
  std::filesystem::path path;
  ino_t inode = 0;
};

// Open file descriptions of the machine's sharing-lock files. The opens of one process share them while
// their files differ; two opens of one file need two, since the locks of one description never conflict
// with each other.
struct SharingLockFile {
  // Where the opens hold their bytes, test the others' and take the gate.
  LockFileDescription locks;
  // Where they hold their bytes again, with read locks only, for the test that another program's lock on
  // the first file hides: it is kept apart from the first, so that one program's lock hides neither file.
  LockFileDescription held;
  unsigned forks = 0;  // of the process when opened: a forked copy shares the descriptions with its parent
  std::unordered_set<off_t> files;  // the first bytes of the files whose opens hold locks here
};

namespace {

// Each open through this API holds read locks on bytes that stand for the file it opened: one for each
// access it has and one for each access its sharing mode denies. An open is refused when another holds a
// byte that its own access or denial conflicts with. Locks of one open file description never conflict
// with each other, so the test of another's byte is a query for a write lock. The bytes lie in a file of
// this layer's own in the machine root, not in the file opened, where a lock of another program's (a
// whole-file lock reaches every byte) would read as a sharing mode that denies everything. The order puts
// the bytes the usual opens test and hold next to each other, so that one call does for them.
enum SharingByte : unsigned { kReading, kDenyingRead, kWriting, kDenyingWrite, kGate, kSharingByteCount };
static_assert(kSharingByteCount <= kSharingBytesPerFile);
constexpr unsigned kEveryAccessByte = (1u << kReading) | (1u << kDenyingRead) | (1u << kWriting) | (1u << kDenyingWrite);

// How long an open waits for the gate that another open of this layer's keeps (one stopped meanwhile).
constexpr auto kGateWait = std::chrono::seconds(1);

// The first of the file's bytes: its device and inode, mixed so that neighbouring numbers lie far apart,
// below 2^62, so that every byte's offset is valid.
off_t FirstByteOf(const struct stat& st) {
  std::uint64_t mixed = static_cast<std::uint64_t>(st.st_dev) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(st.st_ino);
  mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ull;
  mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBull;
  mixed ^= mixed >> 31;
  return static_cast<off_t>((mixed >> 5) * kSharingBytesPerFile);
}

std::atomic<unsigned> forksSoFar = 0;

// A new open file description of the file, made with its folder where missing, reached beneath the
// machine's wall as every file of its state; false with errno set.
bool OpenLockFile(const fs::path& path, LockFileDescription& made) {
  made.path = path;
  auto open = [&path] { return OpenBeneath(path, O_RDWR | O_CREAT | O_NOFOLLOW, 0600); };
  made.fd = open();
  if (!made.fd && errno == ENOENT && MakeFolderBeneath(path.parent_path(), 0755)) made.fd = open();
  struct stat st;
  if (!made.fd || ::fstat(made.fd.Get(), &st) != 0) return false;
  made.inode = st.st_ino;
  return true;
}

// New open file descriptions of the root's sharing-lock files, whose locks are the caller's alone.
std::shared_ptr<SharingLockFile> OpenSharingLockFile(const fs::path& root) {
  auto made = std::make_shared<SharingLockFile>();
  if (!OpenLockFile(root / "system" / "sharing.locks", made->locks) ||
      !OpenLockFile(root / "system" / "sharing.held", made->held))
    return nullptr;
  made->forks = forksSoFar;
  return made;
}

// Whether the file is still in its folder: one deleted since (a machine root made anew) holds locks that
// nobody else sees.
bool StillThere(const LockFileDescription& file) {
  struct stat st;
  return ::fstat(file.fd.Get(), &st) == 0 && st.st_nlink > 0;
}

// The process's descriptions of the sharing-lock file: opening the file anew for each open cost more than
// its locks. One is kept only for the machine root it was opened in and while its file is there; a forked
// copy of the process starts without them, since it shares their descriptions with its parent. Those that
// hold no locks are kept up to a few.
class SharingLockFiles {
 public:
  // Null once destroyed at exit (or as a library that holds this layer is unloaded): files that go after it
  // close their descriptions.
  static SharingLockFiles* Shared() {
    static SharingLockFiles files;
    return gone_ ? nullptr : &files;
  }
  ~SharingLockFiles() { gone_ = true; }

  // A description that holds no locks for the file whose bytes begin at firstByte, marked as holding them;
  // null with errno set. Its second file is looked at only for an open that is to hold bytes there
  // (bothFiles): one file of the pair deleted alone is another program's doing, and an exclusive open needs
  // only the first.
  std::shared_ptr<SharingLockFile> Take(off_t firstByte, bool bothFiles) {
    const fs::path root = MachineRoot::Get();
    unsigned generation = 0;
    for (;;) {
      std::shared_ptr<SharingLockFile> found;
      {
        std::lock_guard guard(lock_);
        if (root.native() != root_.native() || forks_ != forksSoFar) {
          Forget();
          root_ = root;
          forks_ = forksSoFar;
        }
        generation = generation_;
        for (const auto& file : files_)
          if (file->files.insert(firstByte).second) {
            found = file;
            break;
          }
      }
      if (!found) break;
      if (StillThere(found->locks) && (!bothFiles || StillThere(found->held))) return found;
      std::lock_guard guard(lock_);
      if (generation == generation_) Forget();
    }
    auto made = OpenSharingLockFile(root);
    if (!made) return nullptr;
    std::lock_guard guard(lock_);
    made->files.insert(firstByte);
    if (generation == generation_) files_.push_back(made);
    return made;
  }

  // Gives up the locks that an open of the process holds on the bytes of a file (in the second file too
  // where inSecondFile).
  void GiveBack(const std::shared_ptr<SharingLockFile>& file, off_t firstByte, bool inSecondFile) {
    // A forked copy's description is its parent's too, and so are the locks on it.
    if (file->forks != forksSoFar) return;
    struct flock unlock = {};
    unlock.l_type = F_UNLCK;
    unlock.l_whence = SEEK_SET;
    unlock.l_start = firstByte;
    unlock.l_len = kSharingBytesPerFile;
    const bool unlocked = (!inSecondFile || ::fcntl(file->held.fd.Get(), F_OFD_SETLK, &unlock) == 0) &&
                          ::fcntl(file->locks.fd.Get(), F_OFD_SETLK, &unlock) == 0;
    std::lock_guard guard(lock_);
    if (unlocked) file->files.erase(firstByte);
    if ((file->files.empty() && files_.size() > kMaxKept) || !unlocked)
      files_.erase(std::remove(files_.begin(), files_.end(), file), files_.end());
  }

 private:
  static constexpr std::size_t kMaxKept = 16;

  SharingLockFiles() {
    // Held across a fork, so that the copy finds the list whole. The copy forgets its parent's descriptions
    // at its first open, not in its handler: a copy on its way to start a program may take no lock that
    // another thread of its parent held at the fork (the memory allocator's among them).
    pthread_atfork([] { if (auto* files = Shared()) files->lock_.lock(); },
                   [] { if (auto* files = Shared()) files->lock_.unlock(); },
                   [] {
                     ++forksSoFar;
                     if (auto* files = Shared()) files->lock_.unlock();
                   });
  }

  // Called with the lock held.
  void Forget() {
    files_.clear();
    ++generation_;
  }

  static inline std::atomic<bool> gone_ = false;
  std::mutex lock_;
  fs::path root_;
  unsigned forks_ = 0;  // of the process when files_ was last made anew
  std::vector<std::shared_ptr<SharingLockFile>> files_;
  unsigned generation_ = 0;
};

struct flock ByteRun(short type, off_t start, off_t length) {
  struct flock lock = {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = start;
  lock.l_len = length;
  return lock;
}

// Calls visit(first, length) for each run of neighbouring bytes in the set, up to the first that fails.
template <typename Visit>
bool ForEachRun(unsigned bytes, Visit visit) {
  for (unsigned first = 0; first < kSharingByteCount;) {
    if (!(bytes & (1u << first))) {
      ++first;
      continue;
    }
    unsigned end = first;
    while (end < kSharingByteCount && (bytes & (1u << end))) ++end;
    if (!visit(static_cast<off_t>(first), static_cast<off_t>(end - first))) return false;
    first = end;
  }
  return true;
}

// The lock that keeps the caller's of the type given from bytes, F_UNLCK when none does (any more).
struct flock LockInTheWay(int fd, short type, off_t start, off_t length) {
  struct flock lock = ByteRun(type, start, length);
  if (::fcntl(fd, F_OFD_GETLK, &lock) != 0) lock.l_type = F_UNLCK;
  return lock;
}

// Opens of one file test and take their bytes one at a time: the file's gate byte, which every open
// takes for a moment, makes the test and the taking one step. The gate only spares two opens that
// conflict being both refused: an open goes on without it when another program's lock keeps it, or
// when an open of this layer's keeps it too long.
class SharingGate {
 public:
  SharingGate(int fd, off_t firstByte) : fd_(fd), byte_(firstByte + kGate) {
    const auto giveUp = std::chrono::steady_clock::now() + kGateWait;
    for (;;) {
      struct flock gate = ByteRun(F_WRLCK, byte_, 1);
      if (::fcntl(fd_, F_OFD_SETLK, &gate) == 0) {
        held_ = true;
        return;
      }
      if (errno != EAGAIN && errno != EACCES && errno != EINTR) return;
      const struct flock keeper = LockInTheWay(fd_, F_WRLCK, byte_, 1);
      const bool layers = keeper.l_type == F_WRLCK && IsLayersLock(keeper, firstByte);
      if ((keeper.l_type != F_UNLCK && !layers) || std::chrono::steady_clock::now() >= giveUp) return;
      if (keeper.l_type != F_UNLCK) ::usleep(1000);
    }
  }
  ~SharingGate() {
    if (!held_) return;
    struct flock gate = ByteRun(F_UNLCK, byte_, 1);
    ::fcntl(fd_, F_OFD_SETLK, &gate);
  }
  SharingGate(const SharingGate&) = delete;
  SharingGate& operator=(const SharingGate&) = delete;

 private:
  int fd_;
  off_t byte_;
  bool held_ = false;
};

// Whether an open holds the bytes it needs: the last error is set when not.
class SharingTaking {
 public:
  SharingTaking(const SharingLockFile& file, off_t firstByte) : file_(file), first_(firstByte) {}

  // An open that reads and writes and shares nothing conflicts with any open that holds a byte: a write
  // lock on them all tests and takes in one step. Whatever else fails it, the usual way tells. It needs no
  // hold in the second file: while it stands, no other program's lock can stand on those bytes in front of
  // it, and every other open of this layer's holds a byte there first, which it refuses at once.
  bool TakeExclusively() {
    struct flock every = ByteRun(F_WRLCK, first_ + kReading, kWriting + 2);
    static_assert(kEveryAccessByte == (1u << (kWriting + 2)) - 1);
    return ::fcntl(file_.locks.fd.Get(), F_OFD_SETLK, &every) == 0;
  }

  // Holds its bytes first, in both files, and tests the others' after: of two opens that conflict, the later
  // one to test sees the other's bytes, in whichever file it tests, so that both are never let through, also
  // without the gate.
  bool HoldThenTest(unsigned held, unsigned conflicting) {
    SharingGate gate(file_.locks.fd.Get(), first_);
    for (const LockFileDescription* file : {&file_.locks, &file_.held})
      if (!ForEachRun(held, [&](off_t start, off_t length) { return Hold(*file, start, length); })) return false;
    return ForEachRun(conflicting, [&](off_t start, off_t length) { return Test(start, length, held); });
  }

 private:
  bool Hold(const LockFileDescription& file, off_t start, off_t length) {
    for (int attempt = 0;; ++attempt) {
      struct flock lock = ByteRun(F_RDLCK, first_ + start, length);
      if (::fcntl(file.fd.Get(), F_OFD_SETLK, &lock) == 0) return true;
      if (errno != EAGAIN && errno != EACCES && errno != EINTR) return FailFromErrno();
      const struct flock keeper = LockInTheWay(file.fd.Get(), F_RDLCK, first_ + start, length);
      // An exclusive open's write lock on the bytes; none when it went meanwhile.
      if (keeper.l_type == F_UNLCK && attempt < 3) continue;
      if (keeper.l_type == F_UNLCK || IsLayersLock(keeper, first_)) return Refused();
      return Blocked(file, keeper);
    }
  }

  bool Test(off_t start, off_t length, unsigned held) {
    const struct flock keeper = LockInTheWay(file_.locks.fd.Get(), F_WRLCK, first_ + start, length);
    if (keeper.l_type == F_UNLCK) return true;
    if (IsLayersLock(keeper, first_)) return Refused();
    // Another program's lock stands in front: the second file shows whether one of this layer's holds a
    // byte behind it, and where another program's lock stands in front there too, the list of every lock.
    const struct flock behind = LockInTheWay(file_.held.fd.Get(), F_WRLCK, first_ + start, length);
    if (behind.l_type == F_UNLCK) return true;
    if (IsLayersLock(behind, first_)) return Refused();
    const auto others = OtherOpensHold(file_.locks.inode, first_, first_ + start, length, held);
    if (!others) return Blocked(file_.locks, keeper);
    return *others ? Refused() : true;
  }

  static bool Refused() {
    SetLastError(ERROR_SHARING_VIOLATION);
    return false;
  }

  static bool Blocked(const LockFileDescription& file, const struct flock& keeper) {
    SetLastErrorWithDetail(ERROR_LOCK_VIOLATION, ForeignLockDetail(file.path, file.inode, keeper));
    return false;
  }

  const SharingLockFile& file_;
  off_t first_;
};

}  // namespace

SharingLock::SharingLock(std::shared_ptr<SharingLockFile> locks, off_t firstByte)
    : locks_(std::move(locks)), firstByte_(firstByte) {}

SharingLock& SharingLock::operator=(SharingLock&& other) noexcept {
  if (this != &other) {
    SharingLock given(std::move(*this));
    locks_ = std::move(other.locks_);
    firstByte_ = other.firstByte_;
    inSecondFile_ = other.inSecondFile_;
  }
  return *this;
}

SharingLock::~SharingLock() {
  if (!locks_) return;
  if (SharingLockFiles* files = SharingLockFiles::Shared()) files->GiveBack(locks_, firstByte_, inSecondFile_);
}

SharingLock TakeSharingLock(const struct stat& opened, DWORD access, DWORD shareMode) {
  const bool reads = access & GENERIC_READ, writes = access & GENERIC_WRITE;
  const bool deniesRead = !(shareMode & FILE_SHARE_READ), deniesWrite = !(shareMode & FILE_SHARE_WRITE);
  auto bit = [](bool set, SharingByte byte) { return set ? 1u << byte : 0u; };
  const unsigned conflicting = bit(reads, kDenyingRead) | bit(writes, kDenyingWrite) | bit(deniesRead, kReading) |
                               bit(deniesWrite, kWriting);
  const unsigned held = bit(reads, kReading) | bit(writes, kWriting) | bit(deniesRead, kDenyingRead) |
                        bit(deniesWrite, kDenyingWrite);
  const off_t first = FirstByteOf(opened);
  const bool exclusive = conflicting == kEveryAccessByte && held == kEveryAccessByte;
  SharingLockFiles* files = SharingLockFiles::Shared();
  std::shared_ptr<SharingLockFile> file = files ? files->Take(first, !exclusive) : OpenSharingLockFile(MachineRoot::Get());
  if (!file) {
    SetLastErrorFromErrno();
    return {};
  }
  // Whatever a refused open took of the bytes goes with it.
  SharingLock lock(file, first);
  SharingTaking taking(*file, first);
  if (exclusive && taking.TakeExclusively()) {
    lock.HeldInFirstFileAlone();
    return lock;
  }
  if (taking.HoldThenTest(held, conflicting)) return lock;
  return {};
}

SharingLock TakeSharingLock(int fd, DWORD access, DWORD shareMode) {
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    SetLastErrorFromErrno();
    return {};
  }
  return TakeSharingLock(st, access, shareMode);
}

}  // namespace win
