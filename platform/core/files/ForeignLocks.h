#pragma once
// Locks on the sharing-lock file that this layer did not take, told from its own: its own are held by open
// file descriptions (by no process) and each lies within the bytes of one file.
#include <fcntl.h>
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace win {

inline constexpr off_t kSharingBytesPerFile = 8;

// Whether a lock a query found is one of this layer's, on the bytes of the file that begin at firstByte.
bool IsLayersLock(const struct flock& found, off_t firstByte);

// Whether locks of this layer's other opens hold any of the bytes [start, start + length) of the file that
// begin at firstByte, as the system lists every lock: a query shows one lock only, perhaps another program's
// in front of them. ownHeld: the bytes (bit 0 for firstByte) the asking open holds itself. Empty when the
// list cannot be read, or changes under every reading.
std::optional<bool> OtherOpensHold(ino_t lockFile, off_t firstByte, off_t start, off_t length, unsigned ownHeld);

// What the message of an open that another program's lock keeps from taking its own adds: the file, and
// the process that holds the lock where the system names one.
std::string ForeignLockDetail(const std::filesystem::path& lockFile, ino_t inode, const struct flock& found);

}  // namespace win
