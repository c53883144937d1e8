#include "platform/core/files/InPlace.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/files/Beneath.h"
#include "platform/core/files/SameFile.h"

namespace win {

namespace {

// A pipe with no reader, a folder opened to write, a link not followed: the system's own words for three of
// them, and two of its rarer errors for the others.
constexpr struct {
  InPlaceFault fault;
  int error;
} kFaultErrnos[] = {{InPlaceFault::Link, ELOOP},
                    {InPlaceFault::Fifo, ENXIO},
                    {InPlaceFault::NotFile, EISDIR},
                    {InPlaceFault::SecondName, EMLINK},
                    {InPlaceFault::NameGone, ESTALE}};

// Never through a link, never waiting for a pipe's other end, never the process's terminal.
constexpr int kNeverThrough = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

UniqueFd OpenUnproved(int folder, const std::string& name, int flags, mode_t mode, InPlaceFault& fault) {
  UniqueFd file(::openat(folder, name.c_str(), (flags & ~O_TRUNC) | kNeverThrough, mode));
  // The open's own refusals; any other failure is the system's.
  const bool refused = errno == ELOOP || errno == ENXIO || errno == EISDIR;
  if (!file) fault = refused ? InPlaceFaultOfErrno(errno) : InPlaceFault::Failed;
  return file;
}

// The file proved, cut where flags ask.
UniqueFd Proved(UniqueFd file, int flags, InPlaceFault& fault) {
  if ((flags & O_TRUNC) && ::ftruncate(file.Get(), 0) != 0) {
    fault = InPlaceFault::Failed;
    return {};
  }
  fault = InPlaceFault::None;
  return file;
}

}  // namespace

InPlaceFault ProveInPlace(int folder, const std::string& name, int fd) {
  struct stat opened, named;
  if (::fstat(fd, &opened) != 0) return InPlaceFault::Failed;
  if (S_ISFIFO(opened.st_mode)) return InPlaceFault::Fifo;
  if (!S_ISREG(opened.st_mode)) return InPlaceFault::NotFile;
  if (opened.st_nlink == 0) return InPlaceFault::NameGone;
  if (opened.st_nlink != 1) return InPlaceFault::SecondName;
  // A removal of the name lowers the link count before it drops the name's entry, both under the folder's
  // lock: one link read in between, with the name and the entry still standing, passes every look below.
  // A rename that cannot happen (nothing may stand at its end) takes that lock, so a removal begun before
  // the count was read has ended, its entry dropped, before the looks.
  ::renameat2(folder, name.c_str(), folder, name.c_str(), RENAME_NOREPLACE);
  if (::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? InPlaceFault::NameGone : InPlaceFault::Failed;
  if (!IsSameFile(named, opened)) return InPlaceFault::NameGone;
  // The link count and the name are read one after the other: a name given to another program's file and
  // taken away again between the two would pass both. The entry a file was opened through is dropped for
  // good once that name goes, and from then on the system says so of the descriptor: while it does not,
  // the name stood all along, and when the file had one name, it was this one.
  char shown[PATH_MAX];
  const ssize_t size = ::readlink(OpenedPath(fd).c_str(), shown, sizeof shown);
  // Without the process's descriptors shown (no /proc), the two reads above are all there is.
  if (size < 0) return errno == ENOENT ? InPlaceFault::None : InPlaceFault::Failed;
  if (static_cast<std::size_t>(size) == sizeof shown) return InPlaceFault::Failed;
  const std::string_view path(shown, static_cast<std::size_t>(size));
  const bool throughName =
      path.size() > name.size() && path.ends_with(name) && path[path.size() - name.size() - 1] == '/';
  return throughName ? InPlaceFault::None : InPlaceFault::NameGone;
}

UniqueFd OpenInPlace(int folder, const std::string& name, int flags, mode_t mode, InPlaceFault& fault) {
  UniqueFd file = OpenUnproved(folder, name, flags, mode, fault);
  if (!file) return file;
  fault = ProveInPlace(folder, name, file.Get());
  if (fault != InPlaceFault::None) return {};
  return Proved(std::move(file), flags, fault);
}

UniqueFd OpenInPlaceOrAnew(int folder, const std::string& name, int flags, mode_t mode, InPlaceFault& fault,
                           bool& anew) {
  anew = false;
  // A name that comes and goes may meet each try: a few, then the caller does without.
  for (int tries = 0; tries < 3; ++tries) {
    UniqueFd file = OpenUnproved(folder, name, flags | O_CREAT, mode, fault);
    if (!file) return file;
    fault = ProveInPlace(folder, name, file.Get());
    if (fault == InPlaceFault::None) return Proved(std::move(file), flags, fault);
    if (fault == InPlaceFault::SecondName) {
      // Only the very file opened loses its name here: it stays whole under its other one.
      struct stat opened;
      if (::fstat(file.Get(), &opened) == 0 && NamesFile(folder, name.c_str(), opened) &&
          ::unlinkat(folder, name.c_str(), 0) != 0 && errno != ENOENT) {
        fault = InPlaceFault::Failed;
        return {};
      }
      anew = true;
    } else if (fault != InPlaceFault::NameGone) {
      return {};
    }
  }
  return {};
}

int InPlaceFaultErrno(InPlaceFault fault) {
  for (const auto& known : kFaultErrnos)
    if (known.fault == fault) return known.error;
  return EIO;
}

InPlaceFault InPlaceFaultOfErrno(int error) {
  for (const auto& known : kFaultErrnos)
    if (known.error == error) return known.fault;
  return InPlaceFault::Failed;
}

std::string InPlaceFaultText(InPlaceFault fault) {
  switch (fault) {
    case InPlaceFault::None: return {};
    case InPlaceFault::Link: return "a link stands at its name";
    case InPlaceFault::Fifo: return "a FIFO stands at its name";
    case InPlaceFault::NotFile: return "something other than a file stands at its name";
    case InPlaceFault::SecondName: return "it has a second name, another file's";
    case InPlaceFault::NameGone: return "its name was taken away or given to another file as it was opened";
    case InPlaceFault::Failed: break;
  }
  return std::strerror(errno);
}

std::string SecondNameRemedy(std::string_view Name) {
  const std::string name(Name);
  return "A backup made with hard links (\"cp -al\") or another program shares it. Give it a copy of its own, "
         "which loses nothing: \"cp -p '" + name + "' '" + name + ".own' && mv '" + name + ".own' '" + name +
         "'\" in its folder";
}

}  // namespace win
