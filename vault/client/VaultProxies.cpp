/*
 * Builds a freshly configured SOAP client for one call: the caller owns it through the returned
 * unique_ptr, and it already carries the API version, the address and the request for compressed
 * replies.
 */
#include "vault/client/VaultProxies.h"

#include "vault/model/VaultHelpers.h"

namespace quenor::vault {

std::unique_ptr<::vault::proxy::TQuenorVaultServiceSoapIntf> CreateVaultProxy(std::string_view ServiceURL,
                                                                              TProxyMode Mode) {
  auto proxy = std::make_unique<::vault::proxy::TQuenorVaultServiceSoapIntf>();
  switch (Mode) {
    case TProxyMode::SignIn:
      proxy->ConnectTimeout = proxy->SendTimeout = proxy->ReceiveTimeout = 15000;
      break;
    case TProxyMode::Short:
      proxy->ConnectTimeout = 15000;
      proxy->SendTimeout = proxy->ReceiveTimeout = 10000;
      break;
    case TProxyMode::Ordinary:
      // Limits sending alone, to 300000 ms or five minutes; connect and receive keep the time-outs
      // the proxy was constructed with.
      proxy->SendTimeout = 300000;
      break;
  }
  proxy->APIVersion = "2.0";
  proxy->URL = MakeSoapServiceURL(ServiceURL);
  proxy->CompressResponse = true;
  return proxy;
}

std::unique_ptr<ws::identity::TIdentityManagerServiceSoapIntf> CreateIdentityProxy(std::string_view IDServiceURL,
                                                                                   std::string_view SessionID) {
  auto identity = std::make_unique<ws::identity::TIdentityManagerServiceSoapIntf>();
  identity->APIVersion = "2.0";
  identity->URL = MakeSoapServiceURL(IDServiceURL);
  // The identity proxy carries the session itself, whereas the vault's record reads take it as an
  // argument.
  identity->SessionID = SessionID;
  identity->CompressResponse = true;
  return identity;
}

}  // namespace quenor::vault
