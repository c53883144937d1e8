#pragma once
// The machine root is a wall both ways: a run writes into no folder whose real path (links resolved) leads
// out of it, as it deletes nothing there. Each folder a run writes is held to it: the programs, documents
// and common settings folders, the log's folder and the log, Temp and the run's folders in it, the cache
// folders and the start menu. Whatever refuses a folder or file for the wall's sake, a look before the run
// or the kernel's walk during it, words the refusal here, in one shape: what the run would do there, the
// folder, where it leads and what to remove.
#include <string>
#include <string_view>

#include "runtime/diagnostics/Exception.h"

namespace rt {

// A refusal in the wall's words. It stands until someone removes what leads out: no passing fault that
// trying again could mend.
class EWallRefusal : public Exception {
 public:
  using Exception::Exception;
};

// Whether the person chose the folder (the programs or documents folder), and so may choose another.
enum class TFolderChoice { Chosen, Fixed };

// What a run would do in a folder, as its refusal begins: "<purpose> "<folder>": it leads out...".
inline constexpr std::string_view kInstallInto = "Cannot install into";
inline constexpr std::string_view kRemoveTheBuildFrom = "Cannot remove the build's files from";
inline constexpr std::string_view kWriteTheLogIn = "Cannot write the installer's log in";
inline constexpr std::string_view kWriteTheLog = "Cannot write the installer's log";
inline constexpr std::string_view kUseTheTemporaryFolder = "Cannot use the temporary folder";
inline constexpr std::string_view kKeepTheSettingsIn = "Cannot keep the product's settings in";
inline constexpr std::string_view kKeepThePortalTableCacheIn = "Cannot keep the portal's table cache in";
inline constexpr std::string_view kMakeStartMenuEntriesIn = "Cannot make the Start menu entries in";
inline constexpr std::string_view kKeepTheMachineStateIn = "Cannot keep the installer's own records in";
// A file call the wall refused where nothing above it says what the file was for.
inline constexpr std::string_view kChangeFilesIn = "Cannot change files in";
inline constexpr std::string_view kDownloadInto = "Cannot download into";
inline constexpr std::string_view kStartProgramsFrom = "Cannot start a program from";

// The refusal of a folder (or file) a run would write that leads out of the machine, saying what the run
// would do there, naming it, where it leads and the link to remove; empty when it stays in. Folder is a
// drive path, or a host path below the machine root (its own state folder).
std::string LeadsOutRefusal(std::string_view Folder, std::string_view Purpose,
                            TFolderChoice Choice = TFolderChoice::Fixed);
// The same for a folder the kernel's walk refused: also when the link that led out is gone again by the
// time the words are made, the folder is named, never a bare error code.
std::string WallRefusal(std::string_view Folder, std::string_view Purpose);
// The refusal of a change the layer refused on the host outside every wall (kHostReadOnlyError): what the run
// would do, the path and where it lies.
std::string HostReadOnlyRefusal(std::string_view Path, std::string_view Purpose);
// The refusal of a program the wall kept from starting: its folder, its own name or the folder it would start in
// that a look shows leading out, in that order; else that one of them led out when it was to start.
std::string ProgramStartRefusal(std::string_view Program, std::string_view WorkFolder);
// The refusal of a link at a file's name that the layer does not follow (ERROR_STOPPED_ON_SYMLINK): what the
// run would do in its folder, naming the link to remove.
std::string LinkRefusal(std::string_view File, std::string_view Purpose);
// A run's own folder in Temp could not be made (CreateRunFolder failed, its last error set): the refusal of
// Temp when the wall refused it, else the system's error with the folder.
[[noreturn]] void RaiseRunFolderError(std::string_view Folder);
// Where a place read from the machine's own data (a build's record, a journal, a configuration, a switch)
// lands on the host when it names no place of the machine: a host path outside every wall or a path against
// the working folder, whatever its form ("/...", "\\?\/...", "//?/...", "..\x"). Empty for a drive or share
// path of the machine, or a host path beneath a wall; such a place's links are LeadsOutRefusal's to judge.
std::string OutsideTheMachine(std::string_view Place);
// The refusal of such a place before anything is done there: what the run would do, the value, where it came
// from (Source: "the build record's ProgramsInstallPath") and where it leads; empty for a place of the machine.
std::string OutsideTheMachineRefusal(std::string_view Place, std::string_view Source, std::string_view Purpose);

// A folder the run wrote in that is no longer at its path: moved away whole while the run wrote, to Now
// (a host path, or empty where that cannot be told).
std::string MovedAwayRefusal(std::string_view Folder, std::string_view Purpose, std::string_view Now);

}  // namespace rt
