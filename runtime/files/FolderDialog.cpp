/*
 * Runs the folder picker through a replaceable callback and hands its choice back only on OK.
 */
#include "runtime/files/FolderDialog.h"

#include "runtime/diagnostics/Logger.h"

namespace rt {

TSelectFolderProc SelectFolderDialogProc;

bool SelectFolderDialog(std::string_view title, std::string& folder, void* owner) {
  std::string start = folder;
  if (start.size() > 1 && start.back() == '\\') start.pop_back();
  if (!SelectFolderDialogProc) {
    LogPair("No folder picker without a user interface; cancelled: ", title);
    return false;
  }
  // The callback works on a copy, so whatever it writes before a cancel is dropped.
  std::string chosen = start;
  if (!SelectFolderDialogProc(title, chosen, owner)) return false;
  folder = chosen;
  return true;
}

}  // namespace rt
