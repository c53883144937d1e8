#include "engine/product/HeldNames.h"

#include <algorithm>

#include "engine/shared/QuenorInstallation.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/FindFiles.h"
#include "platform/core/text/Text.h"
#include "runtime/diagnostics/LogFileName.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/ProductFolders.h"
#include "runtime/text/ShownName.h"

namespace quenor::engine {

namespace {


// Whether Path is Folder or lies below it, by their names.
bool SameOrBelow(std::string_view Path, std::string_view Folder) {
  const std::string path = rt::BarePath(Path), folder = rt::BarePath(Folder);
  return !folder.empty() && (win::SameText(path, folder) || win::StartsText(folder + "\\", path));
}

bool IsKept(const std::string& Folder, const std::vector<TKeptPlace>& Kept) {
  return std::any_of(Kept.begin(), Kept.end(), [&](const TKeptPlace& place) { return SameOrBelow(Folder, place.Folder); });
}

// Adds the names below Folder by their paths from the top, depth first: each file or link, and each folder
// that holds nothing; kept places are passed by. Stops at Limit names; whether any was left out.
bool NamesBelow(const std::string& Folder, const std::string& Relative, std::size_t Limit,
                const std::vector<TKeptPlace>& Kept, std::vector<std::string>& Names) {
  std::vector<std::string> files, folders;
  win::FindData data;
  for (auto find = win::FindFirstFile(rt::Path::Combine(Folder, "*"), data); find;) {
    if (data.fileName != "." && data.fileName != "..") {
      const bool folder = (data.attributes & win::FILE_ATTRIBUTE_DIRECTORY) &&
                          !(data.attributes & win::FILE_ATTRIBUTE_REPARSE_POINT);
      (folder ? folders : files).push_back(data.fileName);
    }
    if (!win::FindNextFile(*find, data)) break;
  }
  if (files.empty() && folders.empty() && !Relative.empty()) files.push_back("");
  for (const std::string& file : files) {
    if (Names.size() == Limit) return true;
    Names.push_back(file.empty() ? rt::IncludeTrailingPathDelimiter(Relative) : rt::Path::Combine(Relative, file));
  }
  for (const std::string& folder : folders) {
    const std::string below = rt::Path::Combine(Folder, folder);
    if (!IsKept(below, Kept) && NamesBelow(below, rt::Path::Combine(Relative, folder), Limit, Kept, Names))
      return true;
  }
  return false;
}

// "a", "a and b", "a, b and c".
std::string JoinedWithAnd(const std::vector<std::string>& Words) {
  std::string text;
  for (std::size_t i = 0; i < Words.size(); ++i)
    text += (i == 0 ? "" : i + 1 == Words.size() ? " and " : ", ") + Words[i];
  return text;
}

}  // namespace

std::vector<TKeptPlace> KeptPlaces(const TQuenorProductInstallations& Updatable) {
  std::vector<TKeptPlace> places;
  TQuenorProductInstallations builds;
  builds.LoadAllViews();
  const std::string common = rt::GetCommonAppDataFolder();
  for (const auto* build : builds) {
    if (build->InstalledState != TInstalledState::Installed) continue;
    const bool updatable =
        std::any_of(Updatable.begin(), Updatable.end(), [&](const auto* offered) { return offered->EqualTo(build); });
    const std::string what = "the installed " + rt::ShownName(build->DisplayName + " " + build->VersionDisplayString);
    for (const std::string& folder :
         {build->ProgramsInstallPath, build->DocumentsInstallPath,
          build->ApplicationSettingsLocation.empty() ? "" : rt::Path::Combine(common, build->ApplicationSettingsLocation),
          build->SecuritySettingsLocation.empty() ? "" : rt::Path::Combine(common, build->SecuritySettingsLocation)})
      if (!folder.empty()) places.push_back({folder, what, false, updatable});
  }
  if (const std::string log = rt::LogFileName(); !log.empty())
    places.push_back({rt::ExtractFilePath(log), "log", true, false});
  places.push_back({rt::GetTempFolder(), "Temp folder", true, false});
  places.push_back({rt::GetPortalTableCachePath(), "cache", true, false});
  return places;
}

// Named, a stranger's file is the person's to clear: the recovery of a stopped run deletes only what it can
// prove its run made. An installed build, or the installer's own files, are never theirs to delete by hand (a
// build's record and uninstall entry would stay): then another folder is the way, or the build's update. The
// names come from disk and go to the console: escaped, they cannot forge a line or drive the terminal.
std::string HeldNamesText(std::string_view Folder, TFileBase Base, const std::vector<TKeptPlace>& Kept) {
  std::vector<std::string> parts, own;
  bool inside = false, updatable = false;
  for (const TKeptPlace& place : Kept) {
    const bool holds = SameOrBelow(place.Folder, Folder) && win::DirectoryExists(place.Folder);
    const bool within = SameOrBelow(Folder, place.Folder);
    if (!holds && !within) continue;
    inside |= within;
    updatable |= place.Updatable;
    std::vector<std::string>& list = place.InstallersOwn ? own : parts;
    if (std::find(list.begin(), list.end(), place.What) == list.end()) list.push_back(place.What);
  }
  const bool kept = !parts.empty() || !own.empty();
  if (!own.empty()) parts.push_back("the installer's " + JoinedWithAnd(own));
  std::vector<std::string> names;
  const bool more = !inside && NamesBelow(std::string(Folder), "", 3, Kept, names);
  for (const std::string& name : names) parts.push_back(rt::ShownName(name));
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  const char* next = Base == TFileBase::Documents ? "choose another folder for the product's documents."
                     : updatable                  ? "update it from the Installation Mode page, or choose another folder."
                     : kept                       ? "choose another folder."
                     : more || names.size() > 1   ? "remove them, or choose another folder."
                                                  : "remove it, or choose another folder.";
  return "It holds " + text + (more ? " and more" : "") + ": " + next;
}

}  // namespace quenor::engine
