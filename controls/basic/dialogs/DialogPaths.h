#pragma once
// What the folder and file dialogs know of the machine's drives: paths the user types resolved to folders
// of the drives (never above a drive root, never through a link out of its drive), the drives, folders and
// files listed, and new folders made under one name.
#include <string>
#include <string_view>
#include <vector>

namespace xp {

// A typed path made whole: Path is a Windows path ("C:\" for a root, "C:\A\B" below it) when Error is
// empty. Relative text is taken from Base (a folder, or empty for the list of drives).
struct TResolvedPath {
  std::string Path;
  std::string Error;
  bool Exists = false;     // as a folder or a file
  bool IsFolder = false;
};
TResolvedPath ResolveDialogPath(std::string_view typed, std::string_view base);

// The folder above Folder; empty above a drive root (the list of drives).
std::string ParentFolder(std::string_view folder);
// Folder and a name below it.
std::string JoinPath(std::string_view folder, std::string_view name);

// "C:\" and every other drive the machine has.
std::vector<std::string> ListDrives();
// The names of the folders in Folder (links whose target lies outside the drive left out), in name order.
std::vector<std::string> ListFolders(std::string_view folder);
// The names of the files in Folder that match one of the ";"-separated masks, in name order.
std::vector<std::string> ListFiles(std::string_view folder, std::string_view masks);

// Why Name cannot be a new folder's name, or empty when it can.
std::string CheckFolderName(std::string_view name);
// Makes the folder Name in Parent; empty on success, else the message to show.
std::string MakeFolder(std::string_view parent, std::string_view name);

}  // namespace xp
