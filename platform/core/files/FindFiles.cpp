/*
 * Answers a Windows wildcard search from a snapshot: the first call lists the folder, reads the
 * attributes of the matching entries and sorts them, and later calls only step through the stored
 * result. The pattern is split into folder and mask, the folder is opened once, and both the names
 * and their attributes are read through that descriptor. Changes on disk after the first call
 * therefore do not show in a running search. Failures are reported through the last error.
 */
#include "platform/core/files/FindFiles.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/files/Beneath.h"
#include "platform/core/files/FolderNames.h"
#include "platform/core/files/WinPath.h"
#include "platform/core/text/Text.h"

namespace win {

namespace {

namespace fs = std::filesystem;

bool MatchFrom(std::string_view name, std::size_t n, std::string_view mask, std::size_t m) {
  while (m < mask.size()) {
    char c = mask[m];
    if (c == '*') {
      while (m < mask.size() && mask[m] == '*') ++m;
      if (m == mask.size()) return true;
      // Tries each length for the star, up to the whole rest of the name: "a*.*" matches "abc"
      // only at i = 3, where ".*" is left over for the end-of-name rule below.
      for (std::size_t i = n; i <= name.size(); ++i)
        if (MatchFrom(name, i, mask, m)) return true;
      return false;
    }
    if (n == name.size()) {
      // A trailing ".*" or "." also matches a name without an extension.
      std::string_view rest = mask.substr(m);
      return rest == "." || rest == ".*";
    }
    if (c != '?' && AsciiUpper(c) != AsciiUpper(name[n])) return false;
    ++m;
    ++n;
  }
  return n == name.size();
}

bool SplitPattern(std::string_view pattern, std::string& folder, std::string& mask) {
  auto cut = pattern.find_last_of("\\/");
  if (cut == std::string_view::npos) {
    folder = ".";
    mask = std::string(pattern);
  } else {
    folder = std::string(pattern.substr(0, cut + 1));
    mask = std::string(pattern.substr(cut + 1));
  }
  // A pattern ending in a separator leaves no mask, which the caller reports as
  // ERROR_FILE_NOT_FOUND.
  return !mask.empty();
}

FindData EntryData(int folder, const std::string& hostName, std::string name) {
  FindData data;
  data.fileName = std::move(name);
  FileAttributeData attributes;
  // An entry whose attributes can't be read, such as one deleted since the listing, stays in the
  // result with its name and zeros.
  if (GetFileAttributesAt(folder, hostName, attributes)) {
    data.attributes = attributes.attributes;
    data.creationTime = attributes.creationTime;
    data.lastAccessTime = attributes.lastAccessTime;
    data.lastWriteTime = attributes.lastWriteTime;
    data.size = attributes.size;
  }
  return data;
}

}  // namespace

bool MatchesMask(std::string_view name, std::string_view mask) {
  if (mask == "*.*") return true;
  return MatchFrom(name, 0, mask, 0);
}

bool FindHandle::Next(FindData& data) {
  if (next_ >= entries_.size()) return false;
  data = entries_[next_++];
  return true;
}

HFIND FindFirstFile(std::string_view pattern, FindData& data) {
  std::string folder, mask;
  if (!SplitPattern(pattern, folder, mask)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  const fs::path host = ToHostPath(folder);
  // Listed through the folder opened, below a run's own folder the one it holds.
  const UniqueFd opened = host.empty() ? UniqueFd() : OpenToRead(host, O_PATH | O_DIRECTORY);
  if (!opened) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return nullptr;
  }

  std::vector<FindData> entries;
  bool isDriveRoot = ToWindowsPath(host).size() == 3;  // "C:\"
  if (!isDriveRoot) {
    for (const char* dots : {".", ".."})
      if (MatchesMask(dots, mask)) entries.push_back(EntryData(opened.Get(), dots, dots));
  }
  // Sorted apart from the dot entries, so that those stay in front.
  std::vector<FindData> found;
  for (const std::string& hostName : NamesInFolder(opened.Get())) {
    std::string name = ToWindowsName(hostName);
    if (MatchesMask(name, mask)) found.push_back(EntryData(opened.Get(), hostName, std::move(name)));
  }
  std::sort(found.begin(), found.end(),
            [](const FindData& a, const FindData& b) { return CompareText(a.fileName, b.fileName) < 0; });
  entries.insert(entries.end(), found.begin(), found.end());
  if (entries.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  auto handle = std::make_unique<FindHandle>(std::move(entries));
  // Cannot fail, as entries is not empty here; it uses up the first match, so FindNextFile goes on
  // with the second.
  handle->Next(data);
  SetLastError(ERROR_SUCCESS);
  return handle;
}

bool FindNextFile(FindHandle& handle, FindData& data) {
  if (handle.Next(data)) return true;
  SetLastError(ERROR_NO_MORE_FILES);
  return false;
}

}  // namespace win
