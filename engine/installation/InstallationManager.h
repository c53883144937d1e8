#pragma once
// The engine object of one installer run: the installed and the new product description, the analysis
// of what to add and remove, the six target folders, the sign-in, the download cache, the workers
// (four download workers, one install worker, four native-image workers, the licence-agreement thread)
// with their flags and locks, the roll-back list and the connector to the wizard. The wizard calls the
// public operations on the main thread; the product-level engine derives from this class.
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/installation/GUIConnector.h"
#include "engine/schema/InstallationPatch.h"
#include "engine/schema/InstallationSchema.h"
#include "engine/schema/ProductExtension.h"
#include "engine/installation/LockCollections.h"
#include "engine/installation/WrittenFolders.h"
#include "engine/installation/WrittenSetupFiles.h"
#include "engine/schema/SchemaEnums.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/Beneath.h"
#include "platform/core/text/Text.h"
#include "runtime/host/Interfaces.h"

namespace quenor::engine {

class IFileLocator;
class IAppRegistrySession;
class TExtensionRegistry;
class TFileWriters;
class TInstallationAnalyzer;
class TNGenHelper;
class TProductExtension;
class TRollbackItems;
class TRunJournal;
class TXDelta;
class TZipFile;
struct TZipHeader;
struct TPackageWrites;

using TReleasedFiles = TLockDictionary<std::string, std::string>;
// HRID to version GUID; an empty version means the latest.
using TAdditionalExtensions = std::map<std::string, std::string, win::TextLessNoCase>;

// The clock of the engine's throttling and pauses; tests run it fast.
struct TEngineTiming {
  // Milliseconds since some fixed moment, wrapping at 32 bits.
  std::function<std::uint32_t()> TickCount;
  // The pause between two attempts of a retry block.
  std::function<void(int delayInMs)> RetryDelay;
  static TEngineTiming System();
};

class TInstallationManager {
 public:
  // Raises "Cannot get temporary file path" when no download cache folder can be named.
  TInstallationManager();
  // Cancels and joins every thread it started, then deletes the download cache folder.
  virtual ~TInstallationManager();
  TInstallationManager(const TInstallationManager&) = delete;
  TInstallationManager& operator=(const TInstallationManager&) = delete;

  // --- State, targets and preparation ---
  TInstallationSchema& SchemaOld() { return *FSchemaOld; }
  TInstallationSchema& SchemaNew() { return *FSchemaNew; }
  TInstallationPatch& SchemaPatch() { return *FSchemaPatch; }
  // The new description when loaded, else the old one; raises "No schemes loaded." otherwise.
  TInstallationSchema& GetSchemaAnyNotEmpty();
  TInstallationAnalyzer& Analyzer() { return *FAnalyzer; }
  TAdditionalExtensions& AdditionalExtensions() { return FAdditionalExtensions; }

  // The wizard page that receives reports; may be none. Read under a lock by the workers.
  void SetGUIConnector(rt::ComPtr<IGUIConnector> GUIConnector);
  rt::ComPtr<IGUIConnector> GUIConnector() const;

  // The target folder, filled with DefaultLocation first when empty.
  std::string GetTargetLocations(TFileBase ABase);
  // Stored without a trailing "\", and logged.
  void SetTargetLocations(TFileBase ABase, std::string_view Value);
  // The same, unlogged: a folder still being typed, logged once SetTargetLocations takes it.
  void DraftTargetLocations(TFileBase ABase, std::string_view Value);
  std::string DefaultLocation(TFileBase ABase);
  bool IsWin64Installation();

  const std::string& ExtractedPath() const { return FExtractedPath; }
  void SetExtractedPath(std::string_view Value) { FExtractedPath = Value; }
  bool GetUseExtractedFiles() const { return !FExtractedPath.empty(); }
  // Points Programs and Documents into the extracted folder, remembering where they were.
  void PrepareExtractedFilesMode();

  void PreparePackages(bool PredictExtensionsInstallSize);
  void PrepareInstallation();
  std::int64_t GetTotalSize() const;
  std::int64_t GetTotalDownloadSize() const;
  std::int64_t GetTotalInstallSize() const;
  // TotalInstallSize plus 1000 for each file to remove.
  virtual std::int64_t InstallationProgressMax() const;
  // Whether each volume the run writes to has more room than it needs there: the files of the packages to add
  // and the setup's own files in their folders, and the downloads in the cache (none for packages read where
  // they lie). Logged: the look and each volume's figures; a page that asks again and again asks unlogged.
  bool IsEnoughDiskSpace(std::string& ErrorStr, bool Logged = true);
  // The bytes the install writes: the files of the packages to add and the setup's own files.
  std::int64_t DiskSpaceToInstall();
  // The bytes the run's own steps write into the programs folder beside the packages' files, and the room
  // their writing takes there (a file that can be a second name of one the run holds takes none).
  virtual std::int64_t SetupFilesSize() { return 0; }
  virtual std::int64_t SetupFilesRoom() { return SetupFilesSize(); }
  // Looks for a patch description between the installed and the new build.
  void SearchForPatch();
  // Copies the selection of each feature to the feature of the same name.
  static void SynchronizeFeatureStates(const TInstallationFeatures& FeaturesSrc, const TInstallationFeatures& FeaturesDst);
  // The HRIDs of the extensions of every feature, depth first, duplicates kept.
  std::vector<std::string> GetExtensionHrids();
  // Adds every extension of the extensions registry file to AdditionalExtensions (latest version).
  void AddRegisteredExtensions();

  // --- Sign-in and locators ---
  bool GetSignInRequired();
  // Opens the application-registry session; a failure asks the retry question (the answer in Retry),
  // or raises without a connector.
  void SignIn(bool& Retry);
  void SignIn();
  bool SignedIn() const { return FSignedIn; }
  std::string GetDefaultUserName();
  std::string GetDefaultPassword();
  bool DefaultCredentialsExists();
  const std::string& UserName() const { return FUserName; }
  void SetUserName(std::string_view Value) { FUserName = Value; }
  const std::string& Password() const { return FPassword; }
  void SetPassword(std::string_view Value) { FPassword = Value; }
  const std::string& SessionID() const { return FSessionID; }
  void SetSessionID(std::string_view Value) { FSessionID = Value; }
  const std::string& AccountID() const { return FAccountID; }
  // A new locator for the description's locator type; each download worker makes its own.
  virtual rt::ComPtr<IFileLocator> CreateFileLocator();
  bool IsExtensionAvailable(std::string_view HRID);
  void TrackInstallation();

  // --- Delta patches and native images ---
  void LoadXDelta(std::string_view XDeltaDllPath);
  void UnloadXDelta();
  // The payload's native-image configuration source ("q7info.exe") and removal program ("Plimsar.exe").
  void SetNGenFiles(std::string_view ExeConfigSource, std::string_view Plimsar);
  const std::string& NGenExeConfigSource() const { return FNGenExeConfigSource; }
  const std::string& NGenPlimsar() const { return FNGenPlimsar; }
  bool NGenEnabled() const { return FNGenEnabled; }
  void SetNGenEnabled(bool Value) { FNGenEnabled = Value; }
  bool WaitForNGenUpdate() const { return FWaitForNGenUpdate; }
  void SetWaitForNGenUpdate(bool Value) { FWaitForNGenUpdate = Value; }
  int NGenPriority() const { return FNGenPriority; }
  void SetNGenPriority(int Value) { FNGenPriority = Value; }

  // --- Workers and their state ---
  // Starts the four download workers; clears the cancel and download-failure flags.
  void StartDataDownload();
  // Starts the install worker.
  void StartInstallation();
  // Sets the cancel flag and drops the calls that workers queued and that have not run yet.
  void CancelInstallation();
  void SuspendInstallation();
  void ResumeInstallation();
  bool DownloadInProgress() const { return FDownloadingCount > 0; }
  bool InstallationInProgress() const { return FInstallingCount > 0; }
  bool UpdateNativeImagesInProgress() const { return FNGenThreadCount > 0; }
  // On the main thread: whether every worker started has ended, its last reports queued.
  bool WorkersEnded() const;
  // On the main thread: serves the main thread's messages until the workers have ended, waiting for
  // events rather than spinning.
  void WaitForDataDownload();
  void WaitForInstallation();
  int DownloadingCount() const { return FDownloadingCount; }
  bool DataDownloadFailed() const { return FDataDownloadFailed; }
  int InstallingCount() const { return FInstallingCount; }
  bool InstallationFailed() const { return FInstallationFailed; }
  bool InstallationSuspended() const { return FSuspended; }
  bool Cancelled() const { return FCancelled; }
  bool RollbackEnabled() const { return FRollbackEnabled; }
  void SetRollbackEnabled(bool Value) { FRollbackEnabled = Value; }
  TRollbackItems& Rollback() { return *FRollback; }
  // Set by a build's removal, which takes the build's folders afterwards and says then which of them stay:
  // the file phase leaves that to it.
  void SetFoldersJudgedLater(bool Value) { FFoldersJudgedLater = Value; }
  // Set by the product sequences: a file phase that succeeds keeps its backups until EndRollback, so
  // that what comes after it can still be undone.
  void SetKeepBackups(bool Value) { FKeepBackups = Value; }
  // Ends the kept backups: Commit deletes them, else every change of the file phase is undone.
  void EndRollback(bool Commit);
  // Throws the refusal naming a folder the file phase wrote in that is no longer where it was (moved away
  // whole since): checked before the run reports success.
  void CheckWrittenFoldersInPlace() const { FWrittenFolders.CheckInPlace(); }
  // The journal the run writes what it makes to, from before its first file; none: nothing is written.
  void SetJournal(std::unique_ptr<TRunJournal> Journal);
  TRunJournal* Journal() const { return FJournal.get(); }
  // The MD5 digest of a described file's content (by its base and path) as this run wrote it or found it whole
  // against its package; none for a file it neither wrote nor checked so. The file writers and the download
  // workers note them at once.
  std::optional<TPackageFile::TContentDigest> FileDigest(TFileBase Base, std::string_view Relative) const;
  void NoteFileDigest(TFileBase Base, std::string_view Relative, const TPackageFile::TContentDigest& Digest);
  // File identifier of a package, or HRID of an extension, to the local file of the fetched archive.
  TReleasedFiles& ReleasedFiles() { return FReleasedFiles; }
  // The extension records fetched for installation, in fetch order.
  TLockProductExtensions& Extensions() { return FExtensions; }
  const std::string& CachePath() const { return FCachePath; }
  const std::string& PreferencesId() const { return FPreferencesId; }
  void SetPreferencesId(std::string_view Value) { FPreferencesId = Value; }
  const std::string& PreferencesFile() const { return FPreferencesFile; }

  // --- Licence agreements ---
  bool IsEULADownloadRequired() { return GetIsEULADownloadRequired(); }
  bool IsEULADownloadInProgress() const { return FIsEULADownloadInProgress; }
  bool IsEULADownloaded() const { return FIsEULADownloaded; }
  std::string EULADownloadError() const;
  // Starts the licence-agreement thread, which unpacks the agreements into Folder.
  void StartEULADownload(std::string_view Folder);
  // Unpacks the "PDF" and "RTF" folders of the archive into Folder, replacing what they held.
  void ExtractEULAFiles(std::string_view ZipFileName, std::string_view Folder);
  // Waits for the licence-agreement thread; raises when the agreements are required and missing.
  void EnsureEULADownloaded();

  // --- Reports and retry questions ---
  // A step of the main thread failed: asks whether to retry. Raises Msg without a connector.
  bool CheckResult(bool Ok, std::string_view Msg);

  void SetTiming(TEngineTiming Timing) { FTiming = std::move(Timing); }
  const TEngineTiming& Timing() const { return FTiming; }

  // Whether an extension present in both descriptions is installed again.
  virtual bool ReinstallExistingExtensions() { return true; }
  // Whether the run mends the installed build: the files of the packages that stay are checked against
  // them, and each one missing or changed is put back.
  virtual bool MendsInstalledFiles() { return false; }

 protected:
  virtual bool GetIsEULADownloadRequired() { return false; }
  TWrittenSetupFiles& WrittenSetupFiles() { return FWrittenSetupFiles; }
  // Makes the folder and those missing above it, each recorded for the roll-back and the journal first.
  void CreateDirectories(std::string_view Path);
  void MakeMissingFolders(const std::string& Folder);
  // Makes the file FileName (in place of what stands there) through Make, which writes a new file whole at
  // the name it is given: a writer's temporary beside FileName, whose identity the journal gets before it
  // takes the name, so that a kill leaves either a temporary that the clean-up of killed writers' temporaries
  // takes, or a file the journal proves the run's. The identity of the file made.
  win::FileIdentity MakeJournaled(const std::string& FileName, const std::function<void(const std::string& At)>& Make);
  // Writes an extension's image as a file of the run: made without a name, journaled, then named.
  TImageWriter JournaledImageWriter();
  // Cancels the workers and waits for them; a derived engine calls it before it frees what they use.
  void StopWorkers();

  // An additional extension that the locator cannot find is skipped instead of failing the download.
  bool IgnoreLocatorErrorsForAdditionalExtensions = false;

  // The worker-side reporters (also used by the product-level engine).
  // Queues the call to the main thread unless the last queued report is less than 100 ms old.
  void QueueProc(std::function<void()> Proc);
  // Shows the failure being handled through the connector and waits until it is closed; rethrows it
  // without a connector.
  void HandleErrorMultithread(const std::exception_ptr& E);
  void HandleErrorMultithread(std::string_view AErrorMsg);
  // One retry question for several failing workers: the worker that gets the question mutex asks, the
  // others take its answer.
  void HandleErrorRetryMultithread(const std::exception_ptr& E, bool& Retry, TExtraOption AExtraOption);
  void HandleErrorRetryMultithread(const std::exception_ptr& E, bool& Retry, TExtraOption AExtraOption,
                                   std::int32_t& RetryCount);

 private:
  friend class TFileLocatorProgress;

  using THandleErrorRetryFunc = std::function<bool(std::string_view Message, bool Retry)>;
  void HandleErrorRetryMultithreadInternal(const std::exception_ptr& E, bool& Retry,
                                           const THandleErrorRetryFunc& HandleErrorRetryFunc);
  void DeclineAfterProxyLoginEnded(const std::exception_ptr& E, bool& Retry);
  // Runs the call on the main thread and waits for it.
  static void Synchronize(const std::function<void()>& Call);
  // Queues the call to the main thread under this engine's name, so that a cancel can drop it.
  void Queue(std::function<void()> Call);
  // Sleeps in 100 ms steps while suspended; true when the worker must stop.
  bool WaitWhileSuspended(bool AlsoOnDownloadFailure = false);

  // Threads: each is joined by the engine; Wake lets a waiting main thread look again.
  struct TWorkerThread {
    std::thread Thread;
    std::shared_ptr<std::atomic<bool>> Finished;
  };
  void StartThread(std::string_view Context, std::function<void()> Body);
  void CloseThreadHandles(bool All);
  void WaitUntil(const std::function<bool()>& Done);

  // Download workers.
  void GetReleasedFiles();
  // Check: the package stays, and is fetched to check the installed files against.
  bool GetPackageToDownload(TInstallationPackage*& Package, bool& Check);
  bool GetExtensionToDownload(TInstallationExtension*& Extension);
  bool GetPreferencesToDownload(std::string& PreferencesId);
  bool GetReleasedFile(IFileLocator& Locator, const TInstallationPackage& Package, bool Check = false);
  bool GetReleasedExtension(IFileLocator& Locator, const TInstallationExtension& Extension);
  bool GetPreferences(IFileLocator& Locator, const std::string& PreferencesId);
  // The download frame of one item: suspend wait, cancel and failure checks, and the shared retry
  // question with the offline-installer link until Fetch succeeds or the user declines.
  bool DownloadWithRetry(std::string_view Context, std::int32_t RetryCount, const std::function<bool()>& Fetch);
  bool IsExtensionInstalled(const TProductExtension& Extension);
  bool IsOfflineLocator();

  // Install worker.
  void UpdatePackages();
  bool InstallPackages(std::int64_t& Progress);
  // OnlyListed: only the package's entries among the files to add count, as for a package whose files
  // were checked.
  bool InstallPackage(const TInstallationPackage& Package, std::int64_t& Progress, bool OnlyListed = false);
  bool InstallExtensions(std::int64_t& Progress);
  bool InstallExtension(TProductExtension& Extension, std::int64_t& Progress);
  bool RemoveExtension(const TInstallationExtension& Extension);
  bool BackupExtensionRegistryFile();
  bool RemoveFiles(std::int64_t& Progress);
  // Link: the link below the target folder that the file's folder lies behind, which keeps the file.
  bool RemoveFile(const TPackageFile& File, const std::string& Link, std::int64_t& Progress);
  struct TRemovalFolder;
  struct TDeletedAhead;
  // Runs on a thread ahead of the removal walk.
  TDeletedAhead DeleteAhead(TRemovalFolder& Folder);
  // The walk's part for a file deleted ahead of it.
  void ReportRemoved(const TPackageFile& File, bool Managed, std::int64_t& Progress);
  std::string RemovalTarget(const TPackageFile& File);
  // At: where the new file NewFile is written.
  void ApplyPatch(std::string_view OldFile, std::string_view NewFile, std::string_view DeltaFile, std::string_view At);
  // WrittenSize: the size a file just written had through its descriptor; without it the file is looked
  // at by its name.
  void CheckFileIntegrity(const TPackageFile& PackageFile, std::optional<std::uint64_t> WrittenSize = std::nullopt);
  void RollbackInstallation();
  void CleanInstallation();
  void PrepareExtractedExtensionRegistry();
  // Repeats Action until it succeeds or the user declines (false); the cancel flag also ends it with
  // false when CancelEnds. Failures are logged under Context and put to the retry question.
  bool RepeatUntilDone(std::string_view Context, bool CancelEnds, const std::function<void()>& Action);
  // Opens a package or extension archive and runs InstallEntry for each file entry, each repeated until it
  // succeeds; false when an entry was given up. With WriteAhead (packages), files whose data comes whole are
  // written by threads of their own while the next entries are read, and settled in archive order.
  using ArchiveEntryAction = std::function<void(TZipFile&, int, const TZipHeader&, const std::string&, TPackageWrites*)>;
  bool InstallArchiveEntries(std::string_view Context, std::string_view Archive, const ArchiveEntryAction& InstallEntry,
                             bool WriteAhead = false);
  // One package entry: its progress, and its file when it is to be added (handed to Writes when given).
  void InstallPackageEntry(TZipFile& Zip, int Index, const TZipHeader& Header, const std::string& Name,
                           std::int64_t& Progress, TPackageWrites* Writes, bool OnlyListed = false);
  // Takes back the written files in archive order (all, or those written so far): a file that failed has
  // its old file restored and goes to the retry question as its entry would have; false when given up.
  bool SettleWrites(TZipFile& Zip, TPackageWrites& Writes, bool All);
  // Whether the entry must wait for the files handed over: it may touch one of them.
  static bool MustSettleFirst(const TPackageWrites& Writes, const std::string& Name);
  // Extracts an entry whose file is to be added into its folder, made and checked for links first. Described
  // is the package's file record (patch, integrity and native-image queue), none for an extension's file.
  // With Writers, a package file whose data comes whole is handed to them (true) instead of extracted here.
  // Replaces: a file of the installed product stands at the place.
  bool ExtractEntry(TZipFile& Zip, int Index, TFileBase Base, std::string_view RelativePath,
                    const TPackageFile* Described, bool Replaces, TFileWriters* Writers = nullptr);
  // The file itself: the lock check and the backup, then the extraction from Data (the entry's whole data)
  // or the archive, the patch and the checks; a failure restores the old file at once.
  void ExtractFile(TZipFile& Zip, int Index, TFileBase Base, std::string_view RelativePath,
                   const TPackageFile* Described, bool Replaces, const std::vector<std::uint8_t>* Data);
  // Where an entry's file goes: Target as the archive names it, Final the file it ends as (the file a delta
  // patches), Relative Final's name below its base.
  struct TEntryPlace {
    std::string Target;
    std::string Final;
    std::string Relative;
    bool Patch = false;
  };
  // ExtractFile's making of the file: OnlyNew, only where nothing stands (false, with nothing made, when
  // something does); otherwise in place of what stands there once looked at (FoundMissing: nothing).
  bool MakeEntryFile(TZipFile& Zip, int Index, TFileBase Base, const TEntryPlace& Place,
                     const TPackageFile* Described, const std::vector<std::uint8_t>* Data, bool OnlyNew,
                     bool FoundMissing);
  void ReportInstallProgress(std::string_view Status, std::string_view DisplayFolder, std::int64_t Progress);
  std::string ExtensionRegistryFileName();
  // Opens the extensions registry file under FExtRegistryCS and hands it to Use.
  void WithExtensionRegistry(const std::function<void(TExtensionRegistry& Registry, const std::string& FileName)>& Use);

  // Native images.
  void UpdateNativeImages();
  void UpdateNativeImagesWorker();
  std::string PrepareExeConfig();
  void BatchRemoveNativeImages();
  void RunNativeImageWorkers();

  // Licence agreements.
  void DownloadEULA(const std::string& Folder);

  std::unique_ptr<TInstallationSchema> FSchemaOld;
  std::unique_ptr<TInstallationSchema> FSchemaNew;
  std::unique_ptr<TInstallationPatch> FSchemaPatch;
  std::unique_ptr<TInstallationAnalyzer> FAnalyzer;
  TFileBasePaths FTargetLocations;
  // Workers fill an empty target on first use, several at a time.
  std::recursive_mutex FTargetLocationsLock;
  std::string FOriginTargetLocationPrograms;
  std::string FOriginTargetLocationDocuments;
  std::atomic<int> FDownloadingCount{0};
  std::atomic<bool> FDataDownloadFailed{false};
  std::atomic<int> FInstallingCount{0};
  std::atomic<bool> FInstallationFailed{false};
  TReleasedFiles FReleasedFiles;
  std::string FCachePath;
  // Held while this engine lives, so that only a killed run's download folder reads as left behind.
  win::HeldFolder FCacheFolderHold;
  std::string FUserName;
  std::string FPassword;
  std::string FSessionID;
  bool FSignedIn = false;
  int FPackageToDownload = 0;
  int FExtensionToDownload = 0;
  std::mutex FDownloadCS;
  std::mutex FExtRegistryCS;
  std::mutex FHandleErrorCS;
  std::timed_mutex FShowErrorMutex;
  std::vector<TWorkerThread> FThreads;
  std::atomic<bool> FCancelled{false};
  std::atomic<bool> FSuspended{false};
  // Each folder the file phase writes in, held: before the run reports success each must still be where
  // it was, and the roll-back reaches a folder moved away through its hold.
  TWrittenFolders FWrittenFolders;
  std::unique_ptr<TRollbackItems> FRollback;
  std::unique_ptr<TRunJournal> FJournal;
  bool FRollbackEnabled = true;
  bool FKeepBackups = false;
  bool FFoldersJudgedLater = false;
  std::uint32_t FQueueProcLastTime = 0;
  std::unique_ptr<TXDelta> FXDelta;
  TLockProductExtensions FExtensions;
  TAdditionalExtensions FAdditionalExtensions;
  rt::ComPtr<IAppRegistrySession> FAppRegSession;
  std::string FAccountID;
  bool FRetryOperation = false;
  // The user (or the unattended rule) declined a retry: the other workers' failures of this download or
  // installation end too, instead of asking again.
  bool FRetryDeclined = false;
  std::string FPreferencesId;
  std::string FPreferencesFile;
  bool FPreferencesDownloadInProgress = false;
  std::atomic<bool> FIsEULADownloaded{false};
  std::atomic<bool> FIsEULADownloadInProgress{false};
  mutable std::mutex FEULALock;
  std::string FEULADownloadError;
  // The agreements and the help index the run wrote into its payload folder: the copy steps take those alone.
  TWrittenSetupFiles FWrittenSetupFiles;
  std::string FExtractedPath;
  bool FNGenEnabled = true;
  bool FWaitForNGenUpdate = false;
  TLockQueue<std::string> FNGenInstallFiles;
  TLockQueue<std::string> FNGenUninstallFiles;
  std::atomic<int> FNGenThreadCount{0};
  std::unique_ptr<TNGenHelper> FNGen;
  std::string FNGenExeConfigSource;
  std::string FNGenPlimsar;
  int FNGenPriority = 1;
  mutable std::mutex FGUIConnectorLock;
  rt::ComPtr<IGUIConnector> FGUIConnector;
  TEngineTiming FTiming = TEngineTiming::System();
  // The install worker's last target folder found free of links and made, the file writers' lane of its
  // files, and how many of them went to that lane.
  std::string FVerifiedFolder;
  // What FileDigest tells.
  mutable std::mutex FFileDigestsLock;
  std::unordered_map<std::string, TPackageFile::TContentDigest, win::TextHashNoCase, win::TextEqualNoCase>
      FFileDigests;
  std::size_t FWriterLane = 0;
  std::size_t FFilesInWriterRun = 0;
};

}  // namespace quenor::engine
