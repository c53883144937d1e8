/*
 * Ties the members of the life-cycle classes to their wire element names, one Fields() table per
 * class. A definition's table nests the others: its stages carry their states, while transitions
 * and content type links hang directly from the definition. The state change record is nested in
 * none of them. Each table lists only what its own class declares; the GUID, HRID and stamps are
 * rows of TVQZ_Object's table.
 */
#include "vault/proxy/VaultLifeCycles.h"

namespace vault::proxy {

using namespace ws;

const TWireFields<TVQZ_LifeCycleState>& TVQZ_LifeCycleState::Fields() {
  using C = TVQZ_LifeCycleState;
  // Built on the first call and shared by later ones; a local static is initialised once even when
  // threads race. Each row deduces its class from the member pointer, so it must name a member
  // declared in C itself, not an inherited one.
  static const TWireFields<C> fields{
      WireString(&C::fDescription, "Description"),
      WireInteger(&C::fStateIndex, "StateIndex"),
      WireString(&C::fLifeCycleStageGUID, "LifeCycleStageGUID"),
      WireString(&C::fLifeCycleDefinitionGUID, "LifeCycleDefinitionGUID"),
      WireBoolean(&C::fIsInitialState, "IsInitialState"),
      WireString(&C::fColor, "Color"),
      WireString(&C::fTextColor, "TextColor"),
      WireBoolean(&C::fIsVisible, "IsVisible"),
      WireBoolean(&C::fIsApplicable, "IsApplicable"),
  };
  return fields;
}

const TWireFields<TVQZ_LifeCycleStage>& TVQZ_LifeCycleStage::Fields() {
  using C = TVQZ_LifeCycleStage;
  // The array row gives both the C++ class and the element type name, which is the class name less
  // its leading T, as in the type registry: TVQZ_LifeCycleState becomes VQZ_LifeCycleState.
  static const TWireFields<C> fields{
      WireInteger(&C::fStageIndex, "StageIndex"),
      WireString(&C::fLifeCycleDefinitionGUID, "LifeCycleDefinitionGUID"),
      WireArray<TVQZ_LifeCycleState>(&C::fStates, "States", "VQZ_LifeCycleState"),
  };
  return fields;
}

const TWireFields<TVQZ_LifeCycleStateTransition>& TVQZ_LifeCycleStateTransition::Fields() {
  using C = TVQZ_LifeCycleStateTransition;
  static const TWireFields<C> fields{
      WireString(&C::fMenuTextFormat, "MenuTextFormat"),
      WireString(&C::fLifeCycleStateBeforeGUID, "LifeCycleStateBeforeGUID"),
      WireString(&C::fLifeCycleStateAfterGUID, "LifeCycleStateAfterGUID"),
      WireString(&C::fLifeCycleDefinitionGUID, "LifeCycleDefinitionGUID"),
      WireInteger(&C::fTransitionIndex, "TransitionIndex"),
      WireInteger(&C::fPermissionType, "PermissionType"),
  };
  return fields;
}

const TWireFields<TVQZ_LifeCycleStateChange>& TVQZ_LifeCycleStateChange::Fields() {
  using C = TVQZ_LifeCycleStateChange;
  static const TWireFields<C> fields{
      WireString(&C::fItemRevisionGUID, "ItemRevisionGUID"),
      WireString(&C::fLifeCycleStateTransitionGUID, "LifeCycleStateTransitionGUID"),
      WireString(&C::fLifeCycleStateAfterGUID, "LifeCycleStateAfterGUID"),
      WireString(&C::fNote, "Note"),
  };
  return fields;
}

const TWireFields<TVQZ_ContentTypeLink>& TVQZ_ContentTypeLink::Fields() {
  using C = TVQZ_ContentTypeLink;
  // ContentTypeGUID comes first here but second in the class; rows bind through member pointers,
  // so the two orders are independent.
  static const TWireFields<C> fields{
      WireString(&C::fContentTypeGUID, "ContentTypeGUID"),
      WireString(&C::fObjectGUID, "ObjectGUID"),
  };
  return fields;
}

const TWireFields<TVQZ_LifeCycleDefinition>& TVQZ_LifeCycleDefinition::Fields() {
  using C = TVQZ_LifeCycleDefinition;
  static const TWireFields<C> fields{
      WireString(&C::fLifeCycleManagement, "LifeCycleManagement"),
      WireBoolean(&C::fLinkToRevisionScheme, "LinkToRevisionScheme"),
      WireBoolean(&C::fControlPerContentType, "ControlPerContentType"),
      WireArray<TVQZ_LifeCycleStage>(&C::fStages, "Stages", "VQZ_LifeCycleStage"),
      WireArray<TVQZ_LifeCycleStateTransition>(&C::fStateTransitions, "StateTransitions",
                                               "VQZ_LifeCycleStateTransition"),
      WireArray<TVQZ_ContentTypeLink>(&C::fContentTypeLinks, "ContentTypeLinks", "VQZ_ContentTypeLink"),
  };
  return fields;
}

// The defaulted bodies add no values of their own: a new state gets fIsVisible and fIsApplicable
// as 1 from the initialisers in the header.
TVQZ_LifeCycleState::TVQZ_LifeCycleState() = default;
TVQZ_LifeCycleState::~TVQZ_LifeCycleState() = default;
TVQZ_LifeCycleStage::TVQZ_LifeCycleStage() = default;
TVQZ_LifeCycleStage::~TVQZ_LifeCycleStage() = default;
TVQZ_LifeCycleStateTransition::TVQZ_LifeCycleStateTransition() = default;
TVQZ_LifeCycleStateTransition::~TVQZ_LifeCycleStateTransition() = default;
TVQZ_LifeCycleStateChange::TVQZ_LifeCycleStateChange() = default;
TVQZ_LifeCycleStateChange::~TVQZ_LifeCycleStateChange() = default;
TVQZ_ContentTypeLink::TVQZ_ContentTypeLink() = default;
TVQZ_ContentTypeLink::~TVQZ_ContentTypeLink() = default;
TVQZ_LifeCycleDefinition::TVQZ_LifeCycleDefinition() = default;
TVQZ_LifeCycleDefinition::~TVQZ_LifeCycleDefinition() = default;

}  // namespace vault::proxy
