/*
 * Serves packages and extensions from a list of local folders. The constructor splits the list
 * once; each lookup then walks CacheFolders in order, and the earliest folder with a match wins.
 * Packages are matched directly in a cache folder, while extension lookups go through
 * ExtensionFolder first, which reads an ini file in the cache folder's parent. A located file
 * leaves through Found, which reports progress if SetProgress supplied a receiver; extension
 * details leave through ReadExtensionInfo. A lookup that matches nothing returns null, so
 * exceptions are left for ambiguous or malformed input.
 */
#include "engine/locators/OfflineFileLocator.h"

#include "engine/locators/AppRegistryExtension.h"
#include "engine/locators/ExtensionRegistry.h"
#include "engine/shared/InstallerHelpers.h"
#include "platform/core/files/FindFiles.h"
#include "platform/core/settings/TIniFile.h"
#include "platform/core/text/Text.h"
#include "platform/core/files/WinPath.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/text/Format.h"
#include "runtime/files/ProductLayout.h"
#include "webservices/xml/XMLDocument.h"
#include "webservices/xml/XMLFileReader.h"

namespace quenor::engine {
namespace {

// The files of a folder (top level only) that match a Windows mask, with their full paths.
std::vector<std::string> FilesMatching(std::string_view folder, std::string_view mask) {
  std::vector<std::string> files;
  win::FindData data;
  // The first call already fills data, so the body runs before FindNextFile is asked for more. A
  // null handle means no match and gives an empty list.
  auto handle = win::FindFirstFile(rt::Path::Combine(folder, mask), data);
  for (bool more = handle != nullptr; more; more = win::FindNextFile(*handle, data))
    if (!(data.attributes & win::FILE_ATTRIBUTE_DIRECTORY)) files.push_back(rt::Path::Combine(folder, data.fileName));
  return files;
}

bool IsAbsolutePath(std::string_view path) { return win::IsWindowsAbsolutePath(path) || path.starts_with('/'); }

// The number after "Build_" of an archive name; 0 for another name or text that is no number.
int ArchiveBuildNumber(std::string_view fileName) {
  const std::string name = rt::ChangeFileExt(rt::ExtractFileName(fileName), "");
  constexpr std::string_view Prefix = "Build_";
  if (!win::StartsText(Prefix, name)) return 0;
  const std::string digits = name.substr(Prefix.size());
  // Nine digits fit an int, so std::stoi cannot overflow. "Build_104.zip" gives 104;
  // "Build_12a.zip" gives 0, which GetLastExtension never prefers over a numbered archive.
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) return 0;
  return std::stoi(digits);
}

// Version "3.1.104" with ".info" gives "Build_104.info" in the folder. Raises through
// ExtensionBuildNumber when the version has no usable build number.
std::string BuildFileName(std::string_view folder, std::string_view version, std::string_view extension) {
  return rt::Path::Combine(folder, rt::Format("Build_%d", {ExtensionBuildNumber(version)}) + std::string(extension));
}

// Icons are optional: without the file, image keeps what it held.
void ReadIcon(std::string_view folder, std::string_view name, std::vector<std::uint8_t>& image) {
  const std::string fileName = rt::Path::Combine(folder, name);
  if (win::FileExists(fileName)) image = rt::ReadFileBytes(fileName);
}

}  // namespace

int ExtensionBuildNumber(std::string_view Version) {
  const std::size_t dot = Version.rfind('.');
  int build = 0;
  if (dot != std::string_view::npos) {
    const std::string digits(Version.substr(dot + 1));
    if (!digits.empty() && digits.size() <= 9 && digits.find_first_not_of("0123456789") == std::string::npos)
      build = std::stoi(digits);
  }
  // Build is still 0 for a text without a dot, for a tail that is empty, too long or not all
  // digits, and for a real 0, so this one check covers them all.
  if (build == 0) throw rt::Exception("Build ID not found");
  return build;
}

TOfflineFileLocator::TOfflineFileLocator(std::string_view CacheFolderPaths) {
  for (std::size_t start = 0;;) {
    const std::size_t end = CacheFolderPaths.find(';', start);
    // For the last part end is npos and the count is huge, but substr clamps it to the text's end.
    // "a;b" gives "a" from 0, then "b" from 2.
    std::string folder(CacheFolderPaths.substr(start, end - start));
    // Descriptions name the folder beside the setup program, whatever the current folder is.
    if (!folder.empty() && !IsAbsolutePath(folder) && !folder.starts_with('\\'))
      folder = rt::Path::Combine(rt::GetApplicationPath(), folder);
    // Blank parts are stored too; CacheFolders drops them.
    FCacheFolders.push_back(std::move(folder));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

std::vector<std::string> TOfflineFileLocator::CacheFolders() const {
  std::vector<std::string> folders;
  // Existence is tested on every call, so a folder that appears after construction is still found.
  for (const auto& folder : FCacheFolders)
    if (!folder.empty() && rt::FolderExists(folder)) folders.push_back(folder);
  return folders;
}

rt::ComPtr<IReleasedFile> TOfflineFileLocator::Found(const std::string& FileName) {
  if (FProgress) {
    bool cancel = false;
    // The file is already on disk, so one report with its size as both amounts stands for the
    // whole transfer.
    const auto size = static_cast<std::int64_t>(rt::FileSizeByName(FileName));
    FProgress->OnProgress(cancel, size, size);
  }
  return rt::CreateInterfaced<TReleasedFile>(FileName);
}

std::string TOfflineFileLocator::PackageFileMask(std::string_view FileId) {
  return rt::Format("*_%s.cache", {CheckedLocatorFileName(FileId, "file identifier")});
}

rt::ComPtr<IReleasedFile> TOfflineFileLocator::GetReleasedFile(std::string_view FileId) {
  const std::string mask = PackageFileMask(FileId);
  for (const auto& folder : CacheFolders()) {
    const auto matches = FilesMatching(folder, mask);
    if (matches.empty()) continue;
    // Only the first folder with a match is judged; duplicates in later folders are not noticed.
    if (matches.size() > 1)
      throw rt::Exception(rt::Format("Wrong number of files found %d for %s", {static_cast<int>(matches.size()), FileId}));
    return Found(matches.front());
  }
  return nullptr;
}

rt::ComPtr<IReleasedFile> TOfflineFileLocator::FindReleasedFile(std::string_view Name) {
  // Called only for its exception, before the name is joined to a folder.
  CheckedLocatorFileName(Name, "file name");
  for (const auto& folder : CacheFolders()) {
    const std::string fileName = rt::Path::Combine(folder, Name);
    if (win::FileExists(fileName)) return Found(fileName);
  }
  return nullptr;
}

TReleasedFileId TOfflineFileLocator::GetReleasedFileId(std::string_view) { return {}; }

std::string TOfflineFileLocator::ExtensionFolder(std::string_view CacheFolder, std::string_view HRID) {
  // The trailing delimiter has to go first: ExtractFilePath of "D:\Setup\Cache\" would return that
  // same folder instead of "D:\Setup\".
  const std::string iniFolder = rt::ExtractFilePath(rt::ExcludeTrailingPathDelimiter(CacheFolder));
  const std::string iniFile = rt::Path::Combine(iniFolder, "Extensions.ini");
  if (!win::FileExists(iniFile)) return {};
  // An HRID without an entry reads as empty, which callers take as "try the next cache folder".
  const std::string folder = win::TIniFile(iniFile).ReadString("Extensions", HRID, "");
  if (folder.empty() || IsAbsolutePath(folder)) return folder;
  return rt::Path::Combine(iniFolder, folder);
}

std::unique_ptr<TProductExtension> TOfflineFileLocator::GetLastExtension(std::string_view HRID) {
  for (const auto& cacheFolder : CacheFolders()) {
    const std::string folder = ExtensionFolder(cacheFolder, HRID);
    if (folder.empty()) continue;
    const auto archives = FilesMatching(folder, "*.zip");
    if (archives.empty()) continue;
    // The fallback when no archive has a build number. The pointer stays valid because archives is
    // not changed afterwards.
    const std::string* chosen = &archives.front();
    int highest = 0;
    for (const auto& archive : archives) {
      // Builds compare as numbers, so Build_104 beats Build_9, which text order would not give.
      if (const int build = ArchiveBuildNumber(archive); build > highest) {
        highest = build;
        chosen = &archive;
      }
    }
    const std::string info = rt::ChangeFileExt(*chosen, ".info");
    // When the chosen archive has no ".info", the search moves to the next cache folder, not to a
    // lower build in this one.
    if (win::FileExists(info)) return ReadExtensionInfo(info);
  }
  return nullptr;
}

std::unique_ptr<TProductExtension> TOfflineFileLocator::GetExtension(std::string_view HRID, std::string_view Version) {
  for (const auto& cacheFolder : CacheFolders()) {
    const std::string folder = ExtensionFolder(cacheFolder, HRID);
    if (folder.empty()) continue;
    // Version is parsed only here, so a malformed one raises only once some cache folder names a
    // folder for HRID.
    const std::string info = BuildFileName(folder, Version, ".info");
    if (win::FileExists(info)) return ReadExtensionInfo(info);
  }
  return nullptr;
}

std::unique_ptr<TProductExtension> TOfflineFileLocator::GetExtensionByVersionGuid(std::string_view) { return nullptr; }

rt::ComPtr<IReleasedFile> TOfflineFileLocator::GetReleasedExtension(const TProductExtension& Extension) {
  for (const auto& cacheFolder : CacheFolders()) {
    const std::string folder = ExtensionFolder(cacheFolder, Extension.HRID);
    if (folder.empty()) continue;
    // Both names are built before either is tested, so a version without a build number raises
    // even where "Data.zip" exists. A "Data.zip" in an earlier cache folder wins over a
    // "Build_N.zip" in a later one.
    for (const std::string& archive : {BuildFileName(folder, Extension.Version, ".zip"), rt::Path::Combine(folder, "Data.zip")})
      if (win::FileExists(archive)) return Found(archive);
  }
  return nullptr;
}

rt::ComPtr<IReleasedFile> TOfflineFileLocator::GetPreferences(std::string_view) { return nullptr; }

// Answers without looking at the disk; a missing extension shows only as null from the lookups.
bool TOfflineFileLocator::IsExtensionAvailable(std::string_view) { return true; }

void TOfflineFileLocator::SetProgress(rt::ComPtr<IFileLocatorProgress> Progress) { FProgress = std::move(Progress); }

void TOfflineFileLocator::TrackInstallation() {}

std::unique_ptr<TProductExtension> TOfflineFileLocator::ReadExtensionInfo(std::string_view FileName) {
  ws::TASR_Product product;
  bool isProduct = false;
  try {
    ws::TXMLDocument document;
    ws::TXMLFileReader reader(FileName);
    document.DeSerialize(reader);
    product.DeSerialize(document);
    // Set last, so a failure in any earlier step leaves it false. A record without versions also
    // falls through to the registry form.
    isProduct = product.Versions.Count() > 0;
  } catch (const std::exception&) {
    // Not a product record: an extensions registry is the other form.
  }
  if (isProduct) {
    // The last version listed is the one used, whatever its number.
    auto extension = NewExtensionFromProduct(product, product.Versions.Items(product.Versions.Count() - 1));
    const std::string folder = rt::ExtractFilePath(FileName);
    ReadIcon(folder, "SmallIcon.png", extension->SmallImageBinary);
    ReadIcon(folder, "LargeIcon.png", extension->LargeImageBinary);
    return extension;
  }
  TExtensionRegistry registry;
  registry.LoadFromFile(FileName);
  if (registry.Extensions().Count() == 0) throw rt::Exception("Cannot find extension information.");
  // Copied because the registry is local and ends with this call.
  auto extension = std::make_unique<TProductExtension>(*registry.Extensions()[0]);
  if (extension->Guid.empty()) {
    const std::string guid = NewGUIDString();
    // Drops the first and last characters, which enclose the generated GUID text.
    extension->Guid = guid.size() > 2 ? guid.substr(1, guid.size() - 2) : guid;
  }
  return extension;
}

}  // namespace quenor::engine
