#include "engine/ArchiveEntryName.h"

namespace quenor::engine {

bool IsContainedEntryName(std::string_view Name) {
  if (!Name.empty() && (Name[0] == '\\' || Name[0] == '/')) return false;
  // A drive letter, or any colon at all: Windows names cannot hold one except after a drive letter.
  if (Name.find(':') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (start <= Name.size()) {
    std::size_t end = Name.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = Name.size();
    if (Name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace quenor::engine
