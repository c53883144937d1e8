#pragma once
// Sharing modes kept between the opens made through this API (in any process) with open-file-description
// locks, as the system keeps them: an open is refused when its access is one another open's sharing mode
// denies, or another open has an access its own sharing mode denies. They are bookkeeping of this layer
// alone: programs outside the system are not held back, and the locks they take, on a file or on the
// layer's own sharing-lock file, neither refuse an open here nor delay it, except a lock that keeps this
// layer from taking its own, which fails the open at once, naming the file and its holder.
#include <sys/stat.h>
#include <sys/types.h>

#include <memory>

#include "platform/core/files/AccessRights.h"
#include "platform/core/system/LastError.h"

namespace win {

struct SharingLockFile;

// The locks an open holds to keep its access and sharing mode, given up when it goes.
class SharingLock {
 public:
  SharingLock() = default;
  SharingLock(std::shared_ptr<SharingLockFile> locks, off_t firstByte);
  // The open holds its bytes in the first sharing-lock file alone (an exclusive one's write lock), which
  // it then gives back alone.
  void HeldInFirstFileAlone() { inSecondFile_ = false; }
  SharingLock(SharingLock&& other) noexcept = default;
  SharingLock& operator=(SharingLock&& other) noexcept;
  ~SharingLock();
  explicit operator bool() const { return static_cast<bool>(locks_); }

 private:
  std::shared_ptr<SharingLockFile> locks_;
  off_t firstByte_ = 0;
  bool inSecondFile_ = true;
};

// The locks an open of the file at fd (or of the status given) takes to keep its access and sharing mode
// (GENERIC_ and FILE_SHARE_ flags), held until the lock returned goes; an empty one with the last error set:
// ERROR_SHARING_VIOLATION when another open's excludes it, ERROR_LOCK_VIOLATION when another program's lock
// on the sharing-lock file keeps it from being taken (its message names the file and the holder).
SharingLock TakeSharingLock(int fd, DWORD access, DWORD shareMode);
SharingLock TakeSharingLock(const struct stat& opened, DWORD access, DWORD shareMode);

}  // namespace win
