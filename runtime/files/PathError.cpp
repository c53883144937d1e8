#include "runtime/files/PathError.h"

#include <string>

#include "platform/core/files/BeneathError.h"
#include "platform/core/files/WriterTemporary.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/MachineWall.h"

namespace rt {

namespace {

// The file a person knows: a writer's temporary ("<name>.<16 hex digits>.~new") by the name it was to replace.
std::string KnownName(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  const std::string_view name = path.substr(slash == std::string_view::npos ? 0 : slash + 1);
  if (!win::IsReplaceTemporary(name)) return std::string(path);
  // Its own name without the unique part and the ending.
  const std::size_t unique = path.rfind('.', path.size() - 6);
  return std::string(path.substr(0, unique));
}

}  // namespace

void RaisePathError(win::DWORD code, std::string_view path) {
  // The wall's refusal names what it refused and where that leads, never only the system's code.
  if (code == win::kLeadsOutError) throw Exception(WallRefusal(path, kChangeFilesIn));
  if (code == win::kHostReadOnlyError) throw EWallRefusal(HostReadOnlyRefusal(path, kChangeFilesIn));
  // A full disk is said in plain words, naming the file the run was writing, not its temporary.
  if (code == win::ERROR_DISK_FULL)
    throw Exception("There is not enough room on the disk to write \"" + KnownName(path) +
                    "\". Make room on that disk.");
  throw Exception(OSErrorMessage(code) + "\r\n" + std::string(path));
}

void RaisePathError(std::string_view path) { RaisePathError(win::GetLastError(), path); }

void RaisePathError(std::string_view source, std::string_view target) {
  if (win::GetLastError() == win::kLeadsOutError) {
    // A copy or move refused by the wall: the side that leads out, as far as a look can tell now; the source
    // file itself first (a link among the files copied), then its folder.
    if (std::string refusal = LeadsOutRefusal(source, kChangeFilesIn); !refusal.empty()) throw Exception(refusal);
    const bool sourceOut = !LeadsOutRefusal(ExtractFilePath(source), kChangeFilesIn).empty();
    RaisePathError(win::kLeadsOutError, ExtractFilePath(sourceOut ? source : target));
  }
  RaisePathError(win::GetLastError(), std::string(source) + " to " + std::string(target));
}

bool IsWallStartError(win::DWORD error) {
  return error == win::kLeadsOutError || error == win::ERROR_STOPPED_ON_SYMLINK;
}

void RaiseProgramStartError(std::string_view program, std::string_view workFolder) {
  const win::DWORD error = win::GetLastError();
  if (!IsWallStartError(error)) RaiseLastOSError(error);
  if (error == win::ERROR_STOPPED_ON_SYMLINK) throw EWallRefusal(LinkRefusal(program, kStartProgramsFrom));
  throw EWallRefusal(ProgramStartRefusal(program, workFolder));
}

}  // namespace rt
