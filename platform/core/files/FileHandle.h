#pragma once
// CreateFile and an open file, with the sharing modes of SharingLock.h.
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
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

class FileHandle;
using HFILE = std::unique_ptr<FileHandle>;

struct NewFilesFolder;
// Where a new file made without a name was made: its folder, open, the path it was made for and its name in
// that folder, so that naming it there walks no path again.
struct NewFilePlace {
  std::shared_ptr<const NewFilesFolder> folder;
  std::string path;
  std::string name;
};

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
  // Whether the open holds a regular file, not a folder, pipe, socket or device: a reader of a file's content
  // asks before it trusts a read's end or size.
  bool IsRegularFile() const { return regular_; }
  bool SetEndOfFile();
  bool SetLastWriteTime(FileTimeValue time);
  bool Flush();
  int NativeDescriptor() const { return fd_; }

 private:
  friend HFILE CreateFile(std::string_view, DWORD, DWORD, DWORD, DWORD);
  friend HFILE CreateUnnamedFile(std::string_view, DWORD, bool);
  friend bool NameNewFile(FileHandle&, std::string_view, bool);
  explicit FileHandle(int fd) : fd_(fd) {}
  int fd_;
  FileIdentity identity_;
  bool regular_ = false;
  SharingLock sharing_;
  // A new file's name of its own until NameNewFile gives it its name, where the file system cannot make
  // one without a name: it goes with the handle if never named.
  std::string temporary_;
  NewFilePlace place_;
};

// Null with the last error set (ERROR_SHARING_VIOLATION when another open's sharing forbids this one). The
// open never waits: a pipe no one writes or reads is opened (or refused) at once, and reads and writes of
// anything but a regular file never wait either.
HFILE CreateFile(std::string_view path, DWORD access, DWORD shareMode, DWORD disposition,
                 DWORD flagsAndAttributes = 0);

// A new file, for reading and writing, in the folder of path but without a name until NameNewFile gives it
// path: a process that ends before leaves nothing there, and the file's identity is known before it can be
// seen. Where the file system cannot make a file without a name it gets a writer's temporary name beside
// path (WriterTemporary.h), which the clean-up of a killed writer's temporaries takes. onlyNew: fails with
// ERROR_FILE_EXISTS when something stands at path in any case of it. Null with the last error set.
HFILE CreateUnnamedFile(std::string_view path, DWORD shareMode, bool onlyNew);
// Gives such a file the name path: only where nothing stands at it in any case (ERROR_FILE_EXISTS), or
// in place of what stands there as MoveFileEx with MOVEFILE_REPLACE_EXISTING does. False with the last
// error set; the file keeps no name then.
bool NameNewFile(FileHandle& file, std::string_view path, bool mayReplace);

}  // namespace win
