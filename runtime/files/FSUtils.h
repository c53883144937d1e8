#pragma once
// File and folder operations on paths of any length (each adds the long-path prefix itself), path
// joining, special folders, temporary names, hidden processes and the long-path listing.
//
// Failures raise Exception with the operating-system error text ("System Error.  Code: %d.\r\n" and
// the system's message), CR LF and the path as the caller gave it; operations on two paths end with
// the source, " to " and the target.
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/text/DateTime.h"
#include "platform/core/files/FindFiles.h"
#include "platform/core/system/LastError.h"

namespace rt {

class TProtectedFolders;

struct Path {
  // Exactly one "\" at the seam; an empty part gives the other one.
  static std::string Combine(std::string_view path1, std::string_view path2);
  static std::string Combine(std::string_view path1, std::string_view path2, std::string_view path3);
  static std::string Combine(std::string_view path1, std::string_view path2, std::string_view path3,
                             std::string_view path4);
};

// "\\?\" for a local path, "\\?\UNC\" for "\\server\share"; a prefixed path stays as it is.
std::string AddLongPathPrefix(std::string_view path);
std::string RemoveLongPathPrefix(std::string_view path);
// Without the long-path prefix and the trailing "\": the one form a path is compared, kept and shown in.
std::string BarePath(std::string_view path);

// Writes the whole file through a temporary beside it renamed over it, so that a killed process never
// leaves it empty or half written; every file the installer rewrites goes through here.
void WriteFileReplacing(std::string_view fileName, std::string_view bytes);
// Overwrites the target, also a read-only one.
void CopyFileOverwrite(std::string_view source, std::string_view target);
// Clears the attributes first; a missing file is an error.
void ForceDeleteFile(std::string_view fileName);
// A missing file or folder is no error; a read-only file is deleted all the same.
void DeleteFileIfExists(std::string_view fileName);
void MoveFileChecked(std::string_view source, std::string_view target);
std::uint64_t FileSizeByName(std::string_view fileName);
// The time is taken as UTC, without conversion, both ways.
void SetFileModifiedTime(std::string_view fileName, win::TDateTime time);
win::TDateTime GetFileModifiedTime(std::string_view fileName);

// An existing folder is an error.
void CreateFolder(std::string_view folder);
// A folder that is there already, or that another process makes at the same moment, is success; a file
// of that name or a missing parent is the path error.
void CreateFolderIfMissing(std::string_view folder);
bool FolderExists(std::string_view path);
// Removes an empty folder.
void RemoveFolder(std::string_view folder);
// Creates the folder and its missing parents; an empty path raises "Empty folders are not allowed". A parent
// that another run's clean-up takes away meanwhile is made again, so two runs started together both start.
void ForceFolders(std::string_view folder);
// ForceFolders for callers that may race each other.
void ForceFoldersSerialized(std::string_view folder);

// Copies the files of source that match mask (recursing into the sub-folders it matches too) into
// target; 0, or the listing's error code (2 when nothing matches). cancel is read as a folder is entered.
// Links to folders are not entered.
int CopyFolder(std::string_view source, std::string_view target, std::string_view mask,
               const std::atomic<bool>* cancel, bool deleteFirst, bool recurse);
// Deletes everything below the folder. Links are removed, never followed; a protected folder (see
// IsSafeToDelete) raises ESanityCheck; a folder whose real path leads out of the machine is logged and
// left (StaysInMachine), by these and the other deletes of folders.
void DeleteFolderContents(std::string_view folder, const std::atomic<bool>* cancel = nullptr);
// DeleteFolderContents, then the folder itself unless cancelled.
void DeleteFolderTree(std::string_view folder, const std::atomic<bool>* cancel = nullptr);
// The same against a reading of the protected folders taken once for many trees.
void DeleteFolderTree(std::string_view folder, const TProtectedFolders& protectedFolders);
void DeleteFolderIfExists(std::string_view folder, const std::atomic<bool>* cancel = nullptr);

// True when the file exists and cannot be opened for exclusive writing.
bool IsFileLocked(std::string_view fileName);
// attributes: the file's, just read by the caller (GetFileAttributes), which spares reading them again.
bool IsFileLocked(std::string_view fileName, win::DWORD attributes);
// Never raises.
void ClearReadOnlyAttribute(std::string_view fileName);
std::vector<std::uint8_t> ReadFileBytes(std::string_view fileName);

// Special folders without a trailing "\", empty when unknown. user names the account whose folder is
// asked (the stand-in for a user token; empty: the calling user).
std::string GetSpecialFolder(int csidl);
std::string GetSpecialFolderForUser(int csidl, std::string_view user);
std::string GetCommonAppDataFolder();
std::string GetCommonDocumentsFolder();
std::string GetCommonStartMenuFolder();
std::string GetAppDataFolder(std::string_view user = {});
std::string GetLocalAppDataFolder(std::string_view user = {});
std::string GetProgramFilesFolder();
std::string GetWindowsFolder();
std::string GetSystemFolder();
std::string GetMyDocumentsFolder();
// "ProgramFilesDir" of HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion in the 64-bit view; a value of
// another type gives GetProgramFilesFolder, a missing one the empty text.
std::string GetNativeProgramFilesFolder();

// The temporary folder with its trailing "\".
std::string GetTempFolder();
// GetTempFolder + "{GUID}.tmp"; no file is made.
std::string NewTempFileName();

// Starts "\"program\" parameters" hidden. With wait, waits up to timeoutMs (win::INFINITE: no limit);
// on time-out ends the process with code 1 and raises "Wait on the process timed out". Without wait the
// exit code is 0.
void RunProcess(std::string_view program, std::string_view parameters, std::string_view workFolder,
                win::DWORD timeoutMs, win::DWORD& exitCode, bool wait);
win::DWORD RunProcessAndWait(std::string_view program, std::string_view parameters, std::string_view workFolder,
                             bool wait = true);

// The long-path listing: FindFirst/FindNext/FindClose that return the Win32 code of the failing call
// (ERROR_NO_MORE_FILES at the end). Entries with hidden, system or directory attributes that
// `attributes` does not ask for are passed over.
inline constexpr win::DWORD faReadOnly = 0x01;
inline constexpr win::DWORD faHidden = 0x02;
inline constexpr win::DWORD faSysFile = 0x04;
inline constexpr win::DWORD faDirectory = 0x10;
inline constexpr win::DWORD faArchive = 0x20;
inline constexpr win::DWORD faSymLink = 0x400;
inline constexpr win::DWORD faAnyFile = 0x1FF;

struct TSearchRecLong {
  std::uint64_t Size = 0;
  win::DWORD Attr = 0;
  std::string Name;
  win::DWORD ExcludeAttr = 0;
  win::HFIND FindHandle;
  win::FindData FindData;
};

win::DWORD FindFirstLong(std::string_view path, win::DWORD attributes, TSearchRecLong& rec);
win::DWORD FindNextLong(TSearchRecLong& rec);
void FindCloseLong(TSearchRecLong& rec);

}  // namespace rt
