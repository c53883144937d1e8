#pragma once
// The machine root is a wall both ways. What the layer makes, writes, renames, deletes or loads on the
// machine is reached through a folder the kernel opened beneath the wall that holds it (the machine root, or
// a mapped drive's folder), so a link another program plants or swaps in on the way cannot lead it out,
// whenever it does so; links that stay beneath are followed. A host path outside every wall (a tool's or a
// test's own folder) is opened as it stands.
#include <sys/types.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/core/files/UniqueFd.h"

namespace win {

// The errno of a path that leads out of the machine.
inline constexpr int kLeadsOutErrno = EXDEV;

// Opens host (a path ToHostPath gave) as openat would with flags and mode; empty with errno set on failure.
UniqueFd OpenBeneath(const std::filesystem::path& host, int flags, mode_t mode = 0);

// Where an entry is made, renamed or deleted: its folder, open (O_PATH) beneath the wall, and its last name.
struct PlaceBeneath {
  UniqueFd folder;
  std::string name;
  explicit operator bool() const { return static_cast<bool>(folder); }
};
// Empty with errno set when the folder cannot be reached beneath, or the path names no entry of a folder.
PlaceBeneath OpenPlaceBeneath(const std::filesystem::path& host);

// The path through which a call that takes only paths (chmod, utimensat, dlopen) reaches what fd holds
// open, an O_PATH descriptor too.
std::string OpenedPath(int fd);

}  // namespace win
