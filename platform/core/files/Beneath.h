#pragma once
// The machine root is a wall both ways. What the layer makes, writes, renames, deletes or loads on the
// machine is reached through a folder the kernel opened beneath the wall that holds it (the machine root, or
// a mapped drive's folder, a folder a person chose for a tool to write), so a link another program plants or
// swaps in on the way cannot lead it out, whenever it does so; links that stay beneath are followed. Outside
// every wall the host is read-only: a host path there, whatever its form and wherever it came from (a value
// of the machine's own data may name one), is opened to read as it stands, and never made, written,
// emptied, renamed, linked or removed, nor its folder entered to do so.
#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/core/files/UniqueFd.h"

namespace win {

// The errno of a path that leads out of the machine.
inline constexpr int kLeadsOutErrno = EXDEV;
// The errno of a change asked of the host outside every wall.
inline constexpr int kHostReadOnlyErrno = EROFS;

// Opens host (a path ToHostPath gave) as openat would with flags and mode; empty with errno set on failure.
UniqueFd OpenBeneath(const std::filesystem::path& host, int flags, mode_t mode = 0);

// Where an entry is made, renamed or deleted: its folder, open (O_PATH) beneath the wall, and its last name.
struct PlaceBeneath {
  UniqueFd folder;
  std::string name;
  explicit operator bool() const { return static_cast<bool>(folder); }
};
// Empty with errno set when the folder cannot be reached beneath, or the path names no entry of a folder; a
// place outside every wall is none to change (kHostReadOnlyErrno).
PlaceBeneath OpenPlaceBeneath(const std::filesystem::path& host);
// The place of the file at host: as OpenPlaceBeneath, except that a link at the last name is followed beneath
// the wall to the file it names, whose own folder and name the place then is, so that what is made or named
// there replaces that file and leaves the link. Empty with errno set when that file cannot be reached or
// was swapped on the way.
PlaceBeneath OpenFilePlaceBeneath(const std::filesystem::path& host);

// What code above this layer does in a folder it holds open (a descriptor this layer gave, never AT_FDCWD)
// with one name of it: never a path, never through a link at the name (a link there is opened, renamed or
// removed as the link it is, and O_NOFOLLOW keeps an open from following it). A name that is not one name of
// the folder ("", ".", "..", one holding "/") is refused with EINVAL, a folder that is none with EBADF. As
// the *at calls, with errno set on failure; every descriptor made is closed on exec.
UniqueFd OpenIn(int folder, const std::string& name, int flags, mode_t mode = 0);
bool MakeFolderIn(int folder, const std::string& name, mode_t mode);
// folderEntry: the name is an empty folder's (AT_REMOVEDIR).
bool RemoveIn(int folder, const std::string& name, bool folderEntry = false);
// mayReplace false: only where nothing stands at to (RENAME_NOREPLACE).
bool RenameIn(int fromFolder, const std::string& from, int toFolder, const std::string& to, bool mayReplace = true);

// Opens the folder at host as OpenBeneath would, for what is made, written, renamed or removed in it through
// the descriptor: outside every wall none is opened (kHostReadOnlyErrno).
UniqueFd OpenFolderToChange(const std::filesystem::path& host, int flags);

// Opens the folder at host (O_RDONLY), made beneath the wall with mode when it is missing, and the folders
// above it too (a folder of the machine's own state). Empty with errno set on failure.
UniqueFd MakeFolderBeneath(const std::filesystem::path& host, mode_t mode);

// A folder the process made and holds open (a run's own folder). While the hold lives, a path below the
// folder's host path is walked from it rather than from the wall, so that whatever is swapped in for a folder
// above it since its making, what is made, written or loaded below lands in, or comes from, the folder made.
class HeldFolder {
 public:
  HeldFolder() = default;
  // folder is open on the folder at host; an empty one holds nothing.
  HeldFolder(const std::filesystem::path& host, UniqueFd folder);
  HeldFolder(HeldFolder&& other) noexcept;
  HeldFolder& operator=(HeldFolder&& other) noexcept;
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;
  ~HeldFolder();

  int Get() const { return folder_.Get(); }
  explicit operator bool() const { return static_cast<bool>(folder_); }

 private:
  void Forget();
  UniqueFd folder_;
  std::uint64_t id_ = 0;
};

// Whether host is a held folder or lies below one: a look there goes through the hold too, so that it sees
// what the writes will.
bool IsBelowHeldFolder(const std::filesystem::path& host);

// Whether host lies on the machine (beneath a wall, or below a held folder): what OpenBeneath opens there is
// held to the machine, where elsewhere it opens the host path as it stands, to read only.
bool IsOnMachine(const std::filesystem::path& host);

// Opens host to read it or look at it, as open would by its path, except that below a held folder it is
// walked from the hold: a run reads what it wrote there, never what is swapped in above it since. Empty with
// errno set on failure.
UniqueFd OpenToRead(const std::filesystem::path& host, int flags);
// stat of host the same way, or lstat where followsLast is false; false with errno set.
bool StatToRead(const std::filesystem::path& host, struct stat& st, bool followsLast = true);

// The path through which a call that takes only paths (chmod, utimensat, dlopen) reaches what fd holds
// open, an O_PATH descriptor too.
std::string OpenedPath(int fd);
// The path the system knows what fd holds open by, its links resolved; empty when it cannot tell.
std::filesystem::path RealPathOf(int fd);

}  // namespace win
