#include "engine/product/UnfinishedRun.h"

#include <array>

#include "engine/installation/RollbackItems.h"
#include "engine/product/ProductInstallation.h"
#include "engine/schema/InstallationSchema.h"
#include "platform/core/files/Files.h"
#include "platform/core/settings/TRegistry.h"
#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/FileUtil.h"
#include "runtime/host/RegistryUtils.h"

namespace quenor::engine {

namespace {

constexpr const char* kDescription = "System\\Installation\\Installation.Release";
constexpr const char* kUninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

std::string CommonSettingsFolder(const TQuenorProductInstallation& Record) {
  return rt::Path::Combine(rt::GetCommonAppDataFolder(), Record.ApplicationSettingsLocation);
}

// The folders of the bases whose files a run backs up.
std::array<std::string, 3> BaseFolders(const TQuenorProductInstallation& Record) {
  return {Record.ProgramsInstallPath, Record.DocumentsInstallPath, CommonSettingsFolder(Record)};
}

// Nothing of the build is on the machine: a run that stopped right after saving the record. A build
// removed with its preferences kept has them in one of these places.
bool NothingLeft(const TQuenorProductInstallation& Record) {
  for (const std::string& folder :
       {Record.ProgramsInstallPath, CommonSettingsFolder(Record),
        rt::Path::Combine(rt::GetAppDataFolder(), Record.ApplicationSettingsLocation),
        rt::Path::Combine(rt::GetLocalAppDataFolder(), Record.ApplicationSettingsLocation)})
    if (TProductInstallationManager::FolderHoldsAnything(folder)) return false;
  win::TRegistry prefs(win::KEY_READ | rt::GetRegistryViewFlag(Record.IsWin64));
  return !prefs.KeyExists("Software\\" + Record.ApplicationSettingsLocation);
}

void DeleteFolderIfSafe(const std::string& folder) {
  if (folder.empty() || !rt::IsSafeToDelete(folder)) return;
  rt::LogFmt("Deleting folder %s", {folder});
  rt::DeleteFolderIfExists(folder);
}

}  // namespace

bool IsUnfinishedRun(const TQuenorProductInstallation& Record) {
  for (const std::string& folder : BaseFolders(Record))
    if (!folder.empty() && HasLeftBackups(folder)) return true;
  // A build removed with its preferences kept: what stays in its folders is not the run's.
  if (Record.InstalledState != TInstalledState::NotInstalled || Record.Removed) return false;
  // A folder whose preference file names another build holds that build, installed after this one went.
  if (const std::string owner = ReadInstallationUniqueID(Record.ProgramsInstallPath);
      !owner.empty() && owner != Record.UniqueID)
    return false;
  return TProductInstallationManager::FolderHoldsAnything(Record.ProgramsInstallPath) || NothingLeft(Record);
}

std::unique_ptr<TQuenorProductInstallation> RecoverUnfinishedRun(const TQuenorProductInstallation& Record) {
  rt::LogFmt("Unfinished installation found: %s, version %s, %s, in %s",
             {Record.DisplayName, Record.VersionDisplayString,
              Record.InstalledState == TInstalledState::Installed ? "registered" : "not installed",
              Record.ProgramsInstallPath});
  rt::CheckSafeToDelete(Record.ProgramsInstallPath);
  const std::string description = rt::Path::Combine(Record.ProgramsInstallPath, kDescription);
  auto describedVersion = [&]() -> std::string {
    if (!win::FileExists(description)) return {};
    TInstallationSchema schema;
    schema.LoadFromFile(description, {}, TDescriptionSource::InstalledRecord);
    return schema.Settings().GetProductFullVersion();
  };
  if (describedVersion() == Record.VersionDisplayString) {
    rt::Log("The run had put all its files in place: finishing it");
    for (const std::string& folder : BaseFolders(Record))
      if (!folder.empty()) DiscardLeftBackups(folder);
  } else {
    rt::Log("The run had not put all its files in place: undoing its changes to files");
    for (const std::string& folder : BaseFolders(Record))
      if (!folder.empty()) RestoreLeftBackups(folder);
  }

  if (!win::FileExists(description)) {
    rt::Log("No build was installed before the run: removing what it left");
    // A new installation starts only on empty folders, so what they hold came from the run.
    DeleteFolderIfSafe(Record.ProgramsInstallPath);
    DeleteFolderIfSafe(Record.DocumentsInstallPath);
    DeleteFolderIfSafe(CommonSettingsFolder(Record));
    rt::DeleteRegistryKeyEx(win::HKEY_LOCAL_MACHINE, kUninstallKey + Record.DisplayName + " " + Record.UniqueID,
                            rt::GetRegistryViewFlag(Record.IsWin64));
    Record.Delete();
    rt::Log("Unfinished installation removed");
    return nullptr;
  }

  TInstallationSchema schema;
  schema.LoadFromFile(description, {}, TDescriptionSource::InstalledRecord);
  const auto& settings = schema.Settings();
  auto record = std::make_unique<TQuenorProductInstallation>(Record);
  record->ApplicationVersion = settings.GetProductFullVersion();
  record->VersionDisplayString = settings.GetProductFullVersion();
  record->Version = settings.ProductVersion();
  record->ReleaseDate = settings.ReleaseDate();
  record->InstalledState = TInstalledState::Installed;
  record->Save();
  rt::LogFmt("Build record restored: version %s, installed", {record->VersionDisplayString});
  return record;
}

}  // namespace quenor::engine
