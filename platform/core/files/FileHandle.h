#pragma once
// CreateFile and an open file, with the sharing modes of SharingLock.h.
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/core/files/AccessRights.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/SharingLock.h"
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
