#include "platform/core/files/StateFileLine.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/core/files/Beneath.h"
#include "platform/core/files/BeneathError.h"
#include "platform/core/files/MachineRoot.h"
#include "platform/core/files/SameFile.h"
#include "platform/core/files/UniqueFd.h"
#include "platform/core/system/LastError.h"

namespace win {

namespace {

constexpr int kAppend = O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

bool IsOwnFile(int fd) {
  struct stat st;
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1;
}

}  // namespace

bool AppendStateFileLine(std::string_view name, std::string_view line) {
  const UniqueFd folder = MakeFolderBeneath(MachineRoot::StateFolder(), 0755);
  if (!folder) return FailBeneath();
  const std::string file(name);
  UniqueFd out(::openat(folder.Get(), file.c_str(), kAppend | O_CREAT, 0644));
  if (out && !IsOwnFile(out.Get())) {
    // Another name for it (or a pipe) is not ours to write through: the name goes, the file stays whole
    // under its other name, and the record starts anew. Only the very file opened loses its name here.
    struct stat opened;
    const bool stillThere = ::fstat(out.Get(), &opened) == 0 && NamesFile(folder.Get(), file.c_str(), opened);
    out.Reset();
    if (stillThere && ::unlinkat(folder.Get(), file.c_str(), 0) != 0 && errno != ENOENT) return FailFromErrno();
    out.Reset(::openat(folder.Get(), file.c_str(), kAppend | O_CREAT | O_EXCL, 0644));
  }
  if (!out) return FailFromErrno();
  const std::string text = std::string(line) + '\n';
  if (::write(out.Get(), text.data(), text.size()) != static_cast<ssize_t>(text.size())) return FailFromErrno();
  return true;
}

}  // namespace win
