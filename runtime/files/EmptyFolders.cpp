#include "runtime/files/EmptyFolders.h"

#include <string>
#include <vector>

#include "platform/core/files/Files.h"
#include "platform/core/files/FindFiles.h"
#include "platform/core/text/Text.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileUtil.h"
#include "runtime/files/PathContainment.h"
#include "runtime/diagnostics/Logger.h"

namespace rt {

namespace {

// The folders from the one below Base down to Folder, or none when Folder is not plainly below Base.
std::vector<std::string> FoldersBelow(std::string_view Folder, std::string_view Base) {
  const std::string base = IncludeTrailingPathDelimiter(Base);
  const std::string folder = ExcludeTrailingPathDelimiter(Folder);
  if (Base.empty() || folder.size() <= base.size() || !win::StartsText(base, folder)) return {};
  std::vector<std::string> chain;
  std::size_t start = base.size();
  while (start <= folder.size()) {
    std::size_t end = folder.find('\\', start);
    if (end == std::string::npos) end = folder.size();
    const auto name = win::Trim(std::string_view(folder).substr(start, end - start));
    // A name that stays or climbs could lead anywhere. A host's "\\", shown as its stand-in, stays in its
    // one name here, as the destination it was installed to did.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos) return {};
    chain.push_back(folder.substr(0, end));
    start = end + 1;
  }
  return chain;
}

// A link the user put in the folder's place: what it leads to is theirs, so only the empty folders in
// it go, and the link once nothing is left behind it.
bool RemoveLinkedFolder(const std::string& link) {
  const std::string base = IncludeTrailingPathDelimiter(link);
  std::vector<std::string> folders;
  bool holdsOther = false;
  win::FindData data;
  for (auto find = win::FindFirstFile(base + "*", data); find;) {
    if (data.fileName != "." && data.fileName != "..") {
      if ((data.attributes & win::FILE_ATTRIBUTE_DIRECTORY) && !IsLinkAttributes(data.attributes))
        folders.push_back(base + data.fileName);
      else
        holdsOther = true;
    }
    if (!win::FindNextFile(*find, data)) break;
  }
  bool empty = !holdsOther;
  for (const auto& folder : folders) empty = RemoveEmptyFolders(folder) && empty;
  return empty && win::RemoveDirectory(link);
}

// The folders from the one below Base down to Folder, or none when Folder is not plainly below Base or a
// folder on the way is a link or no folder, or Folder leads out of the machine.
std::vector<std::string> MadeChain(std::string_view Folder, std::string_view Base) {
  std::vector<std::string> chain = FoldersBelow(Folder, Base);
  if (chain.empty() || !MayEnter(Folder)) return {};
  for (const auto& path : chain) {
    const win::DWORD attributes = win::GetFileAttributes(path);
    if (attributes == win::INVALID_FILE_ATTRIBUTES) continue;
    if (!(attributes & win::FILE_ATTRIBUTE_DIRECTORY) || IsLinkAttributes(attributes)) return {};
  }
  return chain;
}

// Removes the chain's folders from the deepest up while they are empty. An installation that made a
// system's folder too ("C:\\Program Files" on a bare machine) made the folders below it all the same: those
// go, and the system's folder and all above it stay. The folder that stays because it holds anything, if
// one does; Gone says whether the deepest went (also when it was never there).
std::string RemoveEmptyChain(const std::vector<std::string>& chain, bool& Gone) {
  Gone = false;
  if (chain.empty()) return {};
  const TProtectedFolders protectedFolders;
  for (auto path = chain.rbegin(); path != chain.rend(); ++path) {
    if (!protectedFolders.IsSafeToDelete(*path)) return {};
    // The system refuses a folder that holds anything, so a file put there a moment ago keeps it.
    if (win::GetFileAttributes(*path) != win::INVALID_FILE_ATTRIBUTES && !win::RemoveDirectory(*path)) return *path;
    Gone = true;
  }
  return {};
}

void LogLeftInPlace(const std::string& folder) {
  LogFmt("Leaving folder %s in place: it holds files this run did not make", {RemoveLongPathPrefix(folder)});
}

// Whether the folder holds TakenLater, which is still there.
bool HoldsFolderTakenLater(const std::string& folder, std::string_view TakenLater) {
  const std::string later = IncludeTrailingPathDelimiter(RemoveLongPathPrefix(TakenLater));
  return !TakenLater.empty() && win::StartsText(IncludeTrailingPathDelimiter(RemoveLongPathPrefix(folder)), later) &&
         win::DirectoryExists(later);
}

}  // namespace

std::string ExistingFolderAbove(std::string_view Folder) {
  std::string folder = ExcludeTrailingPathDelimiter(Folder);
  if (folder.empty() || win::DirectoryExists(folder)) return {};
  for (;;) {
    const std::string parent = ExtractFilePath(folder);
    const std::string bare = ExcludeTrailingPathDelimiter(parent);
    if (parent.empty() || bare.size() >= folder.size()) return {};
    if (win::DirectoryExists(parent)) return bare;
    folder = bare;
  }
}

bool RemoveBuildFolder(std::string_view Folder, std::string_view MadeBelow, std::string_view TakenLater) {
  const std::string folder = ExcludeTrailingPathDelimiter(Folder);
  CheckSafeToDelete(folder);
  const win::DWORD attributes = win::GetFileAttributes(folder);
  // A link that leads out of the machine is not entered, not even to see whether what it leads to is empty.
  if (attributes != win::INVALID_FILE_ATTRIBUTES && !MayEnter(folder)) return false;
  const bool gone = attributes == win::INVALID_FILE_ATTRIBUTES ||
                    (IsLinkAttributes(attributes) ? RemoveLinkedFolder(folder) : RemoveEmptyFolders(folder));
  if (!gone) {
    if (!HoldsFolderTakenLater(folder, TakenLater)) LogLeftInPlace(folder);
    return false;
  }
  bool parentGone = false;
  if (const std::string held = RemoveEmptyChain(MadeChain(ExtractFilePath(folder), MadeBelow), parentGone);
      !held.empty() && !HoldsFolderTakenLater(held, TakenLater))
    LogLeftInPlace(held);
  return true;
}

bool RemoveFolderAndEmptyParents(std::string_view Folder, std::string_view Base) {
  bool gone = false;
  RemoveEmptyChain(MadeChain(Folder, Base), gone);
  return gone;
}

}  // namespace rt
