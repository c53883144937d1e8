#include "platform/core/process/NamedMutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/files/Beneath.h"
#include "platform/core/files/InPlace.h"
#include "platform/core/files/MachineRoot.h"
#include "platform/core/files/UniqueFd.h"

namespace win {

// One per mutex and process, shared by the process's handles to it.
struct MutexState {
  // flock'ed exclusively while a thread of this process owns the mutex; holds "1" while it is owned,
  // so that the next owner sees whether the last one released it. Absent for an unnamed mutex.
  UniqueFd ownerFile;
  // flock'ed shared while this process has the mutex open, which is what "it exists" means.
  UniqueFd presenceFile;

  std::mutex lock;  // guards what follows
  std::condition_variable released;
  std::thread::id owner;  // no thread while unowned; the owner-to-be while it takes the file lock
  int count = 0;
  bool abandoned = false;  // its owning thread ended without releasing it
};

namespace {

using Clock = std::chrono::steady_clock;
using Deadline = std::optional<Clock::time_point>;

constexpr char kOwned = '1';

// Mutex names may hold "\" and anything else; file names get letters, digits and "._-{}" as they are
// and every other byte as "%XX". Very long names keep a prefix and a hash of the whole name.
std::string FileNameFor(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : name) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
        std::string_view("._-{}").find(static_cast<char>(c)) != std::string_view::npos) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  if (out.size() <= 200) return out;
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
  out.resize(180);
  out += '~';
  for (int shift = 60; shift >= 0; shift -= 4) out += kHex[(hash >> shift) & 0xF];
  return out;
}

struct OpenMutexes {
  std::mutex lock;
  std::map<std::string, std::weak_ptr<MutexState>, std::less<>> states;
};

OpenMutexes& GetOpenMutexes() {
  static OpenMutexes openMutexes;
  return openMutexes;
}

// The state of a named mutex in this process; "existed" tells whether any process had it open.
std::shared_ptr<MutexState> OpenState(std::string_view name, bool create, bool& existed) {
  auto& openMutexes = GetOpenMutexes();
  std::lock_guard guard(openMutexes.lock);
  if (auto it = openMutexes.states.find(name); it != openMutexes.states.end()) {
    if (auto state = it->second.lock()) {
      existed = true;
      return state;
    }
  }

  // The machine's state folder, reached beneath its wall. Whether a mutex exists and its making are one step
  // for every process.
  const fs::path folder = MachineRoot::StateFolder() / "mutexes";
  UniqueFd folderLock = MakeFolderBeneath(folder, 0755);
  if (!folderLock || flock(folderLock.Get(), LOCK_EX) != 0) return SetLastErrorFromErrno(), nullptr;

  const std::string base = FileNameFor(name);
  // The files are locked and written in place (the owner's mark, cut when the mutex is made anew): each is
  // the mutex's own, proved as it is opened, or the mutex is not had.
  const auto openFile = [&](const std::string& fileName) {
    InPlaceFault fault = InPlaceFault::None;
    UniqueFd file = OpenInPlace(folderLock.Get(), fileName, O_RDWR | O_CREAT, 0600, fault);
    if (file) return file;
    if (fault == InPlaceFault::Failed) SetLastErrorFromErrno();
    else
      SetLastErrorWithDetail(ERROR_ACCESS_DENIED,
                             "The lock file " + MachineRoot::Shown(folder / fileName) + " of the mutex \"" +
                                 std::string(name) + "\" in the machine root is not used: " + InPlaceFaultText(fault) +
                                 (fault == InPlaceFault::SecondName
                                      ? ". " + SecondNameRemedy(fileName) + ", or remove it: it holds nothing and is "
                                                                            "made anew."
                                      : ". Remove it; it is made anew."));
    return file;
  };
  auto state = std::make_shared<MutexState>();
  state->presenceFile = openFile(base + ".open");
  if (!state->presenceFile) return nullptr;
  existed = flock(state->presenceFile.Get(), LOCK_EX | LOCK_NB) != 0;
  if (!existed && !create) return SetLastError(ERROR_FILE_NOT_FOUND), nullptr;

  state->ownerFile = openFile(base + ".lock");
  if (!state->ownerFile) return nullptr;
  // A mutex made anew owes nothing to one of the same name that an ended process left abandoned.
  if (!existed && ftruncate(state->ownerFile.Get(), 0) != 0) return SetLastErrorFromErrno(), nullptr;
  if (flock(state->presenceFile.Get(), LOCK_SH) != 0) return SetLastErrorFromErrno(), nullptr;

  openMutexes.states[std::string(name)] = state;
  return state;
}

// Polls for the file lock: flock cannot wait with a time limit.
DWORD TakeFileLock(int fd, const Deadline& deadline, bool& abandoned) {
  auto pause = std::chrono::milliseconds(1);
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) return SetLastErrorFromErrno(), WAIT_FAILED;
    auto now = Clock::now();
    if (deadline && now >= *deadline) return WAIT_TIMEOUT;
    std::this_thread::sleep_for(deadline ? std::min<Clock::duration>(pause, *deadline - now) : pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
  char mark = 0;
  abandoned = pread(fd, &mark, 1, 0) == 1 && mark == kOwned;
  if (pwrite(fd, &kOwned, 1, 0) != 1) {
    SetLastErrorFromErrno();
    flock(fd, LOCK_UN);
    return WAIT_FAILED;
  }
  return WAIT_OBJECT_0;
}

// The mutexes the current thread owns, abandoned when it ends without releasing them.
class OwnedByThread {
 public:
  void Add(const std::shared_ptr<MutexState>& state) { states_.push_back(state); }
  void Remove(const MutexState* state) {
    std::erase_if(states_, [state](const auto& weak) { return weak.expired() || weak.lock().get() == state; });
  }
  ~OwnedByThread() {
    for (auto& weak : states_) {
      auto state = weak.lock();
      if (!state) continue;
      std::lock_guard guard(state->lock);
      if (state->owner != std::this_thread::get_id()) continue;
      state->owner = {};
      state->count = 0;
      state->abandoned = true;
      // The "owned" mark stays, so another process taking it sees the abandonment too.
      if (state->ownerFile) flock(state->ownerFile.Get(), LOCK_UN);
      state->released.notify_one();
    }
  }

 private:
  std::vector<std::weak_ptr<MutexState>> states_;
};

thread_local OwnedByThread ownedByThisThread;

}  // namespace

std::unique_ptr<NamedMutex> NamedMutex::Create(std::string_view name, bool initialOwner) {
  bool existed = false;
  auto state = name.empty() ? std::make_shared<MutexState>() : OpenState(name, true, existed);
  if (!state) return nullptr;
  auto mutex = std::make_unique<NamedMutex>(Key{}, std::move(state));
  if (initialOwner && !existed && mutex->Wait(INFINITE) == WAIT_FAILED) return nullptr;
  SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return mutex;
}

std::unique_ptr<NamedMutex> NamedMutex::Open(std::string_view name) {
  if (name.empty()) return SetLastError(ERROR_INVALID_NAME), nullptr;
  bool existed = false;
  auto state = OpenState(name, false, existed);
  return state ? std::make_unique<NamedMutex>(Key{}, std::move(state)) : nullptr;
}

NamedMutex::NamedMutex(Key, std::shared_ptr<MutexState> state) : state_(std::move(state)) {}

NamedMutex::~NamedMutex() = default;

DWORD NamedMutex::Wait(DWORD timeoutMs) {
  auto& state = *state_;
  const auto me = std::this_thread::get_id();
  Deadline deadline;
  if (timeoutMs != INFINITE) deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);

  std::unique_lock guard(state.lock);
  if (state.owner == me) {
    ++state.count;
    return WAIT_OBJECT_0;
  }
  auto unowned = [&state] { return state.owner == std::thread::id(); };
  if (!deadline) state.released.wait(guard, unowned);
  else if (!state.released.wait_until(guard, *deadline, unowned)) return WAIT_TIMEOUT;
  state.owner = me;

  bool abandonedElsewhere = false;
  if (state.ownerFile) {
    guard.unlock();
    DWORD result = TakeFileLock(state.ownerFile.Get(), deadline, abandonedElsewhere);
    guard.lock();
    if (result != WAIT_OBJECT_0) {
      state.owner = {};
      state.released.notify_one();
      return result;
    }
  }
  state.count = 1;
  const bool abandoned = state.abandoned || abandonedElsewhere;
  state.abandoned = false;
  ownedByThisThread.Add(state_);
  return abandoned ? WAIT_ABANDONED : WAIT_OBJECT_0;
}

bool NamedMutex::Release() {
  auto& state = *state_;
  std::lock_guard guard(state.lock);
  if (state.owner != std::this_thread::get_id() || state.count == 0) return SetLastError(ERROR_NOT_OWNER), false;
  if (--state.count > 0) return true;
  if (state.ownerFile) {
    if (ftruncate(state.ownerFile.Get(), 0) != 0) {
      ++state.count;
      return SetLastErrorFromErrno(), false;
    }
    flock(state.ownerFile.Get(), LOCK_UN);
  }
  state.owner = {};
  ownedByThisThread.Remove(&state);
  state.released.notify_one();
  return true;
}

std::unique_ptr<NamedMutex> CreateMutex(std::string_view name, bool initialOwner) {
  return NamedMutex::Create(name, initialOwner);
}

std::unique_ptr<NamedMutex> OpenMutex(std::string_view name) { return NamedMutex::Open(name); }

DWORD WaitForSingleObject(NamedMutex& mutex, DWORD timeoutMs) { return mutex.Wait(timeoutMs); }

bool ReleaseMutex(NamedMutex& mutex) { return mutex.Release(); }

}  // namespace win
