/*
 * Each method turns one vault or identity service operation into a TSoapCall, naming its headers,
 * parameters and reply targets, and hands it to Call, which runs it. Reply targets are raw
 * pointers or lambdas that refer to locals and output arguments, so these have to live until Call
 * returns. Most operations then pass their result to the handler in FOnValidateWebResult through
 * ValidateWebResult or ValidateISResult; login and HRID reservation throw their own exceptions
 * instead. The where-used queries share WhereUsed, which adds a version header and another default
 * address.
 */
#include "vault/proxy/QuenorVaultServiceSoapIntf.h"

#include <algorithm>

#include "webservices/soap/SoapOperation.h"

namespace vault::proxy {

using ws::TSoapParameter;
using ws::TSoapReply;
using ws::WireFieldName;
using Proxy = TQuenorVaultServiceSoapIntf;

namespace {

// A session ID counts as success, and a message that comes with it is ignored. If both are empty
// nothing is thrown, so the caller can receive an account with an empty fSessionID.
void CheckISVaultLoginError(const TTISUserAccount& Account, const std::string& ErrorMsg) {
  if (Account.fSessionID.empty() && !ErrorMsg.empty()) throw rt::Exception(ErrorMsg);
}

bool SameTextAscii(std::string_view a, std::string_view b) {
  // Passing both end iterators makes texts of different length unequal instead of reading past the
  // shorter one. The unsigned char parameters keep bytes above 127 from reaching tolower as
  // negative values, which it does not accept.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

bool HasReservedHRID(std::string_view HRID, const TReservationResults& Results) {
  // Null entries in the results are skipped, not treated as an error.
  return std::any_of(Results.begin(), Results.end(),
                     [&](const auto& result) { return result && SameTextAscii(result->GetHRID(), HRID); });
}

// Statuses, extra results and duplicates are not looked at.
void CheckReservedHRIDs(const TStringList& HRIDs, const TReservationResults& Results) {
  // If "A-1" and "A-2" were asked for and only "a-1" came back, the first passes because case is
  // ignored and the second throws. An empty request passes whatever the reply holds.
  for (const auto& hrid : HRIDs)
    if (!HasReservedHRID(hrid, Results)) throw rt::Exception("Invalid reservation item HRIDs response");
}

// A reply element read into a new object of the class it names (or Base), which becomes Target.
template <class Base, class I>
TSoapReply::Polymorphic Replacing(rt::ComPtr<I>& Target) {
  // Target is captured by reference and must outlive the call. It changes only when the element is
  // read, and then it takes over the new object and releases the one it held.
  return {ws::ClassOf<Base>(),
          [&Target](std::unique_ptr<TSerializable> object) { Target = ws::AdoptInterface<I>(std::move(object)); }};
}

// A reply array whose records offering Iid become the new content of Records.
TSoapReply::Array Into(TVaultInterfaceList& Records, ws::TSerializableClass Class, rt::IID Iid) {
  // Iid is copied into the lambda while Records is referenced, so the caller's list has to exist
  // until the call is over. Clearing happens when the array is delivered; until then the list
  // keeps its earlier content.
  return {Class, [&Records, Iid](ws::TSerializableList& items) {
            Records.clear();
            KeepRecords(items, Iid, Records);
          }};
}

}  // namespace

// The one way from this class to the SOAP layer. The operation name fills two arguments of Run,
// and the namespace is the same for every operation, so a new method has only its TSoapCall to
// describe.
void Proxy::Call(std::string_view Operation, const ws::TSoapCall& Call, std::string_view DefaultAddress) {
  ws::TSoapOperation::Run(*this, DefaultAddress, VaultServiceNamespace, Operation, Operation, Call);
}

// With no handler installed nothing is checked here, and a result that reports failure goes back
// to the caller like any other.
void Proxy::ValidateWebResult(const rt::ComPtr<IVQZ_Result>& AWebResult) {
  if (FOnValidateWebResult) FOnValidateWebResult(AWebResult);
}

// The handler understands only vault results, so the success flag and message of the identity
// service result are copied into a temporary TVQZ_Result. Other fields, such as ACL entries, do
// not reach the handler.
void Proxy::ValidateISResult(const rt::ComPtr<ITISResult>& AResult) {
  if (!FOnValidateWebResult) return;
  const auto& outcome = WireOf<TTISResult>(AResult);
  auto result = New<TVQZ_Result>();
  result->fSuccess = outcome.fSuccess;
  result->fMessage = outcome.fMessage;
  FOnValidateWebResult(result);
}

rt::ComPtr<IVQZ_SuggestResult> Proxy::VQZ_GetSearchSuggestions(std::string_view SessionHandle,
                                                               const TStringList& Options, std::string_view Query) {
  // The result object exists before the call, and the reply is read straight into it through the
  // raw pointer. The local reference keeps it alive meanwhile, and the Check lambda sees the
  // filled object. Most methods below follow this pattern.
  auto result = New<TVQZ_SuggestResult>();
  Call("VQZ_GetSearchSuggestions",
       {.Parameters = {{"Query", Query}, {"SessionHandle", SessionHandle}, {"Options", Options}},
        .Replies = {{WireFieldName("MethodResult", "VQZ_SuggestResult"), result.get()}},
        .Check = [&] { ValidateWebResult(result); }});
  return result;
}

rt::ComPtr<IVQZ_SearchResult> Proxy::VQZ_SearchVault(std::string_view SessionHandle, const TStringList& Options,
                                                     std::string_view Query, IVQZ_SearchScope& SearchScope) {
  auto result = New<TVQZ_SearchResult>();
  Call("VQZ_SearchVault", {.Parameters = {{"Query", Query},
                                          {"SearchScope", SearchScope.GetObject()},
                                          {"SessionHandle", SessionHandle},
                                          {"Options", Options}},
                           .Replies = {{WireFieldName("MethodResult", "VQZ_SearchResult"), result.get()}},
                           .Check = [&] { ValidateWebResult(result); }});
  return result;
}

rt::ComPtr<IVQZ_RawSearchResult> Proxy::VQZ_RawSearchVault(std::string_view SessionHandle, TStringList& Options,
                                                           IVQZ_RawSearchParams& SearchParams, bool OptimizedResults) {
  // Options is the caller's own list, which is why it is not const here: the added entry is still
  // in it after the call.
  if (OptimizedResults) Options.push_back("OptimizedResults=True");
  // Built by hand because the constructor needs the flag, which New is not given in the other
  // methods. Attach takes over the object that release lets go, so there is a single owner
  // throughout. The same flag decides the option above, which keeps the request and the object
  // that reads the reply in agreement; change them together.
  auto result = rt::ComPtr<TVQZ_RawSearchResult>::Attach(std::make_unique<TVQZ_RawSearchResult>(OptimizedResults).release());
  Call("VQZ_RawSearchVault",
       {.Parameters = {{"SearchParams", TSoapParameter::Polymorphic{SearchParams.GetObject(), "VQZ_RawSearchParams"}},
                       {"SessionHandle", SessionHandle},
                       {"Options", Options}},
        .Replies = {{WireFieldName("MethodResult", "VQZ_RawSearchResult"), result.get()}},
        .Check = [&] { ValidateWebResult(result); }});
  return result;
}

rt::ComPtr<IVQZ_RawSearchParametersResult> Proxy::VQZ_RawSearchVaultParameters(std::string_view SessionHandle,
                                                                               const TStringList& Options,
                                                                               IVQZ_RawSearchBaseParams& SearchParams) {
  auto result = New<TVQZ_RawSearchParametersResult>();
  // SearchParams goes out under the base type name "VQZ_RawSearchBaseParams", whereas
  // VQZ_RawSearchVault declares "VQZ_RawSearchParams". The name has to match the interface type
  // that the method accepts.
  Call("VQZ_RawSearchVaultParameters",
       {.Parameters = {{"SearchParams",
                        TSoapParameter::Polymorphic{SearchParams.GetObject(), "VQZ_RawSearchBaseParams"}},
                       {"SessionHandle", SessionHandle},
                       {"Options", Options}},
        .Replies = {{WireFieldName("MethodResult", "VQZ_RawSearchParametersResult"), result.get()}},
        .Check = [&] { ValidateWebResult(result); }});
  return result;
}

rt::ComPtr<IVQZ_URLResultList> Proxy::GetVQZ_ImageDownloadURLs(std::string_view SessionHandle,
                                                               const TStringList& Options,
                                                               const TStringList& ImageKeyList) {
  auto result = New<TVQZ_URLResultList>();
  Call("GetVQZ_ImageDownloadURLs",
       {.Parameters = {{"ImageKeyList", ImageKeyList}, {"SessionHandle", SessionHandle}, {"Options", Options}},
        .Replies = {{WireFieldName("MethodResult", "VQZ_URLResultList"), result.get()}},
        .Check = [&] { ValidateWebResult(result); }});
  return result;
}

rt::ComPtr<IVQZ_URLResultList> Proxy::GetVQZ_ItemRevisionDownloadURLs(std::string_view SessionHandle,
                                                                      const TStringList& Options,
                                                                      const TStringList& ItemRevisionGUIDList) {
  auto result = New<TVQZ_URLResultList>();
  Call("GetVQZ_ItemRevisionDownloadURLs",
       {.Parameters = {{"ItemRevisionGUIDList", ItemRevisionGUIDList},
                       {"SessionHandle", SessionHandle},
                       {"Options", Options}},
        .Replies = {{WireFieldName("MethodResult", "VQZ_URLResultList"), result.get()}},
        .Check = [&] { ValidateWebResult(result); }});
  return result;
}

void Proxy::GetVQZ_VaultRecord(std::string_view SessionHandle, rt::ComPtr<IVQZ_Vault>& Vault,
                               rt::ComPtr<IVQZ_Result>& MethodResult) {
  // The typed local supplies the TVQZ_Vault object that the reply is read into, while Vault refers
  // to the same object for the caller.
  auto vault = New<TVQZ_Vault>();
  Vault = vault;
  // Only a starting value: Replacing puts a new object in its place when the reply element is
  // read. The Check lambda therefore looks at MethodResult itself; a pointer saved at this point
  // would show the old object.
  MethodResult = New<TVQZ_Result>();
  Call("GetVQZ_VaultRecord",
       {.Parameters = {{"SessionHandle", SessionHandle}},
        .Replies = {{WireFieldName("Vault", "VQZ_Vault"), vault.get()},
                    {WireFieldName("MethodResult", "VQZ_Result"), Replacing<TVQZ_Result>(MethodResult)}},
        .Check = [&] { ValidateWebResult(MethodResult); },
        .Clear =
            [&] {
              // Both outputs were handed out before the call ran, so a failed call has to take
              // them back or the caller would hold blank or half-read records. The local reference
              // keeps the vault object alive until the method returns.
              Vault = nullptr;
              MethodResult = nullptr;
            }});
}

// Needs no session handle, so it can be asked before anyone has logged in; the same holds for
// GetCatalogServiceURL.
rt::ComPtr<IVQZ_IdentityServiceResult> Proxy::GetIdentityServiceURL() {
  auto result = New<TVQZ_IdentityServiceResult>();
  Call("GetIdentityServiceURL", {.Replies = {{WireFieldName("MethodResult", "VQZ_IdentityServiceResult"), result.get()}},
                                 .Check = [&] { ValidateWebResult(result); }});
  return result;
}

rt::ComPtr<IVQZ_CatalogServiceResult> Proxy::GetCatalogServiceURL() {
  auto result = New<TVQZ_CatalogServiceResult>();
  Call("GetCatalogServiceURL", {.Replies = {{WireFieldName("MethodResult", "VQZ_CatalogServiceResult"), result.get()}},
                                .Check = [&] { ValidateWebResult(result); }});
  return result;
}

rt::ComPtr<IVQZ_Result> Proxy::UpdateVQZ_VaultRecord(std::string_view SessionHandle, IVQZ_Vault& Vault) {
  // Starts null and is set by Replacing, which lets the reply choose the class of the result
  // object.
  rt::ComPtr<IVQZ_Result> result;
  Call("UpdateVQZ_VaultRecord",
       {.Parameters = {{"Vault", Vault.GetObject()}, {"SessionHandle", SessionHandle}},
        .Replies = {{WireFieldName("MethodResult", "VQZ_Result"), Replacing<TVQZ_Result>(result)}},
        .Check = [&] { ValidateWebResult(result); }});
  return result;
}

// Identity service operations carry the session as the header "SessionID", not as the parameter
// "SessionHandle" of the vault operations, and name their result elements differently.
// ValidateISResult translates the outcome for the common handler.
rt::ComPtr<ITISACLEntriesResult> Proxy::ISGetACLEntries(std::string_view SessionID, std::string_view ObjectID) {
  auto result = New<TTISACLEntriesResult>();
  Call("ISGetACLEntries", {.Headers = {{"SessionID", SessionID, false}},
                           .Parameters = {{"ObjectID", ObjectID}},
                           .Replies = {{WireFieldName("QueryResult", "TISACLEntriesResult"), result.get()}},
                           .Check = [&] { ValidateISResult(result); }});
  return result;
}

// All values are sent whatever the flags say: SharingControl goes out even when SetSharingControl
// is false, and IsPayloadShared even when SetPayloadShared is false. Nothing is dropped or checked
// on this side.
rt::ComPtr<ITISResult> Proxy::ISSetACLEntries(std::string_view SessionID, std::string_view ObjectID,
                                              std::string_view ObjectType, bool ApplyToChildren,
                                              ITACLEntries& ACLEntries, bool SetSharingControl,
                                              std::int32_t SharingControl, bool SetPayloadShared,
                                              bool IsPayloadShared) {
  rt::ComPtr<ITISResult> result;
  Call("ISSetACLEntries", {.Headers = {{"SessionID", SessionID}},
                           .Parameters = {{"ObjectID", ObjectID},
                                          {"ObjectType", ObjectType},
                                          {"ApplyToChildren", ApplyToChildren},
                                          {"ACLEntries", ACLEntries.GetObject()},
                                          {"SetSharingControl", SetSharingControl},
                                          {"SharingControl", SharingControl},
                                          {"SetPayloadShared", SetPayloadShared},
                                          {"IsPayloadShared", IsPayloadShared}},
                           .Replies = {{WireFieldName("UpdateResult", "TISResult"), Replacing<TTISResult>(result)}},
                           .Check = [&] { ValidateISResult(result); }});
  return result;
}

// The reply has an account and an error text but no result record, so the installed handler is not
// called. A refused login shows up as the rt::Exception from CheckISVaultLoginError, with the
// server's text as its message.
rt::ComPtr<ITISUserAccount> Proxy::ISVaultLogin(std::string_view SessionID, std::string_view Username,
                                                std::string_view Password) {
  auto account = New<TTISUserAccount>();
  // Stays empty unless the reply fills it, and an empty text means no error to the check below.
  std::string errorMsg;
  Call("ISVaultLogin", {.Headers = {{"APIVersion", APIVersion}, {"SessionID", SessionID}},
                        .Parameters = {{"Username", Username}, {"Password", Password}},
                        .Replies = {{WireFieldName("UserAccount", "TISUserAccount"), account.get()},
                                    {WireFieldName("ErrorMsg", "xsd:string"), &errorMsg}},
                        .Check = [&] { CheckISVaultLoginError(*account, errorMsg); }});
  return account;
}

// No reply fields are named and no check is set, so this method reports nothing about the outcome
// in the reply.
void Proxy::ISVaultLogout(std::string_view SessionID) {
  Call("ISVaultLogout", {.Headers = {{"SessionID", SessionID}}});
}

void Proxy::GetVQZ_ParametersMetadata(std::string_view SessionHandle, const TStringList& Options,
                                      std::string_view Filter, rt::ComPtr<IVQZ_GetResult>& MethodResult,
                                      rt::ComPtr<IVQZ_ParametersMetadataResult>& ParametersResult) {
  const std::string filter(Filter);
  // Typed locals give the reply its raw targets, and the two output arguments share these objects.
  // Here both are filled in place, so neither output is exchanged while the reply is read.
  auto parameters = New<TVQZ_ParametersMetadataResult>();
  auto result = New<TVQZ_GetResult>();
  ParametersResult = parameters;
  MethodResult = result;
  Call("GetVQZ_ParametersMetadata",
       {.Parameters = {{"SessionHandle", SessionHandle}, {"Options", Options}, {"Filter", filter}},
        .Replies = {{WireFieldName("ParametersResult", "VQZ_ParametersMetadataResult"), parameters.get()},
                    {WireFieldName("MethodResult", "VQZ_GetResult"), result.get()}},
        .Check = [&] { ValidateWebResult(MethodResult); },
        .Clear =
            [&] {
              // After a failure the caller finds null in both outputs, not objects that were
              // created but never properly filled.
              MethodResult = nullptr;
              ParametersResult = nullptr;
            }});
}

rt::ComPtr<IVQZ_Result> Proxy::UpdateVQZ_ParametersMetadata(std::string_view SessionHandle,
                                                            const TStringList& Options,
                                                            IVQZ_ParametersMetadataResult& Params) {
  // Filled in place as a plain TVQZ_Result, unlike in UpdateVQZ_VaultRecord, where the reply may
  // bring an object of another class.
  auto result = New<TVQZ_Result>();
  Call("UpdateVQZ_ParametersMetadata",
       {.Parameters = {{"SessionHandle", SessionHandle}, {"Options", Options}, {"ParametersMetadata", Params.GetObject()}},
        .Replies = {{WireFieldName("MethodResult", "VQZ_Result"), result.get()}},
        .Check = [&] { ValidateWebResult(result); }});
  return result;
}

std::int32_t Proxy::GetVQZ_ItemCount(std::string_view SessionHandle, const TStringList& Options,
                                     std::string_view Filter, rt::ComPtr<IVQZ_GetResult>& MethodResult) {
  const std::string filter(Filter);
  auto result = New<TVQZ_GetResult>();
  MethodResult = result;
  // Gives the return value a defined start. A count of 0 alone does not tell an empty vault or
  // filter from an unsuccessful query; MethodResult has to be looked at as well.
  std::int32_t count = 0;
  Call("GetVQZ_ItemCount", {.Parameters = {{"SessionHandle", SessionHandle}, {"Options", Options}, {"Filter", filter}},
                            .Replies = {{WireFieldName("MethodResult", "VQZ_GetResult"), result.get()},
                                        {"RecordsCount xsi:integer", &count}},
                            .Check = [&] { ValidateWebResult(MethodResult); },
                            .Clear = [&] { MethodResult = nullptr; }});
  return count;
}

rt::ComPtr<IVQZ_AsyncScriptTask> Proxy::GetVQZ_AsyncScriptTask(std::string_view SessionHandle,
                                                               std::string_view TaskGUID) {
  auto task = New<TVQZ_AsyncScriptTask>();
  // No Check is set, so the handler never sees this reply; the caller has to read the state from
  // the returned task.
  Call("GetVQZ_AsyncScriptTask", {.Parameters = {{"SessionHandle", SessionHandle}, {"TaskGUID", TaskGUID}},
                                  .Replies = {{WireFieldName("MethodResult", "VQZ_AsyncScriptTask"), task.get()}}});
  return task;
}

// Reservations are appended to Result without clearing it first, so pass an empty list: entries
// already there would count as answers in CheckReservedHRIDs. When the check throws because an
// HRID is missing, Clear is there to leave no partial reservations in the list.
void Proxy::ReserveItemHRIDs(std::string_view SessionHandle, const TStringList& HRIDs, TReservationResults& Result) {
  Call("ReserveItemHRIDs",
       {.Parameters = {{"SessionHandle", SessionHandle}, {"HRIDs", HRIDs}},
        .Replies = {{WireFieldName("Results", "TReservationResult"),
                     TSoapReply::Array{ws::ClassOf<TReservationResult>(),
                                       [&](ws::TSerializableList& items) {
                                         // TakeAll moves ownership out of the reply list, and
                                         // AdoptInterface passes each object on to a reference.
                                         // Objects that do not offer IReservationResult give null
                                         // and are left out.
                                         for (auto& object : items.TakeAll())
                                           if (auto item = ws::AdoptInterface<IReservationResult>(std::move(object)))
                                             Result.push_back(std::move(item));
                                       }}}},
        .Check = [&] { CheckReservedHRIDs(HRIDs, Result); },
        .Clear = [&] { Result.clear(); }});
}

// Common frame of the where-used queries: the caller supplies its parameter object and its own
// reply fields, and this method adds the session, options, version header and method result.
// Params is sent by address, so it must live until the call returns, as the callers' locals do. No
// Clear is set, so outputs already written stay as they are if the call fails.
void Proxy::WhereUsed(std::string_view Operation, std::string_view SessionHandle, const TStringList& Options,
                      const TSerializable& Params, rt::ComPtr<IVQZ_Result>& MethodResult,
                      std::initializer_list<TSoapReply> Replies) {
  std::vector<TSoapReply> replies{{WireFieldName("MethodResult", "VQZ_Result"),
                                   TSoapReply::Created([&]() -> TSerializable& {
                                     // Made only once the server has answered.
                                     MethodResult = New<TVQZ_Result>();
                                     return *MethodResult->GetObject();
                                   })}};
  // The method result stands first and the operation's own fields follow in the order given. The
  // vector is needed because the two sets are only joined at run time.
  replies.insert(replies.end(), Replies);
  // WhereUsedURL replaces the default address that the other operations leave to Call.
  Call(Operation,
       {.Headers = {{"APIVersion", APIVersion}},
        .Parameters = {{"SessionHandle", SessionHandle}, {"Options", Options}, {"Params", &Params}},
        .Replies = replies,
        .Check = [&] { ValidateWebResult(MethodResult); }},
       WhereUsedURL);
}

void Proxy::GetWhereUsedByItem(std::string_view SessionHandle, const TStringList& Options, std::string_view ItemGuid,
                               std::int32_t Start, std::int32_t Limit, rt::ComPtr<IVQZ_Result>& MethodResult,
                               TVaultInterfaceList& Items, TVaultInterfaceList& Relations, std::int32_t& TotalCount,
                               bool& IsAllParentItemsAccessible) {
  // The parameter object lives on the stack and is only read for the request. Start and Limit are
  // passed on unchanged, without range checks.
  TVQZ_WhereUsedByItemParams params;
  params.FItemGuid = ItemGuid;
  params.FStart = Start;
  params.FLimit = Limit;
  // Items and Relations are replaced, not extended, when their arrays arrive, so pages from
  // several calls must be gathered by the caller. TotalCount and IsAllParentItemsAccessible are
  // written through pointers and given no starting value here; the latter is declared "xsd:int" on
  // the wire but received in a bool.
  WhereUsed("GetWhereUsedByItem", SessionHandle, Options, params, MethodResult,
            {{WireFieldName("XqvItems", "VQZ_Item"), Into(Items, ws::ClassOf<TVQZ_Item>(), IVQZ_Item::Iid)},
             {WireFieldName("Relations", "VQZ_WhereUsedRelations"),
              Into(Relations, ws::ClassOf<TVQZ_WhereUsedRelation>(), IVQZ_WhereUsedRelation::Iid)},
             {WireFieldName("TotalCount", "xsd:int"), &TotalCount},
             {WireFieldName("IsAllParentItemsAccessible", "xsd:int"), &IsAllParentItemsAccessible}});
}

void Proxy::GetWhereUsedByRevision(std::string_view SessionHandle, const TStringList& Options,
                                   std::string_view RevisionGuid, std::int32_t Start, std::int32_t Limit,
                                   rt::ComPtr<IVQZ_Result>& MethodResult, TVaultInterfaceList& Records,
                                   std::int32_t& TotalCount) {
  // Same course as GetWhereUsedByItem, but keyed by a revision GUID and with its own parameter
  // class. The reply fields named below hold items and a total only, so no relations or
  // accessibility flag come back.
  TVQZ_WhereUsedByRevisionParams params;
  params.FRevisionGuid = RevisionGuid;
  params.FStart = Start;
  params.FLimit = Limit;
  WhereUsed("GetWhereUsedByRevision", SessionHandle, Options, params, MethodResult,
            {{WireFieldName("XqvItems", "VQZ_Item"), Into(Records, ws::ClassOf<TVQZ_Item>(), IVQZ_Item::Iid)},
             {WireFieldName("TotalCount", "xsd:int"), &TotalCount}});
}

}  // namespace vault::proxy
