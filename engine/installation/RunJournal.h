#pragma once
// The journal of an installation run: each file and folder the run makes, written down as it goes, so
// that undoing the run (the recovery of a run that was killed) takes only what the run made. A file's
// identity (device, inode and, where the file system keeps it, birth time) with its size and modification
// time is written once the file is whole and before it gets its name, so that no kill leaves a file of the
// run at its name that the journal does not prove the run's; once the run is done with the file, its size,
// modification and change time are written again, and a file changed since (edited in place, or a new one
// at a freed inode) is no longer the run's. A folder is written
// once, before it is made. Each line is one plain appending write, never synced: the writes of a killed
// process stay, and a line a power cut tore is not read back.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/installation/RunFolders.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/UniqueFd.h"
#include "platform/core/text/Text.h"

namespace quenor::engine {

class TRunJournal {
 public:
  // Where the runs of the build with this unique ID keep their journal: "<machine state>/runs/<UniqueID>.journal",
  // beside nothing a user can replace; empty for an ID that is no braced GUID (a record on disk may hold anything).
  static std::filesystem::path PlaceOf(std::string_view UniqueID);
  // A journal as the log and messages name it: its file name ("{...}.journal"). Its folder is the machine's
  // own, no place on one of its drives, and a host path would show where the machine lies.
  static std::string NameOf(const std::filesystem::path& Place);

  // Starts an empty journal at Place, a new file in place of whatever stood there (a folder goes whole, a
  // link as the link it is), in a folder private to the user: one that is a link or a file, which a
  // journal must never be written through, is replaced by a folder of its own. The file is held with an
  // exclusive flock until the journal is discarded or the process ends. The file is written only once
  // proved the place's own (a regular file whose one name is the place); held so in a folder no other user
  // reaches, it needs no proof again for each line. Throws when it cannot.
  explicit TRunJournal(std::filesystem::path Place);
  TRunJournal(const TRunJournal&) = delete;
  TRunJournal& operator=(const TRunJournal&) = delete;

  // Any thread may write: each line is one appending write, which the system keeps whole beside others.
  // The file the run makes at Path, told once written whole and before it takes that name. Descriptor: the
  // new file's, whose birth time, size and modification time are written beside its identity (a later file
  // given the freed inode differs in one of them); without one they are read at Path. Throws when they
  // cannot be had.
  void MadeFile(std::string_view Path, const win::FileIdentity& Identity, int Descriptor = -1);
  // The run is done with the file it made at Path (named it and writes no more to it): its size,
  // modification and change time as they are now. Descriptor: the file's, open still, of which they are
  // read; without one they are read at Path, and nothing is written when Path holds another file already.
  void FinishedFile(std::string_view Path, const win::FileIdentity& Identity, int Descriptor = -1);
  void WillMakeFolder(std::string_view Path);
  // The run is over, finished or undone: its journal goes.
  void Discard();
  // Whatever stands at a journal's place goes (a folder whole, a link as the link it is), not through a
  // folder that is a link.
  static void Remove(const std::filesystem::path& Place);
  // Removes the journals that runs killed before their first line left empty (a run is killed before its
  // record names its journal, too): only files of this user's that no live run holds. Their paths.
  static std::vector<std::filesystem::path> RemoveAbandonedEmpty();

 private:
  void Append(const std::string& Line);
  // A new file at the place, held; what stood there goes. Throws when it cannot be had.
  void MakeFile();

  std::filesystem::path FPlace;
  win::UniqueFd FFolder;
  win::UniqueFd FFile;
};

// A journal read back: what a run made, as far as it had written before it ended.
class TJournaledRun {
 public:
  // The journal at Place; none when nothing is there. Read only when it is a file of this user's (not a
  // link, a pipe or a device), in a folder that is no link, and not larger than a journal can be; else
  // that is logged and the run read back is empty and Damaged(). Never waits.
  static std::optional<TJournaledRun> Read(const std::filesystem::path& Place);
  // From the journal's text: whole lines only, unknown ones skipped.
  static TJournaledRun Parse(std::string_view Text);

  // Whether what stands at Path now is the file the run made there, as the run left it: the journal holds
  // its identity and the entry (a link not followed) still has it, and the size and times the journal
  // holds of it (once done with, else as it was when whole), if any, are still its own. A file with only
  // an identity was journaled by an earlier build.
  bool MadeFile(std::string_view Path) const;
  // Deletes each file the run made that is still the one it made (also a read-only one), the last made
  // first, then each folder it made that is empty, the deepest first. Only names in Folders are believed:
  // at or below one of them (a folder also on the way to one, below its MadeBelow), with no ".." on the
  // way down, and in a folder whose real path lies inside that one and the machine. Anything else stays:
  // such a name, a file of another identity or a name the run never told made, a folder that holds
  // anything, is a link or a special folder. What stays is logged with the reason.
  void Undo(const std::vector<TRunFolder>& Folders) const;

  const std::vector<std::string>& FilesNamed() const { return FFilesNamed; }
  const std::vector<std::string>& FoldersMade() const { return FFoldersMade; }
  // What stood at the journal's place could not be believed: the run may have made files it does not name.
  bool Damaged() const { return FDamaged; }

 private:
  std::vector<std::string> FFilesNamed;  // in the order written, once each
  // Times in nanoseconds; 0: not known.
  struct TFinished {
    std::uint64_t Size = 0, Modified = 0, Changed = 0;
    bool operator==(const TFinished&) const = default;
  };
  struct TMade {
    win::FileIdentity Identity;
    std::uint64_t Birth = 0;
    // Size and modification time once written whole (no change time: naming changes it).
    std::optional<TFinished> Whole;
    std::optional<TFinished> Finished;
  };
  enum class TFound { Other, Made, Changed };
  TFound Judge(std::string_view Path) const;
  std::unordered_map<std::string, TMade, win::TextHashNoCase, win::TextEqualNoCase> FMade;
  std::vector<std::string> FFoldersMade;
  bool FDamaged = false;
};

}  // namespace quenor::engine
