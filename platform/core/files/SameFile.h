#pragma once
// Whether two looks found one file: its device and inode, whatever name or descriptor led to it.
#include <fcntl.h>
#include <sys/stat.h>

namespace win {

inline bool IsSameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Whether the two descriptors are open on one file; false when either cannot be looked at.
inline bool IsSameFile(int one, int other) {
  struct stat first, second;
  return ::fstat(one, &first) == 0 && ::fstat(other, &second) == 0 && IsSameFile(first, second);
}

// Whether name in the folder open at folder, a link there not followed, is the file looked at as file.
inline bool NamesFile(int folder, const char* name, const struct stat& file) {
  struct stat named;
  return ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && IsSameFile(named, file);
}

}  // namespace win
