#pragma once
// The Windows file API over the host file system: Windows paths in, Win32 results out (false or
// INVALID_FILE_ATTRIBUTES with the last error set). The read-only attribute is the absence of write bits,
// and it is honoured as Windows does even when the process could write anyway (as root).
#include <sys/types.h>

#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/system/LastError.h"

namespace win {

inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x1;
inline constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x2;
inline constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x4;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr DWORD FILE_ATTRIBUTE_REPARSE_POINT = 0x400;
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

inline constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
inline constexpr DWORD MOVEFILE_COPY_ALLOWED = 0x2;
inline constexpr DWORD MOVEFILE_DELAY_UNTIL_REBOOT = 0x4;
inline constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x8;

// File times are FILETIME values: 100-ns intervals since 1601-01-01 UTC.
using FileTimeValue = std::uint64_t;

struct FileAttributeData {
  DWORD attributes = 0;
  FileTimeValue creationTime = 0;
  FileTimeValue lastAccessTime = 0;
  FileTimeValue lastWriteTime = 0;
  std::uint64_t size = 0;
};

// Which file an entry is, whatever its name: a file that takes the name later is another one.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};
// Of the entry at the path, a link not followed; false with the last error set when there is none.
bool GetFileIdentity(std::string_view path, FileIdentity& identity);

DWORD GetFileAttributes(std::string_view path);
bool GetFileAttributesEx(std::string_view path, FileAttributeData& data);
// The same of the entry name in the folder open at folder, as a listing of that folder has it: a host name
// may hold "\", which a Windows path would split.
bool GetFileAttributesAt(int folder, const std::string& name, FileAttributeData& data);
// Only READONLY changes anything here; NORMAL clears it. A mode changes only on a file whose one name is the
// path's (InPlace.h): a file another name also holds (another program's hard link) stays as it is, and the path
// gets a copy of its own with the attributes asked. Any other file the name does not hold alone is refused
// with ERROR_ACCESS_DENIED, saying why.
bool SetFileAttributes(std::string_view path, DWORD attributes);
// The permissions that stand for attributes on a file of mode: READONLY takes every write bit away, its
// absence gives the owner's back.
mode_t ModeOfAttributes(mode_t mode, DWORD attributes);

bool CopyFile(std::string_view source, std::string_view target, bool failIfExists);
// A second name for an existing file, sharing its data: ERROR_NOT_SAME_DEVICE across filesystems,
// ERROR_ALREADY_EXISTS when the name is taken.
bool CreateHardLink(std::string_view fileName, std::string_view existingFileName);
bool MoveFile(std::string_view source, std::string_view target);
// MOVEFILE_DELAY_UNTIL_REBOOT is refused with ERROR_NOT_SUPPORTED: nothing reboots here.
bool MoveFileEx(std::string_view source, std::string_view target, DWORD flags);
bool DeleteFile(std::string_view path);
// DeleteFile of a file whatever its read-only attribute: a deletion here needs no right to write the file, so
// none is given it first (another name of the file keeps its mode).
bool DeleteFileEvenIfReadOnly(std::string_view path);
bool CreateDirectory(std::string_view path);
// A folder only its owner can enter (mode 0700 from the start), for extracted payloads and download caches.
bool CreatePrivateDirectory(std::string_view path);
bool RemoveDirectory(std::string_view path);
// Lets the host start the file as a program (Windows starts any ".exe"; a copy taken out of an archive
// carries no such right here). Adds the execute bits wherever the read bits are; a file that has them is
// left as it is. Only a file whose one name is the path's is changed: any other is refused with
// ERROR_ACCESS_DENIED, saying why.
bool MakeFileExecutable(std::string_view path);
// The same of the file open at fd, which its opener wrote or proved its own.
bool MakeOpenFileExecutable(int fd);
// Only a file whose one name is the path's, as MakeFileExecutable.
bool SetFileLastWriteTime(std::string_view path, FileTimeValue time);
// A symbolic link standing for a junction; the target is a Windows path.
bool CreateSymbolicLink(std::string_view link, std::string_view target, bool isDirectory);

bool FileExists(std::string_view path);
bool DirectoryExists(std::string_view path);

struct DiskSpace {
  std::uint64_t freeBytesAvailable = 0;
  std::uint64_t totalBytes = 0;
  std::uint64_t totalFreeBytes = 0;
};
// For a missing folder, the nearest existing parent is measured, as the drive would be.
bool GetDiskFreeSpaceEx(std::string_view path, DiskSpace& space);

// FILETIME <-> host clock.
FileTimeValue FileTimeFromUnixNanoseconds(std::int64_t nanoseconds);
std::int64_t UnixNanosecondsFromFileTime(FileTimeValue time);
// The futimens/utimensat times that set the modification time and leave the access time as it is.
std::array<timespec, 2> ModificationTimeOnly(FileTimeValue time);

}  // namespace win
