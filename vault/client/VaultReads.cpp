// Record reads: the operation's shape (outcome first, connection, options, one proxy per call, the
// wire result checked, the records converted) and the paging over the server's cursor.
#include <functional>

#include "runtime/diagnostics/Exception.h"
#include "vault/client/QuenorVault.h"
#include "vault/client/VaultProxies.h"
#include "vault/model/EDMResult.h"
#include "vault/model/VaultConverters.h"
#include "vault/model/VaultHelpers.h"

namespace quenor::vault {
namespace {

namespace wire = ::vault::proxy;

// The options of a read, as the wire takes them: one "name=true" entry per option, in order.
class TReadOptions {
 public:
  TReadOptions& Add(std::string_view Name) {
    FList.push_back(MakeTrueOption(Name));
    return *this;
  }
  // At most one of the deletion options, in their order of precedence.
  TReadOptions& AddDeletion(std::uint16_t Flags) {
    if (Flags & ReadFlag_IncludeDeleted) return Add("IncludeDeleted");
    if (Flags & ReadFlag_IncludeDeletedOnly) return Add("IncludeDeletedOnly");
    if (Flags & ReadFlag_ExcludeDeleted) return Add("ExcludeDeleted");
    return *this;
  }
  const wire::TStringList& List() const { return FList; }

 private:
  wire::TStringList FList;
};

using TGetPage = std::function<void(wire::TQuenorVaultServiceSoapIntf& Proxy, std::string_view Session,
                                    const wire::TStringList& Options, std::string_view Cursor,
                                    rt::ComPtr<wire::IVQZ_GetResult>& Result, wire::TVaultInterfaceList& Records)>;

}  // namespace

bool TQuenorVault::CheckResult(const wire::TVQZ_Result* WireResult, IEDM_Result& Outcome) {
  if (WireResult) {
    std::string message = WireResult->fMessage;
    ProcessResultError(WireResult->fSuccess == 1, message);
  }
  return CopyWebResult(WireResult, Outcome);
}

// Every page of a wire read into Records; the records of a failed read are dropped.
static void ReadPages(TQuenorVault& Vault, const TGetPage& Get, const wire::TStringList& Options,
                      std::string_view StartCursor, IEDM_Result& Outcome, wire::TVaultInterfaceList& Records,
                      const std::function<bool(const wire::TVQZ_Result*, IEDM_Result&)>& Check) {
  Records.clear();
  auto proxy = CreateVaultProxy(Vault.GetServiceURL(), TProxyMode::Ordinary);
  std::string cursor(StartCursor);
  do {
    rt::ComPtr<wire::IVQZ_GetResult> result;
    wire::TVaultInterfaceList page;
    Get(*proxy, Vault.GetSessionHandle(), Options, cursor, result, page);
    const auto* fields = result ? &wire::WireOf<wire::TVQZ_GetResult>(result) : nullptr;
    cursor.clear();
    if (Check(fields, Outcome))
      for (auto& record : page) Records.push_back(std::move(record));
    if (fields && fields->fMoreDataAvailable == 1) cursor = fields->fOutputCursor;
  } while (!cursor.empty());
}

void TQuenorVault::GetItemRevisions(std::string_view Filter, std::uint16_t Flags, TEDMObjectList* ItemRevisions,
                                    TEDMObjectList* StateChanges, rt::ComPtr<IEDM_Result>& Result) {
  Result = rt::CreateInterfaced<TEDM_Result>();
  rt::ComPtr<IEDM_Result>& outcome = Result;
  if (!ItemRevisions) return;
  ItemRevisions->clear();
  if (StateChanges) StateChanges->clear();
  if (!EnsureConnected(*outcome)) return;
  TReadOptions options;
  options.Add("IncludeItemRevisionParameters").Add("ExcludeACLEntries");
  if (Flags & ReadFlag_IncludeStateChanges) options.Add("IncludeLifeCycleStateChanges");
  options.AddDeletion(Flags);
  wire::TVaultInterfaceList records;
  try {
    ReadPages(
        *this,
        [&](wire::TQuenorVaultServiceSoapIntf& proxy, std::string_view session, const wire::TStringList& list,
            std::string_view cursor, rt::ComPtr<wire::IVQZ_GetResult>& result, wire::TVaultInterfaceList& page) {
          proxy.GetVQZ_ItemRevisions(session, list, Filter, cursor, result, page);
        },
        options.List(), "", *outcome, records,
        [this](const wire::TVQZ_Result* result, IEDM_Result& check) { return CheckResult(result, check); });
  } catch (const rt::Exception& error) {
    HandleOperationFailure(*outcome, error.what());
    return;
  }
  if (outcome->GetSuccess()) ConvertToULB_ItemRevisionList(*ItemRevisions, &records);
}

rt::ComPtr<IULB_ItemRevision> TQuenorVault::GetItemRevisionByGUID(std::string_view GUID, IEDM_Result& Outcome) {
  TEDMObjectList revisions;
  rt::ComPtr<IEDM_Result> found;
  GetItemRevisions("GUID = " + QuoteText(GUID), 0, &revisions, nullptr, found);
  if (!found->GetSuccess()) {
    Outcome.SetError(found->GetMessage());
    return nullptr;
  }
  auto revision = revisions.empty() ? nullptr : revisions.front().As<IULB_ItemRevision>();
  if (!revision) Outcome.SetError("Invalid item revision.");
  return revision;
}

}  // namespace quenor::vault
