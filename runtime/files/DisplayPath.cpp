/*
 * Tells a host path by its single leading "/" and rebuilds it with one "/" for each run of
 * separators.
 */
#include "runtime/files/DisplayPath.h"

namespace rt {

std::string DisplayPath(std::string_view path) {
  std::string_view rest = path.starts_with("\\\\?\\") ? path.substr(4) : path;
  const auto separator = [](char c) { return c == '/' || c == '\\'; };
  if (rest.empty() || rest[0] != '/' || (rest.size() > 1 && separator(rest[1]))) return std::string(path);
  std::string host;
  // For example, "\\?\/opt\app//x" gives "/opt/app/x".
  for (char c : rest) {
    if (!separator(c)) host += c;
    else if (host.empty() || host.back() != '/') host += '/';
  }
  return host;
}

}  // namespace rt
