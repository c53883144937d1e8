// What the product-level engine writes about a build besides its files: the build record, the Windows
// uninstall entry, the initial preferences and the preference values seeded for the user; and the start
// of the installed product at the end of the run.
#include <cstdint>

#include "engine/installation/WizardServices.h"
#include "engine/archives/ZipFile.h"
#include "engine/archives/ZipHeader.h"
#include "engine/product/ProductInstallation.h"
#include "engine/shared/RetryBlock.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/MachineRoot.h"
#include "platform/core/settings/Registry.h"
#include "platform/core/settings/RegistryBatch.h"
#include "platform/core/settings/TRegistry.h"
#include "platform/core/settings/TRegistryIniFile.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/diagnostics/StopPoint.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/text/Format.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/host/RegistryUtils.h"
#include "runtime/files/ShellHelpers.h"

namespace quenor::engine {

namespace {

constexpr const char* kUninstallKey = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
constexpr const char* kPublisher = "Quenor";

// The current user's values that a build's first installation seeds. A value that stands is the user's, or
// one a stopped run of the build wrote already: it is never overwritten, so the run that completes a
// stopped first installation writes only what that run had not, and a record marked so by someone else
// changes none of the user's choices.
class TSeededPreferences {
 public:
  explicit TSeededPreferences(std::string_view Key, bool IsWin64)
      : FPrefs(Key, win::KEY_ALL_ACCESS | rt::GetRegistryViewFlag(IsWin64)) {}
  void Bool(std::string_view Section, std::string_view Ident, bool Value) {
    if (!FPrefs.ValueExists(Section, Ident)) FPrefs.WriteBool(Section, Ident, Value);
  }
  void Float(std::string_view Section, std::string_view Ident, double Value) {
    if (!FPrefs.ValueExists(Section, Ident)) FPrefs.WriteFloat(Section, Ident, Value);
  }
  void String(std::string_view Section, std::string_view Ident, std::string_view Value) {
    if (!FPrefs.ValueExists(Section, Ident)) FPrefs.WriteString(Section, Ident, Value);
  }

 private:
  win::TRegistryIniFile FPrefs;
};

}  // namespace

// Kilobytes rounded half to even, within the DWORD the entry holds.
std::uint32_t EstimatedSizeInKB(std::int64_t bytes) {
  if (bytes <= 0) return 0;
  std::int64_t kb = bytes / 1024;
  const std::int64_t rest = bytes % 1024;
  if (rest > 512 || (rest == 512 && kb % 2 == 1)) ++kb;
  return kb > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<std::uint32_t>(kb);
}

std::unique_ptr<TQuenorProductInstallation> TProductInstallationManager::NewInstallationRecord(std::string_view UniqueID) {
  const auto& settings = SchemaNew().Settings();
  auto record = std::make_unique<TQuenorProductInstallation>(IsWin64Installation());
  record->UniqueID = UniqueID;
  record->ApplicationName = settings.ProductName();
  record->DisplayName = settings.ProductName();
  record->ApplicationSettingsLocation = "Quenor\\" + settings.ProductName() + " " + std::string(UniqueID);
  record->SecuritySettingsLocation = record->ApplicationSettingsLocation + "_Security";
  record->ApplicationVersion = settings.GetProductFullVersion();
  record->VersionDisplayString = settings.GetProductFullVersion();
  record->Version = settings.ProductVersion();
  record->ProgramsInstallPath = GetTargetLocations(TFileBase::Programs);
  record->DocumentsInstallPath = GetTargetLocations(TFileBase::Documents);
  record->ReleaseDate = settings.ReleaseDate();
  record->AccountID = AccountID();
  record->FirstInstallPending =
      FInstallMode == TInstallMode::imInstall || (FOldInstallation && FOldInstallation->FirstInstallPending);
  return record;
}

void TProductInstallationManager::SetInstallationState(TQuenorProductInstallation& Record, bool Installed) {
  Record.InstalledState = Installed ? TInstalledState::Installed : TInstalledState::NotInstalled;
  Record.Save();
}

void TProductInstallationManager::DeleteInstallationRecord(TQuenorProductInstallation* Record) {
  if (Record) Record->Delete();
}

// Each change of the build's registration is one batch of the registry store: a run killed on the way
// leaves the record and the entry as they were before it or as they are after it, never a record torn
// or gone with its build still on the disk, nor an entry without its record.

void TProductInstallationManager::PreRegisterInstallation() {
  FUninstallEntryWritten = false;
  win::RegistryBatch batch;
  DeleteInstallationRecord(FOldInstallation.get());
  rt::StopPoint("old-record-deleted");
  SetInstallationState(*FInstallation, false);
  batch.Commit();
}

void TProductInstallationManager::PostRegisterInstallation() {
  FOldEstimatedSize = UninstallEntrySize();
  win::RegistryBatch batch;
  SetInstallationState(*FInstallation, true);
  FUninstallEntryWritten = true;
  RegisterUninstallEntry(SchemaNew().Settings());
  batch.Commit();
  rt::StopPoint("record-registered");
  InstallInitialPreferences();
  WriteProductImprovementPreference();
  WritePortalAccountPreference();
}

void TProductInstallationManager::CompleteRegistration() {
  if (!FInstallation->FirstInstallPending) return;
  win::RegistryBatch batch;
  FInstallation->FirstInstallPending = false;
  FInstallation->Save();
  batch.Commit();
}

bool TProductInstallationManager::UnregisterInstallation() {
  // A build removed without its preferences keeps its record, so a later removal can still clear them.
  win::RegistryBatch batch;
  if (FUninstallMode == TUninstallMode::umUninstall) {
    FInstallation->Removed = true;
    SetInstallationState(*FInstallation, false);
  } else {
    DeleteInstallationRecord(FInstallation.get());
  }
  rt::StopPoint("record-deleted");
  UnregisterUninstallEntry();
  RemoveEmptyRegistrationKeys();
  batch.Commit();
  if (!AnyInstallationRegistered()) WizardServices().DeleteProtectedValues();
  return true;
}

void TProductInstallationManager::RemoveEmptyRegistrationKeys() {
  const win::REGSAM view = rt::GetRegistryViewFlag(IsWin64Installation());
  rt::DeleteEmptyRegistryKeys(win::HKEY_LOCAL_MACHINE, QuenorBuildsKey, "Software", view);
  rt::DeleteEmptyRegistryKeys(win::HKEY_CURRENT_USER,
                              rt::ExcludeTrailingPathDelimiter(rt::ExtractFilePath(ProductPreferencesKey())),
                              "Software", view);
}

void TProductInstallationManager::RollbackRegistration() {
  FRecordNotTakenBack.clear();
  auto takeBack = [this] {
    win::RegistryBatch batch;
    DeleteInstallationRecord(FInstallation.get());
    if (FOldInstallation) {
      // The same keys as the new build's: the old build's record and entry come back.
      FOldInstallation->Save();
      if (FUninstallEntryWritten) RegisterUninstallEntry(SchemaOld().Settings(), FOldEstimatedSize);
    } else {
      // A new build leaves nothing: its entry and the preference values seeded for it go too.
      UnregisterUninstallEntry();
      win::TRegistry prefs(win::KEY_ALL_ACCESS | rt::GetRegistryViewFlag(IsWin64Installation()));
      prefs.DeleteKey(rt::ExcludeTrailingPathDelimiter(rt::ExtractFilePath(ProductPreferencesKey())));
      RemoveEmptyRegistrationKeys();
    }
    batch.Commit();
    // Read back from the store's file, as a success's record is: the record must name the files on disk.
    if (win::RegFlushKey(win::HKEY_LOCAL_MACHINE) != win::ERROR_SUCCESS) {
      const std::string failure = win::RegistryStoreFailure();
      throw rt::Exception(failure.empty() ? "Cannot write the registry store into its file." : failure);
    }
    const auto record = FindInstallationByUniqueID(FUniqueID);
    const bool named = record && record->InstalledState == TInstalledState::Installed;
    if (FOldInstallation ? !named || record->VersionDisplayString != FOldInstallation->VersionDisplayString : named)
      throw rt::Exception(rt::Format("The registry store still holds the build record %s of %s.",
                                     {FUniqueID, record ? record->VersionDisplayString : std::string()}));
  };
  try {
    // Another program may hold the store a moment (its write-ahead log taken away, or linked): tried a few
    // times before the run gives up on it.
    TRetryBlock::ExecuteOperation("TProductInstallationManager.RollbackRegistration", 10, 100, takeBack, {},
                                  Timing().RetryDelay);
  } catch (const std::exception& e) {
    rt::LogException("TProductInstallationManager.RollbackRegistration");
    const std::string product = SchemaNew().Settings().ProductName();
    const std::string installed = SchemaNew().Settings().GetProductFullVersion();
    FRecordNotTakenBack =
        FOldInstallation
            ? rt::Format("The build record of %s could not be put back: it may still name %s, while the files on "
                         "disk are those of %s. %s When the registry store can be written again, run the setup of "
                         "%s again: it updates the build and writes the record anew.",
                         {product, installed, FOldInstallation->VersionDisplayString, e.what(), installed})
            : rt::Format("The build record of %s could not be taken away: it may still name %s, whose files were "
                         "removed. %s When the registry store can be written again, run the setup of %s again: it "
                         "installs the build and writes the record anew.",
                         {product, installed, e.what(), installed});
    rt::Log(FRecordNotTakenBack);
  }
}

void TProductInstallationManager::ConfirmRegistration(bool Registered) {
  rt::Log("Confirming the registration in the registry store's file");
  // The write-ahead log is emptied into the file: a log another program takes away later takes nothing of the
  // run's, and one taken already fails the run here.
  if (win::RegFlushKey(win::HKEY_LOCAL_MACHINE) != win::ERROR_SUCCESS) {
    const std::string failure = win::RegistryStoreFailure();
    throw rt::Exception(failure.empty() ? "Cannot write the registry store into its file." : failure);
  }
  const auto record = FindInstallationByUniqueID(FUniqueID);
  if ((record && record->InstalledState == TInstalledState::Installed) == Registered) return;
  const std::string store = win::MachineRoot::Shown(win::MachineRoot::StateFolder() / "registry.db");
  throw rt::Exception(rt::Format(Registered ? "The registry store %s does not hold the build record %s that the run wrote."
                                            : "The registry store %s still holds the build record %s that the run removed.",
                                 {store, FUniqueID}));
}

bool TProductInstallationManager::AnyInstallationRegistered() {
  TQuenorProductInstallations builds;
  builds.LoadAllViews();
  for (const auto* build : builds)
    if (build->InstalledState != TInstalledState::Broken) return true;
  return false;
}

std::optional<std::uint32_t> TProductInstallationManager::UninstallEntrySize() try {
  win::TRegistry reg(win::KEY_READ | rt::GetRegistryViewFlag(IsWin64Installation()));
  reg.SetRootKey(win::HKEY_LOCAL_MACHINE);
  const std::string key = kUninstallKey + GetSchemaAnyNotEmpty().Settings().ProductName() + " " + FUniqueID;
  if (!reg.OpenKeyReadOnly(key) || !reg.ValueExists("EstimatedSize")) return std::nullopt;
  return static_cast<std::uint32_t>(reg.ReadInteger("EstimatedSize"));
} catch (const std::exception&) {
  // Not read, the entry put back after a failure gets the size the analysis measured.
  rt::LogException("TProductInstallationManager.UninstallEntrySize");
  return std::nullopt;
}

void TProductInstallationManager::RegisterUninstallEntry(const TInstallationSettings& settings,
                                                         std::optional<std::uint32_t> EstimatedSize) {
  win::TRegistry reg(win::KEY_ALL_ACCESS | rt::GetRegistryViewFlag(IsWin64Installation()));
  reg.SetRootKey(win::HKEY_LOCAL_MACHINE);
  const std::string key = kUninstallKey + settings.ProductName() + " " + FUniqueID;
  if (!reg.OpenKey(key, true)) throw rt::Exception("Cannot create registry key " + key);
  const std::string programs = GetTargetLocations(TFileBase::Programs);
  const std::string installer = InstallerCopy();
  const int major = settings.GetProductVersionMajor();
  reg.WriteString("DisplayName", major > 1 ? rt::Format("%s %d", {settings.ProductName(), major}) : settings.ProductName());
  reg.WriteString("UninstallString", rt::Format("\"%s\" -Uninstall -UniqueID:\"%s\"", {installer, FUniqueID}));
  reg.WriteString("InstallLocation", programs);
  reg.WriteString("DisplayIcon", rt::Path::Combine(programs, settings.MainExeFileName()));
  reg.WriteString("Publisher", kPublisher);
  reg.WriteString("URLInfoAbout", settings.GetURLInfoAbout());
  reg.WriteString("HelpLink", settings.GetHelpLink());
  reg.WriteString("DisplayVersion", settings.GetProductFullVersion());
  // An entry put back after a failed update keeps the size it had: the analysis measured the new build.
  reg.WriteInteger("EstimatedSize",
                   static_cast<std::int32_t>(EstimatedSize ? *EstimatedSize : EstimatedSizeInKB(GetTotalSize())));
  reg.WriteInteger("NoRepair", 1);
  if (!HasFeatures()) reg.WriteInteger("NoModify", 1);
  else reg.WriteString("ModifyPath", rt::Format("\"%s\" -Modify -UniqueID:\"%s\"", {installer, FUniqueID}));
}

void TProductInstallationManager::UnregisterUninstallEntry() {
  // The system call takes the key relative to the root, without the leading "\".
  const std::string key =
      std::string(kUninstallKey + 1) + GetSchemaAnyNotEmpty().Settings().ProductName() + " " + FUniqueID;
  const win::LONG result =
      rt::DeleteRegistryKeyEx(win::HKEY_LOCAL_MACHINE, key, rt::GetRegistryViewFlag(IsWin64Installation()));
  if (result != win::ERROR_SUCCESS && result != win::ERROR_FILE_NOT_FOUND)
    throw rt::Exception("Cannot delete registry key " + key);
}

std::string TProductInstallationManager::ProductPreferencesKey() {
  return rt::Format("Software\\Quenor\\%s %s\\Corvane", {GetSchemaAnyNotEmpty().Settings().ProductName(), FUniqueID});
}

void TProductInstallationManager::InstallInitialPreferences() {
  const std::string downloaded = PreferencesFile();
  if (downloaded.empty() || !win::FileExists(downloaded)) return;
  const std::string target =
      rt::Path::Combine(GetTargetLocations(TFileBase::CommonSettings), "InitialPreferences.QZVPrf");
  rt::ForceFolders(rt::ExtractFilePath(target));
  rt::DeleteFileIfExists(target);
  TZipFile zip;
  zip.Open(downloaded, TZipMode::zmRead);
  for (int i = 0; i < zip.FileCount(); ++i) {
    if (zip.GetFileInfo(i).ExternalAttributes & 0x10) continue;
    const std::string name = zip.GetFileName(i);
    if (name.ends_with(".zip") || name.ends_with(".QzvPref")) {
      MakeJournaled(target, [&](const std::string& At) { zip.ExtractAsFileName(i, At); });
      return;
    }
  }
  zip.Close();
  MakeJournaled(target, [&](const std::string& At) { rt::CopyFileOverwrite(downloaded, At); });
}

void TProductInstallationManager::WriteProductImprovementPreference() {
  if (!FInstallation->FirstInstallPending) return;
  TSeededPreferences prefs(ProductPreferencesKey() + "\\Preferences\\ProductImprovementProgram", IsWin64Installation());
  prefs.Bool("General", "Enabled", FJoinProductImprovement);
  prefs.Bool("StatusChecker", "CheckStatus", false);
  prefs.Float("StatusChecker", "NextTimeToCheck", 0);
  prefs.Bool("StatusChecker", "Suspended", false);
}

void TProductInstallationManager::WritePortalAccountPreference() {
  if (!FInstallation->FirstInstallPending) return;
  const bool account = !FProductLoginUserName.empty() && !FProductLoginPassword.empty();
  if (!account && FProductLoginSessionId.empty()) return;
  TSeededPreferences prefs(ProductPreferencesKey() + "\\Preferences\\QuenorPortal", IsWin64Installation());
  if (!FProductLoginSessionId.empty()) {
    prefs.String("Account", "SessionID", FProductLoginSessionId);
  } else {
    prefs.String("Account", "Username", FProductLoginUserName);
    prefs.Bool("Account", "RememberUsername", true);
    // The product reads it in this scrambled form.
    prefs.String("Account", "Password", FProductLoginPassword);
    prefs.Bool("Account", "RememberPassword", true);
  }
  prefs.Bool("Account", "IAgree", true);
  prefs.Bool("Account", "SigninAtStartup", true);
}

void TProductInstallationManager::LaunchInstalledApplication() {
  if (FInstallMode == TInstallMode::imUninstall || NeedReboot()) return;
  const std::string program =
      rt::Path::Combine(GetTargetLocations(TFileBase::Programs), SchemaNew().Settings().MainExeFileName());
  rt::Log("Run application: " + program);
  if (!win::FileExists(program)) {
    rt::Log("Application not found");
    return;
  }
  rt::RunAsDesktopUser(program, "", false, rt::ExtractFilePath(program));
}

}  // namespace quenor::engine
