#pragma once
// One signed-in session at the application registry: the product's platforms, the vault connection
// the registry names, the extensions that may be offered and the registry's identifier of the product
// version being installed.
#include <string>
#include <string_view>
#include <vector>

#include "engine/schema/InstallationSettings.h"
#include "engine/locators/VaultInstance.h"
#include "runtime/host/Interfaces.h"
#include "webservices/proxies/ExtensionManagerService.h"

namespace quenor::engine {

class IAppRegistrySession : public rt::IInterface {
 public:
  virtual std::string GetSessionId() = 0;
  virtual bool GetSecureLogin() = 0;
  virtual int GetTimeout() = 0;
  virtual const ws::TASR_PlatformVersion& GetPlatformVersion() = 0;
  virtual std::string GetAppRegistryUrl() = 0;
  virtual rt::ComPtr<IEDMS_VaultInstance> GetVaultIntf() = 0;
  // HRIDs sorted without regard to case, each once.
  virtual const std::vector<std::string>& GetAvailableExtensions() = 0;
  // Empty when the registry does not know the version.
  virtual std::string GetProductVersionGUID() = 0;
  virtual ws::TASR_TargetPlatform GetTargetPlatform() = 0;
  virtual const ws::TASR_ProductFilter& GetProductFilter() = 0;
};

class TAppRegistrySession : public rt::TInterfacedObject<IAppRegistrySession> {
 public:
  // Signs in (skipped when aSessionId is given), narrows the extension list, looks up the product
  // version and connects the vault. Raises "Cannot connect to AppRegistry", "Cannot get Vault service
  // url from AppRegistry", "Cannot connect to Vault", or the service's or vault's own message.
  TAppRegistrySession(std::string_view aAppRegistryUrl, std::string_view aSessionId, std::string_view aUserName,
                      std::string_view aPassword, bool aSecureLogin, int aTimeout,
                      const TInstallationPlatforms& Platforms, ws::TASR_TargetPlatform aTargetPlatform,
                      std::string_view ProductName, std::string_view ProductVersion,
                      const std::vector<std::string>& ExtensionHrids, const ws::TASR_ProductFilter& aProductFilter);

  std::string GetSessionId() override { return FSessionId; }
  bool GetSecureLogin() override { return FSecureLogin; }
  int GetTimeout() override { return FTimeout; }
  const ws::TASR_PlatformVersion& GetPlatformVersion() override { return FPlatformVersion; }
  std::string GetAppRegistryUrl() override { return FAppRegistryUrl; }
  rt::ComPtr<IEDMS_VaultInstance> GetVaultIntf() override { return FVaultIntf; }
  const std::vector<std::string>& GetAvailableExtensions() override { return FAvailableExtensions; }
  std::string GetProductVersionGUID() override { return FProductVersionGUID; }
  ws::TASR_TargetPlatform GetTargetPlatform() override { return FTargetPlatform; }
  const ws::TASR_ProductFilter& GetProductFilter() override { return FProductFilter; }

 private:
  void SetAvailableExtensions(const std::vector<std::string>& Hrids);

  std::string FSessionId;
  bool FSecureLogin = false;
  int FTimeout = 0;
  ws::TASR_PlatformVersion FPlatformVersion;
  std::string FAppRegistryUrl;
  rt::ComPtr<IEDMS_VaultInstance> FVaultIntf;
  std::vector<std::string> FAvailableExtensions;
  std::string FProductVersionGUID;
  ws::TASR_TargetPlatform FTargetPlatform = ws::TASR_TargetPlatform::p32bit;
  ws::TASR_ProductFilter FProductFilter;
};

// The vault parameter text: "VaultUrl=<scheme>://<host>:<port><path>|SecureLogin=True|Timeout=<n>".
std::string VaultParameters(std::string_view VaultUrl, bool SecureLogin, int Timeout);

}  // namespace quenor::engine
