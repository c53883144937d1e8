#include "engine/product/RemovalToFinish.h"

#include "platform/core/files/Files.h"
#include "platform/core/files/WinPath.h"
#include "runtime/files/FSUtils.h"

namespace quenor::engine {

bool IsRemovalToFinish(const TQuenorProductInstallation& Record) {
  // A record without its names or folder could point a removal anywhere.
  if (Record.InstalledState != TInstalledState::Broken || Record.ApplicationName.empty() || Record.UniqueID.empty() ||
      Record.ProgramsInstallPath.empty())
    return false;
  // An installation only ever names folders of the machine; a host folder beyond it is no build's.
  if (!win::IsWindowsAbsolutePath(Record.ProgramsInstallPath) ||
      (!Record.DocumentsInstallPath.empty() && !win::IsWindowsAbsolutePath(Record.DocumentsInstallPath)))
    return false;
  if (win::FileExists(rt::Path::Combine(Record.ProgramsInstallPath, "System\\Installation\\Installation.Release")))
    return false;
  // A folder whose preference file names another build is that build's now, not a leftover of this one.
  const std::string owner = ReadInstallationUniqueID(Record.ProgramsInstallPath);
  return owner.empty() || owner == Record.UniqueID;
}

}  // namespace quenor::engine
