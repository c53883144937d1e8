#pragma once
// A file written in place (appended, truncated or rewritten: the log and its rotation, the journal, state
// records, lock files, the registry store's files) is believed only once it is open: a regular file whose
// one name is the name it was opened by, reached without following a link. Another program's link at the
// name, or a second name it gives a file of its own there, however fast it comes and goes, leads nothing
// written to that file, and nothing is truncated before the proof.
#include <sys/types.h>

#include <string>

#include "platform/core/files/UniqueFd.h"

namespace win {

// Why what stands at a name is not the writer's own file.
enum class InPlaceFault {
  None,
  Link,        // a symbolic link
  Fifo,        // a pipe
  NotFile,     // a folder, a device, a socket
  SecondName,  // the file has another name besides this one
  NameGone,    // the name was taken away or given to another file while it was opened
  Failed,      // the open or a look at it failed (errno)
};

// Opens name in the folder open at folder as openat would with flags and mode, except that a link is never
// followed, a pipe never waited for, and O_TRUNC cuts the file only once it is proved the writer's own.
// Empty with the fault (and errno) when it cannot be had or proved.
UniqueFd OpenInPlace(int folder, const std::string& name, int flags, mode_t mode, InPlaceFault& fault);

// As OpenInPlace with O_CREAT, but a file with another name is left whole to that name: its name here goes
// (only while it still names the very file opened) and a new file is made in its place, which anew says.
UniqueFd OpenInPlaceOrAnew(int folder, const std::string& name, int flags, mode_t mode, InPlaceFault& fault,
                           bool& anew);

// Whether the file open at fd, opened at name in the folder open at folder, is a regular file whose one
// name that is.
InPlaceFault ProveInPlace(int folder, const std::string& name, int fd);

// What the fault says of the file, after its name ("a link stands at its name"); a failure's, of errno.
std::string InPlaceFaultText(InPlaceFault fault);

// How a file of the machine that has a second name gets its own again, losing nothing: what made the second
// name, and a copy of its own moved onto its name (Name is the file's name in its folder).
std::string SecondNameRemedy(std::string_view Name);

// The errno that stands for a fault where only an errno passes (a system call another library makes through
// this layer), and the fault an errno stands for (Failed for any other).
int InPlaceFaultErrno(InPlaceFault fault);
InPlaceFault InPlaceFaultOfErrno(int error);

}  // namespace win
