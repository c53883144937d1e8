#pragma once
// The folder picker of the framework. The user interface shows it through SelectFolderDialogProc; until
// it is set (as in runs without a user interface) the picker is cancelled and says so in the log.
#include <functional>
#include <string>
#include <string_view>

namespace rt {

// Title, the folder to start at (without a trailing "\") and the owning window as the user interface
// knows it (may be null); true with the chosen folder on OK.
using TSelectFolderProc = std::function<bool(std::string_view title, std::string& folder, void* owner)>;

// Set once at start-up by the user interface, before other threads run.
extern TSelectFolderProc SelectFolderDialogProc;

// Shows the picker starting at Folder; on OK returns true and sets Folder to the chosen folder, else
// leaves it as it was.
bool SelectFolderDialog(std::string_view title, std::string& folder, void* owner = nullptr);

}  // namespace rt
