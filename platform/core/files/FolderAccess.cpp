#include "platform/core/files/FolderAccess.h"

#include <unistd.h>

#include "platform/core/files/Files.h"
#include "platform/core/files/WinPath.h"

namespace win {

bool DirectoryWritable(std::string_view path) {
  if (!DirectoryExists(path)) return false;
  // The host's rights decide, and asking them changes nothing on disk.
  return ::access(ToHostPath(path).c_str(), W_OK | X_OK) == 0;
}

}  // namespace win
