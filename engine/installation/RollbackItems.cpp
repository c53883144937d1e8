#include "engine/installation/RollbackItems.h"

#include <algorithm>

#include "engine/installation/WrittenFolders.h"
#include "platform/core/files/Files.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/FileUtil.h"
#include "runtime/files/PathContainment.h"
#include "runtime/files/PathError.h"
#include "runtime/text/Format.h"
#include "runtime/diagnostics/Logger.h"

namespace quenor::engine {

void TFileState::Backup() {
  FFileName = rt::AddLongPathPrefix(rt::Path::Combine(Owner->GetTargetLocations(FFileBase), FFileRelative));
  if (FFoundMissing || !win::FileExists(FFileName)) return;
  // The backup keeps the file's place below its base, so a later run can put it back if this one is killed.
  std::string backup = rt::Path::Combine(Owner->GetBackupFolders(FFileBase), FFileRelative);
  rt::ForceFolders(rt::ExtractFilePath(backup));
  std::string candidate;
  for (int counter = 0;; ++counter) {
    candidate = rt::AddLongPathPrefix(rt::Format("%s.%d", {backup, counter}));
    if (!win::FileExists(candidate)) break;
  }
  rt::MoveFileChecked(FFileName, candidate);
  FTmpFileName = candidate;
}

void TFileState::Made(const win::FileIdentity& Identity) {
  FMadeTold = true;
  FMade = Identity;
}

void TFileState::Restore() {
  const TWrittenFolders* written = Owner->Written();
  if (written && written->DeleteFromMovedAway(FFileName, FMadeTold ? &FMade : nullptr)) {
    if (!FTmpFileName.empty())
      rt::LogFmt("Leaving the backup %s: the folder of %s was moved away", {rt::RemoveLongPathPrefix(FTmpFileName),
                                                                          rt::RemoveLongPathPrefix(FFileName)});
    return;
  }
  win::FileIdentity found;
  const bool occupied = win::GetFileIdentity(FFileName, found);
  if (occupied && (!FMadeTold || found == FMade) && rt::MayEnter(rt::ExtractFilePath(FFileName)))
    rt::DeleteFileIfExists(FFileName);
  else if (occupied)
    rt::LogFmt("Leaving %s in place: another run made it", {rt::RemoveLongPathPrefix(FFileName)});
  if (FTmpFileName.empty()) return;
  // The move takes the place only while it is free.
  if (win::MoveFile(FTmpFileName, FFileName)) return;
  if (win::GetLastError() != win::ERROR_ALREADY_EXISTS) rt::RaisePathError(FTmpFileName, FFileName);
  rt::LogFmt("Deleting the backup of %s: another run replaced the file", {rt::RemoveLongPathPrefix(FFileName)});
  rt::DeleteFileIfExists(FTmpFileName);
}

void TFileState::Clean() {
  if (!FTmpFileName.empty()) rt::DeleteFileIfExists(FTmpFileName);
}

TDirectoryState::TDirectoryState(std::string_view DirName) : FDirName(rt::AddLongPathPrefix(DirName)) {}

void TDirectoryState::Backup() { FDirExists = rt::FolderExists(FDirName); }

void TDirectoryState::Restore() {
  // What stands at the path now is judged as well: the run may have made the folder again there.
  if (const TWrittenFolders* written = Owner->Written()) written->RemoveMovedAway(FDirName);
  if (FDirExists) {
    rt::ForceFolders(FDirName);
  } else if (!rt::IsSafeToDelete(FDirName)) {
    // On a fresh machine the installation made "C:\Program Files" itself; the delete guard keeps such a
    // folder, and keeping it is no failure of the roll-back.
    rt::LogFmt("Leaving protected folder %s in place", {rt::RemoveLongPathPrefix(FDirName)});
  } else if (!rt::RemoveEmptyFolders(FDirName)) {
    // What is left there was made by another run working in the same folder at the same time: the
    // items of this run have already taken their own files away.
    rt::LogFmt("Leaving folder %s in place: it holds files this run did not make",
               {rt::RemoveLongPathPrefix(FDirName)});
  }
}

void TRollbackItems::AddItem(std::unique_ptr<TRollbackItemState> item) {
  item->Owner = this;
  item->Backup();
  std::lock_guard guard(FLock);
  FItems.push_back(std::move(item));
}

void TRollbackItems::Remove(const TRollbackItemState* item) {
  std::lock_guard guard(FLock);
  auto found = std::find_if(FItems.begin(), FItems.end(), [item](const auto& i) { return i.get() == item; });
  if (found != FItems.end()) FItems.erase(found);
}

void TRollbackItems::Walk(void (TRollbackItemState::*action)()) {
  while (!FItems.empty()) {
    (FItems.back().get()->*action)();
    FItems.pop_back();
  }
  RemoveBackupFolders();
}

void TRollbackItems::Rollback() { Walk(&TRollbackItemState::Restore); }

void TRollbackItems::Clean() { Walk(&TRollbackItemState::Clean); }

std::string TRollbackItems::GetBackupFolders(TFileBase ABase) const {
  return rt::Path::Combine(GetTargetLocations(ABase), BackupFolderName);
}

void TRollbackItems::RemoveBackupFolders() {
  // Another run may keep its own backups there, or a killed one its leftovers for the next run to recover.
  for (std::size_t base = 0; base < FileBaseCount; ++base)
    rt::RemoveEmptyFolders(rt::AddLongPathPrefix(GetBackupFolders(static_cast<TFileBase>(base))));
}

}  // namespace quenor::engine
