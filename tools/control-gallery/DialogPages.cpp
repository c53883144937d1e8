/*
 * Builds gallery pages out of real dialogs: a page first makes the folders and files the dialog
 * will list, brings the dialog into the wanted state, then has it painted into a bitmap. A small
 * control on the page's form owns that bitmap and draws it, so the dialog itself can go out of
 * scope when the page function returns. The disk content has to exist before the dialog opens its
 * folder.
 */
#include "tools/control-gallery/DialogPages.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include "controls/basic/dialogs/FileDialog.h"
#include "controls/basic/dialogs/FolderDialog.h"
#include "controls/basic/core/XPControls.h"
#include "platform/core/files/WinPath.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/graphics/TBitmap.h"

namespace gallery {

using namespace vcl;
using namespace xp;
namespace fs = std::filesystem;

namespace {

// The picture of a dialog, shown on the page in its place.
class TDialogPicture : public TXPCustomControl {
 public:
  explicit TDialogPicture(std::unique_ptr<TBitmap> picture) : FPicture(std::move(picture)) {}

 protected:
  void Paint() override { Canvas().Draw(0, 0, *FPicture); }

 private:
  std::unique_ptr<TBitmap> FPicture;
};

// Paths are Windows paths and go through ToHostPath, so they land where the host keeps the
// machine's drives. Folders that exist already are left as they are.
void MakeFolders(std::initializer_list<const char*> folders) {
  for (const char* folder : folders) fs::create_directories(win::ToHostPath(folder));
}

// The parent folder must exist already, since opening a stream creates no folders.
void MakeFiles(std::initializer_list<const char*> files) {
  for (const char* file : files) std::ofstream(win::ToHostPath(file)) << "x";
}

// Shows the dialog as it stands and puts its picture on the page, which takes its size where it stands.
void Picture(TCustomForm& form, TCustomForm& dialog) {
  // The dialog is shown just long enough to be painted.
  dialog.Show();
  auto picture = dialog.GetFormImage();
  dialog.Hide();
  auto& shown = form.NewComponent<TDialogPicture>(std::move(picture));
  shown.SetParent(&form);
  shown.SetBounds(0, 0, dialog.ClientWidth(), dialog.ClientHeight());
  // Overrides the size the form was given before; the page ends up as large as the dialog's client
  // area.
  form.SetBounds(form.Left(), form.Top(), dialog.ClientWidth(), dialog.ClientHeight());
}

void SelectRow(TPickerDialog& dialog, const char* text) {
  dialog.List_Items.SetItemIndex(dialog.List_Items.Items().IndexOf(text));
}

}  // namespace

void FolderDialogPage(TCustomForm& form) {
  MakeFolders({"C:\\Program Files\\Quenor Studio", "C:\\Program Files\\Common Files", "C:\\Program Files\\Tools",
               "C:\\Users\\Public\\Documents"});
  TFolderDialog dialog("Select the program files folder");
  dialog.OpenFolder("C:\\Program Files");
  SelectRow(dialog, "Quenor Studio");
  dialog.SetActiveControl(&dialog.List_Items);
  Picture(form, dialog);
}

void FileDialogPage(TCustomForm& form) {
  MakeFolders({"C:\\Boards\\Archive"});
  MakeFiles({"C:\\Boards\\amplifier.pcb", "C:\\Boards\\amplifier.sch", "C:\\Boards\\mixer.pcb",
             "C:\\Boards\\notes.txt"});
  TOpenDialog request;
  request.SetFilter("Boards (*.pcb)|*.pcb|Schematics (*.sch)|*.sch|All files (*.*)|*.*");
  request.SetInitialDir("C:\\Boards");
  request.SetOptions({ofFileMustExist});
  TFileDialog dialog(request);
  dialog.Edit_FileName.SetText("preamp.pcb");
  // The name typed above was not among the files made, so with ofFileMustExist this click is
  // refused and the dialog stays open with its message.
  dialog.Button_OK.Click();
  SelectRow(dialog, "mixer.pcb");
  Picture(form, dialog);
}

}  // namespace gallery
