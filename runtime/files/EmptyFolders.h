#pragma once
// Taking away folders a product made once they hold nothing. Whatever another build or the user keeps
// in one keeps it, and its parents, in place.
#include <string_view>

namespace rt {

// Removes Folder and then each of its parents while they are empty, stopping below Base, which itself
// always stays. A folder already gone counts as removed. Nothing happens when Folder does not lie below
// Base, when a folder on the way from Base down to it is a link (whatever lies behind one is not the
// product's) or when a folder is protected (IsSafeToDelete). Returns whether Folder is gone.
bool RemoveFolderAndEmptyParents(std::string_view Folder, std::string_view Base);

}  // namespace rt
