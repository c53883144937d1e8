#pragma once
// Taking away folders a product made once they hold nothing. Whatever another build or the user keeps
// in one keeps it, and its parents, in place.
#include <string>
#include <string_view>

namespace rt {

// Removes Folder and then each of its parents while they are empty, stopping below Base, which itself
// always stays, and at a protected folder (IsSafeToDelete), which stays with all above it. A folder
// already gone counts as removed. Nothing happens when Folder does not lie below Base or when a folder on
// the way from Base down to it is a link (whatever lies behind one is not the product's). Returns whether
// Folder is gone.
bool RemoveFolderAndEmptyParents(std::string_view Folder, std::string_view Base);

// The nearest folder above Folder that exists, while Folder itself does not; empty when Folder exists
// or nothing above it does. An installation keeps it, to take the folders it makes below it away again.
std::string ExistingFolderAbove(std::string_view Folder);

// A build's folder once its files are gone: the empty folders in it go, then the folder, then the empty
// folders above it up to MadeBelow, which stays (empty MadeBelow: none above). A folder that still holds
// anything stays, and the log names it, and only such a folder. A link in the folder's place goes once what it leads to is empty;
// that stays. A protected folder (IsSafeToDelete) raises ESanityCheck. Whether the folder is gone.
// TakenLater: another of the build's folders, which a later step takes away: a folder that stays only
// because it holds that one is not named yet (that step names it if it stays then).
bool RemoveBuildFolder(std::string_view Folder, std::string_view MadeBelow, std::string_view TakenLater = {});

}  // namespace rt
