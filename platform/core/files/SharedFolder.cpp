#include "platform/core/files/SharedFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "platform/core/files/SameFile.h"
#include "platform/core/files/WinPath.h"
#include "platform/core/system/LastError.h"

namespace win {

namespace {

// A shared flock, taken without blocking and tried again until the wait is over: a hold that another
// program keeps does not stop the run.
bool TakeSharedHold(int fd, std::chrono::milliseconds wait) {
  using Clock = std::chrono::steady_clock;
  const auto giveUp = Clock::now() + wait;
  std::chrono::milliseconds pause{1};
  for (;;) {
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return SetLastErrorFromErrno(), false;
    if (Clock::now() >= giveUp) return SetLastError(ERROR_LOCK_VIOLATION), false;
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(50));
  }
}

}  // namespace

UniqueFd HoldSharedFolder(std::string_view folder, std::chrono::milliseconds wait) {
  const fs::path host = ToHostPath(folder);
  // A FIFO at the name is not opened (it would wait for a writer), nor a link there followed.
  UniqueFd hold(host.empty() ? -1 : ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!hold && (host.empty() || errno == ENOENT)) return SetLastError(ERROR_PATH_NOT_FOUND), UniqueFd();
  if (!hold && (errno == ENOTDIR || errno == ELOOP)) return SetLastError(ERROR_DIRECTORY), UniqueFd();
  if (!hold) return SetLastErrorFromErrno(), UniqueFd();
  if (!TakeSharedHold(hold.Get(), wait)) return UniqueFd();
  // A run that held it alone may have taken it away while this one waited for the hold.
  struct stat held;
  struct stat named;
  if (::fstat(hold.Get(), &held) != 0 || ::stat(host.c_str(), &named) != 0 || !IsSameFile(held, named))
    return SetLastError(ERROR_PATH_NOT_FOUND), UniqueFd();
  return hold;
}

bool HoldFolderAlone(const UniqueFd& hold) { return hold && ::flock(hold.Get(), LOCK_EX | LOCK_NB) == 0; }

}  // namespace win
