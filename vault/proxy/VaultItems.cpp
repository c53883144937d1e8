/*
 * Maps items, revisions, links and components to wire elements through one lazily built static
 * table per class. Two helpers cover what the plain field makers do not: RealParameterFields adds
 * a step that turns a received value into display text, and AppendedArray replaces the copy step
 * of a revision list. The tables nest, so an item leads to its revisions and these lead to their
 * parameters, state changes and access entries. Markers on single fields decide what is sent and
 * what assignment copies.
 */
#include "vault/proxy/VaultItems.h"

#include "vault/proxy/ParameterValue.h"

namespace vault::proxy {

using namespace ws;

namespace {

// The four elements of a real-valued parameter after the owner's GUID, then the display text.
template <class C>
TWireFields<C> RealParameterFields(std::string C::*OwnerGUID, std::string_view OwnerElement) {
  // The hook must stay last. It needs the type and the real number, and both arrive after the
  // value text, so the display text cannot be worked out while ParameterValue itself is read.
  return {
      WireString(&C::fParameterValue, "ParameterValue"),
      WireString(OwnerGUID, OwnerElement),
      WireString(&C::fParameterType, "ParameterTypeGUID"),
      WireRealText(&C::fParameterRealValue, "ParameterRealValue"),
      WireHook<C>("ParameterValue", nullptr,
                  [](C& o, TSerializer&) {
                    // The received text goes in as an argument and is then overwritten by the
                    // result, so the record does not keep the original wording. Code that needs
                    // the raw number should use fParameterRealValue.
                    o.fParameterValue = ParameterDisplayValue(o.fParameterType, o.fParameterValue,
                                                              o.fParameterRealValue);
                  }),
  };
}

// Appends clones of the source's items to the target's list.
template <class C, class I>
TWireField<C> AppendedArray(TInterfaceArray<I> C::*Member, std::string_view Element) {
  // Starts from the ordinary array field and then replaces its copy step alone, so reading and
  // writing stay those of WireArray. The item class is fixed to TVQZ_ItemRevision, so this helper
  // suits lists of revisions only.
  auto field = WireArray<TVQZ_ItemRevision>(Member, Element, "VQZ_ItemRevision");
  // Captures Member by value because the field lives on in a static table after this call has
  // returned. Null items, and clones that do not offer the interface, are skipped. The target is
  // not cleared first: 2 items in the target and 3 valid ones in the source give 5.
  field.Copy = [=](const C& from, C& to) {
    for (const auto& item : from.*Member)
      if (auto copy = item ? item->Clone().template As<I>() : nullptr) (to.*Member).push_back(std::move(copy));
  };
  return field;
}

}  // namespace

const TWireFields<TVQZ_ItemParameter>& TVQZ_ItemParameter::Fields() {
  // Both real-valued parameter classes share the helper and differ in the owner member and its
  // element name. A change to the helper therefore affects items and revisions alike.
  static const auto fields = RealParameterFields(&TVQZ_ItemParameter::fItemGUID, "ItemGUID");
  return fields;
}

const TWireFields<TVQZ_ItemRevisionParameter>& TVQZ_ItemRevisionParameter::Fields() {
  static const auto fields = RealParameterFields(&TVQZ_ItemRevisionParameter::fItemRevisionGUID, "ItemRevisionGUID");
  return fields;
}

const TWireFields<TVQZ_ItemLinkParameter>& TVQZ_ItemLinkParameter::Fields() {
  using C = TVQZ_ItemLinkParameter;
  // No type, real number or hook here, so the value stays exactly the text that was received.
  static const TWireFields<C> fields{
      WireString(&C::fParameterValue, "ParameterValue"),
      WireString(&C::fItemLinkGUID, "ItemLinkGUID"),
  };
  return fields;
}

const TWireFields<TVQZ_ItemLink>& TVQZ_ItemLink::Fields() {
  using C = TVQZ_ItemLink;
  // Each end has its own vault GUID, so a link can join items of two vaults. The ends are GUID
  // texts, so a link does not keep its items alive.
  static const TWireFields<C> fields{
      WireString(&C::fChildItemGUID, "ChildItemGUID"),
      WireString(&C::fChildVaultGUID, "ChildVaultGUID"),
      WireString(&C::fParentItemGUID, "ParentItemGUID"),
      WireString(&C::fParentVaultGUID, "ParentVaultGUID"),
      WireArray<TVQZ_ItemLinkParameter>(&C::fLinkParameters, "LinkParameters", "VQZ_ItemLinkParameter"),
      WireString(&C::fLinkTypeGUID, "LinkTypeGUID"),
  };
  return fields;
}

const TWireFields<TVQZ_ItemRevisionLinkParameter>& TVQZ_ItemRevisionLinkParameter::Fields() {
  using C = TVQZ_ItemRevisionLinkParameter;
  static const TWireFields<C> fields{
      WireString(&C::fParameterValue, "ParameterValue"),
      WireString(&C::fItemRevisionLinkGUID, "ItemRevisionLinkGUID"),
  };
  return fields;
}

const TWireFields<TVQZ_ItemRevisionLinkType>& TVQZ_ItemRevisionLinkType::Fields() {
  using C = TVQZ_ItemRevisionLinkType;
  // Names a pair of content types and no concrete revisions, so it describes which kinds can be
  // joined and not an actual link.
  static const TWireFields<C> fields{
      WireString(&C::fChildContentTypeGUID, "ChildContentTypeGUID"),
      WireString(&C::fParentContentTypeGUID, "ParentContentTypeGUID"),
  };
  return fields;
}

const TWireFields<TVQZ_ItemRevisionLink>& TVQZ_ItemRevisionLink::Fields() {
  using C = TVQZ_ItemRevisionLink;
  // Same shape as the item link, but between revisions and with a free "Data" text added. The
  // parameter class is a different one as well, because its owner element is
  // "ItemRevisionLinkGUID".
  static const TWireFields<C> fields{
      WireString(&C::fChildItemRevisionGUID, "ChildItemRevisionGUID"),
      WireString(&C::fChildVaultGUID, "ChildVaultGUID"),
      WireString(&C::fParentItemRevisionGUID, "ParentItemRevisionGUID"),
      WireString(&C::fParentVaultGUID, "ParentVaultGUID"),
      WireString(&C::fData, "Data"),
      WireArray<TVQZ_ItemRevisionLinkParameter>(&C::fLinkParameters, "LinkParameters",
                                                "VQZ_ItemRevisionLinkParameter"),
      WireString(&C::fLinkTypeGUID, "LinkTypeGUID"),
  };
  return fields;
}

// ReadOnly fields are taken from replies and never sent; NotCopied fields are left alone by
// assignment. Assigning a revision with fIsVisible 0 to a new one thus leaves the new one at its
// default of 1. The two RevisionId lists are only NotCopied, so they are still sent but are
// missing from a copy. IsActive has neither marker and names no wire type, unlike the other three
// flags.
const TWireFields<TVQZ_ItemRevision>& TVQZ_ItemRevision::Fields() {
  using C = TVQZ_ItemRevision;
  static const TWireFields<C> fields{
      WireString(&C::fRevisionId, "RevisionId"),
      WireString(&C::fAncestorItemRevisionGUID, "AncestorItemRevisionGUID"),
      WireString(&C::fDescription, "Description"),
      WireString(&C::fComment, "Comment"),
      WireString(&C::fLifeCycleStateGUID, "LifeCycleStateGUID"),
      WireString(&C::fItemGUID, "ItemGUID"),
      WireDateTime(&C::fReleaseDate, "ReleaseDate"),
      WireString(&C::fItemHRID, "ItemHRID"),
      WireString(&C::fItemDescription, "ItemDescription"),
      WireString(&C::fContentTypeGUID, "ContentTypeGUID"),
      WireString(&C::fFolderGUID, "FolderGUID"),
      WireString(&C::fSourceVaultGUID, "SourceVaultGUID").ReadOnly().NotCopied(),
      WireString(&C::fSourceGUID, "SourceGUID").ReadOnly().NotCopied(),
      WireBoolean(&C::fIsPayloadShared, "IsPayloadShared", "xsd:bool"),
      WireBoolean(&C::fIsVisible, "IsVisible", "xsd:bool").ReadOnly().NotCopied(),
      WireBoolean(&C::fIsApplicable, "IsApplicable", "xsd:bool").ReadOnly().NotCopied(),
      WireStrings(&C::fRevisionIdLevels, "RevisionIdLevels", "_StringList", true).NotCopied(),
      WireStrings(&C::fRevisionIdSeparators, "RevisionIdSeparators", "_StringList", true).NotCopied(),
      WireArray<TVQZ_ItemRevisionParameter>(&C::fRevisionParameters, "RevisionParameters",
                                            "VQZ_ItemRevisionParameter"),
      WireArray<TVQZ_LifeCycleStateChange>(&C::fStateChanges, "StateChanges", "VQZ_LifeCycleStateChange"),
      WireArray<TVQZ_ACLEntry>(&C::fACLList, "ACLList", "VQZ_ACLEntry"),
      WireBoolean(&C::fIsActive, "IsActive"),
  };
  return fields;
}

const TWireFields<TVQZ_Item>& TVQZ_Item::Fields() {
  using C = TVQZ_Item;
  // Revisions are nested here, while a revision points back by the text in ItemGUID. That keeps
  // the item and its revisions from holding references to each other in a circle.
  static const TWireFields<C> fields{
      WireString(&C::fDescription, "Description"),
      WireString(&C::fFolderGUID, "FolderGUID"),
      WireString(&C::fLifeCycleDefinitionGUID, "LifeCycleDefinitionGUID"),
      WireString(&C::fRevisionNamingSchemeGUID, "RevisionNamingSchemeGUID"),
      WireString(&C::fContentTypeGUID, "ContentTypeGUID"),
      WireArray<TVQZ_ItemRevision>(&C::fRevisions, "Revisions", "VQZ_ItemRevision"),
      WireArray<TVQZ_ACLEntry>(&C::fACLList, "ACLList", "VQZ_ACLEntry"),
      WireArray<TVQZ_ItemParameter>(&C::fItemParameters, "ItemParameters", "VQZ_ItemParameter"),
      WireBoolean(&C::fIsActive, "IsActive"),
  };
  return fields;
}

const TWireFields<TVQZ_Component>& TVQZ_Component::Fields() {
  using C = TVQZ_Component;
  // The single revision uses the ordinary object field; the three lists use the appending copy.
  // They have the same type and differ by element name alone, so mixing up two lines would compile
  // and put symbols among the footprints.
  static const TWireFields<C> fields{
      WireObject(&C::FRevision, "Revision", "VQZ_ItemRevision"),
      AppendedArray(&C::FSymbols, "Symbols"),
      AppendedArray(&C::FFootprints, "Footprints"),
      AppendedArray(&C::FSimulations, "Simulations"),
  };
  return fields;
}

// Defaulted here, out of line; the starting values come from the member initialisers in the
// header.
TVQZ_ItemParameter::TVQZ_ItemParameter() = default;
TVQZ_ItemParameter::~TVQZ_ItemParameter() = default;
TVQZ_ItemRevisionParameter::TVQZ_ItemRevisionParameter() = default;
TVQZ_ItemRevisionParameter::~TVQZ_ItemRevisionParameter() = default;
TVQZ_ItemLinkParameter::TVQZ_ItemLinkParameter() = default;
TVQZ_ItemLinkParameter::~TVQZ_ItemLinkParameter() = default;
TVQZ_ItemLink::TVQZ_ItemLink() = default;
TVQZ_ItemLink::~TVQZ_ItemLink() = default;
TVQZ_ItemRevisionLinkParameter::TVQZ_ItemRevisionLinkParameter() = default;
TVQZ_ItemRevisionLinkParameter::~TVQZ_ItemRevisionLinkParameter() = default;
TVQZ_ItemRevisionLinkType::TVQZ_ItemRevisionLinkType() = default;
TVQZ_ItemRevisionLinkType::~TVQZ_ItemRevisionLinkType() = default;
TVQZ_ItemRevisionLink::TVQZ_ItemRevisionLink() = default;
TVQZ_ItemRevisionLink::~TVQZ_ItemRevisionLink() = default;
TVQZ_ItemRevision::TVQZ_ItemRevision() = default;
TVQZ_ItemRevision::~TVQZ_ItemRevision() = default;
TVQZ_Item::TVQZ_Item() = default;
TVQZ_Item::~TVQZ_Item() = default;
// Also creates the component's own revision, so FRevision is set before any read.
TVQZ_Component::TVQZ_Component() = default;
TVQZ_Component::~TVQZ_Component() = default;

}  // namespace vault::proxy
