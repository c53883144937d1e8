#include "platform/core/files/ForeignLocks.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace win {

namespace {

constexpr off_t kToTheEnd = -1;

// How many readings in a row of the list of locks must agree, and how many are made before it counts as
// unreadable.
constexpr int kAgreeingReadings = 2;
constexpr int kReadingsOfTheList = 16;

// One lock as the system lists it, in /proc/locks and a descriptor's fdinfo:
// "1: OFDLCK ADVISORY  READ  -1 08:02:1234 8 15", its last byte inclusive ("EOF": every byte to come).
struct ListedLock {
  bool ofd = false;
  bool writes = false;
  long pid = 0;
  unsigned long inode = 0;
  off_t start = 0;
  off_t end = kToTheEnd;
};

template <typename Number>
bool ParseNumber(std::string_view text, Number& number) {
  return !text.empty() && std::from_chars(text.data(), text.data() + text.size(), number).ptr == text.data() + text.size();
}

// False for a line that is no lock held (one waited for: "1: -> POSIX ...") or unreadable.
bool ParseListedLock(std::string_view line, ListedLock& lock) {
  std::array<std::string_view, 8> words;
  std::size_t count = 0;
  while (count < words.size()) {
    const auto begin = line.find_first_not_of(" \t");
    if (begin == std::string_view::npos) break;
    line.remove_prefix(begin);
    const auto end = std::min(line.find_first_of(" \t"), line.size());
    words[count++] = line.substr(0, end);
    line.remove_prefix(end);
  }
  // id, kind, mode, type, holder, device:inode, first byte, last byte
  if (count < words.size() || words[1] == "->") return false;
  lock.ofd = words[1] == "OFDLCK";
  lock.writes = words[3] == "WRITE";
  const std::string_view device = words[5];
  const auto colon = device.rfind(':');
  lock.end = kToTheEnd;
  return ParseNumber(words[4], lock.pid) && colon != std::string_view::npos &&
         ParseNumber(device.substr(colon + 1), lock.inode) && ParseNumber(words[6], lock.start) &&
         (words[7] == "EOF" || ParseNumber(words[7], lock.end));
}

// The whole text of a file of the system's, read `step` bytes at a time (at most 8192), or nothing.
bool ReadSystemFile(const std::string& name, std::string& text, std::size_t step = 8192) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  text.clear();
  char buffer[8192];
  step = std::min(step, sizeof buffer);
  ssize_t got;
  while ((got = ::read(fd, buffer, step)) > 0) text.append(buffer, static_cast<std::size_t>(got));
  ::close(fd);
  return got == 0;
}

template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
  while (!text.empty()) {
    const auto end = std::min(text.find('\n'), text.size());
    visit(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
}

bool SameLock(const ListedLock& listed, ino_t inode, const struct flock& found) {
  const off_t end = found.l_len == 0 ? kToTheEnd : found.l_start + found.l_len - 1;
  return listed.ofd && listed.inode == inode && listed.writes == (found.l_type == F_WRLCK) &&
         listed.start == found.l_start && listed.end == end;
}

// The process one of whose descriptors of the file holds the open-file-description lock found, which the
// list of locks does not name: each process's descriptors of the file are looked at; 0 when none is seen.
long HolderOfDescriptionLock(ino_t inode, const struct flock& found) {
  DIR* processes = ::opendir("/proc");
  if (!processes) return 0;
  long holder = 0;
  std::string target, fdinfo;
  while (dirent* process = ::readdir(processes)) {
    long pid = 0;
    if (!ParseNumber(std::string_view(process->d_name), pid)) continue;
    const std::string folder = std::string("/proc/") + process->d_name;
    DIR* descriptors = ::opendir((folder + "/fd").c_str());
    if (!descriptors) continue;
    while (dirent* descriptor = ::readdir(descriptors)) {
      if (descriptor->d_name[0] == '.') continue;
      struct stat opened;
      if (::stat((folder + "/fd/" + descriptor->d_name).c_str(), &opened) != 0 || opened.st_ino != inode) continue;
      if (!ReadSystemFile(folder + "/fdinfo/" + descriptor->d_name, fdinfo)) continue;
      ForEachLine(fdinfo, [&](std::string_view line) {
        ListedLock listed;
        if (line.starts_with("lock:") && ParseListedLock(line.substr(5), listed) && SameLock(listed, inode, found))
          holder = pid;
      });
      if (holder) break;
    }
    ::closedir(descriptors);
    if (holder) break;
  }
  ::closedir(processes);
  return holder;
}

}  // namespace

bool IsLayersLock(const struct flock& found, off_t firstByte) {
  return found.l_pid == -1 && found.l_len > 0 && found.l_start >= firstByte &&
         found.l_start + found.l_len <= firstByte + kSharingBytesPerFile;
}

std::optional<bool> OtherOpensHold(ino_t lockFile, off_t firstByte, off_t start, off_t length, unsigned ownHeld) {
  // How many locks of this layer's hold each byte of the file's: each open file description's are listed
  // apart, the asking open's among them.
  using Holders = std::array<int, kSharingBytesPerFile>;
  auto read = [&](std::size_t step) -> std::optional<Holders> {
    std::string text;
    if (!ReadSystemFile("/proc/locks", text, step)) return std::nullopt;
    Holders holders{};
    ForEachLine(text, [&](std::string_view line) {
      ListedLock listed;
      if (!ParseListedLock(line, listed) || !listed.ofd || listed.inode != lockFile || listed.end == kToTheEnd ||
          listed.start < firstByte || listed.end >= firstByte + kSharingBytesPerFile)
        return;
      for (off_t byte = listed.start; byte <= listed.end; ++byte) ++holders[static_cast<std::size_t>(byte - firstByte)];
    });
    return holders;
  };
  // The system makes the list a read at a time, each read's part whole but not the list: locks taken or
  // given up anywhere between two parts shift the rest, so that a lock next to where a part ends may be listed
  // twice or missed. Where the parts end follows the size of the reads: readings in a row that agree, each
  // read in steps of another size, are the list.
  constexpr std::size_t kSteps[] = {8192, 3000, 2000, 3500, 2500};
  std::optional<Holders> last;
  int agreeing = 0;
  for (int reading = 0; reading < kReadingsOfTheList && agreeing < kAgreeingReadings; ++reading) {
    const std::optional<Holders> next = read(kSteps[reading % std::size(kSteps)]);
    if (!next) return std::nullopt;
    agreeing = next == last ? agreeing + 1 : 1;
    last = next;
  }
  if (agreeing < kAgreeingReadings) return std::nullopt;
  for (off_t byte = start; byte < start + length; ++byte) {
    const auto index = static_cast<std::size_t>(byte - firstByte);
    if ((*last)[index] - static_cast<int>((ownHeld >> index) & 1u) > 0) return true;
  }
  return false;
}

std::string ForeignLockDetail(const std::filesystem::path& lockFile, ino_t inode, const struct flock& found) {
  const long holder = found.l_pid > 0 ? found.l_pid : HolderOfDescriptionLock(inode, found);
  std::string text = "The sharing-lock file " + lockFile.string() + " is locked by ";
  if (holder <= 0) return text + "another program.";
  text += "process " + std::to_string(holder);
  std::string name;
  if (ReadSystemFile("/proc/" + std::to_string(holder) + "/comm", name)) {
    while (!name.empty() && name.back() == '\n') name.pop_back();
    if (!name.empty()) text += " (" + name + ")";
  }
  return text + ".";
}

}  // namespace win
