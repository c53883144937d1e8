/*
 * Declares public-field records tied together by nested arrays and by GUID strings. A definition
 * holds its stages and transitions, and a stage holds its states; a transition names its two
 * states by GUID instead of holding them. Through TVaultClass each class answers its own interface
 * first and then those of its base. The definition builds on the shareable record, the others
 * directly on TVQZ_Object.
 */
#pragma once
// Life cycles: definitions with their stages, states, transitions and governed content types, and the
// record of one state change of an item revision.
#include <string>
#include <string_view>

#include "vault/proxy/VaultRecords.h"

namespace vault::proxy {

class TVQZ_LifeCycleState : public TVaultClass<TVQZ_LifeCycleState, TVQZ_Object, IVQZ_LifeCycleState> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_LifeCycleState";
  TVQZ_LifeCycleState();
  ~TVQZ_LifeCycleState() override;
  static const TWireFields<TVQZ_LifeCycleState>& Fields();
  std::string fDescription;
  std::int32_t fStateIndex = 0;
  std::string fLifeCycleStageGUID;
  std::string fLifeCycleDefinitionGUID;
  BooleanByte fIsInitialState = 0;
  std::string fColor;
  std::string fTextColor;
  // This flag and the next start at 1, unlike fIsInitialState, so code that builds a state by hand
  // must clear them to get the opposite.
  BooleanByte fIsVisible = 1;
  BooleanByte fIsApplicable = 1;
};

class TVQZ_LifeCycleStage : public TVaultClass<TVQZ_LifeCycleStage, TVQZ_Object, IVQZ_LifeCycleStage> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_LifeCycleStage";
  TVQZ_LifeCycleStage();
  ~TVQZ_LifeCycleStage() override;
  static const TWireFields<TVQZ_LifeCycleStage>& Fields();
  std::int32_t fStageIndex = 0;
  // Repeats the owner's GUID as text; adding a stage to a definition's fStages does not set it.
  std::string fLifeCycleDefinitionGUID;
  TInterfaceArray<IVQZ_LifeCycleState> fStates;
};

class TVQZ_LifeCycleStateTransition
    : public TVaultClass<TVQZ_LifeCycleStateTransition, TVQZ_Object, IVQZ_LifeCycleStateTransition> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_LifeCycleStateTransition";
  TVQZ_LifeCycleStateTransition();
  ~TVQZ_LifeCycleStateTransition() override;
  static const TWireFields<TVQZ_LifeCycleStateTransition>& Fields();
  std::string fMenuTextFormat;
  // Before and after are GUIDs, so a transition can be read without the state objects; this class
  // does not check that either state exists in the definition.
  std::string fLifeCycleStateBeforeGUID;
  std::string fLifeCycleStateAfterGUID;
  std::string fLifeCycleDefinitionGUID;
  std::int32_t fTransitionIndex = 0;
  std::int32_t fPermissionType = 0;
};

class TVQZ_LifeCycleStateChange
    : public TVaultClass<TVQZ_LifeCycleStateChange, TVQZ_Object, IVQZ_LifeCycleStateChange> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_LifeCycleStateChange";
  TVQZ_LifeCycleStateChange();
  ~TVQZ_LifeCycleStateChange() override;
  static const TWireFields<TVQZ_LifeCycleStateChange>& Fields();
  std::string fItemRevisionGUID;
  std::string fLifeCycleStateTransitionGUID;
  // Held beside the transition's GUID, although a transition names an after state too; this class
  // does not compare the two.
  std::string fLifeCycleStateAfterGUID;
  std::string fNote;
};

// Shared with the revision naming schemes.
class TVQZ_ContentTypeLink : public TVaultClass<TVQZ_ContentTypeLink, TVQZ_Object, IVQZ_ContentTypeLink> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_ContentTypeLink";
  TVQZ_ContentTypeLink();
  ~TVQZ_ContentTypeLink() override;
  static const TWireFields<TVQZ_ContentTypeLink>& Fields();
  std::string fObjectGUID;
  std::string fContentTypeGUID;
};

class TVQZ_LifeCycleDefinition
    : public TVaultClass<TVQZ_LifeCycleDefinition, TVQZ_ShareableObject, IVQZ_LifeCycleDefinition> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_LifeCycleDefinition";
  TVQZ_LifeCycleDefinition();
  ~TVQZ_LifeCycleDefinition() override;
  static const TWireFields<TVQZ_LifeCycleDefinition>& Fields();
  std::string fLifeCycleManagement;
  BooleanByte fLinkToRevisionScheme = 0;
  BooleanByte fControlPerContentType = 0;
  // Entries are held through interfaces; WireOf gets back the concrete class when its public
  // fields are needed.
  TInterfaceArray<IVQZ_LifeCycleStage> fStages;
  TInterfaceArray<IVQZ_LifeCycleStateTransition> fStateTransitions;
  TInterfaceArray<IVQZ_ContentTypeLink> fContentTypeLinks;
};

}  // namespace vault::proxy
