#pragma once
// Compares the description of the installed build with the description to install, taking the feature
// selection into account: the components, packages and extensions to add and to remove, the files to
// add and to remove, and the sizes the wizard shows. An installation has an empty old description, an
// uninstallation an empty new one. A run that mends its build checks the files of the packages that stay
// against those packages and adds each file missing or changed to the files to add.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/schema/InstallationFeature.h"
#include "engine/schema/InstallationPackage.h"
#include "engine/installation/LockCollections.h"
#include "platform/core/text/Text.h"

namespace quenor::engine {

class TInstallationManager;

// File key to a copy of the file record; keys compare without regard to case.
using TAnalyzerFiles = TLockObjectDictionary<std::string, TPackageFile, win::TextHashNoCase, win::TextEqualNoCase>;

class TInstallationAnalyzer {
 public:
  explicit TInstallationAnalyzer(TInstallationManager& InstallManager) : FInstallManager(InstallManager) {}
  TInstallationAnalyzer(const TInstallationAnalyzer&) = delete;
  TInstallationAnalyzer& operator=(const TInstallationAnalyzer&) = delete;

  // Components, packages and extensions, and unless PackagesOnly the files. On the main thread while
  // no worker runs.
  void Analyze(bool PackagesOnly, bool PredictExtensionsInstallSize);
  // Adds the files of one fetched extension archive; download workers call it at the same time, and
  // it touches the file lists only under their locks.
  void AnalyzeExtension(const TInstallationExtension& Extension, std::string_view ZipFileName);
  // Compares each installed file of a package that stays with its entry in the fetched archive, its size
  // first, then its CRC-32, and adds each one missing or changed to the files to add. Download workers call
  // it at the same time, as AnalyzeExtension.
  void CheckInstalledFiles(const TInstallationPackage& Package, std::string_view ZipFileName);
  // Without its archive: each installed file of the package missing, of another size than described or of
  // other content than the installed description's digest of it, with how it differs. A file of the
  // described size with no digest kept is added to the files not checked.
  std::vector<std::string> InstalledFilesNotWhole(const TInstallationPackage& Package);
  // The installed files whose content could not be checked since the last full analysis: their package
  // was not at hand and no digest of them was kept. Sorted.
  std::vector<std::string> FilesNotChecked();

  const TInstallationComponents& ComponentsToAdd() const { return FComponentsToAdd; }
  const TInstallationComponents& ComponentsToRemove() const { return FComponentsToRemove; }
  const TInstallationPackages& PackagesToAdd() const { return FPackagesToAdd; }
  const TInstallationPackages& PackagesToRemove() const { return FPackagesToRemove; }
  // The packages that stay, fetched to check the installed files against (only a run that mends its build).
  const TInstallationPackages& PackagesToCheck() const { return FPackagesToCheck; }
  // Whether CheckInstalledFiles found a file of the package to put back.
  bool HasFilesToPutBack(const TInstallationPackage& Package);
  // How many files CheckInstalledFiles found missing or changed since the last full analysis.
  int FilesToPutBack() const { return FFilesToPutBack; }
  const TInstallationExtensions& ExtensionsToAdd() const { return FExtensionsToAdd; }
  const TInstallationExtensions& ExtensionsToRemove() const { return FExtensionsToRemove; }
  TAnalyzerFiles& FilesToAdd() { return FFilesToAdd; }
  TAnalyzerFiles& FilesToRemove() { return FFilesToRemove; }
  // The space the selected product occupies, the bytes to download and the bytes to write.
  std::int64_t TotalSize() const { return FTotalSize; }
  std::int64_t TotalDownloadSize() const { return FTotalDownloadSize; }
  std::int64_t TotalInstallSize() const { return FTotalInstallSize; }
  // The bytes the packages to add (and the extensions, when predicted) write below each base's folder.
  std::int64_t InstallSizeOf(TFileBase Base) const { return FInstallSizePerBase[static_cast<std::size_t>(Base)]; }

 private:
  void AnalyzeComponents();
  void AnalyzePackages();
  void AnalyzeExtensions(bool PredictExtensionsInstallSize);
  void AnalyzeFiles();
  // Every file of an installed extension's folder, as files of the CommonSettings base.
  void AddExtensionFolderFiles(std::string_view HRID, TAnalyzerFiles& Files);

  TInstallationManager& FInstallManager;
  TInstallationComponents FComponentsToAdd;
  TInstallationComponents FComponentsToRemove;
  TInstallationPackages FPackagesToAdd;
  TInstallationPackages FPackagesToRemove;
  TInstallationPackages FPackagesToCheck;
  // The file identifiers of the packages to check that hold a file to put back.
  std::set<std::string> FPackagesToPutBack;
  std::mutex FPackagesToPutBackLock;
  std::atomic<int> FFilesToPutBack{0};
  std::vector<std::string> FFilesNotChecked;  // under FPackagesToPutBackLock
  std::array<std::int64_t, FileBaseCount> FInstallSizePerBase{};
  TInstallationExtensions FExtensionsToAdd;
  TInstallationExtensions FExtensionsToRemove;
  TAnalyzerFiles FFilesToAdd;
  TAnalyzerFiles FFilesToRemove;
  std::int64_t FTotalSize = 0;
  std::int64_t FTotalDownloadSize = 0;
  std::atomic<std::int64_t> FTotalInstallSize{0};
};

}  // namespace quenor::engine
