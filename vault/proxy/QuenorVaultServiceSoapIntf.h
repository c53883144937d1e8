/*
 * Offers the vault's remote operations as typed C++ calls and funnels them through a few shared
 * helpers. The record operations differ by a TRecordRow or an operation name, while WriteRecords,
 * DeleteRecords and ReadRecords stand for the steps they share, and Call takes a finished
 * ws::TSoapCall together with a fallback address. Outcomes reach one optional callback through
 * ValidateWebResult or, for the identity service, ValidateISResult. The proxy stores no session:
 * login hands one back and the caller passes it to later operations. Set the callback and
 * APIVersion before the first operation that depends on them.
 */
#pragma once
// The vault server's SOAP client: one method per remote operation. Each writes its request from its
// arguments, posts it, reads the reply into wire objects and hands them to the caller, who owns them
// through their interfaces. Results handed out through reference parameters are emptied when the call
// fails (not by the where-used operations and ISVaultLogout). A proxy serves one call at a time on its
// caller's thread and logs nothing.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vault/proxy/VaultDatabaseRecords.h"
#include "vault/proxy/VaultIdentityRecords.h"
#include "vault/proxy/VaultItems.h"
#include "vault/proxy/VaultOperationShapes.h"
#include "vault/proxy/VaultResults.h"
#include "vault/proxy/VaultSchemes.h"
#include "vault/proxy/VaultSearch.h"
#include "vault/proxy/VaultTaskRecords.h"
#include "webservices/soap/SoapHttpClient.h"

namespace ws {
// A forward declaration is enough here, because Call takes the type by reference and is not
// defined in this header. Code that builds a TSoapCall needs the full definition.
struct TSoapCall;
// WhereUsed takes a std::initializer_list of this type by value, which a mere declaration allows
// while the type is incomplete. The code that defines or calls WhereUsed has to see the whole
// class.
class TSoapReply;
}

namespace vault::proxy {

// The XML namespace of every vault operation and header element.
inline constexpr std::string_view VaultServiceNamespace = "http://vault.services.quenor.com/";

using TStringList = std::vector<std::string>;
using TReservationResults = std::vector<rt::ComPtr<IReservationResult>>;

// Its own fields, the callback and APIVersion, are what this class itself carries from one call to
// the next. A derived proxy can replace the virtual operations, but login, logout,
// VQZ_RawSearchVaultParameters, GetVQZ_AsyncScriptTask and ReserveItemHRIDs are not virtual, so a
// call to them through this type runs this class's code. Text arguments are string_views: the
// proxy borrows them, and the caller keeps the text alive until the operation returns.
class TQuenorVaultServiceSoapIntf : public ws::TSoapHttpClient {
 public:
  // Sees the outcome of each operation that has one; an exception it raises fails the operation.
  using TValidateWebResultProc = std::function<void(const rt::ComPtr<IVQZ_Result>& AWebResult)>;

  // Used only while URL is empty.
  static constexpr std::string_view DefaultURL = "http://localhost:9680/?cls=soap";
  // Differs from DefaultURL in both port and path. An operation that needs this address has to
  // name it in its Call, because Call falls back to DefaultURL when the third argument is left
  // out.
  static constexpr std::string_view WhereUsedURL = "http://localhost:9780/vault/VaultService.svc";

  // An empty callback switches the check off.
  void SetValidateWebResultProc(TValidateWebResultProc AProc) { FOnValidateWebResult = std::move(AProc); }

  // Shape R: the records (each offering the operation's record interface, else EIntfCastError before
  // anything is sent), then the session and options; the outcome per record.
  virtual rt::ComPtr<IVQZ_EditResultList> AddVQZ_Folders(std::string_view SessionHandle, const TStringList& Options,
                                                          const TVaultInterfaceList& Records);
  // Each record operation takes the same TVaultInterfaceList, so the compiler cannot tell a list
  // of links from a list of folders. The check happens at run time and covers the whole batch
  // before the request leaves: with three records of which the second is of the wrong kind, none
  // of the three is sent.
  virtual rt::ComPtr<IVQZ_EditResultList> AddVQZ_ItemLinks(std::string_view SessionHandle, const TStringList& Options,
                                                            const TVaultInterfaceList& Records);
  // A normal return does not by itself mean that each record was accepted, since the outcomes come
  // per record. After adding three revisions, look at all three entries of the list.
  virtual rt::ComPtr<IVQZ_EditResultList> AddVQZ_ItemRevisions(std::string_view SessionHandle, const TStringList& Options,
                                                                const TVaultInterfaceList& Records);
  virtual rt::ComPtr<IVQZ_EditResultList> AddVQZ_Items(std::string_view SessionHandle, const TStringList& Options,
                                                        const TVaultInterfaceList& Records);
  virtual rt::ComPtr<IVQZ_EditResultList> AddVQZ_LifeCycleDefinitions(std::string_view SessionHandle, const TStringList& Options,
                                                                       const TVaultInterfaceList& Records);
  // State changes can be added and read through this class, but it declares no Update, Delete or
  // SoftDelete operation for them. Check a record before adding it, because this interface has no
  // call to take it back.
  virtual rt::ComPtr<IVQZ_EditResultList> AddVQZ_LifeCycleStateChanges(std::string_view SessionHandle, const TStringList& Options,
                                                                        const TVaultInterfaceList& Records);
  virtual rt::ComPtr<IVQZ_EditResultList> AddVQZ_RevisionNamingSchemes(std::string_view SessionHandle, const TStringList& Options,
                                                                        const TVaultInterfaceList& Records);
  virtual rt::ComPtr<IVQZ_EditResultList> AddVQZ_TagFamilies(std::string_view SessionHandle, const TStringList& Options,
                                                              const TVaultInterfaceList& Records);
  virtual rt::ComPtr<IVQZ_EditResultList> AddVQZ_Tags(std::string_view SessionHandle, const TStringList& Options,
                                                       const TVaultInterfaceList& Records);
  virtual rt::ComPtr<IVQZ_EditResultList> AddVQZ_ItemTags(std::string_view SessionHandle, const TStringList& Options,
                                                           const TVaultInterfaceList& Records);
  // Has the same parameters as AddVQZ_ItemTags, so calling one in place of the other compiles
  // without a word. They are separate remote operations, and a change to one must not be assumed
  // to cover the other.
  virtual rt::ComPtr<IVQZ_EditResultList> AssignVQZ_ItemTags(std::string_view SessionHandle, const TStringList& Options,
                                                              const TVaultInterfaceList& Records);
  // The updates take no GUID list, so whatever tells the server which record to change has to
  // travel inside the record itself. Fill in the identifying members before the call, as the
  // signature leaves no other place for them.
  virtual rt::ComPtr<IVQZ_EditResultList> UpdateVQZ_Folders(std::string_view SessionHandle, const TStringList& Options,
                                                             const TVaultInterfaceList& Records);
  virtual rt::ComPtr<IVQZ_EditResultList> UpdateVQZ_ItemLinks(std::string_view SessionHandle, const TStringList& Options,
                                                               const TVaultInterfaceList& Records);
  virtual rt::ComPtr<IVQZ_EditResultList> UpdateVQZ_ItemRevisions(std::string_view SessionHandle, const TStringList& Options,
                                                                   const TVaultInterfaceList& Records);
  virtual rt::ComPtr<IVQZ_EditResultList> UpdateVQZ_Items(std::string_view SessionHandle, const TStringList& Options,
                                                           const TVaultInterfaceList& Records);
  virtual rt::ComPtr<IVQZ_EditResultList> UpdateVQZ_LifeCycleDefinitions(std::string_view SessionHandle, const TStringList& Options,
                                                                          const TVaultInterfaceList& Records);
  virtual rt::ComPtr<IVQZ_EditResultList> UpdateVQZ_RevisionNamingSchemes(std::string_view SessionHandle, const TStringList& Options,
                                                                           const TVaultInterfaceList& Records);
  virtual rt::ComPtr<IVQZ_EditResultList> UpdateVQZ_TagFamilies(std::string_view SessionHandle, const TStringList& Options,
                                                                 const TVaultInterfaceList& Records);
  virtual rt::ComPtr<IVQZ_EditResultList> UpdateVQZ_Tags(std::string_view SessionHandle, const TStringList& Options,
                                                          const TVaultInterfaceList& Records);
  // Records come before Options here, while the Add and Update operations take Options first. Keep
  // this in mind when turning an update call into a move. The C++ order does not set the order in
  // the request, which follows shape R.
  virtual rt::ComPtr<IVQZ_EditResultList> MoveVQZ_Folders(std::string_view SessionHandle, const TVaultInterfaceList& Records,
                                                           const TStringList& Options);
  virtual rt::ComPtr<IVQZ_EditResultList> MoveVQZ_Items(std::string_view SessionHandle, const TVaultInterfaceList& Records,
                                                         const TStringList& Options);
  // Shape D: deletes the records of the GUIDs.
  virtual rt::ComPtr<IVQZ_EditResultList> DeleteVQZ_Folders(std::string_view SessionHandle, const TStringList& Options,
                                                             const TStringList& GUIDList);
  // Options and GUIDList have the same type and stand side by side, so swapped arguments compile
  // and would send the GUIDs as options. This holds for each Delete and SoftDelete operation.
  virtual rt::ComPtr<IVQZ_EditResultList> DeleteVQZ_ItemLinks(std::string_view SessionHandle, const TStringList& Options,
                                                               const TStringList& GUIDList);
  virtual rt::ComPtr<IVQZ_EditResultList> DeleteVQZ_ItemRevisions(std::string_view SessionHandle, const TStringList& Options,
                                                                   const TStringList& GUIDList);
  virtual rt::ComPtr<IVQZ_EditResultList> DeleteVQZ_Items(std::string_view SessionHandle, const TStringList& Options,
                                                           const TStringList& GUIDList);
  virtual rt::ComPtr<IVQZ_EditResultList> DeleteVQZ_LifeCycleDefinitions(std::string_view SessionHandle, const TStringList& Options,
                                                                          const TStringList& GUIDList);
  virtual rt::ComPtr<IVQZ_EditResultList> DeleteVQZ_RevisionNamingSchemes(std::string_view SessionHandle, const TStringList& Options,
                                                                           const TStringList& GUIDList);
  virtual rt::ComPtr<IVQZ_EditResultList> DeleteVQZ_TagFamilies(std::string_view SessionHandle, const TStringList& Options,
                                                                 const TStringList& GUIDList);
  virtual rt::ComPtr<IVQZ_EditResultList> DeleteVQZ_Tags(std::string_view SessionHandle, const TStringList& Options,
                                                          const TStringList& GUIDList);
  virtual rt::ComPtr<IVQZ_EditResultList> DeleteVQZ_ItemTags(std::string_view SessionHandle, const TStringList& Options,
                                                              const TStringList& GUIDList);
  // Soft deletion is declared for folders and items alone; the other record kinds have just the
  // plain Delete. The signatures match those of DeleteVQZ_Folders and DeleteVQZ_Items, so the
  // method name is the one thing that tells the two kinds of deletion apart at the call.
  virtual rt::ComPtr<IVQZ_EditResultList> SoftDeleteVQZ_Folders(std::string_view SessionHandle, const TStringList& Options,
                                                                 const TStringList& GUIDList);
  virtual rt::ComPtr<IVQZ_EditResultList> SoftDeleteVQZ_Items(std::string_view SessionHandle, const TStringList& Options,
                                                               const TStringList& GUIDList);
  // Shape G: one page of records (those offering the record interface) and its paging state; ask the
  // next page with the returned OutputCursor.
  virtual void GetVQZ_ContentTypes(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                                  std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records);
  // Filter and InputCursor are neighbouring string_views, so the compiler does not notice when
  // they are swapped. Keep the order filter, then cursor, in overrides and callers alike.
  virtual void GetVQZ_DataFiles(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                               std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records);
  // The one page operation with an extra argument: RevisionGUID stands ahead of Filter, which puts
  // three string_views in a row. A call copied from another page operation lacks it and does not
  // compile, but three arguments in the wrong order do.
  virtual void GetVQZ_DataFolders(std::string_view SessionHandle, const TStringList& Options, std::string_view RevisionGUID,
                                 std::string_view Filter, std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult,
                                 TVaultInterfaceList& Records);
  virtual void GetVQZ_Operations(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                                std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records);
  virtual void GetVQZ_FolderParameters(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                                      std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records);
  // Keep the cursor in a string of your own between pages. InputCursor is just a view, and the
  // same call replaces or empties MethodResult, so a view into text owned by the previous
  // MethodResult could dangle while the call is still running.
  virtual void GetVQZ_Folders(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                             std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records);
  virtual void GetVQZ_FolderTypes(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                                 std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records);
  virtual void GetVQZ_ItemLinkParameters(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                                        std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records);
  // Records that do not offer the expected interface are left out, so the list can be shorter than
  // the page the server sent: if 50 come back and 2 do not fit, the caller gets 48. Do not take a
  // short or empty list as the sign of the last page; go by the paging state in MethodResult.
  virtual void GetVQZ_ItemLinks(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                               std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records);
  virtual void GetVQZ_ItemRevisionLinkParameters(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                                                std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records);
  virtual void GetVQZ_ItemRevisionLinkTypes(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                                           std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records);
  virtual void GetVQZ_ItemRevisionLinks(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                                       std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records);
  virtual void GetVQZ_ItemRevisionParameters(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                                            std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records);
  virtual void GetVQZ_ItemRevisions(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                                   std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records);
  virtual void GetVQZ_ItemParameters(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                                    std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records);
  // Move each page into a list of your own before asking for the next one. A failed call empties
  // Records, so if the same list had gathered pages 1 and 2, a failure on page 3 would lose those
  // as well. The elements are held under a general interface, and the caller asks each for the
  // record interface it needs.
  virtual void GetVQZ_Items(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                           std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records);
  virtual void GetVQZ_Languages(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                               std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records);
  virtual void GetVQZ_LifeCycleDefinitions(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                                          std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records);
  virtual void GetVQZ_LifeCycleStages(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                                     std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records);
  virtual void GetVQZ_LifeCycleStateChanges(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                                           std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records);
  virtual void GetVQZ_LifeCycleStates(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                                     std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records);
  virtual void GetVQZ_LifeCycleStateTransitions(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                                               std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records);
  virtual void GetVQZ_RevisionNameLevels(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                                        std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records);
  virtual void GetVQZ_RevisionNamingSchemes(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                                           std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records);
  virtual void GetVQZ_TagFamilies(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                                 std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records);
  virtual void GetVQZ_Tags(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                          std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records);
  virtual void GetVQZ_ItemTags(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                              std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records);
  virtual void GetVQZ_Components(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                                std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records);

  // The outcome and the suggestions come back in one object instead of through reference
  // parameters. When the operation raises, the caller gets no object at all, and a variable that
  // was to be assigned keeps its former value.
  virtual rt::ComPtr<IVQZ_SuggestResult> VQZ_GetSearchSuggestions(std::string_view SessionHandle,
                                                                  const TStringList& Options, std::string_view Query);
  // SearchScope is a reference and cannot stand for "no scope". A caller that holds it in a ComPtr
  // has to make sure the pointer is set before dereferencing it for this call.
  virtual rt::ComPtr<IVQZ_SearchResult> VQZ_SearchVault(std::string_view SessionHandle, const TStringList& Options,
                                                        std::string_view Query, IVQZ_SearchScope& SearchScope);
  // With OptimizedResults, "OptimizedResults=True" is appended to Options (and stays there).
  virtual rt::ComPtr<IVQZ_RawSearchResult> VQZ_RawSearchVault(std::string_view SessionHandle, TStringList& Options,
                                                              IVQZ_RawSearchParams& SearchParams,
                                                              bool OptimizedResults);
  // Options is const here and there is no OptimizedResults flag, so this call leaves the list as
  // it was. A list that went through VQZ_RawSearchVault with the flag set still has the appended
  // entry and brings it along; use a fresh list if that is not wanted.
  rt::ComPtr<IVQZ_RawSearchParametersResult> VQZ_RawSearchVaultParameters(std::string_view SessionHandle,
                                                                          const TStringList& Options,
                                                                          IVQZ_RawSearchBaseParams& SearchParams);
  // ImageKeyList takes image keys, whereas GetVQZ_ItemRevisionDownloadURLs takes revision GUIDs.
  // Both are plain string lists of the same type as Options, so neither a swap with Options nor
  // the wrong kind of key is caught by the compiler.
  virtual rt::ComPtr<IVQZ_URLResultList> GetVQZ_ImageDownloadURLs(std::string_view SessionHandle,
                                                                  const TStringList& Options,
                                                                  const TStringList& ImageKeyList);
  virtual rt::ComPtr<IVQZ_URLResultList> GetVQZ_ItemRevisionDownloadURLs(std::string_view SessionHandle,
                                                                         const TStringList& Options,
                                                                         const TStringList& ItemRevisionGUIDList);
  // The vault comes first and the outcome second, the reverse of the page operations, where
  // MethodResult stands before the data. Test Vault before use, as it is empty after a failure.
  virtual void GetVQZ_VaultRecord(std::string_view SessionHandle, rt::ComPtr<IVQZ_Vault>& Vault,
                                  rt::ComPtr<IVQZ_Result>& MethodResult);
  // Takes no session, so it can be called before a login has supplied one.
  virtual rt::ComPtr<IVQZ_IdentityServiceResult> GetIdentityServiceURL();
  // Needs no session either. The answer has its own result type, so it cannot be handled by code
  // written for the identity service's result.
  virtual rt::ComPtr<IVQZ_CatalogServiceResult> GetCatalogServiceURL();
  // Sends one vault object instead of a list, and so gets back a single outcome with no entry per
  // record. Vault must refer to a real object; if it came from GetVQZ_VaultRecord, check that
  // pointer before dereferencing it.
  virtual rt::ComPtr<IVQZ_Result> UpdateVQZ_VaultRecord(std::string_view SessionHandle, IVQZ_Vault& Vault);
  // The identity service's operations answer with ITIS types instead of IVQZ ones, which is why
  // ValidateISResult exists beside ValidateWebResult. SessionID and ObjectID are both
  // string_views, so keep their order.
  virtual rt::ComPtr<ITISACLEntriesResult> ISGetACLEntries(std::string_view SessionID, std::string_view ObjectID);
  // The trailing arguments mix bool and int32_t, which convert to each other silently. If
  // SetSharingControl = true and SharingControl = 2 are passed in the wrong order, the call still
  // compiles: the 2 becomes true and the true becomes 1, so the value 2 is lost. Name the values
  // at the call site instead of writing bare literals.
  virtual rt::ComPtr<ITISResult> ISSetACLEntries(std::string_view SessionID, std::string_view ObjectID,
                                                 std::string_view ObjectType, bool ApplyToChildren,
                                                 ITACLEntries& ACLEntries, bool SetSharingControl,
                                                 std::int32_t SharingControl, bool SetPayloadShared,
                                                 bool IsPayloadShared);
  // Raises the server's "ErrorMsg" when no session came back and the message is not empty; the
  // result callback is not asked.
  rt::ComPtr<ITISUserAccount> ISVaultLogin(std::string_view SessionID, std::string_view Username,
                                           std::string_view Password);
  // The caller names the session to end, because the proxy keeps none. Nothing is handed back, and
  // the caller should drop its own copy of the SessionID afterwards, since the proxy cannot clear
  // it.
  void ISVaultLogout(std::string_view SessionID);
  // Takes a filter but no InputCursor, so unlike the page operations it offers no way to ask for a
  // further page, even though MethodResult has the same type. The data arrives as one object, not
  // as a list of records.
  virtual void GetVQZ_ParametersMetadata(std::string_view SessionHandle, const TStringList& Options,
                                         std::string_view Filter, rt::ComPtr<IVQZ_GetResult>& MethodResult,
                                         rt::ComPtr<IVQZ_ParametersMetadataResult>& ParametersResult);
  // Params has the type that GetVQZ_ParametersMetadata hands out, so an object read there can be
  // edited and passed back. Make sure it is set first: a failed read leaves that pointer empty,
  // and this parameter needs a real object.
  virtual rt::ComPtr<IVQZ_Result> UpdateVQZ_ParametersMetadata(std::string_view SessionHandle,
                                                               const TStringList& Options,
                                                               IVQZ_ParametersMetadataResult& Params);
  // 0 when the reply carries no count.
  virtual std::int32_t GetVQZ_ItemCount(std::string_view SessionHandle, const TStringList& Options,
                                        std::string_view Filter, rt::ComPtr<IVQZ_GetResult>& MethodResult);
  // The task whatever its state; the result callback is not asked.
  rt::ComPtr<IVQZ_AsyncScriptTask> GetVQZ_AsyncScriptTask(std::string_view SessionHandle, std::string_view TaskGUID);
  // Appends the reservations to Result; raises "Invalid reservation item HRIDs response" (and empties
  // Result) when a requested HRID has none, letter case aside.
  void ReserveItemHRIDs(std::string_view SessionHandle, const TStringList& HRIDs, TReservationResults& Result);
  // The where-used operations set their results only from the reply, and empty nothing on failure.
  virtual void GetWhereUsedByItem(std::string_view SessionHandle, const TStringList& Options, std::string_view ItemGuid,
                                  std::int32_t Start, std::int32_t Limit, rt::ComPtr<IVQZ_Result>& MethodResult,
                                  TVaultInterfaceList& Items, TVaultInterfaceList& Relations,
                                  std::int32_t& TotalCount, bool& IsAllParentItemsAccessible);
  // Gives one list, where GetWhereUsedByItem gives items and relations apart and an accessibility
  // flag. Set TotalCount before the call: if it still holds 12 from an earlier query and this one
  // fails, it goes on holding 12 and looks like a fresh answer. Start and Limit are neighbouring
  // integers that can be swapped unnoticed.
  virtual void GetWhereUsedByRevision(std::string_view SessionHandle, const TStringList& Options,
                                      std::string_view RevisionGuid, std::int32_t Start, std::int32_t Limit,
                                      rt::ComPtr<IVQZ_Result>& MethodResult, TVaultInterfaceList& Records,
                                      std::int32_t& TotalCount);

  // Sent by ISVaultLogin and the where-used operations.
  std::string APIVersion;

 protected:
  // The common exit of the operations towards the server. Operation names the remote method and
  // Call describes the request and where its reply goes. DefaultAddress counts just while URL is
  // empty, so once URL is set, the choice between the two fallback addresses no longer matters.
  void Call(std::string_view Operation, const ws::TSoapCall& Call, std::string_view DefaultAddress = DefaultURL);
  // Needs the outcome, so it can run only after the reply has been read. By then the server has
  // done its work: an exception from the callback makes the operation fail for the caller but
  // undoes nothing remotely, and repeating an Add after it may create the record twice.
  void ValidateWebResult(const rt::ComPtr<IVQZ_Result>& AWebResult);
  // The identity service's outcome goes to the callback as a new TVQZ_Result.
  void ValidateISResult(const rt::ComPtr<ITISResult>& AResult);

 private:
  // There is no Operation parameter as in DeleteRecords, so Row has to supply everything that
  // tells one add, update or move from another. A new operation of this shape therefore needs a
  // row of its own and a thin public method that passes it on.
  rt::ComPtr<IVQZ_EditResultList> WriteRecords(const TRecordRow& Row, std::string_view SessionHandle,
                                               const TStringList& Options, const TVaultInterfaceList& Records);
  // Takes a bare operation name instead of a TRecordRow, because a deletion sends just GUID
  // strings and has no record interface to check.
  rt::ComPtr<IVQZ_EditResultList> DeleteRecords(std::string_view Operation, std::string_view SessionHandle,
                                                const TStringList& Options, const TStringList& GUIDList);
  // Params carries the arguments that differ between the two queries, and Replies says where the
  // parts of the answer go. The array behind an initializer_list lives only as long as the call
  // expression, so the list must not be stored for later use.
  void WhereUsed(std::string_view Operation, std::string_view SessionHandle, const TStringList& Options,
                 const TSerializable& Params, rt::ComPtr<IVQZ_Result>& MethodResult,
                 std::initializer_list<ws::TSoapReply> Replies);
  // RevisionGUID, when given, is sent first.
  void ReadRecords(const TRecordRow& Row, const std::string* RevisionGUID, std::string_view SessionHandle,
                   const TStringList& Options, std::string_view Filter, std::string_view InputCursor,
                   rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records);

  // Empty until SetValidateWebResultProc is called, so a new proxy starts with the check off.
  // Invoking an empty std::function throws std::bad_function_call, hence it has to be tested
  // before use. Anything the callback captures by reference must outlive the proxy or the
  // callback, and the callback should not replace itself while running, as assignment destroys the
  // old target.
  TValidateWebResultProc FOnValidateWebResult;
};

}  // namespace vault::proxy
