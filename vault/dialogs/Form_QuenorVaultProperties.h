#pragma once
// The global properties of a connected vault: name, description and event channel stored on the
// server, the version it reports, and for administrators the local choice of showing system folders.
#include <string>
#include <string_view>

#include "controls/basic/edits/XPEdits.h"
#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/vcl/controls/standard/TImage.h"
#include "platform/vcl/controls/standard/TMemo.h"
#include "theming/forms/ServerDialog.h"
#include "vault/client/QuenorVault.h"

namespace quenor::vault {

class TQuenorVaultPropertiesForm : public theming::TServerDialog {
  VCL_CLASS(TQuenorVaultPropertiesForm, theming::TServerDialog)

  TQuenorVaultPropertiesForm(TQuenorVault& AVault, std::string_view ACaption);

  // Loads the properties and shows the dialog modally; true when it closed with OK.
  bool Execute();
  void LoadProperties();

  std::string GetState_Name() const;
  std::string GetState_Description() const;
  std::string GetState_EventChannel() const;
  bool GetState_SystemFolder() const { return CheckBox_SystemFolder.Checked(); }

  void Button_OkClick();

  xp::TXPExtPanel Panel_Header;
  xp::TXPLabel Label_Caption;
  vcl::TImage Image_Vault;
  xp::TXPExtPanel Panel_Main;
  xp::TXPExtPanel Panel_BaseInfo;
  xp::TXPLabel Label_Name;
  xp::TXPExtPanel Panel_Name;
  xp::TXPEdit Edit_Name;
  xp::TXPLabel Label_Description;
  xp::TXPExtPanel Panel_Description;
  vcl::TMemo Edit_Description;
  xp::TXPLabel Label_EventChannelName;
  xp::TXPExtPanel Panel_EventChannel;
  xp::TXPEdit Edit_EventChannel;
  xp::TXPLabel Label_VersionId;
  xp::TXPExtPanel Panel_Version;
  xp::TXPLabel Label_Version;
  xp::TXPExtPanel Panel_InfoLabel;
  xp::TXPLabel Label_Info;
  xp::TXPExtPanel Panel_SystemFolder;
  xp::TXPLabel Label_SystemFolder;
  xp::TXPCheckBox CheckBox_SystemFolder;
  xp::TXPExtPanel Panel_Bottom;
  xp::TXPBitBtn Button_Ok;
  xp::TXPBitBtn Button_Cancel;

 private:
  bool IsModified();

  TQuenorVault& FVault;
};

// Whether system folders are shown for the vault of that GUID; false when never chosen.
bool LoadSystemFolderSetting(std::string_view VaultGUID);
void SaveSystemFolderSetting(std::string_view VaultGUID, bool Value);

// The dialog's answer for the vault instance's EditProperties.
bool EditQuenorVaultProperties(TQuenorVault& Vault);

}  // namespace quenor::vault
