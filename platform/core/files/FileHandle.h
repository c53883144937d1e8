#pragma once
// CreateFile and an open file. Sharing modes are kept between the opens made through this API (in any
// process) with open-file-description locks, as the system keeps them: an open is refused when its access
// is one another open's sharing mode denies, or another open has an access its own sharing mode denies.
// They are bookkeeping of this layer alone: programs outside the system are not held back, and the locks
// they take on a file neither refuse an open here nor delay it.
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/core/files/AccessRights.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/UniqueFd.h"

namespace win {

inline constexpr DWORD FILE_SHARE_READ = 0x1;
inline constexpr DWORD FILE_SHARE_WRITE = 0x2;
inline constexpr DWORD FILE_SHARE_DELETE = 0x4;
inline constexpr DWORD CREATE_NEW = 1;
inline constexpr DWORD CREATE_ALWAYS = 2;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD OPEN_ALWAYS = 4;
inline constexpr DWORD TRUNCATE_EXISTING = 5;
// A link as the last name is not followed. A link cannot be opened itself here, so such an open fails
// with ERROR_CANTOPEN.
inline constexpr DWORD FILE_FLAG_OPEN_REPARSE_POINT = 0x00200000;
inline constexpr DWORD FILE_BEGIN = 0;
inline constexpr DWORD FILE_CURRENT = 1;
inline constexpr DWORD FILE_END = 2;

// The locks an open holds to keep its access and sharing mode, given up when it goes.
class SharingLock {
 public:
  SharingLock() = default;
  SharingLock(UniqueFd locks, off_t firstByte, unsigned generation);
  SharingLock(SharingLock&& other) noexcept = default;
  SharingLock& operator=(SharingLock&& other) noexcept;
  ~SharingLock();
  explicit operator bool() const { return static_cast<bool>(locks_); }

 private:
  UniqueFd locks_;
  off_t firstByte_ = 0;
  unsigned generation_ = 0;  // of the spare descriptions when taken: a forked copy or another machine root has others
};

// The locks an open of the file at fd takes to keep its access and sharing mode (GENERIC_ and FILE_SHARE_
// flags), held until the lock returned goes; an empty one with the last error set
// (ERROR_SHARING_VIOLATION when another open's excludes it).
SharingLock TakeSharingLock(int fd, DWORD access, DWORD shareMode);

class FileHandle {
 public:
  ~FileHandle();
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  // False with the last error set on failure; bytesRead 0 at the end of the file.
  bool Read(void* buffer, std::uint64_t count, std::uint64_t& bytesRead);
  bool Write(const void* buffer, std::uint64_t count);
  bool Seek(std::int64_t offset, DWORD origin, std::uint64_t* newPosition = nullptr);
  bool GetSize(std::uint64_t& size) const;
  bool GetIdentity(FileIdentity& identity) const;
  bool SetEndOfFile();
  bool SetLastWriteTime(FileTimeValue time);
  bool Flush();
  int NativeDescriptor() const { return fd_; }

 private:
  friend std::unique_ptr<FileHandle> CreateFile(std::string_view, DWORD, DWORD, DWORD, DWORD);
  explicit FileHandle(int fd) : fd_(fd) {}
  int fd_;
  FileIdentity identity_;
  SharingLock sharing_;
};

using HFILE = std::unique_ptr<FileHandle>;

// Null with the last error set (ERROR_SHARING_VIOLATION when another open's sharing forbids this one).
HFILE CreateFile(std::string_view path, DWORD access, DWORD shareMode, DWORD disposition,
                 DWORD flagsAndAttributes = 0);

}  // namespace win
