#include "vault/client/OutsideLibraries.h"

#include <utility>

#include "platform/core/files/SharedFolder.h"
#include "runtime/files/EmptyFolders.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/PathError.h"
#include "runtime/files/ProductFolders.h"

namespace quenor::vault {

rt::ComPtr<IEDMS_VaultManager> GetEDMS_VaultManager() { return nullptr; }

rt::ComPtr<IEDMS_QZVServerManager> GetEDMS_QZVServerManager() { return nullptr; }

rt::ComPtr<IEDMS_ZQJManager> GetEDMS_ZQJManager() { return nullptr; }

rt::ComPtr<IQuenorPortal> GetPortal() { return nullptr; }

std::string GetPortalTableCachePath() { return rt::GetApplicationDataPath() + "\\PortalTableCache\\"; }

namespace {

// Another run's end may take the folder away between its making and this run's hold on it: it is made again.
constexpr int kHoldTries = 8;

// The run's hold on the cache folder, which keeps another run's end from taking it away, and, when this start
// made it, the folder and the folder above the outermost one it had to make for it.
struct TMadeCache {
  win::UniqueFd Hold;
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
  win::UniqueFd hold;
  for (int tries = 1; !hold; ++tries) {
    rt::ForceFolders(GetPortalTableCachePath());
    hold = win::HoldSharedFolder(folder);
    if (!hold && (win::GetLastError() != win::ERROR_PATH_NOT_FOUND || tries == kHoldTries)) rt::RaisePathError(folder);
  }
  auto& made = MadeCache();
  made.Hold = std::move(hold);
  if (base != folder) {
    made.Folder = folder;
    made.Base = base;
  }
}

void RemoveUnusedPortalTableCache() {
  auto& made = MadeCache();
  // A folder another live run holds stays: that run may be about to use it.
  if (!made.Folder.empty() && win::HoldFolderAlone(made.Hold)) rt::RemoveFolderAndEmptyParents(made.Folder, made.Base);
  made = {};
}

}  // namespace quenor::vault
