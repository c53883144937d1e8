#pragma once
// The order in which a folder's entries lie in the file system's own records: deleting or renaming many
// files of one folder in that order sweeps those records once instead of jumping about in them.
#include <string>
#include <string_view>
#include <vector>

namespace win {

// The names of the folder's entries (a Windows path) in that order; empty when it cannot be listed.
std::vector<std::string> NamesInStorageOrder(std::string_view folder);

}  // namespace win
