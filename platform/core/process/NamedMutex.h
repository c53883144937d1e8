#pragma once
// Mutexes by name, shared by every process of the machine, with the Windows rules: the owning thread
// may take the mutex again (and releases it as often), other threads of the same process wait for it
// as other processes do, and a mutex whose owner ended without releasing it passes to the next owner
// as abandoned. Between processes it is an flock on a file in the machine's state folder, which the
// kernel drops when the holder dies; within a process, a lock that records the owning thread.
#include <memory>
#include <string_view>

#include "platform/core/system/LastError.h"
#include "platform/core/process/Wait.h"

namespace win {

struct MutexState;

class NamedMutex {
  struct Key {
    explicit Key() = default;
  };

 public:
  // The mutex of that name, made when none exists: the last error is ERROR_ALREADY_EXISTS when it
  // existed, else ERROR_SUCCESS. With initialOwner, the calling thread owns a mutex that it made. An
  // empty name makes a mutex of this process alone. Null with the last error set when the mutex's
  // files cannot be made, or are not its own (a link or a second name at one: ERROR_ACCESS_DENIED, whose
  // detail names the file and what to remove).
  static std::unique_ptr<NamedMutex> Create(std::string_view name, bool initialOwner = false);
  // Null (ERROR_FILE_NOT_FOUND) when no mutex of that name exists.
  static std::unique_ptr<NamedMutex> Open(std::string_view name);

  NamedMutex(Key, std::shared_ptr<MutexState> state);
  // Closing does not release: a mutex still owned when its last handle in this process closes is
  // abandoned.
  ~NamedMutex();
  NamedMutex(const NamedMutex&) = delete;
  NamedMutex& operator=(const NamedMutex&) = delete;

  // WAIT_OBJECT_0 or WAIT_ABANDONED when the calling thread owns the mutex, WAIT_TIMEOUT, or WAIT_FAILED
  // with the last error set.
  DWORD Wait(DWORD timeoutMs = INFINITE);
  // False (ERROR_NOT_OWNER) when the calling thread does not own it.
  bool Release();

 private:
  std::shared_ptr<MutexState> state_;
};

// The Windows calls, for code that reads like them.
std::unique_ptr<NamedMutex> CreateMutex(std::string_view name, bool initialOwner);
std::unique_ptr<NamedMutex> OpenMutex(std::string_view name);
DWORD WaitForSingleObject(NamedMutex& mutex, DWORD timeoutMs);
bool ReleaseMutex(NamedMutex& mutex);

}  // namespace win
