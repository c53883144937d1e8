#pragma once
// The application-registry locator: fetches released files, extensions, icons and preferences files
// over a signed-in session into a local cache folder, and reports the installation. Also the locator
// parameter text ("AppRegistryUrl=...|SecureLogin=...|Timeout=...|UserName=...|Password=...") and the
// sessions made from it.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/locators/AppRegistrySession.h"
#include "engine/locators/FileLocator.h"
#include "engine/locators/HttpDownloadFile.h"
#include "platform/core/files/Beneath.h"
#include "webservices/proxies/AppRegistryWebServiceSoapIntf.h"

namespace quenor::engine {

class TAppRegistryLocator : public rt::TInterfacedObject<IFileLocator> {
 public:
  // An empty CachePath makes a private temporary folder that goes with the locator.
  TAppRegistryLocator(rt::ComPtr<IAppRegistrySession> Session, std::string_view CachePath);
  ~TAppRegistryLocator() override;

  // Timeout defaults to 120 seconds and SecureLogin to false; a missing or empty address raises
  // "AppRegistry service url not defined".
  static void GetLocatorParameters(std::string_view LocatorParams, std::string& AppRegistryUrl, bool& SecureLogin,
                                   int& Timeout);
  static void GetLocatorCredentials(std::string_view LocatorParams, std::string& UserName, std::string& Password);
  static std::string GetServiceUrl(std::string_view LocatorParams);
  // The parameters as the log shows them: the values of those whose names say they carry a secret
  // (the password, "pw", "user[password]", a token, ...: rt::IsSecretParameterName) and the user information
  // and secret query values of every address masked, the rest as it stands.
  static std::string LoggedLocatorParams(std::string_view LocatorParams);

  rt::ComPtr<IReleasedFile> GetReleasedFile(std::string_view FileId) override;
  // Null when the vault has no item "<Name>-1".
  rt::ComPtr<IReleasedFile> FindReleasedFile(std::string_view Name) override;
  TReleasedFileId GetReleasedFileId(std::string_view Name) override;
  // Unknown products and versions raise EProductExtensionNotFound.
  std::unique_ptr<TProductExtension> GetLastExtension(std::string_view HRID) override;
  std::unique_ptr<TProductExtension> GetExtension(std::string_view HRID, std::string_view Version) override;
  std::unique_ptr<TProductExtension> GetExtensionByVersionGuid(std::string_view VersionGuid) override;
  rt::ComPtr<IReleasedFile> GetReleasedExtension(const TProductExtension& Extension) override;
  rt::ComPtr<IReleasedFile> GetPreferences(std::string_view PreferencesId) override;
  bool IsExtensionAvailable(std::string_view HRID) override;
  void SetProgress(rt::ComPtr<IFileLocatorProgress> Progress) override;
  // Reports "installed" for the session's product version; sends nothing without one; never fails.
  void TrackInstallation() override;

  const std::string& CachePath() const { return FCachePath; }

 private:
  std::string CacheFile(std::string_view Name, std::string_view What, std::string_view Suffix = {}) const;
  rt::ComPtr<IReleasedFile> DownloadUrl(std::string_view URL, const std::string& FileName, bool WithProgress);
  rt::ComPtr<IReleasedFile> DownloadRevision(std::string_view RevisionGuid, const std::string& FileName);
  std::string RevisionGuidOfItem(std::string_view Name);
  std::unique_ptr<TProductExtension> ConvertProduct(const ws::TASR_Product& Product,
                                                    const ws::TASR_ProductVersion& Version);
  void DownloadIcon(const ws::TASR_ProductVersion& Version, std::string_view Name, std::vector<std::uint8_t>& Image);
  // Calls into a vault instance that is not thread-safe take this lock.
  std::unique_lock<std::mutex> LockVault();

  std::string FCachePath;
  bool FClearCache = false;
  // Held while the locator lives when the cache is its own.
  win::HeldFolder FCacheFolderHold;
  rt::ComPtr<IFileLocatorProgress> FProgress;
  std::unique_ptr<ws::TAppRegistryWebServiceSoapIntf> FAppRegIntf;
  rt::ComPtr<IAppRegistrySession> FSession;
  // The client serves one call at a time, whichever worker makes it.
  std::mutex FClientLock;
  std::mutex FVaultLock;
};

// Both read the address, secure login and time-out from LocatorParams, make the product filter
// (Branches split at ";") and sign in; the second reuses a session the installer was given.
rt::ComPtr<IAppRegistrySession> OpenAppRegistrySession(std::string_view LocatorParams, std::string_view UserName,
                                                       std::string_view Password, std::string_view Branches,
                                                       bool IncludeDevBuilds,
                                                       const std::vector<std::string>& ExtensionHrids,
                                                       std::string_view ProductVersion, std::string_view ProductName,
                                                       ws::TASR_TargetPlatform TargetPlatform,
                                                       const TInstallationPlatforms& Platforms);
rt::ComPtr<IAppRegistrySession> OpenAppRegistrySessionById(std::string_view LocatorParams, std::string_view SessionId,
                                                           const TInstallationPlatforms& Platforms,
                                                           std::string_view Branches, bool IncludeDevBuilds,
                                                           const std::vector<std::string>& ExtensionHrids,
                                                           std::string_view ProductVersion,
                                                           std::string_view ProductName,
                                                           ws::TASR_TargetPlatform TargetPlatform);

// The licence agreement of a product version ("eula.zip" among the registry's links) into FileName.
void DownloadEULA(std::string_view LocatorParams, std::string_view ProductName, std::string_view ProductVersion,
                  std::string_view FileName);

}  // namespace quenor::engine
