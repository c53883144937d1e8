#include "runtime/files/FSUtils.h"

#include <mutex>

#include "platform/core/files/BeneathError.h"
#include "platform/core/files/EnsureDirectory.h"
#include "platform/core/files/FileHandle.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/ReplaceFile.h"
#include "platform/core/files/WinPath.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/FileNames.h"
#include "runtime/text/Format.h"
#include "runtime/files/PathError.h"

namespace rt {

std::string Path::Combine(std::string_view path1, std::string_view path2) {
  if (path2.empty()) return std::string(path1);
  if (path1.empty()) return std::string(path2);
  const bool endsWithSlash = path1.back() == '\\';
  const bool startsWithSlash = path2.front() == '\\';
  if (endsWithSlash && startsWithSlash) path2.remove_prefix(1);
  const bool separator = !endsWithSlash && !startsWithSlash;
  // One allocation: keys and paths of every file of a product are joined here.
  std::string combined;
  combined.reserve(path1.size() + (separator ? 1 : 0) + path2.size());
  combined.append(path1);
  if (separator) combined += '\\';
  combined.append(path2);
  return combined;
}

std::string Path::Combine(std::string_view path1, std::string_view path2, std::string_view path3) {
  return Combine(Combine(path1, path2), path3);
}

std::string Path::Combine(std::string_view path1, std::string_view path2, std::string_view path3,
                          std::string_view path4) {
  return Combine(Combine(path1, path2, path3), path4);
}

std::string AddLongPathPrefix(std::string_view path) {
  if (path.starts_with("\\\\?")) return std::string(path);
  if (path.starts_with("\\\\")) return "\\\\?\\UNC\\" + std::string(path.substr(2));
  return "\\\\?\\" + std::string(path);
}

std::string BarePath(std::string_view path) { return ExcludeTrailingPathDelimiter(RemoveLongPathPrefix(path)); }

std::string RemoveLongPathPrefix(std::string_view path) {
  if (!path.starts_with("\\\\?")) return std::string(path);
  if (path.starts_with("\\\\?\\UNC\\")) return "\\\\" + std::string(path.substr(8));
  if (path.starts_with("\\\\?\\")) return std::string(path.substr(4));
  return std::string(path);
}

void WriteFileReplacing(std::string_view fileName, std::string_view bytes) {
  if (!win::ReplaceFileContents(win::ToHostPath(fileName), bytes)) RaisePathError(fileName);
}

void CopyFileOverwrite(std::string_view source, std::string_view target) {
  std::string from = AddLongPathPrefix(source);
  std::string to = AddLongPathPrefix(target);
  if (win::CopyFile(from, to, false)) return;
  if (win::GetLastError() == win::ERROR_ACCESS_DENIED) {
    win::SetFileAttributes(to, win::FILE_ATTRIBUTE_NORMAL);
    if (win::CopyFile(from, to, false)) return;
  }
  RaisePathError(source, target);
}

// A deletion here needs no right to write the file: the read-only attribute is not cleared first, so that no
// other name of the file (another program's hard link) finds its mode changed, and a link goes as the link it is.
void ForceDeleteFile(std::string_view fileName) {
  if (!win::DeleteFileEvenIfReadOnly(AddLongPathPrefix(fileName))) RaisePathError(fileName);
}

void DeleteFileIfExists(std::string_view fileName) {
  std::string path = AddLongPathPrefix(fileName);
  if (win::DeleteFile(path)) return;
  win::DWORD code = win::GetLastError();
  if (code == win::ERROR_FILE_NOT_FOUND || code == win::ERROR_PATH_NOT_FOUND) return;
  if (code == win::ERROR_ACCESS_DENIED) {
    if (win::DeleteFileEvenIfReadOnly(path)) return;
    code = win::GetLastError();
  }
  RaisePathError(code, fileName);
}

void MoveFileChecked(std::string_view source, std::string_view target) {
  std::string from = AddLongPathPrefix(source);
  std::string to = AddLongPathPrefix(target);
  if (!win::MoveFile(from, to)) RaisePathError(from, to);
}

std::uint64_t FileSizeByName(std::string_view fileName) {
  win::FileAttributeData data;
  if (!win::GetFileAttributesEx(fileName, data)) RaisePathError(fileName);
  return data.size;
}

void SetFileModifiedTime(std::string_view fileName, win::TDateTime time) {
  auto fileTime = win::DateTimeToFileTime(time);
  if (!fileTime) RaisePathError(win::ERROR_INVALID_PARAMETER, fileName);
  auto file = win::CreateFile(AddLongPathPrefix(fileName), win::GENERIC_WRITE, 0, win::OPEN_EXISTING);
  if (!file || !file->SetLastWriteTime(*fileTime)) RaisePathError(fileName);
}

win::TDateTime GetFileModifiedTime(std::string_view fileName) {
  win::FileAttributeData data;
  if (!win::GetFileAttributesEx(AddLongPathPrefix(fileName), data)) RaisePathError(fileName);
  return win::FileTimeToDateTime(data.lastWriteTime);
}

void CreateFolder(std::string_view folder) {
  if (!win::CreateDirectory(AddLongPathPrefix(folder))) RaisePathError(folder);
}

void CreateFolderIfMissing(std::string_view folder) {
  if (!win::EnsureDirectory(AddLongPathPrefix(folder))) RaisePathError(folder);
}

bool FolderExists(std::string_view path) {
  win::DWORD attributes = win::GetFileAttributes(AddLongPathPrefix(path));
  return attributes != win::INVALID_FILE_ATTRIBUTES && (attributes & win::FILE_ATTRIBUTE_DIRECTORY);
}

void RemoveFolder(std::string_view folder) {
  if (!win::RemoveDirectory(AddLongPathPrefix(folder))) RaisePathError(folder);
}

namespace {

// Another run's clean-up at its end may take away a parent, empty as it then is, between this run's look
// at it and the making of the folder below it: the making starts again from the top, a few times.
constexpr int kForceFoldersTries = 8;

// Makes the missing folders from the top down. The first that could not be made, with the system's code
// as the last error; empty when all are there. Another process may make one between the look and the
// making (a double click starts two installers): that is success.
std::string MakeMissingFolders(const std::string& dir) {
  // A drive such as "C:" counts as existing.
  if (dir.size() <= 2 || FolderExists(dir)) return {};
  const std::string parent = ExtractFilePath(dir);
  if (parent == dir) return {};
  if (std::string failed = MakeMissingFolders(ExcludeTrailingPathDelimiter(parent)); !failed.empty()) return failed;
  return win::EnsureDirectory(AddLongPathPrefix(dir)) ? std::string() : dir;
}

}  // namespace

void ForceFolders(std::string_view folder) {
  if (folder.empty()) throw Exception("Empty folders are not allowed");
  const std::string dir = ExcludeTrailingPathDelimiter(folder);
  for (int tries = 1;; ++tries) {
    const std::string failed = MakeMissingFolders(dir);
    if (failed.empty()) return;
    if (win::GetLastError() != win::ERROR_PATH_NOT_FOUND || tries == kForceFoldersTries) RaisePathError(failed);
  }
}

void ForceFoldersSerialized(std::string_view folder) {
  static std::mutex lock;
  std::lock_guard guard(lock);
  ForceFolders(folder);
}

namespace {

void ClearReadOnlyAttribute(std::string_view fileName, win::DWORD attributes) {
  if (attributes == win::INVALID_FILE_ATTRIBUTES || (attributes & win::FILE_ATTRIBUTE_DIRECTORY)) return;
  if (attributes & win::FILE_ATTRIBUTE_READONLY)
    win::SetFileAttributes(fileName, attributes & ~win::FILE_ATTRIBUTE_READONLY);
}

}  // namespace

bool IsFileLocked(std::string_view fileName) {
  std::string path = AddLongPathPrefix(fileName);
  return IsFileLocked(path, win::GetFileAttributes(path));
}

bool IsFileLocked(std::string_view fileName, win::DWORD attributes) {
  if (attributes == win::INVALID_FILE_ATTRIBUTES) return false;
  std::string path = AddLongPathPrefix(fileName);
  ClearReadOnlyAttribute(path, attributes);
  // Asked of the sharing alone: the file is not opened to write, so no other name of it is.
  // A file the wall keeps the run from writing (it leads out of the machine) is not in use: the run
  // leaves it, and says so where it meets its folder.
  return !win::CanOpenToWriteAlone(path) && win::GetLastError() != win::kLeadsOutError;
}

void ClearReadOnlyAttribute(std::string_view fileName) {
  ClearReadOnlyAttribute(fileName, win::GetFileAttributes(fileName));
}

std::vector<std::uint8_t> ReadFileBytes(std::string_view fileName) {
  auto file = win::CreateFile(AddLongPathPrefix(fileName), win::GENERIC_READ, win::FILE_SHARE_READ,
                              win::OPEN_EXISTING);
  if (!file)
    throw Exception(Format("Cannot open file \"%s\". %s", {fileName, win::SysErrorMessage(win::GetLastError())}));
  std::uint64_t size = 0;
  if (!file->GetSize(size)) RaisePathError(fileName);
  std::vector<std::uint8_t> bytes(size);
  std::uint64_t done = 0;
  while (done < size) {
    std::uint64_t got = 0;
    if (!file->Read(bytes.data() + done, size - done, got)) RaisePathError(fileName);
    if (got == 0) break;
    done += got;
  }
  bytes.resize(done);
  return bytes;
}

namespace {

bool Accepts(const TSearchRecLong& rec, const win::FindData& data) { return (data.attributes & rec.ExcludeAttr) == 0; }

void Fill(TSearchRecLong& rec) {
  rec.Size = rec.FindData.size;
  rec.Attr = rec.FindData.attributes;
  rec.Name = rec.FindData.fileName;
}

}  // namespace

win::DWORD FindFirstLong(std::string_view path, win::DWORD attributes, TSearchRecLong& rec) {
  rec.ExcludeAttr = ~attributes & (faHidden | faSysFile | faDirectory);
  rec.FindHandle = win::FindFirstFile(AddLongPathPrefix(path), rec.FindData);
  if (!rec.FindHandle) return win::GetLastError();
  if (Accepts(rec, rec.FindData)) {
    Fill(rec);
    return win::ERROR_SUCCESS;
  }
  win::DWORD code = FindNextLong(rec);
  if (code != win::ERROR_SUCCESS) FindCloseLong(rec);
  return code;
}

win::DWORD FindNextLong(TSearchRecLong& rec) {
  if (!rec.FindHandle) return win::ERROR_INVALID_HANDLE;
  while (win::FindNextFile(*rec.FindHandle, rec.FindData)) {
    if (Accepts(rec, rec.FindData)) {
      Fill(rec);
      return win::ERROR_SUCCESS;
    }
  }
  return win::GetLastError();
}

void FindCloseLong(TSearchRecLong& rec) { win::FindClose(rec.FindHandle); }

}  // namespace rt
