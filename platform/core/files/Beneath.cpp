#include "platform/core/files/Beneath.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/files/MachineRoot.h"
#include "platform/core/files/SameFile.h"

namespace win {

namespace {

namespace fs = std::filesystem;

struct Wall {
  fs::path path;
  fs::path real;  // its links resolved, as a canonical path names it
  UniqueFd fd;
};
using Walls = std::vector<Wall>;

struct OpenWalls {
  std::mutex lock;
  std::shared_ptr<const Walls> walls;
  std::optional<unsigned> openedFor;
};

// The walls of the machine of the moment, opened once for it.
std::shared_ptr<const Walls> CurrentWalls() {
  static OpenWalls state;
  auto& [lock, walls, openedFor] = state;
  const unsigned generation = MachineRoot::Generation();
  std::lock_guard guard(lock);
  if (openedFor != generation) {
    auto opened = std::make_shared<Walls>();
    bool allOpen = true;
    for (const fs::path& folder : MachineRoot::WallFolders()) {
      std::error_code ec;
      // The machine is there whenever it is asked for, as its root's own making has it.
      fs::create_directories(folder, ec);
      fs::path real = fs::weakly_canonical(folder, ec);
      UniqueFd fd(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
      allOpen = allOpen && fd;
      opened->push_back({folder, ec ? folder : real, std::move(fd)});
    }
    walls = std::move(opened);
    // A mapped drive's folder made later is opened at the next call.
    if (allOpen) openedFor = generation;
  }
  return walls;
}

// The part of path below folder ("." for the folder itself), or nothing when it does not lie there.
std::optional<std::string> Below(const std::string& path, const fs::path& folder) {
  const std::string& base = folder.native();
  if (path.compare(0, base.size(), base) != 0) return std::nullopt;
  if (path.size() == base.size()) return ".";
  if (path[base.size()] != '/') return std::nullopt;
  const std::string rest = path.substr(base.size() + 1);
  return rest.empty() ? "." : rest;
}

struct Within {
  int wall = -1;
  std::string relative;
  std::shared_ptr<const UniqueFd> held;  // keeps a held folder's descriptor open while it is walked
};
// A path by a wall's name, or by its real name (the links on the way to the machine resolved), lies beneath it.
std::optional<Within> FindWall(const Walls& walls, const fs::path& host) {
  for (const Wall& wall : walls)
    for (const fs::path* name : {&wall.path, &wall.real})
      if (auto relative = Below(host.native(), *name)) return Within{wall.fd.Get(), *relative, {}};
  return std::nullopt;
}

// The held folders, each by a descriptor of its own (O_PATH, so it shares no lock with its holder's) that
// stays open while any walk uses it.
struct Held {
  std::uint64_t id;
  fs::path path;
  std::shared_ptr<const UniqueFd> fd;
};
struct HeldFolders {
  std::mutex lock;
  std::vector<Held> folders;
  std::uint64_t lastId = 0;
};
HeldFolders& GetHeldFolders() {
  static HeldFolders held;
  return held;
}

// The deepest held folder host lies in (a folder held within another is walked from).
std::optional<Within> FindHeld(const fs::path& host) {
  auto& held = GetHeldFolders();
  std::lock_guard guard(held.lock);
  std::optional<Within> found;
  std::size_t depth = 0;
  for (const Held& folder : held.folders) {
    const auto relative = Below(host.native(), folder.path);
    if (relative && (!found || folder.path.native().size() >= depth)) {
      found = Within{folder.fd->Get(), *relative, folder.fd};
      depth = folder.path.native().size();
    }
  }
  return found;
}

// A kernel without openat2 (or a sandbox that hides it): each name is opened without following a link,
// so any link on the way fails as one that leads out; the caller's second try, by the real path, has none.
int WalkWithoutLinks(int wall, const std::string& relative, int flags, mode_t mode) {
  UniqueFd folder(::dup(wall));
  std::size_t start = 0;
  for (std::size_t slash; folder && (slash = relative.find('/', start)) != std::string::npos; start = slash + 1) {
    const std::string name = relative.substr(start, slash - start);
    if (name.empty() || name == ".") continue;
    folder.Reset(::openat(folder.Get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder && (errno == ELOOP || errno == ENOTDIR)) errno = kLeadsOutErrno;
  }
  if (!folder) return -1;
  const int fd = ::openat(folder.Get(), relative.c_str() + start, flags | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0 && errno == ELOOP && !(flags & O_NOFOLLOW)) errno = kLeadsOutErrno;
  return fd;
}

int OpenWithin(const Within& within, int flags, mode_t mode) {
  static std::atomic<bool> noOpenat2 = false;
  if (!noOpenat2) {
    open_how how{};
    how.flags = static_cast<std::uint64_t>(flags | O_CLOEXEC);
    how.mode = (flags & (O_CREAT | O_TMPFILE)) ? mode : 0;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    for (int tries = 0;; ++tries) {
      const int fd = static_cast<int>(::syscall(SYS_openat2, within.wall, within.relative.c_str(), &how, sizeof how));
      // The kernel may ask again when a rename elsewhere raced its walk.
      if (fd >= 0 || errno != EAGAIN || tries == 8) {
        if (fd >= 0 || errno != ENOSYS) return fd;
        break;
      }
    }
    noOpenat2 = true;
  }
  return WalkWithoutLinks(within.wall, within.relative, flags, mode);
}

// Whether an open with flags may change what it opens: write it, empty it, or make it.
bool Changes(int flags) {
  return (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC | O_APPEND)) != 0 ||
         (flags & O_TMPFILE) == O_TMPFILE;
}

// A path against the working folder is judged where it lands, as the open would take it.
fs::path Judged(const fs::path& host) {
  if (!host.is_relative()) return host;
  std::error_code ec;
  fs::path absolute = fs::absolute(host, ec);
  return ec ? host : absolute;
}

}  // namespace

UniqueFd OpenBeneath(const fs::path& path, int flags, mode_t mode) {
  const fs::path host = Judged(path);
  const auto walls = CurrentWalls();
  const auto held = FindHeld(host);
  const auto within = held ? held : FindWall(*walls, host);
  if (!within) {
    if (Changes(flags)) {
      errno = kHostReadOnlyErrno;
      return {};
    }
    return UniqueFd(::open(host.c_str(), flags | O_CLOEXEC, mode));
  }
  UniqueFd fd(OpenWithin(*within, flags, mode));
  if (fd || errno != kLeadsOutErrno) return fd;
  // An absolute link the kernel will not follow beneath may still stay inside the machine: the real path
  // says where it lands, and the kernel opens that beneath again, so a swap since the look cannot lead out.
  std::error_code ec;
  const bool followsLast = !(flags & O_NOFOLLOW);
  const fs::path real = followsLast ? fs::weakly_canonical(host, ec)
                                    : fs::weakly_canonical(host.parent_path(), ec) / host.filename();
  const auto realWithin = ec ? std::nullopt : FindWall(*walls, real);
  if (!realWithin) {
    errno = kLeadsOutErrno;
    return {};
  }
  return UniqueFd(OpenWithin(*realWithin, flags, mode));
}

PlaceBeneath OpenPlaceBeneath(const fs::path& path) {
  PlaceBeneath place;
  // A bare name is one of the working folder's, as a path call would take it.
  const fs::path host = Judged(path);
  const fs::path name = host.filename();
  // A wall is no entry of a folder beneath one: it is neither made, renamed nor removed through its place.
  const auto within = FindWall(*CurrentWalls(), host);
  if (name.empty() || name == "." || name == ".." || host.parent_path() == host || (within && within->relative == ".")) {
    errno = EINVAL;
    return place;
  }
  // A place is where an entry is made, renamed or removed: outside every wall there is none.
  if (!within && !IsBelowHeldFolder(host)) {
    errno = kHostReadOnlyErrno;
    return place;
  }
  place.folder = OpenBeneath(host.parent_path(), O_PATH | O_DIRECTORY);
  if (place.folder) place.name = name.native();
  return place;
}

PlaceBeneath OpenFilePlaceBeneath(const fs::path& host) {
  PlaceBeneath place = OpenPlaceBeneath(host);
  struct stat entry;
  if (!place || ::fstatat(place.folder.Get(), place.name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISLNK(entry.st_mode))
    return place;
  const UniqueFd file = OpenBeneath(host, O_PATH);
  struct stat target;
  if (!file || ::fstat(file.Get(), &target) != 0) return {};
  const fs::path real = RealPathOf(file.Get());
  PlaceBeneath resolved = real.empty() ? PlaceBeneath() : OpenPlaceBeneath(real);
  // Only the place that still names the very file the link led to will do.
  if (resolved && !NamesFile(resolved.folder.Get(), resolved.name.c_str(), target)) {
    errno = EBUSY;  // another program is changing it
    return {};
  }
  return resolved;
}

UniqueFd OpenFolderToChange(const fs::path& path, int flags) {
  const fs::path host = Judged(path);
  if (!IsOnMachine(host)) {
    errno = kHostReadOnlyErrno;
    return {};
  }
  return OpenBeneath(host, flags | O_DIRECTORY);
}

UniqueFd MakeFolderBeneath(const fs::path& host, mode_t mode) {
  constexpr int kFolder = O_RDONLY | O_DIRECTORY;
  if (UniqueFd folder = OpenFolderToChange(host, kFolder); folder || errno != ENOENT) return folder;
  PlaceBeneath place = OpenPlaceBeneath(host);
  if (!place && errno == ENOENT && host.has_parent_path() && host.parent_path() != host) {
    if (!MakeFolderBeneath(host.parent_path(), mode)) return {};
    place = OpenPlaceBeneath(host);
  }
  // Made by whoever came first, the folder is there all the same.
  if (!place || (::mkdirat(place.folder.Get(), place.name.c_str(), mode) != 0 && errno != EEXIST)) return {};
  return UniqueFd(::openat(place.folder.Get(), place.name.c_str(), kFolder | O_NOFOLLOW | O_CLOEXEC));
}

namespace {
// Whether folder and name are a held folder and one name in it; errno set when not.
bool OneNameIn(int folder, const std::string& name) {
  if (folder < 0) errno = EBADF;
  else if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) errno = EINVAL;
  else return true;
  return false;
}
}  // namespace

UniqueFd OpenIn(int folder, const std::string& name, int flags, mode_t mode) {
  if (!OneNameIn(folder, name)) return {};
  return UniqueFd(::openat(folder, name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode));
}

bool MakeFolderIn(int folder, const std::string& name, mode_t mode) {
  return OneNameIn(folder, name) && ::mkdirat(folder, name.c_str(), mode) == 0;
}

bool RemoveIn(int folder, const std::string& name, bool folderEntry) {
  return OneNameIn(folder, name) && ::unlinkat(folder, name.c_str(), folderEntry ? AT_REMOVEDIR : 0) == 0;
}

bool RenameIn(int fromFolder, const std::string& from, int toFolder, const std::string& to, bool mayReplace) {
  if (!OneNameIn(fromFolder, from) || !OneNameIn(toFolder, to)) return false;
  if (mayReplace) return ::renameat(fromFolder, from.c_str(), toFolder, to.c_str()) == 0;
  return ::renameat2(fromFolder, from.c_str(), toFolder, to.c_str(), RENAME_NOREPLACE) == 0;
}

HeldFolder::HeldFolder(const fs::path& host, UniqueFd folder) : folder_(std::move(folder)) {
  if (!folder_) return;
  auto fd = std::make_shared<const UniqueFd>(::openat(folder_.Get(), ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  // Without a descriptor of its own the folder is still held, and paths below it go from the wall.
  if (!*fd) return;
  auto& held = GetHeldFolders();
  std::lock_guard guard(held.lock);
  id_ = ++held.lastId;
  held.folders.push_back({id_, host.lexically_normal(), std::move(fd)});
}

HeldFolder::HeldFolder(HeldFolder&& other) noexcept
    : folder_(std::move(other.folder_)), id_(std::exchange(other.id_, 0)) {}

HeldFolder& HeldFolder::operator=(HeldFolder&& other) noexcept {
  if (this != &other) {
    Forget();
    folder_ = std::move(other.folder_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

HeldFolder::~HeldFolder() { Forget(); }

void HeldFolder::Forget() {
  if (id_ != 0) {
    auto& held = GetHeldFolders();
    std::lock_guard guard(held.lock);
    std::erase_if(held.folders, [this](const Held& folder) { return folder.id == id_; });
    id_ = 0;
  }
  folder_.Reset();
}

bool IsBelowHeldFolder(const fs::path& host) { return FindHeld(host).has_value(); }

bool IsOnMachine(const fs::path& path) {
  const fs::path host = Judged(path);
  return IsBelowHeldFolder(host) || FindWall(*CurrentWalls(), host).has_value();
}

UniqueFd OpenToRead(const fs::path& host, int flags) {
  // Elsewhere a reader may follow a link wherever it leads, as it always has.
  if (IsBelowHeldFolder(host)) return OpenBeneath(host, flags);
  return UniqueFd(::open(host.c_str(), flags | O_CLOEXEC));
}

bool StatToRead(const fs::path& host, struct stat& st, bool followsLast) {
  if (!IsBelowHeldFolder(host)) return (followsLast ? ::stat(host.c_str(), &st) : ::lstat(host.c_str(), &st)) == 0;
  const UniqueFd entry = OpenBeneath(host, O_PATH | (followsLast ? 0 : O_NOFOLLOW));
  return entry && ::fstat(entry.Get(), &st) == 0;
}

std::string OpenedPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

fs::path RealPathOf(int fd) {
  std::error_code ec;
  fs::path real = fs::read_symlink(OpenedPath(fd), ec);
  return ec ? fs::path() : real;
}

}  // namespace win
