#include "platform/core/files/DeleteFilesInFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/files/Beneath.h"
#include "platform/core/files/FileHandle.h"
#include "platform/core/files/UniqueFd.h"
#include "platform/core/files/WinPath.h"

namespace win {

namespace {

bool IsPlainWritableFile(const struct stat& st) {
  return S_ISREG(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

bool DeleteOne(int folder, const std::string& name) {
  if (!IsSingleName(name)) return false;
  struct stat st;
  if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !IsPlainWritableFile(st)) return false;
  // Opened only to be looked at (never to write: another name of the file is another program's), without
  // following a link, so a name swapped since the look above can neither lead elsewhere nor hold the walk.
  UniqueFd file(::openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  if (!file) return false;
  // Refused while anyone holds the file open through this API, as an open that shares nothing would be.
  const SharingLock sharing = TakeSharingLock(file.Get(), GENERIC_READ | GENERIC_WRITE, 0);
  return sharing && ::unlinkat(folder, name.c_str(), 0) == 0;
}

}  // namespace

std::vector<std::size_t> DeleteFilesInFolder(std::string_view folder, const std::vector<std::string>& names) {
  std::vector<std::size_t> left;
  const fs::path host = ToHostPath(folder);
  // The folder's case index sees the folder's new times and lists it again when next asked.
  // Opened beneath the wall: a folder swapped for a link out loses nothing out there.
  UniqueFd opened = host.empty() ? UniqueFd() : OpenFolderToChange(host, O_RDONLY | O_NOFOLLOW);
  for (std::size_t i = 0; i < names.size(); ++i)
    if (!opened || !DeleteOne(opened.Get(), names[i])) left.push_back(i);
  return left;
}

}  // namespace win
