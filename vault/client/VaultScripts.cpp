// Server-side work: script batches, asynchronous script tasks and the reservation of identifiers.
#include "runtime/diagnostics/Exception.h"
#include "vault/client/QuenorVault.h"
#include "vault/client/QuenorVaultServerSideScript.h"
#include "vault/client/VaultProxies.h"
#include "vault/model/EDMResult.h"
#include "vault/model/EDMScript.h"
#include "vault/model/UserConverters.h"
#include "vault/model/VaultHelpers.h"

namespace quenor::vault {

namespace wire = ::vault::proxy;

// The temporary pointer lives to the end of the return expression, so the object still exists when
// the interface pointer is built from it.
rt::ComPtr<IEDM_Script> TQuenorVault::CreateScript() {
  return rt::ComPtr<IEDM_Script>(rt::CreateInterfaced<TQuenorVaultServerSideScript>().get());
}

// Shared by ExecuteScript and ExecuteScriptAsync, which differ only in the Async value they pass.
// After the upload it walks the returned commands and gives each an object type, looked up by the
// command's GUID in the script that was sent.
void TQuenorVault::RunServerScript(std::string_view Caption, IEDM_Script* Script,
                                   rt::ComPtr<IEDM_ScriptResult>& Result, bool Async, bool ShowDialog) {
  Result = rt::CreateInterfaced<TEDM_ScriptResult>();
  if (CheckReadOnly(*Result) || !Script || !EnsureConnected(*Result)) return;
  auto uploader = rt::ComPtr<IEDM_Script>(Script).As<IScriptUploader>();
  if (!uploader) return;
  if (!uploader->PrepareForUpload(GetSessionHandle())) {
    Result->SetError("Failed to prepare script for server execution.");
    return;
  }
  // The upload's own result replaces the one made above, so the caller must read Result after the
  // call and keep no earlier pointer to it.
  Result = uploader->Upload(Caption, ShowDialog, GetServiceURL(), Async);
  // The mapper is optional: without it the upload's result goes back with its object types as they
  // came.
  auto mapper = rt::ComPtr<IEDM_Script>(Script).As<IScriptGUIDMapper>();
  if (!mapper) return;
  for (int g = 0; g < Result->GetAtomicGroupCount(); ++g) {
    auto group = Result->GetAtomicGroup(g);
    // The group is tested in the loop condition, so a null group counts as one without commands.
    for (int c = 0; group && c < group->GetCommandCount(); ++c) {
      auto command = group->GetCommand(c);
      rt::IID kind{};
      // A GUID the script does not know gets GUID_NULL, whatever the failed lookup left in kind.
      if (!mapper->FindGUIDKind(command->GetGUID(), kind)) kind = win::GUID_NULL;
      command->SetObjectType(kind);
    }
  }
}

void TQuenorVault::ExecuteScript(std::string_view Caption, IEDM_Script* Script, bool ShowDialog,
                                 rt::ComPtr<IEDM_ScriptResult>& Result) {
  Result.Reset();
  RunServerScript(Caption, Script, Result, false, ShowDialog);
  if (!Result->GetSuccess()) HandleOperationFailure(*Result, Result->GetMessage());
}

void TQuenorVault::ExecuteScriptAsync(std::string_view Caption, IEDM_Script* Script, bool ShowDialog,
                                      rt::ComPtr<IEDM_ScriptResult>& Result) {
  Result.Reset();
  RunServerScript(Caption, Script, Result, true, ShowDialog);
  // Success here is what the upload reported; GetAsyncScriptTask is the call that asks about a
  // task afterwards.
  if (!Result->GetSuccess()) HandleOperationFailure(*Result, Result->GetMessage());
}

// Asked with the stored session handle: no connection is made first.
void TQuenorVault::GetAsyncScriptTask(std::string_view TaskGUID, rt::ComPtr<IEDM_AsyncScriptTask>& Task,
                                      rt::ComPtr<IEDM_Result>& Result) {
  Task.Reset();
  Result = rt::CreateInterfaced<TEDM_Result>();
  try {
    auto proxy = CreateVaultProxy(GetServiceURL(), TProxyMode::Ordinary);
    auto reply = proxy->GetVQZ_AsyncScriptTask(GetSessionHandle(), TaskGUID);
    Task = rt::CreateInterfaced<TEDM_AsyncScriptTask>();
    // A null reply still ends in success, with the task in its initial state.
    if (reply) AssignFromVQZ_AsyncScriptTask(*Task, wire::WireOf<wire::TVQZ_AsyncScriptTask>(reply));
    Result->SetSuccess(true);
  } catch (const rt::Exception& error) {
    // A conversion that fails midway would leave a partly filled task, so it is dropped: after a
    // caught failure Task is null.
    Task.Reset();
    HandleOperationFailure(*Result, error.what());
  }
}

// Unlike its neighbours this has no result object and catches nothing, so exceptions reach the
// caller. Results is cleared first, so entries from an earlier call cannot pass for new
// reservations.
void TQuenorVault::ReserveItemHRIDs(std::string_view HRIDs, wire::TReservationResults& Results) {
  Results.clear();
  auto proxy = CreateVaultProxy(GetServiceURL(), TProxyMode::Ordinary);
  proxy->ReserveItemHRIDs(GetSessionHandle(), SplitStrictPipeList(HRIDs), Results);
}

}  // namespace quenor::vault
