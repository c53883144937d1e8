#pragma once
#include <string>
#include <string_view>

namespace rt {

// head = the text before the first separator (case-sensitive) and text = what follows it; without the
// separator (or with an empty one), head = the whole text and text becomes empty.
void SplitFirst(std::string& text, std::string_view separator, std::string& head);

}  // namespace rt
