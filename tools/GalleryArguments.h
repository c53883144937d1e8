#pragma once
// The picture galleries' arguments: folders and page names, never options, except those a gallery names.
// Anything else that starts with "-" (a "--help", a mistyped option) is refused before a picture is made.
#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string_view>

namespace gallery {

// True when every argument after the program's name is a plain one or among Known; otherwise prints the
// usage text on standard error (the gallery's main then ends with exit code 2).
inline bool ArgumentsKnown(int argc, char** argv, const char* Usage, std::initializer_list<std::string_view> Known = {}) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with("-") && std::find(Known.begin(), Known.end(), argument) == Known.end()) {
      std::fprintf(stderr, "Unknown option: %s\n%s", argv[i], Usage);
      return false;
    }
  }
  return true;
}

}  // namespace gallery
