#include "platform/core/files/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/core/system/LastError.h"

namespace win {

bool ReplaceFileContents(const std::filesystem::path& hostPath, std::string_view bytes) {
  std::filesystem::path temporary = hostPath;
  temporary += ".~new";
  struct stat old {};
  const bool replacing = ::stat(hostPath.c_str(), &old) == 0;
  // A leftover of an interrupted write would keep its own permissions.
  ::unlink(temporary.c_str());
  // A new file gets what the process's file-creation mask allows, as any file it creates.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? 0600 : 0666);
  if (fd < 0) {
    SetLastErrorFromErrno();
    return false;
  }
  bool ok = !replacing || ::fchmod(fd, old.st_mode & 07777) == 0;
  for (std::size_t written = 0; ok && written < bytes.size();) {
    const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) ok = false;
    else written += static_cast<std::size_t>(count);
  }
  if (::close(fd) != 0) ok = false;
  if (ok) ok = ::rename(temporary.c_str(), hostPath.c_str()) == 0;
  if (!ok) {
    SetLastErrorFromErrno();
    ::unlink(temporary.c_str());
    return false;
  }
  SetLastError(ERROR_SUCCESS);
  return true;
}

}  // namespace win
