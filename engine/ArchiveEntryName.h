#pragma once
// The guard every extraction applies to the names an archive brings: an entry lands inside the folder
// it is extracted to, or it is refused.
#include <string_view>

namespace quenor::engine {

// False for a rooted name ("\x", "/x", "C:x", "\\server\share") and for one with a ".." component,
// whichever separator it uses.
bool IsContainedEntryName(std::string_view Name);

}  // namespace quenor::engine
