#pragma once
// The folders a run writes its files in, each held from the moment the run first makes or finds it for a
// file. A writer keeps its folder open from one file to the next, so a folder moved away whole (renamed,
// out of the machine or elsewhere in it) takes the files that were on their way: before the run reports
// success it makes sure that each path still leads to the folder held, once per folder, and the roll-back
// takes the run's files out of a folder moved away through the hold.
#include <sys/stat.h>

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <map>

#include "platform/core/files/Files.h"
#include "platform/core/files/UniqueFd.h"
#include "platform/core/text/Text.h"

namespace quenor::engine {

class TWrittenFolders {
 public:
  // Takes Opened (the folder at Folder, opened beneath the wall) as the folder's hold the first time;
  // afterwards the path must still lead to the folder held: throws the refusal when it was moved away.
  void Hold(std::string_view Folder, win::UniqueFd Opened);
  // Throws the refusal naming the first folder held whose path no longer leads to it. A folder removed
  // since (it was empty: nothing of the run's was in it) is no such folder.
  void CheckInPlace() const;

  // For the roll-back, once the run has failed (whether a folder was moved away is looked at once).
  // Deletes the file the run made at Path from the folder held for Path's folder when that was moved away:
  // the file of identity Made, or with none told (null), the plain file at the name, as the roll-back takes
  // what stands at an untold place. Whether it deleted it there; a file made at the path after the move is
  // left to the roll-back at the path.
  bool DeleteFromMovedAway(std::string_view Path, const win::FileIdentity* Made) const;
  // Whether the folder held for Folder was moved away; it is then removed through the hold of the folder
  // above it when that was moved away with it, it is empty and its name there is still its own, else it
  // stays where it is and the log says where.
  bool RemoveMovedAway(std::string_view Folder) const;

  void Clear();

 private:
  struct THeld {
    win::UniqueFd Fd;  // empty once too many are held: the identity alone is checked
    struct stat Found {};  // the folder as it was first held
    mutable std::optional<bool> MovedAway;  // once asked by the roll-back
    mutable bool Settled = false;           // the roll-back dealt with the folder itself
  };
  // Whether the path leads to the folder held; a folder removed since counts as in place.
  static bool InPlace(const std::string& Folder, const THeld& Held);
  // The hold of Folder when it was moved away; -1 otherwise. With FLock held.
  int MovedAwayHold(const std::string& Folder) const;
  // CheckInPlace with FLock held.
  void CheckHeldInPlace() const;

  mutable std::mutex FLock;
  // In order, so that a folder comes before those below it: the refusal names the folder moved.
  std::map<std::string, THeld, win::TextLessNoCase> FHeld;
  std::size_t FDescriptors = 0;
};

}  // namespace quenor::engine
