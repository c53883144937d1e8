#pragma once
// What the process may do in a folder, asked before the work that needs it starts.
#include <string_view>

namespace win {

// Whether this process may make files and folders in the existing folder, as the access check of the
// account it runs as answers (a read-only file system included). False for a file or a missing folder.
bool DirectoryWritable(std::string_view path);

}  // namespace win
