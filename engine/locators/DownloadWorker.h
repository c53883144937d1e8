#pragma once
// The progress sink each download worker hands to its locator: every report becomes a queued call of
// the wizard's download progress with the bytes received since the previous report of the same file.
#include <cstdint>

#include "engine/locators/FileLocator.h"

namespace quenor::engine {

class TInstallationManager;

class TFileLocatorProgress : public rt::TInterfacedObject<IFileLocatorProgress> {
 public:
  explicit TFileLocatorProgress(TInstallationManager& InstallManager) : FInstallManager(InstallManager) {}

  // Cancel follows the engine's cancel flag.
  void OnProgress(bool& Cancel, std::int64_t Position, std::int64_t Total) override;
  bool Cancelled() override;
  void StartFileDownload() { FProgressLast = 0; }
  void FinishFileDownload() {}

 private:
  TInstallationManager& FInstallManager;
  std::int64_t FProgressLast = 0;
};

}  // namespace quenor::engine
