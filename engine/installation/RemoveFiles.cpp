// The install worker's removal of files no longer wanted: folder by folder, deepest first, each folder
// taken away once it holds no files.
#include <algorithm>
#include <optional>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/archives/ArchiveEntryName.h"
#include "engine/installation/InstallationAnalyzer.h"
#include "engine/installation/InstallationManager.h"
#include "engine/installation/JobsAhead.h"
#include "engine/installation/ManagedAssembly.h"
#include "engine/installation/RollbackItems.h"
#include "engine/schema/InstallationFileKeys.h"
#include "engine/shared/RetryBlock.h"
#include "platform/core/files/DeleteFilesInFolder.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/StorageOrder.h"
#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileHelpers.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/FileUtil.h"
#include "runtime/files/PathContainment.h"
#include "runtime/text/Format.h"

namespace quenor::engine {

namespace {

// Deleting is mostly the file system's own work, which scales with threads in separate folders only so far.
constexpr unsigned kMostRemovalThreads = 8;

// The files of one folder in the order their records lie on disk, so that removing many sweeps the file
// system's records once; files not on disk come first. A few files are not worth listing the folder.
void SortByStorageOrder(std::vector<const TPackageFile*>& files, const std::string& folder) {
  constexpr std::size_t kWorthListing = 64;
  if (files.size() < kWorthListing) return;
  std::unordered_map<std::string, std::size_t, win::TextHashNoCase, win::TextEqualNoCase> place;
  std::size_t next = 1;
  for (std::string& name : win::NamesInStorageOrder(folder)) place.emplace(std::move(name), next++);
  std::vector<std::pair<std::size_t, const TPackageFile*>> ranked;
  ranked.reserve(files.size());
  for (const TPackageFile* file : files) {
    auto found = place.find(rt::ExtractFileName(file->Path()));
    ranked.emplace_back(found == place.end() ? 0 : found->second, file);
  }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < files.size(); ++i) files[i] = ranked[i].second;
}

// Whether any file lies in the folder or below it.
bool HoldsFiles(const std::string& folder) {
  std::vector<std::string> files;
  rt::ListFiles(folder, true, files);
  return !files.empty();
}

}  // namespace

// One folder of the walk and the files to remove from it.
struct TInstallationManager::TRemovalFolder {
  std::string Key;   // the folder part of the files' keys
  std::string Path;  // long-path form, no trailing delimiter
  std::string Link;  // a link planted below the target folder on the way to it, if any
  std::vector<const TPackageFile*> Files;
};

// What the threads ahead of the walk did in one folder, file by file.
struct TInstallationManager::TDeletedAhead {
  std::vector<bool> Deleted;
  std::vector<bool> Managed;  // a managed assembly, found so before it went
};

std::string TInstallationManager::RemovalTarget(const TPackageFile& File) {
  return rt::AddLongPathPrefix(rt::Path::Combine(GetTargetLocations(File.Base()), File.Path()));
}

bool TInstallationManager::RemoveFiles(std::int64_t& Progress) {
  rt::Log("Removing files");
  // The files by folder, each folder once whatever the case of its name.
  std::vector<TPackageFile> files;
  std::vector<TRemovalFolder> folders;
  {
    std::lock_guard guard(FAnalyzer->FilesToRemove().Lock());
    files.reserve(FAnalyzer->FilesToRemove().size());
    std::unordered_map<std::string, std::size_t, win::TextHashNoCase, win::TextEqualNoCase> byFolder;
    for (const auto& [key, file] : FAnalyzer->FilesToRemove()) {
      files.push_back(*file);
      auto [found, added] = byFolder.try_emplace(rt::ExtractFilePath(key), folders.size());
      if (added) folders.emplace_back().Key = found->first;
      folders[found->second].Files.push_back(&files.back());
    }
  }
  // Deeper folders sort after their parents, so the walk in reverse order empties them first; a folder is
  // asked once whether it holds files, after the last of its files is gone.
  std::sort(folders.begin(), folders.end(),
            [](const TRemovalFolder& a, const TRemovalFolder& b) { return win::CompareText(a.Key, b.Key) > 0; });
  for (TRemovalFolder& folder : folders) {
    const TPackageFile& sample = *folder.Files.front();
    folder.Path = rt::ExcludeTrailingPathDelimiter(rt::ExtractFilePath(RemovalTarget(sample)));
    // Behind a link planted below the target folder lies what is not the product's.
    folder.Link = FindLinkBelow(GetTargetLocations(sample.Base()), rt::ExtractFilePath(sample.Path()));
    // Nor is what lies behind a base folder someone replaced by a link out of the machine.
    if (folder.Link.empty() && !rt::StaysInMachine(folder.Path)) folder.Link = rt::LinkOutOfMachine(folder.Path);
  }

  // Without a roll-back nothing is kept, so threads ahead of the walk delete the plain files of the folders
  // to come; the walk still logs and reports every file in order, and takes the careful way for the files
  // they left (held open, read-only, a link...) and for the folders themselves.
  std::vector<TDeletedAhead> ahead(folders.size());
  std::optional<TJobsAhead> jobs;
  if (!FRollbackEnabled)
    jobs.emplace(
        folders.size(), std::min(std::max(std::thread::hardware_concurrency(), 1u), kMostRemovalThreads),
        [&](std::size_t i) { ahead[i] = DeleteAhead(folders[i]); }, [this] { return WaitWhileSuspended(); });

  // The special folders, read once for all the folders taken away below: each reading costs registry reads.
  const rt::TProtectedFolders protectedFolders;
  // A run that installs nothing made none of the files a folder still holds after its removal; a build's
  // removal takes its setup's own files from there yet, and says itself what stays.
  const bool installsNothing = FAnalyzer->PackagesToAdd().Count() == 0 && FAnalyzer->ExtensionsToAdd().Count() == 0;
  const bool saysWhatStays = installsNothing && !FFoldersJudgedLater;
  for (std::size_t i = 0; i < folders.size(); ++i) {
    TRemovalFolder& folder = folders[i];
    const bool ran = jobs && jobs->WaitFor(i);
    if (!ran && folder.Link.empty()) SortByStorageOrder(folder.Files, folder.Path);
    for (std::size_t j = 0; j < folder.Files.size(); ++j) {
      const TPackageFile& file = *folder.Files[j];
      if (ran && ahead[i].Deleted[j]) {
        if (WaitWhileSuspended()) return false;
        ReportRemoved(file, ahead[i].Managed[j], Progress);
      } else if (!RemoveFile(file, folder.Link, Progress)) {
        return false;
      }
    }
    if (!folder.Link.empty()) continue;
    bool done = RepeatUntilDone("TInstallationManager.RemoveFiles", true, [&] {
      if (!rt::FolderExists(folder.Path)) return;
      if (HoldsFiles(folder.Path)) {
        if (saysWhatStays)
          rt::LogFmt("Leaving folder %s in place: it holds files this run did not make",
                     {rt::RemoveLongPathPrefix(folder.Path)});
        return;
      }
      if (FRollbackEnabled) FRollback->Add(std::make_unique<TDirectoryState>(folder.Path));
      rt::LogFmt("Deleting directory %s", {folder.Path});
      TRetryBlock::ExecuteOperation(
          "TInstallationManager.RemoveFiles", 10, 50,
          [&] {
            // What holds no file may still hold a link someone planted: that and its folders stay.
            protectedFolders.CheckSafeToDelete(folder.Path);
            if (!rt::RemoveEmptyFolders(folder.Path))
              rt::LogFmt("Leaving folder %s in place: it holds files this run did not make",
                         {rt::RemoveLongPathPrefix(folder.Path)});
          },
          {}, FTiming.RetryDelay);
    });
    if (!done) return false;
  }
  return true;
}

TInstallationManager::TDeletedAhead TInstallationManager::DeleteAhead(TRemovalFolder& Folder) {
  TDeletedAhead result;
  result.Managed.assign(Folder.Files.size(), false);
  if (!Folder.Link.empty()) {
    result.Deleted.assign(Folder.Files.size(), false);
    return result;
  }
  SortByStorageOrder(Folder.Files, Folder.Path);
  std::vector<std::string> names;
  names.reserve(Folder.Files.size());
  for (std::size_t j = 0; j < Folder.Files.size(); ++j) {
    const TPackageFile& file = *Folder.Files[j];
    names.push_back(rt::ExtractFileName(file.Path()));
    if (FNGenEnabled && file.Base() == TFileBase::Programs) result.Managed[j] = IsManagedAssembly(RemovalTarget(file));
  }
  result.Deleted.assign(Folder.Files.size(), true);
  for (std::size_t left : win::DeleteFilesInFolder(Folder.Path, names)) result.Deleted[left] = false;
  return result;
}

void TInstallationManager::ReportRemoved(const TPackageFile& File, bool Managed, std::int64_t& Progress) {
  const std::string target = RemovalTarget(File);
  Progress += 1000;
  ReportInstallProgress("Removing files", DisplayFolder(File.Base(), File.Path()), Progress);
  if (Managed) {
    std::lock_guard guard(FNGenUninstallFiles.Lock());
    FNGenUninstallFiles.push(target);
  }
  rt::LogFmt("Deleting file %s", {target});
}

bool TInstallationManager::RemoveFile(const TPackageFile& File, const std::string& Link, std::int64_t& Progress) {
  return RepeatUntilDone("TInstallationManager.RemoveFiles", true, [&] {
    std::string target = RemovalTarget(File);
    std::int64_t newProgress = Progress + 1000;
    ReportInstallProgress("Removing files", DisplayFolder(File.Base(), File.Path()), newProgress);
    if (FNGenEnabled && File.Base() == TFileBase::Programs && IsManagedAssembly(target)) {
      std::lock_guard guard(FNGenUninstallFiles.Lock());
      FNGenUninstallFiles.push(target);
    }
    if (!Link.empty()) {
      rt::LogFmt("Not deleting file %s through the link %s", {rt::RemoveLongPathPrefix(target), Link});
    } else if (const win::DWORD attributes = win::GetFileAttributes(target);
               attributes != win::INVALID_FILE_ATTRIBUTES && !(attributes & win::FILE_ATTRIBUTE_DIRECTORY)) {
      if (rt::IsFileLocked(target, attributes))
        throw rt::Exception(
            rt::Format("Cannot remove \"%s\", it is opened by some process.", {rt::RemoveLongPathPrefix(target)}));
      if (FRollbackEnabled) FRollback->Add(std::make_unique<TFileState>(File.Base(), File.Path()));
      rt::LogFmt("Deleting file %s", {target});
      rt::DeleteFileIfExists(target);
    }
    Progress = newProgress;
  });
}

}  // namespace quenor::engine
