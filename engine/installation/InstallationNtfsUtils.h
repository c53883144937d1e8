#pragma once
// Directory junctions for the extracted-files mode.
#include <string_view>

namespace quenor::engine {

// Makes linkFolder (and its missing parents) a junction to targetFolder. Raises "Target directory not
// found: %s", "Directory already exists: %s" or the system error.
void CreateJunction(std::string_view linkFolder, std::string_view targetFolder);

}  // namespace quenor::engine
