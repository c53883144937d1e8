/*
 * Finds the file for an image name by trying several candidate names in an ordered list of
 * folders. FindImageFile builds the candidates, Places builds the folders from the requested
 * locations, and Find returns the first match. The bitmap folders of an installed product come
 * from a scan of the disk, which is kept in a shared state behind a lock; the other places are
 * worked out anew on each search.
 */
#include "runtime/files/Images.h"

#include <mutex>
#include <vector>

#include "platform/core/files/Files.h"
#include "platform/core/files/FindFiles.h"
#include "platform/core/text/Text.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/ProductFolders.h"
#include "runtime/files/ProductLayout.h"

namespace rt {

std::function<int()> ScreenPixelsPerInchProc = [] { return 96; };

namespace {

// The image sub-folder comes from the host's current theme; there is none without a host.
const std::string kImageSubFolder;

struct ImageFolders {
  std::mutex lock;
  std::vector<std::string> bitmapFolders;  // kept once not empty
};

// The state is built on first use, which the language makes safe between threads.
ImageFolders& ImageState() {
  static ImageFolders state;
  return state;
}

// Links are left out so that the recursive scan cannot run in a circle.
std::vector<std::string> SubFolders(const std::string& folder) {
  std::vector<std::string> folders;
  win::FindData data;
  for (auto find = win::FindFirstFile(IncludeTrailingPathDelimiter(folder) + "*", data); find;) {
    const bool link = (data.attributes & win::FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if ((data.attributes & win::FILE_ATTRIBUTE_DIRECTORY) && !link && data.fileName != "." && data.fileName != "..")
      folders.push_back(IncludeTrailingPathDelimiter(folder) + data.fileName);
    if (!win::FindNextFile(*find, data)) break;
  }
  return folders;
}

void CollectBitmapFolders(const std::string& folder, std::vector<std::string>& found) {
  for (const auto& sub : SubFolders(folder)) {
    std::string name = ExtractFileName(sub);
    // A matching folder is searched further as well, and it comes before the matches inside it.
    if (win::SameText(name, "Buttons") || win::SameText(name, "DocumentImages")) found.push_back(sub + "\\");
    CollectBitmapFolders(sub, found);
  }
}

// The lock is held during the scan, so a second caller waits instead of scanning too. The result
// is a copy, which a later reset does not touch. A scan that finds nothing is repeated on the next
// call.
std::vector<std::string> BitmapFolders() {
  auto& state = ImageState();
  std::lock_guard guard(state.lock);
  // The scan starts one level above the program: "C:\App\Bin\" gives "C:\App\".
  if (state.bitmapFolders.empty())
    CollectBitmapFolders(ExtractFilePath(ExcludeTrailingPathDelimiter(GetApplicationPath())), state.bitmapFolders);
  return state.bitmapFolders;
}

// The order is the priority, since Find stops at the first hit. The bitmap folders are assigned
// rather than appended, so that step has to stay first.
std::vector<std::string> Places(TImageLocations locations) {
  using enum TImageLocation;
  std::vector<std::string> places;
  if (IsInstalledProductLayout()) places = BitmapFolders();
  if (locations.Contains(ilDocImages)) places.push_back(GetDocumentImagesPath());
  if (locations.Contains(ilButtons)) {
    places.push_back(GetButtonsPath() + kImageSubFolder);
    places.push_back(GetButtonsPath());
  }
  if (locations.Contains(ilRoot)) places.push_back(GetApplicationPath());
  if (locations.Contains(ilHelp)) places.push_back(GetApplicationHelpPath() + "Images\\");
  if (locations.Contains(ilPlugins) && FolderExists(GetExtensionsPath())) {
    for (const auto& plugin : SubFolders(GetExtensionsPath())) {
      if (locations.Contains(ilDocImages)) places.push_back(plugin + "\\DocumentImages\\");
      if (locations.Contains(ilButtons)) {
        places.push_back(plugin + "\\Buttons\\" + kImageSubFolder);
        places.push_back(plugin + "\\Buttons\\");
      }
      places.push_back(plugin + "\\");
      if (locations.Contains(ilHelp)) places.push_back(plugin + "\\Help\\Images\\");
    }
  }
  return places;
}

// Only the file name of the candidate counts; its folder is dropped. With fallbacks, "a.gif" is
// tried as a.gif, a.png and a.bmp in one place before the next place is looked at.
std::string Find(const std::vector<std::string>& places, const std::string& candidate, bool withFallbacks) {
  std::string fileName = ExtractFileName(candidate);
  for (const auto& place : places) {
    std::string path = place + fileName;
    if (win::FileExists(path)) return path;
    if (!withFallbacks) continue;
    for (const char* extension : {".png", ".bmp"}) {
      std::string other = ChangeFileExt(path, extension);
      if (win::FileExists(other)) return other;
    }
  }
  return {};
}

}  // namespace

std::string FindImageFile(std::string_view name, TImageLocations locations) {
  std::string given(name);
  if (given.empty() || win::FileExists(given)) return given;
  std::string base = ChangeFileExt(given, "");
  auto places = Places(locations);
  // A better candidate in the last place beats a weaker one in the first. For "save.gif" at 144
  // pixels per inch the order is save.svg, save_x2.gif, save.gif; at 143 the _x2 name is left out.
  std::vector<std::pair<std::string, bool>> candidates = {{base + ".svg", false}};
  int ppi = ScreenPixelsPerInchProc ? ScreenPixelsPerInchProc() : 96;
  if (ppi > 143) candidates.emplace_back(base + "_x2" + ExtractFileExt(given), true);
  candidates.emplace_back(given, true);
  for (const auto& [candidate, withFallbacks] : candidates)
    if (auto found = Find(places, candidate, withFallbacks); !found.empty()) return found;
  // A name that is not found comes back unchanged, so a result alone does not prove that the file
  // exists.
  return given;
}

void ResetImageFoldersForTesting() {
  auto& state = ImageState();
  std::lock_guard guard(state.lock);
  state.bitmapFolders.clear();
}

}  // namespace rt
