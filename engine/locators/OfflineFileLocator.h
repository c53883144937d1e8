#pragma once
// The offline locator: serves packages, patches and extensions from folders on disk, usually the
// "Quenor Cache" folder beside the installer. Folders made on Windows are found whatever the case of
// their file names.
#include <string>
#include <string_view>
#include <vector>

#include "engine/locators/FileLocator.h"

namespace quenor::engine {

class TOfflineFileLocator : public rt::TInterfacedObject<IFileLocator> {
 public:
  // CacheFolderPaths: folders separated by ";" (blanks belong to the names), searched in order; a
  // relative one lies in the setup program's folder.
  explicit TOfflineFileLocator(std::string_view CacheFolderPaths);

  // The one file "<anything>_<FileId>.cache" of the first folder holding any; more than one raises
  // "Wrong number of files found %d for %s".
  rt::ComPtr<IReleasedFile> GetReleasedFile(std::string_view FileId) override;
  rt::ComPtr<IReleasedFile> FindReleasedFile(std::string_view Name) override;
  TReleasedFileId GetReleasedFileId(std::string_view Name) override;
  // The highest "Build_N.zip" of the extension's folder (else its first ".zip") with its ".info".
  std::unique_ptr<TProductExtension> GetLastExtension(std::string_view HRID) override;
  std::unique_ptr<TProductExtension> GetExtension(std::string_view HRID, std::string_view Version) override;
  std::unique_ptr<TProductExtension> GetExtensionByVersionGuid(std::string_view VersionGuid) override;
  // "Build_N.zip" for the record's version, else "Data.zip".
  rt::ComPtr<IReleasedFile> GetReleasedExtension(const TProductExtension& Extension) override;
  rt::ComPtr<IReleasedFile> GetPreferences(std::string_view PreferencesId) override;
  bool IsExtensionAvailable(std::string_view HRID) override;
  void SetProgress(rt::ComPtr<IFileLocatorProgress> Progress) override;
  void TrackInstallation() override;

  // An ".info" file: a product record of the application registry, or else an extensions registry whose
  // first extension counts. Raises "Cannot find extension information." when it is neither.
  static std::unique_ptr<TProductExtension> ReadExtensionInfo(std::string_view FileName);
  // The name a package's archive has in the folder: "*_<FileId>.cache". Raises as GetReleasedFile does for an
  // identifier that could not be a file's.
  static std::string PackageFileMask(std::string_view FileId);

 private:
  // The existing, non-empty cache folders in order.
  std::vector<std::string> CacheFolders() const;
  // The folder "Extensions.ini" beside the cache folder names for HRID; empty when none.
  static std::string ExtensionFolder(std::string_view CacheFolder, std::string_view HRID);
  rt::ComPtr<IReleasedFile> Found(const std::string& FileName);

  std::vector<std::string> FCacheFolders;
  rt::ComPtr<IFileLocatorProgress> FProgress;
};

// The build number of a version text: the number after its last "."; raises "Build ID not found"
// when there is none or it is 0.
int ExtensionBuildNumber(std::string_view Version);

}  // namespace quenor::engine
