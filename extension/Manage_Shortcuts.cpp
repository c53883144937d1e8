#include "extension/Manage_Shortcuts.h"

#include "runtime/files/MachineWall.h"
#include "engine/shared/StartMenuFolder.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/ShellLink.h"
#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/EmptyFolders.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/PathContainment.h"

namespace quenor::extension {

bool IsShortcutOfInstallation(const engine::TQuenorProductInstallation& install, std::string_view shortcutFile) {
  win::ShellLink link;
  if (!link.Load(shortcutFile) || link.GetPath().empty()) return false;
  return win::SameText(rt::ExtractFilePath(link.GetPath()),
                       rt::IncludeTrailingPathDelimiter(install.ProgramsInstallPath));
}

std::string GetShortcutFileName(const engine::TQuenorProductInstallation& install, std::string_view folder) {
  std::string name = rt::Path::Combine(folder, install.ApplicationName);
  if (win::FileExists(name + ".lnk") && !IsShortcutOfInstallation(install, name + ".lnk"))
    name += " (in " + rt::ExtractFileName(rt::ExcludeTrailingPathDelimiter(install.ProgramsInstallPath)) + ")";
  return name + ".lnk";
}

void CreateShortcut(const engine::TQuenorProductInstallation& install, std::string_view mainExe,
                    std::string_view folder) {
  win::ShellLink link;
  const std::string target = rt::Path::Combine(install.ProgramsInstallPath, mainExe);
  link.SetPath(target);
  link.SetWorkingDirectory(rt::ExtractFilePath(target));
  const std::string fileName = GetShortcutFileName(install, folder);
  rt::DeleteFileIfExists(fileName);
  rt::ForceFolders(rt::ExtractFilePath(fileName));
  link.Save(fileName);
}

void CreateStartMenuShortcuts(const engine::TQuenorProductInstallation& install, std::string_view mainExe) {
  // The installation was refused before it wrote anything where this leads out; looked at again before
  // the first shortcut, as a folder may have been replaced since.
  const std::string quenor = engine::QuenorStartMenuFolder();
  if (std::string refusal = rt::LeadsOutRefusal(quenor, rt::kMakeStartMenuEntriesIn); !refusal.empty())
    throw rt::Exception(refusal);
  try {
    CreateShortcut(install, mainExe, rt::GetCommonStartMenuFolder());
    CreateShortcut(install, mainExe, quenor);
  } catch (...) {
    // A folder replaced by a link out while the shortcuts were made: the refusal names the folder they are for.
    if (std::string refusal = rt::LeadsOutRefusal(quenor, rt::kMakeStartMenuEntriesIn); !refusal.empty())
      throw rt::Exception(refusal);
    throw;
  }
}

void RemoveShortcutsInFolder(const engine::TQuenorProductInstallation& install, std::string_view folder) {
  // An empty name would begin every file name.
  if (install.DisplayName.empty() || !rt::MayEnter(folder)) return;
  rt::TSearchRecLong rec;
  std::vector<std::string> doomed;
  if (rt::FindFirstLong(rt::Path::Combine(folder, "*.lnk"), rt::faAnyFile, rec) == win::ERROR_SUCCESS) {
    do {
      if (rec.Name == "." || rec.Name == ".." || (rec.Attr & rt::faDirectory)) continue;
      const std::string file = rt::Path::Combine(folder, rec.Name);
      if (rec.Name.starts_with(install.DisplayName) && IsShortcutOfInstallation(install, file)) doomed.push_back(file);
    } while (rt::FindNextLong(rec) == win::ERROR_SUCCESS);
    rt::FindCloseLong(rec);
  }
  for (const auto& file : doomed) rt::ForceDeleteFile(file);
}

void RemoveStartMenuShortcuts(const engine::TQuenorProductInstallation& install) {
  const std::string startMenu = rt::GetCommonStartMenuFolder();
  RemoveShortcutsInFolder(install, startMenu);
  const std::string quenor = engine::QuenorStartMenuFolder();
  RemoveShortcutsInFolder(install, quenor);
  // The maker's folder was made for the shortcuts; another build's, or anything the user put there, keeps it.
  rt::RemoveFolderAndEmptyParents(quenor, rt::Path::Combine(startMenu, "Programs"));
}

}  // namespace quenor::extension
