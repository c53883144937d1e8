/*
 * Cuts the member list that VCL_ENUM records into trimmed names, whose positions serve as the
 * enumeration values.
 */
#include "platform/vcl/classes/Enum.h"

namespace vcl::detail {

std::vector<std::string_view> SplitIdentifierList(std::string_view list) {
  std::vector<std::string_view> identifiers;
  while (!list.empty()) {
    auto comma = list.find(',');
    std::string_view item = list.substr(0, comma);
    auto first = item.find_first_not_of(" \t\r\n");
    auto last = item.find_last_not_of(" \t\r\n");
    // A blank item still takes a slot. The views point into `list`, which must outlive them.
    identifiers.push_back(first == std::string_view::npos ? std::string_view() : item.substr(first, last - first + 1));
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return identifiers;
}

}  // namespace vcl::detail
