/*
 * Cuts a string at its first separator; an empty separator counts as not found.
 */
#include "controls/basic/StringHelpers.h"

namespace xp {

void SplitFirst(std::string& s, std::string_view separator, std::string& head) {
  auto at = separator.empty() ? std::string::npos : s.find(separator);
  if (at == std::string::npos) {
    head = std::move(s);
    s.clear();
    return;
  }
  head = s.substr(0, at);
  s.erase(0, at + separator.size());
}

}  // namespace xp
