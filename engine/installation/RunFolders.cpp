/*
 * Judges a journaled name first by its spelling and then by what stands on disk. The constructor
 * trims the folders so that later comparisons can rely on their form. FolderOf picks the folder a
 * name belongs to, HoldsFile checks the rest of the name below it, and MayEnter asks the disk
 * about the parent folder and remembers the answer. HoldsFolder sends names below a folder through
 * the same checks.
 */
#include "engine/installation/RunFolders.h"

#include <utility>

#include "engine/archives/ArchiveEntryName.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/PathContainment.h"
#include "runtime/text/ShownName.h"

namespace quenor::engine {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The path without the long-path prefix and without separators at its end ("C:\" is "C:").
std::string Trimmed(std::string_view Path) {
  std::string path = rt::RemoveLongPathPrefix(Path);
  while (!path.empty() && IsSeparator(path.back())) path.pop_back();
  return path;
}

// Whether Path lies below Folder by its spelling, whatever the case.
bool IsBelow(std::string_view Path, std::string_view Folder) {
  // At least one character must follow the separator: "C:\App" holds "C:\App\x", but neither
  // "C:\App\" nor "C:\Apple\x". An empty Folder holds nothing, so an empty MadeBelow matches no
  // path.
  return !Folder.empty() && Path.size() > Folder.size() + 1 && IsSeparator(Path[Folder.size()]) &&
         win::SameText(Path.substr(0, Folder.size()), Folder);
}

}  // namespace

TRunFolders::TRunFolders(std::vector<TRunFolder> Folders) : FFolders(std::move(Folders)) {
  for (TRunFolder& folder : FFolders) {
    folder.Folder = Trimmed(folder.Folder);
    folder.MadeBelow = Trimmed(folder.MadeBelow);
  }
}

const TRunFolder* TRunFolders::FolderOf(std::string_view Path) const {
  const TRunFolder* found = nullptr;
  // The longest match wins: with "C:\App" and "C:\App\Data" listed, "C:\App\Data\x" is held to the
  // latter.
  for (const TRunFolder& folder : FFolders)
    if ((win::SameText(Path, folder.Folder) || IsBelow(Path, folder.Folder)) &&
        (!found || folder.Folder.size() > found->Folder.size()))
      found = &folder;
  return found;
}

bool TRunFolders::HoldsFile(const std::string& Path) {
  const TRunFolder* folder = FolderOf(Path);
  // FolderOf also accepts the folder itself, which is no file below it.
  if (!folder || !IsBelow(Path, folder->Folder)) {
    rt::LogFmt("Leaving %s alone: it lies outside the folders the recovery may touch", {rt::ShownName(Path)});
    return false;
  }
  if (!IsContainedEntryName(std::string_view(Path).substr(folder->Folder.size() + 1))) {
    rt::LogFmt("Leaving %s alone: its name leads out of its folder", {rt::ShownName(Path)});
    return false;
  }
  return MayEnter(Trimmed(rt::ExtractFilePath(Path)), folder->Folder);
}

bool TRunFolders::HoldsFolder(const std::string& Path) {
  if (const TRunFolder* folder = FolderOf(Path)) return win::SameText(Path, folder->Folder) || HoldsFile(Path);
  // With Folder "C:\Data\A\B" and MadeBelow "C:\Data", "C:\Data\A" is held but "C:\Data" is not.
  for (const TRunFolder& folder : FFolders)
    if (IsBelow(folder.Folder, Path) && IsBelow(Path, folder.MadeBelow)) return true;
  rt::LogFmt("Leaving %s alone: it lies outside the folders the recovery may touch", {rt::ShownName(Path)});
  return false;
}

bool TRunFolders::MayEnter(const std::string& Folder, const std::string& Within) {
  // Entered as refused first, so every early return below leaves a remembered refusal and its
  // reason is logged once.
  const auto [found, added] = FEnterable.try_emplace(Folder, false);
  if (!added) return found->second;
  if (!rt::MayEnter(Folder)) return false;
  if (!rt::ResolvesInside(Folder, Within)) {
    if (const std::string link = rt::LinkOutOf(Folder, Within); link != Folder)
      rt::LogFmt("Not entering %s: the link %s leads out of %s",
                 {rt::ShownName(Folder), rt::ShownName(link), rt::ShownName(Within)});
    else
      rt::LogFmt("Not entering %s: it leads out of %s", {rt::ShownName(Folder), rt::ShownName(Within)});
    return false;
  }
  return found->second = true;
}

}  // namespace quenor::engine
