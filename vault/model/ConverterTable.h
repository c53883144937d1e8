#pragma once
// The machinery of the converters: a regular converter is a table of rows (model accessor, wire field,
// conversion), run in order in one direction or the other; list converters append one converted object
// per source entry of the right kind. Only the converter sources include this.
#include <functional>
#include <string>
#include <vector>

#include "vault/model/EDMInterfaces.h"
#include "vault/model/EDMRecord.h"
#include "vault/model/VaultConverters.h"
#include "vault/model/VaultHelpers.h"
#include "vault/proxy/VaultObject.h"

namespace quenor::vault::converter {

namespace wire = ::vault::proxy;

// One field of a converter table. A row without ToWire is only read from the server, one without
// ToModel only sent.
template <class M, class W>
struct TConverterRow {
  std::function<void(M&, const W&)> ToModel;
  std::function<void(M&, W&)> ToWire;
};

template <class M, class W>
using TConverterTable = std::vector<TConverterRow<M, W>>;

enum class TTravel { Both, FromWire, ToWire };

template <class M, class W, class T, class Arg, class MB, class F, class WB, class ToModelValue, class ToWireValue>
TConverterRow<M, W> Row(void (MB::*Set)(Arg), T (MB::*Get)(), F WB::*Field, ToModelValue toModel,
                        ToWireValue toWire, TTravel Travel) {
  TConverterRow<M, W> row;
  if (Travel != TTravel::ToWire) row.ToModel = [=](M& m, const W& w) { (m.*Set)(toModel(w.*Field)); };
  if (Travel != TTravel::FromWire) row.ToWire = [=](M& m, W& w) { w.*Field = toWire((m.*Get)()); };
  return row;
}

inline constexpr auto Same = [](const auto& value) { return value; };

template <class M, class W, class MB, class WB>
TConverterRow<M, W> Text(void (MB::*Set)(std::string_view), std::string (MB::*Get)(), std::string WB::*Field,
                         TTravel Travel = TTravel::Both) {
  return Row<M, W>(Set, Get, Field, Same, Same, Travel);
}

template <class M, class W, class MB, class WB>
TConverterRow<M, W> Date(void (MB::*Set)(TDateTime), TDateTime (MB::*Get)(), TDateTime WB::*Field,
                         TTravel Travel = TTravel::Both) {
  return Row<M, W>(Set, Get, Field, UTCToLocalDateTime, LocalToUTCDateTime, Travel);
}

template <class M, class W, class MB, class WB>
TConverterRow<M, W> Flag(void (MB::*Set)(bool), bool (MB::*Get)(), wire::BooleanByte WB::*Field,
                         TTravel Travel = TTravel::Both) {
  return Row<M, W>(
      Set, Get, Field, [](wire::BooleanByte value) { return value == 1; },
      [](bool value) -> wire::BooleanByte { return value ? 1 : 0; }, Travel);
}

template <class M, class W, class MB, class WB>
TConverterRow<M, W> Integer(void (MB::*Set)(std::int32_t), std::int32_t (MB::*Get)(), std::int32_t WB::*Field,
                            TTravel Travel = TTravel::Both) {
  return Row<M, W>(Set, Get, Field, Same, Same, Travel);
}

template <class M, class W, class MB, class WB>
TConverterRow<M, W> Real(void (MB::*Set)(double), double (MB::*Get)(), double WB::*Field,
                         TTravel Travel = TTravel::Both) {
  return Row<M, W>(Set, Get, Field, Same, Same, Travel);
}

template <class M, class W>
void FromWire(const TConverterTable<M, W>& Table, M& Model, const W& Wire) {
  for (const auto& row : Table)
    if (row.ToModel) row.ToModel(Model, Wire);
}

template <class M, class W>
void ToWire(const TConverterTable<M, W>& Table, M& Model, W& Wire) {
  for (const auto& row : Table)
    if (row.ToWire) row.ToWire(Model, Wire);
}

// The access-rights bits of a shareable wire record: read, update, create, delete. Never sent back.
template <class Model>
void AssignAccessRights(Model& Dest, std::int32_t AccessRights) {
  Dest.SetCanRead((AccessRights & 1) != 0);
  Dest.SetCanUpdate((AccessRights & 2) != 0);
  Dest.SetCanCreate((AccessRights & 4) != 0);
  Dest.SetCanDelete((AccessRights & 8) != 0);
}

template <class I>
rt::ComPtr<IEDM_Object> AsObject(const rt::ComPtr<I>& Model) {
  return rt::ComPtr<IEDM_Object>(static_cast<IEDM_Object*>(Model.get()));
}

// Wire to model: every entry of the wire class W converted and appended; other entries are skipped.
template <class W, class List, class Convert>
void AppendFromWire(TEDMObjectList& Dest, const List* Source, Convert convert) {
  if (!Source) return;
  for (const auto& item : *Source)
    if (const auto* record = item ? dynamic_cast<const W*>(item->GetObject()) : nullptr)
      Dest.push_back(AsObject(convert(*record)));
}

// Inner lists of a wire record: every entry is taken as the kind's class (another class raises).
template <class W, class I, class Add, class Convert>
void EachFromWire(const std::vector<rt::ComPtr<I>>& Source, Add add, Convert convert) {
  for (const auto& item : Source) add(convert(wire::WireOf<W>(item)));
}

// Model to wire: every entry answering the model interface MI converted and appended.
template <class MI, class Convert>
void AppendToWire(const TEDMObjectList& Source, wire::TVaultInterfaceList& Dest, Convert convert) {
  for (const auto& item : Source)
    if (auto model = item.As<MI>())
      Dest.push_back(rt::ComPtr<wire::IVQZ_AbstractObject>(convert(*model).get()));
}

}  // namespace quenor::vault::converter

// The creators and list converters of a kind, over its Assign functions.
#define QUENOR_VAULT_TO_WIRE_CREATOR(Kind, ModelI)                   \
  rt::ComPtr<wire::IVQZ_##Kind> ConvertToVQZ_##Kind(ModelI& Source) { \
    auto record = wire::New<wire::TVQZ_##Kind>();                    \
    AssignToVQZ_##Kind(Source, *record);                             \
    return rt::ComPtr<wire::IVQZ_##Kind>(record.get());              \
  }
#define QUENOR_VAULT_FROM_WIRE_CREATOR(Kind, ModelI, ModelT)                \
  rt::ComPtr<ModelI> ConvertToULB_##Kind(const wire::TVQZ_##Kind& Source) { \
    rt::ComPtr<ModelI> record = rt::CreateInterfaced<ModelT>();             \
    AssignFromVQZ_##Kind(*record, Source);                                  \
    return record;                                                          \
  }
#define QUENOR_VAULT_CREATORS(Kind, ModelI, ModelT) \
  QUENOR_VAULT_TO_WIRE_CREATOR(Kind, ModelI)        \
  QUENOR_VAULT_FROM_WIRE_CREATOR(Kind, ModelI, ModelT)
#define QUENOR_VAULT_TO_WIRE_LIST_DEFINITION(Kind, ModelI)                                                    \
  void ConvertToVQZ_##Kind##List(const TEDMObjectList& Source, wire::TVaultInterfaceList& Dest) {            \
    ::quenor::vault::converter::AppendToWire<ModelI>(Source, Dest,                                           \
                                                     [](ModelI& model) { return ConvertToVQZ_##Kind(model); }); \
  }
#define QUENOR_VAULT_FROM_WIRE_LIST_DEFINITION(Kind)                                                   \
  void ConvertToULB_##Kind##List(TEDMObjectList& Dest, const wire::TVaultInterfaceList* Source) {      \
    ::quenor::vault::converter::AppendFromWire<wire::TVQZ_##Kind>(                                     \
        Dest, Source, [](const wire::TVQZ_##Kind& record) { return ConvertToULB_##Kind(record); });    \
  }
#define QUENOR_VAULT_LISTS(Kind, ModelI)             \
  QUENOR_VAULT_TO_WIRE_LIST_DEFINITION(Kind, ModelI) \
  QUENOR_VAULT_FROM_WIRE_LIST_DEFINITION(Kind)

namespace quenor::vault::converter {

// The base record step, then the kind's table.
template <class M, class W>
void To(const TConverterTable<M, W>& Table, M& Source, W& Dest) {
  AssignToVQZ_Object(Source, Dest);
  ToWire(Table, Source, Dest);
}

template <class M, class W>
void From(const TConverterTable<M, W>& Table, M& Dest, const W& Source) {
  AssignFromVQZ_Object(Dest, Source);
  FromWire(Table, Dest, Source);
}

// Each model entry of an inner list through the kind's creator, appended to the wire list.
template <class Count, class Get, class List, class Convert>
void EachToWire(Count count, Get get, List& Dest, Convert convert) {
  for (int i = 0; i < count(); ++i) Dest.push_back(convert(*get(i)));
}

}  // namespace quenor::vault::converter

namespace quenor::vault::converter {

// A model parameter sent inside its owner: its own record fields, the owner's GUID, its name as the
// wire HRID and its value; the parameter classes of items and revisions carry the real value and type
// too.
template <class W, class Owner, class I>
void SendParameters(Owner& Source, std::string W::*OwnerField, std::vector<rt::ComPtr<I>>& Dest) {
  for (int i = 0; i < Source.GetParameterCount(); ++i) {
    auto parameter = Source.GetParameter(i);
    if (!parameter) continue;
    auto sent = wire::New<W>();
    AssignToVQZ_Object(*parameter, *sent);
    (*sent).*OwnerField = Source.GetGUID();
    sent->fHRID = parameter->GetParameterName();
    sent->fParameterValue = parameter->GetParameterValue();
    if constexpr (requires { sent->fParameterType; }) {
      sent->fParameterRealValue = parameter->GetParameterRealValue();
      sent->fParameterType = parameter->GetParameterType();
    }
    Dest.push_back(rt::ComPtr<I>(sent.get()));
  }
}

// Each wire parameter record of an owner as a new parameter of the model owner, named by its HRID.
template <class W, class Owner, class I>
void ReceiveParameters(Owner& Dest, const std::vector<rt::ComPtr<I>>& Source) {
  for (const auto& item : Source) {
    const auto& received = wire::WireOf<W>(item);
    rt::ComPtr<IEDM_Parameter> parameter = rt::CreateInterfaced<TEDM_Parameter>();
    AssignFromVQZ_Object(*parameter, received);
    parameter->SetParameterName(received.fHRID);
    parameter->SetParameterValue(received.fParameterValue);
    if constexpr (requires { received.fParameterType; }) {
      parameter->SetParameterRealValue(received.fParameterRealValue);
      parameter->SetParameterType(received.fParameterType);
    }
    Dest.AddParameter(parameter);
  }
}

}  // namespace quenor::vault::converter
