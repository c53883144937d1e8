#include "engine/archives/ArchiveEntryName.h"

#include "platform/core/files/Files.h"
#include "runtime/files/FSUtils.h"

namespace quenor::engine {

bool IsContainedEntryName(std::string_view Name) {
  if (!Name.empty() && (Name[0] == '\\' || Name[0] == '/')) return false;
  // A drive letter, or any colon at all: Windows names cannot hold one except after a drive letter.
  if (Name.find(':') != std::string_view::npos) return false;
  // Every file of a product is checked before it is removed, and few names hold "..": only those are
  // taken apart.
  if (Name.find("..") == std::string_view::npos) return true;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= Name.size(); ++i) {
    const char c = i < Name.size() ? Name[i] : '\\';
    if (c != '\\' && c != '/') continue;
    if (i - start == 2 && Name[start] == '.' && Name[start + 1] == '.') return false;
    start = i + 1;
  }
  return true;
}

std::string FindLinkBelow(std::string_view Folder, std::string_view Name) {
  std::string path(Folder);
  std::size_t start = 0;
  while (start < Name.size()) {
    std::size_t end = Name.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = Name.size();
    const std::string_view part = Name.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    path = rt::Path::Combine(path, part);
    const win::DWORD attributes = win::GetFileAttributes(rt::AddLongPathPrefix(path));
    // What does not exist yet is made by the extraction itself, so nothing further down exists either.
    if (attributes == win::INVALID_FILE_ATTRIBUTES) return {};
    if (attributes & win::FILE_ATTRIBUTE_REPARSE_POINT) return rt::RemoveLongPathPrefix(path);
  }
  return {};
}

}  // namespace quenor::engine
