/*
 * Both lookups scan the table in order and stop at the first match, so an earlier entry wins over
 * a later duplicate.
 */
#include "platform/vcl/classes/IdentMap.h"

#include "platform/core/text/Text.h"

namespace vcl {

std::optional<int> IdentToInt(std::string_view ident, TIdentMap map) {
  for (const auto& entry : map)
    if (win::SameText(entry.Name, ident)) return entry.Value;
  return std::nullopt;
}

std::optional<std::string_view> IntToIdent(int value, TIdentMap map) {
  for (const auto& entry : map)
    if (entry.Value == value) return entry.Name;
  return std::nullopt;
}

}  // namespace vcl
