#include "platform/core/files/WriterTemporary.h"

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
#include <vector>

#include "platform/core/files/SameFile.h"

namespace win {

namespace {

constexpr std::string_view kEnding = ".~new";
constexpr std::size_t kUniqueDigits = 16;

std::string UniquePart() {
  std::uint64_t value = 0;
  if (::getrandom(&value, sizeof value, 0) != sizeof value)
    value = static_cast<std::uint64_t>(::getpid()) << 32 ^ static_cast<std::uint64_t>(::time(nullptr));
  char text[kUniqueDigits + 1];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

}  // namespace

std::string TemporaryNameOf(std::string_view path) {
  // A writer whose target is itself a temporary (a file made at one and then renamed to its name) takes
  // another temporary of the same file: recovery knows that form only, and the file's name stays short.
  const std::size_t slash = path.find_last_of("/\\");
  const std::string_view name = path.substr(slash == std::string_view::npos ? 0 : slash + 1);
  if (IsReplaceTemporary(name)) path.remove_suffix(1 + kUniqueDigits + kEnding.size());
  return std::string(path) + "." + UniquePart() + std::string(kEnding);
}

int CreateWriterTemporaryAt(int folder, const std::string& name, mode_t mode, std::string& temporary) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    temporary = TemporaryNameOf(name);
    // O_EXCL refuses any name that exists, a link of either kind included.
    const int fd = ::openat(folder, temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    struct stat own {};
    // A clean-up may have taken the file between its making and its lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &own) == 0 && own.st_nlink > 0) return fd;
    ::close(fd);
  }
  errno = EEXIST;
  return -1;
}

bool IsReplaceTemporary(std::string_view fileName) {
  const std::size_t tail = 1 + kUniqueDigits + kEnding.size();
  if (fileName.size() <= tail || !fileName.ends_with(kEnding)) return false;
  const std::string_view unique = fileName.substr(fileName.size() - tail, 1 + kUniqueDigits);
  if (unique.front() != '.') return false;
  for (char c : unique.substr(1))
    if (!IsLowerHex(c)) return false;
  return true;
}

bool IsReplaceTemporaryOf(std::string_view fileName, std::string_view ownName) {
  return IsReplaceTemporary(fileName) && fileName.size() == ownName.size() + 1 + kUniqueDigits + kEnding.size() &&
         fileName.starts_with(ownName);
}

bool RemoveAbandonedTemporaryAt(int folder, const std::string& name) {
  const char* at = name.c_str();
  const int fd = ::openat(folder, at, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // A link is removed as the link it is.
    if (errno == ELOOP) return ::unlinkat(folder, at, 0) == 0 || errno == ENOENT;
    return errno == ENOENT;
  }
  bool gone = false;
  struct stat held {}, named {};
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    gone = false;
  } else if (::fstat(fd, &held) != 0 || ::fstatat(folder, at, &named, AT_SYMLINK_NOFOLLOW) != 0) {
    gone = true;
  } else if (IsSameFile(held, named)) {
    // The name is still the file locked: a writer may have renamed it and another made a new one.
    gone = ::unlinkat(folder, at, 0) == 0 || errno == ENOENT;
  }
  ::close(fd);
  return gone;
}

void RemoveAbandonedTemporariesAt(int folder, std::string_view ownName) {
  const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* dir = ::fdopendir(listing);
  if (!dir) {
    ::close(listing);
    return;
  }
  std::vector<std::string> found;
  while (const dirent* entry = ::readdir(dir))
    if (IsReplaceTemporaryOf(entry->d_name, ownName)) found.emplace_back(entry->d_name);
  ::closedir(dir);
  for (const std::string& name : found) RemoveAbandonedTemporaryAt(folder, name);
}

}  // namespace win
