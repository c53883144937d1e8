// The recovery of what a killed run left in a base folder. Anyone who can write into the product's
// folders can plant links and odd names there, so every path is checked before it is moved or deleted.
#include <functional>
#include <string>
#include <vector>

#include "engine/installation/RollbackItems.h"
#include "engine/installation/RunJournal.h"
#include "engine/schema/InstallationFileKeys.h"
#include "platform/core/files/Beneath.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/FindFiles.h"
#include "platform/core/files/ReplaceFile.h"
#include "platform/core/files/WinPath.h"
#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/FileUtil.h"
#include "runtime/files/PathContainment.h"
#include "runtime/text/ShownName.h"

namespace quenor::engine {

namespace {

struct TFoundEntry {
  std::string Path;
  std::string Relative;  // below the walked folder, of single names only
  win::DWORD Attributes = 0;
  bool IsLink() const { return (Attributes & win::FILE_ATTRIBUTE_REPARSE_POINT) != 0; }
};

// The files and links below Folder, depth first; links are handed on, never entered.
void WalkFound(const std::string& Folder, const std::string& Relative,
               const std::function<void(const TFoundEntry&)>& OnEntry) {
  std::vector<win::FindData> entries;
  win::FindData data;
  for (auto find = win::FindFirstFile(rt::Path::Combine(Folder, "*"), data); find;) {
    if (data.fileName != "." && data.fileName != "..") entries.push_back(data);
    if (!win::FindNextFile(*find, data)) break;
  }
  for (const auto& entry : entries) {
    const std::string path = rt::Path::Combine(Folder, entry.fileName);
    if (!rt::IsSingleName(entry.fileName)) {
      rt::LogFmt("Skipping %s: its name leads out of its folder", {rt::ShownName(path)});
      continue;
    }
    const TFoundEntry found{path, rt::Path::Combine(Relative, entry.fileName), entry.attributes};
    if ((entry.attributes & win::FILE_ATTRIBUTE_DIRECTORY) && !found.IsLink()) WalkFound(path, found.Relative, OnEntry);
    else OnEntry(found);
  }
}

void RemoveLink(const std::string& Path, win::DWORD Attributes) {
  rt::LogFmt("Removing link %s", {rt::ShownName(Path)});
  const bool removed =
      (Attributes & win::FILE_ATTRIBUTE_DIRECTORY) ? win::RemoveDirectory(Path) : win::DeleteFile(Path);
  if (!removed)
    rt::LogFmt("Cannot remove link %s: %s", {rt::ShownName(Path), win::SysErrorMessage(win::GetLastError())});
}

// Whether the folder of the entry, as it resolves now, is still inside the base; logged when not.
bool StaysInside(const std::string& Path, std::string_view BaseFolder) {
  if (rt::ResolvesInside(rt::ExtractFilePath(Path), BaseFolder)) return true;
  rt::LogFmt("Skipping %s: it leads out of %s", {rt::ShownName(Path), rt::ShownName(BaseFolder)});
  return false;
}

// The backup folder when it is a real folder; a link in its place is removed and not used.
bool UsableBackupFolder(const std::string& Folder) {
  const win::DWORD attributes = win::GetFileAttributes(Folder);
  if (attributes == win::INVALID_FILE_ATTRIBUTES) return false;
  if (attributes & win::FILE_ATTRIBUTE_REPARSE_POINT) {
    rt::LogFmt("Backup folder %s is a link: not used", {rt::ShownName(Folder)});
    RemoveLink(Folder, attributes);
    return false;
  }
  return (attributes & win::FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsLeftTemporary(std::string_view Name) {
  return win::EndsText(PatchFileExtension, Name) || win::IsReplaceTemporary(rt::ExtractFileName(Name));
}

// A backup's name: the file's own name, a dot and the number of the backup.
bool IsBackupName(std::string_view Name) {
  const std::size_t dot = Name.rfind('.');
  return dot != std::string_view::npos && dot > 0 && dot + 1 < Name.size() &&
         Name.find_first_not_of("0123456789", dot + 1) == std::string_view::npos;
}

// The backups left in the folder, by their naming rule; links planted among them go as links, so that
// no later run acts on them again. The folder's name is the same for every run in the base, so a file of
// another name stays, and with it the folder.
void DeleteBackups(const std::string& Folder) {
  std::vector<std::string> folders;
  win::FindData data;
  for (auto find = win::FindFirstFile(rt::Path::Combine(Folder, "*"), data); find;) {
    const win::DWORD attributes = data.attributes;
    const std::string path = rt::Path::Combine(Folder, data.fileName);
    if (data.fileName != "." && data.fileName != "..") {
      if (attributes & win::FILE_ATTRIBUTE_REPARSE_POINT) RemoveLink(path, attributes);
      else if (attributes & win::FILE_ATTRIBUTE_DIRECTORY) folders.push_back(path);
      else if (IsBackupName(data.fileName)) rt::DeleteFileIfExists(path);
    }
    if (!win::FindNextFile(*find, data)) break;
  }
  for (const std::string& folder : folders) DeleteBackups(folder);
}

void RemoveBackupFolder(const std::string& Folder) {
  DeleteBackups(Folder);
  if (!rt::RemoveEmptyFolders(Folder))
    rt::LogFmt("Leaving folder %s in place: it holds files this run did not make", {rt::ShownName(Folder)});
}

}  // namespace

bool HasLeftBackups(std::string_view BaseFolder) {
  // A link in the backup folder's place counts too: the recovery removes it.
  const win::DWORD attributes = win::GetFileAttributes(rt::Path::Combine(BaseFolder, BackupFolderName));
  return attributes != win::INVALID_FILE_ATTRIBUTES &&
         (attributes & (win::FILE_ATTRIBUTE_DIRECTORY | win::FILE_ATTRIBUTE_REPARSE_POINT));
}

void RestoreLeftBackups(std::string_view BaseFolder, const TJournaledRun& Run) {
  const std::string base(BaseFolder);
  const std::string folder = rt::Path::Combine(base, BackupFolderName);
  if (UsableBackupFolder(folder)) {
    // Each file's first backup, "<name>.0", holds what was there before the run.
    WalkFound(folder, "", [&](const TFoundEntry& entry) {
      if (entry.IsLink() || !win::EndsText(".0", entry.Relative)) return;
      const std::string target = rt::Path::Combine(base, entry.Relative.substr(0, entry.Relative.size() - 2));
      if (!StaysInside(target, base)) return;
      const win::DWORD found = win::GetFileAttributes(target);
      const bool occupied = found != win::INVALID_FILE_ATTRIBUTES;
      if (occupied && (found & win::FILE_ATTRIBUTE_REPARSE_POINT)) {
        RemoveLink(target, found);
      } else if (occupied && Run.MadeFile(target)) {
        rt::DeleteFileIfExists(target);
      } else if (occupied) {
        // Put there since the run stopped: the newer file stays, as it would over the run's own.
        rt::LogFmt("Leaving %s in place: the run did not make it; its backup goes", {rt::ShownName(target)});
        return;
      }
      rt::LogFmt("Restoring %s", {rt::ShownName(target)});
      rt::ForceFolders(rt::ExtractFilePath(target));
      rt::MoveFileChecked(entry.Path, target);
    });
    RemoveBackupFolder(folder);
  }
  DeleteLeftTemporaries(base);
}

// The files a killed run left below the base outside "$backup$": its deltas and half-copied files.
void DeleteLeftTemporaries(std::string_view BaseFolder) {
  const std::string base(BaseFolder);
  const std::string backups = rt::IncludeTrailingPathDelimiter(std::string(BackupFolderName));
  WalkFound(base, "", [&](const TFoundEntry& entry) {
    if (win::StartsText(backups, entry.Relative) || !IsLeftTemporary(entry.Relative)) return;
    if (!StaysInside(entry.Path, base)) return;
    if (entry.IsLink()) return RemoveLink(entry.Path, entry.Attributes);
    if (win::IsReplaceTemporary(rt::ExtractFileName(entry.Relative))) {
      // A writer of another process may be rewriting that file right now.
      const std::string shown = rt::ShownName(entry.Path);
      const win::PlaceBeneath place = win::OpenPlaceBeneath(win::ToHostPath(entry.Path));
      if (place && win::RemoveAbandonedTemporaryAt(place.folder.Get(), place.name))
        rt::LogFmt("Deleted leftover %s", {shown});
      else rt::LogFmt("Leaving %s: it is being written", {shown});
      return;
    }
    rt::LogFmt("Deleting leftover %s", {rt::ShownName(entry.Path)});
    rt::DeleteFileIfExists(entry.Path);
  });
}

void DiscardLeftBackups(std::string_view BaseFolder) {
  const std::string folder = rt::Path::Combine(BaseFolder, BackupFolderName);
  if (UsableBackupFolder(folder)) {
    rt::LogFmt("Deleting backup folder %s", {rt::ShownName(folder)});
    RemoveBackupFolder(folder);
  }
  DeleteLeftTemporaries(BaseFolder);
}

}  // namespace quenor::engine
