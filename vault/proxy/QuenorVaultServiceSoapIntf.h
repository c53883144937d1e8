#pragma once
// The vault server's SOAP client: one method per remote operation. Each writes its request from its
// arguments, posts it, reads the reply into wire objects and hands them to the caller, who owns them
// through their interfaces. Results handed out through reference parameters are emptied when the call
// fails. A proxy serves one call at a time on its caller's thread.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vault/proxy/VaultIdentityRecords.h"
#include "vault/proxy/VaultItems.h"
#include "vault/proxy/VaultResults.h"
#include "webservices/SoapHttpClient.h"

namespace ws {
struct TSoapCall;
}

namespace vault::proxy {

// The XML namespace of every vault operation and header element.
inline constexpr std::string_view VaultServiceNamespace = "http://vault.services.quenor.com/";

using TStringList = std::vector<std::string>;

class TQuenorVaultServiceSoapIntf : public ws::TSoapHttpClient {
 public:
  // Sees the outcome of each operation that has one; an exception it raises fails the operation.
  using TValidateWebResultProc = std::function<void(const rt::ComPtr<IVQZ_Result>& AWebResult)>;

  // Used only while URL is empty.
  static constexpr std::string_view DefaultURL = "http://localhost:9680/?cls=soap";
  static constexpr std::string_view WhereUsedURL = "http://localhost:9780/vault/VaultService.svc";

  // An empty callback switches the check off.
  void SetValidateWebResultProc(TValidateWebResultProc AProc) { FOnValidateWebResult = std::move(AProc); }

  virtual void GetVQZ_ItemRevisions(std::string_view SessionHandle, const TStringList& Options,
                                    std::string_view Filter, std::string_view InputCursor,
                                    rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records);
  virtual rt::ComPtr<IVQZ_URLResultList> GetVQZ_ItemRevisionDownloadURLs(std::string_view SessionHandle,
                                                                         const TStringList& Options,
                                                                         const TStringList& ItemRevisionGUIDList);
  virtual void GetVQZ_VaultRecord(std::string_view SessionHandle, rt::ComPtr<IVQZ_Vault>& Vault,
                                  rt::ComPtr<IVQZ_Result>& MethodResult);
  virtual rt::ComPtr<IVQZ_IdentityServiceResult> GetIdentityServiceURL();
  // Raises the server's "ErrorMsg" when no session came back and the message is not empty; the
  // result callback is not asked.
  rt::ComPtr<ITISUserAccount> ISVaultLogin(std::string_view SessionID, std::string_view Username,
                                           std::string_view Password);

  // Sent by ISVaultLogin and the where-used operations.
  std::string APIVersion;

 protected:
  void Call(std::string_view Operation, const ws::TSoapCall& Call, std::string_view DefaultAddress = DefaultURL);
  void ValidateWebResult(const rt::ComPtr<IVQZ_Result>& AWebResult);
  // The identity service's outcome goes to the callback as a new TVQZ_Result.
  void ValidateISResult(const rt::ComPtr<ITISResult>& AResult);

 private:
  TValidateWebResultProc FOnValidateWebResult;
};

}  // namespace vault::proxy
