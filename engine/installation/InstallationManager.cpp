/*
 * Holds the state one run shares and the steps around its workers: target folders, the disk space
 * check, the patch search, access to the extensions registry, the making of journaled files, and
 * the starting, cancelling and joining of threads. The descriptions are loaded first;
 * PreparePackages then analyzes the packages and PrepareInstallation the files too, and the sizes
 * and the space check read what that analysis found. Workers and main thread share atomic flags
 * for cancel and suspend, while the target folders, the connector and the registry file each have
 * a lock. A wait on the main thread keeps serving its queued calls, so stopping is cancel, wait,
 * then join.
 */
#include "engine/installation/InstallationManager.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <system_error>

#include "engine/locators/AppRegistrySession.h"
#include "engine/locators/ExtensionRegistry.h"
#include "engine/locators/FileLocator.h"
#include "engine/installation/InstallationAnalyzer.h"
#include "engine/schema/InstallationFileKeys.h"
#include "engine/shared/InstallerHelpers.h"
#include "engine/installation/NGenHelper.h"
#include "engine/installation/RollbackItems.h"
#include "engine/installation/RunJournal.h"
#include "engine/archives/XDelta.h"
#include "platform/app/EventLoop.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/MachineRoot.h"
#include "platform/core/files/Stream.h"
#include "platform/core/files/Beneath.h"
#include "platform/core/files/BeneathError.h"
#include "platform/core/files/UniqueFd.h"
#include "platform/core/files/WinPath.h"
#include "platform/core/files/WriterTemporary.h"
#include "platform/core/files/RunFolder.h"
#include "platform/core/files/ShellFolders.h"
#include "runtime/files/MachineWall.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/files/PathError.h"
#include "runtime/files/PathText.h"
#include "runtime/text/Trim.h"

namespace quenor::engine {

TEngineTiming TEngineTiming::System() {
  return {
      [] {
        auto now = std::chrono::steady_clock::now().time_since_epoch();
        // The cast keeps the low 32 bits, so the count starts again at 0 after 4294967296 ms,
        // about 49.7 days. Intervals must be taken as unsigned 32-bit differences, which stay
        // right across that point.
        return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
      },
      [](int delayInMs) { std::this_thread::sleep_for(std::chrono::milliseconds(delayInMs)); },
  };
}

TInstallationManager::TInstallationManager()
    : FSchemaOld(std::make_unique<TInstallationSchema>()),
      FSchemaNew(std::make_unique<TInstallationSchema>()),
      FSchemaPatch(std::make_unique<TInstallationPatch>()),
      FAnalyzer(std::make_unique<TInstallationAnalyzer>(*this)) {
  FCachePath = rt::NewTempFileName();
  if (FCachePath.empty()) throw rt::Exception("Cannot get temporary file path");
  // The name is reserved by a file, which has to go before a folder can take the same name.
  rt::DeleteFileIfExists(FCachePath);
  // Temp is there (the temporary name made it, beneath the machine root); one that leads out since is
  // refused by the making itself, never made through.
  FCacheFolderHold = win::CreateRunFolder(FCachePath);
  if (!FCacheFolderHold) rt::RaiseRunFolderError(FCachePath);
  // The list gets a way to ask for the target folders, not their values, because these can still
  // change after construction.
  FRollback = std::make_unique<TRollbackItems>([this](TFileBase base) { return GetTargetLocations(base); },
                                                &FWrittenFolders);
}

TInstallationManager::~TInstallationManager() {
  StopWorkers();
  // Comes after StopWorkers, as a running download worker could still be writing into the cache
  // folder.
  win::RemoveRunFolder(FCachePath, FCacheFolderHold);
}

void TInstallationManager::StopWorkers() {
  // Set before the wait: it also ends the sleep of suspended workers, which would otherwise never
  // finish.
  FCancelled = true;
  if (app::EventLoop::Exists()) app::EventLoop::RemoveQueuedCalls(this);
  // The threads are not joined at once, because a worker may itself be waiting for a call it
  // handed to the main thread; joining here without serving that call would block both.
  WaitUntil([this] { return WorkersEnded(); });
  CloseThreadHandles(true);
  // What the workers queued while they were being stopped refers to this engine.
  if (app::EventLoop::Exists()) app::EventLoop::RemoveQueuedCalls(this);
}

void TInstallationManager::EndRollback(bool Commit) {
  // An empty list means nothing is left to undo and no backup to delete, so either answer is then
  // without effect.
  if (FRollback->Count() == 0) return;
  if (Commit) CleanInstallation();
  else RollbackInstallation();
}

void TInstallationManager::SetJournal(std::unique_ptr<TRunJournal> Journal) { FJournal = std::move(Journal); }

// Make writes a temporary, which is then locked, identified, journaled and renamed to FileName.
// Any failure up to the rename deletes the temporary and is thrown on, so whatever stood at
// FileName is left as it was. Without a journal the steps are the same, only unrecorded.
win::FileIdentity TInstallationManager::MakeJournaled(const std::string& FileName,
                                                      const std::function<void(const std::string& At)>& Make) {
  const std::string at = win::TemporaryNameOf(FileName);
  win::FileIdentity made;
  try {
    Make(at);
    // Both names are reached in their folders beneath the machine's wall, so that the file held and told
    // to the journal is the one named.
    const win::PlaceBeneath madeAt = win::OpenPlaceBeneath(win::ToHostPath(at));
    const win::UniqueFd file = madeAt ? win::OpenIn(madeAt.folder.Get(), madeAt.name, O_RDONLY) : win::UniqueFd();
    struct stat status;
    // Held as a live writer's temporary until it has its name.
    if (!madeAt) rt::RaisePathError(win::ErrorBeneath(errno), at);
    // The lock belongs to this open descriptor, which lives to the end of the try block and so
    // covers the rename. A lock already held by someone else counts as a failure instead of being
    // waited for.
    if (!file || ::flock(file.Get(), LOCK_EX | LOCK_NB) != 0 || ::fstat(file.Get(), &status) != 0)
      rt::RaisePathError(win::SetLastErrorFromErrno(), at);
    // Device and inode number stay the same through a rename within a volume, so the identity read
    // from the temporary is also that of the finished file.
    made = {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
    if (FJournal) FJournal->MadeFile(FileName, made, file.Get());
    // Over whatever stands there, as a rewrite beside it is renamed over its file.
    const win::PlaceBeneath place = win::OpenPlaceBeneath(win::ToHostPath(FileName));
    if (!place) rt::RaisePathError(win::ErrorBeneath(errno), FileName);
    if (!win::RenameIn(madeAt.folder.Get(), madeAt.name, place.folder.Get(), place.name))
      rt::RaisePathError(win::SetLastErrorFromErrno(), FileName);
  } catch (...) {
    win::DeleteFile(at);
    throw;
  }
  if (FJournal) FJournal->FinishedFile(FileName, made);
  return made;
}

// The returned writer keeps a pointer to this engine and must not be called after the engine is
// gone. It reads the journal at each call, so one set later is used as well.
TImageWriter TInstallationManager::JournaledImageWriter() {
  return [this](const std::string& FileName, const std::vector<std::uint8_t>& Bytes) {
    std::optional<win::TFileStream> image = win::TFileStream::CreateUnnamed(FileName, false);
    win::FileIdentity made;
    image->Handle().GetIdentity(made);
    image->WriteBuffer(Bytes.data(), static_cast<std::int64_t>(Bytes.size()));
    // All bytes are written before the journal hears of the file, and the file gets its name only
    // after that; a failure before Name leaves no partly written image under FileName.
    if (FJournal) FJournal->MadeFile(FileName, made, image->Handle().NativeDescriptor());
    image->Name(true);
    // Closes the stream first, so that the journal is told of a finished file only when this
    // writer no longer holds it open.
    image.reset();
    if (FJournal) FJournal->FinishedFile(FileName, made);
  };
}

void TInstallationManager::SetGUIConnector(rt::ComPtr<IGUIConnector> GUIConnector) {
  std::lock_guard guard(FGUIConnectorLock);
  FGUIConnector = std::move(GUIConnector);
}

// Hands out a counted reference taken under the lock, so the caller's connector stays alive even
// if another thread replaces it meanwhile.
rt::ComPtr<IGUIConnector> TInstallationManager::GUIConnector() const {
  std::lock_guard guard(FGUIConnectorLock);
  return FGUIConnector;
}

TInstallationSchema& TInstallationManager::GetSchemaAnyNotEmpty() {
  if (FSchemaNew->Loaded()) return *FSchemaNew;
  // Reached in an uninstallation, whose new description is empty.
  if (FSchemaOld->Loaded()) return *FSchemaOld;
  throw rt::Exception("No schemes loaded.");
}

std::string TInstallationManager::GetTargetLocations(TFileBase ABase) {
  std::lock_guard guard(FTargetLocationsLock);
  // SetTargetLocations takes the same lock again on this thread, which is why the mutex is
  // recursive. Checking and filling under one hold means that of several workers finding the
  // folder empty, one fills it and the others read its result.
  if (FTargetLocations[static_cast<std::size_t>(ABase)].empty()) SetTargetLocations(ABase, DefaultLocation(ABase));
  return FTargetLocations[static_cast<std::size_t>(ABase)];
}

void TInstallationManager::SetTargetLocations(TFileBase ABase, std::string_view Value) {
  // The draft call comes first because it rejects an invalid base before the array is indexed
  // below. The log then shows the value as stored, without its trailing delimiter.
  DraftTargetLocations(ABase, Value);
  std::lock_guard guard(FTargetLocationsLock);
  rt::LogFmt("SetTargetLocations: %s = %s",
             {FileBaseDisplayName(ABase), FTargetLocations[static_cast<std::size_t>(ABase)]});
}

void TInstallationManager::DraftTargetLocations(TFileBase ABase, std::string_view Value) {
  auto index = static_cast<std::size_t>(ABase);
  if (index >= FileBaseCount) throw rt::Exception("Invalid file base");
  std::lock_guard guard(FTargetLocationsLock);
  FTargetLocations[index] = rt::ExcludeTrailingPathDelimiter(Value);
}

// The product folder is read before the base is looked at, so each base needs a loaded
// description, even those that do not use that folder.
std::string TInstallationManager::DefaultLocation(TFileBase ABase) {
  const std::string& productFolder = GetSchemaAnyNotEmpty().Settings().ProductFolder();
  switch (ABase) {
    case TFileBase::Programs: {
      std::string programFiles = rt::GetProgramFilesFolder();
      if (IsWin64Installation()) {
        programFiles = rt::GetNativeProgramFilesFolder();
        // A machine without the registry's value must not get a relative target.
        if (programFiles.empty()) programFiles = rt::GetSpecialFolder(win::CSIDL_PROGRAM_FILES_NATIVE);
      }
      return rt::Path::Combine(programFiles, productFolder);
    }
    case TFileBase::Documents: return rt::Path::Combine(rt::GetCommonDocumentsFolder(), productFolder);
    case TFileBase::CommonSettings: return rt::Path::Combine(rt::GetCommonAppDataFolder(), productFolder);
    // This base and the two after it are the system's or the user's folders as they stand, with no
    // product folder appended.
    case TFileBase::Windows: return rt::GetWindowsFolder();
    case TFileBase::UserDocuments: return rt::GetMyDocumentsFolder();
    case TFileBase::UserLocalAppData: return rt::GetLocalAppDataFolder();
  }
  throw rt::Exception("Invalid file base");
}

bool TInstallationManager::IsWin64Installation() {
  return GetSchemaAnyNotEmpty().Settings().WindowsPlatform() == TWindowsPlatform::Win64;
}

void TInstallationManager::PrepareExtractedFilesMode() {
  // The origins are read before the targets are redirected, and reading them fills in the defaults
  // where nothing was set. A second call would remember the extracted folders as the origins.
  FOriginTargetLocationPrograms = GetTargetLocations(TFileBase::Programs);
  FOriginTargetLocationDocuments = GetTargetLocations(TFileBase::Documents);
  SetTargetLocations(TFileBase::Programs, rt::Path::Combine(FExtractedPath, FileBasePackagePrefix(TFileBase::Programs)));
  SetTargetLocations(TFileBase::Documents,
                     rt::Path::Combine(FExtractedPath, FileBasePackagePrefix(TFileBase::Documents)));
}

void TInstallationManager::PreparePackages(bool PredictExtensionsInstallSize) {
  rt::LogFmt("Prepare packages (PredictExtensionsInstallSize: %s)", {PredictExtensionsInstallSize ? "True" : "False"});
  // Packages only: the lists of files to add and to remove are left to PrepareInstallation.
  FAnalyzer->Analyze(true, PredictExtensionsInstallSize);
}

void TInstallationManager::PrepareInstallation() {
  rt::Log("Prepare installation");
  FAnalyzer->Analyze(false, false);
}

std::int64_t TInstallationManager::GetTotalSize() const { return FAnalyzer->TotalSize(); }
std::int64_t TInstallationManager::GetTotalDownloadSize() const { return FAnalyzer->TotalDownloadSize(); }
std::int64_t TInstallationManager::GetTotalInstallSize() const { return FAnalyzer->TotalInstallSize(); }

std::int64_t TInstallationManager::InstallationProgressMax() const {
  // Download workers can change the file lists while the size is read. For 5000000 bytes to
  // install and 20 files to remove the result is 5020000, so removals move the progress too.
  std::lock_guard guard(FAnalyzer->FilesToRemove().Lock());
  return GetTotalInstallSize() + 1000 * static_cast<std::int64_t>(FAnalyzer->FilesToRemove().size());
}

namespace {

// What a run writes into the machine's own state beside the product's files: the registry store's write-ahead
// log, which grows until a checkpoint (a thousand pages of 4 KB), the store's pages, and the run's journal.
constexpr std::int64_t kMachineStateRoom = 4 * 1024 * 1024;

}  // namespace

std::int64_t TInstallationManager::DiskSpaceToInstall() {
  // Counts the full size of the setup's own files, while IsEnoughDiskSpace counts the room they
  // take, which is smaller where a file becomes a second name of an existing one.
  std::int64_t bytes = SetupFilesSize();
  for (std::size_t base = 0; base < FileBaseCount; ++base) bytes += FAnalyzer->InstallSizeOf(static_cast<TFileBase>(base));
  return bytes;
}

// Collects what each folder needs into one entry per volume, then compares each entry with its
// free space. With 300 MB of downloads and 500 MB of programs on one volume, a single entry
// requires 800 MB. ErrorStr gets one line for each volume that is too small and stays empty when
// the result is true.
bool TInstallationManager::IsEnoughDiskSpace(std::string& ErrorStr, bool Logged) {
  if (Logged) rt::Log("Check for available disk space");
  ErrorStr.clear();
  // Counted per volume, measured at the folder written: a folder may lie on another volume than its drive's
  // root (a disk mounted in a folder). Named by its drive where it is the drive's own volume.
  struct TVolume {
    std::string Folder;
    std::int64_t Required = 0;
    std::int64_t Available = -1;
    std::uint64_t Id = 0;
  };
  std::vector<TVolume> volumes;
  auto add = [&](std::string_view path, std::int64_t size) {
    const std::string folder = rt::Trim(path);
    if (folder.empty() || size <= 0) return;
    win::DiskSpace space;
    if (!win::GetDiskFreeSpaceEx(folder, space)) {
      // Unreadable: too small whatever is needed, and named by itself.
      volumes.push_back({folder, size});
      return;
    }
    for (auto& volume : volumes)
      if (volume.Available >= 0 && volume.Id == space.volume) {
        // Entries that could not be measured are passed over by the test above, because their Id
        // is a default 0 and not a volume's number. The free space was taken when the entry was
        // made; only the need grows.
        volume.Required += size;
        return;
      }
    volumes.push_back({folder, size, static_cast<std::int64_t>(space.freeBytesAvailable), space.volume});
  };
  // Packages read where they lie are not copied.
  if (!IsOfflineLocator()) add(FCachePath, GetTotalDownloadSize());
  for (std::size_t base = 0; base < FileBaseCount; ++base) {
    const auto fileBase = static_cast<TFileBase>(base);
    std::int64_t size = FAnalyzer->InstallSizeOf(fileBase);
    if (fileBase == TFileBase::Programs) size += SetupFilesRoom();
    if (size > 0) add(GetTargetLocations(fileBase), size);
  }
  // The machine itself is written too: a store that cannot commit fails the run after all its files. Added
  // last, a volume the drives share keeps its drive's name.
  add(win::MachineRoot::StateFolder().string(), kMachineStateRoom);
  bool result = true;
  for (const auto& volume : volumes) {
    std::string disk = volume.Folder;
    // The folder cannot be empty here, as add refuses empty paths, so its first character exists.
    const char letter = win::AsciiUpper(disk[0]);
    win::DiskSpace root;
    if (letter >= 'A' && letter <= 'Z' && disk.size() > 1 && disk[1] == ':' &&
        win::GetDiskFreeSpaceEx(std::string(1, letter) + ":\\", root) && root.volume == volume.Id && volume.Available >= 0)
      disk = std::string(1, letter);
    if (Logged)
      rt::LogFmt("Disk %s: %d bytes is required, %d bytes is available", {disk, volume.Required, volume.Available});
    // Equality fails too: a volume needing 4194304 bytes with exactly 4194304 free is refused, so
    // some room must remain.
    if (volume.Required >= volume.Available) {
      result = false;
      // A folder whose disk has no letter of its own is named as the folder it is.
      ErrorStr += disk.size() == 1
                      ? rt::Format("%s is required on disk %s, and only %s is available.\r\n",
                                   {FormatByteSize(volume.Required), disk, FormatByteSize(volume.Available)})
                      : rt::Format("%s is required on the disk of the folder %s, and only %s is available.\r\n",
                                   {FormatByteSize(volume.Required), disk, FormatByteSize(volume.Available)});
    }
  }
  return result;
}

void TInstallationManager::SearchForPatch() {
  // Cleared before the early returns, so that a patch found for an earlier pair of builds cannot
  // stay in use.
  FSchemaPatch->Clear();
  // Patches need the delta library, so LoadXDelta has to come before this call; without it the run
  // goes on with full packages.
  if (!FXDelta || !FSchemaOld->Loaded() || !FSchemaNew->Loaded()) return;
  std::string oldVersion = FSchemaOld->Settings().GetProductFullVersion();
  std::string newVersion = FSchemaNew->Settings().GetProductFullVersion();
  if (oldVersion == newVersion) return;
  rt::Log("Searching for patch");
  if (auto connector = GUIConnector()) connector->UpdateDownloadStatus("Searching for patch", "");
  std::string name = rt::Format("Patch-%s-%s-%s", {FSchemaNew->Settings().ProductName(), oldVersion, newVersion});
  // Spaces in the product name or the versions become hyphens as well: product "Foo Bar" from 1.0
  // to 2.0 looks for "Patch-Foo-Bar-1.0-2.0".
  std::replace(name.begin(), name.end(), ' ', '-');
  auto locator = CreateFileLocator();
  if (auto file = locator->FindReleasedFile(name)) {
    std::string fileName = file->GetFileName();
    rt::Log("Patch found: " + rt::ExtractFileName(fileName));
    FSchemaPatch->LoadFromFile(fileName);
  } else {
    rt::Log("Patch not found");
  }
  // Repeats the package analysis now that a patch is loaded, since the earlier results were made
  // without it.
  if (FSchemaPatch->Loaded()) PreparePackages(false);
}

void TInstallationManager::SynchronizeFeatureStates(const TInstallationFeatures& FeaturesSrc,
                                                    const TInstallationFeatures& FeaturesDst) {
  // Keeps the target tree consistent: a selected feature selects all its ancestors, a deselected
  // one clears all its descendants. Features are handled in enumeration order, so a child selected
  // later turns its ancestors on again. Source features without a namesake change nothing.
  FeaturesSrc.Enumerate([&](TInstallationFeature& source) {
    TInstallationFeature* target = FeaturesDst.FindByName(source.Name());
    if (!target) return;
    if (source.Selected()) {
      for (TInstallationFeature* feature = target; feature; feature = feature->ParentFeature())
        feature->SetSelected(true);
    } else {
      target->SetSelected(false);
      target->Features().Enumerate([](TInstallationFeature& child) { child.SetSelected(false); });
    }
  });
}

std::vector<std::string> TInstallationManager::GetExtensionHrids() {
  std::vector<std::string> hrids;
  GetSchemaAnyNotEmpty().Features().Enumerate([&](TInstallationFeature& feature) {
    for (const TInstallationExtension* extension : feature.Extensions()) hrids.push_back(extension->HRID());
  });
  return hrids;
}

std::string TInstallationManager::ExtensionRegistryFileName() {
  return rt::Path::Combine(GetTargetLocations(TFileBase::CommonSettings), "Extensions\\ExtensionsRegistry.xml");
}

void TInstallationManager::WithExtensionRegistry(
    const std::function<void(TExtensionRegistry& Registry, const std::string& FileName)>& Use) {
  std::string fileName = ExtensionRegistryFileName();
  // Held while the file is loaded and during Use, so a change made by loading, editing and saving
  // cannot mix with another one made through this method. The mutex is not recursive: Use must not
  // call this method again.
  std::lock_guard guard(FExtRegistryCS);
  TExtensionRegistry registry;
  if (win::FileExists(fileName)) registry.LoadFromFile(fileName);
  // A missing file gives an empty registry. Nothing is saved here; a Use that changes the registry
  // has to write it to the given file name itself.
  Use(registry, fileName);
}

void TInstallationManager::AddRegisteredExtensions() {
  WithExtensionRegistry([this](TExtensionRegistry& registry, const std::string&) {
    for (const TProductExtension* extension : registry.Extensions())
      FAdditionalExtensions.try_emplace(extension->HRID, std::string());
  });
}

void TInstallationManager::LoadXDelta(std::string_view XDeltaDllPath) { FXDelta = std::make_unique<TXDelta>(XDeltaDllPath); }

void TInstallationManager::UnloadXDelta() { FXDelta.reset(); }

void TInstallationManager::SetNGenFiles(std::string_view ExeConfigSource, std::string_view Plimsar) {
  FNGenExeConfigSource = ExeConfigSource;
  FNGenPlimsar = Plimsar;
}

void TInstallationManager::CancelInstallation() {
  rt::Log("Cancel installation");
  // Only asks the workers to stop and returns at once; they end when they next look at the flag.
  FCancelled = true;
  if (app::EventLoop::Exists()) app::EventLoop::RemoveQueuedCalls(this);
}

void TInstallationManager::SuspendInstallation() {
  rt::Log("Suspend installation");
  // Workers do not stop here but at their next WaitWhileSuspended, so an operation already under
  // way is carried on until then.
  FSuspended = true;
}

void TInstallationManager::ResumeInstallation() {
  rt::Log("Resume installation");
  FSuspended = false;
}

std::string TInstallationManager::EULADownloadError() const {
  std::lock_guard guard(FEULALock);
  return FEULADownloadError;
}

bool TInstallationManager::WaitWhileSuspended(bool AlsoOnDownloadFailure) {
  while (FSuspended && !FCancelled) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // A cancel ends the pause within about 100 ms. A failed download does not: it is looked at only
  // once the pause is over.
  return FCancelled || (AlsoOnDownloadFailure && FDataDownloadFailed);
}

void TInstallationManager::StartThread(std::string_view Context, std::function<void()> Body) {
  // Shared between the thread and its entry in FThreads, so the flag stays valid for both
  // whichever goes first.
  auto finished = std::make_shared<std::atomic<bool>>(false);
  try {
    std::thread thread([body = std::move(Body), finished] {
      try {
        body();
      } catch (...) {
        // Each body reports its own failures; what still escapes must not end the process.
        rt::LogException("TInstallationManager.WorkerThread");
      }
      // Set after a failed body as well, otherwise WorkersEnded would never become true. The flag
      // comes before the wake, so that a main thread woken by it already finds the worker
      // finished.
      finished->store(true);
      if (app::EventLoop::Exists()) app::EventLoop::Wake();
    });
    FThreads.push_back({std::move(thread), finished});
  } catch (const std::system_error& e) {
    // The system could not start a thread, so the body has not run. The caller gets the failure as
    // the engine's own exception type.
    rt::LogPair(Context, e.what(), rt::kLogLevelError);
    throw rt::Exception(e.what());
  }
}

bool TInstallationManager::WorkersEnded() const {
  // True also when no worker was started or all have been taken out of the list.
  return std::all_of(FThreads.begin(), FThreads.end(), [](const TWorkerThread& t) { return t.Finished->load(); });
}

// With All the call blocks until each thread has ended, hence the wait before it in StopWorkers.
// Otherwise only threads that have set their flag are joined, which takes no more than a moment.
void TInstallationManager::CloseThreadHandles(bool All) {
  for (auto it = FThreads.begin(); it != FThreads.end();) {
    if (All || it->Finished->load()) {
      // Must precede the erase: destroying a thread that is still joinable ends the process.
      if (it->Thread.joinable()) it->Thread.join();
      it = FThreads.erase(it);
    } else {
      ++it;
    }
  }
}

// Done is evaluated again and again, so it should be quick and free of side effects. Threads other
// than the main one have no messages to serve and simply look every 10 ms.
void TInstallationManager::WaitUntil(const std::function<bool()>& Done) {
  if (!app::EventLoop::IsMainThread()) {
    while (!Done()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return;
  }
  // A loop that was asked to terminate no longer waits for events; the workers' calls are still served.
  while (!app::EventLoop::RunUntil(Done)) {
    app::EventLoop::ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void TInstallationManager::WaitForDataDownload() {
  // Waits for the count of active download workers to reach 0, not for success: the caller still
  // has to ask DataDownloadFailed. The ended threads stay in FThreads until CloseThreadHandles
  // joins them.
  WaitUntil([this] { return !DownloadInProgress(); });
}

void TInstallationManager::WaitForInstallation() {
  // As with the download, the end of the wait says nothing about the outcome, which
  // InstallationFailed tells.
  WaitUntil([this] { return !InstallationInProgress(); });
}

}  // namespace quenor::engine
