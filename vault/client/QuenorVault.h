#pragma once
// The client side of one vault server: its addresses, the sign-in data and session, what was learnt
// about the server at connection, and the operations over the vault web service. It connects lazily:
// the first operation that needs the server, or CheckConnection, signs in.
//
// Fields are guarded by the instance lock; no lock is held over a wire call except while the
// connection is completed (the vault record applied and the service addresses learnt), so that other
// threads wait for a whole connection.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vault/client/VaultInstanceBase.h"

namespace vault::proxy {
class TVQZ_Result;
class IVQZ_Vault;
class IVQZ_URLResultList;
class ITISUserAccount;
}  // namespace vault::proxy

namespace ws::identity {
class IIDS_Parameters;
}

namespace quenor::vault {

// The value of an identity-service asset's parameter named "Name" (any case); empty without one.
std::string GetAssetName(ws::identity::IIDS_Parameters& Asset);
// Whether the lower-cased text occurs in the lower-cased asset name.
bool AssetNameContains(ws::identity::IIDS_Parameters& Asset, std::string_view Text);

// Raised only by the catalog-address request.
class ERequestError : public rt::Exception {
 public:
  using rt::Exception::Exception;
};

// The identity service's address as the vault at ServiceURL gives it.
bool RequestIdentityServiceURL(std::string_view ServiceURL, std::string& IdentityURL, std::string& ErrorText);
// The log-in answer; null with the reason in ErrorText. The password is sent as its MD5 digest when
// Secure, and never appears in a message. One sign-in at a time in the whole process.
rt::ComPtr<::vault::proxy::ITISUserAccount> VaultLogin(std::string_view ServiceURL, std::string_view SessionID,
                                                       std::string_view UserName, std::string_view Password,
                                                       bool Secure, std::string& ErrorText);
// The vault record when the server answers one of an accepted type and version; null with the reason.
rt::ComPtr<::vault::proxy::IVQZ_Vault> CheckVaultRecord(std::string_view SessionHandle, std::string_view ServiceURL,
                                                        std::string_view SupportedTypes, std::string& ErrorText);

class TQuenorVault;
// Filled by the vault dialogs' start-up; unfilled, editing answers false.
using TEditVaultRoutine = bool (*)(TQuenorVault& Vault);
extern TEditVaultRoutine EditQuenorVaultConnectionRoutine;
extern TEditVaultRoutine EditQuenorVaultPropertiesRoutine;

class TQuenorVault : public TEDMS_AbstractVaultInstance {
 public:
  // A parse failure of AParameters raises.
  TQuenorVault(std::string_view AVaultTypeID, std::string_view AParameters);

  // Properties.
  std::string GetServiceURL() override;
  std::string GetIDServiceURL() override;
  std::string GetUsername() override;
  std::string GetPassword() override;
  bool GetUsePortalLogin() override;
  std::string GetVersionId() override;
  std::string GetDisplayVersion() override;
  std::string GetProductVersion() override;
  // The server's own parameter text.
  std::string GetParameters() override;
  bool GetCanUpdate() override { return FCanUpdate; }
  bool GetIsHidden() override { return FIsHidden; }
  bool GetIsManaged() override { return FIsManaged; }
  std::string GetAcquisitionServiceURL() override;
  std::string GetSearchServiceURL() override;
  bool NeedSecureLogin() override { return true; }
  std::string GetSessionHandle() override;
  // Connects once when nobody signed in yet; null when that fails.
  rt::ComPtr<IEDM_User> GetUserDetails() override;
  rt::ComPtr<IEDM_User> HasUserDetails() override;
  std::string GetUserGUID() override;
  std::string GetUserOrganizationGUID() override;
  bool GetIsAdminUser() override;
  // One request in flight; the others wait for its answer up to the catalog wait.
  std::string GetCatalogURL() override;
  // Sets the sign-in data, forgets the server, and makes one connection attempt.
  void SetProperties(std::string_view ServiceURL, bool UsePortalLogin, std::string_view UserName,
                     std::string_view Password) override;

  // Connection.
  // A server record accepted elsewhere (a connection dialog's test); null does nothing.
  void VaultConnected(const rt::ComPtr<::vault::proxy::IVQZ_Vault>& VaultRecord) override;
  void CheckConnection(rt::ComPtr<IEDM_Result>& Result) override;
  bool EditConnection() override;
  bool EditProperties() override;
  void ValidateSession(rt::ComPtr<IEDM_Result>& Result) override;
  // Sends the changed vault record; a read-only session refuses it unsent.
  void UpdateVault(::vault::proxy::IVQZ_Vault& Vault, rt::ComPtr<IEDM_Result>& Result) override;
  // The connect routine: sign-in, vault record, version check, service addresses.
  bool ConnectVault(std::string& ErrorText);
  bool IsConnectionValid();
  // Empties the session and marks the connection invalid; the user stays.
  void ClearSession();
  virtual std::string GetSupportedVaultTypes() { return FVaultTypeID; }
  // Learn the identity and search service addresses when they are not known yet.
  bool EnsureIDServiceURL(std::string& ErrorText);
  bool EnsureSearchServiceURL(std::string& ErrorText);
  // Ends the server session; false with the reason when the call failed.
  bool VaultLogout(std::string_view ServiceURL, std::string_view SessionID, std::string& ErrorText);

  // Reads.
  void GetContentTypes(std::string_view Filter, TEDMObjectList* ContentTypes, rt::ComPtr<IEDM_Result>& Result) override;
  void GetDataFolders(std::string_view Filter, TEDMObjectList* DataFolders, rt::ComPtr<IEDM_Result>& Result) override;
  void GetDataFolders(std::string_view RevisionGUID, std::string_view Filter, TEDMObjectList* DataFolders,
                      rt::ComPtr<IEDM_Result>& Result) override;
  void GetDataFiles(std::string_view Filter, TEDMObjectList* DataFiles, rt::ComPtr<IEDM_Result>& Result) override;
  void GetComponents(std::string_view Filter, TEDMObjectList* Components, rt::ComPtr<IEDM_Result>& Result) override;
  void GetFolders(std::string_view Filter, bool Recursive, TEDMObjectList* Folders,
                  rt::ComPtr<IEDM_Result>& Result) override;
  void GetFoldersExt(std::string_view Filter, std::uint16_t Flags, TEDMObjectList* Folders,
                     rt::ComPtr<IEDM_Result>& Result) override;
  void GetFolderParentsHierarchy(std::string_view Filter, TEDMObjectList* Folders,
                                 rt::ComPtr<IEDM_Result>& Result) override;
  void GetFolderTypes(std::string_view Filter, TEDMObjectList* FolderTypes, rt::ComPtr<IEDM_Result>& Result) override;
  void GetItems(std::string_view Filter, std::uint16_t Flags, TEDMObjectList* Items, TEDMObjectList* ItemRevisions,
                TEDMObjectList* StateChanges, rt::ComPtr<IEDM_Result>& Result) override;
  void GetItemsExt(std::string_view Filter, std::uint16_t Flags, TEDMObjectList* Items, TEDMObjectList* ItemRevisions,
                   TEDMObjectList* StateChanges, std::int32_t PageIndex, std::int32_t PageSize,
                   rt::ComPtr<IEDM_Result>& Result) override;
  void GetItemsWithInterruption(std::string_view Filter, std::uint16_t Flags, TEDMObjectList* Items,
                                TEDMObjectList* ItemRevisions, TEDMObjectList* StateChanges,
                                IEDM_ReadInterruptor* Interruptor, rt::ComPtr<IEDM_Result>& Result) override;
  void GetItemCount(std::string_view Filter, std::uint16_t Flags, std::int32_t& Count,
                    rt::ComPtr<IEDM_Result>& Result) override;
  void GetItemLinks(std::string_view Filter, TEDMObjectList* ItemLinks, rt::ComPtr<IEDM_Result>& Result) override;
  void GetItemLinksExt(std::string_view Filter, TEDMObjectList* ItemLinks, std::int32_t PageIndex,
                       std::int32_t PageSize, rt::ComPtr<IEDM_Result>& Result) override;
  void GetItemRevisionLinks(std::string_view Filter, TEDMObjectList* Links, rt::ComPtr<IEDM_Result>& Result) override;
  void GetItemRevisionLinksExt(std::string_view Filter, TEDMObjectList* Links, std::int32_t PageIndex,
                               std::int32_t PageSize, rt::ComPtr<IEDM_Result>& Result) override;
  void GetItemRevisionLinkTypes(std::string_view Filter, TEDMObjectList* LinkTypes,
                                rt::ComPtr<IEDM_Result>& Result) override;
  void GetItemRevisionParameters(std::string_view Filter, TEDMObjectList* Parameters,
                                 rt::ComPtr<IEDM_Result>& Result) override;
  void GetItemParameters(std::string_view Filter, TEDMObjectList* Parameters, rt::ComPtr<IEDM_Result>& Result) override;
  void GetLanguages(std::string_view Filter, TEDMObjectList* Languages, rt::ComPtr<IEDM_Result>& Result) override;
  void GetLifeCycleDefinitions(std::string_view Filter, TEDMObjectList* Definitions,
                               rt::ComPtr<IEDM_Result>& Result) override;
  void GetLifeCycleStates(std::string_view Filter, TEDMObjectList* States, rt::ComPtr<IEDM_Result>& Result) override;
  void GetLifeCycleStateChanges(std::string_view Filter, TEDMObjectList* StateChanges,
                                rt::ComPtr<IEDM_Result>& Result) override;
  void GetOperations(std::string_view Filter, bool Recursive, TEDMObjectList* Operations,
                     rt::ComPtr<IEDM_Result>& Result) override;
  void GetRevisionNamingSchemes(std::string_view Filter, TEDMObjectList* Schemes,
                                rt::ComPtr<IEDM_Result>& Result) override;
  void GetTagFamilies(std::string_view Filter, TEDMObjectList* TagFamilies, rt::ComPtr<IEDM_Result>& Result) override;
  void GetTags(std::string_view Filter, TEDMObjectList* Tags, rt::ComPtr<IEDM_Result>& Result) override;
  void GetItemTags(std::string_view Filter, TEDMObjectList* ItemTags, rt::ComPtr<IEDM_Result>& Result) override;
  void GetItemRevisions(std::string_view Filter, std::uint16_t Flags, TEDMObjectList* ItemRevisions,
                        TEDMObjectList* StateChanges, rt::ComPtr<IEDM_Result>& Result) override;
  void GetWhereUsedByItemGUID(std::string_view ItemGUID, std::int32_t Start, std::int32_t Limit, std::uint16_t Flags,
                              TEDMObjectList* Items, std::int32_t& TotalCount, bool& IsAllParentItemsAccessible,
                              rt::ComPtr<IEDM_Result>& Result) override;
  void GetWhereUsedByItemGUIDEx(std::string_view ItemGUID, std::int32_t Start, std::int32_t Limit, std::uint16_t Flags,
                                TEDMObjectList* Items, TEDMObjectList* Relations, std::int32_t& TotalCount,
                                bool& IsAllParentItemsAccessible, rt::ComPtr<IEDM_Result>& Result) override;
  void GetWhereUsedByRevisionGUID(std::string_view RevisionGUID, std::int32_t Start, std::int32_t Limit,
                                  std::uint16_t Flags, TEDMObjectList* Records, std::int32_t& TotalCount,
                                  rt::ComPtr<IEDM_Result>& Result) override;
  void GetParametersMetadata(std::string_view Filter, rt::ComPtr<IEDM_ParametersMetadataResult>& Result) override;

  // Access control, users and groups.
  void GetACLEntries(std::string_view ObjectGUID, TEDMObjectList* ACLEntries, rt::ComPtr<IEDM_Result>& Result) override;
  void SetACLEntries(std::string_view ObjectGUID, TEDM_ObjectClass ObjectClass, bool ApplyToChildren,
                     const TEDMObjectList* ACLEntries, rt::ComPtr<IEDM_Result>& Result) override;
  void SetObjectSharing(std::string_view ObjectGUID, TEDM_ObjectClass ObjectClass, bool ApplyToChildren,
                        bool SetSharingControl, std::int32_t SharingControl, const TEDMObjectList* ACLEntries,
                        rt::ComPtr<IEDM_Result>& Result) override;
  void SetObjectSharingAndPayload(std::string_view ObjectGUID, TEDM_ObjectClass ObjectClass, bool ApplyToChildren,
                                  bool SetSharingControl, bool SetPayloadShared, std::int32_t SharingControl,
                                  bool IsPayloadShared, const TEDMObjectList* ACLEntries,
                                  rt::ComPtr<IEDM_Result>& Result) override;
  void SearchUsers(std::string_view Text, bool WithinAccount, std::int32_t MaxCount, TEDMObjectList* Users,
                   rt::ComPtr<IEDM_Result>& Result) override;
  void SearchGroups(std::string_view Text, std::int32_t MaxCount, TEDMObjectList* Groups,
                    rt::ComPtr<IEDM_Result>& Result) override;

  // Images and features.
  void UploadImage(std::string_view Key, std::string_view FileName, bool ShowDialog,
                   rt::ComPtr<IEDM_Result>& Result) override;
  void DownloadImage(std::string_view Key, std::string_view DestinationFile, bool ShowDialog,
                     rt::ComPtr<IEDM_Result>& Result) override;
  void DownloadImageFile(std::string_view Key, std::string_view DestinationFile, IEDM_Result& Outcome,
                         bool ShowDialog);
  void GetImageDownloadURLs(const std::vector<std::string>& Keys, std::vector<std::string>& URLs,
                            rt::ComPtr<IEDM_Result>& Result) override;
  std::vector<std::string> GetSupportedFeatures() override;
  bool IsFeatureSupported(std::string_view Name) override;
  void SetIsHiddenManually(bool Value) override;
  // ProcessResultError, then the first record's outcome (or the list's) into Outcome; answers Success.
  bool CheckListResult(const rt::ComPtr<::vault::proxy::IVQZ_URLResultList>& Reply, IEDM_Result& Outcome);

  // Server-side work.
  rt::ComPtr<IEDM_Script> CreateScript() override;
  void ExecuteScript(std::string_view Caption, IEDM_Script* Script, bool ShowDialog,
                     rt::ComPtr<IEDM_ScriptResult>& Result) override;
  void ExecuteScriptAsync(std::string_view Caption, IEDM_Script* Script, bool ShowDialog,
                          rt::ComPtr<IEDM_ScriptResult>& Result) override;
  void RunServerScript(std::string_view Caption, IEDM_Script* Script, rt::ComPtr<IEDM_ScriptResult>& Result,
                       bool Async, bool ShowDialog);
  void GetAsyncScriptTask(std::string_view TaskGUID, rt::ComPtr<IEDM_AsyncScriptTask>& Task,
                          rt::ComPtr<IEDM_Result>& Result) override;
  void ReserveItemHRIDs(std::string_view HRIDs, ::vault::proxy::TReservationResults& Results) override;
  void ReleaseItemRevision(IULB_ItemRevision* ItemRevision, const TEDMObjectList* ItemRevisionLinks,
                           IULB_DataFoldersList* DataFolders, bool ShowDialog,
                           rt::ComPtr<IEDM_RecordResult>& Result) override;

  // Searches.
  void SearchVault(std::string_view Query, IEDM_SearchOptions* Options, rt::ComPtr<IEDM_SearchResult>& Result) override;
  void RawSearchVault(IRawSearchRequest& Request, rt::ComPtr<IEDM_RawSearchResult>& Result) override;
  void RawSearchParametersVault(IRawSearchRequest& Request, rt::ComPtr<IEDM_RawSearchParametersResult>& Result) override;
  void GetSearchSuggestions(std::string_view Query, rt::ComPtr<IEDM_SuggestionsResult>& Result) override;
  void SendStatisticUseItemRevision(std::string_view RevisionGUID, std::string& ErrorText) override;
  void SendTypedStatisticUseItemRevision(std::string_view RevisionGUID, std::string_view Type,
                                         std::string& ErrorText) override;
  // Whether the server named the feature when the session connected.
  bool SupportsFeature(std::string_view Feature);

  // Edits.
#define QUENOR_VAULT_EDIT(Operation) \
  void Operation(const TEDMObjectList* Records, rt::ComPtr<IEDM_RecordResultList>& Result) override;
#define QUENOR_VAULT_DELETE(Operation) \
  void Operation(std::string_view GUIDs, rt::ComPtr<IEDM_RecordResultList>& Result) override;
  QUENOR_VAULT_EDIT_OPERATIONS
#undef QUENOR_VAULT_EDIT
#undef QUENOR_VAULT_DELETE
  void AddItems(const TEDMObjectList* Items, const TEDMObjectList* ItemRevisions,
                rt::ComPtr<IEDM_RecordResultList>& Result) override;
  void MoveObjects(const TEDMObjectList* MoveRecords, TEDM_ObjectClass ObjectClass,
                   rt::ComPtr<IEDM_RecordResultList>& Result) override;
  void UpdateParametersMetadata(IEDM_ParametersMetadataResult* Metadata,
                                rt::ComPtr<IEDM_ParametersMetadataResult>& Result) override;
  // Null with the error in Outcome when there is no such revision.
  rt::ComPtr<IULB_ItemRevision> GetItemRevisionByGUID(std::string_view GUID, IEDM_Result& Outcome);

  // Download addresses and revision data.
  void GetItemRevisionDownloadURLs2(const std::vector<std::string>& GUIDs, TEDMObjectList& URLObjects,
                                    rt::ComPtr<IEDM_Result>& Result) override;
  void GetItemRevisionDownloadURLs(const std::vector<std::string>& GUIDs, std::vector<std::string>& URLs,
                                   rt::ComPtr<IEDM_Result>& Result) override;
  void DownloadItemRevisionDataFiles(std::string_view RevisionGUID, std::string_view DestinationFolder, bool ShowDialog,
                                     rt::ComPtr<IEDM_Result>& Result) override;
  void DownloadItemRevisionURL(std::string_view URL, std::string_view RevisionGUID, std::string_view DestinationFolder,
                               bool ShowDialog, rt::ComPtr<IEDM_Result>& Result) override;
  void DownloadItemRevisionURLByRevision(std::string_view URL, rt::ComPtr<IULB_ItemRevision> Revision,
                                         std::string_view DestinationFolder, bool ShowDialog,
                                         rt::ComPtr<IEDM_Result>& Result) override;

  // Guards of every operation.
  bool EnsureConnected(IEDM_Result& Outcome);
  // True (and the message set) when the session refuses edits.
  bool CheckReadOnly(IEDM_Result& Outcome);
  static bool IsSessionError(std::string_view Message);
  // Raises "Terminated by user" when the interruptor says stop.
  static void CheckInterrupted(IEDM_ReadInterruptor* Interruptor);
  // A failed call: the outcome takes the message unless a renewed sign-in asks for one more run.
  bool HandleOperationFailure(IEDM_Result& Outcome, std::string_view Message);
  // A server refusal that names a lost session clears it, so that the next operation signs in again.
  void ProcessResultError(bool Success, std::string& Message);
  // ProcessResultError, then the wire outcome into Outcome; answers Success.
  bool CheckResult(const ::vault::proxy::TVQZ_Result* WireResult, IEDM_Result& Outcome);

  // How long a catalog request waits for the one in flight.
  std::chrono::milliseconds CatalogWait{36000};

 protected:
  void SaveParameters(rt::TParameterList& Parameters) override;
  void LoadParameters(const rt::TParameterList& Parameters) override;
  // The session identifier a sign-in presents: the stored session.
  virtual std::string LoginSessionID() { return GetSessionHandle(); }
  // The server's record was accepted; the platform's vault manager would hear of it.
  virtual void VaultConnected(std::string_view VaultGUID, std::string_view VersionId);

  // Whether folder reads include the system folders: the host's explorer option says so.
  bool ShowSystemFolders();

  // The field read under the lock.
  std::string Locked(const std::string& Field) const {
    auto lock = Lock();
    return Field;
  }
  // The catalog address the server gives; its refusal raises its message.
  virtual std::string RequestCatalogServiceURL();

  std::string FCatalogURL;
  std::string FServiceURL;
  std::string FIDServiceURL;
  std::string FAcquisitionServiceURL;
  std::string FDiscoveryServiceURL;
  std::string FSearchServiceURL;
  std::string FUserName;
  std::string FPassword;
  std::string FSessionHandle;
  std::string FVersionId;
  std::string FDisplayVersion;
  std::string FProductVersion;
  std::atomic<bool> FIsHidden = false;
  bool FUsePortalLogin = false;
  bool FConnectionValid = false;
  std::atomic<bool> FCanUpdate = true;
  bool FReadOnly = false;
  rt::ComPtr<IEDM_User> FUserDetails;
  std::string FParameters;
  std::vector<std::string> FSupportedFeatures;
  bool FCatalogServiceURL_Busy = false;
  std::condition_variable_any FCatalogServiceURL_Event;
  std::atomic<bool> FIsManaged = false;
};

}  // namespace quenor::vault
