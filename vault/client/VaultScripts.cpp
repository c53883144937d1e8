// Server-side work: asynchronous script tasks and the reservation of identifiers.
#include "runtime/diagnostics/Exception.h"
#include "vault/client/QuenorVault.h"
#include "vault/client/VaultProxies.h"
#include "vault/model/EDMResult.h"
#include "vault/model/EDMScript.h"
#include "vault/model/UserConverters.h"
#include "vault/model/VaultHelpers.h"

namespace quenor::vault {

namespace wire = ::vault::proxy;

// Asked with the stored session handle: no connection is made first.
void TQuenorVault::GetAsyncScriptTask(std::string_view TaskGUID, rt::ComPtr<IEDM_AsyncScriptTask>& Task,
                                      rt::ComPtr<IEDM_Result>& Result) {
  Task.Reset();
  Result = rt::CreateInterfaced<TEDM_Result>();
  try {
    auto proxy = CreateVaultProxy(GetServiceURL(), TProxyMode::Ordinary);
    auto reply = proxy->GetVQZ_AsyncScriptTask(GetSessionHandle(), TaskGUID);
    Task = rt::CreateInterfaced<TEDM_AsyncScriptTask>();
    if (reply) AssignFromVQZ_AsyncScriptTask(*Task, wire::WireOf<wire::TVQZ_AsyncScriptTask>(reply));
    Result->SetSuccess(true);
  } catch (const rt::Exception& error) {
    Task.Reset();
    HandleOperationFailure(*Result, error.what());
  }
}

void TQuenorVault::ReserveItemHRIDs(std::string_view HRIDs, wire::TReservationResults& Results) {
  Results.clear();
  auto proxy = CreateVaultProxy(GetServiceURL(), TProxyMode::Ordinary);
  proxy->ReserveItemHRIDs(GetSessionHandle(), SplitStrictPipeList(HRIDs), Results);
}

}  // namespace quenor::vault
