#pragma once
// A program started from a descriptor: by its name in a folder held open (a host tool in the host's own
// folder), or the file itself open (a program on the machine, one the run wrote): whatever a link swapped in at
// a path since would lead to is never started. Safe between fork and exec: system calls only, no allocation.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace win {

// Replaces this process with the program name in the folder open (close-on-exec) at folder, a link at the
// name not followed. A script's interpreter reads the script through the folder descriptor's /dev/fd name,
// which a close-on-exec descriptor has lost by then (the start then fails with ENOENT): only then is the
// folder kept open across the start, so a compiled program is given no descriptor of its starter's.
// Returns only when the program could not start, with errno set.
inline void StartProgramAt(int folder, const char* name, char* const argv[], char* const envp[]) {
  execveat(folder, name, argv, envp, AT_SYMLINK_NOFOLLOW);
  if (errno != ENOENT || fcntl(folder, F_SETFD, 0) != 0) return;
  execveat(folder, name, argv, envp, AT_SYMLINK_NOFOLLOW);
}

// Replaces this process with the program open (close-on-exec) at file: the file itself, whatever its name holds
// by now. A script's interpreter reads the script at /dev/fd/<file>, the descriptor's own entry, which leads to
// that same file; a close-on-exec descriptor has lost it by then (the start then fails with ENOENT): only then
// is it kept open across the start, so a compiled program is given no descriptor of its starter's. Returns only
// when the program could not start, with errno set.
inline void StartProgramFrom(int file, char* const argv[], char* const envp[]) {
  execveat(file, "", argv, envp, AT_EMPTY_PATH);
  if (errno != ENOENT || fcntl(file, F_SETFD, 0) != 0) return;
  execveat(file, "", argv, envp, AT_EMPTY_PATH);
}

}  // namespace win
