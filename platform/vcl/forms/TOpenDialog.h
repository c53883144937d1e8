#pragma once
// The file dialogs of the class library. Execute hands the dialog to the replaceable FileDialogRoutine,
// which shows it and fills FileName (and Files) when the user confirms; without a routine (no user
// interface) Execute answers false and nothing changes.
#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/classes/Enum.h"
#include "platform/vcl/classes/Events.h"
#include "platform/vcl/classes/Set.h"
#include "platform/vcl/classes/TComponent.h"

namespace vcl {

VCL_ENUM(TOpenOption, ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofShowHelp, ofNoValidate,
         ofAllowMultiSelect, ofExtensionDifferent, ofPathMustExist, ofFileMustExist, ofCreatePrompt, ofShareAware,
         ofNoReadOnlyReturn, ofNoTestFileCreate, ofNoNetworkButton, ofNoLongNames, ofOldStyleDialog,
         ofNoDereferenceLinks, ofEnableIncludeNotify, ofEnableSizing, ofDontAddToRecent, ofForceShowHidden)
using TOpenOptions = TSet<TOpenOption>;

class TOpenDialog;

// Shows the dialog; true when the user confirmed, with the dialog's FileName (and Files) set.
using TFileDialogRoutine = std::function<bool(TOpenDialog& dialog)>;
// Set once at start-up by the user interface.
extern TFileDialogRoutine FileDialogRoutine;
// Wraps every Execute (test mode, the remembered folder): it gets the dialog and the plain run, and
// answers for Execute. Set once at start-up by the framework.
using TDialogExecuteHook = std::function<bool(TOpenDialog& dialog, const std::function<bool()>& run)>;
extern TDialogExecuteHook DialogExecuteHook;

class TOpenDialog : public TComponent {
  VCL_CLASS(TOpenDialog, TComponent)

  TOpenDialog() = default;

  // True when the user confirmed; FileName is then the chosen file and Files every chosen file.
  virtual bool Execute();
  // The plain run, without the hook.
  bool ExecuteDialog();
  // Whether the dialog asks for a file to write (TSaveDialog) rather than one to read.
  virtual bool IsSaveDialog() const { return false; }

  const std::string& FileName() const { return fileName_; }
  void SetFileName(std::string_view value) { fileName_ = value; }
  const std::vector<std::string>& Files() const { return files_; }
  void SetFiles(std::vector<std::string> files) { files_ = std::move(files); }
  const std::string& InitialDir() const { return initialDir_; }
  void SetInitialDir(std::string_view value) { initialDir_ = value; }
  // "Description|*.ext;*.other|Description|*.*": pairs of a text shown and its masks.
  const std::string& Filter() const { return filter_; }
  void SetFilter(std::string_view value) { filter_ = value; }
  // 1-based; 0 counts as 1.
  int FilterIndex() const { return filterIndex_; }
  void SetFilterIndex(int value) { filterIndex_ = value; }
  // Without a dot; added to a chosen name that has no extension.
  const std::string& DefaultExt() const { return defaultExt_; }
  void SetDefaultExt(std::string_view value) { defaultExt_ = value; }
  TOpenOptions Options() const { return options_; }
  void SetOptions(TOpenOptions value) { options_ = value; }
  const std::string& Title() const { return title_; }
  void SetTitle(std::string_view value) { title_ = value; }

 private:
  std::string fileName_;
  std::vector<std::string> files_;
  std::string initialDir_;
  std::string filter_;
  int filterIndex_ = 1;
  std::string defaultExt_;
  TOpenOptions options_{ofHideReadOnly, ofEnableSizing};
  std::string title_;
};

class TSaveDialog : public TOpenDialog {
  VCL_CLASS(TSaveDialog, TOpenDialog)

  bool IsSaveDialog() const override { return true; }
};

// The (text, masks) pairs of a filter text; a text without masks gets "*.*".
std::vector<std::pair<std::string, std::string>> ParseDialogFilter(std::string_view filter);

}  // namespace vcl
