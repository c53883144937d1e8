#pragma once
// Which names of a run's journal the undoing of the run may act on. The journal is a file that any program
// of the user's can write, so a name is believed only where the build's record says the run made things.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/text/Text.h"

namespace quenor::engine {

// A folder of a build's record, where its runs make files and folders.
struct TRunFolder {
  std::string Folder;
  // The folder above it that stood before the build's first run, which made the folders between the
  // two; empty when it made none.
  std::string MadeBelow;
};

class TRunFolders {
 public:
  // Folders: those the caller found it may touch, on the machine.
  explicit TRunFolders(std::vector<TRunFolder> Folders);

  // Whether the file at Path may be acted on: it lies below one of the folders, with no ".." on the way
  // down, in a folder whose real path lies inside that one and inside the machine. When not, the reason
  // is logged, once for a folder that leads out.
  bool HoldsFile(const std::string& Path);
  // The same for a folder, which may also be one of the folders, or one on the way to one below its
  // MadeBelow.
  bool HoldsFolder(const std::string& Path);

 private:
  // The folder Path lies in, at or below; null when none.
  const TRunFolder* FolderOf(std::string_view Path) const;
  bool MayEnter(const std::string& Folder, const std::string& Within);

  std::vector<TRunFolder> FFolders;
  std::unordered_map<std::string, bool, win::TextHashNoCase, win::TextEqualNoCase> FEnterable;
};

}  // namespace quenor::engine
