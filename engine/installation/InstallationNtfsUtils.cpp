/*
 * Makes a folder link after checking both ends, creating the link's missing parent folders first;
 * each failure is raised as an exception.
 */
#include "engine/installation/InstallationNtfsUtils.h"

#include <string>

#include "platform/core/files/Files.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/FSUtils.h"

namespace quenor::engine {

void CreateJunction(std::string_view linkFolder, std::string_view targetFolder) {
  if (!win::DirectoryExists(targetFolder))
    throw rt::Exception("Target directory not found: " + std::string(targetFolder));
  if (win::DirectoryExists(linkFolder)) throw rt::Exception("Directory already exists: " + std::string(linkFolder));
  // Trailing backslashes go first, so that "D:\A\B\" yields the parent "D:\A". Otherwise
  // ForceFolders would create "D:\A\B" itself, in the place the link needs.
  std::string_view link = linkFolder;
  while (link.size() > 1 && link.ends_with('\\')) link.remove_suffix(1);
  if (auto separator = link.find_last_of('\\'); separator != std::string_view::npos)
    rt::ForceFolders(link.substr(0, separator));
  // A symbolic link stands for the junction here.
  if (!win::CreateSymbolicLink(link, targetFolder, true)) rt::RaiseLastOSError();
}

}  // namespace quenor::engine
