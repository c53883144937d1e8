#pragma once
// Named integer constants (colours, cursors, character sets, modal results) as form files write them.
#include <optional>
#include <span>
#include <string_view>

namespace vcl {

struct TIdentMapEntry {
  int Value;
  std::string_view Name;
};
using TIdentMap = std::span<const TIdentMapEntry>;

// Names compare without regard to case.
std::optional<int> IdentToInt(std::string_view ident, TIdentMap map);
std::optional<std::string_view> IntToIdent(int value, TIdentMap map);

}  // namespace vcl
