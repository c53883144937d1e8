#include "vault/client/OutsideLibraries.h"

#include "runtime/files/FSUtils.h"
#include "runtime/files/ProductFolders.h"

namespace quenor::vault {

rt::ComPtr<IEDMS_VaultManager> GetEDMS_VaultManager() { return nullptr; }

rt::ComPtr<IEDMS_QZVServerManager> GetEDMS_QZVServerManager() { return nullptr; }

rt::ComPtr<IEDMS_ZQJManager> GetEDMS_ZQJManager() { return nullptr; }

rt::ComPtr<IQuenorPortal> GetPortal() { return nullptr; }

std::string GetPortalTableCachePath() { return rt::GetApplicationDataPath() + "\\PortalTableCache\\"; }

void CreatePortalTableCache() { rt::ForceFolders(GetPortalTableCachePath()); }

}  // namespace quenor::vault
