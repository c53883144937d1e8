#pragma once
// File helpers of the framework beside FSUtils: checked folder creation, sizes by listing, file
// versions and file lists.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Creates the folder with its parents; whether it exists afterwards. Never raises.
bool ForceFoldersChecked(std::string_view folder);
// The long form of the path (the system keeps no short names here, so the path as given).
std::string ExpandLongPathName(std::string_view path);
// The size of the first file matching the path or mask, 0 when none.
std::uint64_t GetFileSizeByFind(std::string_view pathOrMask);
// The fixed file version of a program's version resource: the most significant 32 bits in the high
// half. 0 for a file without version information (also any file that is no program); a file that
// cannot be read raises EOSError.
std::uint64_t GetFileVersion(std::string_view fileName);
// The top 16 bits of GetFileVersion.
std::uint16_t GetFileMajorVersion(std::string_view fileName);
// Appends the full names of the folder's files, then (recursive) those of each sub-folder, depth first.
// A link to a file is listed as a file; a link to a folder is neither listed nor entered.
void ListFiles(std::string_view folder, bool recursive, std::vector<std::string>& list);

}  // namespace rt
