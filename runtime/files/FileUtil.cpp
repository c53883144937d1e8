/*
 * Deletes, clears, copies and walks folder trees, with a guard in front of the recursive deletes.
 * A public delete first asks MayEnter about the folder's own path, then takes one
 * TProtectedFolders reading and hands it down the walk. DeleteRecursive and DeleteEntry call each
 * other, and each folder is checked against that reading before it is listed. The guard compares a
 * folder twice, as normalized Windows text and as a host path, so that another spelling of a
 * protected place is still recognized. The copy and the per-file walk use neither MayEnter nor the
 * guard.
 */
#include "runtime/files/FileUtil.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/core/files/Files.h"
#include "platform/core/files/FindFiles.h"
#include "platform/core/files/MachineRoot.h"
#include "platform/core/files/ShellFolders.h"
#include "platform/core/text/Text.h"
#include "platform/core/files/WinPath.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/PathContainment.h"
#include "runtime/host/MessageBoxes.h"

namespace rt {

namespace {

namespace fs = std::filesystem;

// Compared with the whole text after "X:\", hence the trailing "\": "C:\Users\" leaves "Users\"
// and matches, "C:\Users\x\" leaves "Users\x\" and does not.
constexpr const char* kProtectedBelowDrive[] = {"Program Files\\", "Program Files (x86)\\", "Documents and Settings\\",
                                                "ProgramData\\", "Users\\"};

constexpr int kSpecialFolders[] = {
    win::CSIDL_DESKTOP,          win::CSIDL_PROGRAMS,          win::CSIDL_PERSONAL,
    win::CSIDL_STARTUP,          win::CSIDL_STARTMENU,         win::CSIDL_DESKTOPDIRECTORY,
    win::CSIDL_FONTS,            win::CSIDL_COMMON_STARTMENU,  win::CSIDL_COMMON_PROGRAMS,
    win::CSIDL_COMMON_STARTUP,   win::CSIDL_COMMON_DESKTOPDIRECTORY, win::CSIDL_APPDATA,
    win::CSIDL_LOCAL_APPDATA,    win::CSIDL_COMMON_APPDATA,    win::CSIDL_WINDOWS,
    win::CSIDL_SYSTEM,           win::CSIDL_PROGRAM_FILES,     win::CSIDL_PROFILE,
    win::CSIDL_SYSTEMX86,        win::CSIDL_PROGRAM_FILESX86,  win::CSIDL_PROGRAM_FILES_COMMON,
    win::CSIDL_COMMON_DOCUMENTS, win::CSIDL_PROGRAM_FILES_NATIVE};

bool IsFolder(win::DWORD attributes) { return (attributes & win::FILE_ATTRIBUTE_DIRECTORY) != 0; }

// Brings a folder to one form so that == can compare it: absolute, "." and ".." resolved by name,
// no trailing separator. "/srv/m/" has no file name, so its parent path "/srv/m" is taken; the
// root "/" is its own parent and stays. An empty path stays empty, which IsProtectedHost refuses.
fs::path HostFolder(std::string_view windowsFolder) {
  fs::path host = win::ToHostPath(ExcludeTrailingPathDelimiter(windowsFolder));
  if (host.empty()) return host;
  host = fs::absolute(host).lexically_normal();
  if (host.has_filename()) return host;
  return host.parent_path() == host ? host : host.parent_path();
}

// True when host is the machine root, one of its drives, or a folder that holds the machine root.
bool IsMachineFolder(const fs::path& host) {
  fs::path root = win::MachineRoot::Get();
  // The way from host to the root starts with ".." unless host is the root or lies above it. For
  // the root "/srv/m": host "/srv" gives "m" and host "/srv/m" gives ".", both protected; host
  // "/srv/m/c" gives "..", so only the drive comparison below can protect it.
  auto relative = root.lexically_relative(host);
  if (!relative.empty() && *relative.begin() != "..") return true;
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    if (fs::path(win::MachineRoot::DriveFolder(letter)).lexically_normal() == host) return true;
  return false;
}

// Expects the output of NormalizedFolder, which ends with "\". The special folders are kept
// without one, so it is added for the comparison.
bool IsProtectedText(const std::string& folder, const std::vector<std::string>& special) {
  if (folder == "\\" || folder == "\\\\") return true;
  if (folder.size() >= 3 && folder[1] == ':' && folder[2] == '\\') {
    std::string_view below = std::string_view(folder).substr(3);
    if (below.empty()) return true;
    for (const char* name : kProtectedBelowDrive)
      if (win::SameText(below, name)) return true;
  }
  return std::any_of(special.begin(), special.end(),
                     [&](const std::string& path) { return win::SameText(folder, path + "\\"); });
}

bool IsProtectedHost(const fs::path& host, const std::vector<fs::path>& specialHosts) {
  // A folder with no host path cannot be placed, so it counts as protected.
  if (host.empty() || IsMachineFolder(host)) return true;
  return std::find(specialHosts.begin(), specialHosts.end(), host) != specialHosts.end();
}

bool DeleteRecursive(std::string_view folder, bool continueOnError, const TProtectedFolders& protectedFolders);

bool DeleteEntry(const std::string& path, win::DWORD attributes, bool continueOnError,
                 const TProtectedFolders& protectedFolders) {
  // The link test comes first because a link to a folder carries the folder bit too; taken as a
  // folder, it would go to the recursive delete. Removing the entry itself leaves the target
  // alone.
  if (IsLinkAttributes(attributes)) return IsFolder(attributes) ? win::RemoveDirectory(path) : win::DeleteFile(path);
  if (IsFolder(attributes)) return DeleteRecursive(path, continueOnError, protectedFolders);
  // Read-only or not: the deletion needs no right to write the file, so its mode is not changed first.
  return win::DeleteFileEvenIfReadOnly(path);
}

// The folder as Windows resolves it, with a trailing "\": no long-path prefix, "/" read as "\", "." and
// ".." resolved by name, and a rooted path without a drive taken on C:, the current drive.
std::string NormalizedFolder(std::string_view folder) {
  std::string text(folder);
  // The longer prefix is tested first, since the shorter one matches it as well: "\\?\UNC\srv\x"
  // becomes "\\srv\x", where dropping only four characters would leave "UNC\srv\x".
  if (text.starts_with("\\\\?\\UNC\\")) text = "\\\\" + text.substr(8);
  else if (text.starts_with("\\\\?\\")) text.erase(0, 4);
  for (char& c : text)
    if (c == '/') c = '\\';
  std::string root;
  if (text.size() >= 2 && text[1] == ':') root = text.substr(0, 2) + "\\";
  else if (text.starts_with("\\\\")) root = "\\\\";
  else if (text.starts_with("\\")) root = "C:\\";
  std::vector<std::string> parts;
  // Skips the part that root already stands for: two characters of "C:\a" or "\\srv\a", one of
  // "\a", none of a relative path. The "\" left in front of "a" in the first case gives an empty
  // part, which the loop drops.
  std::size_t start = root == "C:\\" && text[0] == '\\' ? 1 : std::min<std::size_t>(root.size(), 2);
  std::string_view rest = std::string_view(text).substr(start);
  while (!rest.empty()) {
    auto cut = rest.find('\\');
    std::string_view part = rest.substr(0, cut);
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // At the root there is nothing to drop, so "C:\..\Users" gives "C:\Users\" and is still
      // recognized as protected.
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.emplace_back(part);
  }
  std::string result = root;
  for (const auto& part : parts) result += part + "\\";
  // A path that resolves to nothing, such as "." or "a\..", becomes "\", which IsProtectedText
  // refuses.
  return result.empty() ? "\\" : result;
}

}  // namespace

TProtectedFolders::TProtectedFolders() {
  for (int csidl : kSpecialFolders)
    if (std::string special = win::SHGetSpecialFolderPath(csidl); !special.empty()) special_.push_back(special);
  // The temporary folder loses its trailing "\" because IsProtectedText adds one to each entry.
  special_.push_back(ExcludeTrailingPathDelimiter(win::GetTempPath()));
  // Runs last so that the temporary folder gets its host form too.
  for (const auto& special : special_) specialHosts_.push_back(HostFolder(special));
}

// The text check catches protected names on any drive, whether or not the folder exists; the host
// check catches the machine root, the folders above it and the special folders when reached by
// another spelling. Both must pass. A path starting with "//" is treated as Windows text, not as a
// host path.
bool TProtectedFolders::IsSafeToDelete(std::string_view folder) const {
  if (folder.empty()) return false;
  // A host path ("/...") has no Windows spelling to compare; the host check covers it.
  bool hostPath = folder[0] == '/' && !(folder.size() > 1 && folder[1] == '/');
  std::string text = hostPath ? std::string(folder) : NormalizedFolder(folder);
  if (!hostPath && IsProtectedText(text, special_)) return false;
  return !IsProtectedHost(HostFolder(text), specialHosts_);
}

void TProtectedFolders::CheckSafeToDelete(std::string_view folder) const {
  if (!IsSafeToDelete(folder))
    throw ESanityCheck("Attempt to delete " + IncludeTrailingPathDelimiter(folder) + " recursively");
}

bool IsSafeToDelete(std::string_view folder) { return TProtectedFolders().IsSafeToDelete(folder); }

void CheckSafeToDelete(std::string_view folder) { TProtectedFolders().CheckSafeToDelete(folder); }

std::string AddLongPathPrefixIfNeeded(std::string_view path) {
  if (path.size() < 248 || path.starts_with("\\\\?\\")) return std::string(path);
  return "\\\\?\\" + std::string(path);
}

// When MayEnter refuses, the result is False and the protected folders are not even read.
bool DeleteFolderRecursive(std::string_view folder, bool continueOnError) {
  return MayEnter(folder) && DeleteRecursive(folder, continueOnError, TProtectedFolders());
}

namespace {

bool DeleteRecursive(std::string_view folder, bool continueOnError, const TProtectedFolders& protectedFolders) {
  std::string base = IncludeTrailingPathDelimiter(folder);
  protectedFolders.CheckSafeToDelete(base);
  bool result = true;
  win::DWORD own = win::GetFileAttributes(ExcludeTrailingPathDelimiter(base));
  // For a link the listing is skipped and only the link is removed below. Unreadable attributes do
  // not end the call: the listing and the removal are still tried, and the removal decides the
  // result.
  if (own == win::INVALID_FILE_ATTRIBUTES || !IsLinkAttributes(own)) {
    win::FindData data;
    for (auto find = win::FindFirstFile(base + "*.*", data); find; ) {
      if (!IsDots(data.fileName)) {
        // Every entry is attempted with continueOnError, also after a failure.
        result = DeleteEntry(base + data.fileName, data.attributes, continueOnError, protectedFolders) && result;
        if (!result && !continueOnError) break;
      }
      if (!win::FindNextFile(*find, data)) break;
    }
  }
  // The removal stands on the left of && so that it is tried even after a failed entry; the result
  // stays False in that case.
  return win::RemoveDirectory(ExcludeTrailingPathDelimiter(base)) && result;
}

}  // namespace

namespace {

// A missing folder counts as gone and gives True; a file or a link is left alone and gives False.
bool RemoveEmptyFoldersIn(std::string_view folder) {
  const std::string base = IncludeTrailingPathDelimiter(folder);
  const std::string own = ExcludeTrailingPathDelimiter(base);
  const win::DWORD attributes = win::GetFileAttributes(own);
  if (attributes == win::INVALID_FILE_ATTRIBUTES) return true;
  if (!IsFolder(attributes) || IsLinkAttributes(attributes)) return false;
  // Names are gathered first and the search has ended before anything is removed, so the listing
  // is not read while its folder changes.
  std::vector<std::string> folders;
  win::FindData data;
  for (auto find = win::FindFirstFile(base + "*", data); find;) {
    if (IsFolder(data.attributes) && !IsLinkAttributes(data.attributes) && !IsDots(data.fileName))
      folders.push_back(base + data.fileName);
    if (!win::FindNextFile(*find, data)) break;
  }
  // The results are not needed: a sub-folder that stays makes the removal of this folder fail.
  for (const auto& sub : folders) RemoveEmptyFoldersIn(sub);
  // The system refuses a folder that holds anything, also what another process put there a moment ago.
  return win::RemoveDirectory(own);
}

}  // namespace

bool RemoveEmptyFolders(std::string_view folder) {
  // The walk below never follows a link: only the folder's own path may lead out.
  return MayEnter(folder) && RemoveEmptyFoldersIn(folder);
}

// The folder itself is checked here because DeleteRecursive, which does its own check, only sees
// the sub-folders. A protected folder raises rather than giving False.
bool ClearFolderContents(std::string_view folder) {
  if (!MayEnter(folder)) return false;
  const TProtectedFolders protectedFolders;
  if (!protectedFolders.IsSafeToDelete(folder)) throw ESanityCheck("Cannot clear contents of: " + std::string(folder));
  std::string base = IncludeTrailingPathDelimiter(folder);
  win::DWORD own = win::GetFileAttributes(ExcludeTrailingPathDelimiter(base));
  if (own != win::INVALID_FILE_ATTRIBUTES && IsLinkAttributes(own)) return true;  // nothing of its own to clear
  bool result = true;
  win::FindData data;
  for (auto find = win::FindFirstFile(base + "*", data); find; ) {
    if (!IsDots(data.fileName)) {
      std::string path = base + data.fileName;
      // Inside one sub-folder the delete stops at its first failure, but the loop still goes on to
      // the next entry. Links are removed as entries, by the call that fits their kind.
      bool deleted = IsFolder(data.attributes) && !IsLinkAttributes(data.attributes) ? DeleteRecursive(path, false, protectedFolders)
                     : IsFolder(data.attributes)                            ? win::RemoveDirectory(path)
                                                                            : win::DeleteFile(path);
      result = deleted && result;
    }
    if (!win::FindNextFile(*find, data)) break;
  }
  return result;
}

bool CopyFolderTree(std::string_view source, std::string_view target, bool failIfExists, const TFileFilter& filter) {
  std::string from = IncludeTrailingPathDelimiter(source);
  std::string to = IncludeTrailingPathDelimiter(target);
  win::FindData data;
  auto find = win::FindFirstFile(AddLongPathPrefixIfNeeded(from + "*.*"), data);
  // A source that cannot be listed, for example a missing one, is a failure and not an empty tree.
  if (!find) return false;
  bool result = true;
  do {
    // In a do-while loop, continue goes to the condition, so skipped entries still advance the
    // search.
    if (IsDots(data.fileName)) continue;
    result = true;
    // The filter sees folders as well as files; refusing a folder leaves out everything below it.
    if (filter && !filter(from + data.fileName)) continue;
    std::string sourceEntry = from + data.fileName;
    std::string targetEntry = to + data.fileName;
    if (IsFolder(data.attributes) && IsLinkAttributes(data.attributes)) {
      continue;  // what a folder link leads to is not the tree's
    } else if (IsFolder(data.attributes)) {
      win::CreateDirectory(AddLongPathPrefixIfNeeded(targetEntry));  // an existing folder is fine
      result = CopyFolderTree(sourceEntry, targetEntry, failIfExists, filter);
    } else {
      // A link to a file arrives here and is copied like a file. With failIfExists, a target file
      // that is already there ends the copy.
      result = win::CopyFile(AddLongPathPrefixIfNeeded(sourceEntry), AddLongPathPrefixIfNeeded(targetEntry),
                             failIfExists);
    }
    if (!result) break;
  } while (win::FindNextFile(*find, data));
  return result;
}

bool ProcessFilesInFolder(std::string_view mask, std::string_view folder, bool recurse, const TFileProc& onFile,
                          bool stopQuietly) {
  // The length of the folder decides, not that of each file, so onFile may be given names with the
  // long-path prefix. Deeper calls pass a prefixed folder on, and it is not prefixed twice.
  std::string base = AddLongPathPrefixIfNeeded(IncludeTrailingPathDelimiter(folder));
  win::FindData data;
  for (auto find = win::FindFirstFile(base + std::string(mask), data); find; ) {
    if (!IsFolder(data.attributes) && !IsDots(data.fileName) && !onFile(base + data.fileName)) {
      if (!stopQuietly) ShowError("Error Processing File\r\r" + base + data.fileName);
      // Leaves before the second pass, so the sub-folders of this folder are not walked.
      return false;
    }
    if (!win::FindNextFile(*find, data)) break;
  }
  if (!recurse) return true;
  bool result = true;
  // Sub-folders need a listing of their own with "*", because a mask such as "*.txt" would hide
  // them.
  for (auto find = win::FindFirstFile(base + "*", data); find; ) {
    if (IsFolder(data.attributes) && !IsLinkAttributes(data.attributes) && !IsDots(data.fileName)) {
      // Without stopQuietly a failed folder is reported and its siblings are still walked.
      if (!ProcessFilesInFolder(mask, base + data.fileName, recurse, onFile, stopQuietly)) {
        result = false;
        if (stopQuietly) break;
      }
    }
    if (!win::FindNextFile(*find, data)) break;
  }
  return result;
}

}  // namespace rt
