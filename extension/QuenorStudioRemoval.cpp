// The product's work around removing a build: shortcuts, document types, the build's folders and the
// preferences, also those of the user at the desktop when the installer runs under another account.
#include "engine/shared/RetryBlock.h"
#include "extension/Manage_FileTypes.h"
#include "extension/Manage_Shortcuts.h"
#include "extension/QuenorStudioExt.h"
#include "extension/ShellUser.h"
#include "platform/core/settings/TRegistry.h"
#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/EmptyFolders.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/host/RegistryUtils.h"

namespace quenor::extension {

namespace {

constexpr int kDeleteAttempts = 10;
constexpr int kDeleteDelayMs = 50;

// A settings location names one folder below a base: never the base itself, a root or a way out.
bool IsSoundSettingsLocation(std::string_view location) {
  if (location.empty() || location.front() == '\\' || location.front() == '/' ||
      location.find(':') != std::string_view::npos)
    return false;
  std::size_t start = 0;
  bool hasName = false;
  while (start <= location.size()) {
    std::size_t end = location.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = location.size();
    const auto part = win::Trim(location.substr(start, end - start));
    if (part == "..") return false;
    if (!part.empty() && part != ".") hasName = true;
    start = end + 1;
  }
  return hasName;
}

// Whether the folder's own name ends with the build's unique identifier (in braces), as the installation
// names the build's settings folders: no other build or program holds that name, so the folder is the build's
// whole. A record that names a folder otherwise may have been written by anyone.
bool IsBuildsOwnFolder(std::string_view folder, std::string_view uniqueID) {
  if (uniqueID.size() < 3 || uniqueID.front() != '{' || uniqueID.back() != '}') return false;
  constexpr std::string_view kSecurity = "_Security";
  std::string name = rt::ExtractFileName(rt::ExcludeTrailingPathDelimiter(folder));
  if (win::EndsText(kSecurity, name)) name.resize(name.size() - kSecurity.size());
  return win::EndsText(" " + std::string(uniqueID), name);
}

// The build's folder below a base, and the maker's folder above it, once nothing else is in them.
void RemoveEmptySettingsFolders(const std::string& base, std::string_view location) {
  rt::RemoveFolderAndEmptyParents(rt::Path::Combine(base, location), base);
}

}  // namespace

void TQuenorStudioExt::CheckSettingsLocations() const {
  for (const auto& location : {Install().ApplicationSettingsLocation, Install().SecuritySettingsLocation})
    if (!IsSoundSettingsLocation(location)) throw rt::Exception(rt::Format("Invalid settings location \"%s\"", {location}));
}

bool TQuenorStudioExt::DoBeforeUninstall() {
  return RunStep("TQuenorStudioExt.BeforeUninstall", [&] {
    RemoveShortcuts();
    UnregisterFileAssociations();
    return true;
  });
}

void TQuenorStudioExt::RemoveShortcuts() {
  UpdateStatus("Removing Start menu entries");
  LogMsg("Removing Start menu entries");
  RemoveStartMenuShortcuts(Install());
}

void TQuenorStudioExt::UnregisterFileAssociations() {
  UpdateStatus("Unregistering file associations");
  LogMsg("Unregistering file associations");
  UnregisterDocumentFileTypes(Install());
}

bool TQuenorStudioExt::DoAfterUninstall() {
  return RunStep("TQuenorStudioExt.AfterUninstall", [&] {
    CleanInstallation();
    return true;
  });
}

void TQuenorStudioExt::CleanInstallation() {
  UpdateStatus("Removing folders");
  LogMsg("Removing folders");
  CheckSettingsLocations();
  const auto& install = Install();
  const std::string common = rt::GetCommonAppDataFolder();
  engine::TRetryBlock::ExecuteOperation("TQuenorStudioExt.CleanInstallation", kDeleteAttempts, kDeleteDelayMs, [&] {
    // The installer took the build's documents away; what is left there is a user's or another build's
    // that shares the folder, and keeps it. The programs folder goes after this step, and a folder above
    // both that holds only that is named then, if at all.
    if (!install.DocumentsInstallPath.empty())
      rt::RemoveBuildFolder(install.DocumentsInstallPath, install.DocumentsMadeBelow, install.ProgramsInstallPath);
    const std::string settings = rt::Path::Combine(common, install.ApplicationSettingsLocation);
    if (IsBuildsOwnFolder(settings, install.UniqueID)) rt::DeleteFolderIfExists(rt::Path::Combine(settings, "Extensions"));
  });
  // The install made them for the permissions; preferences kept for a later removal keep theirs.
  RemoveEmptySettingsFolders(common, install.ApplicationSettingsLocation);
  RemoveEmptySettingsFolders(common, install.SecuritySettingsLocation);
}


bool TQuenorStudioExt::DoRemovePreferences(bool Uninstall) {
  return RunStep("TQuenorStudioExt.RemovePreferences", [&] {
    DeletePreferences(Uninstall);
    return true;
  });
}

void TQuenorStudioExt::DeletePreferences(bool Uninstall) {
  CheckSettingsLocations();
  const auto& install = Install();
  const std::string& location = install.ApplicationSettingsLocation;
  // A folder removed whole may leave the maker's folder above it empty: that goes too.
  auto removeIn = [&](const std::string& base, std::string_view folder) {
    RemovePreferencesRetry(rt::Path::Combine(base, folder), Uninstall);
    if (Uninstall) RemoveEmptySettingsFolders(base, folder);
  };
  const std::string common = rt::GetCommonAppDataFolder();
  removeIn(common, location);
  removeIn(common, install.SecuritySettingsLocation);
  if (IsShellUserCurrentUser()) {
    removeIn(rt::GetAppDataFolder(), location);
    removeIn(rt::GetLocalAppDataFolder(), location);
    DeleteRegistryPreferences(win::HKEY_CURRENT_USER, "Software", location);
    return;
  }
  const bool reached = RunAsShellUser([&](const win::AccessToken& token, win::HKEY profileKey) {
    removeIn(rt::GetAppDataFolder(token.userName), location);
    removeIn(rt::GetLocalAppDataFolder(token.userName), location);
    DeleteRegistryPreferences(profileKey, "Software", location);
  });
  if (!reached) LogFmt("DeletePreferences failed for the shell user: %s", {win::SysErrorMessage(win::GetLastError())});
}

void TQuenorStudioExt::RemovePreferencesRetry(const std::string& folder, bool Uninstall) {
  engine::TRetryBlock::ExecuteOperation("TQuenorStudioExt.DeletePreferences", kDeleteAttempts, kDeleteDelayMs, [&] {
    if (!rt::FolderExists(folder)) return;
    if (!IsBuildsOwnFolder(folder, Install().UniqueID)) {
      LogFmt("Leaving folder %s in place: its name is not the build's", {folder});
      return;
    }
    if (Uninstall) {
      rt::DeleteFolderTree(folder);
      return;
    }
    std::vector<std::pair<std::string, bool>> entries;
    rt::TSearchRecLong rec;
    if (rt::FindFirstLong(rt::Path::Combine(folder, "*"), rt::faAnyFile, rec) == win::ERROR_SUCCESS) {
      do {
        if (rec.Name != "." && rec.Name != "..") entries.emplace_back(rec.Name, (rec.Attr & rt::faDirectory) != 0);
      } while (rt::FindNextLong(rec) == win::ERROR_SUCCESS);
      rt::FindCloseLong(rec);
    }
    for (const auto& [name, isFolder] : entries) {
      const std::string path = rt::Path::Combine(folder, name);
      if (!isFolder) rt::ForceDeleteFile(path);
      else if (!win::SameText(name, "Extensions")) rt::DeleteFolderTree(path);
    }
  });
}

void TQuenorStudioExt::DeleteRegistryPreferences(win::HKEY rootKey, std::string_view key, std::string_view section) {
  win::TRegistry registry(win::KEY_ALL_ACCESS | rt::GetRegistryViewFlag(Install().IsWin64));
  registry.SetRootKey(rootKey);
  if (!registry.OpenKey(key, true)) return;
  if (registry.KeyExists(section)) registry.DeleteKey(section);
  registry.CloseKey();
  // The maker's key above the build's goes with it when no other build's or program's values are left.
  rt::DeleteEmptyRegistryKeys(rootKey, std::string(key) + "\\" + std::string(section), key,
                              rt::GetRegistryViewFlag(Install().IsWin64));
}

}  // namespace quenor::extension
