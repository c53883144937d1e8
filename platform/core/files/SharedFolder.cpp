#include "platform/core/files/SharedFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/core/files/WinPath.h"
#include "platform/core/system/LastError.h"

namespace win {

namespace {

bool SameEntry(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

UniqueFd HoldSharedFolder(std::string_view folder) {
  const fs::path host = ToHostPath(folder);
  UniqueFd hold(host.empty() ? -1 : ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!hold && (host.empty() || errno == ENOENT)) return SetLastError(ERROR_PATH_NOT_FOUND), UniqueFd();
  if (!hold || ::flock(hold.Get(), LOCK_SH) != 0) return SetLastErrorFromErrno(), UniqueFd();
  // A run that held it alone may have taken it away while this one waited for the hold.
  struct stat held;
  struct stat named;
  if (::fstat(hold.Get(), &held) != 0 || ::stat(host.c_str(), &named) != 0 || !SameEntry(held, named))
    return SetLastError(ERROR_PATH_NOT_FOUND), UniqueFd();
  return hold;
}

bool HoldFolderAlone(const UniqueFd& hold) { return hold && ::flock(hold.Get(), LOCK_EX | LOCK_NB) == 0; }

}  // namespace win
