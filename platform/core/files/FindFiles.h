#pragma once
// FindFirstFile / FindNextFile over a folder listing: a "folder\mask" pattern, entries in the order NTFS
// gives them (names compared without regard to case), "." and ".." first for a folder that is not a
// drive root, and the Windows wildcard rules ("*.*" matches names without a dot too).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/files/Files.h"

namespace win {

struct FindData {
  DWORD attributes = 0;
  FileTimeValue creationTime = 0;
  FileTimeValue lastAccessTime = 0;
  FileTimeValue lastWriteTime = 0;
  std::uint64_t size = 0;
  std::string fileName;
};

class FindHandle;
using HFIND = std::unique_ptr<FindHandle>;

// Null with the last error set (ERROR_FILE_NOT_FOUND when nothing matches, ERROR_PATH_NOT_FOUND for a
// missing folder) or the handle positioned on the first match, which is in data.
HFIND FindFirstFile(std::string_view pattern, FindData& data);
// False with ERROR_NO_MORE_FILES at the end.
bool FindNextFile(FindHandle& handle, FindData& data);
inline void FindClose(HFIND& handle) { handle.reset(); }

// Windows wildcard match of one name ("*", "?", "*.*", trailing ".*"), without regard to case.
bool MatchesMask(std::string_view name, std::string_view mask);

class FindHandle {
 public:
  explicit FindHandle(std::vector<FindData> entries) : entries_(std::move(entries)) {}
  bool Next(FindData& data);

 private:
  std::vector<FindData> entries_;
  std::size_t next_ = 0;
};

}  // namespace win
