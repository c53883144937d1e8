#pragma once
// Guarded recursive deletes, a filtered folder-tree copy and a per-file folder walk.
//
// Deletes refuse the protected folders (ESanityCheck): the empty path, "\", the machine root and any
// folder holding it, every drive root, "Program Files", "Program Files (x86)", "Documents and Settings",
// "ProgramData" and "Users" of every drive, and the special folders themselves; their sub-folders are
// not protected. Links met on the way are removed, never followed.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/files/Files.h"
#include "runtime/diagnostics/Exception.h"

namespace rt {

// Whether a name with these attributes is a link (symbolic link or junction).
inline bool IsLinkAttributes(win::DWORD attributes) { return (attributes & win::FILE_ATTRIBUTE_REPARSE_POINT) != 0; }

// Whether a listed name is the folder itself (".") or its parent ("..").
inline bool IsDots(std::string_view name) { return name == "." || name == ".."; }

class ESanityCheck : public Exception {
 public:
  using Exception::Exception;
};

// False for a protected folder (compared without regard to case, with or without the long-path prefix
// and the trailing "\").
bool IsSafeToDelete(std::string_view folder);
// Raises ESanityCheck "Attempt to delete <folder>\ recursively" for a protected folder.
void CheckSafeToDelete(std::string_view folder);

// The protected folders as they are now. Finding the special folders on disk costs more than deleting a
// small folder, so a walk that checks every folder it deletes reads them once for the whole walk.
class TProtectedFolders {
 public:
  TProtectedFolders();
  // As rt::IsSafeToDelete and rt::CheckSafeToDelete, against this reading.
  bool IsSafeToDelete(std::string_view folder) const;
  void CheckSafeToDelete(std::string_view folder) const;

 private:
  // The special folders and the temporary folder: Windows paths without the trailing "\", host folders.
  std::vector<std::string> special_;
  std::vector<std::filesystem::path> specialHosts_;
};

// "\\?\" + path for paths of 248 characters or more that carry no prefix yet.
std::string AddLongPathPrefixIfNeeded(std::string_view path);

// Deletes the folder with everything below it. Failures give False; without continueOnError the walk
// stops at the first failure.
bool DeleteFolderRecursive(std::string_view folder, bool continueOnError);
// Removes the empty folders below the folder, deepest first, then the folder itself when it is empty;
// files and links stay, and so do the folders that hold them. Whether the folder is gone (also when it
// was never there). For undoing what one run made while another may be putting files into the folder.
// Like every deleting routine here, it does not enter a folder whose real path leads out of the machine
// (StaysInMachine): that is logged and gives false.
bool RemoveEmptyFolders(std::string_view folder);
// Deletes everything below the folder and keeps the folder; every entry is attempted.
bool ClearFolderContents(std::string_view folder);

using TFileFilter = std::function<bool(std::string_view path)>;
// Copies the tree below source into the existing folder target; an entry for which the filter says
// false is skipped, and so is a link to a folder. The first failure ends the copy with False.
bool CopyFolderTree(std::string_view source, std::string_view target, bool failIfExists,
                    const TFileFilter& filter = {});

using TFileProc = std::function<bool(std::string_view fileName)>;
// Calls onFile for each file of the folder matching mask, then (with recurse) walks the sub-folders
// (links to folders are not entered).
// A file for which onFile gives False ends the walk of its folder with False; without stopQuietly an
// error box names it first, and sibling folders are still walked.
bool ProcessFilesInFolder(std::string_view mask, std::string_view folder, bool recurse, const TFileProc& onFile,
                          bool stopQuietly);

}  // namespace rt
