/*
 * Lists a folder and sorts the names by inode number, which stands in for their place in the file
 * system's records.
 */
#include "platform/core/files/StorageOrder.h"

#include <dirent.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/core/files/WinPath.h"

namespace win {

std::vector<std::string> NamesInStorageOrder(std::string_view folder) {
  const fs::path host = ToHostPath(folder);
  std::vector<std::pair<ino_t, std::string>> entries;
  // An empty host path or a failed open leaves entries empty, and so the result.
  if (DIR* dir = host.empty() ? nullptr : ::opendir(host.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
      entries.emplace_back(entry->d_ino, entry->d_name);
    }
    ::closedir(dir);
  }
  // Pairs compare by inode first, then name, which settles hard links to one file.
  std::sort(entries.begin(), entries.end());
  std::vector<std::string> names;
  names.reserve(entries.size());
  for (auto& entry : entries) names.push_back(std::move(entry.second));
  return names;
}

}  // namespace win
