// Where-used queries and parameter metadata: reads that copy the wire outcome as it is, without the
// session-error processing of the paged reads.
#include "runtime/diagnostics/Exception.h"
#include "vault/client/QuenorVault.h"
#include "vault/client/VaultProxies.h"
#include "vault/model/EDMResult.h"
#include "vault/model/EDMSearch.h"
#include "vault/model/ItemConverters.h"
#include "vault/model/SearchConverters.h"
#include "vault/model/VaultHelpers.h"

namespace quenor::vault {
namespace {

namespace wire = ::vault::proxy;

// Each flag adds its own option: 0 gives an empty list, both flags give two entries. A flag
// without a line here is dropped silently.
wire::TStringList WhereUsedOptions(std::uint16_t Flags) {
  wire::TStringList options;
  if (Flags & WhereUsedFlag_AllItemRevisions) options.push_back(MakeTrueOption("IncludeAllItemRevisions"));
  if (Flags & WhereUsedFlag_SkipRestrictedFromUse) options.push_back(MakeTrueOption("WhereUsedSkipRestrictedFromUse"));
  return options;
}

// Without a wire outcome the result keeps the state it already had.
void CopyOutcome(const rt::ComPtr<wire::IVQZ_Result>& Wire, IEDM_Result& Outcome) {
  if (Wire) AssignFromVQZ_Result(Outcome, wire::WireOf<wire::TVQZ_Result>(Wire));
}

}  // namespace

// Passing null for Relations makes the extended variant skip their conversion; everything else is
// the same.
void TQuenorVault::GetWhereUsedByItemGUID(std::string_view ItemGUID, std::int32_t Start, std::int32_t Limit,
                                          std::uint16_t Flags, TEDMObjectList* Items, std::int32_t& TotalCount,
                                          bool& IsAllParentItemsAccessible, rt::ComPtr<IEDM_Result>& Result) {
  GetWhereUsedByItemGUIDEx(ItemGUID, Start, Limit, Flags, Items, nullptr, TotalCount, IsAllParentItemsAccessible,
                           Result);
}

// The proxy fills local wire lists, which are then converted into the caller's lists. Items and
// Relations may each be null when the caller has no use for them; the request sent is the same
// either way.
void TQuenorVault::GetWhereUsedByItemGUIDEx(std::string_view ItemGUID, std::int32_t Start, std::int32_t Limit,
                                            std::uint16_t Flags, TEDMObjectList* Items, TEDMObjectList* Relations,
                                            std::int32_t& TotalCount, bool& IsAllParentItemsAccessible,
                                            rt::ComPtr<IEDM_Result>& Result) {
  Result = rt::CreateInterfaced<TEDM_Result>();
  if (!EnsureConnected(*Result)) return;
  try {
    auto proxy = CreateVaultProxy(GetServiceURL(), TProxyMode::Ordinary);
    // Both outputs go to the proxy by reference, so they get defined values first in case the call
    // throws before writing them.
    TotalCount = 0;
    IsAllParentItemsAccessible = true;
    rt::ComPtr<wire::IVQZ_Result> outcome;
    wire::TVaultInterfaceList items, relations;
    proxy->GetWhereUsedByItem(GetSessionHandle(), WhereUsedOptions(Flags), ItemGUID, Start, Limit, outcome, items,
                              relations, TotalCount, IsAllParentItemsAccessible);
    // The outcome is copied first and not tested: lists that came with a reported failure are
    // still converted, so callers must check Result before relying on them.
    CopyOutcome(outcome, *Result);
    if (Items) ConvertToULB_ItemList(*Items, &items);
    if (Relations) ConvertToULB_WhereUsedRelationList(*Relations, &relations);
  } catch (const rt::Exception& error) {
    HandleOperationFailure(*Result, error.what());
  }
}

// This follows the same steps as the query by item, but the reply has no relations and no
// accessibility flag.
void TQuenorVault::GetWhereUsedByRevisionGUID(std::string_view RevisionGUID, std::int32_t Start, std::int32_t Limit,
                                              std::uint16_t Flags, TEDMObjectList* Records, std::int32_t& TotalCount,
                                              rt::ComPtr<IEDM_Result>& Result) {
  Result = rt::CreateInterfaced<TEDM_Result>();
  if (!EnsureConnected(*Result)) return;
  try {
    auto proxy = CreateVaultProxy(GetServiceURL(), TProxyMode::Ordinary);
    TotalCount = 0;
    rt::ComPtr<wire::IVQZ_Result> outcome;
    wire::TVaultInterfaceList records;
    proxy->GetWhereUsedByRevision(GetSessionHandle(), WhereUsedOptions(Flags), RevisionGUID, Start, Limit, outcome,
                                  records, TotalCount);
    CopyOutcome(outcome, *Result);
    // Records go through the same converter as the items of the query by item.
    if (Records) ConvertToULB_ItemList(*Records, &records);
  } catch (const rt::Exception& error) {
    HandleOperationFailure(*Result, error.what());
  }
}

// The reply has two parts, an outcome and the metadata, and both are written into the one Result.
// Either may be missing, in which case its part of Result stays as created.
void TQuenorVault::GetParametersMetadata(std::string_view Filter, rt::ComPtr<IEDM_ParametersMetadataResult>& Result) {
  Result = rt::CreateInterfaced<TEDM_ParametersMetadataResult>();
  if (!EnsureConnected(*Result)) return;
  try {
    auto proxy = CreateVaultProxy(GetServiceURL(), TProxyMode::Ordinary);
    rt::ComPtr<wire::IVQZ_GetResult> outcome;
    rt::ComPtr<wire::IVQZ_ParametersMetadataResult> metadata;
    proxy->GetVQZ_ParametersMetadata(GetSessionHandle(), {}, Filter, outcome, metadata);
    // The outcome goes in before the metadata, so a field that both conversions set ends with the
    // metadata's value. Swapping the two would reverse that.
    if (outcome) AssignFromVQZ_Result(*Result, wire::WireOf<wire::TVQZ_GetResult>(outcome));
    if (metadata)
      AssignFromVQZ_ParametersMetadataResult(*Result, &wire::WireOf<wire::TVQZ_ParametersMetadataResult>(metadata));
  } catch (const rt::Exception& error) {
    // A conversion that throws lands here as well, so Result may then hold the copied outcome with
    // the failure applied on top.
    HandleOperationFailure(*Result, error.what());
  }
}

}  // namespace quenor::vault
