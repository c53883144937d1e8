#pragma once
// The roll-back list of a running installation: each file about to be overwritten or deleted, and each
// folder about to be created or deleted, is recorded (and a file moved into the "$backup$" folder of its
// base, at its relative place, which costs no copying) just before the change. A failed installation restores the items in
// reverse order; a successful one deletes the backups.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/schema/SchemaEnums.h"
#include "platform/core/files/Files.h"

namespace quenor::engine {

// The folder of a base that holds its moved-aside files while a run goes on.
inline constexpr std::string_view BackupFolderName = "$backup$";

class TRollbackItems;
class TWrittenFolders;

class TRollbackItemState {
 public:
  virtual ~TRollbackItemState() = default;

  // Set when the item joins a list.
  TRollbackItems* Owner = nullptr;

  virtual void Backup() = 0;
  virtual void Restore() = 0;
  virtual void Clean() = 0;
};

class TFileState : public TRollbackItemState {
 public:
  // FoundMissing: the caller has just looked and found no file at the place, which spares looking again.
  TFileState(TFileBase FileBase, std::string FileRelative, bool FoundMissing = false)
      : FFileBase(FileBase), FFileRelative(std::move(FileRelative)), FFoundMissing(FoundMissing) {}

  // Moves an existing file into the backup folder under the first free name "<name>.<n>".
  void Backup() override;
  // What the run made at the file's place: the file it wrote, or nothing (an empty identity: it failed
  // before making one). Another run may be installing into the same folder at once, so once told, a
  // roll-back deletes only that file, never one put there since; untold, it takes what it finds at the
  // place as the run's own.
  void Made(const win::FileIdentity& Identity);
  // Deletes the run's file at the file's place and moves the backup back; where another run's file stands
  // now, that file stays and the backup, which it replaced, goes. From a folder moved away while the run
  // wrote in it, the run's file goes through the folder's hold, and the backup stays where it is.
  void Restore() override;
  // Deletes the backup.
  void Clean() override;

  // Long-path form; empty when nothing was backed up.
  const std::string& BackupFileName() const { return FTmpFileName; }
  const std::string& FileName() const { return FFileName; }

 private:
  TFileBase FFileBase;
  std::string FFileRelative;
  bool FFoundMissing;
  bool FMadeTold = false;
  win::FileIdentity FMade;  // empty: nothing
  std::string FFileName;
  std::string FTmpFileName;
};

class TDirectoryState : public TRollbackItemState {
 public:
  explicit TDirectoryState(std::string_view DirName);

  // Records whether the folder exists.
  void Backup() override;
  // Creates a folder that existed again; removes one that did not once it is empty (with its empty
  // sub-folders): another run may be putting its files there. A folder moved away while the run wrote in
  // it goes through the hold of the folder above when that was moved with it, else it stays there.
  void Restore() override;
  void Clean() override {}

 private:
  std::string FDirName;
  bool FDirExists = false;
};

class TRollbackItems {
 public:
  // The target folder of a file base, as the engine has it.
  using TTargetLocations = std::function<std::string(TFileBase)>;

  // Written: the folders the run writes in, through which a folder moved away is reached; may be null.
  explicit TRollbackItems(TTargetLocations targetLocations, const TWrittenFolders* Written = nullptr)
      : FTargetLocations(std::move(targetLocations)), FWritten(Written) {}
  TRollbackItems(const TRollbackItems&) = delete;
  TRollbackItems& operator=(const TRollbackItems&) = delete;

  // Takes the item and backs it up at once, so callers add it right before they change the file or
  // folder. An item whose backup fails is not kept: there is nothing of it to restore.
  template <typename T>
  T* Add(std::unique_ptr<T> item) {
    T* added = item.get();
    AddItem(std::move(item));
    return added;
  }
  // Takes the item off the list and frees it.
  void Remove(const TRollbackItemState* item);
  int Count() const {
    std::lock_guard guard(FLock);
    return static_cast<int>(FItems.size());
  }

  // From the last item to the first: Restore (or Clean), then the item leaves the list; afterwards every
  // base's backup folder goes once empty. A failure leaves that item and the earlier ones for a repeated call.
  void Rollback();
  void Clean();

  std::string GetTargetLocations(TFileBase ABase) const { return FTargetLocations(ABase); }
  const TWrittenFolders* Written() const { return FWritten; }
  // The target folder combined with "$backup$".
  std::string GetBackupFolders(TFileBase ABase) const;

 private:
  void AddItem(std::unique_ptr<TRollbackItemState> item);
  void Walk(void (TRollbackItemState::*action)());
  void RemoveBackupFolders();

  TTargetLocations FTargetLocations;
  const TWrittenFolders* FWritten;
  // Items join and leave from the install worker and its file writers at once.
  mutable std::mutex FLock;
  std::vector<std::unique_ptr<TRollbackItemState>> FItems;
};

// What a run that was killed left in one base folder: the files it had moved into "$backup$", its
// deltas and half-copied files. Restore puts the first backup of each file back, undoing the run's
// changes to files that were there before: where a file stands at the place, only one the run's journal
// says the run made gives way; any other stays and the backup goes. Discard keeps the run's files. Both
// remove the rest. None of it is trusted: links are removed as links or left, never followed (a
// "$backup$" that is one is not used), and a name that would lead out of the base folder is logged and
// skipped.
class TJournaledRun;
bool HasLeftBackups(std::string_view BaseFolder);
void RestoreLeftBackups(std::string_view BaseFolder, const TJournaledRun& Run);
void DiscardLeftBackups(std::string_view BaseFolder);
// Only the deltas and half-written files, outside "$backup$"; a temporary a live writer holds stays.
void DeleteLeftTemporaries(std::string_view BaseFolder);

}  // namespace quenor::engine
