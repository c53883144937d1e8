/*
 * Implements the index checks, the copying of record result lists and the operations on parameter
 * lists. Lookups by name go through IndexOf, whose -1 becomes null in At, so SetParameterEx needs
 * one test to choose between updating and appending. TParameterListOps works on the record's own
 * list, so its changes show in the record at once.
 */
#include "vault/model/EDMRecord.h"

#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/text/Format.h"
#include "vault/model/EDMResult.h"
#include "vault/model/VaultHelpers.h"

namespace quenor::vault {

// With a Count of 3 the indexes 0 to 2 pass and -1 and 3 fail; an empty list refuses every index.
bool InRange(int Index, std::size_t Count) { return Index >= 0 && static_cast<std::size_t>(Index) < Count; }

void RaiseIndexError(int Index) { throw rt::Exception(rt::Format("List index out of bounds (%d)", {Index})); }

void EDM_RecordResultListFields::CopyLevelTo(EDM_RecordResultListFields& to) const {
  to.fRecords.clear();
  for (const auto& record : fRecords) {
    if (!record) continue;
    // Each result is copied into a new object, so the two lists share none; skipped nulls can
    // shift later indexes.
    rt::ComPtr<IEDM_RecordResult> copy = rt::CreateInterfaced<TEDM_RecordResult>();
    record->CopyTo(copy.get());
    to.fRecords.push_back(copy);
  }
}

// Updates the first match only; a later parameter of the same name keeps its values.
void TParameterListOps::SetParameterEx(std::string_view Name, std::string_view Value, std::string_view ParameterType,
                                       double RealValue) {
  rt::ComPtr<IEDM_Parameter> parameter = At(IndexOf(Name));
  if (!parameter) {
    parameter = rt::CreateInterfaced<TEDM_Parameter>();
    fList.push_back(parameter);
  }
  // The name given replaces one that differed in case or blanks.
  parameter->SetParameterName(Name);
  parameter->SetParameterValue(Value);
  parameter->SetParameterType(ParameterType);
  parameter->SetParameterRealValue(RealValue);
}

int TParameterListOps::IndexOf(std::string_view Name) const {
  const std::string_view name = win::Trim(Name);
  for (std::size_t i = 0; i < fList.size(); ++i)
    if (fList[i] && win::SameText(fList[i]->GetParameterName(), name)) return static_cast<int>(i);
  return -1;
}

rt::ComPtr<IEDM_Parameter> TParameterListOps::At(int Index) const {
  return InRange(Index, fList.size()) ? fList[static_cast<std::size_t>(Index)] : nullptr;
}

rt::ComPtr<IEDM_Parameter> TParameterListOps::ByGUID(std::string_view GUID) const {
  if (GUID.empty()) return nullptr;
  for (const auto& parameter : fList)
    if (parameter && SameGUIDText(parameter->GetGUID(), GUID)) return parameter;
  return nullptr;
}

void TParameterListOps::Add(rt::ComPtr<IEDM_Parameter> Parameter) {
  if (Parameter) fList.push_back(std::move(Parameter));
}

void TParameterListOps::Delete(int Index) {
  if (InRange(Index, fList.size())) fList.erase(fList.begin() + Index);
}

// Replaces rather than merges: Dest loses its own parameters first, then receives clones.
void TParameterListOps::CopyTo(IEDM_ParameterizedRecord* Dest) const {
  if (!Dest) return;
  Dest->ClearParameters();
  for (const auto& parameter : fList)
    if (parameter) Dest->AddParameter(parameter->Clone().Cast<IEDM_Parameter>());
}

}  // namespace quenor::vault
