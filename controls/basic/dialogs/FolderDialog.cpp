/*
 * Runs the folder picker on top of the shared picker form: a clicked row only fills the path edit,
 * and OK resolves whatever that edit holds, so typed and clicked paths take one route.
 */
#include "controls/basic/dialogs/FolderDialog.h"

#include "controls/basic/dialogs/DialogLayout.h"
#include "controls/basic/dialogs/DialogPaths.h"
#include "platform/vcl/classes/TClassBuilder.h"

namespace xp {

VCL_DEFINE_CLASS(TFolderDialog) {}

TFolderDialog::TFolderDialog(std::string_view title)
    : TPickerDialog(title.empty() ? "Select Folder" : title, "&Folder:", 0) {}

bool TFolderDialog::Execute(std::string_view title, std::string& folder) {
  TFolderDialog dialog(title);
  dialog.OpenFolder(folder);
  dialog.SetActiveControl(&dialog.List_Items);
  if (ShowDialogModal(dialog) != vcl::mrOk) return false;
  folder = dialog.Folder();
  return true;
}

void TFolderDialog::EntryClicked(const TEntry& entry) { Edit_Path.SetText(entry.Path); }

void TFolderDialog::Accept() {
  const TResolvedPath chosen = ResolveDialogPath(Edit_Path.Text(), CurrentFolder());
  // Either refusal leaves the dialog open with its message; FFolder is set only after both checks
  // pass.
  if (!chosen.Error.empty()) return ShowMessage(chosen.Error);
  if (!chosen.IsFolder) return ShowMessage("The folder \"" + chosen.Path + "\" does not exist.");
  FFolder = chosen.Path;
  SetModalResult(vcl::mrOk);
}

}  // namespace xp
