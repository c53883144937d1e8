#include "runtime/files/PathError.h"

#include <string>

#include "platform/core/files/BeneathError.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/MachineWall.h"

namespace rt {

void RaisePathError(win::DWORD code, std::string_view path) {
  // The wall's refusal names what it refused and where that leads, never only the system's code.
  if (code == win::kLeadsOutError) throw Exception(WallRefusal(path, kChangeFilesIn));
  if (code == win::kHostReadOnlyError) throw EWallRefusal(HostReadOnlyRefusal(path, kChangeFilesIn));
  throw Exception(OSErrorMessage(code) + "\r\n" + std::string(path));
}

void RaisePathError(std::string_view path) { RaisePathError(win::GetLastError(), path); }

void RaisePathError(std::string_view source, std::string_view target) {
  if (win::GetLastError() == win::kLeadsOutError) {
    // A move refused by the wall: the side that leads out, as far as a look can tell now.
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
