#pragma once
// The vault proxies a session makes for its calls: one per call, freed after it.
#include <memory>
#include <string_view>

#include "vault/proxy/QuenorVaultServiceSoapIntf.h"
#include "webservices/proxies/IdentityManagerServiceSoapIntf.h"

namespace quenor::vault {

enum class TProxyMode {
  // Sign-in, the vault record and the service addresses: every time-out 15 s.
  SignIn,
  // Short calls: connect 15 s, send and receive 10 s.
  Short,
  // Ordinary operations: send 300 s, the others the client's defaults.
  Ordinary
};

// API version "2.0", no dialogs, compressed replies, the SOAP address of the service.
std::unique_ptr<::vault::proxy::TQuenorVaultServiceSoapIntf> CreateVaultProxy(std::string_view ServiceURL,
                                                                              TProxyMode Mode);

// The identity service at its address, with API version "2.0", the session and compressed replies.
std::unique_ptr<ws::identity::TIdentityManagerServiceSoapIntf> CreateIdentityProxy(std::string_view IDServiceURL,
                                                                                   std::string_view SessionID);

}  // namespace quenor::vault
