/*
 * Describes how revisions move between states and how their names are structured, as records that
 * refer to each other by GUID. A definition holds its stages, transitions and content type links,
 * and each stage holds its states; states, stages and transitions carry the definition's GUID, so
 * the way back up is a lookup and not a pointer. A transition names the states before and after
 * it, and a state change names the transition that was taken. A naming scheme holds its levels and
 * its own content type links, which are searched by the same helper as the definition's.
 */
#pragma once
// Life-cycle definitions (stages holding states, transitions between states), the state changes a
// revision went through, revision naming schemes with their levels, and the links binding a
// definition or scheme to content types.
#include <cstdint>
#include <string>

#include "vault/model/EDMProperty.h"
#include "vault/model/EDMRecord.h"

namespace quenor::vault {

// Kept in one byte, with Simple as 0 and Structured as 1 by order of declaration; a value placed
// in front of them would renumber both.
enum class TULB_LifeCycleManagement : std::uint8_t { eLifeCycleManagement_Simple, eLifeCycleManagement_Structured };

// Names its stage and its definition by GUID, while the stage holds the state object in its list.
// Moving a state to another stage therefore means changing both lists and StageGUID.
class IULB_LifeCycleState : public IEDM_Record {
 public:
  using Parent = IEDM_Record;
  static constexpr rt::IID Iid = win::MakeGUID("{AE1004B4-F4A6-49DE-8834-1B4C6AE9C578}");
  QUENOR_EDM_PROPERTY(std::string, Description)
  QUENOR_EDM_PROPERTY(std::int32_t, Index)
  QUENOR_EDM_PROPERTY(std::string, StageGUID)
  QUENOR_EDM_PROPERTY(std::string, DefinitionGUID)
  QUENOR_EDM_PROPERTY(bool, IsInitialState)
  QUENOR_EDM_PROPERTY(std::string, Color)
  QUENOR_EDM_PROPERTY(std::string, TextColor)
  QUENOR_EDM_PROPERTY(bool, IsVisible)
  QUENOR_EDM_PROPERTY(bool, IsApplicable)
};

// Level is a stored number, separate from the position the stage has in the definition's list.
class IULB_LifeCycleStage : public IEDM_Record {
 public:
  using Parent = IEDM_Record;
  static constexpr rt::IID Iid = win::MakeGUID("{2F4A67A7-D6BB-415E-82D6-08AB41F2C512}");
  QUENOR_EDM_PROPERTY(std::int32_t, Level)
  QUENOR_EDM_PROPERTY(std::string, DefinitionGUID)
  QUENOR_EDM_LIST(IULB_LifeCycleState, State)
};

// One directed step from StateBeforeGUID to StateAfterGUID; the way back takes a second transition
// with the two swapped.
class IULB_LifeCycleStateTransition : public IEDM_Record {
 public:
  using Parent = IEDM_Record;
  static constexpr rt::IID Iid = win::MakeGUID("{76B7763A-9B9F-41C7-979C-B13665532182}");
  QUENOR_EDM_PROPERTY(std::string, MenuTextFormat)
  QUENOR_EDM_PROPERTY(std::string, StateBeforeGUID)
  QUENOR_EDM_PROPERTY(std::string, StateAfterGUID)
  QUENOR_EDM_PROPERTY(std::string, DefinitionGUID)
  QUENOR_EDM_PROPERTY(std::int32_t, Index)
  QUENOR_EDM_PROPERTY(std::int32_t, PermissionType)
};

// Keeps the resulting state next to the transition's GUID, so the state reached can be read
// without looking the transition up.
class IULB_LifeCycleStateChange : public IEDM_Record {
 public:
  using Parent = IEDM_Record;
  static constexpr rt::IID Iid = win::MakeGUID("{C25240BC-DC96-450A-AC81-1D3C0DB3C6E6}");
  QUENOR_EDM_PROPERTY(std::string, ItemRevisionGUID)
  QUENOR_EDM_PROPERTY(std::string, StateTransitionGUID)
  QUENOR_EDM_PROPERTY(std::string, StateAfterGUID)
  QUENOR_EDM_PROPERTY(std::string, Note)
};

// ObjectGUID leaves open what kind of record the owner is, which lets definitions and naming
// schemes use the same link type.
class IULB_ContentTypeLink : public IEDM_Record {
 public:
  using Parent = IEDM_Record;
  static constexpr rt::IID Iid = win::MakeGUID("{F2C3716D-D4B6-428E-B8FE-F85112A96E9C}");
  QUENOR_EDM_PROPERTY(std::string, ObjectGUID)
  QUENOR_EDM_PROPERTY(std::string, ContentTypeGUID)
};

// Declares lists for stages and transitions but none for states: a state is reached through its
// stage, whereas a transition, whose two states may lie in different stages, is held by the
// definition.
class IULB_LifeCycleDefinition : public IEDM_ShareableRecord {
 public:
  using Parent = IEDM_ShareableRecord;
  static constexpr rt::IID Iid = win::MakeGUID("{DF6727C1-4199-4E9F-B292-7EB1E05437A1}");
  QUENOR_EDM_PROPERTY(TULB_LifeCycleManagement, LifeCycleManagement)
  QUENOR_EDM_PROPERTY(bool, LinkToRevisionScheme)
  QUENOR_EDM_PROPERTY(bool, ControlPerContentType)
  QUENOR_EDM_LIST(IULB_LifeCycleStage, Stage)
  QUENOR_EDM_LIST(IULB_LifeCycleStateTransition, StateTransition)
  QUENOR_EDM_LIST(IULB_ContentTypeLink, ContentTypeLink)
  // Null for an empty GUID.
  virtual rt::ComPtr<IULB_LifeCycleStage> FindStageByGUID(std::string_view GUID) = 0;
  // Ignoring ASCII case; an empty GUID finds the first link without a content type.
  virtual rt::ComPtr<IULB_ContentTypeLink> FindContentTypeLink(std::string_view ContentTypeGUID) = 0;
};

// The scheme holds the level objects, and each level names the scheme back by GUID; the two sides
// are stored separately and have to agree.
class IULB_RevisionNameLevel : public IEDM_Record {
 public:
  using Parent = IEDM_Record;
  static constexpr rt::IID Iid = win::MakeGUID("{1E757DCF-FAE5-4B53-BF56-70F24F12DB83}");
  QUENOR_EDM_PROPERTY(std::int32_t, Level)
  QUENOR_EDM_PROPERTY(std::string, Sequence)
  QUENOR_EDM_PROPERTY(std::string, Separator)
  QUENOR_EDM_PROPERTY(std::int32_t, MinimumWidth)
  QUENOR_EDM_PROPERTY(std::string, RevisionNamingSchemeGUID)
};

// Declares FindContentTypeLink on its own, without a common base for it with
// IULB_LifeCycleDefinition, so a change to that method has to be made in both interfaces.
class IULB_RevisionNamingScheme : public IEDM_ShareableRecord {
 public:
  using Parent = IEDM_ShareableRecord;
  static constexpr rt::IID Iid = win::MakeGUID("{ACCEAD26-44AB-40CB-8540-5351243DE515}");
  QUENOR_EDM_PROPERTY(std::string, ItemRevisionSeparator)
  QUENOR_EDM_PROPERTY(bool, ControlPerContentType)
  QUENOR_EDM_LIST(IULB_RevisionNameLevel, NameLevel)
  QUENOR_EDM_LIST(IULB_ContentTypeLink, ContentTypeLink)
  virtual rt::ComPtr<IULB_ContentTypeLink> FindContentTypeLink(std::string_view ContentTypeGUID) = 0;
};

// The first link whose content type equals the text ignoring ASCII case (two empty texts are equal).
rt::ComPtr<IULB_ContentTypeLink> FindContentTypeLinkIn(const std::vector<rt::ComPtr<IULB_ContentTypeLink>>& Links,
                                                       std::string_view ContentTypeGUID);

struct ULB_LifeCycleStateFields : TPlainLevel<ULB_LifeCycleStateFields> {
  std::string fDescription;
  // A stored number, not worked out from the state's place in the stage's list, so reordering the
  // list leaves it as it is.
  std::int32_t fIndex = 0;
  std::string fStageGUID;
  std::string fDefinitionGUID;
  // Kept per state. A state holds no reference to its siblings, so setting the flag on one leaves
  // theirs unchanged.
  bool fIsInitialState = false;
  // Both colours are plain text, empty until set, and the record does not check their form.
  std::string fColor;
  std::string fTextColor;
  // Visible and applicable start true, as they do for a revision in ULB_ItemRevisionFields.
  bool fIsVisible = true;
  bool fIsApplicable = true;
};

template <class D>
class ULB_LifeCycleStateFace : public EDM_RecordFace<D, IULB_LifeCycleState> {
 public:
  QUENOR_EDM_FIELD(std::string, Description, fDescription)
  QUENOR_EDM_FIELD(std::int32_t, Index, fIndex)
  QUENOR_EDM_FIELD(std::string, StageGUID, fStageGUID)
  QUENOR_EDM_FIELD(std::string, DefinitionGUID, fDefinitionGUID)
  QUENOR_EDM_FIELD(bool, IsInitialState, fIsInitialState)
  QUENOR_EDM_FIELD(std::string, Color, fColor)
  QUENOR_EDM_FIELD(std::string, TextColor, fTextColor)
  QUENOR_EDM_FIELD(bool, IsVisible, fIsVisible)
  QUENOR_EDM_FIELD(bool, IsApplicable, fIsApplicable)
};

class TULB_LifeCycleState : public TEDM_Class<TULB_LifeCycleState, IULB_LifeCycleState, ULB_LifeCycleStateFace,
                                              TCopyShape::Record, EDM_RecordFields, ULB_LifeCycleStateFields> {};

struct ULB_LifeCycleStageFields : TPlainLevel<ULB_LifeCycleStageFields> {
  std::int32_t fLevel = 0;
  std::string fDefinitionGUID;
  // Holds the states as objects. Each state's fStageGUID is a field of its own that this struct
  // does not fill in.
  TOwnedList<IULB_LifeCycleState> fStates;
};

template <class D>
class ULB_LifeCycleStageFace : public EDM_RecordFace<D, IULB_LifeCycleStage> {
 public:
  QUENOR_EDM_FIELD(std::int32_t, Level, fLevel)
  QUENOR_EDM_FIELD(std::string, DefinitionGUID, fDefinitionGUID)
  QUENOR_EDM_LIST_FIELD(IULB_LifeCycleState, State, fStates)
};

class TULB_LifeCycleStage : public TEDM_Class<TULB_LifeCycleStage, IULB_LifeCycleStage, ULB_LifeCycleStageFace,
                                              TCopyShape::Record, EDM_RecordFields, ULB_LifeCycleStageFields> {};

struct ULB_LifeCycleStateTransitionFields : TPlainLevel<ULB_LifeCycleStateTransitionFields> {
  std::string fMenuTextFormat;
  // Both ends start empty, so a new transition connects nothing until the two GUIDs are set.
  std::string fStateBeforeGUID;
  std::string fStateAfterGUID;
  std::string fDefinitionGUID;
  std::int32_t fIndex = 0;
  std::int32_t fPermissionType = 0;
};

template <class D>
class ULB_LifeCycleStateTransitionFace : public EDM_RecordFace<D, IULB_LifeCycleStateTransition> {
 public:
  QUENOR_EDM_FIELD(std::string, MenuTextFormat, fMenuTextFormat)
  QUENOR_EDM_FIELD(std::string, StateBeforeGUID, fStateBeforeGUID)
  QUENOR_EDM_FIELD(std::string, StateAfterGUID, fStateAfterGUID)
  QUENOR_EDM_FIELD(std::string, DefinitionGUID, fDefinitionGUID)
  QUENOR_EDM_FIELD(std::int32_t, Index, fIndex)
  QUENOR_EDM_FIELD(std::int32_t, PermissionType, fPermissionType)
};

// Consists of the base record and its own fields, with neither a parameter nor a sharing level;
// the state and stage classes are put together the same way.
class TULB_LifeCycleStateTransition
    : public TEDM_Class<TULB_LifeCycleStateTransition, IULB_LifeCycleStateTransition,
                        ULB_LifeCycleStateTransitionFace, TCopyShape::Record, EDM_RecordFields,
                        ULB_LifeCycleStateTransitionFields> {};

struct ULB_LifeCycleStateChangeFields : TPlainLevel<ULB_LifeCycleStateChangeFields> {
  std::string fItemRevisionGUID;
  std::string fStateTransitionGUID;
  // Stored in the change itself, so editing the transition later does not alter the state already
  // recorded here.
  std::string fStateAfterGUID;
  std::string fNote;
};

template <class D>
class ULB_LifeCycleStateChangeFace : public EDM_RecordFace<D, IULB_LifeCycleStateChange> {
 public:
  QUENOR_EDM_FIELD(std::string, ItemRevisionGUID, fItemRevisionGUID)
  QUENOR_EDM_FIELD(std::string, StateTransitionGUID, fStateTransitionGUID)
  QUENOR_EDM_FIELD(std::string, StateAfterGUID, fStateAfterGUID)
  QUENOR_EDM_FIELD(std::string, Note, fNote)
};

class TULB_LifeCycleStateChange
    : public TEDM_Class<TULB_LifeCycleStateChange, IULB_LifeCycleStateChange, ULB_LifeCycleStateChangeFace,
                        TCopyShape::Record, EDM_RecordFields, ULB_LifeCycleStateChangeFields> {};

struct ULB_ContentTypeLinkFields : TPlainLevel<ULB_ContentTypeLinkFields> {
  std::string fObjectGUID;
  // Empty is a usable value: it marks a link without a content type, which a search for an empty
  // GUID finds.
  std::string fContentTypeGUID;
};

template <class D>
class ULB_ContentTypeLinkFace : public EDM_RecordFace<D, IULB_ContentTypeLink> {
 public:
  QUENOR_EDM_FIELD(std::string, ObjectGUID, fObjectGUID)
  QUENOR_EDM_FIELD(std::string, ContentTypeGUID, fContentTypeGUID)
};

class TULB_ContentTypeLink : public TEDM_Class<TULB_ContentTypeLink, IULB_ContentTypeLink, ULB_ContentTypeLinkFace,
                                               TCopyShape::Record, EDM_RecordFields, ULB_ContentTypeLinkFields> {};

struct ULB_LifeCycleDefinitionFields : TPlainLevel<ULB_LifeCycleDefinitionFields> {
  // The enum and the two flags need their start values, as they would otherwise be indeterminate
  // in a default-initialised record; the lists take care of themselves.
  TULB_LifeCycleManagement fLifeCycleManagement = TULB_LifeCycleManagement::eLifeCycleManagement_Simple;
  bool fLinkToRevisionScheme = false;
  // Not derived from the links: filling fContentTypeLinks does not set it, and FindContentTypeLink
  // does not look at it.
  bool fControlPerContentType = false;
  TOwnedList<IULB_LifeCycleStage> fStages;
  TOwnedList<IULB_LifeCycleStateTransition> fStateTransitions;
  TOwnedList<IULB_ContentTypeLink> fContentTypeLinks;
};

template <class D>
class ULB_LifeCycleDefinitionFace : public EDM_ShareableRecordFace<D, IULB_LifeCycleDefinition> {
 public:
  QUENOR_EDM_FIELD(TULB_LifeCycleManagement, LifeCycleManagement, fLifeCycleManagement)
  QUENOR_EDM_FIELD(bool, LinkToRevisionScheme, fLinkToRevisionScheme)
  QUENOR_EDM_FIELD(bool, ControlPerContentType, fControlPerContentType)
  QUENOR_EDM_LIST_FIELD(IULB_LifeCycleStage, Stage, fStages)
  QUENOR_EDM_LIST_FIELD(IULB_LifeCycleStateTransition, StateTransition, fStateTransitions)
  QUENOR_EDM_LIST_FIELD(IULB_ContentTypeLink, ContentTypeLink, fContentTypeLinks)
  rt::ComPtr<IULB_LifeCycleStage> FindStageByGUID(std::string_view GUID) override {
    // Covers the stages of this definition and not the states inside them, so a state's GUID is no
    // key for this search.
    return FindByGUID(this->d().fStages, GUID);
  }
  rt::ComPtr<IULB_ContentTypeLink> FindContentTypeLink(std::string_view ContentTypeGUID) override {
    // With links for A, B and b in that order, asking for b returns the link for B, since case is
    // ignored and the first match ends the search.
    return FindContentTypeLinkIn(this->d().fContentTypeLinks, ContentTypeGUID);
  }
};

// Has the shareable level between the base record and its own fields because its interface is a
// shareable record; the records it holds go without that level.
class TULB_LifeCycleDefinition
    : public TEDM_Class<TULB_LifeCycleDefinition, IULB_LifeCycleDefinition, ULB_LifeCycleDefinitionFace,
                        TCopyShape::Record, EDM_RecordFields, EDM_ShareableRecordFields,
                        ULB_LifeCycleDefinitionFields> {};

struct ULB_RevisionNameLevelFields : TPlainLevel<ULB_RevisionNameLevelFields> {
  // Like a stage's level, a stored number that does not follow the position in the scheme's list.
  std::int32_t fLevel = 0;
  std::string fSequence;
  std::string fSeparator;
  std::int32_t fMinimumWidth = 0;
  // Names the owning scheme by GUID; a level has no pointer to the scheme that holds it.
  std::string fRevisionNamingSchemeGUID;
};

template <class D>
class ULB_RevisionNameLevelFace : public EDM_RecordFace<D, IULB_RevisionNameLevel> {
 public:
  QUENOR_EDM_FIELD(std::int32_t, Level, fLevel)
  QUENOR_EDM_FIELD(std::string, Sequence, fSequence)
  QUENOR_EDM_FIELD(std::string, Separator, fSeparator)
  QUENOR_EDM_FIELD(std::int32_t, MinimumWidth, fMinimumWidth)
  QUENOR_EDM_FIELD(std::string, RevisionNamingSchemeGUID, fRevisionNamingSchemeGUID)
};

class TULB_RevisionNameLevel
    : public TEDM_Class<TULB_RevisionNameLevel, IULB_RevisionNameLevel, ULB_RevisionNameLevelFace,
                        TCopyShape::Record, EDM_RecordFields, ULB_RevisionNameLevelFields> {};

struct ULB_RevisionNamingSchemeFields : TPlainLevel<ULB_RevisionNamingSchemeFields> {
  // Adding a level object here does not write the scheme's GUID into it through this struct; the
  // level keeps that in its own field.
  TOwnedList<IULB_RevisionNameLevel> fLevels;
  TOwnedList<IULB_ContentTypeLink> fContentTypeLinks;
  // Belongs to the scheme as a whole and is separate from the fSeparator that each level has.
  std::string fItemRevisionSeparator;
  // As in the definition, a flag that the link search does not consult.
  bool fControlPerContentType = false;
};

template <class D>
class ULB_RevisionNamingSchemeFace : public EDM_ShareableRecordFace<D, IULB_RevisionNamingScheme> {
 public:
  QUENOR_EDM_FIELD(std::string, ItemRevisionSeparator, fItemRevisionSeparator)
  QUENOR_EDM_FIELD(bool, ControlPerContentType, fControlPerContentType)
  QUENOR_EDM_LIST_FIELD(IULB_RevisionNameLevel, NameLevel, fLevels)
  QUENOR_EDM_LIST_FIELD(IULB_ContentTypeLink, ContentTypeLink, fContentTypeLinks)
  rt::ComPtr<IULB_ContentTypeLink> FindContentTypeLink(std::string_view ContentTypeGUID) override {
    // Uses the definition's search, so both treat letter case and empty GUIDs alike. The result is
    // null when no link matches, so a caller has to test it before use.
    return FindContentTypeLinkIn(this->d().fContentTypeLinks, ContentTypeGUID);
  }
};

// Made up like TULB_LifeCycleDefinition, with the base, shareable and own levels in that order,
// because its face also builds on EDM_ShareableRecordFace.
class TULB_RevisionNamingScheme
    : public TEDM_Class<TULB_RevisionNamingScheme, IULB_RevisionNamingScheme, ULB_RevisionNamingSchemeFace,
                        TCopyShape::Record, EDM_RecordFields, EDM_ShareableRecordFields,
                        ULB_RevisionNamingSchemeFields> {};

}  // namespace quenor::vault
