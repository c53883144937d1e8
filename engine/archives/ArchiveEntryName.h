#pragma once
// The guards every extraction applies to the names an archive brings: an entry lands inside the folder
// it is extracted to, or it is refused.
#include <string>
#include <string_view>

namespace quenor::engine {

// False for a rooted name ("\x", "/x", "C:x", "\\server\share") and for one with a ".." component,
// whichever separator it uses.
bool IsContainedEntryName(std::string_view Name);

// The first symbolic link or junction among the existing folders and the file that Name leads through
// below Folder (Folder itself may be reached through links, as a user may have set up); empty when
// there is none. Writing through such a link would land outside Folder.
std::string FindLinkBelow(std::string_view Folder, std::string_view Name);

}  // namespace quenor::engine
