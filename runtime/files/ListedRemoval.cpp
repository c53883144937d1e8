#include "runtime/files/ListedRemoval.h"

#include "platform/core/files/Files.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/files/EmptyFolders.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/FileUtil.h"
#include "runtime/files/PathContainment.h"

namespace rt {

namespace {

// The names from Folder down to the file, or none when Relative could lead anywhere but below Folder:
// rooted, a drive, a name that climbs or stands for its own folder (Windows drops the dots and blanks
// that end a name).
std::vector<std::string> PlainNamesBelow(std::string_view Relative) {
  if (Relative.empty() || Relative.find(':') != std::string_view::npos) return {};
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= Relative.size()) {
    std::size_t end = Relative.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = Relative.size();
    const std::string_view name = Relative.substr(start, end - start);
    if (!IsSingleName(name) || name.find_first_not_of(". ") == std::string_view::npos) return {};
    names.emplace_back(name);
    start = end + 1;
  }
  return names;
}

void DeleteListedFile(const std::string& Folder, std::string_view Relative) {
  const std::string shown = Path::Combine(Folder, Relative);
  const std::vector<std::string> names = PlainNamesBelow(Relative);
  if (names.empty()) {
    LogFmt("Skipping %s: it leads out of %s", {shown, Folder});
    return;
  }
  std::string path = Folder;
  for (const std::string& name : names) {
    path = Path::Combine(path, name);
    const win::DWORD attributes = win::GetFileAttributes(AddLongPathPrefix(path));
    if (attributes == win::INVALID_FILE_ATTRIBUTES) return;
    // What lies behind a link below the folder is not the list's, and a link in the file's place is not
    // the file the run made.
    if (IsLinkAttributes(attributes)) {
      LogFmt("Not deleting file %s through the link %s", {shown, path});
      return;
    }
  }
  if (win::GetFileAttributes(AddLongPathPrefix(path)) & win::FILE_ATTRIBUTE_DIRECTORY) return;
  LogFmt("Deleting file %s", {shown});
  DeleteFileIfExists(path);
}

}  // namespace

void DeleteListedFiles(std::string_view Folder, const std::vector<std::string>& Files) {
  const std::string folder = ExcludeTrailingPathDelimiter(RemoveLongPathPrefix(Folder));
  if (!MayEnter(folder)) return;
  for (const std::string& relative : Files) DeleteListedFile(folder, relative);
}

bool RemoveListedFiles(std::string_view Folder, const std::vector<std::string>& Files, std::string_view MadeBelow,
                       std::string_view TakenLater) {
  CheckSafeToDelete(Folder);
  if (!MayEnter(Folder)) return false;
  DeleteListedFiles(Folder, Files);
  return RemoveBuildFolder(Folder, MadeBelow, TakenLater);
}

}  // namespace rt
