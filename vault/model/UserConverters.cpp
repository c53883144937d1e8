/*
 * Copies access-control entries, users, assets, move requests and script tasks field by field
 * between the model and the wire or identity-service classes. Single-record functions build and
 * return a new object; the list functions call them for each usable source entry and append to the
 * caller's list, which they do not clear. Access-control entries go both ways, move requests only
 * to the wire, and users, assets and script tasks only into the model.
 */
#include "vault/model/UserConverters.h"

#include "vault/model/ConverterTable.h"
#include "vault/model/EDMRecord.h"

namespace quenor::vault {

using namespace converter;
namespace wire = ::vault::proxy;

namespace {

using M = TEDM_ACLUserScopeMode;
using W = wire::TTACLUserScopeMode;

// Both directions search this one table, so a mode needs a single row to convert both ways. A mode
// without a row is not reported but falls to the user scope in the functions below.
constexpr std::pair<M, W> ScopeModes[] = {
    {M::eUserScopeMode_User, W::aclUser},     {M::eUserScopeMode_Organization, W::aclOrganization},
    {M::eUserScopeMode_All, W::aclAll},       {M::eUserScopeMode_Group, W::aclGroup},
    {M::eUserScopeMode_Owner, W::aclOwner},   {M::eUserScopeMode_Collaborator, W::aclCollaborator},
};

}  // namespace

wire::TTACLUserScopeMode ToWireScopeMode(TEDM_ACLUserScopeMode Mode) {
  for (const auto& [model, sent] : ScopeModes)
    if (model == Mode) return sent;
  // Reached when no row matches: the entry is then sent with the narrower user scope rather than
  // with aclAll.
  return W::aclUser;
}

TEDM_ACLUserScopeMode FromWireScopeMode(wire::TTACLUserScopeMode Mode) {
  for (const auto& [model, sent] : ScopeModes)
    if (sent == Mode) return model;
  return M::eUserScopeMode_User;
}

// Field names differ in places: the model's group name travels as fDisplayName, and the object's
// GUID as fObjectID. ConvertToULB_ACLEntry must mirror every pairing here, or an entry would
// change on a round trip.
rt::ComPtr<wire::ITACLEntry> ConvertToTACLEntry(IULB_ACLEntry& Source) {
  auto entry = wire::New<wire::TTACLEntry>();
  entry->fObjectID = Source.GetObjectGUID();
  entry->fUserScope = Source.GetUserScope();
  entry->fUserName = Source.GetUserName();
  entry->fOrganization = Source.GetOrganization();
  entry->fDisplayName = Source.GetGroupName();
  entry->fAllowPermissions = Source.GetAllowPermissions();
  // The wire carries the flag as a number. The reverse converter accepts exactly 1 as allowed, so
  // 0, 2 or -1 all read back as false.
  entry->fAllowed = Source.GetAllowed() ? 1 : 0;
  entry->fMessage = Source.GetMessage();
  entry->fUserScopeMode = ToWireScopeMode(Source.GetUserScopeMode());
  return rt::ComPtr<wire::ITACLEntry>(entry.get());
}

// Objects that are not access-control entries are skipped, so Dest may grow by fewer entries than
// Source holds.
void ConvertToTACLEntries(const TEDMObjectList& Source, wire::TTACLEntries& Dest) {
  for (const auto& item : Source)
    if (auto entry = item.As<IULB_ACLEntry>()) Dest.fEntries.push_back(ConvertToTACLEntry(*entry));
}

rt::ComPtr<IULB_ACLEntry> ConvertToULB_ACLEntry(const wire::TTACLEntry& Source) {
  rt::ComPtr<IULB_ACLEntry> entry = rt::CreateInterfaced<TULB_ACLEntry>();
  entry->SetObjectGUID(Source.fObjectID);
  entry->SetUserScope(Source.fUserScope);
  entry->SetUserName(Source.fUserName);
  entry->SetOrganization(Source.fOrganization);
  entry->SetGroupName(Source.fDisplayName);
  entry->SetAllowPermissions(Source.fAllowPermissions);
  entry->SetAllowed(Source.fAllowed == 1);
  entry->SetMessage(Source.fMessage);
  entry->SetUserScopeMode(FromWireScopeMode(Source.fUserScopeMode));
  return entry;
}

void ConvertToULB_ACLEntryList(TEDMObjectList& Dest, const wire::TTACLEntries* Source) {
  // A missing wire list counts as an empty one: Dest keeps what it had.
  if (!Source) return;
  for (const auto& entry : Source->fEntries) Dest.push_back(AsObject(ConvertToULB_ACLEntry(wire::WireOf<wire::TTACLEntry>(entry))));
}

// The password, dates, parameters and assets stay behind.
rt::ComPtr<IEDM_User> ConvertIDSUserToEDM_User(ws::identity::IIDS_User& Source) {
  rt::ComPtr<IEDM_User> user = rt::CreateInterfaced<TEDM_User>();
  user->SetGUID(Source.GetUserId());
  // The identity service's account is the model's organization, so the account id becomes the
  // organization GUID. ConvertUserAccountToEDM_User makes the same match, which keeps users from
  // both sources comparable.
  user->SetOrganizationGUID(Source.GetAccountId());
  user->SetUserName(Source.GetUserName());
  user->SetEmail(Source.GetEmail());
  user->SetFirstName(Source.GetFirstName());
  user->SetLastName(Source.GetLastName());
  user->SetFullName(Source.GetFullName());
  user->SetOrganizationName(Source.GetOrganisation());
  return user;
}

void ConvertToEDM_UserList(TEDMObjectList& Dest, ws::identity::IIDS_QueryUsers* Source) {
  if (!Source) return;
  // Null records are left out, so positions in Dest need not match the service's record numbers.
  for (int i = 0; i < Source->GetRecordCount(); ++i)
    if (auto user = Source->GetRecord(i)) Dest.push_back(AsObject(ConvertIDSUserToEDM_User(*user)));
}

rt::ComPtr<IEDM_Parameter> ConvertToEDM_AssetParameter(ws::identity::IIDS_Parameter& Source) {
  rt::ComPtr<IEDM_Parameter> parameter = rt::CreateInterfaced<TEDM_Parameter>();
  parameter->SetParameterName(Source.GetName());
  parameter->SetParameterValue(Source.GetValue());
  return parameter;
}

// An asset has no fields of its own here: all it carries becomes name and value parameters, in the
// service's order. The new record's GUID and HRID are not set, so code looking for an asset's
// identity must search its parameters.
rt::ComPtr<IEDM_ParameterizedRecord> ConvertToEDM_Asset(ws::identity::IIDS_Parameters& Source) {
  rt::ComPtr<IEDM_ParameterizedRecord> asset = rt::CreateInterfaced<TEDM_ParameterizedRecord>();
  for (int i = 0; i < Source.GetRecordCount(); ++i)
    if (auto parameter = Source.GetRecord(i)) asset->AddParameter(ConvertToEDM_AssetParameter(*parameter));
  return asset;
}

void ConvertToEDM_AssetList(TEDMObjectList& Dest, ws::identity::IIDS_Assets* Source) {
  if (!Source) return;
  for (int i = 0; i < Source->GetRecordCount(); ++i)
    if (auto asset = Source->GetRecord(i)) Dest.push_back(AsObject(ConvertToEDM_Asset(*asset)));
}

// Folder and item moves start from the same model record; only the target field differs. Here the
// parent GUID goes to fParentFolderGUID, in ConvertToVQZ_MoveItem to fFolderGUID.
rt::ComPtr<wire::IVQZ_MoveFolder> ConvertToVQZ_MoveFolder(IULB_MoveRecord& Source) {
  auto move = wire::New<wire::TVQZ_MoveFolder>();
  move->fGUID = Source.GetGUID();
  move->fParentFolderGUID = Source.GetParentGUID();
  return rt::ComPtr<wire::IVQZ_MoveFolder>(move.get());
}

rt::ComPtr<wire::IVQZ_MoveItem> ConvertToVQZ_MoveItem(IULB_MoveRecord& Source) {
  auto move = wire::New<wire::TVQZ_MoveItem>();
  move->fGUID = Source.GetGUID();
  move->fFolderGUID = Source.GetParentGUID();
  return rt::ComPtr<wire::IVQZ_MoveItem>(move.get());
}

// A move record does not say whether it moves a folder or an item, so the caller decides by
// choosing this function or ConvertToVQZ_MoveItemList.
void ConvertToVQZ_MoveFolderList(const TEDMObjectList& Source, wire::TVaultInterfaceList& Dest) {
  AppendToWire<IULB_MoveRecord>(Source, Dest, [](IULB_MoveRecord& move) { return ConvertToVQZ_MoveFolder(move); });
}

void ConvertToVQZ_MoveItemList(const TEDMObjectList& Source, wire::TVaultInterfaceList& Dest) {
  AppendToWire<IULB_MoveRecord>(Source, Dest, [](IULB_MoveRecord& move) { return ConvertToVQZ_MoveItem(move); });
}

// The two status enumerations share their order.
void AssignFromVQZ_AsyncScriptTask(IEDM_AsyncScriptTask& Dest, const wire::TVQZ_AsyncScriptTask& Source) {
  AssignFromVQZ_Object(Dest, Source);
  // The status passes by number, with no table as for scope modes. Adding a value in the middle of
  // just one enumeration would shift the meaning of those after it, and a number the model does
  // not list is passed on unchanged.
  Dest.SetStatus(static_cast<TAsyncTaskStatus>(Source.fStatus));
  Dest.SetScriptResult(Source.fScriptResult);
}

}  // namespace quenor::vault
