/*
 * Declares, through macros, the converters between model interfaces and wire records, where the
 * first argument names the record and the second its model interface.
 */
#pragma once
// Converters of items, item and revision links, link types, the parameter records of items and
// revisions, components and where-used relations.
#include "vault/model/ULBAccess.h"
#include "vault/model/ULBItem.h"
#include "vault/model/ULBStructure.h"
#include "vault/model/VaultConverters.h"
#include "vault/proxy/VaultItems.h"
#include "vault/proxy/VaultTaskRecords.h"

namespace quenor::vault {

// Items, item links and item revision links convert in both directions; the remaining types are
// only read from the server. A type moved to the two-way macro also needs an AssignToVQZ function
// and the two-way creator macro in the source file.
QUENOR_VAULT_CONVERTERS(Item, IULB_Item)
QUENOR_VAULT_LIST_CONVERTERS(Item)
QUENOR_VAULT_CONVERTERS(ItemLink, IULB_ItemLink)
QUENOR_VAULT_LIST_CONVERTERS(ItemLink)
QUENOR_VAULT_CONVERTERS(ItemRevisionLink, IULB_ItemRevisionLink)
QUENOR_VAULT_FROM_WIRE_LIST(ItemRevisionLink)
QUENOR_VAULT_FROM_WIRE(ItemRevisionLinkType, IULB_ItemRevisionLinkType)
QUENOR_VAULT_FROM_WIRE_LIST(ItemRevisionLinkType)
QUENOR_VAULT_FROM_WIRE(ItemParameter, IULB_ItemParameter)
QUENOR_VAULT_FROM_WIRE_LIST(ItemParameter)
QUENOR_VAULT_FROM_WIRE(ItemRevisionParameter, IULB_ItemRevisionParameter)
QUENOR_VAULT_FROM_WIRE_LIST(ItemRevisionParameter)
QUENOR_VAULT_FROM_WIRE(Component, IULB_Component)
QUENOR_VAULT_FROM_WIRE_LIST(Component)
QUENOR_VAULT_FROM_WIRE(WhereUsedRelation, IULB_WhereUsedRelation)
QUENOR_VAULT_FROM_WIRE_LIST(WhereUsedRelation)

}  // namespace quenor::vault
