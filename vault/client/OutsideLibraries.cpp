#include "vault/client/OutsideLibraries.h"

#include "runtime/files/EmptyFolders.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/ProductFolders.h"

namespace quenor::vault {

rt::ComPtr<IEDMS_VaultManager> GetEDMS_VaultManager() { return nullptr; }

rt::ComPtr<IEDMS_QZVServerManager> GetEDMS_QZVServerManager() { return nullptr; }

rt::ComPtr<IEDMS_ZQJManager> GetEDMS_ZQJManager() { return nullptr; }

rt::ComPtr<IQuenorPortal> GetPortal() { return nullptr; }

std::string GetPortalTableCachePath() { return rt::GetApplicationDataPath() + "\\PortalTableCache\\"; }

namespace {

// The cache folder this start made, and the folder above the outermost one it had to make for it.
struct TMadeCache {
  std::string Folder;
  std::string Base;
};

TMadeCache& MadeCache() {
  static TMadeCache made;
  return made;
}

}  // namespace

void CreatePortalTableCache() {
  const std::string common = rt::GetCommonAppDataPath();
  const std::string folder = common + rt::GetApplicationPreferenceLocation() + "\\PortalTableCache";
  std::string base = folder;
  while (base.size() > common.size() && !rt::FolderExists(base))
    base = rt::ExcludeTrailingPathDelimiter(rt::ExtractFilePath(base));
  rt::ForceFolders(GetPortalTableCachePath());
  if (base != folder) MadeCache() = {folder, base};
}

void RemoveUnusedPortalTableCache() {
  auto& made = MadeCache();
  if (made.Folder.empty()) return;
  rt::RemoveFolderAndEmptyParents(made.Folder, made.Base);
  made = {};
}

}  // namespace quenor::vault
