#pragma once
// Asks for the name of a new folder and makes it; a name the folder cannot have, or a folder that cannot
// be made, is told in the dialog, which stays open for another name.
#include <string>

#include "controls/basic/edits/XPEdits.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/vcl/forms/TCustomForm.h"

namespace xp {

class TNewFolderDialog : public vcl::TForm {
  VCL_CLASS(TNewFolderDialog, vcl::TForm)

  explicit TNewFolderDialog(std::string_view parent);

  // The folder made, once the dialog closed with OK.
  const std::string& Created() const { return FCreated; }

  xp::TXPLabel Label_Name;
  xp::TXPEdit Edit_Name;
  xp::TXPLabel Label_Message;
  xp::TXPBitBtn Button_OK;
  xp::TXPBitBtn Button_Cancel;

 private:
  void OKClick();

  std::string FParent;
  std::string FCreated;
};

}  // namespace xp
