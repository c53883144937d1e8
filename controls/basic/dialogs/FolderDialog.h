#pragma once
// The folder picker made of the themed controls: the drives' folders in a list, the chosen folder in an
// edit where a path may be typed, a button that makes a new folder, OK and Cancel. Whatever is typed is
// taken as a folder of the machine's drives; anything else is refused with a message.
#include <string>

#include "controls/basic/dialogs/PickerDialog.h"

namespace xp {

class TFolderDialog : public TPickerDialog {
  VCL_CLASS(TFolderDialog, TPickerDialog)

  explicit TFolderDialog(std::string_view title);

  // The folder chosen, once the dialog closed with OK.
  const std::string& Folder() const { return FFolder; }

  // Shows the dialog at Folder; true with Folder set to the chosen one on OK.
  static bool Execute(std::string_view title, std::string& folder);

 protected:
  void EntryClicked(const TEntry& entry) override;
  void Accept() override;

 private:
  std::string FFolder;
};

}  // namespace xp
