#include "platform/core/settings/SqliteFiles.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <system_error>

#include "platform/core/files/Beneath.h"

namespace win {

namespace {

namespace fs = std::filesystem;

int OpenOnTheRoad(const char* path, int flags, int mode) {
  const fs::path host(path);
  const PlaceBeneath place = OpenPlaceBeneath(host);
  if (!place) return -1;
  InPlaceFault fault = InPlaceFault::None;
  UniqueFd file = OpenInPlace(place.folder.Get(), place.name, flags, static_cast<mode_t>(mode), fault);
  if (file) return file.Release();
  // A folder, opened to be synced after a file in it was made or deleted.
  if (fault == InPlaceFault::NotFile && (flags & O_ACCMODE) == O_RDONLY && !(flags & O_CREAT)) {
    file.Reset(::openat(place.folder.Get(), place.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (file) return file.Release();
  }
  if (fault != InPlaceFault::Failed) errno = InPlaceFaultErrno(fault);
  return -1;
}

int UnlinkOnTheRoad(const char* path) {
  const PlaceBeneath place = OpenPlaceBeneath(path);
  return place ? ::unlinkat(place.folder.Get(), place.name.c_str(), 0) : -1;
}

// The calls of this copy of the layer in SQLite's table while it lives: the calls it found there go back
// when it goes (a library holding it unloaded), so that the table never points into code that is gone.
class SqliteRoad {
 public:
  SqliteRoad() : files_(sqlite3_vfs_find("unix")) {
    if (!files_ || files_->iVersion < 3 || !files_->xSetSystemCall || !files_->xGetSystemCall) return;
    foundOpen_ = files_->xGetSystemCall(files_, "open");
    foundUnlink_ = files_->xGetSystemCall(files_, "unlink");
    routed_ = foundOpen_ && foundUnlink_ && Set("open", reinterpret_cast<sqlite3_syscall_ptr>(&OpenOnTheRoad)) &&
              Set("unlink", reinterpret_cast<sqlite3_syscall_ptr>(&UnlinkOnTheRoad));
  }
  ~SqliteRoad() {
    if (!routed_ || files_->xGetSystemCall(files_, "open") != reinterpret_cast<sqlite3_syscall_ptr>(&OpenOnTheRoad))
      return;
    Set("open", foundOpen_);
    Set("unlink", foundUnlink_);
  }
  SqliteRoad(const SqliteRoad&) = delete;
  SqliteRoad& operator=(const SqliteRoad&) = delete;

  bool Routed() const { return routed_; }

 private:
  bool Set(const char* call, sqlite3_syscall_ptr function) {
    return files_->xSetSystemCall(files_, call, function) == SQLITE_OK;
  }

  sqlite3_vfs* files_;
  sqlite3_syscall_ptr foundOpen_ = nullptr;
  sqlite3_syscall_ptr foundUnlink_ = nullptr;
  bool routed_ = false;
};

}  // namespace

bool RouteSqliteFilesBeneath() {
  static const SqliteRoad road;
  return road.Routed();
}

RefusedSqliteFile RefusedSqliteFileOf(const fs::path& database, int systemError) {
  const InPlaceFault told = InPlaceFaultOfErrno(systemError);
  if (told == InPlaceFault::Failed) return {};
  for (const char* ending : {"", "-wal", "-shm", "-journal"}) {
    const fs::path file = database.string() + ending;
    const PlaceBeneath place = OpenPlaceBeneath(file);
    InPlaceFault fault = InPlaceFault::None;
    if (place && !OpenInPlace(place.folder.Get(), place.name, O_RDONLY, 0, fault) && fault != InPlaceFault::Failed)
      return {file, fault};
  }
  return {{}, told};
}

RefusedSqliteFile WriteAheadLogThatLostItsName(const fs::path& database) {
  const fs::path log = database.string() + "-wal";
  const std::string deleted = log.string() + " (deleted)";
  const PlaceBeneath place = OpenPlaceBeneath(log);
  if (!place) return {log, InPlaceFault::Failed};
  // SQLite keeps its descriptors to itself: the process's own list tells which are open on the log.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd", ec)) {
    const fs::path target = fs::read_symlink(entry.path(), ec);
    if (ec || (target != log && target != deleted)) continue;
    int fd = -1;
    const std::string number = entry.path().filename().string();
    if (std::from_chars(number.data(), number.data() + number.size(), fd).ec != std::errc()) continue;
    if (const InPlaceFault fault = ProveInPlace(place.folder.Get(), place.name, fd); fault != InPlaceFault::None)
      return {log, fault};
  }
  return {};
}

}  // namespace win
