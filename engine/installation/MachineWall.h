#pragma once
// The machine root is a wall both ways: a run writes into no folder whose real path (links resolved) leads
// out of it, as it deletes nothing there. Each folder a run writes is held to it: the programs, documents
// and common settings folders, the log's folder and the log, Temp and the run's folders in it.
#include <string>
#include <string_view>

namespace quenor::engine {

// Whether the person chose the folder (the programs or documents folder), and so may choose another.
enum class TFolderChoice { Chosen, Fixed };

// The refusal of a folder (or file) a run would write that leads out of the machine, naming it, where it
// leads and the link to remove; empty when it stays in.
std::string LeadsOutRefusal(std::string_view Folder, TFolderChoice Choice = TFolderChoice::Fixed);

}  // namespace quenor::engine
