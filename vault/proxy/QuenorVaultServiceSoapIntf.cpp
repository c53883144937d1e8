#include "vault/proxy/QuenorVaultServiceSoapIntf.h"

#include "vault/proxy/VaultOperationShapes.h"
#include "webservices/SoapOperation.h"

namespace vault::proxy {

using ws::TSoapParameter;
using ws::TSoapReply;
using Proxy = TQuenorVaultServiceSoapIntf;

namespace {

std::string Element(std::string_view Name, std::string_view WireType) { return ws::WireFieldName(Name, WireType); }

// The records of a reply that offer the row's interface, in order.
void KeepRecords(ws::TSerializableList& Items, const rt::IID& Iid, TVaultInterfaceList& Records) {
  while (Items.Count() > 0)
    if (auto record = ws::AdoptInterface<IVQZ_AbstractObject>(Items.Delete(0)); Supports(record, Iid))
      Records.push_back(std::move(record));
}

void CheckISVaultLoginError(const TTISUserAccount& Account, const std::string& ErrorMsg) {
  if (Account.fSessionID.empty() && !ErrorMsg.empty()) throw rt::Exception(ErrorMsg);
}

constexpr TRecordRow GetItemRevisionsRow = RecordRow<TVQZ_ItemRevision, IVQZ_ItemRevision>("GetVQZ_ItemRevisions");

}  // namespace

void Proxy::Call(std::string_view Operation, const ws::TSoapCall& Call, std::string_view DefaultAddress) {
  ws::TSoapOperation::Run(*this, DefaultAddress, VaultServiceNamespace, Operation, Operation, Call);
}

void Proxy::ValidateWebResult(const rt::ComPtr<IVQZ_Result>& AWebResult) {
  if (FOnValidateWebResult) FOnValidateWebResult(AWebResult);
}

void Proxy::ValidateISResult(const rt::ComPtr<ITISResult>& AResult) {
  if (!FOnValidateWebResult) return;
  const auto& outcome = WireOf<TTISResult>(AResult);
  auto result = New<TVQZ_Result>();
  result->fSuccess = outcome.fSuccess;
  result->fMessage = outcome.fMessage;
  FOnValidateWebResult(result);
}

void Proxy::GetVQZ_ItemRevisions(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                                 std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult,
                                 TVaultInterfaceList& Records) {
  const TRecordRow& row = GetItemRevisionsRow;
  // The cursor usually lives in the result about to be replaced.
  const std::string filter(Filter), cursor(InputCursor);
  auto result = New<TVQZ_GetResult>();
  MethodResult = result;
  Records.clear();
  Call(row.Operation,
       {.Parameters = {{"SessionHandle", SessionHandle},
                       {"Options", Options},
                       {"Filter", filter},
                       {"InputCursor", cursor}},
        .Replies = {{Element("Records", row.RecordType),
                     TSoapReply::Array{row.RecordClass(),
                                       [&](ws::TSerializableList& items) { KeepRecords(items, row.RecordIid, Records); }}},
                    {Element("MethodResult", "VQZ_GetResult"), result.get()}},
        .Check = [&] { ValidateWebResult(MethodResult); },
        .Clear =
            [&] {
              MethodResult = nullptr;
              Records.clear();
            }});
}

rt::ComPtr<IVQZ_URLResultList> Proxy::GetVQZ_ItemRevisionDownloadURLs(std::string_view SessionHandle,
                                                                      const TStringList& Options,
                                                                      const TStringList& ItemRevisionGUIDList) {
  auto result = New<TVQZ_URLResultList>();
  Call("GetVQZ_ItemRevisionDownloadURLs",
       {.Parameters = {{"ItemRevisionGUIDList", ItemRevisionGUIDList},
                       {"SessionHandle", SessionHandle},
                       {"Options", Options}},
        .Replies = {{Element("MethodResult", "VQZ_URLResultList"), result.get()}},
        .Check = [&] { ValidateWebResult(result); }});
  return result;
}

void Proxy::GetVQZ_VaultRecord(std::string_view SessionHandle, rt::ComPtr<IVQZ_Vault>& Vault,
                               rt::ComPtr<IVQZ_Result>& MethodResult) {
  auto vault = New<TVQZ_Vault>();
  Vault = vault;
  MethodResult = New<TVQZ_Result>();
  Call("GetVQZ_VaultRecord",
       {.Parameters = {{"SessionHandle", SessionHandle}},
        .Replies = {{Element("Vault", "VQZ_Vault"), vault.get()},
                    {Element("MethodResult", "VQZ_Result"),
                     TSoapReply::Polymorphic{ws::ClassOf<TVQZ_Result>(),
                                             [&](std::unique_ptr<TSerializable> object) {
                                               MethodResult = ws::AdoptInterface<IVQZ_Result>(std::move(object));
                                             }}}},
        .Check = [&] { ValidateWebResult(MethodResult); },
        .Clear =
            [&] {
              Vault = nullptr;
              MethodResult = nullptr;
            }});
}

rt::ComPtr<IVQZ_IdentityServiceResult> Proxy::GetIdentityServiceURL() {
  auto result = New<TVQZ_IdentityServiceResult>();
  Call("GetIdentityServiceURL", {.Replies = {{Element("MethodResult", "VQZ_IdentityServiceResult"), result.get()}},
                                 .Check = [&] { ValidateWebResult(result); }});
  return result;
}

rt::ComPtr<ITISUserAccount> Proxy::ISVaultLogin(std::string_view SessionID, std::string_view Username,
                                                std::string_view Password) {
  auto account = New<TTISUserAccount>();
  std::string errorMsg;
  Call("ISVaultLogin", {.Headers = {{"APIVersion", APIVersion}, {"SessionID", SessionID}},
                        .Parameters = {{"Username", Username}, {"Password", Password}},
                        .Replies = {{Element("UserAccount", "TISUserAccount"), account.get()},
                                    {Element("ErrorMsg", "xsd:string"), &errorMsg}},
                        .Check = [&] { CheckISVaultLoginError(*account, errorMsg); }});
  return account;
}

}  // namespace vault::proxy
