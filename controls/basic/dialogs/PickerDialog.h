#pragma once
// What the folder and file dialogs share: a path edit, a list of the drives or of one folder's content
// (with ".." to go up), a line for messages, and the New Folder, OK and Cancel buttons. A double click
// opens a drive or folder; OK asks the dialog to accept what is typed or chosen.
#include <optional>
#include <string>
#include <vector>

#include "controls/basic/edits/XPEdits.h"
#include "controls/basic/lists/XPLists.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/vcl/forms/TCustomForm.h"

namespace xp {

class TPickerDialog : public vcl::TForm {
  VCL_CLASS(TPickerDialog, vcl::TForm)

  enum class TEntryKind { ekUp, ekDrive, ekFolder, ekFile };
  struct TEntry {
    TEntryKind Kind;
    std::string Path;
  };

  // The folder listed; empty while the drives are.
  const std::string& CurrentFolder() const { return FCurrent; }
  // Lists Folder, or the nearest folder above it that exists, or the drives.
  void OpenFolder(std::string_view folder);
  // The entry of a list row, or null.
  const TEntry* Entry(int index) const;
  // The row of the entry with this path (names compared without regard to case), or -1.
  int IndexOf(std::string_view path) const;
  // The text of the message line (empty when nothing went wrong).
  std::string Message() const { return Label_Message.Caption(); }

  xp::TXPLabel Label_Path;
  xp::TXPEdit Edit_Path;
  xp::TXPListBox List_Items;
  xp::TXPLabel Label_Message;
  xp::TXPBitBtn Button_NewFolder;
  xp::TXPBitBtn Button_OK;
  xp::TXPBitBtn Button_Cancel;

 protected:
  // Client height at 96 pixels per inch for the rows a dialog adds between the list and the message line.
  TPickerDialog(std::string_view title, std::string_view pathCaption, int extraHeight);

  // The top of the rows a dialog adds, at the screen's density.
  int ExtraTop() const { return FExtraTop; }
  void ShowMessage(std::string_view text);

  // The files a dialog lists below the folders (none for the folder dialog).
  virtual std::vector<std::string> FilesOf(std::string_view) { return {}; }
  virtual std::string FolderText(std::string_view name) const { return std::string(name); }
  // A row clicked, or a file's row double-clicked (folders open).
  virtual void EntryClicked(const TEntry&) {}
  virtual void FileChosen(const TEntry&) {}
  // OK: take what is typed or chosen, or say why not.
  virtual void Accept() = 0;

 private:
  void FillList();
  void NewFolderClick();
  void OKClick();

  std::string FCurrent;
  std::vector<TEntry> FEntries;
  std::optional<TEntry> FDoubleClicked;
  int FExtraTop = 0;
};

}  // namespace xp
