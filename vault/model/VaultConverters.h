#pragma once
// The converters between the vault's wire classes and the model: base record fields, results, item
// revisions with their parameters, download addresses and the signed-in user. A regular converter is a
// table of rows (model accessor, wire field, conversion); the irregular parts are hooks beside it.
// Dates travel as UTC on the wire and local time in the model. A converter catches nothing: a failing
// call leaves the destination with the fields written so far.
#include <string>
#include <vector>

#include "vault/model/EDMInterfaces.h"
#include "vault/proxy/VaultIdentityRecords.h"
#include "vault/proxy/VaultItems.h"
#include "vault/proxy/VaultRecords.h"
#include "vault/proxy/VaultResults.h"

// The functions of a converted kind, declared by direction; the wire class is TVQZ_<Kind>.
#define QUENOR_VAULT_TO_WIRE(Kind, ModelI)                                                        \
  void AssignToVQZ_##Kind(ModelI& Source, ::vault::proxy::TVQZ_##Kind& Dest);                     \
  rt::ComPtr<::vault::proxy::IVQZ_##Kind> ConvertToVQZ_##Kind(ModelI& Source);
#define QUENOR_VAULT_FROM_WIRE(Kind, ModelI)                                                      \
  void AssignFromVQZ_##Kind(ModelI& Dest, const ::vault::proxy::TVQZ_##Kind& Source);             \
  rt::ComPtr<ModelI> ConvertToULB_##Kind(const ::vault::proxy::TVQZ_##Kind& Source);
#define QUENOR_VAULT_CONVERTERS(Kind, ModelI) \
  QUENOR_VAULT_TO_WIRE(Kind, ModelI)          \
  QUENOR_VAULT_FROM_WIRE(Kind, ModelI)
// List converters append; the wire-to-model one skips entries of another class.
#define QUENOR_VAULT_TO_WIRE_LIST(Kind) \
  void ConvertToVQZ_##Kind##List(const TEDMObjectList& Source, ::vault::proxy::TVaultInterfaceList& Dest);
#define QUENOR_VAULT_FROM_WIRE_LIST(Kind) \
  void ConvertToULB_##Kind##List(TEDMObjectList& Dest, const ::vault::proxy::TVaultInterfaceList* Source);
#define QUENOR_VAULT_LIST_CONVERTERS(Kind) \
  QUENOR_VAULT_TO_WIRE_LIST(Kind)          \
  QUENOR_VAULT_FROM_WIRE_LIST(Kind)

namespace quenor::vault {

namespace wire = ::vault::proxy;

void AssignToVQZ_Object(IEDM_Record& Source, wire::TVQZ_Object& Dest);
void AssignFromVQZ_Object(IEDM_Record& Dest, const wire::TVQZ_Object& Source);
// Success, Message, FaultCode.
void AssignFromVQZ_Result(IEDM_Result& Dest, const wire::TVQZ_Result& Source);
// The outcome and the record it concerns.
void AssignFromVQZ_EditResult(IEDM_RecordResult& Dest, const wire::TVQZ_EditResult& Source);
// The list's own outcome, then one record result appended per wire entry.
void AssignFromVQZ_EditResultList(IEDM_RecordResultList& Dest, const wire::TVQZ_EditResultList& Source);

void AssignToVQZ_ItemRevision(IULB_ItemRevision& Source, wire::TVQZ_ItemRevision& Dest);
void AssignFromVQZ_ItemRevision(IULB_ItemRevision& Dest, const wire::TVQZ_ItemRevision& Source);
rt::ComPtr<wire::IVQZ_ItemRevision> ConvertToVQZ_ItemRevision(IULB_ItemRevision& Source);
rt::ComPtr<IULB_ItemRevision> ConvertToULB_ItemRevision(const wire::TVQZ_ItemRevision& Source);
// Append one converted entry per item of the right kind; others are skipped.
void ConvertToVQZ_ItemRevisionList(const TEDMObjectList& Source, wire::TVaultInterfaceList& Dest);
void ConvertToULB_ItemRevisionList(TEDMObjectList& Dest, const wire::TVaultInterfaceList* Source);

// Size and every address in the server's order; the wire's own outcome is not copied.
void AssignFromVQZ_URLResult(IULB_URLObject& Dest, const wire::TVQZ_URLResult& Source);
rt::ComPtr<IULB_URLObject> ConvertToULB_URLObject(const wire::TVQZ_URLResult& Source);

// Null for no account. The session identifier and the password stay behind.
rt::ComPtr<IEDM_User> ConvertUserAccountToEDM_User(const wire::TTISUserAccount* Account);

// Success and Message of the wire outcome, or "No result returned." without one; answers Success.
bool CopyWebResult(const wire::TVQZ_Result* Wire, IEDM_Result& Result);
// The first record's outcome when there is one (its empty message on failure replaced by the list's),
// else the list's own.
bool CopyWebResultList(const wire::TVQZ_Result* List, const std::vector<const wire::TVQZ_Result*>& Records,
                       IEDM_Result& Result);

}  // namespace quenor::vault
