#pragma once
// Where a program that Windows code starts is found on this host.
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace win {

namespace fs = std::filesystem;

// A name with a folder (a Windows path, or a host path) is that file, or the same name with ".exe"
// added when it has no extension. A bare name is looked for in the machine's C:\Windows\System32 as
// given, with ".exe" added or with its ".exe" removed; then among the executable files of the host's
// program folders (HostProgramFolders, never the caller's PATH) as given and without ".exe", and under the
// Debian name of the tools that have another one there ("xdelta" is "xdelta3", "7za" is "7zz"). Empty
// when nothing is found.
std::optional<fs::path> FindProgram(std::string_view name);

// The host's program folders, searched in this order: /usr/bin and /bin. A test that must find none of
// the host's programs by chance puts folders of its own in their place before it looks anything up.
extern std::vector<fs::path> HostProgramFolders;

}  // namespace win
