#pragma once
// The open and save dialog made of the themed controls: the folder in a path edit, its folders and the
// files that match the chosen filter in a list, the file name, the filter combo, a button that makes a new
// folder, OK and Cancel. It serves a TOpenDialog (or TSaveDialog): its title, folder, name, filter,
// default extension and options in, the chosen file or files and the filter index out.
#include <string>

#include "controls/basic/dialogs/PickerDialog.h"
#include "controls/basic/lists/XPCombo.h"
#include "platform/vcl/forms/TOpenDialog.h"

namespace xp {

class TFileDialog : public TPickerDialog {
  VCL_CLASS(TFileDialog, TPickerDialog)

  explicit TFileDialog(vcl::TOpenDialog& request);

  // Shows the dialog for the request; true with its FileName, Files and FilterIndex set on OK.
  static bool Execute(vcl::TOpenDialog& request);

  // The masks of the filter chosen (";"-separated).
  std::string Masks() const;

  xp::TXPLabel Label_FileName;
  xp::TXPEdit Edit_FileName;
  xp::TXPLabel Label_Filter;
  xp::TXPComboBox Combo_Filter;

 protected:
  std::vector<std::string> FilesOf(std::string_view folder) override;
  std::string FolderText(std::string_view name) const override { return std::string(name) + "\\"; }
  void EntryClicked(const TEntry& entry) override;
  void FileChosen(const TEntry& entry) override;
  void Accept() override;

 private:
  void AcceptFile(const std::string& path);
  void Finish(std::vector<std::string> files);

  vcl::TOpenDialog& FRequest;
  std::vector<std::pair<std::string, std::string>> FFilters;
  std::string FTypedMasks;
  std::string FReplaceConfirmed;
};

}  // namespace xp
