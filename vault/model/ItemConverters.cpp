/*
 * Copies items, links, parameters, components and where-used relations between the model
 * interfaces and the wire records. For most types a table pairs each model setter and getter with
 * a wire field; To and From use the same table in opposite directions, so a new plain field takes
 * one row. The Assign functions fill a record the caller already holds and handle nested lists
 * after the plain fields. The macros at the end supply the creating and list converters for the
 * same types.
 */
#include "vault/model/ItemConverters.h"

#include "vault/model/ConverterTable.h"
#include "vault/model/EDMRecord.h"

namespace quenor::vault {

using namespace converter;
namespace wire = ::vault::proxy;

namespace {

template <class M, class W>
const TConverterTable<M, W>& ItemTable() {
  // Built on the first call and then kept. The rows hold member pointers and no record's data, so
  // one table serves every item. The active flag has a from-wire row only, so a change to it on
  // the model does not reach the server through this table.
  static const TConverterTable<M, W> table{
      Text<M, W>(&M::SetHRID, &M::GetHRID, &W::fHRID),
      Text<M, W>(&M::SetFolderGUID, &M::GetFolderGUID, &W::fFolderGUID),
      Text<M, W>(&M::SetLifeCycleDefinitionGUID, &M::GetLifeCycleDefinitionGUID, &W::fLifeCycleDefinitionGUID),
      Text<M, W>(&M::SetRevisionNamingSchemeGUID, &M::GetRevisionNamingSchemeGUID, &W::fRevisionNamingSchemeGUID),
      Text<M, W>(&M::SetContentTypeGUID, &M::GetContentTypeGUID, &W::fContentTypeGUID),
      Integer<M, W>(&M::SetSharingControl, &M::GetSharingControl, &W::fSharingControl),
      Flag<M, W>(&M::SetIsActive, &M::GetIsActive, &W::fIsActive, TTravel::FromWire),
  };
  return table;
}

// Each end of a link is an item GUID with its vault GUID. All the rows are text, so the compiler
// accepts a swapped child and parent; keep setter, getter and wire field of a row on the same end.
template <class M, class W>
const TConverterTable<M, W>& ItemLinkTable() {
  static const TConverterTable<M, W> table{
      Text<M, W>(&M::SetHRID, &M::GetHRID, &W::fHRID),
      Text<M, W>(&M::SetChildItemGUID, &M::GetChildItemGUID, &W::fChildItemGUID),
      Text<M, W>(&M::SetChildVaultGUID, &M::GetChildVaultGUID, &W::fChildVaultGUID),
      Text<M, W>(&M::SetParentItemGUID, &M::GetParentItemGUID, &W::fParentItemGUID),
      Text<M, W>(&M::SetParentVaultGUID, &M::GetParentVaultGUID, &W::fParentVaultGUID),
      Text<M, W>(&M::SetLinkTypeGUID, &M::GetLinkTypeGUID, &W::fLinkTypeGUID),
  };
  return table;
}

// Shaped like the item link table, but the ends are revisions and the link also carries its own
// data text.
template <class M, class W>
const TConverterTable<M, W>& ItemRevisionLinkTable() {
  static const TConverterTable<M, W> table{
      Text<M, W>(&M::SetHRID, &M::GetHRID, &W::fHRID),
      Text<M, W>(&M::SetChildItemRevisionGUID, &M::GetChildItemRevisionGUID, &W::fChildItemRevisionGUID),
      Text<M, W>(&M::SetChildVaultGUID, &M::GetChildVaultGUID, &W::fChildVaultGUID),
      Text<M, W>(&M::SetParentItemRevisionGUID, &M::GetParentItemRevisionGUID, &W::fParentItemRevisionGUID),
      Text<M, W>(&M::SetParentVaultGUID, &M::GetParentVaultGUID, &W::fParentVaultGUID),
      Text<M, W>(&M::SetData, &M::GetData, &W::fData),
      Text<M, W>(&M::SetLinkTypeGUID, &M::GetLinkTypeGUID, &W::fLinkTypeGUID),
  };
  return table;
}

// The owner member differs between parameter records, so the caller passes it in. The static table
// is built from the arguments of the first call for a given M and W; later calls get that same
// table whatever they pass. One pair of types must therefore keep to one owner, as item parameters
// do with fItemGUID and revision parameters with fItemRevisionGUID.
template <class M, class W>
const TConverterTable<M, W>& OwnedParameterTable(std::string W::*OwnerField, void (M::*SetOwner)(std::string_view),
                                                 std::string (M::*GetOwner)()) {
  static const TConverterTable<M, W> table{
      Text<M, W>(&M::SetParameterValue, &M::GetParameterValue, &W::fParameterValue),
      Text<M, W>(SetOwner, GetOwner, OwnerField),
      Real<M, W>(&M::SetParameterRealValue, &M::GetParameterRealValue, &W::fParameterRealValue),
      Text<M, W>(&M::SetParameterType, &M::GetParameterType, &W::fParameterType),
  };
  return table;
}

}  // namespace

// The description and revisions are not sent: the server keeps the first and the adding call fills
// the second itself.
void AssignToVQZ_Item(IULB_Item& Source, wire::TVQZ_Item& Dest) {
  To(ItemTable<IULB_Item, wire::TVQZ_Item>(), Source, Dest);
  // Parameters already in a reused wire record must not go out together with those of Source.
  Dest.fItemParameters.clear();
  // The member pointer tells the shared helper which field of a parameter record names the owning
  // item.
  SendParameters<wire::TVQZ_ItemParameter>(Source, &wire::TVQZ_ItemParameter::fItemGUID, Dest.fItemParameters);
}

void AssignFromVQZ_Item(IULB_Item& Dest, const wire::TVQZ_Item& Source) {
  From(ItemTable<IULB_Item, wire::TVQZ_Item>(), Dest, Source);
  // A null entry, or one whose object is not a TVQZ_ItemRevision, is skipped without an error. The
  // others are appended to the list Dest already has, so filling the same item twice would hold
  // its revisions twice.
  for (const auto& revision : Source.fRevisions)
    if (const auto* record = revision ? dynamic_cast<const wire::TVQZ_ItemRevision*>(revision->GetObject()) : nullptr)
      Dest.GetItemRevisions().push_back(AsObject(ConvertToULB_ItemRevision(*record)));
  ReceiveParameters<wire::TVQZ_ItemParameter>(Dest, Source.fItemParameters);
  // Access rights are taken over on reading only; the sending function above does not touch them.
  AssignAccessRights(Dest, Source.fAccessRights);
}

void AssignToVQZ_ItemLink(IULB_ItemLink& Source, wire::TVQZ_ItemLink& Dest) {
  To(ItemLinkTable<IULB_ItemLink, wire::TVQZ_ItemLink>(), Source, Dest);
  SendParameters<wire::TVQZ_ItemLinkParameter>(Source, &wire::TVQZ_ItemLinkParameter::fItemLinkGUID,
                                               Dest.fLinkParameters);
}

void AssignFromVQZ_ItemLink(IULB_ItemLink& Dest, const wire::TVQZ_ItemLink& Source) {
  From(ItemLinkTable<IULB_ItemLink, wire::TVQZ_ItemLink>(), Dest, Source);
  ReceiveParameters<wire::TVQZ_ItemLinkParameter>(Dest, Source.fLinkParameters);
}

void AssignToVQZ_ItemRevisionLink(IULB_ItemRevisionLink& Source, wire::TVQZ_ItemRevisionLink& Dest) {
  To(ItemRevisionLinkTable<IULB_ItemRevisionLink, wire::TVQZ_ItemRevisionLink>(), Source, Dest);
  SendParameters<wire::TVQZ_ItemRevisionLinkParameter>(
      Source, &wire::TVQZ_ItemRevisionLinkParameter::fItemRevisionLinkGUID, Dest.fLinkParameters);
}

void AssignFromVQZ_ItemRevisionLink(IULB_ItemRevisionLink& Dest, const wire::TVQZ_ItemRevisionLink& Source) {
  From(ItemRevisionLinkTable<IULB_ItemRevisionLink, wire::TVQZ_ItemRevisionLink>(), Dest, Source);
  ReceiveParameters<wire::TVQZ_ItemRevisionLinkParameter>(Dest, Source.fLinkParameters);
}

// Link types are only read here, so plain setters do and no table with getters is needed.
void AssignFromVQZ_ItemRevisionLinkType(IULB_ItemRevisionLinkType& Dest,
                                        const wire::TVQZ_ItemRevisionLinkType& Source) {
  AssignFromVQZ_Object(Dest, Source);
  Dest.SetHRID(Source.fHRID);
  Dest.SetChildContentTypeGUID(Source.fChildContentTypeGUID);
  Dest.SetParentContentTypeGUID(Source.fParentContentTypeGUID);
}

// The wire HRID stays the record's identifier: these records have no name of their own.
void AssignFromVQZ_ItemParameter(IULB_ItemParameter& Dest, const wire::TVQZ_ItemParameter& Source) {
  AssignFromVQZ_Object(Dest, Source);
  // The table has no HRID row; it adds only the value, the owner, the real value and the type to
  // what the base call has set.
  FromWire(OwnedParameterTable<IULB_ItemParameter, wire::TVQZ_ItemParameter>(
               &wire::TVQZ_ItemParameter::fItemGUID, &IULB_ItemParameter::SetItemGUID, &IULB_ItemParameter::GetItemGUID),
           Dest, Source);
}

void AssignFromVQZ_ItemRevisionParameter(IULB_ItemRevisionParameter& Dest,
                                         const wire::TVQZ_ItemRevisionParameter& Source) {
  AssignFromVQZ_Object(Dest, Source);
  FromWire(OwnedParameterTable<IULB_ItemRevisionParameter, wire::TVQZ_ItemRevisionParameter>(
               &wire::TVQZ_ItemRevisionParameter::fItemRevisionGUID, &IULB_ItemRevisionParameter::SetItemRevisionGUID,
               &IULB_ItemRevisionParameter::GetItemRevisionGUID),
           Dest, Source);
}

void AssignFromVQZ_Component(IULB_Component& Dest, const wire::TVQZ_Component& Source) {
  AssignFromVQZ_Object(Dest, Source);
  // Fills the revision the component already owns instead of replacing it, so GetRevision must not
  // give null here.
  AssignFromVQZ_ItemRevision(*Dest.GetRevision(), wire::WireOf<wire::TVQZ_ItemRevision>(Source.FRevision));
  // The list converter takes a pointer to an untyped interface list, so the typed array is copied
  // into one first. That copy lives only until the call returns, and the results go into the
  // component's existing list.
  const auto revisions = [](const TSharedObjectList& Into, const wire::TInterfaceArray<wire::IVQZ_ItemRevision>& From) {
    wire::TVaultInterfaceList list(From.begin(), From.end());
    ConvertToULB_ItemRevisionList(*Into, &list);
  };
  revisions(Dest.GetSymbols(), Source.FSymbols);
  revisions(Dest.GetFootprints(), Source.FFootprints);
  revisions(Dest.GetSimulations(), Source.FSimulations);
}

// Only the two revision GUIDs are copied. Unlike its neighbours this function makes no base object
// call, so Dest gets no identifier from the wire.
void AssignFromVQZ_WhereUsedRelation(IULB_WhereUsedRelation& Dest, const wire::TVQZ_WhereUsedRelation& Source) {
  Dest.SetChildRevisionGuid(Source.FChildRevisionGuid);
  Dest.SetParentRevisionGuid(Source.FParentRevisionGuid);
}

// Types with Assign functions in both directions take the two-way creators, the others the
// from-wire ones. Item revision links are created both ways but have a from-wire list only. Each
// line must agree with its declaration in the header.
QUENOR_VAULT_CREATORS(Item, IULB_Item, TULB_Item)
QUENOR_VAULT_LISTS(Item, IULB_Item)
QUENOR_VAULT_CREATORS(ItemLink, IULB_ItemLink, TULB_ItemLink)
QUENOR_VAULT_LISTS(ItemLink, IULB_ItemLink)
QUENOR_VAULT_CREATORS(ItemRevisionLink, IULB_ItemRevisionLink, TULB_ItemRevisionLink)
QUENOR_VAULT_FROM_WIRE_LIST_DEFINITION(ItemRevisionLink)
QUENOR_VAULT_FROM_WIRE_CREATOR(ItemRevisionLinkType, IULB_ItemRevisionLinkType, TULB_ItemRevisionLinkType)
QUENOR_VAULT_FROM_WIRE_LIST_DEFINITION(ItemRevisionLinkType)
QUENOR_VAULT_FROM_WIRE_CREATOR(ItemParameter, IULB_ItemParameter, TULB_ItemParameter)
QUENOR_VAULT_FROM_WIRE_LIST_DEFINITION(ItemParameter)
QUENOR_VAULT_FROM_WIRE_CREATOR(ItemRevisionParameter, IULB_ItemRevisionParameter, TULB_ItemRevisionParameter)
QUENOR_VAULT_FROM_WIRE_LIST_DEFINITION(ItemRevisionParameter)
QUENOR_VAULT_FROM_WIRE_CREATOR(Component, IULB_Component, TULB_Component)
QUENOR_VAULT_FROM_WIRE_LIST_DEFINITION(Component)
QUENOR_VAULT_FROM_WIRE_CREATOR(WhereUsedRelation, IULB_WhereUsedRelation, TULB_WhereUsedRelation)
QUENOR_VAULT_FROM_WIRE_LIST_DEFINITION(WhereUsedRelation)

}  // namespace quenor::vault
