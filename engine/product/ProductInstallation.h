#pragma once
// The product-level engine of one installer run: the payload extracted from the installer's own file,
// the product's installer extension, the installed builds of the product, the selected build and run
// mode, the package source, the build's registration and the step sequences that install, update,
// modify, remove or extract it. The wizard drives it on the main thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <optional>
#include <vector>

#include "engine/installation/InstallationManager.h"
#include "engine/product/Installer.h"
#include "engine/shared/InstallationTypes.h"
#include "engine/shared/QuenorInstallation.h"
#include "platform/core/files/Beneath.h"
#include "platform/core/files/FileHandle.h"
#include "platform/core/process/HeldFile.h"

namespace quenor::engine {

class TInstallerExtensionWrapper;
class TFileState;

// Below the programs folder: where a build keeps its description and the copy of the setup that removes it.
inline constexpr std::string_view InstallationFolder = "System\\Installation\\";

// The uninstall entry's "EstimatedSize": kilobytes rounded half to even, at most 0xFFFFFFFF.
std::uint32_t EstimatedSizeInKB(std::int64_t bytes);

class TProductInstallationManager : public TInstallationManager {
 public:
  TProductInstallationManager();
  // Stops the help-index download and deletes the payload folder; never fails.
  ~TProductInstallationManager() override;

  // --- Start-up ---
  // Refuses the run, naming each and where it leads, when Temp, the log's folder or the log leads out of the
  // machine: every run writes there.
  static void RefuseRunFoldersOutsideTheMachine();
  // Removes the temporary folders of runs that were stopped, as every run does first, whatever ends it;
  // never in a Temp that leads out of the machine.
  static void RemoveFoldersOfStoppedRuns();
  // Extracts the payload of SetupFile into a new private folder and binds the extension found there.
  void ExtractInstallerFiles(std::string_view SetupFile);
  void LoadSchemes();
  void LoadInstallations();
  bool HasInstallationsAvailableForUpdate() const { return FInstallations.Count() > 0; }
  // A build of a later version than this setup's: updating it puts the older version in its place.
  bool IsNewerThanThisSetup(const TQuenorProductInstallation& Build);
  // Says that the build is newer than this setup, naming both versions and the build's folder.
  std::string NewerBuildText(const TQuenorProductInstallation& Build);
  bool HasFeatures();
  bool HasSelectableFeatures();
  void SelectAllFeatures();
  void SelectFeatures(const std::vector<std::string>& FeatureNames);
  bool CanInstall(std::string& ErrorStr);
  // The extension's check when there is one, else True.
  bool CheckPrerequisites();
  bool IsWindowsVersionSupported();
  bool NeedChooseUITheme();
  void PrepareEULA();
  bool StartDownload();

  // --- Sequences ---
  bool StartInstall();
  bool ExtractFiles(std::string_view AExtractTo, std::string_view AUniqueID);

  // --- Registration ---
  void LaunchInstalledApplication();
  bool AnyInstallationRegistered();
  std::string ProductPreferencesKey();
  void ApplyExtensionManagerLocator(TInstallationSchema& Schema);
  std::string MergeLocatorParams(const TInstallationSchema& Schema, std::string_view URL);
  // The extension's address, or the built-in one when there is no extension or it names none.
  std::string GlobalAppRegistryUrl();
  bool IsGlobalAppRegistry(const TInstallationSchema& Schema);

  // --- Properties ---
  TQuenorProductInstallations& Installations() { return FInstallations; }
  TQuenorProductInstallation* Installation() const { return FInstallation.get(); }
  // Keeps a copy of Value; null clears the selection.
  void SetInstallation(const TQuenorProductInstallation* Value);
  const std::string& FilesFolder() const { return FFilesFolder; }
  const std::string& UniqueID() const { return FUniqueID; }
  const std::string& CacheFolder() const { return FCacheFolder; }
  void SetCacheFolder(std::string_view Value) { FCacheFolder = Value; }
  TLocatorType LocatorType() const { return FLocatorType; }
  void SetLocatorType(TLocatorType Value) { FLocatorType = Value; }
  TInstallMode InstallMode() const { return FInstallMode; }
  void SetInstallMode(TInstallMode Value);
  TUninstallMode UninstallMode() const { return FUninstallMode; }
  void SetUninstallMode(TUninstallMode Value) { FUninstallMode = Value; }
  const std::string& SchemaExternal() const { return FSchemaExternal; }
  void SetSchemaExternal(std::string_view Value) { FSchemaExternal = Value; }
  bool NeedReboot() const { return FInstaller->GetNeedReboot(); }
  // The last error the extension showed; empty when none.
  std::string ExtensionError() const { return FInstaller->LastError(); }
  void SetNeedReboot(bool Value) { FInstaller->SetNeedReboot(Value); }
  bool JoinProductImprovement() const { return FJoinProductImprovement; }
  void SetJoinProductImprovement(bool Value) { FJoinProductImprovement = Value; }
  void SetProductLoginUserName(std::string_view Value) { FProductLoginUserName = Value; }
  // Already scrambled.
  void SetProductLoginPassword(std::string_view Value) { FProductLoginPassword = Value; }
  void SetProductLoginSessionId(std::string_view Value) { FProductLoginSessionId = Value; }
  TInstallerExtensionWrapper* InstallerExtension() const { return FInstallerExt.get(); }
  // The help-index thread, when one was started and has not been joined yet.
  bool HelpIDDownloadRunning() const { return FHelpIDThread.joinable(); }
  void WaitForHelpIDDownload();

  bool ReinstallExistingExtensions() override;
  // An update of a build to its own version: the setup run again over its build puts back what is missing
  // or changed.
  bool MendsInstalledFiles() override;
  // The uninstaller's copy, the description, and the licence and help-index files an installation copies;
  // a modification saves only the description, a removal writes none.
  std::int64_t SetupFilesSize() override;
  // The copy of the installer is a second name of the payload's where both lie on one volume.
  std::int64_t SetupFilesRoom() override;
  // How many files of the build this run put back; -1 when the run mends nothing.
  int FilesPutBack() const { return FFilesPutBack; }
  // The files of a run that mended its build whose content it could not check (their package not at hand,
  // no digest of them kept), named; such a run does not call them whole.
  const std::vector<std::string>& FilesNotChecked() const { return FFilesNotChecked; }
  // Empty unless a failed run could not put its build record back: then which build the record may name,
  // whose files are on disk, and what to run.
  const std::string& RecordNotTakenBack() const { return FRecordNotTakenBack; }

  // Whether the folder exists and holds a file or a folder.
  static bool FolderHoldsAnything(std::string_view folder);

  // The payload's extension-library candidates.
  static constexpr const char* kExtensionLibraryMasks[] = {"*.dll", "*.so"};
  static constexpr const char* kDescriptionFile = "Installation.Release";
  static constexpr const char* kUninstallerFile = "QuenorInstaller.exe";

 protected:
  bool GetIsEULADownloadRequired() override;

 private:
  void ForwardStatus(std::string_view Status, std::string_view SubStatus);
  void Status(std::string_view Text);
  std::string FindExtensionLibrary();
  // Whether the payload's extraction wrote the file of that name at the folder's top (a library or a tool).
  bool WroteToPayloadFolder(std::string_view Name) const;
  // A licence agreement or help-index file of the payload, which the copy steps put into the programs folder.
  static bool IsCopiedSetupFile(std::string_view Relative);
  void NoteWrittenSetupFile(const std::string& FileName, int Written);
  static std::string ReadSealed(int Sealed);
  void LogTargetLocations();
  bool RepeatCanInstall();

  // Sequences.
  using TStep = std::function<bool()>;
  bool RunStep(std::string_view Text, const TStep& Step);
  bool DoInstall();
  // Undoes a failed installation or update: the extension's work for a new build, the files, the registration.
  void RollbackInstallationRun(bool ExtensionInstalled);
  bool DoModify();
  bool DoUninstall();
  bool DoExtractFiles(std::string_view AExtractTo, std::string_view AUniqueID);
  void RemoveOldPreferences();
  bool CheckMainExeNotRunning(const TInstallationSchema& Schema);
  bool InstallAndWait();
  void RequireInstallation();
  void RequireSetVariables(std::string_view UniqueID, std::string_view MainExe);
  // Records a file of the Programs base for the roll-back right before the run writes or deletes it.
  TFileState* RecordProgramsFile(std::string RelativePath);
  // Makes a file of the Programs base in place of what stands there (recorded for the roll-back first):
  // Make writes the file at the name it is given; the journal and the roll-back are told what it made.
  void MakeProgramsFile(const std::string& RelativePath, const std::function<void(const std::string&)>& Make);
  // Copies the files of Source that match Mask into the Programs base's Relative folder, each recorded.
  void CopyMatchingFiles(const std::string& Source, std::string_view Relative, std::string_view Extension);
  static void CopyOpenFile(win::FileHandle& Source, const std::string& SourceName, const std::string& Target);
  bool CopyEULA();
  bool CopyHelpID();
  bool CopyUninstaller();
  // Recorded: the description's roll-back item, told what was made.
  bool SaveSchema(TFileState* Recorded = nullptr);
  std::string InstallerCopy();

  // Removal beyond the described files (BuildRemoval.cpp).
  // Gives the new record what a removal of the build needs: the folders the installation makes above its
  // own, or what the replaced record kept.
  void KeepRemovalFacts();
  // Keeps a file the setup itself puts into the programs folder in the record.
  void NoteSetupFile(const std::string& RelativePath);
  // A record without a documents folder removes none of the described documents.
  void LeaveUnrecordedDocuments();
  // The setup's own files, then the folder and the empty ones the installation made above it.
  void RemoveProgramsFolder(const std::string& Programs);
  // The documents folder once empty, and the empty ones the installation made above it, where no extension
  // takes them.
  void RemoveDocumentsFolder();
  std::vector<std::string> SetupFilesOfPayload();
  // Each of those files: where it lies in the payload and its name below the programs folder.
  void ForEachSetupFileOfPayload(const std::function<void(const std::string& Source, const std::string& Relative)>& Use);

  // Registration.
  std::unique_ptr<TQuenorProductInstallation> NewInstallationRecord(std::string_view UniqueID);
  void PreRegisterInstallation();
  void PostRegisterInstallation();
  // The run's last step: the record no longer asks for the first installation's values.
  void CompleteRegistration();
  bool UnregisterInstallation();
  // Before the run reports success: the registry store's database file itself holds the build's record as the
  // run left it (Registered: installed; else removed or marked so). Raises, naming the file, when it does not.
  void ConfirmRegistration(bool Registered);
  void RollbackRegistration();
  // The builds key and the maker's keys above a build's preferences, once no build or program uses them.
  void RemoveEmptyRegistrationKeys();
  static void SetInstallationState(TQuenorProductInstallation& Record, bool Installed);
  static void DeleteInstallationRecord(TQuenorProductInstallation* Record);
  // EstimatedSize: the entry's, in KB; by default the analysed size of the build.
  void RegisterUninstallEntry(const TInstallationSettings& Settings,
                              std::optional<std::uint32_t> EstimatedSize = std::nullopt);
  // The "EstimatedSize" of the build's Uninstall entry as it stands; none without one.
  std::optional<std::uint32_t> UninstallEntrySize();
  void UnregisterUninstallEntry();
  void InstallInitialPreferences();
  void WriteProductImprovementPreference();
  void WritePortalAccountPreference();

  // Help index.
  bool NeedHelpIDDownload();
  void StartHelpIDDownloadIfNeeded();
  void StartHelpIDDownload();
  void DownloadHelpID();
  void StopHelpIDDownload();

  TQuenorProductInstallations FInstallations;
  std::unique_ptr<TQuenorProductInstallation> FInstallation;
  std::unique_ptr<TQuenorProductInstallation> FOldInstallation;
  std::string FUniqueID;
  std::string FFilesFolder;
  // Held while this manager lives, so that only a killed run's payload folder reads as left behind.
  win::HeldFolder FFilesFolderHold;
  // The payload's files the run starts or loads, kept as the extraction wrote them.
  std::vector<win::HeldFile> FHeldFiles;
  // Their names below the payload folder, the uninstaller aside.
  std::vector<std::string> FWrittenByRun;
  // The description as the extraction wrote it.
  std::string FNewDescription;
  bool FNewDescriptionWritten = false;
  TInstallMode FInstallMode = TInstallMode::imInstall;
  TUninstallMode FUninstallMode = TUninstallMode::umUninstall;
  bool FNeedLoadSchemes = true;
  rt::ComPtr<TInstaller> FInstaller;
  std::unique_ptr<TInstallerExtensionWrapper> FInstallerExt;
  std::string FSchemaExternal;
  std::string FCacheFolder;
  TLocatorType FLocatorType = TLocatorType::AppRegistry;
  bool FJoinProductImprovement = true;
  // This run wrote the build's Uninstall entry, which a roll-back of an update then writes back.
  bool FUninstallEntryWritten = false;
  std::optional<std::uint32_t> FOldEstimatedSize;
  // Said when a failed run could not put its build record back as the files on disk are: what it names,
  // and what to run.
  std::string FRecordNotTakenBack;
  int FFilesPutBack = -1;
  std::vector<std::string> FFilesNotChecked;
  std::string FProductLoginUserName;
  std::string FProductLoginPassword;
  std::string FProductLoginSessionId;
  std::thread FHelpIDThread;
  std::atomic<bool> FHelpIDCancel{false};
};

}  // namespace quenor::engine
