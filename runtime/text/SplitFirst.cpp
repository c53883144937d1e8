/*
 * Cuts the first field off a text in place, so repeated calls walk through it: "a|b|c" gives "a"
 * and leaves "b|c".
 */
#include "runtime/text/SplitFirst.h"

namespace rt {

void SplitFirst(std::string& text, std::string_view separator, std::string& head) {
  auto at = separator.empty() ? std::string::npos : text.find(separator);
  if (at == std::string::npos) {
    head = std::move(text);
    // A moved-from string has unspecified content, so it is emptied explicitly.
    text.clear();
    return;
  }
  head = text.substr(0, at);
  text.erase(0, at + separator.size());
}

}  // namespace rt
