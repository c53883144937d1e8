#pragma once
// Converters of life-cycle definitions (stages, states, transitions, content-type links), revision state
// changes, revision naming schemes (with their levels) and tags, in both directions.
#include "vault/model/ULBLifeCycle.h"
#include "vault/model/ULBTag.h"
#include "vault/model/VaultConverters.h"
#include "vault/proxy/VaultLifeCycles.h"
#include "vault/proxy/VaultSchemes.h"

namespace quenor::vault {

// "Simple" or "Structured"; any other text, in any case, reads as Simple.
std::string LifeCycleManagementToText(TULB_LifeCycleManagement Value);
TULB_LifeCycleManagement TextToLifeCycleManagement(std::string_view Text);

QUENOR_VAULT_CONVERTERS(LifeCycleDefinition, IULB_LifeCycleDefinition)
QUENOR_VAULT_CONVERTERS(LifeCycleStage, IULB_LifeCycleStage)
QUENOR_VAULT_CONVERTERS(LifeCycleState, IULB_LifeCycleState)
QUENOR_VAULT_CONVERTERS(LifeCycleStateTransition, IULB_LifeCycleStateTransition)
QUENOR_VAULT_CONVERTERS(LifeCycleStateChange, IULB_LifeCycleStateChange)
QUENOR_VAULT_CONVERTERS(ContentTypeLink, IULB_ContentTypeLink)
QUENOR_VAULT_CONVERTERS(RevisionNamingScheme, IULB_RevisionNamingScheme)
QUENOR_VAULT_CONVERTERS(RevisionNameLevel, IULB_RevisionNameLevel)
QUENOR_VAULT_CONVERTERS(TagFamily, IULB_TagFamily)
QUENOR_VAULT_CONVERTERS(Tag, IULB_Tag)
QUENOR_VAULT_CONVERTERS(ItemTag, IULB_ItemTag)

QUENOR_VAULT_LIST_CONVERTERS(LifeCycleDefinition)
QUENOR_VAULT_LIST_CONVERTERS(LifeCycleStateChange)
QUENOR_VAULT_LIST_CONVERTERS(RevisionNamingScheme)
QUENOR_VAULT_LIST_CONVERTERS(TagFamily)
QUENOR_VAULT_LIST_CONVERTERS(Tag)
QUENOR_VAULT_LIST_CONVERTERS(ItemTag)
// The states a read gives; states travel to the server inside their stages only.
QUENOR_VAULT_FROM_WIRE_LIST(LifeCycleState)

}  // namespace quenor::vault
