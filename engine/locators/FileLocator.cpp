/*
 * Vets a name before it becomes part of a local path or mask.
 */
#include "engine/locators/FileLocator.h"

#include <algorithm>

#include "runtime/text/Format.h"

namespace quenor::engine {

std::string_view CheckedLocatorFileName(std::string_view Name, std::string_view What) {
  // Two dots are refused anywhere, so "a..b" fails while "a.b" passes; the unsigned cast keeps
  // UTF-8 bytes from counting as control characters.
  const bool bad = Name.empty() || Name.find_first_of("\\/:*?\"<>|") != std::string_view::npos ||
                   Name.find("..") != std::string_view::npos ||
                   std::any_of(Name.begin(), Name.end(), [](char c) { return static_cast<unsigned char>(c) < ' '; });
  if (bad) throw rt::Exception(rt::Format("Invalid %s \"%s\"", {What, Name}));
  return Name;
}

}  // namespace quenor::engine
