#pragma once
// Handles, not names: a file the process wrote to start or load (a payload's library or program, the removal's
// copy of the program) it keeps open, and while it is held, a library load (LoadLibrary) or a program start
// (Process::Start) of its path takes the file written, by that descriptor, never whatever another program has
// put at the path since: a link, a file renamed over it, a folder swapped on the way.
#include <cstdint>
#include <filesystem>

#include "platform/core/files/UniqueFd.h"

namespace win {

class HeldFile {
 public:
  HeldFile() = default;
  // file is open (to read) on the file written at host, a host path; an empty one holds nothing.
  HeldFile(const std::filesystem::path& host, UniqueFd file);
  HeldFile(HeldFile&& other) noexcept;
  HeldFile& operator=(HeldFile&& other) noexcept;
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  ~HeldFile();

  explicit operator bool() const { return id_ != 0; }

 private:
  void Forget();
  std::uint64_t id_ = 0;
};

// A new descriptor (close-on-exec) of the file held at host, its path compared without regard to case as
// Windows names files; empty when none is held there.
UniqueFd OpenHeldFile(const std::filesystem::path& host);
bool IsHeldFile(const std::filesystem::path& host);

// The file open at written (for writing, or O_PATH) opened anew to read: the same file, through its
// descriptor, never a name looked up again. Empty with errno set.
UniqueFd ReopenToRead(int written);

}  // namespace win
