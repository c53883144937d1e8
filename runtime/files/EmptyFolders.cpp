#include "runtime/files/EmptyFolders.h"

#include <string>
#include <vector>

#include "platform/core/files/Files.h"
#include "platform/core/text/Text.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/FileUtil.h"
#include "runtime/files/PathContainment.h"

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
    // A name that stays or climbs could lead anywhere.
    if (!IsSingleName(name)) return {};
    chain.push_back(folder.substr(0, end));
    start = end + 1;
  }
  return chain;
}

}  // namespace

bool RemoveFolderAndEmptyParents(std::string_view Folder, std::string_view Base) {
  const std::vector<std::string> chain = FoldersBelow(Folder, Base);
  if (chain.empty()) return false;
  const TProtectedFolders protectedFolders;
  for (const auto& path : chain) {
    if (!protectedFolders.IsSafeToDelete(path)) return false;
    const win::DWORD attributes = win::GetFileAttributes(path);
    if (attributes == win::INVALID_FILE_ATTRIBUTES) continue;
    if (!(attributes & win::FILE_ATTRIBUTE_DIRECTORY) || (attributes & win::FILE_ATTRIBUTE_REPARSE_POINT)) return false;
  }
  for (auto path = chain.rbegin(); path != chain.rend(); ++path) {
    if (win::GetFileAttributes(*path) == win::INVALID_FILE_ATTRIBUTES) continue;
    // The system refuses a folder that holds anything, so a file put there a moment ago keeps it.
    if (!win::RemoveDirectory(*path)) return path != chain.rbegin();
  }
  return true;
}

}  // namespace rt
