/*
 * Keeps a locked list of path and identity pairs, one per path whatever its case, which is queried
 * by folder and extension.
 */
#include "engine/installation/WrittenSetupFiles.h"

#include <algorithm>

#include "platform/core/text/Text.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"

namespace quenor::engine {

namespace {

// Brings paths to one spelling, so that C:/Pay/a.rtf and C:\Pay\a.rtf compare equal; case is left
// to the comparisons.
std::string Normal(std::string_view Path) {
  std::string path = rt::RemoveLongPathPrefix(Path);
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

}  // namespace

void TWrittenSetupFiles::Note(std::string_view Path, const win::FileIdentity& Identity) {
  const std::string path = Normal(Path);
  std::lock_guard guard(FLock);
  // A file written again at the same path replaces its earlier entry, so that no outdated identity
  // stays beside the new one.
  std::erase_if(FFiles, [&](const TFile& file) { return win::SameText(file.first, path); });
  FFiles.emplace_back(path, Identity);
}

void TWrittenSetupFiles::ForgetBelow(std::string_view Folder) {
  // The trailing delimiter keeps C:\Pay from also matching C:\Payload\a.rtf.
  const std::string folder = rt::IncludeTrailingPathDelimiter(Normal(Folder));
  std::lock_guard guard(FLock);
  std::erase_if(FFiles, [&](const TFile& file) { return win::StartsText(folder, file.first); });
}

std::vector<TWrittenSetupFiles::TFile> TWrittenSetupFiles::In(std::string_view Folder, std::string_view Extension) const {
  const std::string folder = rt::IncludeTrailingPathDelimiter(Normal(Folder));
  std::vector<TFile> found;
  {
    std::lock_guard guard(FLock);
    for (const TFile& file : FFiles)
      if (win::SameText(rt::ExtractFilePath(file.first), folder) && win::EndsText(Extension, file.first))
        found.push_back(file);
  }
  // Sorts the copy, so the lock is no longer needed here.
  std::sort(found.begin(), found.end(),
            [](const TFile& one, const TFile& other) { return win::TextLessNoCase()(one.first, other.first); });
  return found;
}

}  // namespace quenor::engine
