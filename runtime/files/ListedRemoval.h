#pragma once
// The one way the system deletes in a folder that a user, another build or another program may use as
// well: the files of the run's own list, by name, then the folders that are left empty. Whatever else is
// there stays, with the folders that hold it, and the log names the folder. (A folder goes with what it
// holds only inside a folder the run made itself under a name no one else can hold: its payload and
// download folders.)
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Deletes each listed file, named relative to Folder, also a read-only one. A name that is not a plain
// path below Folder, a place reached through a link below Folder, and whatever is no plain file (a
// folder, a link) are logged and left, and so is all of a Folder whose real path leads out of the machine
// (StaysInMachine). Then RemoveBuildFolder(Folder, MadeBelow, TakenLater): the empty folders,
// Folder once empty, the empty folders above it up to MadeBelow. A missing Folder is no error; a
// protected one raises ESanityCheck before anything is deleted. Whether Folder is gone.
bool RemoveListedFiles(std::string_view Folder, const std::vector<std::string>& Files, std::string_view MadeBelow,
                       std::string_view TakenLater = {});

// Only the files: the same checks, no folder is touched.
void DeleteListedFiles(std::string_view Folder, const std::vector<std::string>& Files);

}  // namespace rt
