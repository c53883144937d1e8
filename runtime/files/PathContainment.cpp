#include "runtime/files/PathContainment.h"

#include <filesystem>

#include "platform/core/files/WinPath.h"

namespace rt {

namespace {

namespace fs = std::filesystem;

bool Resolve(std::string_view windowsPath, fs::path& resolved) {
  const fs::path host = win::ToHostPath(windowsPath);
  if (host.empty()) return false;
  std::error_code ec;
  resolved = fs::weakly_canonical(host, ec);
  return !ec;
}

}  // namespace

bool ResolvesInside(std::string_view path, std::string_view folder) {
  fs::path target, base;
  if (!Resolve(path, target) || !Resolve(folder, base)) return false;
  const fs::path relative = target.lexically_relative(base);
  return !relative.empty() && *relative.begin() != "..";
}

bool IsSingleName(std::string_view name) { return win::IsSingleName(name); }

}  // namespace rt
