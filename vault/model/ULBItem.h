/*
 * Models vault items, their parameter records and the links between them from three parts: an
 * abstract interface of properties, a fields struct that holds the values, and a face template
 * that implements the interface by reaching those fields through d(). A concrete TULB_ class joins
 * the parts, so a call on the interface runs through the face to the fields of the same object.
 * Links and parameter records name other records by GUID text, whereas an item holds its revisions
 * as objects. A new property therefore needs a place in the interface, in the fields and in the
 * face.
 */
#pragma once
// Items with their revisions and parameters, the stand-alone parameter records of items and revisions,
// and the links between items, between revisions, and the kinds of revision link.
#include <string>

#include "vault/model/EDMProperty.h"
#include "vault/model/EDMRecord.h"
#include "vault/model/ULBItemRevision.h"

namespace quenor::vault {

// Derives from the shareable record and not from IEDM_ParameterizedRecord, so the item declares
// the parameter operations itself and TULB_Item offers the parameterized interface as a second
// face.
class IULB_Item : public IEDM_ShareableRecord {
 public:
  using Parent = IEDM_ShareableRecord;
  // The id under which COM callers ask for this interface, so it has to stay unique and unchanged.
  // Parent has to follow the base class if that ever changes.
  static constexpr rt::IID Iid = win::MakeGUID("{C9F30BE2-6CDE-40CB-80CA-E964F64C048C}");
  QUENOR_EDM_PROPERTY(std::string, Description)
  QUENOR_EDM_PROPERTY(std::string, FolderGUID)
  QUENOR_EDM_PROPERTY(std::string, LifeCycleDefinitionGUID)
  QUENOR_EDM_PROPERTY(std::string, RevisionNamingSchemeGUID)
  QUENOR_EDM_PROPERTY(std::string, ContentTypeGUID)
  QUENOR_EDM_PROPERTY(std::int32_t, SharingControl)
  // The item's own revisions (IULB_ItemRevision), live.
  virtual TEDMObjectList& GetItemRevisions() = 0;
  QUENOR_EDM_PARAMETER_OPERATIONS
  QUENOR_EDM_PROPERTY(bool, IsActive)
};

class IULB_ItemParameter : public IEDM_Record {
 public:
  using Parent = IEDM_Record;
  static constexpr rt::IID Iid = win::MakeGUID("{A97C0C1F-CBAD-4C4E-998B-8FF4CAAE0ABE}");
  QUENOR_EDM_PROPERTY(std::string, ParameterValue)
  QUENOR_EDM_PROPERTY(std::string, ItemGUID)
  QUENOR_EDM_PROPERTY(double, ParameterRealValue)
  QUENOR_EDM_PROPERTY(std::string, ParameterType)
};

// Shares no base with IULB_ItemParameter beyond IEDM_Record, so code that handles both kinds of
// parameter has to ask for each interface by its own id.
class IULB_ItemRevisionParameter : public IEDM_Record {
 public:
  using Parent = IEDM_Record;
  static constexpr rt::IID Iid = win::MakeGUID("{1E867BD5-0D9A-4070-A7BC-EF1F0169FA49}");
  QUENOR_EDM_PROPERTY(std::string, ParameterValue)
  QUENOR_EDM_PROPERTY(std::string, ItemRevisionGUID)
  QUENOR_EDM_PROPERTY(double, ParameterRealValue)
  QUENOR_EDM_PROPERTY(std::string, ParameterType)
};

// A directed link from parent to child. Each end is an item GUID together with a vault GUID, so
// the two ends can lie in different vaults.
class IULB_ItemLink : public IEDM_ParameterizedRecord {
 public:
  using Parent = IEDM_ParameterizedRecord;
  static constexpr rt::IID Iid = win::MakeGUID("{546194EB-6243-4E1B-9254-40F7AB4B370D}");
  QUENOR_EDM_PROPERTY(std::string, ChildItemGUID)
  QUENOR_EDM_PROPERTY(std::string, ChildVaultGUID)
  QUENOR_EDM_PROPERTY(std::string, ParentItemGUID)
  QUENOR_EDM_PROPERTY(std::string, ParentVaultGUID)
  QUENOR_EDM_PROPERTY(std::string, LinkTypeGUID)
};

// Names revisions and not items at both ends, so a link stays with the revision it was made for
// when the item gets a newer one.
class IULB_ItemRevisionLink : public IEDM_ParameterizedRecord {
 public:
  using Parent = IEDM_ParameterizedRecord;
  static constexpr rt::IID Iid = win::MakeGUID("{4DAE7F4D-3927-4AC4-9796-5452E07570C2}");
  QUENOR_EDM_PROPERTY(std::string, ChildVaultGUID)
  QUENOR_EDM_PROPERTY(std::string, ChildItemRevisionGUID)
  QUENOR_EDM_PROPERTY(std::string, ParentVaultGUID)
  QUENOR_EDM_PROPERTY(std::string, ParentItemRevisionGUID)
  QUENOR_EDM_PROPERTY(std::string, Data)
  QUENOR_EDM_PROPERTY(std::string, LinkTypeGUID)
};

// Describes a kind of link by the content types of its parent and child ends; it holds no list of
// the links of that kind.
class IULB_ItemRevisionLinkType : public IEDM_ParameterizedRecord {
 public:
  using Parent = IEDM_ParameterizedRecord;
  static constexpr rt::IID Iid = win::MakeGUID("{DEBA8E70-4705-4837-A623-553312FE6429}");
  QUENOR_EDM_PROPERTY(std::string, ParentContentTypeGUID)
  QUENOR_EDM_PROPERTY(std::string, ChildContentTypeGUID)
};

// The revisions are shared with a copy, the parameters cloned (by their own level).
struct ULB_ItemFields : TPlainLevel<ULB_ItemFields> {
  std::string fDescription;
  std::string fFolderGUID;
  std::string fLifeCycleDefinitionGUID;
  std::string fRevisionNamingSchemeGUID;
  std::string fContentTypeGUID;
  // After a copy the two items have separate lists with the same revision objects in them: editing
  // a revision through one item shows in the other, while adding one to a list does not.
  TEDMObjectList fItemRevisions;
  // New items start active; the other fields of this struct start empty.
  bool fIsActive = true;
};

// The item's parameter operations act on its parameter list; both of its faces reach the same list.
template <class D>
class ULB_ItemFace : public EDM_AccessFlagsFace<D, EDM_ParameterizedRecordFace<D, IULB_Item>> {
 public:
  // SharingControl below has no field in ULB_ItemFields. Its fSharingControl comes from another
  // fields base of TULB_Item, so this face needs a D that has that base too.
  QUENOR_EDM_FIELD(std::string, Description, fDescription)
  QUENOR_EDM_FIELD(std::string, FolderGUID, fFolderGUID)
  QUENOR_EDM_FIELD(std::string, LifeCycleDefinitionGUID, fLifeCycleDefinitionGUID)
  QUENOR_EDM_FIELD(std::string, RevisionNamingSchemeGUID, fRevisionNamingSchemeGUID)
  QUENOR_EDM_FIELD(std::string, ContentTypeGUID, fContentTypeGUID)
  QUENOR_EDM_FIELD(std::int32_t, SharingControl, fSharingControl)
  QUENOR_EDM_FIELD(bool, IsActive, fIsActive)
  TEDMObjectList& GetItemRevisions() override { return this->d().fItemRevisions; }
};

// Built on TEDM_Object with two faces, one for IULB_Item and one for IEDM_ParameterizedRecord,
// where the TEDM_Class records below name a single face. The fields bases and the TFieldLevels
// list give the same four levels in the same order; a level added to one belongs in the other as
// well.
class TULB_Item : public EDM_RecordFields,
                  public EDM_ShareableRecordFields,
                  public EDM_ParameterizedRecordFields,
                  public ULB_ItemFields,
                  public TEDM_Object<TULB_Item, IULB_Item, TCopyShape::Record,
                                     TFieldLevels<EDM_RecordFields, EDM_ShareableRecordFields,
                                                  EDM_ParameterizedRecordFields, ULB_ItemFields>,
                                     ULB_ItemFace<TULB_Item>,
                                     EDM_ParameterizedRecordFace<TULB_Item, IEDM_ParameterizedRecord>> {
 public:
  // The stored flag alone does not decide: an item with the content type ReadOnlyContentType gives
  // false even when fCanUpdate is set. The texts are compared exactly, letter case included. An
  // empty content type does not match, so there the flag decides.
  bool CanUpdate() const { return fCanUpdate && fContentTypeGUID != ReadOnlyContentType; }
};

// Item and revision parameter records differ only in the owner they name.
struct ULB_OwnedParameterFields : TPlainLevel<ULB_OwnedParameterFields> {
  // Text and real value are separate fields and neither is derived from the other, so a caller
  // that wants them to agree sets both.
  std::string fParameterValue;
  // One field serves both kinds of record: ULB_ItemParameterFace shows it as ItemGUID,
  // ULB_ItemRevisionParameterFace as ItemRevisionGUID.
  std::string fOwnerGUID;
  // Without an initialiser the double would be indeterminate in a default-initialised record.
  double fParameterRealValue = NoRealValue();
  // The braces permit an explicit conversion, such as the one std::string has from a string_view,
  // which the form with an equals sign would refuse.
  std::string fParameterType{DefaultParameterType};
};

template <class D>
class ULB_ItemParameterFace : public EDM_RecordFace<D, IULB_ItemParameter> {
 public:
  QUENOR_EDM_FIELD(std::string, ParameterValue, fParameterValue)
  QUENOR_EDM_FIELD(std::string, ItemGUID, fOwnerGUID)
  QUENOR_EDM_FIELD(double, ParameterRealValue, fParameterRealValue)
  QUENOR_EDM_FIELD(std::string, ParameterType, fParameterType)
};

template <class D>
class ULB_ItemRevisionParameterFace : public EDM_RecordFace<D, IULB_ItemRevisionParameter> {
 public:
  QUENOR_EDM_FIELD(std::string, ParameterValue, fParameterValue)
  QUENOR_EDM_FIELD(std::string, ItemRevisionGUID, fOwnerGUID)
  QUENOR_EDM_FIELD(double, ParameterRealValue, fParameterRealValue)
  QUENOR_EDM_FIELD(std::string, ParameterType, fParameterType)
};

// The face is passed as a template without arguments, so it has to stay usable with D as its
// single argument.
class TULB_ItemParameter : public TEDM_Class<TULB_ItemParameter, IULB_ItemParameter, ULB_ItemParameterFace,
                                             TCopyShape::Record, EDM_RecordFields, ULB_OwnedParameterFields> {};

class TULB_ItemRevisionParameter
    : public TEDM_Class<TULB_ItemRevisionParameter, IULB_ItemRevisionParameter, ULB_ItemRevisionParameterFace,
                        TCopyShape::Record, EDM_RecordFields, ULB_OwnedParameterFields> {};

// The GUIDs start empty, and the struct does not check that they name existing items or vaults.
struct ULB_ItemLinkFields : TPlainLevel<ULB_ItemLinkFields> {
  std::string fChildItemGUID;
  std::string fChildVaultGUID;
  std::string fParentItemGUID;
  std::string fParentVaultGUID;
  std::string fLinkTypeGUID;
};

template <class D>
class ULB_ItemLinkFace : public EDM_ParameterizedRecordFace<D, IULB_ItemLink> {
 public:
  QUENOR_EDM_FIELD(std::string, ChildItemGUID, fChildItemGUID)
  QUENOR_EDM_FIELD(std::string, ChildVaultGUID, fChildVaultGUID)
  QUENOR_EDM_FIELD(std::string, ParentItemGUID, fParentItemGUID)
  QUENOR_EDM_FIELD(std::string, ParentVaultGUID, fParentVaultGUID)
  QUENOR_EDM_FIELD(std::string, LinkTypeGUID, fLinkTypeGUID)
};

// Includes the parameterized level between the base record and its own fields because its
// interface is a parameterized record; the two parameter classes above do without that level.
class TULB_ItemLink
    : public TEDM_Class<TULB_ItemLink, IULB_ItemLink, ULB_ItemLinkFace, TCopyShape::Record, EDM_RecordFields,
                        EDM_ParameterizedRecordFields, ULB_ItemLinkFields> {};

struct ULB_ItemRevisionLinkFields : TPlainLevel<ULB_ItemRevisionLinkFields> {
  std::string fChildVaultGUID;
  std::string fChildItemRevisionGUID;
  std::string fParentVaultGUID;
  std::string fParentItemRevisionGUID;
  // Stored and returned as it is; the record does not interpret the text.
  std::string fData;
  std::string fLinkTypeGUID;
};

template <class D>
class ULB_ItemRevisionLinkFace : public EDM_ParameterizedRecordFace<D, IULB_ItemRevisionLink> {
 public:
  QUENOR_EDM_FIELD(std::string, ChildVaultGUID, fChildVaultGUID)
  QUENOR_EDM_FIELD(std::string, ChildItemRevisionGUID, fChildItemRevisionGUID)
  QUENOR_EDM_FIELD(std::string, ParentVaultGUID, fParentVaultGUID)
  QUENOR_EDM_FIELD(std::string, ParentItemRevisionGUID, fParentItemRevisionGUID)
  QUENOR_EDM_FIELD(std::string, Data, fData)
  QUENOR_EDM_FIELD(std::string, LinkTypeGUID, fLinkTypeGUID)
};

class TULB_ItemRevisionLink
    : public TEDM_Class<TULB_ItemRevisionLink, IULB_ItemRevisionLink, ULB_ItemRevisionLinkFace, TCopyShape::Record,
                        EDM_RecordFields, EDM_ParameterizedRecordFields, ULB_ItemRevisionLinkFields> {};

struct ULB_ItemRevisionLinkTypeFields : TPlainLevel<ULB_ItemRevisionLinkTypeFields> {
  std::string fChildContentTypeGUID;
  std::string fParentContentTypeGUID;
};

template <class D>
class ULB_ItemRevisionLinkTypeFace : public EDM_ParameterizedRecordFace<D, IULB_ItemRevisionLinkType> {
 public:
  // The fields are declared child first and the properties parent first. The macro binds them by
  // name, so the order is free, but the pairing within each line is not.
  QUENOR_EDM_FIELD(std::string, ParentContentTypeGUID, fParentContentTypeGUID)
  QUENOR_EDM_FIELD(std::string, ChildContentTypeGUID, fChildContentTypeGUID)
};

class TULB_ItemRevisionLinkType
    : public TEDM_Class<TULB_ItemRevisionLinkType, IULB_ItemRevisionLinkType, ULB_ItemRevisionLinkTypeFace,
                        TCopyShape::Record, EDM_RecordFields, EDM_ParameterizedRecordFields,
                        ULB_ItemRevisionLinkTypeFields> {};

}  // namespace quenor::vault
