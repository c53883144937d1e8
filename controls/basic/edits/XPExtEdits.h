/*
 * Declares two edits that keep their dialog settings in plain fields and read them when the
 * overridden ButtonClick runs. A changed setting therefore shows at the next click at the
 * earliest. AcceptFiles is the exception, since its setter acts on the window at once.
 */
#pragma once
// Button edits whose button opens a dialog and writes its result into the text: the directory edit (the
// framework's folder picker) and the file-name edit (an open or save dialog). Both can accept files
// dropped from the desktop, which they only announce.
#include <functional>
#include <memory>
#include <string>

#include "controls/basic/edits/XPButtonEdits.h"
#include "platform/vcl/forms/TOpenDialog.h"

namespace xp {

VCL_ENUM(TSelectDirExtOpt, sdNewFolder, sdShowEdit, sdShowShares, sdNewUI, sdShowFiles, sdValidateDir)
using TSelectDirExtOpts = vcl::TSet<TSelectDirExtOpt>;

class TXPDirectoryEdit : public TXPCustomButtonEdit {
  VCL_CLASS(TXPDirectoryEdit, TXPCustomButtonEdit)

  TXPDirectoryEdit();

  const std::string& DialogText() const { return FDialogText; }
  void SetDialogText(std::string_view value) { FDialogText = value; }
  const std::string& InitialDir() const { return FInitialDir; }
  void SetInitialDir(std::string_view value) { FInitialDir = value; }
  bool MultipleDirs() const { return FMultipleDirs; }
  void SetMultipleDirs(bool value) { FMultipleDirs = value; }
  bool AcceptFiles() const { return FAcceptFiles; }
  void SetAcceptFiles(bool value);
  // Stored with the form; the folder dialog does not consult it.
  TSelectDirExtOpts Options() const { return FOptions; }
  void SetOptions(TSelectDirExtOpts value) { FOptions = value; }

  // Gets only the sender; the names of the dropped files are neither passed along nor put into the
  // text.
  vcl::TNotifyEvent OnDropFiles;

 protected:
  void ButtonClick() override;
  vcl::TBitmap& GetDefaultGlyph() override { return TXPEditResourceManager::DirectoryGlyph(); }
  void WMDropFiles(vcl::TMessage& message);

 private:
  // When empty, the dialog is titled Select Directory.
  std::string FDialogText;
  // Start folder while the text is empty; otherwise the last folder in the text is used.
  std::string FInitialDir;
  // The value last handed to DragAcceptFiles. SetAcceptFiles skips equal values, so a direct write
  // here would leave the window's registration out of step.
  bool FAcceptFiles = false;
  // When set, a picked folder is added behind a semicolon; otherwise it replaces the text.
  bool FMultipleDirs = false;
  TSelectDirExtOpts FOptions{sdNewUI};
};

using TBeforeDialogEvent = std::function<void(vcl::TObject* Sender, vcl::TOpenDialog& ADialog)>;
using TAfterDialogEvent = std::function<void(vcl::TObject* Sender, vcl::TOpenDialog& ADialog, bool ASuccess)>;

class TXPFileNameEdit : public TXPCustomButtonEdit {
  VCL_CLASS(TXPFileNameEdit, TXPCustomButtonEdit)

  TXPFileNameEdit();

  bool UseSaveDialog() const { return FUseSaveDialog; }
  void SetUseSaveDialog(bool value) { FUseSaveDialog = value; }
  bool AcceptFiles() const { return FAcceptFiles; }
  void SetAcceptFiles(bool value);
  const std::string& DefaultExt() const { return FDefaultExt; }
  void SetDefaultExt(std::string_view value) { FDefaultExt = value; }
  const std::string& Filter() const { return FFilter; }
  void SetFilter(std::string_view value) { FFilter = value; }
  int FilterIndex() const { return FFilterIndex; }
  void SetFilterIndex(int value) { FFilterIndex = value; }
  const std::string& InitialDir() const { return FInitialDir; }
  void SetInitialDir(std::string_view value) { FInitialDir = value; }
  vcl::TOpenOptions Options() const { return FOptions; }
  void SetOptions(vcl::TOpenOptions value) { FOptions = value; }
  const std::string& Title() const { return FTitle; }
  void SetTitle(std::string_view value) { FTitle = value; }
  // Made on the first button click, kept afterwards.
  vcl::TOpenDialog* Dialog() const { return FDialog.get(); }

  // Called on each click, before the edit's settings are copied into the dialog.
  TBeforeDialogEvent OnBeforeDialog;
  // Called once Execute has returned; ASuccess is false after a cancel, and the text is then
  // unchanged.
  TAfterDialogEvent OnAfterDialog;
  vcl::TNotifyEvent OnDropFiles;

 protected:
  void ButtonClick() override;
  vcl::TBitmap& GetDefaultGlyph() override { return TXPEditResourceManager::FileNameGlyph(); }
  void WMDropFiles(vcl::TMessage& message);

 private:
  // Owned by the edit and null until the first click, so Dialog() can return null. FUseSaveDialog
  // decides its kind at that moment.
  std::unique_ptr<vcl::TOpenDialog> FDialog;
  bool FUseSaveDialog = false;
  bool FAcceptFiles = false;
  std::string FDefaultExt;
  std::string FFilter;
  // Used when the text has no folder part, as with an empty text or a bare report.txt.
  std::string FInitialDir;
  std::string FTitle;
  // Copied into the dialog on each click; a filter picked there is not copied back.
  int FFilterIndex = 0;
  vcl::TOpenOptions FOptions{vcl::ofHideReadOnly, vcl::ofPathMustExist, vcl::ofFileMustExist, vcl::ofEnableSizing};
};

}  // namespace xp
