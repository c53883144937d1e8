#pragma once
#include <string>
#include <string_view>

namespace xp {

// head = the text before the first separator and s = the text after it; without the separator,
// head = s and s becomes empty.
void SplitFirst(std::string& s, std::string_view separator, std::string& head);

}  // namespace xp
