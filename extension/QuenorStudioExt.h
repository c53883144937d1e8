#pragma once
// The product's extension: prerequisite checks before an installation, and the product's own work
// around installing and removing a build.
#include <cstdint>
#include <string>
#include <string_view>

#include "extension/InstallerExtensionBase.h"
#include "platform/core/settings/Registry.h"

namespace quenor::extension {

inline constexpr const char* kExtensionSettingsKey = "Software\\Quenor\\Installer Extension";
// Milliseconds the hotfix list may take; 10 minutes without the value.
inline constexpr const char* kHotfixListTimeoutValue = "HotfixListTimeout";
inline constexpr std::uint32_t kDefaultHotfixListTimeout = 10 * 60 * 1000;
inline constexpr const char* kSupportSite = "https://support.microsoft.com";

// 0, 1641 and 3010 are success; the latter two ask for a restart.
bool IsSuccessExitCode(std::uint32_t exitCode, bool& restartNeeded);

class TQuenorStudioExt : public TInstallerExtension {
 public:
  using TInstallerExtension::TInstallerExtension;

 protected:
  bool DoCheckPrerequisites() override;
  bool DoAfterInstall() override;
  bool DoBeforeUninstall() override;
  bool DoAfterUninstall() override;
  bool DoRemovePreferences(bool Uninstall) override;
  std::string DoGetGlobalServiceURL() override;

 private:
  // Prerequisites.
  bool CheckWindows7Prerequisites();
  bool CheckWindows81Prerequisites();
  bool CheckHotfix(std::string_view hotfixID, std::string_view address);
  bool IsHotfixInstalled(std::string_view hotfixID);
  void UpdateTLSSettings();
  void OpenURL(std::string_view address);

  // Installation.
  void InstallNetFramework();
  void InstallTeighaX();
  void CreateShortcuts();
  void RegisterFileAssociations();
  void UpdatePreferencesAndPermissions();
  void UpdatePreferenceLocation();
  void SetPermissions();
  // Runs the attempt until it succeeds, the user ignores its failure (a warning then says that what was not
  // installed), or gives up (raises). The wall's refusal is offered for ignoring only.
  void RetryOrIgnore(std::string_view stage, std::string_view what, const std::function<void()>& attempt);

  // Removal.
  void RemoveShortcuts();
  void UnregisterFileAssociations();
  void CleanInstallation();
  void DeletePreferences(bool Uninstall);
  void RemovePreferencesRetry(const std::string& folder, bool Uninstall);
  void DeleteRegistryPreferences(win::HKEY rootKey, std::string_view key, std::string_view section);
  // Raises "Invalid settings location" for a location that would name more than the build's folder.
  void CheckSettingsLocations() const;

  const engine::TQuenorProductInstallation& Install() const;
  std::string SetupLogBase(std::string_view setupFile) const;
};

}  // namespace quenor::extension
