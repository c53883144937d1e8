/*
 * Puts bytes into a memory file and then freezes them. The order is create, write, seal:
 * CreateSealableFile gives an empty file, WriteSealable appends to it, and SealFile ends all
 * writing for good, its own seal included. SealedCopyOf runs that whole path over an open
 * descriptor.
 */
#include "platform/core/process/SealedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace win {

namespace {

constexpr int kSeals = F_SEAL_WRITE | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL;

}  // namespace

UniqueFd CreateSealableFile(std::string_view name) {
  const std::string text(name);
  unsigned flags = MFD_CLOEXEC | MFD_ALLOW_SEALING;
#ifdef MFD_EXEC
  // A kernel that makes new memory files unexecutable by default is asked for one that may be started.
  UniqueFd file(::memfd_create(text.c_str(), flags | MFD_EXEC));
  // EINVAL is how a kernel that doesn't know MFD_EXEC refuses it; only then is the plain call
  // below tried.
  if (file || errno != EINVAL) return file;
#endif
  return UniqueFd(::memfd_create(text.c_str(), flags));
}

bool WriteSealable(int file, const void* data, std::size_t size) {
  const char* from = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = ::write(file, from, size);
    if (written < 0 && errno == EINTR) continue;
    // A write of zero bytes sets no errno, so EIO stands in for it.
    if (written <= 0) return written == 0 ? (errno = EIO, false) : false;
    from += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool SealFile(int file) { return ::fcntl(file, F_ADD_SEALS, kSeals) == 0; }

bool IsSealedFile(int file) {
  const int seals = ::fcntl(file, F_GET_SEALS);
  // A failed call gives -1, whose bits are all set and would pass the mask alone.
  return seals >= 0 && (seals & kSeals) == kSeals;
}

UniqueFd SealedCopyOf(int source, std::string_view name) {
  UniqueFd copy = CreateSealableFile(name);
  if (!copy) return copy;
  char block[1 << 16];
  off_t at = 0;
  for (;;) {
    // Reading at an explicit offset neither uses nor moves the position of source.
    const ssize_t got = ::pread(source, block, sizeof block, at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return {};
    if (got == 0) break;
    if (!WriteSealable(copy.Get(), block, static_cast<std::size_t>(got))) return {};
    at += got;
  }
  if (!SealFile(copy.Get())) return {};
  return copy;
}

}  // namespace win
