/*
 * Locates cached revision archives, prepares their folders and unpacks them. The lookup and the
 * folder creation build on the same root, so both must keep agreeing on it. Unpacking takes any
 * archive path and reports failure through its result and ErrorText instead of throwing.
 */
#include "vault/client/RevisionCache.h"

#include "engine/archives/ZipFile.h"
#include "platform/core/files/EnsureDirectory.h"
#include "platform/core/files/Files.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/FileUtil.h"
#include "runtime/text/Format.h"
#include "runtime/files/ProductFolders.h"
#include "runtime/text/StringMD5Hex.h"

namespace quenor::vault {
namespace {

std::string CacheRoot() { return rt::GetApplicationDataPath() + "\\QuenorVaultCache"; }

}  // namespace

std::string GetRevisionCachePath(std::string_view VaultGUID, std::string_view RevisionGUID) {
  return rt::Format("%s\\%s\\%s.zip", {CacheRoot(), rt::StringMD5Hex(VaultGUID), RevisionGUID});
}

void CreateRevisionCacheFolder(std::string_view CachePath) {
  const std::string root = CacheRoot();
  // The root comes first because its failure must throw, while the vault folder below it may fall
  // back to plain creation.
  if (!win::EnsurePrivateDirectory(root)) throw rt::Exception("Cannot create folder \"" + root + "\"");
  const std::string folder = rt::ExcludeTrailingPathDelimiter(rt::ExtractFilePath(CachePath));
  if (!win::EnsurePrivateDirectory(folder)) rt::ForceFolders(folder);
}

bool ExtractRevisionArchive(std::string_view ArchivePath, std::string_view DestinationFolder, std::string& ErrorText) {
  if (!win::FileExists(ArchivePath)) return false;
  // An empty file is caught before the unzip code sees it, which gives it a message of its own.
  if (rt::FileSizeByName(ArchivePath) == 0) {
    ErrorText = "Invalid zip file.";
    win::DeleteFile(ArchivePath);
    return false;
  }
  try {
    engine::TZipFile::ExtractZipFile(ArchivePath, DestinationFolder);
    rt::ProcessFilesInFolder(
        "*.*", DestinationFolder, true,
        [](std::string_view file) {
          // The flag is added to the attributes already present, so the others survive.
          win::SetFileAttributes(file, win::GetFileAttributes(file) | win::FILE_ATTRIBUTE_READONLY);
          return true;
        },
        true);
    return true;
  } catch (const std::exception&) {
    win::DeleteFile(ArchivePath);
    win::RemoveDirectory(DestinationFolder);
    ErrorText = "Failed to unzip archive";
    return false;
  }
}

}  // namespace quenor::vault
