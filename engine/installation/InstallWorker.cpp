// The install worker: installs the packages file by file from their archives (patching files with
// deltas), installs and registers the extensions, removes what is no longer wanted, generates native
// images, and at the end restores everything it changed or deletes its backups.
#include <fcntl.h>

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/archives/ArchiveEntryName.h"
#include "engine/archives/MD5.h"
#include "engine/locators/ExtensionRegistry.h"
#include "engine/installation/FileWriters.h"
#include "engine/installation/InstallationAnalyzer.h"
#include "engine/schema/InstallationFileKeys.h"
#include "engine/installation/InstallationManager.h"
#include "engine/installation/InstallationNtfsUtils.h"
#include "runtime/files/MachineWall.h"
#include "engine/installation/ManagedAssembly.h"
#include "engine/shared/RetryBlock.h"
#include "engine/installation/RollbackItems.h"
#include "engine/installation/RunJournal.h"
#include "engine/installation/WizardServices.h"
#include "engine/installation/Wow64Redirection.h"
#include "engine/archives/XDelta.h"
#include "engine/archives/ZipFile.h"
#include "platform/core/files/Beneath.h"
#include "platform/core/files/BeneathError.h"
#include "platform/core/files/EnsureDirectory.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/StorageOrder.h"
#include "platform/core/files/WinPath.h"
#include "platform/core/text/Text.h"
#include "runtime/text/ClassNames.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/DisplayPath.h"
#include "runtime/files/FileHelpers.h"
#include "runtime/files/FileNames.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/diagnostics/StopPoint.h"

namespace quenor::engine {

namespace {

// The drive ("C:\", "\\?\C:\") or share ("\\server\share", "\\?\UNC\server\share") a path starts
// with; empty for any other path.
std::string PathRoot(std::string_view path) {
  const bool longPath = path.starts_with("\\\\?\\");
  const bool unc = longPath ? path.starts_with("\\\\?\\UNC\\") : path.starts_with("\\\\");
  const std::size_t start = longPath ? (unc ? 8 : 4) : (unc ? 2 : 0);
  const std::string_view rest = path.substr(start);
  if (!unc) return rest.size() >= 2 && rest[1] == ':' ? std::string(path.substr(0, start + 2)) + "\\" : std::string();
  const std::size_t server = rest.find('\\');
  if (server == std::string_view::npos || server == 0) return {};
  const std::size_t share = rest.find('\\', server + 1);
  return std::string(path.substr(0, share == std::string_view::npos ? path.size() : start + share));
}

rt::Exception RefuseLink(std::string_view Target, std::string_view Link) {
  return rt::Exception(
      rt::Format("Cannot install \"%s\" through the link \"%s\".", {rt::RemoveLongPathPrefix(Target), Link}));
}

// A folder the kernel would not reach beneath the machine's wall: refused as the look refuses a link that
// stood before, naming where it leads; a link gone again since still leaves the folder named.
[[noreturn]] void RefuseLeadingOut(const std::string& Folder) {
  throw rt::Exception(rt::WallRefusal(Folder, rt::kInstallInto));
}

[[noreturn]] void RaiseLocked(std::string_view format, std::string_view fileName) {
  throw rt::Exception(rt::Format(format, {rt::RemoveLongPathPrefix(fileName)}));
}

constexpr std::string_view kCannotUpdate = "Cannot update \"%s\", it is opened by some process.";

std::string WithoutPatchExtension(std::string_view name) {
  return std::string(name.substr(0, name.size() - PatchFileExtension.size()));
}

bool TakeKey(TAnalyzerFiles& files, const std::string& key) {
  std::lock_guard guard(files.Lock());
  return files.erase(key) > 0;
}

bool HasKey(TAnalyzerFiles& files, const std::string& key) {
  std::lock_guard guard(files.Lock());
  return files.contains(key);
}

// Data handed to the writers and not yet written at most: several folders' small files for the lanes, and
// little enough that the buffers come back to the archive's reader while their pages are still warm (a
// fresh buffer for each file of one folder cost more than its writing).
constexpr std::int64_t kMaxBytesHandedOver = 4 * 1024 * 1024;

// Files of one folder take turns at being named there, so each folder's files go to one writer; a large
// folder's go in runs of this many to each writer in turn, since the rest of a file's making (the kernel's
// unnamed file, its data, its locks and journal lines) goes on beside the others' in one folder too.
constexpr std::size_t kFilesPerWriterRun = 256;

}  // namespace

// A package's files handed to the writers, in archive order, until they are settled.
struct TPackageWrites {
  struct TFile {
    int Index;
    TZipHeader Header;
    std::string Name;
    std::string Key;
    std::int64_t ProgressBefore;
  };
  TFileWriters Writers{TFileWriters::DefaultThreads(), kMaxBytesHandedOver};
  std::deque<TFile> Files;
  std::unordered_multiset<std::string, win::TextHashNoCase, win::TextEqualNoCase> Keys;
};

void TInstallationManager::StartInstallation() {
  CloseThreadHandles(false);
  FRetryDeclined = false;
  ++FInstallingCount;
  try {
    StartThread("TInstallationManager.StartInstallation", [this] { UpdatePackages(); });
  } catch (...) {
    --FInstallingCount;
    throw;
  }
}

void TInstallationManager::UpdatePackages() {
  bool win64 = false;
  FInstallationFailed = false;
  try {
    win64 = IsWin64Installation();
    if (win64) GetWow64Redirection().Disable();
    if (GetUseExtractedFiles()) {
      std::string programs = GetTargetLocations(TFileBase::Programs);
      std::string documents = GetTargetLocations(TFileBase::Documents);
      if (!FOriginTargetLocationPrograms.empty() && !win::SameText(FOriginTargetLocationPrograms, programs)) {
        CreateJunction(FOriginTargetLocationPrograms, programs);
        WizardServices().SetMachineEnvironmentVariable("QUENOR_HOME", programs);
      }
      if (!FOriginTargetLocationDocuments.empty() && !win::SameText(FOriginTargetLocationDocuments, documents))
        CreateJunction(FOriginTargetLocationDocuments, documents);
      CreateJunction(GetTargetLocations(TFileBase::CommonSettings),
                     rt::Path::Combine(FExtractedPath, FileBasePackagePrefix(TFileBase::CommonSettings)));
      PrepareExtractedExtensionRegistry();
    } else if (FCancelled) {
      // Nothing was installed, which is no success.
      FInstallationFailed = true;
    } else {
      std::int64_t progress = 0;
      FVerifiedFolder.clear();
      FWrittenFolders.Clear();
      bool succeeded = InstallPackages(progress) && InstallExtensions(progress) && RemoveFiles(progress);
      // Once per folder, not per file: the writers took each folder's files through the folder held.
      if (succeeded) FWrittenFolders.CheckInPlace();
      FInstallationFailed = !succeeded;
      if (succeeded) {
        if (FNGenEnabled) UpdateNativeImages();
        if (GUIConnector())
          Queue([this, progress] {
            if (auto connector = GUIConnector()) connector->UpdateInstallProgress("", "", progress);
          });
      }
    }
  } catch (...) {
    FInstallationFailed = true;
    rt::LogException("TInstallationManager.UpdatePackages");
    try {
      HandleErrorMultithread(std::current_exception());
    } catch (...) {
      // Nobody to tell: the failure is logged and the installation marked failed.
    }
  }
  // Without roll-back only the native-image step backed anything up, and those backups just go.
  for (;;) {
    try {
      if (FRollbackEnabled && FInstallationFailed)
        RollbackInstallation();
      else if ((FRollbackEnabled && !FKeepBackups) || (!FRollbackEnabled && FRollback->Count() > 0))
        CleanInstallation();
      break;
    } catch (...) {
      rt::LogException("TInstallationManager.UpdatePackages");
      bool retry = false;
      try {
        HandleErrorRetryMultithread(std::current_exception(), retry, TExtraOption::xoNone);
      } catch (...) {
        retry = false;
      }
      if (!retry) break;
    }
  }
  if (win64) GetWow64Redirection().Restore();
  --FInstallingCount;
}

bool TInstallationManager::RepeatUntilDone(std::string_view Context, bool CancelEnds,
                                           const std::function<void()>& Action) {
  for (;;) {
    if (CancelEnds && WaitWhileSuspended()) return false;
    try {
      Action();
      return true;
    } catch (...) {
      rt::LogException(Context);
      // A folder moved away whole is what failed when one was: it is named, not the file it took along.
      std::exception_ptr failure = std::current_exception();
      try {
        FWrittenFolders.CheckInPlace();
      } catch (...) {
        failure = std::current_exception();
      }
      bool retry = false;
      HandleErrorRetryMultithread(failure, retry, TExtraOption::xoNone);
      if (!retry) return false;
    }
  }
}

void TInstallationManager::ReportInstallProgress(std::string_view Status, std::string_view DisplayFolder,
                                                 std::int64_t Progress) {
  if (!GUIConnector()) return;
  QueueProc([this, status = std::string(Status), folder = std::string(DisplayFolder), Progress] {
    if (FCancelled) return;
    if (auto connector = GUIConnector()) connector->UpdateInstallProgress(status, folder, Progress);
  });
}

bool TInstallationManager::InstallPackages(std::int64_t& Progress) {
  rt::Log("Installing packages");
  for (const TInstallationPackage* package : FAnalyzer->PackagesToAdd())
    if (!InstallPackage(*package, Progress)) return false;
  // The files found missing or changed come back from their packages as an install writes them.
  for (const TInstallationPackage* package : FAnalyzer->PackagesToCheck())
    if (FAnalyzer->HasFilesToPutBack(*package) && !InstallPackage(*package, Progress, true)) return false;
  return true;
}

bool TInstallationManager::ExtractEntry(TZipFile& Zip, int Index, TFileBase Base, std::string_view RelativePath,
                                        const TPackageFile* Described, bool Replaces, TFileWriters* Writers) {
  std::string target = rt::AddLongPathPrefix(rt::Path::Combine(GetTargetLocations(Base), RelativePath));
  // Entries come folder by folder: a folder checked for links and made for the entry before is not
  // checked again; the files' own names are checked each time.
  const std::string folder = rt::ExtractFilePath(target);
  if (folder != FVerifiedFolder) {
    FVerifiedFolder.clear();
    if (std::string link = FindLinkBelow(GetTargetLocations(Base), rt::ExtractFilePath(RelativePath)); !link.empty())
      throw RefuseLink(target, link);
    CreateDirectories(folder);
    FVerifiedFolder = folder;
    FFilesInWriterRun = 0;
  }
  if (FFilesInWriterRun++ % kFilesPerWriterRun == 0) ++FWriterLane;
  try {
    if (std::vector<std::uint8_t> data;
        Writers && Described && !IsPatchEntry(RelativePath) && Zip.ReadWhole(Index, data)) {
      const auto bytes = static_cast<std::int64_t>(data.size());
      Writers->Post(
          [this, &Zip, Index, Base, relative = std::string(RelativePath), data = std::move(data),
           described = *Described, Replaces]() mutable {
            ExtractFile(Zip, Index, Base, relative, &described, Replaces, &data);
            Zip.GiveBack(std::move(data));
          },
          bytes, FWriterLane);
      return true;
    }
    ExtractFile(Zip, Index, Base, RelativePath, Described, Replaces, nullptr);
  } catch (...) {
    // The folder may be what failed: the next attempt looks at it again.
    FVerifiedFolder.clear();
    throw;
  }
  return false;
}

void TInstallationManager::ExtractFile(TZipFile& Zip, int Index, TFileBase Base, std::string_view RelativePath,
                                       const TPackageFile* Described, bool Replaces,
                                       const std::vector<std::uint8_t>* Data) {
  TEntryPlace place;
  place.Target = rt::AddLongPathPrefix(rt::Path::Combine(GetTargetLocations(Base), RelativePath));
  // Only package entries are deltas; an extension's file may end like one and is copied as it is.
  place.Patch = Described && IsPatchEntry(RelativePath);
  place.Final = place.Patch ? WithoutPatchExtension(place.Target) : place.Target;
  place.Relative = place.Patch ? WithoutPatchExtension(RelativePath) : std::string(RelativePath);
  // Most files of an installation are new to their place: making such a file is the look at its place, and
  // only a place taken is looked at closer.
  if (!place.Patch && !Replaces && MakeEntryFile(Zip, Index, Base, place, Described, Data, /*OnlyNew=*/true, /*FoundMissing=*/true))
    return;
  win::DWORD finalAttributes = win::INVALID_FILE_ATTRIBUTES;
  bool finalMissing = false;
  for (const std::string* file : {&place.Target, &place.Final}) {
    if (file == &place.Target && !place.Patch) continue;
    const win::DWORD attributes = win::GetFileAttributes(*file);
    if (attributes == win::INVALID_FILE_ATTRIBUTES) {
      const win::DWORD error = win::GetLastError();
      if (file == &place.Final)
        finalMissing = error == win::ERROR_FILE_NOT_FOUND || error == win::ERROR_PATH_NOT_FOUND;
      continue;
    }
    // A link planted below the target folder would carry the file elsewhere.
    if (attributes & win::FILE_ATTRIBUTE_REPARSE_POINT)
      throw RefuseLink(place.Target, rt::RemoveLongPathPrefix(*file));
    if (file == &place.Final) finalAttributes = attributes;
  }
  // A folder at the file's name is no file another program holds open: the person is told what stands there.
  if (finalAttributes != win::INVALID_FILE_ATTRIBUTES && (finalAttributes & win::FILE_ATTRIBUTE_DIRECTORY))
    RaiseLocked("Cannot update \"%s\": a folder stands in its place. Move the folder elsewhere.",
                place.Final);
  if (rt::IsFileLocked(place.Final, finalAttributes)) RaiseLocked(kCannotUpdate, place.Final);
  MakeEntryFile(Zip, Index, Base, place, Described, Data, /*OnlyNew=*/false, finalMissing);
}

bool TInstallationManager::MakeEntryFile(TZipFile& Zip, int Index, TFileBase Base, const TEntryPlace& Place,
                                         const TPackageFile* Described, const std::vector<std::uint8_t>* Data,
                                         bool OnlyNew, bool FoundMissing) {
  const auto placing = OnlyNew ? TZipFile::TPlacing::OnlyNew : TZipFile::TPlacing::Replace;
  TFileState* state =
      FRollbackEnabled ? FRollback->Add(std::make_unique<TFileState>(Base, Place.Relative, FoundMissing)) : nullptr;
  // The file this run makes at the place, known from its making on, so that its roll-back never takes one
  // another run made there.
  TZipFile::TMadeFile made;
  try {
    {
      // The delta goes in every case, also when its own extraction fails halfway.
      struct DeltaGuard {
        const std::string* file;
        ~DeltaGuard() {
          if (!file) return;
          try {
            rt::DeleteFileIfExists(*file);
          } catch (...) {
            rt::LogException("TInstallationManager.InstallPackage");
          }
        }
      } deltaGuard{Place.Patch ? &Place.Target : nullptr};
      TZipFile::TMadeFile* written = Place.Patch ? nullptr : &made;
      // The file is made without a name and named once whole: its identity, size and time are journaled
      // before anything stands at its name.
      if (FJournal && !Place.Patch) {
        made.OnWhole = [this, &Place](const win::FileIdentity& Identity, int Descriptor) {
          rt::StopPoint("file-made");
          FJournal->MadeFile(Place.Target, Identity, Descriptor);
        };
        made.OnNamed = [this, &Place](const win::FileIdentity& Identity, int Descriptor) {
          rt::StopPoint("file-named");
          FJournal->FinishedFile(Place.Target, Identity, Descriptor);
        };
      }
      const bool madeHere = Data ? Zip.WriteWhole(Index, Place.Target, *Data, written, placing)
                                 : Zip.ExtractAsFileName(Index, Place.Target, written, placing);
      if (!madeHere) {
        if (state) FRollback->Remove(state);
        return false;
      }
      rt::LogFmt("Extracting file %s", {Place.Target});
      rt::StopPoint(Place.Patch ? "patching" : "file-copy");
      if (Place.Patch) {
        rt::LogFmt("Patching file %s", {Place.Final});
        if (!FRollbackEnabled) throw rt::Exception("File patching feature is not available when rollback is disabled.");
        made.Identity = MakeJournaled(Place.Final, [&](const std::string& At) {
          ApplyPatch(state->BackupFileName(), Place.Final, Place.Target, At);
        });
      }
    }
    if (state) state->Made(made.Identity);
    if (Described) {
      // A patched file is looked at by its name; an extracted one told its size while it was open.
      CheckFileIntegrity(*Described, Place.Patch ? std::nullopt : std::optional(made.Size));
      // Kept with the build's description, so that a later run checks the content, not only the size,
      // also where the package is not at hand.
      const TPackageFile::TContentDigest digest = Data ? DataMD5(Data->data(), Data->size()) : FileMD5(Place.Final);
      NoteFileDigest(Base, Place.Relative, digest);
      if (FNGenEnabled && Base == TFileBase::Programs && IsManagedAssembly(Place.Final)) {
        std::lock_guard guard(FNGenInstallFiles.Lock());
        FNGenInstallFiles.push(Place.Final);
      }
    }
  } catch (...) {
    if (state) {
      state->Made(made.Identity);
      state->Restore();
      FRollback->Remove(state);
    }
    throw;
  }
  return true;
}

void TInstallationManager::InstallPackageEntry(TZipFile& Zip, int Index, const TZipHeader& Header,
                                               const std::string& Name, std::int64_t& Progress,
                                               TPackageWrites* Writes, bool OnlyListed) {
  TFileBase base;
  std::string relative;
  SplitPackageEntryName(Name, base, relative);
  std::string target = rt::AddLongPathPrefix(rt::Path::Combine(GetTargetLocations(base), relative));
  bool patch = IsPatchEntry(relative);
  std::string finalFile = patch ? WithoutPatchExtension(target) : target;
  std::string finalRelative = patch ? WithoutPatchExtension(relative) : relative;
  std::string key = FileKey(base, finalRelative);
  // A file found whole was checked, not written: it takes no part of the progress either.
  if (OnlyListed && !HasKey(FAnalyzer->FilesToAdd(), key)) return;
  if (patch && !win::FileExists(finalFile))
    throw rt::Exception(rt::Format(
        "Cannot patch \"%s\", original file does not exist. Restart installer with -nopatch command line option.",
        {finalFile}));
  std::int64_t newProgress = Progress + Header.UncompressedSize;
  const bool replaces = HasKey(FAnalyzer->FilesToRemove(), key);
  if (replaces) newProgress += 1000;
  ReportInstallProgress("Installing files", DisplayFolder(base, finalRelative), newProgress);
  std::unique_ptr<TPackageFile> described;
  {
    std::lock_guard guard(FAnalyzer->FilesToAdd().Lock());
    auto found = FAnalyzer->FilesToAdd().find(key);
    if (found != FAnalyzer->FilesToAdd().end()) described = std::make_unique<TPackageFile>(*found->second);
  }
  if (described) {
    if (ExtractEntry(Zip, Index, base, relative, described.get(), replaces, Writes ? &Writes->Writers : nullptr)) {
      // Its keys go once it is written.
      Writes->Files.push_back({Index, Header, Name, key, Progress});
      Writes->Keys.insert(std::move(key));
      Progress = newProgress;
      return;
    }
    TakeKey(FAnalyzer->FilesToAdd(), key);
  }
  TakeKey(FAnalyzer->FilesToRemove(), key);
  Progress = newProgress;
}

bool TInstallationManager::MustSettleFirst(const TPackageWrites& Writes, const std::string& Name) {
  if (Writes.Files.empty()) return false;
  try {
    TFileBase base;
    std::string relative;
    SplitPackageEntryName(Name, base, relative);
    // A delta reads the file it patches; a name met again is the same file.
    return IsPatchEntry(relative) || Writes.Keys.contains(FileKey(base, relative));
  } catch (...) {
    // Its failure is asked about after those of the entries before it.
    return true;
  }
}

bool TInstallationManager::SettleWrites(TZipFile& Zip, TPackageWrites& Writes, bool All) {
  std::exception_ptr failure;
  while (Writes.Writers.TakeOldest(All, failure)) {
    TPackageWrites::TFile file = std::move(Writes.Files.front());
    Writes.Files.pop_front();
    Writes.Keys.erase(Writes.Keys.find(file.Key));
    if (!failure) {
      TakeKey(FAnalyzer->FilesToAdd(), file.Key);
      TakeKey(FAnalyzer->FilesToRemove(), file.Key);
      continue;
    }
    // The failure is the entry's own, asked about as if it had just happened; a retry does it all again.
    bool failed = true;
    std::int64_t progress = file.ProgressBefore;
    if (!RepeatUntilDone("TInstallationManager.InstallPackage", true, [&] {
          if (std::exchange(failed, false)) {
            FVerifiedFolder.clear();
            std::rethrow_exception(failure);
          }
          InstallPackageEntry(Zip, file.Index, file.Header, file.Name, progress, nullptr);
        }))
      return false;
  }
  return true;
}

bool TInstallationManager::InstallPackage(const TInstallationPackage& Package, std::int64_t& Progress,
                                          bool OnlyListed) {
  constexpr std::string_view context = "TInstallationManager.InstallPackage";
  rt::LogFmt("Installing package \"%s\"", {Package.Name()});
  if (IsEmptyPackageArchive(Package.UncompressedFilesSize(), Package.CompressedFilesSize())) {
    rt::LogFmt("Package \"%s\" is empty, skipping", {Package.Name()});
    return true;
  }
  std::string archive;
  {
    std::lock_guard guard(FReleasedFiles.Lock());
    auto found = FReleasedFiles.find(Package.FileId());
    if (found != FReleasedFiles.end()) archive = found->second;
  }
  if (archive.empty()) {
    std::string message = rt::Format("Package \"%s\" not found.", {Package.Name()});
    rt::LogFmt("TInstallationManager.InstallPackage|<clRed>%s<endcolor>", {message});
    HandleErrorMultithread(message);
    return false;
  }
  bool entriesDone = InstallArchiveEntries(
      context, archive,
      [&](TZipFile& zip, int i, const TZipHeader& header, const std::string& name, TPackageWrites* writes) {
        InstallPackageEntry(zip, i, header, name, Progress, writes, OnlyListed);
      },
      true);
  if (!entriesDone) return false;
  return true;
}

bool TInstallationManager::InstallArchiveEntries(std::string_view Context, std::string_view Archive,
                                                 const ArchiveEntryAction& InstallEntry, bool WriteAhead) {
  std::string archive = rt::AddLongPathPrefix(Archive);
  rt::LogFmt("Opening archive %s", {rt::DisplayPath(archive)});
  TZipFile zip;
  zip.Open(archive, TZipMode::zmRead);
  zip.InflateAhead();
  // After the archive, so that its writers, which read the archive's directory, end before it closes.
  std::optional<TPackageWrites> writes;
  if (WriteAhead) writes.emplace();
  // Given up: what was handed over is written first; the roll-back takes the files back.
  auto giveUp = [&] {
    std::exception_ptr failure;
    while (writes && writes->Writers.TakeOldest(true, failure)) {
      writes->Files.pop_front();
      if (!failure) continue;
      try {
        std::rethrow_exception(failure);
      } catch (...) {
        rt::LogException(Context);
      }
    }
    return false;
  };
  for (int i = 0; i < zip.FileCount(); ++i) {
    TZipHeader header = zip.GetFileInfo(i);
    std::string name = zip.GetFileName(i);
    if (IsDirectoryEntry(header.ExternalAttributes, name)) continue;
    if (writes && !SettleWrites(zip, *writes, MustSettleFirst(*writes, name))) return giveUp();
    if (!RepeatUntilDone(Context, true, [&] { InstallEntry(zip, i, header, name, writes ? &*writes : nullptr); }))
      return giveUp();
  }
  return !writes || SettleWrites(zip, *writes, true) || giveUp();
}

void TInstallationManager::ApplyPatch(std::string_view OldFile, std::string_view NewFile, std::string_view DeltaFile,
                                      std::string_view At) {
  try {
    if (!FXDelta) throw rt::Exception("The delta-patch library is not loaded");
    FXDelta->Decode(OldFile, At, DeltaFile);
  } catch (const std::exception& e) {
    throw rt::Exception(rt::Format(
        "Cannot patch \"%s\", probably original file was modified. Restart installer with -nopatch command line "
        "option.\r\n\r\nError details: %s",
        {rt::RemoveLongPathPrefix(NewFile), e.what()}));
  }
  rt::SetFileModifiedTime(At, rt::GetFileModifiedTime(DeltaFile));
}

std::optional<TPackageFile::TContentDigest> TInstallationManager::FileDigest(TFileBase Base,
                                                                           std::string_view Relative) const {
  std::lock_guard guard(FFileDigestsLock);
  const auto found = FFileDigests.find(FileKey(Base, Relative));
  if (found == FFileDigests.end()) return std::nullopt;
  return found->second;
}

void TInstallationManager::NoteFileDigest(TFileBase Base, std::string_view Relative,
                                          const TPackageFile::TContentDigest& Digest) {
  std::lock_guard guard(FFileDigestsLock);
  FFileDigests.insert_or_assign(FileKey(Base, Relative), Digest);
}

void TInstallationManager::CheckFileIntegrity(const TPackageFile& PackageFile, std::optional<std::uint64_t> WrittenSize) {
  std::string path = RemovalTarget(PackageFile);
  rt::LogFmt("Checking file integrity %s", {path});
  win::FileAttributeData found;
  if (WrittenSize)
    found.size = *WrittenSize;
  else if (!win::GetFileAttributesEx(path, found) || (found.attributes & win::FILE_ATTRIBUTE_DIRECTORY))
    throw rt::Exception("File not found: " + path);
  if (static_cast<std::int64_t>(found.size) != PackageFile.Size())
    throw rt::Exception("File size does not match: " + path);
}

void TInstallationManager::CreateDirectories(std::string_view Path) {
  if (Path.empty()) throw rt::Exception("Directory cannot be empty");
  const std::string folder = rt::ExcludeTrailingPathDelimiter(Path);
  // Looked at before each folder's first write, not only before the run: a folder replaced by a link to a
  // host folder while the run goes is refused as one linked before it.
  if (const std::string refusal = rt::LeadsOutRefusal(folder, rt::kInstallInto); !refusal.empty()) throw rt::Exception(refusal);
  MakeMissingFolders(folder);
  // A link planted after the look at a folder that was there already: what the files are made in is the
  // folder as the kernel reaches it, and that one is held from here on.
  win::UniqueFd opened = win::OpenFolderToChange(win::ToHostPath(folder), O_PATH);
  if (!opened && errno == win::kLeadsOutErrno) RefuseLeadingOut(folder);
  FWrittenFolders.Hold(folder, std::move(opened));
}

void TInstallationManager::MakeMissingFolders(const std::string& Folder) {
  if (Folder.size() <= 2 || rt::FolderExists(Folder)) return;
  // A drive or share that is not there cannot be made: the folder is named, not the remains of its path.
  if (const std::string root = PathRoot(Folder); !root.empty() && !rt::FolderExists(root))
    throw rt::Exception(rt::Format("Cannot create directory %s: %s cannot be reached",
                                   {rt::RemoveLongPathPrefix(Folder), rt::RemoveLongPathPrefix(root)}));
  std::string parent = rt::ExcludeTrailingPathDelimiter(rt::ExtractFilePath(Folder));
  if (parent.empty() || parent == Folder) return;
  MakeMissingFolders(parent);
  if (FRollbackEnabled) FRollback->Add(std::make_unique<TDirectoryState>(Folder));
  rt::LogFmt("Creating directory \"%s\"", {Folder});
  if (FJournal) FJournal->WillMakeFolder(Folder);
  if (!win::EnsureDirectory(Folder)) {
    if (win::GetLastError() == win::kLeadsOutError) RefuseLeadingOut(Folder);
    throw rt::Exception(rt::Format("Cannot create directory %s: %s",
                                   {rt::RemoveLongPathPrefix(Folder), win::SysErrorMessage(win::GetLastError())}));
  }
}

bool TInstallationManager::InstallExtensions(std::int64_t& Progress) {
  if (FRollbackEnabled && !BackupExtensionRegistryFile()) return false;
  rt::Log("Installing extensions");
  {
    std::vector<TProductExtension*> fetched;
    {
      std::lock_guard guard(FExtensions.Lock());
      fetched.assign(FExtensions.begin(), FExtensions.end());
    }
    for (TProductExtension* extension : fetched)
      if (!InstallExtension(*extension, Progress)) return false;
  }
  rt::Log("Removing extensions");
  for (const TInstallationExtension* extension : FAnalyzer->ExtensionsToRemove())
    if (!RemoveExtension(*extension)) return false;
  return true;
}

bool TInstallationManager::BackupExtensionRegistryFile() {
  return RepeatUntilDone("TInstallationManager.BackupExtensionRegistryFile", false, [this] {
    std::string fileName = ExtensionRegistryFileName();
    if (rt::IsFileLocked(fileName)) RaiseLocked(kCannotUpdate, fileName);
    auto* state = FRollback->Add(
        std::make_unique<TFileState>(TFileBase::CommonSettings, "Extensions\\ExtensionsRegistry.xml"));
    // The registry stays in place while its backup is kept.
    if (!state->BackupFileName().empty() && win::FileExists(state->BackupFileName()))
      MakeJournaled(fileName, [&](const std::string& at) { rt::CopyFileOverwrite(state->BackupFileName(), at); });
  });
}

bool TInstallationManager::InstallExtension(TProductExtension& Extension, std::int64_t& Progress) {
  constexpr std::string_view context = "TInstallationManager.InstallExtension";
  rt::LogFmt("Installing extension \"%s\"", {Extension.HRID});
  std::string archive;
  {
    std::lock_guard guard(FReleasedFiles.Lock());
    auto found = FReleasedFiles.find(Extension.HRID);
    if (found != FReleasedFiles.end()) archive = found->second;
  }
  if (archive.empty()) {
    std::string message = rt::Format("Extension \"%s\" data not found.", {Extension.HRID});
    rt::LogFmt("TInstallationManager.InstallExtension|<clRed>%s<endcolor>", {message});
    HandleErrorMultithread(message);
    return false;
  }
  std::string relativeFolder = ExtensionRelativeFolder(Extension.HRID);
  bool entriesDone = InstallArchiveEntries(context, archive, [&](TZipFile& zip, int i, const TZipHeader& header,
                                                               const std::string& name, TPackageWrites*) {
    TFileBase base;
    std::string relative;
    SplitExtensionEntryName(Extension.HRID, name, base, relative);
    std::string key = FileKey(base, relative);
    std::int64_t newProgress = Progress + header.UncompressedSize;
    if (HasKey(FAnalyzer->FilesToRemove(), key)) newProgress += 1000;
    ReportInstallProgress("Installing files", DisplayFolder(base, relative), newProgress);
    if (HasKey(FAnalyzer->FilesToAdd(), key)) {
      ExtractEntry(zip, i, base, relative, nullptr, false);
      TakeKey(FAnalyzer->FilesToAdd(), key);
    }
    TakeKey(FAnalyzer->FilesToRemove(), key);
    Progress = newProgress;
  });
  if (!entriesDone) return false;
  Extension.Status = "0";
  Extension.VaultGuid.clear();
  Extension.InstalledDate = win::Now();
  Extension.Path = rt::Path::Combine(GetTargetLocations(TFileBase::CommonSettings), relativeFolder);
  return RepeatUntilDone(context, false, [&] {
    WithExtensionRegistry([&](TExtensionRegistry& registry, const std::string& fileName) {
      registry.AddOrReplaceExtension(std::make_unique<TProductExtension>(Extension));
      CreateDirectories(rt::ExtractFilePath(fileName));
      MakeJournaled(fileName, [&](const std::string& at) { registry.SaveToFile(at, JournaledImageWriter()); });
    });
    TakeKey(FAnalyzer->FilesToRemove(), FileKey(TFileBase::CommonSettings, relativeFolder + "\\.SmallImage.png"));
    TakeKey(FAnalyzer->FilesToRemove(), FileKey(TFileBase::CommonSettings, relativeFolder + "\\.LargeImage.png"));
  });
}

bool TInstallationManager::RemoveExtension(const TInstallationExtension& Extension) {
  rt::LogFmt("Removing extension \"%s\"", {Extension.HRID()});
  return RepeatUntilDone("TInstallationManager.RemoveExtension", false, [&] {
    WithExtensionRegistry([&](TExtensionRegistry& registry, const std::string& fileName) {
      if (!registry.FindExtension(Extension.HRID())) return;
      registry.RemoveExtension(Extension.HRID());
      MakeJournaled(fileName, [&](const std::string& at) { registry.SaveToFile(at, JournaledImageWriter()); });
    });
  });
}

void TInstallationManager::RollbackInstallation() {
  rt::Log("Rollback installation");
  if (GUIConnector())
    Queue([this] {
      if (auto connector = GUIConnector()) connector->UpdateInstallProgress("Rolling back", "", 0);
    });
  FRollback->Rollback();
}

void TInstallationManager::CleanInstallation() {
  rt::Log("Removing backup");
  if (GUIConnector())
    Queue([this] {
      if (auto connector = GUIConnector()) connector->UpdateInstallStatus("Removing temporary files", "");
    });
  FRollback->Clean();
}

void TInstallationManager::PrepareExtractedExtensionRegistry() {
  std::string fileName = ExtensionRegistryFileName();
  if (!win::FileExists(fileName)) return;
  std::string extracted = rt::ChangeFileExt(fileName, ".extracted.xml");
  if (!win::FileExists(extracted)) win::CopyFile(fileName, extracted, true);
  WithExtensionRegistry([&](TExtensionRegistry& registry, const std::string&) {
    std::string commonSettings = GetTargetLocations(TFileBase::CommonSettings);
    for (TProductExtension* extension : registry.Extensions())
      extension->Path = rt::Path::Combine(commonSettings, ExtensionRelativeFolder(extension->HRID));
    registry.SaveToFile(fileName);
  });
}

}  // namespace quenor::engine
