#pragma once
// The machine root is a wall both ways: a run writes into no folder whose real path (links resolved) leads
// out of it, as it deletes nothing there. Each folder a run writes is held to it: the programs, documents
// and common settings folders, the log's folder and the log, Temp and the run's folders in it, the cache
// folders and the start menu.
#include <string>
#include <string_view>

namespace quenor::engine {

// Whether the person chose the folder (the programs or documents folder), and so may choose another.
enum class TFolderChoice { Chosen, Fixed };

// What a run would do in a folder, as its refusal begins: "<purpose> "<folder>": it leads out...".
inline constexpr std::string_view kInstallInto = "Cannot install into";
inline constexpr std::string_view kWriteTheLogIn = "Cannot write the installer's log in";
inline constexpr std::string_view kWriteTheLog = "Cannot write the installer's log";
inline constexpr std::string_view kUseTheTemporaryFolder = "Cannot use the temporary folder";
inline constexpr std::string_view kKeepTheSettingsIn = "Cannot keep the product's settings in";
inline constexpr std::string_view kKeepThePortalTableCacheIn = "Cannot keep the portal's table cache in";
inline constexpr std::string_view kMakeStartMenuEntriesIn = "Cannot make the Start menu entries in";

// The refusal of a folder (or file) a run would write that leads out of the machine, saying what the run
// would do there, naming it, where it leads and the link to remove; empty when it stays in.
std::string LeadsOutRefusal(std::string_view Folder, std::string_view Purpose,
                            TFolderChoice Choice = TFolderChoice::Fixed);

}  // namespace quenor::engine
