// The four download workers: each takes the next package, then the next extension, then the
// preferences, fetches it through its own locator and checks it.
#include "engine/locators/DownloadWorker.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "engine/locators/ExtensionRegistry.h"
#include "engine/locators/HttpDownloadFile.h"
#include "engine/locators/OfflineFileLocator.h"
#include "engine/installation/InstallationAnalyzer.h"
#include "engine/schema/InstallationFileKeys.h"
#include "engine/installation/InstallationManager.h"
#include "engine/archives/MD5.h"
#include "engine/shared/RetryBlock.h"
#include "runtime/text/ClassNames.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/DisplayPath.h"
#include "runtime/files/FSUtils.h"
#include "runtime/diagnostics/Logger.h"
#include "webservices/http/HttpFactory.h"
#include "webservices/http/ProxyLogin.h"

namespace quenor::engine {

namespace {

// Also the limit of connections per server, so that every worker can have a transfer running at
// the same time.
constexpr int kDownloadWorkers = 4;
// Attempts made inside one retry block, with the pause below between them. The three retry counts
// that follow are a separate, outer level: they go to the error handler once a whole block has
// failed.
constexpr int kFetchAttempts = 3;
constexpr int kFetchDelayMs = 1000;
constexpr std::int32_t kPackageRetries = 5;
constexpr std::int32_t kExtensionRetries = 15;
constexpr std::int32_t kPreferencesRetries = 5;

// Length of one slice of the pause between attempts, and so roughly the longest time a cancel goes
// unnoticed there.
constexpr int kCancelCheckMs = 50;

// Runs a locator fetch through a retry block. A cancel is no failure: a fetch it broke off gives nothing,
// so it is neither logged nor tried again, and the pause between two attempts ends with it. The caller
// looks at the cancel flag before it looks at the file. A proxy's demand that ended the fetch (its question
// cancelled, or nobody to answer it) is not tried again either: another attempt would only meet it anew;
// nor is a file the download could not write, which no connection mends.
template <typename Fetch>
rt::ComPtr<IReleasedFile> FetchUnlessCancelled(std::string_view Context, const TEngineTiming& Timing,
                                               const std::atomic<bool>& Cancelled, Fetch&& fetch) {
  // Carries an error past the retry block. The fetch returns null in its place, which the block
  // does not treat as a failure to repeat, and the error is raised again afterwards.
  std::exception_ptr ended;
  auto file = TRetryBlock::ExecuteOperation(
      Context, kFetchAttempts, kFetchDelayMs,
      [&]() -> rt::ComPtr<IReleasedFile> {
        // The cancel may have come during the pause, so it is looked at before each new attempt.
        if (Cancelled) return nullptr;
        try {
          return fetch();
        } catch (const ws::EProxyLoginEnded&) {
          ended = std::current_exception();
          return nullptr;
        } catch (const EDownloadFileError&) {
          ended = std::current_exception();
          return nullptr;
        } catch (...) {
          // Once cancelled, an error is taken as the result of breaking off and is dropped.
          if (Cancelled) return nullptr;
          throw;
        }
      },
      {},
      [&](int delayInMs) {
        // Sleeps in slices: a delay of 120 ms is spent as 50, 50 and 20, and the loop stops after
        // the slice in which the cancel came.
        for (int waited = 0; waited < delayInMs && !Cancelled; waited += kCancelCheckMs)
          Timing.RetryDelay(std::min(kCancelCheckMs, delayInMs - waited));
      });
  // Has to come before the return, or the caller would see null and report the file as missing.
  if (ended) std::rethrow_exception(ended);
  return file;
}

// A failure that outlasts the retry block becomes the user's message.
template <typename Fetch>
rt::ComPtr<IReleasedFile> FetchWithRetryBlock(std::string_view Context, const TEngineTiming& Timing,
                                              const std::atomic<bool>& Cancelled, std::string_view FailureFormat,
                                              std::string_view Subject, Fetch&& fetch) {
  try {
    return FetchUnlessCancelled(Context, Timing, Cancelled, std::forward<Fetch>(fetch));
  } catch (const ws::EProxyLoginEnded&) {
    throw;  // its text says what happened; the engine knows it by its type
  } catch (const EDownloadFileError&) {
    throw;  // its text names the file and the cause, which is not the connection
  } catch (const std::exception& e) {
    // FailureFormat must match Subject: with an empty Subject it has one placeholder, for the
    // error; otherwise it has two, the subject first.
    if (Subject.empty()) throw rt::Exception(rt::Format(FailureFormat, {e.what()}));
    throw rt::Exception(rt::Format(FailureFormat, {Subject, e.what()}));
  }
}

}  // namespace

// DownloadUrl's cancel query ends up here, so a transfer can be stopped even when it sends no
// progress.
bool TFileLocatorProgress::Cancelled() { return FInstallManager.FCancelled; }

// Position counts from the start of the file, while the connector is given differences: 100 and
// then 250 are sent as 100 and 150. If a repeated download starts over, the difference is negative
// and takes back what the failed attempt had added: 300 followed by 50 sends -250.
void TFileLocatorProgress::OnProgress(bool& Cancel, std::int64_t Position, std::int64_t) {
  Cancel = FInstallManager.FCancelled;
  if (Cancel) return;
  auto connector = FInstallManager.GUIConnector();
  if (!connector) return;
  std::int64_t delta = Position - FProgressLast;
  FProgressLast = Position;
  // The queued call can run after this method has returned, so connector and delta are captured by
  // value.
  FInstallManager.Queue([connector, delta] { connector->UpdateDownloadProgress(delta); });
}

// Clears the state of the previous run before the first thread starts, since the workers read the
// cancel flag and set the failure flag as soon as they run.
void TInstallationManager::StartDataDownload() {
  GetSchemaAnyNotEmpty();
  FDataDownloadFailed = false;
  FCancelled = false;
  FRetryDeclined = false;
  {
    // The workers note the digests of the files they find whole; the install worker those it writes.
    std::lock_guard guard(FFileDigestsLock);
    FFileDigests.clear();
  }
  ws::SetMaxConnectionsPerServer(kDownloadWorkers);
  for (int i = 0; i < kDownloadWorkers; ++i) {
    // Raised before the thread starts, because the worker lowers it when it ends. Raised
    // afterwards, it could be lowered first by a quick worker and give a wrong count.
    ++FDownloadingCount;
    try {
      StartThread("TInstallationManager.StartDataDownload", [this] { GetReleasedFiles(); });
    } catch (...) {
      // A thread that did not start will not lower the count, so that is done here. Workers
      // already started carry on.
      --FDownloadingCount;
      throw;
    }
  }
}

// One index runs over two lists laid end to end. With 3 packages to add and 2 to check, indexes 0
// to 2 are the first list, and 3 and 4 are entries 0 and 1 of the second, with Check set. The lock
// makes reading and advancing the index one step, so no package is given to two workers.
bool TInstallationManager::GetPackageToDownload(TInstallationPackage*& Package, bool& Check) {
  std::lock_guard guard(FDownloadCS);
  const TInstallationPackages& packages = FAnalyzer->PackagesToAdd();
  const TInstallationPackages& checked = FAnalyzer->PackagesToCheck();
  if (FPackageToDownload >= packages.Count() + checked.Count()) return false;
  Check = FPackageToDownload >= packages.Count();
  Package = Check ? checked[FPackageToDownload - packages.Count()] : packages[FPackageToDownload];
  ++FPackageToDownload;
  return true;
}

// Hands out each extension once, under the same lock as the packages. A worker gets here when no
// package is left to take, though others may still be downloading theirs.
bool TInstallationManager::GetExtensionToDownload(TInstallationExtension*& Extension) {
  std::lock_guard guard(FDownloadCS);
  const TInstallationExtensions& extensions = FAnalyzer->ExtensionsToAdd();
  if (FExtensionToDownload >= extensions.Count()) return false;
  Extension = extensions[FExtensionToDownload++];
  return true;
}

// There is one preferences file at most. The flag is raised under the lock and not lowered here,
// so one worker gets the identifier and its next call returns false.
bool TInstallationManager::GetPreferencesToDownload(std::string& PreferencesId) {
  std::lock_guard guard(FDownloadCS);
  if (FPreferencesId.empty() || FPreferencesDownloadInProgress) return false;
  FPreferencesDownloadInProgress = true;
  PreferencesId = FPreferencesId;
  return true;
}

// The body of one worker thread. The first failure ends all three loops of this worker; the others
// are not stopped by it and go on taking work. No exception leaves the method, and the count is
// lowered on both paths.
void TInstallationManager::GetReleasedFiles() {
  rt::Log("GetReleasedFiles started");
  try {
    // Each worker has its own locator and progress object, so the position last reported belongs
    // to one transfer at a time.
    rt::ComPtr<IFileLocator> locator = CreateFileLocator();
    auto progress = rt::CreateInterfaced<TFileLocatorProgress>(*this);
    locator->SetProgress(progress);
    bool failed = false;
    TInstallationPackage* package = nullptr;
    bool check = false;
    while (!failed && GetPackageToDownload(package, check)) {
      progress->StartFileDownload();
      // There is nothing to fetch for an empty archive, but its size is still reported as done so
      // that the total adds up.
      if (IsEmptyPackageArchive(package->UncompressedFilesSize(), package->CompressedFilesSize())) {
        bool cancel = false;
        progress->OnProgress(cancel, package->CompressedFilesSize(), package->CompressedFilesSize());
      } else {
        failed = !GetReleasedFile(*locator, *package, check);
      }
      progress->FinishFileDownload();
    }
    TInstallationExtension* extension = nullptr;
    while (!failed && GetExtensionToDownload(extension)) {
      progress->StartFileDownload();
      failed = !GetReleasedExtension(*locator, *extension);
      if (!failed) {
        bool cancel = false;
        // Brings the progress up to the size declared for the extension, including when it was
        // skipped. With 1000 declared and 400 reported so far, another 600 is sent.
        progress->OnProgress(cancel, extension->CompressedFilesSize(), extension->CompressedFilesSize());
      }
      progress->FinishFileDownload();
    }
    std::string preferencesId;
    while (!failed && GetPreferencesToDownload(preferencesId)) {
      progress->StartFileDownload();
      failed = !GetPreferences(*locator, preferencesId);
      progress->FinishFileDownload();
    }
    // Detaches the progress object, which refers back to this manager, from the locator once the
    // work is done.
    locator->SetProgress(nullptr);
    // The flag is only ever raised here, so a worker that succeeds does not hide the failure of
    // another.
    if (failed) FDataDownloadFailed = true;
  } catch (...) {
    rt::LogException("TInstallationManager.GetReleasedFiles");
    // Set before the error is passed on, since the handler may itself raise.
    FDataDownloadFailed = true;
    try {
      HandleErrorMultithread(std::current_exception());
    } catch (...) {
      // Nobody to tell: the failure is logged and the flag set.
    }
  }
  // Comes after the failure flag has been set, so that whoever waits for the count to reach zero
  // finds the outcome already recorded.
  --FDownloadingCount;
  rt::Log("GetReleasedFiles finished");
}

// Runs Fetch until it returns, or until a cancel or the error handler ends the loop. Fetch reports
// problems by raising, and the whole of it runs again on a retry, so what it does before raising
// must bear repeating. False means that the worker should stop.
bool TInstallationManager::DownloadWithRetry(std::string_view Context, std::int32_t RetryCount,
                                             const std::function<bool()>& Fetch) {
  for (;;) {
    // Checked before every attempt, so a suspended installation starts no new download; a true
    // result ends the work.
    if (WaitWhileSuspended(true)) return false;
    try {
      return Fetch();
    } catch (...) {
      // Cancelled, the worker just stops: there is nothing to report and nothing to retry.
      if (FCancelled) return false;
      rt::LogException(Context);
      // Starts as false, so nothing is repeated unless the handler asks for it.
      bool retry = false;
      HandleErrorRetryMultithread(std::current_exception(), retry, TExtraOption::xoOfflineInstaller, RetryCount);
      if (!retry) return false;
    }
  }
}

// Fetches a package and proves it in steps, the cheapest first: present, right size, right
// checksum. A package that is only to be checked is then compared with the installed files. The
// path is recorded last, so FReleasedFiles does not receive a package that failed a step.
bool TInstallationManager::GetReleasedFile(IFileLocator& Locator, const TInstallationPackage& Package, bool Check) {
  constexpr std::string_view context = "TInstallationManager.GetReleasedFile";
  return DownloadWithRetry(context, kPackageRetries, [&] {
    const std::string& name = Package.Name();
    rt::LogFmt("Retrieving package \"%s\" (FileId: %s, Size: %d)",
               {name, Package.FileId(), Package.CompressedFilesSize()});
    auto file = FetchWithRetryBlock(
        context, FTiming, FCancelled,
        "Unable to download package \"%s\". Possibly you do not have access rights for this version of product, or "
        "your Internet connection is broken.\r\n\r\nError details: %s",
        name, [&] { return Locator.GetReleasedFile(Package.FileId()); });
    // Has to come before the tests for a missing file: a cancelled fetch also gives null and would
    // be reported as a missing package.
    if (FCancelled) return false;
    // A package that did not change may ship no more (an update's may come as a patch only): its files are
    // then checked by their sizes and the digests kept of them, and only one missing or changed needs it.
    if (!file && Check && IsOfflineLocator()) {
      const std::string folder = rt::DisplayPath(GetSchemaAnyNotEmpty().Settings().LocatorParams());
      const std::vector<std::string> differing = FAnalyzer->InstalledFilesNotWhole(Package);
      // The message names the first file and counts the others: with three differing files it
      // shows one name and "and 2 more files".
      if (!differing.empty())
        throw rt::Exception(rt::Format(
            "Cannot put back %s%s: package \"%s\" (file identifier %s) is not in \"%s\".",
            {differing.front(),
             differing.size() > 1 ? rt::Format(" and %d more files", {static_cast<int>(differing.size() - 1)}) : "",
             name, Package.FileId(), folder}));
      rt::LogFmt("Package \"%s\" is not in \"%s\": its installed files were checked by the digests kept of them",
                 {name, folder});
      // Counts as success although no path is recorded for this package: its installed files are
      // whole, so the archive is not needed.
      return true;
    }
    std::string unreachable = rt::Format(
        "Unable to download package \"%s\". Check your Internet connection, disable antivirus, and inspect firewall "
        "settings.",
        {name});
    // Below each message of the medium, the file it means and what is wrong with it.
    if (!file) {
      if (IsOfflineLocator())
        throw rt::Exception(rt::Format(
            "Cannot find package in directory \"%s\". Please make sure installation files are available and retry "
            "to continue.\r\n\r\nPackage \"%s\" is not there: no file is named \"%s\".",
            {rt::DisplayPath(GetSchemaAnyNotEmpty().Settings().LocatorParams()), name,
             TOfflineFileLocator::PackageFileMask(Package.FileId())}));
      throw rt::Exception(unreachable);
    }
    std::string fileName = file->GetFileName();
    auto size = static_cast<std::int64_t>(rt::FileSizeByName(fileName));
    rt::LogFmt("Retrieved package \"%s\" (FileId: %s, Size: %d)", {name, Package.FileId(), Package.CompressedFilesSize()});
    // Compared before the checksum, which has to read the whole file.
    if (size != Package.CompressedFilesSize()) {
      rt::LogFmt("Package \"%s\" corrupted: expected size %d, actual size %d", {name, Package.CompressedFilesSize(), size});
      if (IsOfflineLocator())
        throw rt::Exception(rt::Format(
            "Package \"%s\" has invalid size. Please check the installation medium. If you have antivirus installed, "
            "disable it and retry.\r\n\r\n%s holds %d bytes where the package has %d.",
            {name, rt::DisplayPath(fileName), size, Package.CompressedFilesSize()}));
      // Online, a wrong size is reported in the same words as a failed download; offline, the
      // message above points to the medium.
      throw rt::Exception(unreachable);
    }
    std::string digest = FileMD5Hex(fileName);
    if (!SameMD5(digest, Package.MD5())) {
      rt::LogFmt("Package \"%s\" corrupted: expected checksum %s, actual checksum %s", {name, Package.MD5(), digest});
      throw rt::Exception(rt::Format(
          "Package \"%s\" is corrupted. Please check the installation medium. If you have antivirus installed, "
          "disable it and retry.\r\n\r\n%s has the checksum %s where the package has %s.",
          {name, rt::DisplayPath(fileName), digest, Package.MD5()}));
    }
    // The archive proved whole, each entry's CRC-32 is the content its file should have.
    if (Check) FAnalyzer->CheckInstalledFiles(Package, fileName);
    // The map is shared by all workers. The lock is taken after the long checks, so they do not
    // hold the others up.
    std::lock_guard guard(FReleasedFiles.Lock());
    FReleasedFiles.insert_or_assign(Package.FileId(), fileName);
    return true;
  });
}

// Compares versions as text, ignoring case, with no notion of older or newer: with "1.9"
// registered and "1.10" offered, the answer is no. An extension that is not registered gives false
// as well.
bool TInstallationManager::IsExtensionInstalled(const TProductExtension& Extension) {
  bool installed = false;
  WithExtensionRegistry([&](TExtensionRegistry& registry, const std::string&) {
    const TProductExtension* registered = registry.FindExtension(Extension.HRID);
    installed = registered && win::SameText(registered->Version, Extension.Version);
  });
  return installed;
}

// Looks up the record first, then fetches the file it points to. Returning true does not always
// mean that a file was downloaded: an extension already installed, or an additional one that may
// be skipped, also counts as done.
bool TInstallationManager::GetReleasedExtension(IFileLocator& Locator, const TInstallationExtension& Extension) {
  constexpr std::string_view context = "TInstallationManager.GetReleasedExtension";
  const std::string& hrid = Extension.HRID();
  return DownloadWithRetry(context, kExtensionRetries, [&] {
    rt::LogFmt("Retrieving extension \"%s\"", {hrid});
    std::unique_ptr<TProductExtension> record;
    rt::ComPtr<IReleasedFile> file;
    try {
      // For an additional extension the map may hold the identifier of a particular version; an
      // empty one means the latest, as for an extension not in the map.
      auto additional = FAdditionalExtensions.find(hrid);
      bool isAdditional = additional != FAdditionalExtensions.end();
      try {
        if (isAdditional && !additional->second.empty())
          record = Locator.GetExtensionByVersionGuid(additional->second);
        else
          record = Locator.GetLastExtension(hrid);
        // Null is turned into the same exception a locator raises for an unknown product, so both
        // cases meet the skip rule below.
        if (!record) throw EProductExtensionNotFound(rt::Format("Cannot find extension \"%s\".", {hrid}));
      } catch (const EProductExtensionNotFound&) {
        // Only an additional extension may be left out, and only with the setting on; otherwise
        // the error goes on to the handlers below.
        if (!isAdditional || !IgnoreLocatorErrorsForAdditionalExtensions) throw;
        rt::LogException(context);
        rt::LogFmt("Cannot get extension \"%s\", skipping", {hrid});
        return true;
      }
      // Asked as soon as the record gives a version and before the download, so an installed
      // version costs no transfer.
      if (IsExtensionInstalled(*record)) {
        rt::LogFmt("Extension \"%s\" version %s already installed, skipping", {hrid, record->Version});
        return true;
      }
      // Uses the inner fetch without its message, because the handler below words the failure for
      // the lookup and the download alike.
      file = FetchUnlessCancelled(context, FTiming, FCancelled, [&] { return Locator.GetReleasedExtension(*record); });
      if (FCancelled) return false;
    } catch (const ws::EProxyLoginEnded&) {
      // Keeps its type, like the file error below; the general handler would turn both into a
      // plain exception about the connection.
      throw;
    } catch (const EDownloadFileError&) {
      throw;
    } catch (const std::exception& e) {
      throw rt::Exception(rt::Format(
          "Unable to download extension \"%s\". Possibly you do not have access rights for this version of "
          "extension, or your Internet connection is broken.\r\n\r\nError details: %s",
          {hrid, e.what()}));
    }
    if (!file) {
      if (IsOfflineLocator())
        throw rt::Exception(rt::Format(
            "Cannot find extension in directory \"%s\". Please make sure installation files are available and retry "
            "to continue.",
            {rt::DisplayPath(GetSchemaAnyNotEmpty().Settings().LocatorParams())}));
      throw rt::Exception(rt::Format(
          "Unable to download extension \"%s\". Check your Internet connection, disable antivirus, and inspect "
          "firewall settings.",
          {hrid}));
    }
    std::string fileName = file->GetFileName();
    auto size = static_cast<std::int64_t>(rt::FileSizeByName(fileName));
    rt::LogFmt("Retrieved extension \"%s\" version %s, size %d", {hrid, record->Version, size});
    // Done before anything is recorded, so a file that makes the analysis raise leaves no entry in
    // either list.
    FAnalyzer->AnalyzeExtension(Extension, fileName);
    // Copied now because the record is moved away in the next block. The HRID asked for stands in
    // when the record has none.
    std::string recordHrid = record->HRID.empty() ? hrid : record->HRID;
    {
      // The block releases this lock before the next one is taken, so the two are not held
      // together.
      std::lock_guard guard(FExtensions.Lock());
      FExtensions.Add(std::move(record));
    }
    std::lock_guard guard(FReleasedFiles.Lock());
    // Extensions share this map with the packages, but their key is the HRID where packages use
    // the file identifier.
    FReleasedFiles.insert_or_assign(recordHrid, fileName);
    return true;
  });
}

// Works like the package download, but just an identifier is known beforehand, so there is no size
// or checksum to compare.
bool TInstallationManager::GetPreferences(IFileLocator& Locator, const std::string& PreferencesId) {
  constexpr std::string_view context = "TInstallationManager.GetPreferences";
  return DownloadWithRetry(context, kPreferencesRetries, [&] {
    rt::LogFmt("Retrieving preferences (PreferencesId: %s)", {PreferencesId});
    auto file = FetchWithRetryBlock(
        context, FTiming, FCancelled,
        "Unable to retrieve application preferences. Possibly you do not have access rights for this preferences, "
        "or your Internet connection is broken.\r\n\r\nError details: %s",
        {}, [&] { return Locator.GetPreferences(PreferencesId); });
    // As with packages, a cancel is looked at first, since it too leaves file null.
    if (FCancelled) return false;
    if (!file) {
      if (IsOfflineLocator())
        throw rt::Exception(rt::Format(
            "Cannot find application preferences in directory \"%s\". Please make sure installation files are "
            "available and retry to continue.",
            {rt::DisplayPath(GetSchemaAnyNotEmpty().Settings().LocatorParams())}));
      throw rt::Exception(
          "Unable to download application preferences. Check your Internet connection, disable antivirus, and "
          "inspect firewall settings.");
    }
    std::string fileName = file->GetFileName();
    rt::LogFmt("Retrieved preferences (PreferencesId: %s, Size: %d)",
               {PreferencesId, static_cast<std::int64_t>(rt::FileSizeByName(fileName))});
    // Written without a lock: GetPreferencesToDownload gives the identifier to a single worker.
    FPreferencesFile = fileName;
    return true;
  });
}

}  // namespace quenor::engine
