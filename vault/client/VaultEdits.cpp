// Record edits, deletions and moves: each a row of the wire operation and the converter that makes the
// wire records, run through one shape (read-only guard, arguments, connection, one call, every
// record's outcome).
#include "runtime/diagnostics/Exception.h"
#include "vault/client/QuenorVault.h"
#include "vault/client/VaultProxies.h"
#include "vault/model/EDMResult.h"
#include "vault/model/FolderConverters.h"
#include "vault/model/ItemConverters.h"
#include "vault/model/LifeCycleConverters.h"
#include "vault/model/SearchConverters.h"
#include "vault/model/UserConverters.h"
#include "vault/model/VaultConverters.h"
#include "vault/model/VaultHelpers.h"

namespace quenor::vault {
namespace {

namespace wire = ::vault::proxy;
using TProxy = wire::TQuenorVaultServiceSoapIntf;
using TWireEdit = rt::ComPtr<wire::IVQZ_EditResultList> (TProxy::*)(std::string_view, const wire::TStringList&,
                                                                     const wire::TVaultInterfaceList&);
using TWireDelete = rt::ComPtr<wire::IVQZ_EditResultList> (TProxy::*)(std::string_view, const wire::TStringList&,
                                                                       const wire::TStringList&);
using TToWire = void (*)(const TEDMObjectList& Source, wire::TVaultInterfaceList& Dest);
// The wire call of one edit, given the proxy and the session handle.
using TEditCall = std::function<rt::ComPtr<wire::IVQZ_EditResultList>(TProxy&, std::string_view Session)>;

// One row of the table below: the service method to call and the converter that prepares its
// records. The two must agree, because both work with the same untyped interface list and the
// compiler cannot tell a folder converter from a tag converter.
struct TRecordEdit {
  TWireEdit Call;
  TToWire Convert;
};

// The Add and Update rows of one record kind share a converter and differ only in the wire method.
// AddItems and the moves have no row, since they need more than one list or a choice between two
// calls.
const TRecordEdit AddFoldersEdit{&TProxy::AddVQZ_Folders, ConvertToVQZ_FolderList};
const TRecordEdit AddItemLinksEdit{&TProxy::AddVQZ_ItemLinks, ConvertToVQZ_ItemLinkList};
const TRecordEdit AddItemRevisionsEdit{&TProxy::AddVQZ_ItemRevisions, ConvertToVQZ_ItemRevisionList};
const TRecordEdit AddLifeCycleDefinitionsEdit{&TProxy::AddVQZ_LifeCycleDefinitions,
                                              ConvertToVQZ_LifeCycleDefinitionList};
const TRecordEdit AddLifeCycleStateChangesEdit{&TProxy::AddVQZ_LifeCycleStateChanges,
                                               ConvertToVQZ_LifeCycleStateChangeList};
const TRecordEdit AddRevisionNamingSchemesEdit{&TProxy::AddVQZ_RevisionNamingSchemes,
                                               ConvertToVQZ_RevisionNamingSchemeList};
const TRecordEdit AddTagFamiliesEdit{&TProxy::AddVQZ_TagFamilies, ConvertToVQZ_TagFamilyList};
const TRecordEdit AddTagsEdit{&TProxy::AddVQZ_Tags, ConvertToVQZ_TagList};
const TRecordEdit AddItemTagsEdit{&TProxy::AddVQZ_ItemTags, ConvertToVQZ_ItemTagList};
// Takes the same records as AddItemTagsEdit; only the service method differs.
const TRecordEdit AssignItemTagsEdit{&TProxy::AssignVQZ_ItemTags, ConvertToVQZ_ItemTagList};
const TRecordEdit UpdateFoldersEdit{&TProxy::UpdateVQZ_Folders, ConvertToVQZ_FolderList};
const TRecordEdit UpdateItemsEdit{&TProxy::UpdateVQZ_Items, ConvertToVQZ_ItemList};
const TRecordEdit UpdateItemLinksEdit{&TProxy::UpdateVQZ_ItemLinks, ConvertToVQZ_ItemLinkList};
const TRecordEdit UpdateItemRevisionsEdit{&TProxy::UpdateVQZ_ItemRevisions, ConvertToVQZ_ItemRevisionList};
const TRecordEdit UpdateLifeCycleDefinitionsEdit{&TProxy::UpdateVQZ_LifeCycleDefinitions,
                                                 ConvertToVQZ_LifeCycleDefinitionList};
const TRecordEdit UpdateRevisionNamingSchemesEdit{&TProxy::UpdateVQZ_RevisionNamingSchemes,
                                                  ConvertToVQZ_RevisionNamingSchemeList};
const TRecordEdit UpdateTagFamiliesEdit{&TProxy::UpdateVQZ_TagFamilies, ConvertToVQZ_TagFamilyList};
const TRecordEdit UpdateTagsEdit{&TProxy::UpdateVQZ_Tags, ConvertToVQZ_TagList};

// The outcome of an edit: a list whose empty message takes its first failed record's; a lost session
// is dropped, then every record's outcome is copied.
void CheckEditResult(TQuenorVault& Vault, const rt::ComPtr<wire::IVQZ_EditResultList>& Wire,
                     IEDM_RecordResultList& Outcome) {
  // Without a reply there is nothing to copy, and the outcome stays as StartEdit and
  // EnsureConnected left it.
  if (!Wire) return;
  auto& list = wire::WireOf<wire::TVQZ_EditResultList>(Wire);
  // A list can fail without saying why while its records do say. With an empty list message and
  // records of success 1, 0 "locked" and 0 "gone", the list's message becomes "locked". A message
  // the list already has is kept.
  if (list.fSuccess != 1 && list.fMessage.empty())
    for (const auto& record : list.fResults)
      if (const auto& result = wire::WireOf<wire::TVQZ_EditResult>(record); result.fSuccess != 1) {
        // Written into the wire list itself, so that both the session check and the copy into
        // Outcome below see it.
        list.fMessage = result.fMessage;
        break;
      }
  std::string message = list.fMessage;
  // Runs before the copy, and on success as well as failure, with the list's own success flag
  // rather than that of a single record.
  Vault.ProcessResultError(list.fSuccess == 1, message);
  AssignFromVQZ_EditResultList(Outcome, list);
}

// The shape of an edit after its argument checks: a connection, one call, every record's outcome.
void RunEdit(TQuenorVault& Vault, const TEditCall& Call, IEDM_RecordResultList& Outcome) {
  // EnsureConnected gets the outcome so that it can record why there is no connection; the edit
  // then ends without a call.
  if (!Vault.EnsureConnected(Outcome)) return;
  try {
    auto proxy = CreateVaultProxy(Vault.GetServiceURL(), TProxyMode::Ordinary);
    // The session handle is read only after the connection is ensured, so it belongs to the
    // session that is now open. Call also converts the records, so an exception from a converter
    // ends in the handler below just like one from the request.
    CheckEditResult(Vault, Call(*proxy, Vault.GetSessionHandle()), Outcome);
  } catch (const rt::Exception& error) {
    Vault.HandleOperationFailure(Outcome, error.what());
  }
}

// A new outcome handed out; true when the session may edit (a read-only one has its message set).
bool StartEdit(TQuenorVault& Vault, rt::ComPtr<IEDM_RecordResultList>& Result) {
  // Created before any check, so the caller's pointer holds a new outcome on every path, including
  // the early returns.
  Result = rt::CreateInterfaced<TEDM_RecordResultList>();
  return !Vault.CheckReadOnly(*Result);
}

// Runs one table row: the records are converted by the row's converter and sent by the row's wire
// method. The public Add and Update operations generated below are thin calls to this.
void Edit(TQuenorVault& Vault, const TRecordEdit& Row, const TEDMObjectList* Records,
          rt::ComPtr<IEDM_RecordResultList>& Result) {
  // StartEdit has to come first in this condition, because it creates Result; testing the records
  // first would return with the caller's old pointer. Null or empty records send no request and
  // set no error here.
  if (!StartEdit(Vault, Result) || !Records || Records->empty()) return;
  // The lambda captures by reference, which holds because RunEdit calls it before returning and
  // keeps no copy. A version that ran it later would need its own copies.
  RunEdit(
      Vault,
      [&](TProxy& proxy, std::string_view session) {
        wire::TVaultInterfaceList sent;
        Row.Convert(*Records, sent);
        // The parentheses are needed: a call binds tighter than .*, so without them the member
        // pointer itself would be called. The empty braces stand where other requests pass their
        // options.
        return (proxy.*Row.Call)(session, {}, sent);
      },
      *Result);
}

// The counterpart of Edit for GUIDs: there is nothing to convert, so the pipe-separated text is
// split into the string list the wire method takes. For example, "A|B" asks for two deletions in
// one call. An empty text sends no request.
void Delete(TQuenorVault& Vault, TWireDelete Call, std::string_view GUIDs, rt::ComPtr<IEDM_RecordResultList>& Result) {
  if (!StartEdit(Vault, Result) || GUIDs.empty()) return;
  RunEdit(
      Vault, [&](TProxy& proxy, std::string_view session) { return (proxy.*Call)(session, {}, SplitPipeList(GUIDs)); },
      *Result);
}

}  // namespace

// Generates one public member that passes its row to Edit. The macro is undefined after its last
// use, so it does not reach code further down.
#define QUENOR_VAULT_EDIT(Operation, Row)                                                                       \
  void TQuenorVault::Operation(const TEDMObjectList* Records, rt::ComPtr<IEDM_RecordResultList>& Result) { \
    Edit(*this, Row, Records, Result);                                                                          \
  }
// This line becomes TQuenorVault::AddFolders, which calls Edit with AddFoldersEdit. A new
// operation of this shape needs a table row, a line here and a declaration in the class.
QUENOR_VAULT_EDIT(AddFolders, AddFoldersEdit)
QUENOR_VAULT_EDIT(AddItemLinks, AddItemLinksEdit)
QUENOR_VAULT_EDIT(AddItemRevisions, AddItemRevisionsEdit)
QUENOR_VAULT_EDIT(AddLifeCycleDefinitions, AddLifeCycleDefinitionsEdit)
QUENOR_VAULT_EDIT(AddLifeCycleStateChanges, AddLifeCycleStateChangesEdit)
QUENOR_VAULT_EDIT(AddRevisionNamingSchemes, AddRevisionNamingSchemesEdit)
QUENOR_VAULT_EDIT(AddTagFamilies, AddTagFamiliesEdit)
QUENOR_VAULT_EDIT(AddTags, AddTagsEdit)
QUENOR_VAULT_EDIT(AddItemTags, AddItemTagsEdit)
QUENOR_VAULT_EDIT(AssignItemTags, AssignItemTagsEdit)
QUENOR_VAULT_EDIT(UpdateFolders, UpdateFoldersEdit)
QUENOR_VAULT_EDIT(UpdateItems, UpdateItemsEdit)
QUENOR_VAULT_EDIT(UpdateItemLinks, UpdateItemLinksEdit)
QUENOR_VAULT_EDIT(UpdateItemRevisions, UpdateItemRevisionsEdit)
QUENOR_VAULT_EDIT(UpdateLifeCycleDefinitions, UpdateLifeCycleDefinitionsEdit)
QUENOR_VAULT_EDIT(UpdateRevisionNamingSchemes, UpdateRevisionNamingSchemesEdit)
QUENOR_VAULT_EDIT(UpdateTagFamilies, UpdateTagFamiliesEdit)
QUENOR_VAULT_EDIT(UpdateTags, UpdateTagsEdit)
#undef QUENOR_VAULT_EDIT

#define QUENOR_VAULT_DELETE(Operation, WireOperation)                                                    \
  void TQuenorVault::Operation(std::string_view GUIDs, rt::ComPtr<IEDM_RecordResultList>& Result) { \
    Delete(*this, &TProxy::WireOperation, GUIDs, Result);                                                \
  }
QUENOR_VAULT_DELETE(DeleteFolders, DeleteVQZ_Folders)
QUENOR_VAULT_DELETE(DeleteItems, DeleteVQZ_Items)
QUENOR_VAULT_DELETE(DeleteItemLinks, DeleteVQZ_ItemLinks)
QUENOR_VAULT_DELETE(DeleteItemRevisions, DeleteVQZ_ItemRevisions)
QUENOR_VAULT_DELETE(DeleteLifeCycleDefinitions, DeleteVQZ_LifeCycleDefinitions)
QUENOR_VAULT_DELETE(DeleteRevisionNamingSchemes, DeleteVQZ_RevisionNamingSchemes)
QUENOR_VAULT_DELETE(DeleteTagFamilies, DeleteVQZ_TagFamilies)
QUENOR_VAULT_DELETE(DeleteTags, DeleteVQZ_Tags)
QUENOR_VAULT_DELETE(DeleteItemTags, DeleteVQZ_ItemTags)
QUENOR_VAULT_DELETE(SoftDeleteFolders, SoftDeleteVQZ_Folders)
QUENOR_VAULT_DELETE(SoftDeleteItems, SoftDeleteVQZ_Items)
#undef QUENOR_VAULT_DELETE

// Each item travels with the revision of its position inside it.
void TQuenorVault::AddItems(const TEDMObjectList* Items, const TEDMObjectList* ItemRevisions,
                            rt::ComPtr<IEDM_RecordResultList>& Result) {
  // Both lists are required, as an item is sent here together with a revision. As in Edit,
  // StartEdit stands first because it creates Result.
  if (!StartEdit(*this, Result) || !Items || Items->empty() || !ItemRevisions || ItemRevisions->empty()) return;
  // Pairing is by position, so unequal counts are refused before any connection is made: three
  // items with two revisions would leave the third without one.
  if (Items->size() != ItemRevisions->size()) {
    Result->SetError("Count of items and revisions do not match.");
    return;
  }
  RunEdit(
      *this,
      [&](TProxy& proxy, std::string_view session) {
        wire::TVaultInterfaceList items, revisions;
        ConvertToVQZ_ItemList(*Items, items);
        ConvertToVQZ_ItemRevisionList(*ItemRevisions, revisions);
        // The counts compared above are those of the source lists. The loop is bounded by both
        // converted lists, so it cannot index past the end of either.
        for (std::size_t i = 0; i < items.size() && i < revisions.size(); ++i) {
          // The lists hold general interfaces, so the concrete records are recovered by
          // dynamic_cast. It gives null for a record of another class, and such a pair is left
          // unjoined.
          auto* item = dynamic_cast<wire::TVQZ_Item*>(items[i]->GetObject());
          auto* revision = dynamic_cast<wire::TVQZ_ItemRevision*>(revisions[i]->GetObject());
          // Added after whatever revisions the converter already placed in the item.
          if (item && revision) item->fRevisions.push_back(rt::ComPtr<wire::IVQZ_ItemRevision>(revision));
        }
        // Only the items are sent; the revisions list was just a means to fill them. Two items
        // with two revisions make one request of two records.
        return proxy.AddVQZ_Items(session, {}, items);
      },
      *Result);
}

// One entry for two service calls, chosen by ObjectClass. All records of one call must therefore
// be of the same kind, since a single converter is applied to the whole list.
void TQuenorVault::MoveObjects(const TEDMObjectList* MoveRecords, TEDM_ObjectClass ObjectClass,
                               rt::ComPtr<IEDM_RecordResultList>& Result) {
  // Only a null list ends the operation here. An empty one goes on to the service, unlike in Edit.
  if (!StartEdit(*this, Result) || !MoveRecords) return;
  const bool folders = ObjectClass == TEDM_ObjectClass::eObjectClass_Folder;
  // Any class other than folder or item is refused before connecting, which lets the lambda treat
  // "not folders" as items.
  if (!folders && ObjectClass != TEDM_ObjectClass::eObjectClass_Item) {
    Result->SetError("Unsupported object type.");
    return;
  }
  RunEdit(
      *this,
      [&](TProxy& proxy, std::string_view session) {
        wire::TVaultInterfaceList moves;
        if (folders) {
          ConvertToVQZ_MoveFolderList(*MoveRecords, moves);
          // The moves are the second argument and the empty list the third, the reverse of the
          // edit calls above.
          return proxy.MoveVQZ_Folders(session, moves, {});
        }
        ConvertToVQZ_MoveItemList(*MoveRecords, moves);
        return proxy.MoveVQZ_Items(session, moves, {});
      },
      *Result);
}

// Repeats the steps of RunEdit by hand, because its result is a single metadata outcome and not
// the list of record results that RunEdit and CheckEditResult work on.
void TQuenorVault::UpdateParametersMetadata(IEDM_ParametersMetadataResult* Metadata,
                                            rt::ComPtr<IEDM_ParametersMetadataResult>& Result) {
  Result = rt::CreateInterfaced<TEDM_ParametersMetadataResult>();
  // The read-only check comes first, so a refused session does not open a connection. Both checks
  // leave their reason in Result.
  if (CheckReadOnly(*Result) || !EnsureConnected(*Result)) return;
  try {
    auto proxy = CreateVaultProxy(GetServiceURL(), TProxyMode::Ordinary);
    auto sent = wire::New<wire::TVQZ_ParametersMetadataResult>();
    AssignToVQZ_ParametersMetadataResult(*sent, Metadata);
    auto reply = proxy->UpdateVQZ_ParametersMetadata(GetSessionHandle(), {}, *sent);
    // The reply is read through its general result record, and a missing reply is passed on as
    // null.
    CheckResult(reply ? &wire::WireOf<wire::TVQZ_Result>(reply) : nullptr, *Result);
  } catch (const rt::Exception& error) {
    HandleOperationFailure(*Result, error.what());
  }
}

}  // namespace quenor::vault
