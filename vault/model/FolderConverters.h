#pragma once
// Converters of folders with their parameters, folder types, content types and languages, operations
// with their parameters, and data folders with their files. Content and folder types the system does
// not know are dropped from the lists read.
#include "vault/model/ULBFolder.h"
#include "vault/model/ULBStructure.h"
#include "vault/model/VaultConverters.h"
#include "vault/proxy/VaultRecords.h"
#include "vault/proxy/VaultSchemes.h"

namespace quenor::vault {

// Builds the known content and folder types once; lookups build them when nobody did.
void InitKnownTypeLists();
// Ignoring case; braces or any other text are unknown.
bool IsKnownContentType(std::string_view GUID);
bool IsKnownFolderType(std::string_view GUID);

QUENOR_VAULT_CONVERTERS(Folder, IULB_Folder)
QUENOR_VAULT_LIST_CONVERTERS(Folder)
QUENOR_VAULT_CONVERTERS(FolderParameter, IULB_FolderParameter)
QUENOR_VAULT_FROM_WIRE(FolderType, IULB_FolderType)
QUENOR_VAULT_FROM_WIRE_LIST(FolderType)
QUENOR_VAULT_FROM_WIRE(ContentType, IULB_ContentType)
QUENOR_VAULT_FROM_WIRE_LIST(ContentType)
QUENOR_VAULT_FROM_WIRE(Language, IULB_Language)
QUENOR_VAULT_FROM_WIRE_LIST(Language)
QUENOR_VAULT_FROM_WIRE(Operation, IULB_Operation)
QUENOR_VAULT_FROM_WIRE_LIST(Operation)
QUENOR_VAULT_FROM_WIRE(OperationParameter, IULB_OperationParameter)
QUENOR_VAULT_FROM_WIRE(DataFolder, IULB_DataFolder)
QUENOR_VAULT_FROM_WIRE_LIST(DataFolder)
QUENOR_VAULT_FROM_WIRE(DataFile, IULB_DataFile)
QUENOR_VAULT_FROM_WIRE_LIST(DataFile)

}  // namespace quenor::vault
