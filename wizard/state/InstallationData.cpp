/*
 * Gathers what one installer run is told and what it finds on the machine, and passes on to the
 * engine the choices it needs. Reading a configuration file fills both sides: paths, extensions
 * and preferences go to the engine, while interface type, feature names and sign-in values stay
 * with the wizard. Searches for an installed build share one path: look up the record, recover an
 * unfinished run under the single-instance mutex, then judge whether the current mode can work on
 * the result. The install mode therefore has to be set before a search.
 */
#include "wizard/state/InstallationData.h"

#include "engine/product/RemovalToFinish.h"
#include "engine/product/UnfinishedRun.h"
#include "platform/core/files/Files.h"
#include "platform/core/process/NamedMutex.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/files/DisplayPath.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/ProductLayout.h"
#include "runtime/text/Format.h"
#include "wizard/utils/InstallerUtils.h"

namespace quenor::wizard {

// The page ranges join without gaps or overlap: page 6 still belongs to "Preparing", 7 alone is
// "Installing", and 8 onwards is "Finish". A page added before the last group shifts these bounds.
TInstallationData::TInstallationData()
    : FInstallManager(std::make_unique<engine::TProductInstallationManager>()),
      FInstallConfig(std::make_unique<engine::TInstallationConfiguration>()),
      FSetupFile(rt::GetModulePath()),
      FPageNavigator{{0, 6, "Preparing"}, {7, 7, "Installing"}, {8, INT_MAX, "Finish"}} {}

// The engine goes last but one: it removes its temporary folders and unloads the extension.
TInstallationData::~TInstallationData() {
  // Left to the language, the engine would be destroyed after all other members, as it is declared
  // first. Resetting it here lets it clean up while the remaining fields still exist.
  FInstallConfig.reset();
  FInstallManager.reset();
}

bool TInstallationData::LoadConfiguration(std::string_view FileName) {
  rt::Log("Load configuration from file: " + std::string(FileName));
  // A folder or a pipe at the name is no missing file: the reader says what it is.
  if (!win::FileExists(FileName) && !win::DirectoryExists(FileName)) {
    rt::Log("Configuration file not found");
    return false;
  }
  try {
    FInstallConfig->LoadFromFile(FileName);
  } catch (const std::exception& e) {
    // The path is searched for in its display form, so a message that already names the file is
    // not given the name twice. A bare "bad value" gets the "Cannot load config from" prefix with
    // the path.
    const std::string why = e.what(), shown = rt::DisplayPath(FileName);
    // The reader names the file when it cannot read it, not when it cannot take what it read.
    throw EConfigurationUnreadable(why.find(shown) != std::string::npos ? why
                                                                        : "Cannot load config from " + shown + ": " + why);
  }
  const auto& settings = FInstallConfig->Settings();
  // An empty path leaves the engine's location untouched.
  if (!settings.ProgramsPath().empty())
    FInstallManager->SetTargetLocations(engine::TFileBase::Programs, NormalizePath(settings.ProgramsPath()));
  if (!settings.DocumentsPath().empty())
    FInstallManager->SetTargetLocations(engine::TFileBase::Documents, NormalizePath(settings.DocumentsPath()));
  // Both values are needed: a user name without a password is ignored, and what was stored earlier
  // stays.
  if (!settings.UserName().empty() && !settings.UserPassword().empty()) {
    SetUserName(settings.UserName());
    SetPassword(settings.UserPassword());
    FExtCredentialsDefined = true;
  }
  FUIType = settings.UIType();
  // Automatic mode is only switched on here. A later file with another interface type changes
  // FUIType but leaves FAutoInstall set.
  if (FUIType == TUIType::uiNone) FAutoInstall = true;
  // Names add up over several files, and "Core" and "core" count as one.
  for (const auto& feature : FInstallConfig->Features()) FFeaturesToSelect.insert(feature->Name());
  for (const auto& extension : FInstallConfig->Extensions())
    FInstallManager->AdditionalExtensions()[extension->HRID()] = extension->VersionGuid();
  FInstallManager->SetPreferencesId(settings.PreferencesId());
  rt::Log("Configuration loaded");
  return true;
}

// The key has to match the one the setter writes; no field here holds the name or password.
std::string TInstallationData::UserName() const { return LoadProtectedValue("UserName"); }
void TInstallationData::SetUserName(std::string_view Value) { SaveProtectedValue(Value, "UserName"); }
std::string TInstallationData::Password() const { return LoadProtectedValue("Password"); }
void TInstallationData::SetPassword(std::string_view Value) { SaveProtectedValue(Value, "Password"); }

std::string TInstallationData::ProductName() {
  return FInstallManager->GetSchemaAnyNotEmpty().Settings().ProductName();
}

std::string TInstallationData::ProductVersion() {
  return FInstallManager->GetSchemaAnyNotEmpty().Settings().ProductVersion();
}

std::string TInstallationData::ProductFullVersion() {
  return FInstallManager->GetSchemaAnyNotEmpty().Settings().GetProductFullVersion();
}

int TInstallationData::ProductBuild() { return FInstallManager->GetSchemaAnyNotEmpty().Settings().ProductBuild(); }

std::string TInstallationData::ProductImprovementFile() {
  return rt::Path::Combine(FInstallManager->FilesFolder(), "ProductImprovement.rtf");
}

std::string TInstallationData::FailedRunText() {
  // The mode's numeric value is the index, so the words must follow the order of TInstallMode:
  // value 1 gives "modification". A mode added there needs its word here.
  static constexpr const char* kOperations[] = {"installation", "modification", "update", "uninstallation"};
  return rt::Format("The %s of %s failed.", {kOperations[static_cast<int>(InstallMode())], ProductName()});
}

std::string SingleInstanceMutexName(std::string_view ProductName) {
  // Installers of one product exclude each other only while they build the identical name, so a
  // changed suffix would let two run side by side.
  return std::string(ProductName) + ".{F6510E19-C651-4B00-8C3E-6FFF1C33C699}";
}

std::unique_ptr<win::NamedMutex> CreateSingleInstanceGuard(std::string_view ProductName) {
  // The mutex is returned without being taken; the caller takes it with Wait.
  if (auto guard = win::CreateMutex(SingleInstanceMutexName(ProductName), false)) return guard;
  const std::string detail = win::LastErrorDetail();
  throw rt::Exception(rt::Format("Cannot tell whether another copy of %s installation is running: %s",
                                 {ProductName, detail.empty() ? win::SysErrorMessage(win::GetLastError()) : detail}));
}

std::unique_ptr<engine::TQuenorProductInstallation> TInstallationData::FindRecovered(std::string_view Folder,
                                                                                   std::string UniqueID) {
  if (UniqueID.empty()) UniqueID = engine::ReadInstallationUniqueID(Folder);
  std::unique_ptr<engine::TQuenorProductInstallation> found;
  // An identifier that matches nothing ends the search: the folder is tried only when no
  // identifier is known. With both empty the result is null.
  if (!UniqueID.empty()) found = engine::FindInstallationByUniqueID(UniqueID);
  // A run killed before the extension wrote the folder's preference file left only the record.
  else if (!Folder.empty()) found = engine::FindInstallationByFolder(Folder);
  if (found && engine::IsUnfinishedRun(*found)) {
    // An installer of the product that runs now holds this: what looks unfinished is its run, still
    // going. It stays as it is, and this run ends as it would at the single-instance check. A run that
    // holds the guard itself takes it again.
    auto running = CreateSingleInstanceGuard(found->DisplayName);
    // A zero timeout tests the mutex without blocking. The exception leaves before recovery has
    // touched the record.
    if (running->Wait(0) != win::WAIT_OBJECT_0) {
      rt::Log("Unfinished installation left as it is: another installer of " + found->DisplayName + " is running");
      throw rt::Exception(rt::Format("Another copy of %s installation is running.", {found->DisplayName}));
    }
    found = engine::RecoverUnfinishedRun(*found);
    // Held until recovery is over, so that another installer using this mutex cannot start on a
    // half-recovered build.
    running->Release();
  }
  return found;
}

std::unique_ptr<engine::TQuenorProductInstallation> TInstallationData::InstalledBuildIn(std::string_view Folder) {
  auto found = FindRecovered(Folder, {});
  return Workable(found.get()) ? std::move(found) : nullptr;
}

bool TInstallationData::Workable(const engine::TQuenorProductInstallation* Found) const {
  if (!Found) return false;
  if (Found->InstalledState == engine::TInstalledState::Installed) return true;
  // A record whose files are gone is accepted only for uninstalling; in any other mode the same
  // record counts as no build.
  if (InstallMode() != TInstallMode::imUninstall || !engine::IsRemovalToFinish(*Found)) return false;
  rt::Log("Installation found without its files: " + Found->DisplayName + " in " + Found->ProgramsInstallPath +
          "; its removal is finished");
  return true;
}

bool TInstallationData::FindInstallation(std::string_view Folder, std::string UniqueID) {
  auto found = FindRecovered(Folder, std::move(UniqueID));
  // An unworkable result does not clear the run's present build, unlike in FindInstallationAgain.
  if (Workable(found.get())) SetInstallation(found.get());
  return Installation() != nullptr;
}

bool TInstallationData::FindInstallationAgain() {
  if (!Installation()) return false;
  const std::string folder = Installation()->ProgramsInstallPath, uniqueID = Installation()->UniqueID;
  // Searched before the old build is dropped: if this throws because another installer is running,
  // the run keeps the build it had.
  auto found = FindRecovered(folder, uniqueID);
  // The engine keeps the build it was given while the identifier stays the same: the new state replaces it.
  SetInstallation(nullptr);
  if (Workable(found.get())) SetInstallation(found.get());
  return Installation() != nullptr;
}

}  // namespace quenor::wizard
