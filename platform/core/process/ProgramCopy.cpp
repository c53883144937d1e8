#include "platform/core/process/ProgramCopy.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/core/files/Beneath.h"
#include "platform/core/files/BeneathError.h"
#include "platform/core/files/FileHandle.h"
#include "platform/core/files/WinPath.h"

namespace win {

namespace {

namespace fs = std::filesystem;

constexpr const char* kRunningImage = "/proc/self/exe";

// Copies the whole of source into target from their starts: the kernel copies (and a file system that can
// shares the blocks), without the bytes passing through this process.
bool CopyWhole(int source, int target) {
  struct stat st;
  if (::fstat(source, &st) != 0) return false;
  const off_t size = st.st_size;
  off_t from = 0;
  bool ranged = true;
  while (from < size) {
    const std::size_t chunk = static_cast<std::size_t>(size - from);
    ssize_t copied = -1;
    if (ranged) {
      loff_t in = from;
      copied = ::copy_file_range(source, &in, target, nullptr, chunk, 0);
      // Not between these two file systems: the plain copy below.
      if (copied < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
        ranged = false;
        continue;
      }
    } else {
      off_t in = from;
      copied = ::sendfile(target, source, &in, chunk);
    }
    if (copied < 0 && errno == EINTR) continue;
    // A source that ends early (cut while it is read) is no whole copy.
    if (copied == 0) errno = EIO;
    if (copied <= 0) return false;
    from += copied;
  }
  return true;
}

// Writes source whole to a new file at path with mode, named once whole; the file written, still open for
// writing, or null with the last error set.
HFILE WriteNewCopy(int source, std::string_view path, mode_t mode) {
  HFILE copy = CreateUnnamedFile(path, FILE_SHARE_READ, true);
  if (!copy) return nullptr;
  const int written = copy->NativeDescriptor();
  if (!CopyWhole(source, written) || ::fchmod(written, mode) != 0) return SetLastErrorFromErrno(), nullptr;
  if (!NameNewFile(*copy, path, false)) return nullptr;
  return copy;
}

}  // namespace

UniqueFd OpenRunningProgram() {
  UniqueFd image(::open(kRunningImage, O_RDONLY | O_CLOEXEC));
  if (!image) SetLastErrorFromErrno();
  return image;
}

std::string RunningProgramPath() { return kRunningImage; }

bool PlaceHeldProgram(const std::filesystem::path& held, std::string_view path) {
  const UniqueFd file = OpenHeldFile(held);
  struct stat st;
  if (!file) return SetLastError(ERROR_FILE_NOT_FOUND), false;
  if (::fstat(file.Get(), &st) != 0) return FailFromErrno();
  const mode_t mode = (st.st_mode & 07777) | ((st.st_mode & (S_IRUSR | S_IRGRP | S_IROTH)) >> 2);
  const PlaceBeneath place = OpenPlaceBeneath(ToHostPath(path));
  if (!place) return SetLastError(ErrorBeneath(errno)), false;
  // The inode written, through its descriptor's own entry: no name of it is looked up again.
  if (::linkat(AT_FDCWD, OpenedPath(file.Get()).c_str(), place.folder.Get(), place.name.c_str(), AT_SYMLINK_FOLLOW) == 0)
    return ::fchmod(file.Get(), mode) == 0 || FailFromErrno();
  if (errno == EEXIST) return SetLastError(ERROR_FILE_EXISTS), false;
  return static_cast<bool>(WriteNewCopy(file.Get(), path, mode));
}

}  // namespace win
