#pragma once
// What the vault dialogs share: the frame of the form (font, header band with caption and vault
// picture, panel for the buttons), trimmed texts and the wait cursor.
#include <string>
#include <string_view>

#include "controls/basic/edits/XPEdits.h"
#include "controls/basic/lists/XPCombo.h"
#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/core/text/Text.h"
#include "platform/vcl/controls/standard/TImage.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/TScreen.h"

namespace quenor::vault {

// Laid out at 96 pixels per inch, 480 wide.
void LayOutVaultDialog(vcl::TCustomForm& Form, int ClientHeight, xp::TXPExtPanel& Header, xp::TXPLabel& Caption,
                       std::string_view CaptionText, vcl::TImage& Picture, xp::TXPExtPanel& Bottom);

// The controls both connection dialogs hold: the buttons, the address row with its LAN link and
// example, the notification line and the two credential rows.
struct TConnectionControls {
  xp::TXPExtPanel& Bottom;
  xp::TXPBitBtn& TestConnection;
  xp::TXPBitBtn& Ok;
  xp::TXPBitBtn& Cancel;
  xp::TXPExtPanel& Main;
  xp::TXPLabel& AddressLabel;
  xp::TXPLabel& FindLink;
  xp::TXPExtPanel& AddressBorder;
  xp::TXPComboBox& Address;
  xp::TXPLabel& AddressInfo;
  xp::TXPLabel& Notification;
  xp::TXPLabel& UserLabel;
  xp::TXPExtPanel& UserBorder;
  xp::TXPEdit& User;
  xp::TXPLabel& PasswordLabel;
  xp::TXPExtPanel& PasswordBorder;
  xp::TXPEdit& Password;
};

// Where the two dialogs differ.
struct TConnectionLayout {
  std::string_view FindLink;
  std::string_view AddressInfo;
  std::string_view Notification;
  int NotificationTop;
  int UserTop;
  int PasswordTop;
  bool WrapLines;
};

// Laid out at 96 pixels per inch inside the frame of LayOutVaultDialog.
void LayOutConnectionControls(const TConnectionControls& Controls, const TConnectionLayout& Layout,
                              vcl::TNotifyEvent OnOk, vcl::TNotifyEvent OnTestConnection, vcl::TNotifyEvent OnFind);

// The same for a connection dialog, whose controls and handlers carry the same names in both.
template <class TForm>
void LayOutConnectionDialog(TForm& Form, const TConnectionLayout& Layout) {
  Form.Panel_Main.SetParent(&Form);
  LayOutConnectionControls(
      {Form.Panel_Bottom, Form.Button_TestConnection, Form.Button_Ok, Form.Button_Cancel, Form.Panel_Main,
       Form.Label_VaultServerAddress, Form.Label_ChangeSharingLevel, Form.Panel_ServerAddressBorder,
       Form.Combo_ServiceURL, Form.Label_ServerAddressInfo, Form.Label_NotificationMessage, Form.Label_Username,
       Form.Border_Username, Form.Edit_Username, Form.Label_Password, Form.Border_Password, Form.Edit_Password},
      Layout, [&Form](vcl::TObject*) { Form.Button_OkClick(); },
      [&Form](vcl::TObject*) { Form.Button_TestConnectionClick(); },
      [&Form](vcl::TObject*) { Form.Button_SearchVaultsClick(); });
}

// Breaks a message at blanks so that no line is longer than Width characters.
std::string WrapText(std::string_view Text, std::size_t Width);

inline std::string Trimmed(std::string_view Text) { return std::string(win::Trim(Text)); }

class TWaitCursor {
 public:
  TWaitCursor() : FSaved(vcl::Screen().Cursor()) { vcl::Screen().SetCursor(vcl::crHourGlass); }
  ~TWaitCursor() { vcl::Screen().SetCursor(FSaved); }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;

 private:
  vcl::TCursor FSaved;
};

}  // namespace quenor::vault
