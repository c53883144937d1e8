/*
 * Builds a ready session in the constructor: it signs in or takes over a session id, narrows the
 * extension list, finds the product version and connects the vault. The order matters, as each
 * later call needs the session id and the product query needs the platform versions. Login, vault
 * address and vault connection are required and raise on failure. The extension and version
 * lookups are optional: their ordinary errors are swallowed, but a cancelled proxy sign-in still
 * ends the constructor.
 */
#include "engine/locators/AppRegistrySession.h"

#include <algorithm>

#include "engine/shared/InstallerHelpers.h"
#include "platform/core/text/Text.h"
#include "runtime/text/Format.h"
#include "runtime/text/StringMD5Hex.h"
#include "webservices/http/ProxyLogin.h"
#include "webservices/proxies/AppRegistryWebServiceSoapIntf.h"

namespace quenor::engine {

// Takes the address apart and writes it back with the port always spelled out, in the
// bar-separated form that ConnectReleaserVault is given.
std::string VaultParameters(std::string_view VaultUrl, bool SecureLogin, int Timeout) {
  std::string scheme, host, path;
  int port = 0;
  CrackUrl(VaultUrl, scheme, host, port, path);
  return rt::Format("VaultUrl=%s://%s:%u%s|SecureLogin=%s|Timeout=%u",
                    {scheme, host, static_cast<unsigned>(port), path, SecureLogin ? "True" : "False",
                     static_cast<unsigned>(Timeout)});
}

TAppRegistrySession::TAppRegistrySession(std::string_view aAppRegistryUrl, std::string_view aSessionId,
                                         std::string_view aUserName, std::string_view aPassword, bool aSecureLogin,
                                         int aTimeout, const TInstallationPlatforms& Platforms,
                                         ws::TASR_TargetPlatform aTargetPlatform, std::string_view ProductName,
                                         std::string_view ProductVersion,
                                         const std::vector<std::string>& ExtensionHrids,
                                         const ws::TASR_ProductFilter& aProductFilter)
    : FSessionId(aSessionId),
      FSecureLogin(aSecureLogin),
      FTimeout(aTimeout),
      FAppRegistryUrl(aAppRegistryUrl),
      FTargetPlatform(aTargetPlatform) {
  aProductFilter.AssignTo(FProductFilter);
  SetAvailableExtensions(ExtensionHrids);
  for (const TInstallationPlatform* platform : Platforms) FPlatformVersion.Add(platform->Name(), platform->Version());

  ws::TAppRegistryWebServiceSoapIntf client(rt::TAllowedNetworkArea::anaQuenorVault);
  client.CompressResponse = true;
  client.URL = FAppRegistryUrl;

  // A session id that was passed in is kept, and the name and password are then not used.
  if (FSessionId.empty())
    FSessionId = client.Login(aUserName, aSecureLogin ? rt::StringMD5Hex(aPassword) : std::string(aPassword),
                              aSecureLogin);
  if (FSessionId.empty()) throw rt::Exception("Cannot connect to AppRegistry");

  // An empty list has nothing to narrow, so the registry is not asked.
  if (!FAvailableExtensions.empty()) {
    try {
      ws::TArrayOfString hrids;
      hrids.string_1 = FAvailableExtensions;
      auto& products = client.GetProductsByHrids(FSessionId, &hrids, &FPlatformVersion, FTargetPlatform, &FProductFilter);
      std::vector<std::string> offered;
      for (int i = 0; i < products.Count(); ++i) offered.push_back(ws::WireText(products.Items(i).HRID));
      // Replaces the list with what the registry offers. If the call or the conversion fails
      // before this line, the earlier list is still intact.
      SetAvailableExtensions(offered);
    } catch (const ws::EProxyLoginCancelled&) {
      throw;  // the sign-in ends with the person's cancel, asking nothing more
    } catch (const std::exception&) {
      // A registry that cannot filter the list leaves it as the description gave it.
    }
  }

  // Both name and version are needed to identify the product version; without them the identifier
  // stays empty and TrackInstallation reports nothing.
  if (!ProductName.empty() && !ProductVersion.empty()) {
    try {
      auto& product = client.GetProductByHRID(FSessionId, ProductName);
      ws::TASR_PlatformVersion version;
      version.Add("Product", ProductVersion);
      FProductVersionGUID = ws::WireText(client.GetProductVersionByVersion(FSessionId, product.Guid, &version).Guid);
    } catch (const ws::EProxyLoginCancelled&) {
      throw;
    } catch (const std::exception&) {
      FProductVersionGUID.clear();
    }
  }

  const std::string vaultUrl = ApplyUrlScheme(FAppRegistryUrl, client.GetVaultServiceUrl(FSessionId));
  if (vaultUrl.empty()) throw rt::Exception("Cannot get Vault service url from AppRegistry");
  FVaultIntf = ConnectReleaserVault(VaultParameters(vaultUrl, FSecureLogin, FTimeout), FSessionId);
  // A missing connection and a missing answer both end up as null here and share one message; an
  // answer that reports failure brings its own.
  const auto result = FVaultIntf ? FVaultIntf->CheckConnection() : nullptr;
  if (!result) throw rt::Exception("Cannot connect to Vault");
  if (!result->GetSuccess()) throw rt::Exception(result->GetMessage());
}

// Keeps the list sorted and free of duplicates by inserting each entry at its place. "b", "A", "a"
// gives "A", "b": the first spelling wins. Hrids must not be the member itself, which is cleared
// first.
void TAppRegistrySession::SetAvailableExtensions(const std::vector<std::string>& Hrids) {
  FAvailableExtensions.clear();
  for (const auto& hrid : Hrids) {
    const auto at = std::lower_bound(FAvailableExtensions.begin(), FAvailableExtensions.end(), hrid,
                                     [](const std::string& a, const std::string& b) { return win::CompareText(a, b) < 0; });
    // lower_bound gives the first entry not less than hrid, so an equal one can only be at that
    // position.
    if (at == FAvailableExtensions.end() || !win::SameText(*at, hrid)) FAvailableExtensions.insert(at, hrid);
  }
}

}  // namespace quenor::engine
