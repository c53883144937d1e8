/*
 * Opens a dialog from the button of an edit and turns its answer into the edit's text. A click
 * reads the current text to find the starting place, runs the dialog and writes the text only on
 * success, so a cancel leaves it as it was. Dropped files take a separate path: the AcceptFiles
 * setters register the window, and WM_DROPFILES ends in OnDropFiles without touching the text.
 */
#include "controls/basic/edits/XPExtEdits.h"

#include "platform/vcl/controls/input/DropFiles.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "runtime/files/FolderDialog.h"

namespace xp {

using namespace vcl;

VCL_DEFINE_CLASS(TXPDirectoryEdit) {
  c.String("DialogText", &TXPDirectoryEdit::DialogText, &TXPDirectoryEdit::SetDialogText);
  c.String("InitialDir", &TXPDirectoryEdit::InitialDir, &TXPDirectoryEdit::SetInitialDir);
  c.Boolean("MultipleDirs", &TXPDirectoryEdit::MultipleDirs, &TXPDirectoryEdit::SetMultipleDirs);
  c.Boolean("AcceptFiles", &TXPDirectoryEdit::AcceptFiles, &TXPDirectoryEdit::SetAcceptFiles);
  c.Set("Options", &TXPDirectoryEdit::Options, &TXPDirectoryEdit::SetOptions);
  c.Event("OnDropFiles");
  c.Message(WM_DROPFILES, &TXPDirectoryEdit::WMDropFiles);
}

VCL_DEFINE_CLASS(TXPFileNameEdit) {
  c.Boolean("AcceptFiles", &TXPFileNameEdit::AcceptFiles, &TXPFileNameEdit::SetAcceptFiles);
  c.String("DefaultExt", &TXPFileNameEdit::DefaultExt, &TXPFileNameEdit::SetDefaultExt);
  c.String("Filter", &TXPFileNameEdit::Filter, &TXPFileNameEdit::SetFilter);
  c.Integer("FilterIndex", &TXPFileNameEdit::FilterIndex, &TXPFileNameEdit::SetFilterIndex);
  c.String("InitialDir", &TXPFileNameEdit::InitialDir, &TXPFileNameEdit::SetInitialDir);
  c.Set("Options", &TXPFileNameEdit::Options, &TXPFileNameEdit::SetOptions);
  c.String("Title", &TXPFileNameEdit::Title, &TXPFileNameEdit::SetTitle);
  c.Boolean("UseSaveDialog", &TXPFileNameEdit::UseSaveDialog, &TXPFileNameEdit::SetUseSaveDialog);
  c.Event("OnBeforeDialog");
  c.Event("OnAfterDialog");
  c.Event("OnDropFiles");
  c.Message(WM_DROPFILES, &TXPFileNameEdit::WMDropFiles);
}

TXPDirectoryEdit::TXPDirectoryEdit() { SetStretchButtonImage(false); }

void TXPDirectoryEdit::SetAcceptFiles(bool value) {
  if (value == FAcceptFiles) return;
  FAcceptFiles = value;
  DragAcceptFiles(*this, value);
}

void TXPDirectoryEdit::ButtonClick() {
  std::string text = Text();
  // The last entry of a semicolon list is the starting folder: C:\A;C:\B gives C:\B, and a text
  // without a semicolon is taken whole. InitialDir counts only while the text is empty.
  std::string folder = text.empty() ? FInitialDir : text.substr(text.rfind(';') == std::string::npos ? 0 : text.rfind(';') + 1);
  std::string title = FDialogText.empty() ? "Select Directory" : FDialogText;
  if (!rt::SelectFolderDialog(title, folder, nullptr)) return;
  // The choice is appended without a check for duplicates: C:\A and a pick of C:\B give C:\A;C:\B.
  SetText(!text.empty() && FMultipleDirs ? text + ";" + folder : folder);
}

void TXPDirectoryEdit::WMDropFiles(TMessage&) {
  if (OnDropFiles) OnDropFiles(this);
}

TXPFileNameEdit::TXPFileNameEdit() { SetStretchButtonImage(false); }

void TXPFileNameEdit::SetAcceptFiles(bool value) {
  if (value == FAcceptFiles) return;
  FAcceptFiles = value;
  DragAcceptFiles(*this, value);
}

void TXPFileNameEdit::ButtonClick() {
  if (!FDialog) FDialog = FUseSaveDialog ? std::make_unique<TSaveDialog>() : std::make_unique<TOpenDialog>();
  TOpenDialog& dialog = *FDialog;
  // The handler runs before the text is read and the settings below are copied. It may still
  // change this edit's properties, but what it writes to the dialog for those same settings is
  // overwritten.
  if (OnBeforeDialog) OnBeforeDialog(this, dialog);
  std::string text = Text();
  size_t slash = text.find_last_of("\\/:");
  std::string folder = slash == std::string::npos ? std::string() : text.substr(0, slash + 1);
  dialog.SetDefaultExt(FDefaultExt);
  dialog.SetInitialDir(folder.empty() ? FInitialDir : folder);
  dialog.SetFileName(slash == std::string::npos ? text : text.substr(slash + 1));
  dialog.SetFilter(FFilter);
  dialog.SetFilterIndex(FFilterIndex);
  dialog.SetOptions(FOptions);
  dialog.SetTitle(FTitle);
  bool success = dialog.Execute();
  if (success) SetText(dialog.FileName());
  // Runs after a cancel too, and on success only once the text is updated.
  if (OnAfterDialog) OnAfterDialog(this, dialog, success);
}

void TXPFileNameEdit::WMDropFiles(TMessage&) {
  if (OnDropFiles) OnDropFiles(this);
}

}  // namespace xp
