/*
 * Registers the vault's wire classes with the serialization registry under their XML type names.
 * Row pairs a class's shortened name with its class reference, and the one public function hands
 * the pairs to the registry a single time per process, however often it is called. It has to run
 * before anything that relies on finding these names in the registry.
 */
#include "vault/proxy/VaultRegistry.h"

#include <mutex>
#include <string_view>
#include <utility>

#include "vault/proxy/VaultDatabaseRecords.h"
#include "vault/proxy/VaultIdentityRecords.h"
#include "vault/proxy/VaultItems.h"
#include "vault/proxy/VaultSchemes.h"
#include "vault/proxy/VaultSearch.h"
#include "vault/proxy/VaultTaskRecords.h"
#include "webservices/serialization/SerializableRegistry.h"

namespace vault::proxy {
namespace {

// Each class is registered under its name less the leading "T"; the 67 names in the protocol's order.
template <class T>
std::pair<std::string_view, ws::TSerializableClass> Row() {
  // Drops exactly one character, so TVQZ_Vault becomes VQZ_Vault and TTDBRecord becomes TDBRecord.
  // The view points into the class's static ClassName, so it stays valid after this returns.
  return {T::ClassName.substr(1), ws::ClassOf<T>()};
}

}  // namespace

void RegisterVaultSerializableClasses() {
  static std::once_flag once;
  // Concurrent callers wait until the first has finished, so the names are registered when the
  // call returns. If registration throws, the flag stays unset and the next call starts again from
  // the first row, passing on names that were already registered.
  std::call_once(once, [] {
    // A derived class needs its own row even when its base has one, as TVQZ_Folder and
    // TVQZ_ShareableObject do, because each row carries one class's name.
    const std::pair<std::string_view, ws::TSerializableClass> rows[] = {
        Row<TVQZ_EditResultList>(),
        Row<TVQZ_SuggestResult>(),
        Row<TVQZ_SearchResult>(),
        Row<TVQZ_SearchConditionTerm>(),
        Row<TVQZ_SearchCondition>(),
        Row<TVQZ_SearchConditionStrictQuery>(),
        Row<TVQZ_SearchConditionWildcardQuery>(),
        Row<TVQZ_SearchConditionRangeQuery>(),
        Row<TVQZ_SearchConditionBooleanQueryItem>(),
        Row<TVQZ_SearchConditionBooleanQuery>(),
        Row<TVQZ_RawSearchBaseParams>(),
        Row<TVQZ_RawSearchParams>(),
        Row<TVQZ_RawSearchResult>(),
        Row<TVQZ_RawSearchParametersResult>(),
        Row<TVQZ_GetResult>(),
        Row<TVQZ_URLResultList>(),
        Row<TVQZ_Vault>(),
        Row<TVQZ_IdentityServiceResult>(),
        Row<TTISACLEntriesResult>(),
        Row<TVQZ_AbstractSearchRecord>(),
        Row<TTDBRecord>(),
        Row<TVQZ_ACLEntry>(),
        Row<TVQZ_ACLEntryRecord>(),
        Row<TVQZ_ContentType>(),
        Row<TVQZ_ContentTypeLink>(),
        Row<TVQZ_DataFile>(),
        Row<TVQZ_DataFolder>(),
        Row<TVQZ_EditResult>(),
        Row<TVQZ_Operation>(),
        Row<TVQZ_Folder>(),
        Row<TVQZ_ShareableObject>(),
        Row<TVQZ_FolderParameter>(),
        Row<TVQZ_FolderType>(),
        Row<TVQZ_Item>(),
        Row<TVQZ_ItemLink>(),
        Row<TVQZ_ItemParameter>(),
        Row<TVQZ_ItemLinkParameter>(),
        Row<TVQZ_ItemRevision>(),
        Row<TVQZ_ItemRevisionLink>(),
        Row<TVQZ_ItemRevisionLinkParameter>(),
        Row<TVQZ_ItemRevisionParameter>(),
        Row<TVQZ_ItemRevisionParameterRecord>(),
        Row<TVQZ_Language>(),
        Row<TVQZ_LifeCycleDefinition>(),
        Row<TVQZ_LifeCycleStage>(),
        Row<TVQZ_LifeCycleState>(),
        Row<TVQZ_LifeCycleStateChange>(),
        Row<TVQZ_LifeCycleStateTransition>(),
        Row<TVQZ_MoveFolder>(),
        Row<TVQZ_MoveItem>(),
        Row<TVQZ_RevisionNameLevel>(),
        Row<TVQZ_RevisionNamingScheme>(),
        Row<TVQZ_SearchItem>(),
        Row<TVQZ_SearchItemOptimized>(),
        Row<TVQZ_URLResult>(),
        Row<TVQZ_UserInRoleRecord>(),
        Row<TVQZ_UserRoleRecord>(),
        Row<TView_ItemRevisionBackLinksRecord>(),
        Row<TView_ItemRevisionLinksRecord>(),
        Row<TView_ItemRevisionModelsRecord>(),
        Row<TView_ItemRevisionRecord>(),
        Row<TView_RevisionParametersRecord>(),
        Row<TView_UserRoleRecord>(),
        Row<TVQZ_ParameterMetadata>(),
        Row<TVQZ_ParametersMetadataResult>(),
        Row<TVQZ_Component>(),
        Row<TVQZ_AsyncScriptTask>(),
    };
    // Runs in array order. The array is gone once the lambda ends, but the characters of the names
    // live on in the classes.
    for (const auto& [name, type] : rows) ws::RegisterSerializableClass(name, type);
  });
}

}  // namespace vault::proxy
