#pragma once
// A vault session as its users hold it. Operations that talk to the server hand their outcome back as
// a result object and raise only when the operation itself could not run; the caller's lists are
// filled from the server's records. The operations of the record kinds not built yet come with them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vault/model/EDMInterfaces.h"
#include "vault/client/ScriptInterfaces.h"
#include "vault/model/EDMScript.h"
#include "vault/model/EDMSearch.h"
#include "vault/model/ULBAccess.h"
#include "vault/model/ULBItem.h"
#include "vault/model/ULBItemRevision.h"
#include "vault/model/ULBLifeCycle.h"
#include "vault/model/ULBTag.h"
#include "vault/proxy/QuenorVaultServiceSoapIntf.h"
#include "vault/model/SearchConverters.h"

namespace quenor::vault {

enum class TEDMS_VaultMode : std::uint8_t {
  eVaultMode_Personal,
  eVaultMode_Enterprise,
  eVaultMode_Satellite,
  eVaultMode_Web
};

// Read flags of the item, revision and folder reads.
inline constexpr std::uint16_t ReadFlag_AllItemRevisions = 0x0001;
inline constexpr std::uint16_t ReadFlag_ChildObjects = 0x0002;
inline constexpr std::uint16_t ReadFlag_IncludeStateChanges = 0x0004;
inline constexpr std::uint16_t ReadFlag_ExcludeParameters = 0x0008;
inline constexpr std::uint16_t ReadFlag_Recursive = 0x0020;
inline constexpr std::uint16_t ReadFlag_IncludeSystemFolders = 0x0040;
inline constexpr std::uint16_t ReadFlag_IncludeAllParentObjects = 0x0080;
inline constexpr std::uint16_t ReadFlag_IncludeDeleted = 0x0100;
inline constexpr std::uint16_t ReadFlag_ExcludeDeleted = 0x0200;
inline constexpr std::uint16_t ReadFlag_IncludeDeletedOnly = 0x0400;

// The edits of a record list and the deletions by GUID, one line each.
#define QUENOR_VAULT_EDIT_OPERATIONS \
  QUENOR_VAULT_EDIT(AddFolders) \
  QUENOR_VAULT_EDIT(AddItemLinks) \
  QUENOR_VAULT_EDIT(AddItemRevisions) \
  QUENOR_VAULT_EDIT(AddLifeCycleDefinitions) \
  QUENOR_VAULT_EDIT(AddLifeCycleStateChanges) \
  QUENOR_VAULT_EDIT(AddRevisionNamingSchemes) \
  QUENOR_VAULT_EDIT(AddTagFamilies) \
  QUENOR_VAULT_EDIT(AddTags) \
  QUENOR_VAULT_EDIT(AddItemTags) \
  QUENOR_VAULT_EDIT(AssignItemTags) \
  QUENOR_VAULT_EDIT(UpdateFolders) \
  QUENOR_VAULT_EDIT(UpdateItems) \
  QUENOR_VAULT_EDIT(UpdateItemLinks) \
  QUENOR_VAULT_EDIT(UpdateItemRevisions) \
  QUENOR_VAULT_EDIT(UpdateLifeCycleDefinitions) \
  QUENOR_VAULT_EDIT(UpdateRevisionNamingSchemes) \
  QUENOR_VAULT_EDIT(UpdateTagFamilies) \
  QUENOR_VAULT_EDIT(UpdateTags) \
  QUENOR_VAULT_DELETE(DeleteFolders) \
  QUENOR_VAULT_DELETE(DeleteItems) \
  QUENOR_VAULT_DELETE(DeleteItemLinks) \
  QUENOR_VAULT_DELETE(DeleteItemRevisions) \
  QUENOR_VAULT_DELETE(DeleteLifeCycleDefinitions) \
  QUENOR_VAULT_DELETE(DeleteRevisionNamingSchemes) \
  QUENOR_VAULT_DELETE(DeleteTagFamilies) \
  QUENOR_VAULT_DELETE(DeleteTags) \
  QUENOR_VAULT_DELETE(DeleteItemTags) \
  QUENOR_VAULT_DELETE(SoftDeleteFolders) \
  QUENOR_VAULT_DELETE(SoftDeleteItems)

// Where-used flags.
inline constexpr std::uint16_t WhereUsedFlag_AllItemRevisions = 0x0001;
inline constexpr std::uint16_t WhereUsedFlag_SkipRestrictedFromUse = 0x0800;

// A caller's say in a long read: asked before every page.
class IEDM_ReadInterruptor : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{B3E51C0A-7D24-4F6E-9A1B-2C8D4E6F7A90}");
  virtual bool GetIsTerminated() = 0;
};

class TEDMS_AbstractVaultInstance;

class IEDMS_VaultInstance : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{AFFDD3B4-8ABC-4BC9-94C4-F7C39748D951}");
  // The object behind the interface, not counted: lets a holder of the interface reach the class.
  virtual TEDMS_AbstractVaultInstance* GetInstanceObject() = 0;
  virtual std::string GetVaultTypeID() = 0;
  virtual std::string GetEventChannel() = 0;
  virtual std::string GetVaultGUID() = 0;
  virtual std::string GetVaultHRID() = 0;
  virtual std::string GetDescription() = 0;
  virtual std::string GetUserOrganizationGUID() = 0;
  virtual std::string GetUserGUID() = 0;
  virtual bool GetIsAdminUser() = 0;
  virtual bool IsThreadSafe() = 0;
  virtual bool NeedSecureLogin() = 0;
  virtual TEDMS_VaultMode GetVaultMode() = 0;
  virtual std::string GetServiceURL() = 0;
  virtual bool GetCanUpdate() = 0;
  virtual void CloseVault() = 0;
  virtual void SetParametersText(std::string_view Text) = 0;
  virtual std::string GetParametersText() = 0;
  // Every operation with an outcome hands a new one out in Result before it starts, so a failure that
  // raises leaves the outcome as far as it was written.
  // Connects when needed; Success tells whether a connection exists.
  virtual void CheckConnection(rt::ComPtr<IEDM_Result>& Result) = 0;
  virtual bool EditConnection() = 0;
  virtual bool EditProperties() = 0;
  virtual bool ShowExplorer() = 0;
  // Factories: each call gives a new, empty model object.
  virtual rt::ComPtr<IULB_ACLEntry> CreateACLEntry() = 0;
  virtual rt::ComPtr<IULB_Operation> CreateOperation() = 0;
  virtual rt::ComPtr<IULB_FolderParameter> CreateFolderParameter() = 0;
  virtual rt::ComPtr<IULB_Item> CreateItem() = 0;
  virtual rt::ComPtr<IULB_ItemRevision> CreateItemRevision() = 0;
  virtual rt::ComPtr<IULB_ItemLink> CreateItemLink() = 0;
  virtual rt::ComPtr<IULB_ItemRevisionLink> CreateItemRevisionLink() = 0;
  virtual rt::ComPtr<IULB_LifeCycleDefinition> CreateLifeCycleDefinition() = 0;
  virtual rt::ComPtr<IULB_ContentTypeLink> CreateContentTypeLink() = 0;
  virtual rt::ComPtr<IULB_LifeCycleStage> CreateLifeCycleStage() = 0;
  virtual rt::ComPtr<IULB_LifeCycleState> CreateLifeCycleState() = 0;
  virtual rt::ComPtr<IULB_LifeCycleStateChange> CreateLifeCycleStateChange() = 0;
  virtual rt::ComPtr<IULB_LifeCycleStateTransition> CreateLifeCycleStateTransition() = 0;
  virtual rt::ComPtr<IULB_RevisionNamingScheme> CreateRevisionNamingScheme() = 0;
  virtual rt::ComPtr<IULB_RevisionNameLevel> CreateRevisionNameLevel() = 0;
  virtual rt::ComPtr<IULB_DataFoldersList> CreateDataFoldersList() = 0;
  virtual rt::ComPtr<IULB_TagFamily> CreateTagFamily() = 0;
  virtual rt::ComPtr<IULB_Tag> CreateTag() = 0;
  virtual rt::ComPtr<IULB_ItemTag> CreateItemTag() = 0;
  virtual rt::ComPtr<IULB_MoveRecord> CreateMoveRecord() = 0;
  // A folder that already carries its naming-scheme parameter.
  virtual rt::ComPtr<IULB_Folder> CreateFolder() = 0;
  // Reads: the caller's list is required and emptied first; it receives the records only when every
  // page was read. The first read of a text filter and nothing else (the list's kind in its name).
  virtual void GetContentTypes(std::string_view Filter, TEDMObjectList* ContentTypes,
                               rt::ComPtr<IEDM_Result>& Result) = 0;
  virtual void GetDataFolders(std::string_view Filter, TEDMObjectList* DataFolders,
                              rt::ComPtr<IEDM_Result>& Result) = 0;
  virtual void GetDataFolders(std::string_view RevisionGUID, std::string_view Filter, TEDMObjectList* DataFolders,
                              rt::ComPtr<IEDM_Result>& Result) = 0;
  virtual void GetDataFiles(std::string_view Filter, TEDMObjectList* DataFiles, rt::ComPtr<IEDM_Result>& Result) = 0;
  virtual void GetComponents(std::string_view Filter, TEDMObjectList* Components,
                             rt::ComPtr<IEDM_Result>& Result) = 0;
  // An empty filter gives the folders arranged as a tree.
  virtual void GetFolders(std::string_view Filter, bool Recursive, TEDMObjectList* Folders,
                          rt::ComPtr<IEDM_Result>& Result) = 0;
  virtual void GetFoldersExt(std::string_view Filter, std::uint16_t Flags, TEDMObjectList* Folders,
                             rt::ComPtr<IEDM_Result>& Result) = 0;
  virtual void GetFolderParentsHierarchy(std::string_view Filter, TEDMObjectList* Folders,
                                         rt::ComPtr<IEDM_Result>& Result) = 0;
  virtual void GetFolderTypes(std::string_view Filter, TEDMObjectList* FolderTypes,
                              rt::ComPtr<IEDM_Result>& Result) = 0;
  // ItemRevisions and StateChanges may be null.
  virtual void GetItems(std::string_view Filter, std::uint16_t Flags, TEDMObjectList* Items,
                        TEDMObjectList* ItemRevisions, TEDMObjectList* StateChanges,
                        rt::ComPtr<IEDM_Result>& Result) = 0;
  // PageSize records from PageIndex × PageSize on; a PageSize below 1 reads everything.
  virtual void GetItemsExt(std::string_view Filter, std::uint16_t Flags, TEDMObjectList* Items,
                           TEDMObjectList* ItemRevisions, TEDMObjectList* StateChanges, std::int32_t PageIndex,
                           std::int32_t PageSize, rt::ComPtr<IEDM_Result>& Result) = 0;
  virtual void GetItemsWithInterruption(std::string_view Filter, std::uint16_t Flags, TEDMObjectList* Items,
                                        TEDMObjectList* ItemRevisions, TEDMObjectList* StateChanges,
                                        IEDM_ReadInterruptor* Interruptor, rt::ComPtr<IEDM_Result>& Result) = 0;
  // The server's number, even when the outcome failed; 0 when no call could be made.
  virtual void GetItemCount(std::string_view Filter, std::uint16_t Flags, std::int32_t& Count,
                            rt::ComPtr<IEDM_Result>& Result) = 0;
  virtual void GetItemLinks(std::string_view Filter, TEDMObjectList* ItemLinks, rt::ComPtr<IEDM_Result>& Result) = 0;
  virtual void GetItemLinksExt(std::string_view Filter, TEDMObjectList* ItemLinks, std::int32_t PageIndex,
                               std::int32_t PageSize, rt::ComPtr<IEDM_Result>& Result) = 0;
  virtual void GetItemRevisionLinks(std::string_view Filter, TEDMObjectList* Links,
                                    rt::ComPtr<IEDM_Result>& Result) = 0;
  virtual void GetItemRevisionLinksExt(std::string_view Filter, TEDMObjectList* Links, std::int32_t PageIndex,
                                       std::int32_t PageSize, rt::ComPtr<IEDM_Result>& Result) = 0;
  virtual void GetItemRevisionLinkTypes(std::string_view Filter, TEDMObjectList* LinkTypes,
                                        rt::ComPtr<IEDM_Result>& Result) = 0;
  virtual void GetItemRevisionParameters(std::string_view Filter, TEDMObjectList* Parameters,
                                         rt::ComPtr<IEDM_Result>& Result) = 0;
  virtual void GetItemParameters(std::string_view Filter, TEDMObjectList* Parameters,
                                 rt::ComPtr<IEDM_Result>& Result) = 0;
  virtual void GetLanguages(std::string_view Filter, TEDMObjectList* Languages, rt::ComPtr<IEDM_Result>& Result) = 0;
  virtual void GetLifeCycleDefinitions(std::string_view Filter, TEDMObjectList* Definitions,
                                       rt::ComPtr<IEDM_Result>& Result) = 0;
  virtual void GetLifeCycleStates(std::string_view Filter, TEDMObjectList* States,
                                  rt::ComPtr<IEDM_Result>& Result) = 0;
  virtual void GetLifeCycleStateChanges(std::string_view Filter, TEDMObjectList* StateChanges,
                                        rt::ComPtr<IEDM_Result>& Result) = 0;
  // An empty filter gives the operations arranged as a tree.
  virtual void GetOperations(std::string_view Filter, bool Recursive, TEDMObjectList* Operations,
                             rt::ComPtr<IEDM_Result>& Result) = 0;
  virtual void GetRevisionNamingSchemes(std::string_view Filter, TEDMObjectList* Schemes,
                                        rt::ComPtr<IEDM_Result>& Result) = 0;
  virtual void GetTagFamilies(std::string_view Filter, TEDMObjectList* TagFamilies,
                              rt::ComPtr<IEDM_Result>& Result) = 0;
  virtual void GetTags(std::string_view Filter, TEDMObjectList* Tags, rt::ComPtr<IEDM_Result>& Result) = 0;
  virtual void GetItemTags(std::string_view Filter, TEDMObjectList* ItemTags, rt::ComPtr<IEDM_Result>& Result) = 0;
  // Edits: a read-only session refuses them unsent; a missing or empty record list or GUID text ends
  // them silently. The outcome holds one record result per record, in the server's order.
#define QUENOR_VAULT_EDIT(Operation) \
  virtual void Operation(const TEDMObjectList* Records, rt::ComPtr<IEDM_RecordResultList>& Result) = 0;
  // GUIDs separated by "|", blank parts dropped.
#define QUENOR_VAULT_DELETE(Operation) \
  virtual void Operation(std::string_view GUIDs, rt::ComPtr<IEDM_RecordResultList>& Result) = 0;
  QUENOR_VAULT_EDIT_OPERATIONS
#undef QUENOR_VAULT_EDIT
#undef QUENOR_VAULT_DELETE
  // Each item is sent with the revision of its position.
  virtual void AddItems(const TEDMObjectList* Items, const TEDMObjectList* ItemRevisions,
                        rt::ComPtr<IEDM_RecordResultList>& Result) = 0;
  // Items or folders only.
  virtual void MoveObjects(const TEDMObjectList* MoveRecords, TEDM_ObjectClass ObjectClass,
                           rt::ComPtr<IEDM_RecordResultList>& Result) = 0;
  virtual void UpdateParametersMetadata(IEDM_ParametersMetadataResult* Metadata,
                                        rt::ComPtr<IEDM_ParametersMetadataResult>& Result) = 0;
  // Searches: an empty query (or no kind to search) is "Invalid search input." unsent.
  virtual void SearchVault(std::string_view Query, IEDM_SearchOptions* Options,
                           rt::ComPtr<IEDM_SearchResult>& Result) = 0;
  virtual void RawSearchVault(IRawSearchRequest& Request, rt::ComPtr<IEDM_RawSearchResult>& Result) = 0;
  virtual void RawSearchParametersVault(IRawSearchRequest& Request,
                                        rt::ComPtr<IEDM_RawSearchParametersResult>& Result) = 0;
  virtual void GetSearchSuggestions(std::string_view Query, rt::ComPtr<IEDM_SuggestionsResult>& Result) = 0;
  // Reports the use of a revision on a connected session; never connects, never raises.
  virtual void SendStatisticUseItemRevision(std::string_view RevisionGUID, std::string& ErrorText) = 0;
  // Access control: the server's outcome as it comes; the entries read are appended.
  virtual void GetACLEntries(std::string_view ObjectGUID, TEDMObjectList* ACLEntries,
                             rt::ComPtr<IEDM_Result>& Result) = 0;
  virtual void SetACLEntries(std::string_view ObjectGUID, TEDM_ObjectClass ObjectClass, bool ApplyToChildren,
                             const TEDMObjectList* ACLEntries, rt::ComPtr<IEDM_Result>& Result) = 0;
  virtual void SetObjectSharing(std::string_view ObjectGUID, TEDM_ObjectClass ObjectClass, bool ApplyToChildren,
                                bool SetSharingControl, std::int32_t SharingControl, const TEDMObjectList* ACLEntries,
                                rt::ComPtr<IEDM_Result>& Result) = 0;
  virtual void SetObjectSharingAndPayload(std::string_view ObjectGUID, TEDM_ObjectClass ObjectClass,
                                          bool ApplyToChildren, bool SetSharingControl, bool SetPayloadShared,
                                          std::int32_t SharingControl, bool IsPayloadShared,
                                          const TEDMObjectList* ACLEntries, rt::ComPtr<IEDM_Result>& Result) = 0;
  // Users of the account matching the text (or the one of that e-mail); one batch of MaxCount (500 for 0).
  virtual void SearchUsers(std::string_view Text, bool WithinAccount, std::int32_t MaxCount, TEDMObjectList* Users,
                           rt::ComPtr<IEDM_Result>& Result) = 0;
  // Groups of the account whose name holds the text, ignoring case; MaxCount 0 finds the first only.
  virtual void SearchGroups(std::string_view Text, std::int32_t MaxCount, TEDMObjectList* Groups,
                            rt::ComPtr<IEDM_Result>& Result) = 0;
  // Images by key.
  virtual void UploadImage(std::string_view Key, std::string_view FileName, bool ShowDialog,
                           rt::ComPtr<IEDM_Result>& Result) = 0;
  virtual void DownloadImage(std::string_view Key, std::string_view DestinationFile, bool ShowDialog,
                             rt::ComPtr<IEDM_Result>& Result) = 0;
  // The first address of each key (empty for one without) appended to URLs.
  virtual void GetImageDownloadURLs(const std::vector<std::string>& Keys, std::vector<std::string>& URLs,
                                    rt::ComPtr<IEDM_Result>& Result) = 0;
  // The features the server named at connection; none before.
  virtual std::vector<std::string> GetSupportedFeatures() = 0;
  // Ignoring ASCII case.
  virtual bool IsFeatureSupported(std::string_view Name) = 0;
  virtual void SetIsHiddenManually(bool Value) = 0;
  // A new, empty server-side script.
  virtual rt::ComPtr<IEDM_Script> CreateScript() = 0;
  // Packs and sends the script; each command result is labelled with the kind of record its GUID named
  // in the script (the empty GUID for one it never named). A failure raised while packing or sending
  // raises; a refusal is the outcome's message.
  virtual void ExecuteScript(std::string_view Caption, IEDM_Script* Script, bool ShowDialog,
                             rt::ComPtr<IEDM_ScriptResult>& Result) = 0;
  // The same, run by the server as a task whose TaskGUID the outcome carries.
  virtual void ExecuteScriptAsync(std::string_view Caption, IEDM_Script* Script, bool ShowDialog,
                                  rt::ComPtr<IEDM_ScriptResult>& Result) = 0;
  // A script run as a server task, as far as it came; never connects.
  virtual void GetAsyncScriptTask(std::string_view TaskGUID, rt::ComPtr<IEDM_AsyncScriptTask>& Task,
                                  rt::ComPtr<IEDM_Result>& Result) = 0;
  // One reservation per HRID ("|"-separated, blank ones dropped); raises, with Results empty, when the
  // call fails or the server leaves an HRID out.
  virtual void ReserveItemHRIDs(std::string_view HRIDs, ::vault::proxy::TReservationResults& Results) = 0;
  // Stores the revision with its links and data files in one upload; the revision must be on the server.
  virtual void ReleaseItemRevision(IULB_ItemRevision* ItemRevision, const TEDMObjectList* ItemRevisionLinks,
                                   IULB_DataFoldersList* DataFolders, bool ShowDialog,
                                   rt::ComPtr<IEDM_RecordResult>& Result) = 0;
  // Where-used queries: the server's outcome as it comes; TotalCount is set to 0 once connected.
  virtual void GetWhereUsedByItemGUID(std::string_view ItemGUID, std::int32_t Start, std::int32_t Limit,
                                      std::uint16_t Flags, TEDMObjectList* Items, std::int32_t& TotalCount,
                                      bool& IsAllParentItemsAccessible, rt::ComPtr<IEDM_Result>& Result) = 0;
  virtual void GetWhereUsedByItemGUIDEx(std::string_view ItemGUID, std::int32_t Start, std::int32_t Limit,
                                        std::uint16_t Flags, TEDMObjectList* Items, TEDMObjectList* Relations,
                                        std::int32_t& TotalCount, bool& IsAllParentItemsAccessible,
                                        rt::ComPtr<IEDM_Result>& Result) = 0;
  virtual void GetWhereUsedByRevisionGUID(std::string_view RevisionGUID, std::int32_t Start, std::int32_t Limit,
                                          std::uint16_t Flags, TEDMObjectList* Records, std::int32_t& TotalCount,
                                          rt::ComPtr<IEDM_Result>& Result) = 0;
  virtual void GetParametersMetadata(std::string_view Filter, rt::ComPtr<IEDM_ParametersMetadataResult>& Result) = 0;
  virtual void GetItemRevisions(std::string_view Filter, std::uint16_t Flags, TEDMObjectList* ItemRevisions,
                                TEDMObjectList* StateChanges, rt::ComPtr<IEDM_Result>& Result) = 0;
  virtual void DownloadItemRevisionDataFiles(std::string_view RevisionGUID, std::string_view DestinationFolder,
                                             bool ShowDialog, rt::ComPtr<IEDM_Result>& Result) = 0;
  virtual rt::ComPtr<IEDM_User> GetUserDetails() = 0;
  virtual std::string GetSessionHandle() = 0;
  virtual std::string GetCatalogURL() = 0;
  virtual std::string GetAcquisitionServiceURL() = 0;
  virtual std::string GetSearchServiceURL() = 0;
  // The first address of each revision (empty for one without) appended to URLs.
  virtual void GetItemRevisionDownloadURLs(const std::vector<std::string>& GUIDs, std::vector<std::string>& URLs,
                                           rt::ComPtr<IEDM_Result>& Result) = 0;
  virtual void DownloadItemRevisionURL(std::string_view URL, std::string_view RevisionGUID,
                                       std::string_view DestinationFolder, bool ShowDialog,
                                       rt::ComPtr<IEDM_Result>& Result) = 0;
  virtual void ValidateSession(rt::ComPtr<IEDM_Result>& Result) = 0;
  virtual bool GetIsHidden() = 0;
  virtual bool GetIsManaged() = 0;
  // One URL object per revision appended to URLObjects. A proxy's demand that ended the call (its question
  // cancelled, or nobody to answer it) raises ws::EProxyLoginEnded rather than fail the result: the download
  // it was for ends.
  virtual void GetItemRevisionDownloadURLs2(const std::vector<std::string>& GUIDs, TEDMObjectList& URLObjects,
                                            rt::ComPtr<IEDM_Result>& Result) = 0;
  virtual std::string GetProductVersion() = 0;
  virtual void DownloadItemRevisionURLByRevision(std::string_view URL, rt::ComPtr<IULB_ItemRevision> Revision,
                                                 std::string_view DestinationFolder, bool ShowDialog,
                                                 rt::ComPtr<IEDM_Result>& Result) = 0;
};

class IEDMS_VaultInstance2 : public IEDMS_VaultInstance {
 public:
  using Parent = IEDMS_VaultInstance;
  static constexpr rt::IID Iid = win::MakeGUID("{A26CF4EE-7AFB-40D2-BA52-7C0388AD7357}");
  // Never connects; null when nobody signed in yet.
  virtual rt::ComPtr<IEDM_User> HasUserDetails() = 0;
  virtual void SendTypedStatisticUseItemRevision(std::string_view RevisionGUID, std::string_view Type,
                                                 std::string& ErrorText) = 0;
};

// The session-specific operations of a vault on a server, which its connection and properties dialogs
// use; its session handle and acquisition address are the operations of the same name above. It stands
// on IEDMS_VaultInstance2 so that an instance holds one chain of vault interfaces (every vault session
// implements all three).
class IQuenorVault : public IEDMS_VaultInstance2 {
 public:
  using Parent = IEDMS_VaultInstance2;
  static constexpr rt::IID Iid = win::MakeGUID("{02C4A184-8D51-4379-9DD1-0888DA7B0DEB}");
  virtual std::string GetIDServiceURL() = 0;
  virtual std::string GetUsername() = 0;
  virtual std::string GetPassword() = 0;
  virtual bool GetUsePortalLogin() = 0;
  virtual std::string GetVersionId() = 0;
  // Sets the sign-in data, forgets the server, and makes one connection attempt.
  virtual void SetProperties(std::string_view ServiceURL, bool UsePortalLogin, std::string_view UserName,
                             std::string_view Password) = 0;
  // Sends the changed vault record; a read-only session refuses it unsent.
  virtual void UpdateVault(::vault::proxy::IVQZ_Vault& Vault, rt::ComPtr<IEDM_Result>& Result) = 0;
  // A server record accepted elsewhere (a connection dialog's test); null does nothing.
  virtual void VaultConnected(const rt::ComPtr<::vault::proxy::IVQZ_Vault>& VaultRecord) = 0;
  virtual std::string GetDisplayVersion() = 0;
  // The server's own parameter text.
  virtual std::string GetParameters() = 0;
};

}  // namespace quenor::vault
