#include "engine/product/UnfinishedRun.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/installation/RollbackItems.h"
#include "engine/installation/RunJournal.h"
#include "engine/product/ProductInstallation.h"
#include "engine/schema/InstallationSchema.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/WinPath.h"
#include "platform/core/settings/RegistryBatch.h"
#include "platform/core/settings/TRegistry.h"
#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/FileUtil.h"
#include "runtime/files/MachineWall.h"
#include "runtime/files/PathContainment.h"
#include "runtime/host/RegistryUtils.h"

namespace quenor::engine {

namespace {

constexpr const char* kUninstallEntries = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

std::string DescriptionFile(const TQuenorProductInstallation& Record) {
  return rt::Path::Combine(rt::Path::Combine(Record.ProgramsInstallPath, InstallationFolder), "Installation.Release");
}

bool SameFolder(std::string_view a, std::string_view b) {
  return !a.empty() && win::SameText(rt::ExcludeTrailingPathDelimiter(a), rt::ExcludeTrailingPathDelimiter(b));
}

// The build's folder below the machine's settings folder; empty when the record's location leads elsewhere.
std::string CommonSettingsFolder(const TQuenorProductInstallation& Record) {
  const std::string base = rt::GetCommonAppDataFolder();
  const std::string folder = rt::Path::Combine(base, Record.ApplicationSettingsLocation);
  return rt::ResolvesInside(folder, base) && !SameFolder(folder, base) ? folder : std::string();
}

// The record was found on disk: a folder it names is acted on only when it lies in the machine, below a
// special folder rather than at one. Logged when not.
bool MayTouch(const std::string& Folder) {
  if (Folder.empty()) return false;
  if (!win::IsWindowsAbsolutePath(Folder) || !rt::OutsideTheMachine(Folder).empty()) {
    rt::LogFmt("Leaving %s alone: it lies outside the machine", {Folder});
    return false;
  }
  if (!rt::IsSafeToDelete(Folder)) {
    rt::LogFmt("Leaving %s alone: it is a special folder", {Folder});
    return false;
  }
  return true;
}

// The folders of the bases whose files a run backs up, those the recovery may touch: a folder replaced by
// a link out of the machine is not entered. With each, where the build's first run began making folders
// on the way to it.
std::vector<TRunFolder> BaseFolders(const TQuenorProductInstallation& Record) {
  std::vector<TRunFolder> folders;
  for (TRunFolder folder : {TRunFolder{Record.ProgramsInstallPath, Record.ProgramsMadeBelow},
                            TRunFolder{Record.DocumentsInstallPath, Record.DocumentsMadeBelow},
                            TRunFolder{CommonSettingsFolder(Record), rt::GetCommonAppDataFolder()}})
    if (MayTouch(folder.Folder) && rt::MayEnter(folder.Folder)) folders.push_back(std::move(folder));
  return folders;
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

}  // namespace

bool IsUnfinishedRun(const TQuenorProductInstallation& Record) {
  for (const std::string& folder : {Record.ProgramsInstallPath, Record.DocumentsInstallPath, CommonSettingsFolder(Record)})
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
  if (!MayTouch(Record.ProgramsInstallPath)) {
    rt::Log("Unfinished installation left as it is");
    return std::make_unique<TQuenorProductInstallation>(Record);
  }
  const std::string description = DescriptionFile(Record);
  auto describedVersion = [&]() -> std::string {
    if (!win::FileExists(description)) return {};
    TInstallationSchema schema;
    schema.LoadFromFile(description, {}, TDescriptionSource::InstalledRecord);
    return schema.Settings().GetProductFullVersion();
  };
  const std::vector<TRunFolder> bases = BaseFolders(Record);
  const std::filesystem::path journal = TRunJournal::PlaceOf(Record.UniqueID);
  if (describedVersion() == Record.VersionDisplayString) {
    rt::Log("The run had put all its files in place: finishing it");
    for (const TRunFolder& base : bases) DiscardLeftBackups(base.Folder);
  } else {
    rt::Log("The run had not put all its files in place: undoing its changes to files");
    if (!win::FileExists(description)) rt::Log("No build was installed before the run: removing what it left");
    // What stands at a name the run would have used need not be the run's: a user, another build or
    // another program may have put it there since it stopped. Only what the journal says it made goes;
    // a run stopped before its journal began made nothing.
    std::optional<TJournaledRun> made = TJournaledRun::Read(journal);
    if (!made) rt::Log("The run left no journal: it made no file");
    if (!made) made.emplace();
    // A writer's temporary the run left would keep the folder it lies in from being undone.
    for (const TRunFolder& base : bases) DeleteLeftTemporaries(base.Folder);
    made->Undo(bases);
    for (const TRunFolder& base : bases) RestoreLeftBackups(base.Folder, *made);
  }
  TRunJournal::Remove(journal);

  if (!win::FileExists(description)) {
    win::RegistryBatch batch;
    rt::DeleteRegistryKeyEx(win::HKEY_LOCAL_MACHINE, kUninstallEntries + Record.DisplayName + " " + Record.UniqueID,
                            rt::GetRegistryViewFlag(Record.IsWin64));
    Record.Delete();
    batch.Commit();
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
  // Every value the record had is written again, in one step.
  win::RegistryBatch batch;
  record->Save();
  batch.Commit();
  rt::LogFmt("Build record restored: version %s, installed", {record->VersionDisplayString});
  return record;
}

}  // namespace quenor::engine
