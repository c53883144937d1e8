/*
 * Gives Everyone modify rights on a folder, creating it if needed, and answers two questions about
 * the user and the system. SetFolderPermissions tries GrantEveryoneModify first and starts a
 * command-line tool only when that throws.
 */
#include "extension/Manage_Security.h"

#include <exception>
#include <string>

#include "platform/core/files/Security.h"
#include "platform/core/process/Wait.h"
#include "platform/core/system/WindowsVersion.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/text/Format.h"

namespace quenor::extension {

namespace {

void Check(win::DWORD result) {
  if (result != win::ERROR_SUCCESS) rt::RaiseLastOSError(result);
}

}  // namespace

void GrantEveryoneModify(std::string_view folder) {
  win::ACL oldAcl;
  Check(win::GetNamedSecurityInfo(folder, oldAcl));
  // SET_ACCESS replaces what Everyone had before, while the other entries of the old list are
  // merged into the new one. The inheritance flag passes the entry on to subfolders and files.
  const win::EXPLICIT_ACCESS access{kEveryoneModifyMask, win::ACCESS_MODE::SET_ACCESS,
                                    win::SUB_CONTAINERS_AND_OBJECTS_INHERIT, win::kEveryoneSid};
  win::ACL newAcl;
  Check(win::SetEntriesInAcl({access}, oldAcl, newAcl));
  Check(win::SetNamedSecurityInfo(folder, newAcl));
}

void SetFolderPermissions(std::string_view folder) {
  const std::string path = rt::ExcludeTrailingPathDelimiter(folder);
  if (!rt::FolderExists(path)) rt::ForceFolders(path);
  try {
    GrantEveryoneModify(path);
  } catch (const std::exception&) {
    // Kept so that, if the tool also ends with a non-zero code, the caller sees the original error
    // and not a bare exit code.
    const std::exception_ptr firstFailure = std::current_exception();
    win::OsVersionInfo version;
    win::GetVersionEx(version);
    // By full path: a program of that name found elsewhere would run with the installer's rights.
    const bool useCacls = version.majorVersion == 5 && version.minorVersion > 0;
    const std::string program = rt::Path::Combine(rt::GetSystemFolder(), useCacls ? "cacls.exe" : "icacls.exe");
    const std::string parameters =
        useCacls ? rt::Format("\"%s\" /T /E /C /G Everyone:C", {path})
                 : rt::Format("\"%s\" /inheritance:e /grant:r Everyone:(OI)(CI)M /C", {path});
    win::DWORD exitCode = 0;
    rt::RunProcess(program, parameters, {}, win::INFINITE, exitCode, true);
    if (exitCode != 0) std::rethrow_exception(firstFailure);
  }
}

bool IsUserAdmin() { return win::IsUserInAdministrators(); }

// Version 5.0 gives false, 5.1 and 6.0 give true; a failed version query counts as false.
bool IsWindowsXPOrLater() {
  win::OsVersionInfo version;
  if (!win::GetVersionEx(version)) return false;
  return version.majorVersion > 5 || (version.majorVersion == 5 && version.minorVersion > 0);
}

}  // namespace quenor::extension
