#include "platform/core/files/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/core/files/Beneath.h"
#include "platform/core/files/BeneathError.h"
#include "platform/core/files/UniqueFd.h"
#include "platform/core/files/WriterTemporary.h"
#include "platform/core/system/LastError.h"

namespace win {

bool ReplaceFileContents(const std::filesystem::path& hostPath, std::string_view bytes, bool* madeTemporary) {
  if (madeTemporary) *madeTemporary = false;
  // The temporary is made and renamed in the folder as the wall let it be opened.
  const PlaceBeneath place = OpenPlaceBeneath(hostPath);
  if (!place) {
    SetLastError(ErrorBeneath(errno));
    return false;
  }
  const int folder = place.folder.Get();
  struct stat old {};
  const bool replacing = ::fstatat(folder, place.name.c_str(), &old, 0) == 0;
  RemoveAbandonedTemporariesAt(folder, place.name);
  // Earlier versions wrote "<name>.~new" itself.
  RemoveAbandonedTemporaryAt(folder, place.name + ".~new");
  std::string temporary;
  // A new file gets what the process's file-creation mask allows, as any file it creates.
  UniqueFd fd(CreateWriterTemporaryAt(folder, place.name, replacing ? 0600 : 0666, temporary));
  if (madeTemporary) *madeTemporary = static_cast<bool>(fd);
  if (!fd) {
    SetLastErrorFromErrno();
    return false;
  }
  bool ok = !replacing || ::fchmod(fd.Get(), old.st_mode & 07777) == 0;
  for (std::size_t written = 0; ok && written < bytes.size();) {
    const ssize_t count = ::write(fd.Get(), bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) ok = false;
    else written += static_cast<std::size_t>(count);
  }
  // A duplicate keeps the lock through the rename, so the name is never free to take while it is written;
  // closing the writing one still reports a failed write-back before the file gets its real name.
  UniqueFd lock(ok ? ::dup(fd.Get()) : -1);
  if (ok && !lock) ok = false;
  if (::close(fd.Release()) != 0) ok = false;
  if (ok) ok = ::renameat(folder, temporary.c_str(), folder, place.name.c_str()) == 0;
  if (!ok) {
    SetLastErrorFromErrno();
    ::unlinkat(folder, temporary.c_str(), 0);
    return false;
  }
  SetLastError(ERROR_SUCCESS);
  return true;
}

}  // namespace win
