#pragma once
// The dialog in which a user edits how a vault instance reaches its server: the address, and whether it
// signs in with the portal account or with other credentials. It lists servers answering a LAN query,
// tests the connection and on OK stores the settings in the instance.
#include <string>
#include <string_view>

#include "controls/basic/edits/XPEdits.h"
#include "controls/basic/lists/XPCombo.h"
#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/vcl/controls/standard/TImage.h"
#include "theming/forms/ServerDialog.h"
#include "vault/client/NetworkUDPHelper.h"
#include "vault/client/QuenorVault.h"

namespace quenor::vault {

class TQuenorVaultConnectionForm : public theming::TServerDialog {
  VCL_CLASS(TQuenorVaultConnectionForm, theming::TServerDialog)

  TQuenorVaultConnectionForm(TQuenorVault& AVault, std::string_view ACaption);
  ~TQuenorVaultConnectionForm() override;

  xp::TXPExtPanel Panel_Header;
  xp::TXPLabel Label_Caption;
  vcl::TImage Image_Vault;
  xp::TXPExtPanel Panel_Main;
  xp::TXPLabel Label_VaultServerAddress;
  xp::TXPLabel Label_ChangeSharingLevel;
  xp::TXPExtPanel Panel_ServerAddressBorder;
  xp::TXPComboBox Combo_ServiceURL;
  xp::TXPLabel Label_ServerAddressInfo;
  xp::TXPLabel Label_NotificationMessage;
  xp::TXPCheckBox CheckBox_AlternativeLogin;
  xp::TXPLabel Label_Username;
  xp::TXPExtPanel Border_Username;
  xp::TXPEdit Edit_Username;
  xp::TXPLabel Label_Password;
  xp::TXPExtPanel Border_Password;
  xp::TXPEdit Edit_Password;
  xp::TXPExtPanel Panel_Bottom;
  xp::TXPBitBtn Button_Ok;
  xp::TXPBitBtn Button_Cancel;
  xp::TXPBitBtn Button_TestConnection;

  void FormCreate();
  void Button_SearchVaultsClick();
  void CheckBox_AlternativeLoginClick();
  void Button_OkClick();
  void Button_TestConnectionClick();
  void OnLoginServersChanged() { UpdateCredentialControls(); }

  // Lists a server that answered the LAN query; nothing is sent to it.
  void AddFoundServer(const TConnectionParameters& AParams);

 private:
  void LoadFromVault();
  void UpdateCredentialControls();
  void SearchServersOnLAN();
  bool SignIn(std::string& SessionId);
  rt::ComPtr<::vault::proxy::IVQZ_Vault> ConnectToServer();
  void ClearServerList();
  std::string Address() const;

  TQuenorVault& FVault;
};

// The dialog's answer for the vault instance's EditConnection.
bool EditQuenorVaultConnection(TQuenorVault& Vault);

}  // namespace quenor::vault
