#pragma once
// The folders a run makes for itself in the user's temporary folder ("{GUID}.ai" for the unpacked setup,
// "{GUID}.tmp" for downloads): private, marked as a run's, and held with an exclusive flock on the folder
// while the run lives, as a writer holds its temporary. A killed run leaves its folder unheld, and the next
// run removes it, also an empty one without the mark (a run killed before it marked its folder); a folder
// that only looks like one (no mark and anything in it, a link, another name) stays.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/files/Beneath.h"

namespace win {

// Makes the folder (mode 0700; an existing name is refused) in the temporary folder reached beneath the
// machine's wall, and holds it until the returned hold goes or the process ends; while it lives, what is
// made, written or loaded below the folder's path goes through the folder made, whatever is swapped in
// above it. Empty, with the last error set, on failure. The folder it goes in is held shared (flock) from
// the making to the mark, so that no sweep takes the folder in between.
HeldFolder CreateRunFolder(std::string_view folder);

// Makes the folder (mode 0700; an existing name is refused with ERROR_ALREADY_EXISTS) beneath the machine's
// wall, and holds it as CreateRunFolder does, but unmarked, so that no sweep takes it: a folder that outlives
// this process (a copy of the program started from it, which removes itself and its folder). Empty, with the
// last error set, on failure.
HeldFolder CreateHeldFolder(std::string_view folder);

// Whether the name has that form: a GUID in braces, in upper case, then ".ai" or ".tmp".
bool IsRunFolderName(std::string_view name);

// Removes the run's own folder, the one held (CreateRunFolder's descriptor), with what it holds (a link
// inside goes as the link it is), its mark last: a run stopped on the way leaves a marked folder, which
// the next run sweeps. markLeft is called once only the mark is left. Whether the folder is gone (also
// when it was never there); a folder at the name that is not the one held stays. The one held goes
// through the hold wherever it was moved since, Temp and all, out of the machine too: it is the run's
// own. Renamed as well, it is emptied and stays.
bool RemoveRunFolder(std::string_view folder, const HeldFolder& held, const std::function<void()>& markLeft = {});

// Removes the folder name in the folder open at parent with what it holds, following no link: a link goes
// as the link it is. Whether it is gone.
bool RemoveFolderAt(int parent, const std::string& name);

// Removes from the temporary folder the run folders whose runs are gone, in the same way, and the empty
// unheld ones without the mark while no maker holds the temporary folder. Their Windows paths. A temporary
// folder that is a link, or that lies through one leading out of the machine, is not swept.
std::vector<std::string> RemoveAbandonedRunFolders(std::string_view tempFolder);

}  // namespace win
