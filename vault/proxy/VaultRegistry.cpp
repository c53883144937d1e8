#include "vault/proxy/VaultRegistry.h"

#include <mutex>
#include <string_view>
#include <utility>

#include "vault/proxy/VaultIdentityRecords.h"
#include "vault/proxy/VaultItems.h"
#include "vault/proxy/VaultResults.h"
#include "webservices/SerializableRegistry.h"

namespace vault::proxy {
namespace {

// Each class is registered under its name less the leading "T".
template <class T>
std::pair<std::string_view, ws::TSerializableClass> Row() {
  return {T::ClassName.substr(1), ws::ClassOf<T>()};
}

}  // namespace

void RegisterVaultSerializableClasses() {
  static std::once_flag once;
  std::call_once(once, [] {
    const std::pair<std::string_view, ws::TSerializableClass> rows[] = {
        Row<TVQZ_EditResultList>(),
        Row<TVQZ_GetResult>(),
        Row<TVQZ_URLResultList>(),
        Row<TVQZ_Vault>(),
        Row<TVQZ_IdentityServiceResult>(),
        Row<TTISACLEntriesResult>(),
        Row<TVQZ_ACLEntry>(),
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
        Row<TVQZ_LifeCycleDefinition>(),
        Row<TVQZ_LifeCycleStage>(),
        Row<TVQZ_LifeCycleState>(),
        Row<TVQZ_LifeCycleStateChange>(),
        Row<TVQZ_LifeCycleStateTransition>(),
        Row<TVQZ_URLResult>(),
        Row<TVQZ_Component>(),
    };
    for (const auto& [name, type] : rows) ws::RegisterSerializableClass(name, type);
  });
}

}  // namespace vault::proxy
