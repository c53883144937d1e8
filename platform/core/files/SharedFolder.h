#pragma once
// A folder that the runs of several processes use at once, made by whichever run comes first: each run
// holds it with a shared flock on the folder while it lives, and a run takes it away only while it holds
// it alone. The kernel lets the hold of a run go when the run ends, killed or not.
#include <chrono>
#include <string_view>

#include "platform/core/files/UniqueFd.h"

namespace win {

// A run's end holds the folder alone for as long as it takes to take it away; a hold another program keeps
// longer than this is not waited for.
inline constexpr std::chrono::milliseconds kSharedFolderWait{5000};

// Holds the folder shared until the descriptor is closed. Empty with ERROR_PATH_NOT_FOUND when the folder
// is missing, also when another run took it away while the hold was being taken: the caller makes it again.
// Empty with ERROR_LOCK_VIOLATION when another program held it alone for the whole wait, and with
// ERROR_DIRECTORY when something else than a folder stands at its name.
UniqueFd HoldSharedFolder(std::string_view folder, std::chrono::milliseconds wait = kSharedFolderWait);

// Turns the run's hold into one no other run can take, when no other live run holds the folder; the folder
// may then be taken away before the hold is closed. False when another run holds it too; the run's own hold
// may then be gone, so this is for the run's end.
bool HoldFolderAlone(const UniqueFd& hold);

}  // namespace win
