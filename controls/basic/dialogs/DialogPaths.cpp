/*
 * Turns Windows-style paths into checked locations in the host folders that stand for the drives,
 * and lists and makes folders there. ResolveDialogPath works on the text first, then looks for the
 * drive, then follows links, and returns at the first failure with Error set. MakeFolder checks
 * the bare name, resolves the joined path and only then creates the folder. The folder and file
 * lists share ListEntries and differ in the test they hand to it.
 */
#include "controls/basic/dialogs/DialogPaths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/core/files/BeneathError.h"
#include "platform/core/files/FindFiles.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/MachineRoot.h"
#include "platform/core/files/WinPath.h"
#include "platform/core/text/Text.h"

namespace xp {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBadNameCharacters = "\\/:*?\"<>|";

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Compares whole path components, so /d/cx is not within /d/c although the text begins alike. The
// root itself counts as within.
bool IsWithin(const fs::path& path, const fs::path& root) {
  auto [end, ignored] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return end == root.end();
}

fs::path DriveOf(std::string_view windowsPath) { return win::MachineRoot::DriveFolder(windowsPath[0]); }

// Whether the host path, with every link on the way followed, stays in the drive's folder. A link whose
// target is missing counts as leading out: nothing can be made or read through it safely.
bool StaysOnDrive(const fs::path& host, const fs::path& drive) {
  std::error_code ec;
  // The drive's folder may itself be reached through a link, so both sides are made canonical
  // before they are compared.
  const fs::path driveReal = fs::canonical(drive, ec);
  if (ec) return false;
  fs::path probe = host;
  // Climbs to the nearest part that exists, so a path still to be made can be judged. For A/New/X
  // with only A on the disk, the probe goes from X to New to A, and A is then checked.
  while (!fs::exists(fs::status(probe, ec))) {
    // The exists test follows links and so reports a link with a missing target as absent;
    // symlink_status looks at the link itself.
    if (fs::is_symlink(fs::symlink_status(probe, ec))) return false;
    if (!probe.has_relative_path() || probe.parent_path() == probe) return false;
    probe = probe.parent_path();
  }
  const fs::path real = fs::canonical(probe, ec);
  return !ec && IsWithin(real, driveReal);
}

// The names of the entries of Folder that are (or lead, within the drive, to) what Wanted accepts.
template <typename Wanted>
std::vector<std::string> ListEntries(std::string_view folder, Wanted wanted) {
  std::vector<std::string> names;
  // Anything shorter than "C:\" names no folder and gives an empty list; this also guards the
  // first character that DriveOf reads.
  if (folder.size() < 3) return names;
  const fs::path host = win::ToHostPath(folder);
  const fs::path drive = DriveOf(folder);
  std::error_code ec;
  // A folder that cannot be opened gives an empty list, and an error on the way ends the loop with
  // the names found so far.
  for (fs::directory_iterator it(host, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code entryError;
    // The status is that of a link's target, so a link to a folder passes as a folder. The drive
    // check below is then needed for links only.
    const fs::file_status status = it->status(entryError);
    if (entryError || !wanted(status, it->path().filename().string())) continue;
    if (it->is_symlink(entryError) && !StaysOnDrive(it->path(), drive)) continue;
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return win::CompareText(a, b) < 0; });
  return names;
}

}  // namespace

TResolvedPath ResolveDialogPath(std::string_view typed, std::string_view base) {
  TResolvedPath result;
  std::string text(win::Trim(typed));
  std::replace(text.begin(), text.end(), '/', '\\');
  if (text.empty()) {
    result.Error = "Type the name of a folder.";
    return result;
  }
  // A drive without a backslash is read from its root: "C:A" and "C:\A" both give "C:\A".
  const bool hasDrive = text.size() >= 2 && IsLetter(text[0]) && text[1] == ':';
  if (!hasDrive) {
    // Network paths are refused, and so is relative text when the base is the list of drives and
    // has no drive letter to lend.
    if (text.starts_with("\\\\") || base.size() < 2) {
      result.Error = "\"" + std::string(win::Trim(typed)) + "\" is not a folder of this computer's drives.";
      return result;
    }
    // With the base "C:\B", "\A" becomes "C:\A" and "A" becomes "C:\B\A".
    text = text[0] == '\\' ? std::string(base.substr(0, 2)) + text : JoinPath(base, text);
  }
  // "." and ".." are taken by name and stop at the drive's root.
  std::vector<std::string> parts;
  // Starts after the drive letter and colon. Doubled and trailing backslashes give empty parts,
  // which are dropped.
  for (std::size_t at = 2; at <= text.size();) {
    std::size_t next = text.find('\\', at);
    if (next == std::string::npos) next = text.size();
    std::string part = text.substr(at, next - at);
    at = next + 1;
    if (part.empty() || part == ".") continue;
    // In "C:\A\..\..\B" the first ".." removes A, the second finds nothing to remove, and the
    // result is "C:\B".
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    // Refuses wildcards and a second colon; both kinds of slash have already been used up as
    // separators.
    if (part.find_first_of(kBadNameCharacters) != std::string::npos) {
      result.Error = "\"" + std::string(win::Trim(typed)) + "\" is not a valid path.";
      return result;
    }
    parts.push_back(std::move(part));
  }
  const char letter = win::AsciiUpper(text[0]);
  std::string path = std::string(1, letter) + ":\\";
  const fs::path drive = win::MachineRoot::DriveFolder(letter);
  std::error_code ec;
  if (!fs::is_directory(drive, ec)) {
    result.Error = "There is no drive " + std::string(1, letter) + ": on this computer.";
    return result;
  }
  for (std::size_t i = 0; i < parts.size(); ++i) path += (i ? "\\" : "") + parts[i];
  const fs::path host = win::ToHostPath(path);
  // Runs before the target's status is read, so a path that leads out gets an error and never an
  // answer on whether it exists.
  if (!StaysOnDrive(host, drive)) {
    result.Error = "\"" + path + "\" leads outside this computer's drives.";
    return result;
  }
  // The names as the disk spells them, where they exist.
  const fs::path relative = host.lexically_relative(drive);
  // If the host path does not lie below the drive's folder by name, the typed spelling stays.
  if (!relative.empty() && *relative.begin() != "..") {
    // Cuts back to "C:\" and appends the parts again. For the root itself the only part is ".",
    // which is skipped.
    path.resize(3);
    bool first = true;
    for (const auto& part : relative) {
      if (part == ".") continue;
      path += (first ? "" : "\\") + part.string();
      first = false;
    }
  }
  // A missing target is no error here: Exists stays false and Error empty, which saving a new file
  // and MakeFolder rely on.
  const fs::file_status status = fs::status(host, ec);
  result.Exists = fs::exists(status);
  result.IsFolder = fs::is_directory(status);
  result.Path = std::move(path);
  return result;
}

std::string ParentFolder(std::string_view folder) {
  if (folder.size() <= 3) return {};
  const std::size_t slash = folder.find_last_of('\\');
  if (slash == std::string_view::npos) return {};
  // "C:\A\B" gives "C:\A". For "C:\A" the last backslash is the root's own, so "C:" is kept and
  // the backslash put back.
  return std::string(folder.substr(0, std::max<std::size_t>(slash, 2))) + (slash <= 2 ? "\\" : "");
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path + std::string(name);
}

std::vector<std::string> ListDrives() {
  std::vector<std::string> drives;
  std::error_code ec;
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    if (fs::is_directory(win::MachineRoot::DriveFolder(letter), ec)) drives.push_back(std::string(1, letter) + ":\\");
  return drives;
}

std::vector<std::string> ListFolders(std::string_view folder) {
  return ListEntries(folder, [](const fs::file_status& status, const std::string&) { return fs::is_directory(status); });
}

std::vector<std::string> ListFiles(std::string_view folder, std::string_view masks) {
  std::vector<std::string> split;
  // Splits "*.txt; *.doc" into two trimmed masks and drops empty ones. If no mask is left, no file
  // matches.
  for (std::size_t at = 0; at <= masks.size();) {
    std::size_t next = masks.find(';', at);
    if (next == std::string_view::npos) next = masks.size();
    if (auto mask = win::Trim(masks.substr(at, next - at)); !mask.empty()) split.emplace_back(mask);
    at = next + 1;
  }
  return ListEntries(folder, [&split](const fs::file_status& status, const std::string& name) {
    return fs::is_regular_file(status) &&
           std::any_of(split.begin(), split.end(), [&name](const std::string& mask) { return win::MatchesMask(name, mask); });
  });
}

std::string CheckFolderName(std::string_view name) {
  name = win::Trim(name);
  if (name.empty()) return "Type a name for the new folder.";
  // The cast keeps bytes above 0x7F from turning negative where char is signed, which would make
  // them look like control characters.
  if (name.find_first_of(kBadNameCharacters) != std::string_view::npos ||
      std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
    return "A folder name cannot contain any of these characters: \\ / : * ? \" < > |";
  // "." and ".." name folders that exist already, and the system drops a name's trailing dots.
  if (name.back() == '.') return "\"" + std::string(name) + "\" cannot be a folder name: it ends with a dot.";
  if (name.size() > 255) return "A folder name cannot be longer than 255 characters.";
  return {};
}

std::string MakeFolder(std::string_view parent, std::string_view name) {
  if (std::string error = CheckFolderName(name); !error.empty()) return error;
  // The joined path must bring its own drive, since no base is given; with an empty parent this
  // ends in the resolver's error.
  const TResolvedPath target = ResolveDialogPath(JoinPath(parent, win::Trim(name)), {});
  if (!target.Error.empty()) return target.Error;
  if (target.Exists) return "\"" + target.Path + "\" already exists.";
  if (win::CreateDirectory(target.Path)) return {};
  // Read straight after the failed call, before another call can replace the code.
  const win::DWORD error = win::GetLastError();
  // The wall refused it: a folder on its way was swapped for a link out of the machine since the look above.
  if (error == win::kLeadsOutError)
    return "The folder \"" + target.Path + "\" could not be made: it leads out of the machine.";
  return "The folder \"" + target.Path + "\" could not be made: " + win::SysErrorMessage(error);
}

}  // namespace xp
