/*
 * Answers questions about files and folders on top of the platform's file calls: whether a folder
 * could be made, how large a file is, which version a program carries and which files a tree
 * holds. The functions keep no state between calls. Failures differ by function: folder creation
 * and size turn them into a plain result, while the version functions raise when the file cannot
 * be opened.
 */
#include "runtime/files/FileHelpers.h"

#include "platform/core/files/FileHandle.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/FindFiles.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/ProgramVersionResource.h"

namespace rt {

bool ForceFoldersChecked(std::string_view folder) {
  try {
    ForceFolders(folder);
  } catch (const std::exception&) {
  }
  // The disk decides, not the exception: a folder that is there after a failed attempt counts as
  // success.
  return FolderExists(folder);
}

std::string ExpandLongPathName(std::string_view path) { return std::string(path); }

std::uint64_t GetFileSizeByFind(std::string_view pathOrMask) {
  win::FindData data;
  auto find = win::FindFirstFile(pathOrMask, data);
  return find ? data.size : 0;
}

std::uint64_t GetFileVersion(std::string_view fileName) {
  auto file = win::CreateFile(fileName, win::GENERIC_READ, win::FILE_SHARE_READ | win::FILE_SHARE_WRITE,
                              win::OPEN_EXISTING);
  if (!file) RaiseLastOSError();
  return ReadFixedFileVersion(*file).value_or(0);
}

std::uint16_t GetFileMajorVersion(std::string_view fileName) {
  return static_cast<std::uint16_t>(GetFileVersion(fileName) >> 48);
}

void ListFiles(std::string_view folder, bool recursive, std::vector<std::string>& list) {
  std::string base = IncludeTrailingPathDelimiter(folder);
  // Sub-folders wait here until the listing has ended, which puts a folder's own files ahead of
  // those below it.
  std::vector<std::string> folders;
  win::FindData data;
  for (auto find = win::FindFirstFile(base + "*.*", data); find;) {
    if (data.fileName != "." && data.fileName != "..") {
      // A link to a folder is neither a file nor a folder of this tree: what it leads to may be anywhere,
      // and callers delete or pack what is listed.
      if (!(data.attributes & win::FILE_ATTRIBUTE_DIRECTORY)) list.push_back(base + data.fileName);
      else if (!(data.attributes & win::FILE_ATTRIBUTE_REPARSE_POINT)) folders.push_back(base + data.fileName);
    }
    if (!win::FindNextFile(*find, data)) break;
  }
  if (recursive)
    for (const auto& sub : folders) ListFiles(sub, true, list);
}

}  // namespace rt
