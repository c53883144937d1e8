#pragma once
// The one place where a Windows path becomes a host path and back.
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace win {

namespace fs = std::filesystem;

// "C:\Users\x" -> <root>/drive_c/Users/x. Accepts "\" and "/" separators, the "\\?\" and "\\?\UNC\"
// prefixes and UNC paths (<root>/unc/<server>/<share>/...); "." and ".." are resolved by name and
// never climb above the drive root; a host absolute path ("/...") passes through unchanged, and a
// relative path stays relative. Each existing folder level is matched without regard to case when
// the exact name is missing, so trees made on Windows are found.
fs::path ToHostPath(std::string_view windowsPath);

// What ToHostPath learnt of the path's last name on the way, so a caller need not look again.
struct HostPathEntry {
  enum class State { Unknown, Exists, Missing } state = State::Unknown;
  struct stat entry {};   // for Exists: the name's own status (a link is not followed)
  struct stat folder {};  // for Missing: the status of the folder that lacks the name
};
// Missing means the folder exists and holds no such name in any case.
// lastNameNew: the caller is about to make the last name and fails if it is taken, so the folder's listing
// answers for it without a look at the name itself; a name found there is left Unknown.
fs::path ToHostPath(std::string_view windowsPath, HostPathEntry& found, bool lastNameNew = false);

// The Windows form of a host path: paths inside a drive folder become "X:\...", others keep their
// host form.
std::string ToWindowsPath(const fs::path& hostPath);

// A host name may hold "\", which no Windows name can and which would read as a separator: listings
// show each as U+F05C, a private-use character, and paths turn that back into the host's "\". So such a
// name stays one name, inside its folder.
inline constexpr std::string_view kHostBackslash = "\xEF\x81\x9C";
std::string ToWindowsName(std::string_view hostName);
// Whether a name is a plain name of its folder: not empty, "." nor "..", and holding no separator, nor the
// stand-in for a host's "\" (a name that would climb out on Windows).
bool IsSingleName(std::string_view name);

// True for "X:\..." / "X:/..." / "\\server\..." / "\\?\..." forms.
bool IsWindowsAbsolutePath(std::string_view path);

}  // namespace win
