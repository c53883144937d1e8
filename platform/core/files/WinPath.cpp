#include "platform/core/files/WinPath.h"

#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "platform/core/files/FolderCaseIndex.h"
#include "platform/core/files/MachineRoot.h"
#include "platform/core/text/Text.h"

namespace win {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The names between separators, as views into the path.
std::vector<std::string_view> SplitComponents(std::string_view rest) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= rest.size(); ++i) {
    if (i < rest.size() && !IsSeparator(rest[i])) continue;
    if (i > start) parts.push_back(rest.substr(start, i - start));
    start = i + 1;
  }
  return parts;
}

// Resolves "." and ".." by name; ".." at the top stays at the top, as on Windows.
std::vector<std::string_view> Normalize(std::vector<std::string_view> parts) {
  if (std::none_of(parts.begin(), parts.end(), [](std::string_view part) { return part == "." || part == ".."; }))
    return parts;
  std::vector<std::string_view> out;
  for (std::string_view part : parts) {
    if (part == ".") continue;
    if (part == "..") {
      if (!out.empty()) out.pop_back();
      continue;
    }
    out.push_back(part);
  }
  return out;
}

// The host's form of names that hold kHostBackslash; storage owns the rewritten ones.
void ToHostNames(std::vector<std::string_view>& parts, std::vector<std::string>& storage) {
  for (std::string_view& part : parts) {
    if (part.find(kHostBackslash) == std::string_view::npos) continue;
    // Views into storage must not move as it grows.
    if (storage.capacity() < parts.size()) storage.reserve(parts.size());
    std::string& name = storage.emplace_back(part);
    for (std::size_t at = 0; (at = name.find(kHostBackslash, at)) != std::string::npos; ++at)
      name.replace(at, kHostBackslash.size(), "\\");
    part = name;
  }
}

// Appends each component, taking an existing entry that differs only in case when the exact one is
// missing. Once a level does not exist the rest is appended as given.
fs::path AppendResolvingCase(fs::path base, std::vector<std::string_view> parts, HostPathEntry& found,
                             bool lastNameNew) {
  if (parts.empty()) return base;
  std::vector<std::string> hostNames;
  ToHostNames(parts, hostNames);
  // The common cases cost one or two look-ups: the whole path exists as spelt, or all of it but the
  // last name (a file about to be made, whose folder's listing alone is asked when the caller says so).
  // The text is joined first: a path parses itself at each append.
  std::string joined = base.native();
  for (std::string_view part : parts) {
    if (!joined.empty() && joined.back() != '/') joined += '/';
    joined += part;
  }
  struct stat st;
  if (!lastNameNew && ::lstat(joined.c_str(), &st) == 0) {
    found.state = HostPathEntry::State::Exists;
    found.entry = st;
    return fs::path(std::move(joined));
  }
  fs::path whole(joined);
  fs::path parent = whole.parent_path();
  if (::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    auto onDisk = FolderCaseIndex::Shared().Find(parent, parts.back(), &st);
    if (!onDisk) {
      found.state = HostPathEntry::State::Missing;
      found.folder = st;
    }
    return onDisk ? parent / *onDisk : whole;
  }
  bool resolving = true;
  for (std::string_view part : parts) {
    if (resolving) {
      fs::path exact = base / part;
      if (::lstat(exact.c_str(), &st) == 0) {
        base = std::move(exact);
        continue;
      }
      if (auto onDisk = FolderCaseIndex::Shared().Find(base, part)) {
        base /= *onDisk;
        continue;
      }
      resolving = false;
    }
    base /= part;
  }
  return base;
}

}  // namespace

std::string ToWindowsName(std::string_view hostName) {
  std::string name(hostName);
  for (std::size_t at = 0; (at = name.find('\\', at)) != std::string::npos; at += kHostBackslash.size())
    name.replace(at, 1, kHostBackslash);
  return name;
}

bool IsSingleName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/") == std::string_view::npos &&
         name.find(kHostBackslash) == std::string_view::npos;
}

bool IsWindowsAbsolutePath(std::string_view path) {
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) return true;
  return path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == ':' && IsSeparator(path[2]);
}

fs::path ToHostPath(std::string_view path) {
  HostPathEntry ignored;
  return ToHostPath(path, ignored);
}

fs::path ToHostPath(std::string_view path, HostPathEntry& found, bool lastNameNew) {
  found = {};
  if (path.empty()) return {};
  // A host absolute path: one forward slash, not a "//" UNC form. Windows code joins names onto it with
  // "\", so both separators count here too.
  if (path[0] == '/' && !(path.size() > 1 && IsSeparator(path[1]))) {
    std::string host;
    for (std::string_view part : SplitComponents(path)) (host += '/') += part;
    return fs::path(host.empty() ? "/" : std::move(host));
  }

  if (path.starts_with("\\\\?\\") || path.starts_with("//?/")) {
    std::string_view rest = path.substr(4);
    if (rest.size() >= 4 && StartsText("UNC", rest.substr(0, 3)) && IsSeparator(rest[3]))
      return ToHostPath("\\\\" + std::string(rest.substr(4)), found, lastNameNew);
    return ToHostPath(rest, found, lastNameNew);
  }

  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    auto parts = Normalize(SplitComponents(path.substr(2)));
    return AppendResolvingCase(MachineRoot::Get() / "unc", std::move(parts), found, lastNameNew);
  }

  if (path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == ':') {
    // "C:x" (drive-relative) is taken from the drive root; the system never forms it.
    auto parts = Normalize(SplitComponents(path.substr(2)));
    return AppendResolvingCase(MachineRoot::DriveFolder(path[0]), std::move(parts), found, lastNameNew);
  }

  if (IsSeparator(path[0])) {  // "\x": the root of the current drive, which is C:.
    auto parts = Normalize(SplitComponents(path));
    return AppendResolvingCase(MachineRoot::DriveFolder('C'), std::move(parts), found, lastNameNew);
  }

  fs::path relative;
  for (std::string_view part : SplitComponents(path)) relative /= part;
  return relative;
}

std::string ToWindowsPath(const fs::path& hostPath) {
  fs::path normal = hostPath.lexically_normal();
  auto tryBase = [&](const fs::path& base, const std::string& prefix, std::string& out) {
    auto rel = normal.lexically_relative(base);
    if (rel.empty() || *rel.begin() == "..") return false;
    out = prefix;
    bool first = true;
    for (const auto& part : rel) {
      if (part == ".") continue;
      if (!first || prefix.back() != '\\') out += '\\';
      out += ToWindowsName(part.string());
      first = false;
    }
    return true;
  };
  std::string out;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (tryBase(MachineRoot::DriveFolder(letter), std::string(1, letter) + ":\\", out)) return out;
  }
  if (tryBase(MachineRoot::Get() / "unc", "\\\\", out)) return out;
  return hostPath.string();
}

}  // namespace win
