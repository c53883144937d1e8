#pragma once
// The machine root is a wall both ways: a run writes into no folder whose real path (links resolved) leads
// out of it, as it deletes nothing there. Each folder a run writes is held to it: the programs, documents
// and common settings folders, the log's folder and the log, Temp and the run's folders in it.
#include <string>
#include <string_view>

namespace quenor::engine {

// The refusal of a folder (or file) a run would write that leads out of the machine, naming it and where it
// leads; empty when it stays in.
std::string LeadsOutRefusal(std::string_view Folder);

}  // namespace quenor::engine
