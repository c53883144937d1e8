// Native images: after a successful installation the install worker removes the images of deleted
// assemblies and queues generation for the new ones with four workers, then lets the generator work off
// its queue.
#include <thread>

#include "engine/installation/InstallationManager.h"
#include "engine/installation/NGenHelper.h"
#include "engine/installation/RollbackItems.h"
#include "platform/core/text/DateTime.h"
#include "platform/core/files/Files.h"
#include "platform/core/text/TStringList.h"
#include "runtime/text/DateTimeUtils.h"
#include "runtime/files/FSUtils.h"
#include "runtime/diagnostics/Logger.h"

namespace quenor::engine {

namespace {

constexpr int kNativeImageWorkers = 4;
constexpr std::string_view kExeConfigProgram = "q7info.exe";

// The queue's own empty() takes no lock, so it is held here. The answer may be outdated once the
// lock is released.
bool QueueEmpty(TLockQueue<std::string>& queue) {
  std::lock_guard guard(queue.Lock());
  return queue.empty();
}

}  // namespace

// Runs the whole update: pause the generator's service, remove and queue images, resume the
// service, then execute the queue. Errors are logged and not passed on, so native images cannot
// fail the installation.
void TInstallationManager::UpdateNativeImages() {
  rt::Log("Updating native images");
  bool noInstalls = QueueEmpty(FNGenInstallFiles);
  if (noInstalls && QueueEmpty(FNGenUninstallFiles)) {
    rt::Log("No files to update native images, skipping");
    return;
  }
  bool removeOnly = noInstalls;
  // Generation needs the config source, removal does not. When assemblies wait for generation and
  // the source is missing, the whole update ends here, removals included.
  if (!removeOnly && (FNGenExeConfigSource.empty() || !win::FileExists(FNGenExeConfigSource))) {
    rt::Log("No ExeConfig file for NGEN, native images generation is not possible");
    return;
  }
  if (GUIConnector()) {
    std::string status = removeOnly ? "Removing native images" : "Optimizing startup performance";
    Queue([this, status] {
      // The connector is fetched again because this runs later, when it may be gone; the status
      // text is captured by value for the same reason.
      if (auto connector = GUIConnector()) connector->UpdateInstallStatus(status, "Please wait...");
    });
  }
  try {
    win::TDateTime start = win::Now();
    std::string exeConfig = removeOnly ? std::string() : PrepareExeConfig();
    FNGen = std::make_unique<TNGenHelper>(IsWin64Installation(), exeConfig, FNGenPlimsar, "");
    FNGen->ServicePause();
    try {
      if (!QueueEmpty(FNGenUninstallFiles) && FNGen->BatchRemoveAvailable()) BatchRemoveNativeImages();
      // A batch removal has emptied the uninstall queue by now, so with no assemblies to generate
      // no workers are started.
      if (!QueueEmpty(FNGenInstallFiles) || !QueueEmpty(FNGenUninstallFiles)) RunNativeImageWorkers();
    } catch (...) {
      // The service is resumed on failure too, or it would stay paused after the run.
      FNGen->ServiceContinue();
      throw;
    }
    FNGen->ServiceContinue();
    if (!removeOnly) {
      rt::Log(FWaitForNGenUpdate ? "Execute NGEN queued operations" : "Execute NGEN queued operations (asynchronously)");
      FNGen->ExecuteQueuedItems(FWaitForNGenUpdate);
    }
    rt::LogFmt("Native images updated in %s", {rt::FormatTimeStamp(win::Now() - start)});
  } catch (...) {
    rt::LogException("TInstallationManager.UpdateNativeImages");
  }
  // Workers use FNGen without a lock; that holds because RunNativeImageWorkers joins them all
  // before it returns or throws.
  FNGen.reset();
}

// Puts a copy of the config source into the programs folder as q7info.exe, with the main program's
// config beside it as q7info.exe.config, and returns the path that the generator gets as
// /ExeConfig. Each roll-back state is added before its file is written, so that it can capture
// what was there.
std::string TInstallationManager::PrepareExeConfig() {
  std::string programs = GetTargetLocations(TFileBase::Programs);
  std::string target = rt::Path::Combine(programs, kExeConfigProgram);
  // Recorded whether or not roll-back is on, so that a failed run restores what was there.
  FRollback->Add(std::make_unique<TFileState>(TFileBase::Programs, std::string(kExeConfigProgram)));
  MakeJournaled(target, [&](const std::string& At) { rt::CopyFileOverwrite(FNGenExeConfigSource, At); });
  FRollback->Add(std::make_unique<TFileState>(TFileBase::Programs, std::string(kExeConfigProgram) + ".config"));
  std::string productConfig = rt::Path::Combine(programs, GetSchemaAnyNotEmpty().Settings().MainExeFileName() + ".config");
  MakeJournaled(target + ".config", [&](const std::string& At) { rt::CopyFileOverwrite(productConfig, At); });
  return target;
}

// Hands the queued removals over as one list. An error is only logged, so generation still
// follows, but the names already taken are no longer in the queue for the workers.
void TInstallationManager::BatchRemoveNativeImages() {
  try {
    rt::Log("Batch remove native images");
    win::TStringList names;
    std::string name;
    while (FNGenUninstallFiles.TryDequeue(name)) names.Add(rt::RemoveLongPathPrefix(name));
    FNGen->BatchRemoveNativeImages(names);
  } catch (...) {
    rt::LogException("TInstallationManager.UpdateNativeImages");
  }
}

void TInstallationManager::RunNativeImageWorkers() {
  std::vector<std::thread> workers;
  try {
    for (int i = 0; i < kNativeImageWorkers; ++i) {
      // Counted before the thread starts, as the worker lowers the count when it ends; a thread
      // that fails to start is uncounted below.
      ++FNGenThreadCount;
      try {
        workers.emplace_back([this] { UpdateNativeImagesWorker(); });
      } catch (const std::system_error& e) {
        --FNGenThreadCount;
        rt::LogPair("TInstallationManager.UpdateNativeImages", e.what(), rt::kLogLevelError);
        throw rt::Exception(e.what());
      }
    }
  } catch (...) {
    // Destroying a joinable std::thread ends the process, so the workers already started are
    // joined first. They finish the queues before the error goes on.
    for (auto& worker : workers) worker.join();
    throw;
  }
  for (auto& worker : workers) worker.join();
}

// Several workers run this at once; TryDequeue hands each queued item to one of them. A worker
// starts on generation when no removals are left to take, though another may still be busy with
// its last one. Errors are caught per item, so one bad assembly does not stop the rest.
void TInstallationManager::UpdateNativeImagesWorker() {
  rt::Log("UpdateNativeImagesWorker started");
  std::string name;
  while (FNGenUninstallFiles.TryDequeue(name)) {
    try {
      rt::LogFmt("Remove native image for %s", {name});
      FNGen->RemoveNativeImage(rt::RemoveLongPathPrefix(name));
    } catch (...) {
      rt::LogException("TInstallationManager.UpdateNativeImagesWorker");
    }
  }
  while (FNGenInstallFiles.TryDequeue(name)) {
    try {
      rt::LogFmt("Generate native image for %s", {name});
      // Passing true for Queue only enlists the assembly with the generator; UpdateNativeImages
      // has the queue executed after the workers end.
      FNGen->GenerateNativeImage(rt::RemoveLongPathPrefix(name), true, static_cast<std::uint32_t>(FNGenPriority));
    } catch (...) {
      rt::LogException("TInstallationManager.UpdateNativeImagesWorker");
    }
  }
  --FNGenThreadCount;
  rt::Log("UpdateNativeImagesWorker finished");
}

}  // namespace quenor::engine
