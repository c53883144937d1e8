/*
 * Builds a small modal form that asks for a folder name and makes the folder on OK, closing only
 * once that has succeeded.
 */
#include "controls/basic/dialogs/NewFolderDialog.h"

#include "controls/basic/dialogs/DialogLayout.h"
#include "controls/basic/dialogs/DialogPaths.h"
#include "platform/core/text/Text.h"
#include "platform/vcl/classes/TClassBuilder.h"

namespace xp {

VCL_DEFINE_CLASS(TNewFolderDialog) {}

TNewFolderDialog::TNewFolderDialog(std::string_view parent) : FParent(parent) {
  const TDialogScale s;
  SetupDialogForm(*this, "New Folder", s(320), s(128));
  PlaceLabel(Label_Name, *this, s, 12, 12, 296, "&Name:");
  Edit_Name.SetParent(this);
  Edit_Name.SetBounds(s(12), s(30), s(296), s(23));
  Edit_Name.SetText("New Folder");
  Label_Name.SetFocusControl(&Edit_Name);
  PlaceMessageLabel(Label_Message, *this, s, 12, 58, 296);
  PlaceButtons(Button_OK, Button_Cancel, *this, s, 92);
  Button_OK.OnClick = [this](vcl::TObject*) { OKClick(); };
  SetActiveControl(&Edit_Name);
}

void TNewFolderDialog::OKClick() {
  // Trimmed once, so that MakeFolder and JoinPath get the same name and Created() matches the
  // folder made.
  const std::string name(win::Trim(Edit_Name.Text()));
  if (std::string error = MakeFolder(FParent, name); !error.empty()) {
    // No modal result is set here, so the user can correct the name and press OK again.
    Label_Message.SetCaption(error);
    Edit_Name.SetFocus();
    return;
  }
  FCreated = JoinPath(FParent, name);
  SetModalResult(vcl::mrOk);
}

}  // namespace xp
