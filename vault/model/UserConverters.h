#pragma once
// Converters of the records outside the common record shape: access-control entries, users from the
// identity service, identity-service assets (groups), move requests and asynchronous script tasks.
// The signed-in vault user is converted by ConvertUserAccountToEDM_User (VaultConverters.h).
#include "vault/model/EDMScript.h"
#include "vault/model/EDMUser.h"
#include "vault/model/ULBAccess.h"
#include "vault/model/VaultConverters.h"
#include "vault/proxy/VaultSchemes.h"
#include "vault/proxy/VaultTaskRecords.h"
#include "webservices/proxies/IdentityManagerInterfaces.h"

namespace quenor::vault {

// The two sides list the same scope modes in different orders: they are matched by name.
::vault::proxy::TTACLUserScopeMode ToWireScopeMode(TEDM_ACLUserScopeMode Mode);
TEDM_ACLUserScopeMode FromWireScopeMode(::vault::proxy::TTACLUserScopeMode Mode);

rt::ComPtr<::vault::proxy::ITACLEntry> ConvertToTACLEntry(IULB_ACLEntry& Source);
void ConvertToTACLEntries(const TEDMObjectList& Source, ::vault::proxy::TTACLEntries& Dest);
rt::ComPtr<IULB_ACLEntry> ConvertToULB_ACLEntry(const ::vault::proxy::TTACLEntry& Source);
void ConvertToULB_ACLEntryList(TEDMObjectList& Dest, const ::vault::proxy::TTACLEntries* Source);

rt::ComPtr<IEDM_User> ConvertIDSUserToEDM_User(ws::identity::IIDS_User& Source);
void ConvertToEDM_UserList(TEDMObjectList& Dest, ws::identity::IIDS_QueryUsers* Source);
rt::ComPtr<IEDM_Parameter> ConvertToEDM_AssetParameter(ws::identity::IIDS_Parameter& Source);
rt::ComPtr<IEDM_ParameterizedRecord> ConvertToEDM_Asset(ws::identity::IIDS_Parameters& Source);
void ConvertToEDM_AssetList(TEDMObjectList& Dest, ws::identity::IIDS_Assets* Source);

rt::ComPtr<::vault::proxy::IVQZ_MoveFolder> ConvertToVQZ_MoveFolder(IULB_MoveRecord& Source);
rt::ComPtr<::vault::proxy::IVQZ_MoveItem> ConvertToVQZ_MoveItem(IULB_MoveRecord& Source);
QUENOR_VAULT_TO_WIRE_LIST(MoveFolder)
QUENOR_VAULT_TO_WIRE_LIST(MoveItem)

void AssignFromVQZ_AsyncScriptTask(IEDM_AsyncScriptTask& Dest, const ::vault::proxy::TVQZ_AsyncScriptTask& Source);

}  // namespace quenor::vault
