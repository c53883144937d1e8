// Access-control entries and sharing of vault objects, and the users and groups of the signed-in
// user's account.
#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Exception.h"
#include "vault/client/QuenorVault.h"
#include "vault/client/VaultProxies.h"
#include "vault/model/EDMResult.h"
#include "vault/model/UserConverters.h"
#include "webservices/proxies/IdentityManagerService.h"

namespace quenor::vault {
namespace {

namespace wire = ::vault::proxy;
namespace ids = ws::identity;

// The type name sent along with an access-control update. Classes without a case give an empty
// text rather than an error, so a new shareable class needs its own case here.
std::string ObjectTypeText(TEDM_ObjectClass ObjectClass) {
  switch (ObjectClass) {
    case TEDM_ObjectClass::eObjectClass_Item: return "Item";
    case TEDM_ObjectClass::eObjectClass_ItemRevision: return "ItemRevision";
    case TEDM_ObjectClass::eObjectClass_Folder: return "Folder";
    case TEDM_ObjectClass::eObjectClass_DataFolder: return "DataFolder";
    case TEDM_ObjectClass::eObjectClass_Operation: return "Operation";
    default: return {};
  }
}

// The identity family's outcome goes into the caller's as it is.
template <class W, class I>
const W* CopyIdentityResult(const rt::ComPtr<I>& Reply, IEDM_Result& Outcome) {
  // A missing reply leaves Outcome as the caller created it. Otherwise the message and success are
  // copied even for a refusal, and the returned pointer refers to the reply's wire object, so the
  // caller must keep Reply alive while using it.
  if (!Reply) return nullptr;
  const auto& result = wire::WireOf<W>(Reply);
  Outcome.SetMessage(result.fMessage);
  Outcome.SetSuccess(result.fSuccess == 1);
  return &result;
}

}  // namespace

// Takes the first parameter called "Name", in any case, and skips null records. An asset without
// one gives an empty text, the same as an asset whose name is empty.
std::string GetAssetName(ids::IIDS_Parameters& Asset) {
  for (int i = 0; i < Asset.GetRecordCount(); ++i)
    if (auto parameter = Asset.GetRecord(i); parameter && win::SameText(parameter->GetName(), "Name"))
      return parameter->GetValue();
  return {};
}

// Both sides are lowered first, so "ADMIN" is found in "Site admins". An empty Text would match
// every asset; SearchGroups turns it away beforehand.
bool AssetNameContains(ids::IIDS_Parameters& Asset, std::string_view Text) {
  return win::AsciiLowerCase(GetAssetName(Asset)).find(win::AsciiLowerCase(Text)) != std::string::npos;
}

void TQuenorVault::GetACLEntries(std::string_view ObjectGUID, TEDMObjectList* ACLEntries,
                                 rt::ComPtr<IEDM_Result>& Result) {
  Result = rt::CreateInterfaced<TEDM_Result>();
  // The arguments are tested before the connection, so an empty GUID or a missing list returns the
  // fresh result without EnsureConnected being asked.
  if (ObjectGUID.empty() || !ACLEntries || !EnsureConnected(*Result)) return;
  try {
    auto proxy = CreateVaultProxy(GetServiceURL(), TProxyMode::Ordinary);
    auto reply = proxy->ISGetACLEntries(GetSessionHandle(), ObjectGUID);
    // The message and success are copied before the entries are looked at, so a reply without
    // entries still reports its outcome and leaves the caller's list alone.
    if (const auto* result = CopyIdentityResult<wire::TTISACLEntriesResult>(reply, *Result); result && result->fACLEntries)
      ConvertToULB_ACLEntryList(*ACLEntries, &wire::WireOf<wire::TTACLEntries>(result->fACLEntries));
  } catch (const rt::Exception& error) {
    HandleOperationFailure(*Result, error.what());
  }
}

void TQuenorVault::SetACLEntries(std::string_view ObjectGUID, TEDM_ObjectClass ObjectClass, bool ApplyToChildren,
                                 const TEDMObjectList* ACLEntries, rt::ComPtr<IEDM_Result>& Result) {
  // False and 0 go together: the flag says that the sharing control is not to be set, and the 0
  // just fills the argument.
  SetObjectSharing(ObjectGUID, ObjectClass, ApplyToChildren, false, 0, ACLEntries, Result);
}

void TQuenorVault::SetObjectSharing(std::string_view ObjectGUID, TEDM_ObjectClass ObjectClass, bool ApplyToChildren,
                                    bool SetSharingControl, std::int32_t SharingControl,
                                    const TEDMObjectList* ACLEntries, rt::ComPtr<IEDM_Result>& Result) {
  // The wider method takes both Set flags before the two values. The neighbouring arguments are
  // bools and an integer that convert silently, so a swapped pair would still compile.
  SetObjectSharingAndPayload(ObjectGUID, ObjectClass, ApplyToChildren, SetSharingControl, false, SharingControl, false,
                             ACLEntries, Result);
}

void TQuenorVault::SetObjectSharingAndPayload(std::string_view ObjectGUID, TEDM_ObjectClass ObjectClass,
                                              bool ApplyToChildren, bool SetSharingControl, bool SetPayloadShared,
                                              std::int32_t SharingControl, bool IsPayloadShared,
                                              const TEDMObjectList* ACLEntries, rt::ComPtr<IEDM_Result>& Result) {
  Result = rt::CreateInterfaced<TEDM_Result>();
  // The read-only check comes first and gets the result, so it is made even when the GUID is empty
  // or the list is missing.
  if (CheckReadOnly(*Result) || ObjectGUID.empty() || !ACLEntries || !EnsureConnected(*Result)) return;
  try {
    auto entries = wire::New<wire::TTACLEntries>();
    ConvertToTACLEntries(*ACLEntries, *entries);
    auto proxy = CreateVaultProxy(GetServiceURL(), TProxyMode::Ordinary);
    // The service takes each flag directly followed by its value, an order different from this
    // method's own parameters. Keep the pairs together when changing either side.
    auto reply = proxy->ISSetACLEntries(GetSessionHandle(), ObjectGUID, ObjectTypeText(ObjectClass), ApplyToChildren,
                                        *entries, SetSharingControl, SharingControl, SetPayloadShared,
                                        IsPayloadShared);
    CopyIdentityResult<wire::TTISResult>(reply, *Result);
  } catch (const rt::Exception& error) {
    HandleOperationFailure(*Result, error.what());
  }
}

void TQuenorVault::SearchUsers(std::string_view Text, bool WithinAccount, std::int32_t MaxCount, TEDMObjectList* Users,
                               rt::ComPtr<IEDM_Result>& Result) {
  Result = rt::CreateInterfaced<TEDM_Result>();
  if (Text.empty() || !Users || !EnsureConnected(*Result)) return;
  std::string error;
  // The users live at the identity service, whose address may not be known yet. Without it the
  // search ends here with the reason as its message.
  if (!EnsureIDServiceURL(error)) {
    Result->SetMessage(error);
    return;
  }
  try {
    auto filter = rt::CreateInterfaced<ids::TIDS_UserFilter>();
    // Inside the account the text is tried loosely as user name, full name and e-mail, bound to
    // the user's own organization. Outside it, only an exact e-mail is asked for, so strangers
    // cannot be listed by part of a name.
    if (WithinAccount) {
      filter->SetExact(false);
      filter->SetUserName(Text);
      filter->SetFullName(Text);
      filter->SetEMail(Text);
      filter->SetAccountId(GetUserOrganizationGUID());
    } else {
      filter->SetExact(true);
      filter->SetEMail(Text);
    }
    auto identity = CreateIdentityProxy(GetIDServiceURL(), GetSessionHandle());
    // A MaxCount of 0 or less asks for 500 users, while 20 asks for 20. No answer at all leaves
    // the result as created and the list untouched.
    if (auto users = identity->QueryUsersDetails(*filter, MaxCount > 0 ? MaxCount : 500, "")) {
      Result->SetSuccess(true);
      ConvertToEDM_UserList(*Users, users.get());
    }
  } catch (const rt::Exception& error) {
    HandleOperationFailure(*Result, error.what());
  }
}

void TQuenorVault::SearchGroups(std::string_view Text, std::int32_t MaxCount, TEDMObjectList* Groups,
                                rt::ComPtr<IEDM_Result>& Result) {
  Result = rt::CreateInterfaced<TEDM_Result>();
  if (Text.empty() || !Groups || !EnsureConnected(*Result)) return;
  std::string error;
  if (!EnsureIDServiceURL(error)) {
    Result->SetMessage(error);
    return;
  }
  try {
    // The search text is not sent: the account is fetched with all the groups it reports, and the
    // matching is done below on this side.
    auto account = CreateIdentityProxy(GetIDServiceURL(), GetSessionHandle())->GetAccountInfo();
    if (!account) return;
    // Success means that the account was read, so a search without a match still succeeds and
    // converts an empty list.
    Result->SetSuccess(true);
    auto found = rt::CreateInterfaced<ids::TIDS_Assets>();
    auto assets = account->GetGroups();
    // A null group list skips the loop, and null records are passed over.
    for (int i = 0; assets && i < assets->GetRecordCount(); ++i) {
      auto asset = assets->GetRecord(i);
      if (!asset || !AssetNameContains(*asset, Text)) continue;
      found->AddRecord(asset);
      // The limit is tested after adding, so with a MaxCount of 2 the loop ends at the second
      // match and later groups are not looked at.
      if (MaxCount == 0 || found->GetRecordCount() >= MaxCount) break;
    }
    ConvertToEDM_AssetList(*Groups, found.get());
  } catch (const rt::Exception& error) {
    Result->SetError(error.what());
  }
}

}  // namespace quenor::vault
