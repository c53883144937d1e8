/*
 * Declares the item side of the vault model. An item holds its revisions, and both hold access
 * entries and parameters, while links name their two ends by GUID and carry parameters of their
 * own. A component combines one revision with three lists of further revisions. Ownership runs
 * downwards through interface lists, and references upwards or sideways are GUID texts that the
 * caller has to resolve.
 */
#pragma once
// Items and item revisions with their parameters, links and link parameters, the links between item
// revisions with their kinds, and components (a revision with its symbol, footprint and simulation
// revisions).
#include <string>
#include <string_view>
#include <vector>

#include "vault/proxy/VaultLifeCycles.h"
#include "vault/proxy/VaultRecords.h"

namespace vault::proxy {

// A real-valued parameter: "ParameterRealValue" travels as text (NaN: no number), and after a read
// "ParameterValue" becomes its display text.
class TVQZ_ItemParameter : public TVaultClass<TVQZ_ItemParameter, TVQZ_Object, IVQZ_ItemParameter> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_ItemParameter";
  TVQZ_ItemParameter();
  ~TVQZ_ItemParameter() override;
  static const TWireFields<TVQZ_ItemParameter>& Fields();
  std::string fParameterValue;
  std::string fItemGUID;
  // Travels as "ParameterTypeGUID".
  std::string fParameterType;
  // A new parameter starts at 0, which is a real number and not the "no number" case; set NaN for
  // that. Check with std::isnan, since NaN never compares equal, not even to itself.
  double fParameterRealValue = 0;
};

// Behaves like TVQZ_ItemParameter but belongs to a revision. Neither class derives from the other,
// so a member added to one must be added to the other by hand.
class TVQZ_ItemRevisionParameter
    : public TVaultClass<TVQZ_ItemRevisionParameter, TVQZ_Object, IVQZ_ItemRevisionParameter> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_ItemRevisionParameter";
  TVQZ_ItemRevisionParameter();
  ~TVQZ_ItemRevisionParameter() override;
  static const TWireFields<TVQZ_ItemRevisionParameter>& Fields();
  std::string fParameterValue;
  std::string fItemRevisionGUID;
  // Travels as "ParameterTypeGUID" here too. The display text is worked out from it after a read,
  // so it has to be received with the value.
  std::string fParameterType;
  double fParameterRealValue = 0;
};

// A text-only parameter, which no display step rewrites after a read.
class TVQZ_ItemLinkParameter : public TVaultClass<TVQZ_ItemLinkParameter, TVQZ_Object, IVQZ_ItemLinkParameter> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_ItemLinkParameter";
  TVQZ_ItemLinkParameter();
  ~TVQZ_ItemLinkParameter() override;
  static const TWireFields<TVQZ_ItemLinkParameter>& Fields();
  std::string fParameterValue;
  std::string fItemLinkGUID;
};

class TVQZ_ItemLink : public TVaultClass<TVQZ_ItemLink, TVQZ_Object, IVQZ_ItemLink> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_ItemLink";
  TVQZ_ItemLink();
  ~TVQZ_ItemLink() override;
  static const TWireFields<TVQZ_ItemLink>& Fields();
  std::string fChildItemGUID;
  std::string fChildVaultGUID;
  std::string fParentItemGUID;
  std::string fParentVaultGUID;
  // Owned by the link; each parameter also names the link through its own GUID member.
  TInterfaceArray<IVQZ_ItemLinkParameter> fLinkParameters;
  std::string fLinkTypeGUID;
};

class TVQZ_ItemRevisionLinkParameter
    : public TVaultClass<TVQZ_ItemRevisionLinkParameter, TVQZ_Object, IVQZ_ItemRevisionLinkParameter> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_ItemRevisionLinkParameter";
  TVQZ_ItemRevisionLinkParameter();
  ~TVQZ_ItemRevisionLinkParameter() override;
  static const TWireFields<TVQZ_ItemRevisionLinkParameter>& Fields();
  std::string fParameterValue;
  std::string fItemRevisionLinkGUID;
};

// Its interface carries the GUID of IVQZ_ItemRevisionLink.
class TVQZ_ItemRevisionLinkType
    : public TVaultClass<TVQZ_ItemRevisionLinkType, TVQZ_Object, IVQZ_ItemRevisionLinkType> {
 public:
  // Since the two interfaces share a GUID, a lookup by GUID cannot tell a link kind from a link.
  // Use the class or the field that holds the object to know which one it is.
  static constexpr std::string_view ClassName = "TVQZ_ItemRevisionLinkType";
  TVQZ_ItemRevisionLinkType();
  ~TVQZ_ItemRevisionLinkType() override;
  static const TWireFields<TVQZ_ItemRevisionLinkType>& Fields();
  std::string fChildContentTypeGUID;
  std::string fParentContentTypeGUID;
};

// Joins two concrete revisions, so a new revision of an item is not covered by the links of the
// one before it.
class TVQZ_ItemRevisionLink : public TVaultClass<TVQZ_ItemRevisionLink, TVQZ_Object, IVQZ_ItemRevisionLink> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_ItemRevisionLink";
  TVQZ_ItemRevisionLink();
  ~TVQZ_ItemRevisionLink() override;
  static const TWireFields<TVQZ_ItemRevisionLink>& Fields();
  std::string fChildItemRevisionGUID;
  std::string fChildVaultGUID;
  std::string fParentItemRevisionGUID;
  std::string fParentVaultGUID;
  std::string fData;
  TInterfaceArray<IVQZ_ItemRevisionLinkParameter> fLinkParameters;
  std::string fLinkTypeGUID;
};

// Repeats some data of its item, such as HRID, description and folder, as plain text. These are
// separate members, so changing the item does not update them here.
class TVQZ_ItemRevision : public TVaultClass<TVQZ_ItemRevision, TVQZ_ShareableObject, IVQZ_ItemRevision> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_ItemRevision";
  TVQZ_ItemRevision();
  ~TVQZ_ItemRevision() override;
  static const TWireFields<TVQZ_ItemRevision>& Fields();
  std::string fRevisionId;
  std::string fAncestorItemRevisionGUID;
  std::string fDescription;
  std::string fComment;
  std::string fLifeCycleStateGUID;
  std::string fItemGUID;
  TDateTime fReleaseDate = 0;
  std::string fItemHRID;
  std::string fItemDescription;
  std::string fContentTypeGUID;
  std::string fFolderGUID;
  std::string fSourceVaultGUID;
  std::string fSourceGUID;
  BooleanByte fIsPayloadShared = 0;
  // Visible and applicable start at 1, so a reply that leaves these elements out yields a usable
  // revision. Both are read-only on the wire, and a local change to them is not sent.
  BooleanByte fIsVisible = 1;
  BooleanByte fIsApplicable = 1;
  std::vector<std::string> fRevisionIdLevels;
  std::vector<std::string> fRevisionIdSeparators;
  TInterfaceArray<IVQZ_ItemRevisionParameter> fRevisionParameters;
  TInterfaceArray<IVQZ_LifeCycleStateChange> fStateChanges;
  TInterfaceArray<IVQZ_ACLEntry> fACLList;
  // Starts at 1 like the two flags above, but unlike them it is sent and copied.
  BooleanByte fIsActive = 1;
};

class TVQZ_Item : public TVaultClass<TVQZ_Item, TVQZ_ShareableObject, IVQZ_Item> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_Item";
  TVQZ_Item();
  ~TVQZ_Item() override;
  static const TWireFields<TVQZ_Item>& Fields();
  std::string fDescription;
  std::string fFolderGUID;
  std::string fLifeCycleDefinitionGUID;
  std::string fRevisionNamingSchemeGUID;
  std::string fContentTypeGUID;
  // Starts empty, which can mean that the item has no revisions or that none were filled in.
  TInterfaceArray<IVQZ_ItemRevision> fRevisions;
  TInterfaceArray<IVQZ_ACLEntry> fACLList;
  TInterfaceArray<IVQZ_ItemParameter> fItemParameters;
  BooleanByte fIsActive = 1;
};

// Assign appends clones of the three revision lists to the target's (assigning twice doubles them).
class TVQZ_Component : public TVaultClass<TVQZ_Component, TVQZ_Object, IVQZ_Component> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_Component";
  TVQZ_Component();
  ~TVQZ_Component() override;
  static const TWireFields<TVQZ_Component>& Fields();
  // Created with the component, so it can be filled without a null check. This needs the full
  // TVQZ_ItemRevision class, which must stay declared above. Unlike the lists below, it does not
  // grow when assigned.
  rt::ComPtr<IVQZ_ItemRevision> FRevision = New<TVQZ_ItemRevision>();
  // To replace a list by assignment, clear it in the target first, because existing entries stay
  // in front of the appended clones.
  TInterfaceArray<IVQZ_ItemRevision> FSymbols;
  TInterfaceArray<IVQZ_ItemRevision> FFootprints;
  TInterfaceArray<IVQZ_ItemRevision> FSimulations;
};

}  // namespace vault::proxy
