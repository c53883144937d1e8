#pragma once
// Compares the description of the installed build with the description to install, taking the feature
// selection into account: the components, packages and extensions to add and to remove, the files to
// add and to remove, and the sizes the wizard shows. An installation has an empty old description, an
// uninstallation an empty new one.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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

  const TInstallationComponents& ComponentsToAdd() const { return FComponentsToAdd; }
  const TInstallationComponents& ComponentsToRemove() const { return FComponentsToRemove; }
  const TInstallationPackages& PackagesToAdd() const { return FPackagesToAdd; }
  const TInstallationPackages& PackagesToRemove() const { return FPackagesToRemove; }
  const TInstallationExtensions& ExtensionsToAdd() const { return FExtensionsToAdd; }
  const TInstallationExtensions& ExtensionsToRemove() const { return FExtensionsToRemove; }
  TAnalyzerFiles& FilesToAdd() { return FFilesToAdd; }
  TAnalyzerFiles& FilesToRemove() { return FFilesToRemove; }
  // The space the selected product occupies, the bytes to download and the bytes to write.
  std::int64_t TotalSize() const { return FTotalSize; }
  std::int64_t TotalDownloadSize() const { return FTotalDownloadSize; }
  std::int64_t TotalInstallSize() const { return FTotalInstallSize; }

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
  TInstallationExtensions FExtensionsToAdd;
  TInstallationExtensions FExtensionsToRemove;
  TAnalyzerFiles FFilesToAdd;
  TAnalyzerFiles FFilesToRemove;
  std::int64_t FTotalSize = 0;
  std::int64_t FTotalDownloadSize = 0;
  std::atomic<std::int64_t> FTotalInstallSize{0};
};

}  // namespace quenor::engine
