#include "platform/core/settings/SqliteFiles.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <utility>
#include <vector>

namespace win {

namespace {

namespace fs = std::filesystem;

struct HeldForSqlite {
  fs::path host;
  std::shared_ptr<const UniqueFd> folder;  // open while a call uses it, even as its hold ends
};

struct Held {
  std::mutex lock;
  std::vector<HeldForSqlite> folders;
};

// Never destroyed: a store the process keeps to its end gives its hold back after every static is gone.
Held& GetHeld() {
  static Held& held = *new Held;
  return held;
}

// The held folder that path is, or holds as one of its names (then name); null when none.
std::shared_ptr<const UniqueFd> HeldFolderOf(const fs::path& path, std::string& name) {
  auto& held = GetHeld();
  std::lock_guard guard(held.lock);
  for (const HeldForSqlite& folder : held.folders) {
    if (path == folder.host) {
      name = ".";
      return folder.folder;
    }
    if (path.parent_path() == folder.host && path.has_filename()) {
      name = path.filename();
      return folder.folder;
    }
  }
  return nullptr;
}

thread_local RefusedSqliteFile tRefused;

int OpenOnTheRoad(const char* path, int flags, int mode) {
  std::string name;
  const auto folder = HeldFolderOf(path, name);
  if (!folder) return ::open(path, flags, mode);
  // The folder itself, opened to be synced after a file in it was made or deleted.
  if (name == ".") return ::openat(folder->Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  InPlaceFault fault = InPlaceFault::None;
  UniqueFd file = OpenInPlace(folder->Get(), name, flags, static_cast<mode_t>(mode), fault);
  if (file) return file.Release();
  if (fault == InPlaceFault::Failed) return -1;
  tRefused = {path, fault};
  errno = EPERM;
  return -1;
}

int UnlinkOnTheRoad(const char* path) {
  std::string name;
  const auto folder = HeldFolderOf(path, name);
  if (!folder) return ::unlink(path);
  return ::unlinkat(folder->Get(), name.c_str(), 0);
}

}  // namespace

bool RouteSqliteFilesBeneath() {
  static const bool routed = [] {
    sqlite3_vfs* files = sqlite3_vfs_find("unix");
    return files && files->xSetSystemCall &&
           files->xSetSystemCall(files, "open", reinterpret_cast<sqlite3_syscall_ptr>(&OpenOnTheRoad)) == SQLITE_OK &&
           files->xSetSystemCall(files, "unlink", reinterpret_cast<sqlite3_syscall_ptr>(&UnlinkOnTheRoad)) == SQLITE_OK;
  }();
  return routed;
}

SqliteFilesFolder::SqliteFilesFolder(fs::path host, UniqueFd folder) {
  auto held = std::make_shared<const UniqueFd>(std::move(folder));
  folder_ = held.get();
  auto& all = GetHeld();
  std::lock_guard guard(all.lock);
  all.folders.push_back({std::move(host), std::move(held)});
}

SqliteFilesFolder::~SqliteFilesFolder() {
  auto& all = GetHeld();
  std::lock_guard guard(all.lock);
  std::erase_if(all.folders, [this](const HeldForSqlite& folder) { return folder.folder.get() == folder_; });
}

RefusedSqliteFile TakeRefusedSqliteFile() { return std::exchange(tRefused, {}); }

}  // namespace win
