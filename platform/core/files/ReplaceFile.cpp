#include "platform/core/files/ReplaceFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "platform/core/files/UniqueFd.h"
#include "platform/core/system/LastError.h"

namespace win {

namespace {

constexpr std::string_view kTemporaryEnding = ".~new";

std::string UniquePart() {
  std::uint64_t value = 0;
  if (::getrandom(&value, sizeof value, 0) != sizeof value)
    value = static_cast<std::uint64_t>(::getpid()) << 32 ^ static_cast<std::uint64_t>(::time(nullptr));
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

// A writer's temporary, made exclusively and held locked until it is renamed, so that the clean-up of
// killed writers' leftovers never takes a live one.
UniqueFd CreateHeldTemporary(const std::filesystem::path& hostPath, mode_t mode, std::filesystem::path& temporary) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    temporary = hostPath;
    temporary += "." + UniquePart() + std::string(kTemporaryEnding);
    UniqueFd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (!fd) {
      if (errno == EEXIST) continue;
      return fd;
    }
    struct stat own {};
    // A clean-up may have taken the file between its making and its lock.
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0 && ::fstat(fd.Get(), &own) == 0 && own.st_nlink > 0) return fd;
  }
  errno = EEXIST;
  return UniqueFd();
}

// Killed writers' temporaries of this file; live writers hold theirs.
void RemoveAbandonedTemporaries(const std::filesystem::path& hostPath) {
  const std::filesystem::path folder = hostPath.parent_path().empty() ? "." : hostPath.parent_path();
  const std::string own = hostPath.filename().string(), prefix = own + ".";
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  std::vector<std::string> found;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    // Earlier versions wrote "<name>.~new" itself.
    const bool ours = name.size() >= prefix.size() + kTemporaryEnding.size() && name.starts_with(prefix) &&
                      name.ends_with(kTemporaryEnding);
    if (ours || name == own + std::string(kTemporaryEnding)) found.emplace_back(name);
  }
  ::closedir(dir);
  for (const std::string& name : found) RemoveAbandonedTemporary(folder / name);
}

}  // namespace

bool IsReplaceTemporary(std::string_view fileName) { return fileName.ends_with(kTemporaryEnding); }

bool RemoveAbandonedTemporary(const std::filesystem::path& hostPath) {
  UniqueFd fd(::open(hostPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd) {
    // A link is removed as the link it is.
    if (errno == ELOOP) return ::unlink(hostPath.c_str()) == 0 || errno == ENOENT;
    return errno == ENOENT;
  }
  if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) return false;
  struct stat held {}, named {};
  // The name must still be the file locked: a writer may have renamed it and another made a new one.
  if (::fstat(fd.Get(), &held) != 0 || ::lstat(hostPath.c_str(), &named) != 0) return true;
  if (held.st_dev != named.st_dev || held.st_ino != named.st_ino) return false;
  return ::unlink(hostPath.c_str()) == 0 || errno == ENOENT;
}

bool ReplaceFileContents(const std::filesystem::path& hostPath, std::string_view bytes) {
  struct stat old {};
  const bool replacing = ::stat(hostPath.c_str(), &old) == 0;
  RemoveAbandonedTemporaries(hostPath);
  std::filesystem::path temporary;
  // A new file gets what the process's file-creation mask allows, as any file it creates.
  UniqueFd fd = CreateHeldTemporary(hostPath, replacing ? 0600 : 0666, temporary);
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
