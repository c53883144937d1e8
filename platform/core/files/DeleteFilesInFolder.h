#pragma once
// Deletes many files of one folder at the cost of a one-name look-up each: the folder is opened once and
// every file is checked and deleted through it, where DeleteFile would walk the whole path several times.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace win {

// Deletes each named file of folder (a Windows path) that is a plain writable file nobody holds open
// against writers, checked as CreateFile with GENERIC_WRITE and no sharing would. Returns the indexes of
// the names it left: missing, a link, not a plain file, read-only, held open, a name that is not a single
// name, or a failed delete; all of them when the folder cannot be opened or is itself a link. The caller
// takes its careful way for those, which also words any fault.
std::vector<std::size_t> DeleteFilesInFolder(std::string_view folder, const std::vector<std::string>& names);

}  // namespace win
