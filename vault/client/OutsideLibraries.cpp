#include "vault/client/OutsideLibraries.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/core/files/SharedFolder.h"
#include "runtime/files/EmptyFolders.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/PathError.h"
#include "runtime/files/PathContainment.h"
#include "runtime/files/ProductFolders.h"
#include "runtime/text/Format.h"
#include "runtime/text/Trim.h"
#include "platform/core/files/WinPath.h"

namespace quenor::vault {

rt::ComPtr<IEDMS_VaultManager> GetEDMS_VaultManager() { return nullptr; }

rt::ComPtr<IEDMS_QZVServerManager> GetEDMS_QZVServerManager() { return nullptr; }

rt::ComPtr<IEDMS_ZQJManager> GetEDMS_ZQJManager() { return nullptr; }

rt::ComPtr<IQuenorPortal> GetPortal() { return nullptr; }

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

// The first name on the folder's way down from the common folder that stands there but is no folder, or
// a link: what keeps the cache folder from being made or held.
std::string InTheWay(const std::string& common, const std::string& folder) {
  for (std::string place = folder; place.size() > common.size();
       place = rt::ExcludeTrailingPathDelimiter(rt::ExtractFilePath(place))) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(win::ToHostPath(place), error);
    if (status.type() == std::filesystem::file_type::not_found) continue;
    if (status.type() == std::filesystem::file_type::symlink)
      return rt::Format("%s is a link", {rt::RemoveLongPathPrefix(place)});
    if (status.type() != std::filesystem::file_type::directory)
      return rt::Format("%s is no folder", {rt::RemoveLongPathPrefix(place)});
  }
  return {};
}

std::string WithoutTheCache(const std::string& folder, const std::string& reason) {
  return rt::Format("Going on without the portal's table cache \"%s\": %s.", {folder, reason});
}

}  // namespace

std::string CreatePortalTableCache() {
  const std::string common = rt::GetCommonAppDataPath();
  const std::string folder = rt::ExcludeTrailingPathDelimiter(rt::GetPortalTableCachePath());
  // The cache is no part of what is installed: a folder it cannot have keeps no product from being installed
  // or removed, and nothing is made or held where it leads out of the machine.
  if (const std::string blocker = InTheWay(common, folder); !blocker.empty()) return WithoutTheCache(folder, blocker);
  if (const std::string host = rt::WhereItLeadsOut(folder); !host.empty())
    return WithoutTheCache(folder, "it leads out of the machine, to " + host);
  std::string base = folder;
  while (base.size() > common.size() && !rt::FolderExists(base))
    base = rt::ExcludeTrailingPathDelimiter(rt::ExtractFilePath(base));
  win::UniqueFd hold;
  try {
    for (int tries = 1; !hold; ++tries) {
      if (const std::string blocker = InTheWay(common, folder); !blocker.empty()) return WithoutTheCache(folder, blocker);
      rt::ForceFolders(folder);
      hold = win::HoldSharedFolder(folder);
      if (hold) break;
      if (win::GetLastError() == win::ERROR_LOCK_VIOLATION)
        return WithoutTheCache(folder, rt::Format("another program has held it locked for %d seconds",
                                                  {static_cast<std::int64_t>(win::kSharedFolderWait.count() / 1000)}));
      if (win::GetLastError() != win::ERROR_PATH_NOT_FOUND || tries == kHoldTries) rt::RaisePathError(folder);
    }
  } catch (const std::exception& error) {
    const std::string blocker = InTheWay(common, folder);
    return WithoutTheCache(folder, blocker.empty() ? rt::Trim(error.what()) : blocker);
  }
  auto& made = MadeCache();
  made.Hold = std::move(hold);
  if (base != folder) {
    made.Folder = folder;
    made.Base = base;
  }
  return {};
}

void RemoveUnusedPortalTableCache() {
  auto& made = MadeCache();
  // A folder another live run holds stays: that run may be about to use it.
  if (!made.Folder.empty() && win::HoldFolderAlone(made.Hold)) rt::RemoveFolderAndEmptyParents(made.Folder, made.Base);
  made = {};
}

}  // namespace quenor::vault
