/*
 * Shows the properties of one vault and saves the changes. Execute loads the controls from FVault
 * and runs the dialog; OK checks the name, compares the controls with the vault and, when
 * something differs, sends a fresh record through UpdateVault. Name, description and event channel
 * go to the server, while the system folder choice is a local option stored by vault GUID. OK
 * closes the dialog only when nothing changed or the server reported success; otherwise the error
 * is shown and the typed values stay.
 */
#include "vault/dialogs/Form_QuenorVaultProperties.h"

#include <algorithm>

#include "platform/core/text/Text.h"
#include "vault/dialogs/VaultDialogParts.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/forms/TScreen.h"
#include "runtime/host/MessageBoxes.h"
#include "runtime/host/OptionsManager.h"
#include "runtime/text/ParameterList.h"
#include "vault/client/VaultProxies.h"
#include "vault/model/EDMResult.h"
#include "vault/proxy/QuenorVaultServiceSoapIntf.h"
#include "vault/dialogs/VaultPicture.h"

namespace quenor::vault {

namespace {

// Loading and saving must use the same options name and section; changing either one loses sight
// of choices already stored.
constexpr std::string_view kOptionsName = "Tarnwell";
constexpr std::string_view kSystemFolderSection = "SystemFolder";

// Each call makes its own manager, held only for the statement that uses it.
rt::ComPtr<rt::IOptionsManager> Options() { return rt::CreateInterfaced<rt::TOptionsManager>(); }

}  // namespace

// The GUID serves as the value name, which gives every vault a choice of its own. When no reader
// can be had the answer is false, the same as for a vault without a stored value.
bool LoadSystemFolderSetting(std::string_view VaultGUID) {
  auto reader = Options()->GetOptionsReader(kOptionsName, "");
  return reader && reader->ReadBool(kSystemFolderSection, VaultGUID, false);
}

void SaveSystemFolderSetting(std::string_view VaultGUID, bool Value) {
  if (auto writer = Options()->GetOptionsWriter(kOptionsName)) writer->WriteBool(kSystemFolderSection, VaultGUID, Value);
}

VCL_DEFINE_CLASS(TQuenorVaultPropertiesForm) {}

TQuenorVaultPropertiesForm::TQuenorVaultPropertiesForm(TQuenorVault& AVault, std::string_view ACaption)
    : FVault(AVault) {
  SetName("QuenorVaultPropertiesForm");
  LayOutVaultDialog(*this, 362, Panel_Header, Label_Caption, "Quenor Vault Properties", Image_Vault, Panel_Bottom);
  // Both buttons share row and size. OK ends at 316 + 75 = 391, which leaves 6 pixels before
  // Cancel at 397; the right anchor keeps that distance when the width changes.
  for (auto [button, left, caption] : {std::tuple{&Button_Ok, 316, "OK"}, std::tuple{&Button_Cancel, 397, "Cancel"}}) {
    button->SetParent(&Panel_Bottom);
    button->SetBounds(left, 8, 75, 25);
    button->SetAnchors({vcl::akTop, vcl::akRight});
    button->SetCaption(caption);
  }
  Button_Ok.SetDefault(true);
  // Unlike Cancel, OK gets no modal result here, because Button_OkClick may have to keep the
  // dialog open.
  Button_Ok.OnClick = [this](vcl::TObject*) { Button_OkClick(); };
  Button_Cancel.SetCancel(true);
  Button_Cancel.SetModalResult(vcl::mrCancel);

  Panel_Main.SetParent(this);
  Panel_Main.SetAlign(vcl::alClient);
  Panel_Main.SetKind(xp::epkGradient);

  // The check box and its label have a panel of their own, so that LoadProperties can hide both at
  // once and take the panel's height off the form.
  Panel_SystemFolder.SetParent(&Panel_Main);
  Panel_SystemFolder.SetAlign(vcl::alBottom);
  Panel_SystemFolder.SetHeight(48);
  Panel_SystemFolder.SetKind(xp::epkSimple);
  Panel_SystemFolder.SetShowBorder(false);
  Label_SystemFolder.SetParent(&Panel_SystemFolder);
  Label_SystemFolder.SetBounds(16, 6, 200, 15);
  Label_SystemFolder.SetCaption("System folders");
  CheckBox_SystemFolder.SetParent(&Panel_SystemFolder);
  CheckBox_SystemFolder.SetBounds(140, 5, 200, 17);
  CheckBox_SystemFolder.SetCaption("Show system folders");

  Panel_InfoLabel.SetParent(&Panel_Main);
  Panel_InfoLabel.SetAlign(vcl::alBottom);
  Panel_InfoLabel.SetHeight(28);
  Panel_InfoLabel.SetKind(xp::epkSimple);
  Panel_InfoLabel.SetShowBorder(false);
  Label_Info.SetParent(&Panel_InfoLabel);
  Label_Info.SetBounds(16, 6, 448, 15);
  Label_Info.Font().SetColor(vcl::clGrayText);
  Label_Info.SetCaption("These global vault properties are stored in the vault.");

  Panel_BaseInfo.SetParent(&Panel_Main);
  Panel_BaseInfo.SetAlign(vcl::alTop);
  Panel_BaseInfo.SetHeight(177);
  Panel_BaseInfo.SetKind(xp::epkSimple);
  Panel_BaseInfo.SetShowBorder(false);
  // One row: its label, and the bordered panel holding the edit (the description's three lines high).
  const auto row = [this](xp::TXPLabel& label, xp::TXPExtPanel& panel, vcl::TWinControl& edit, int top, int height,
                          std::string_view caption) {
    // The label starts 4 pixels below the panel to line up with the text in the edit: the name row
    // at 14 puts its label at 18.
    label.SetParent(&Panel_BaseInfo);
    label.SetBounds(16, top + 4, 120, 15);
    label.SetCaption(caption);
    panel.SetParent(&Panel_BaseInfo);
    panel.SetBounds(140, top, 324, height);
    panel.SetKind(xp::epkSimple);
    edit.SetParent(&panel);
    edit.SetAlign(vcl::alClient);
  };
  // The themed edits draw their own frame; the memo's is its panel's, one pixel wide around it.
  Panel_Description.SetShowBorder(true);
  Panel_Description.SetBorderColor(vcl::clBtnShadow);
  Panel_Description.SetBorderWidth(1);
  Edit_Description.SetBorderStyle(vcl::pbsNone);
  // Each row starts 9 pixels below the end of the one above: 14 + 23 = 37, then 46; 46 + 55 = 101,
  // then 110; 110 + 23 = 133, then the version row at 142. A changed height means moving the rows
  // below it.
  row(Label_Name, Panel_Name, Edit_Name, 14, 23, "Name");
  row(Label_Description, Panel_Description, Edit_Description, 46, 55, "Description");
  row(Label_EventChannelName, Panel_EventChannel, Edit_EventChannel, 110, 23, "Event channel name");
  Label_VersionId.SetParent(&Panel_BaseInfo);
  Label_VersionId.SetBounds(16, 146, 120, 15);
  Label_VersionId.SetCaption("Version");
  Panel_Version.SetParent(&Panel_BaseInfo);
  Panel_Version.SetBounds(140, 142, 324, 23);
  Panel_Version.SetKind(xp::epkSimple);
  Panel_Version.SetShowBorder(false);
  Label_Version.SetParent(&Panel_Version);
  Label_Version.SetBounds(0, 4, 324, 15);
  Label_Version.SetCaption("1.0");

  FinishCreate();
  DrawVaultPicture(Image_Vault);
  SetCaption(ACaption);
  // Cancel has the focus at first, so an Enter pressed at once goes to it and not to OK.
  SetActiveControl(&Button_Cancel);
}

// The three text getters trim, so blanks typed around a value are not sent. A stored value that
// has such blanks itself therefore counts as modified.
std::string TQuenorVaultPropertiesForm::GetState_Name() const { return Trimmed(Edit_Name.Text()); }
std::string TQuenorVaultPropertiesForm::GetState_Description() const { return Trimmed(Edit_Description.Text()); }
std::string TQuenorVaultPropertiesForm::GetState_EventChannel() const { return Trimmed(Edit_EventChannel.Text()); }

void TQuenorVaultPropertiesForm::LoadProperties() {
  Edit_Name.SetText(FVault.GetVaultHRID());
  Edit_Description.SetText(FVault.GetDescription());
  Edit_EventChannel.SetText(FVault.GetEventChannel());
  rt::TParameterList parameters;
  parameters.SetState_FromString(FVault.GetParameters(), false);
  // The version comes from the vault's ProductVersion parameter; when that is missing or empty,
  // the display version is shown instead.
  std::string version;
  parameters.GetState_ParameterAsString("ProductVersion", version);
  Label_Version.SetCaption(version.empty() ? FVault.GetDisplayVersion() : version);
  // A user who may not update the vault can look but not save. That includes the local system
  // folder choice, since only OK stores it.
  if (!FVault.GetCanUpdate()) {
    Edit_Name.SetReadOnly(true);
    Edit_Description.SetReadOnly(true);
    // Greyed as the read-only themed edits are.
    Edit_Description.SetColor(vcl::clBtnFace);
    Button_Ok.SetEnabled(false);
  }
  CheckBox_SystemFolder.SetChecked(LoadSystemFolderSetting(FVault.GetVaultGUID()));
  // Supported features are asked for only on behalf of an administrator; for others the list stays
  // empty, which hides the system folder row.
  const std::vector<std::string> features = FVault.GetIsAdminUser() ? FVault.GetSupportedFeatures()
                                                                    : std::vector<std::string>{};
  const bool supported = std::find(features.begin(), features.end(), "SystemFolderSupport") != features.end();
  // The visibility test makes the form shrink once: after a second load the panel is already
  // hidden and its height is not taken off again.
  if (!supported && Panel_SystemFolder.Visible()) {
    Panel_SystemFolder.SetVisible(false);
    SetClientHeight(ClientHeight() - Panel_SystemFolder.Height());
  }
}

// Compares with the vault's present values and the saved option, not with copies taken when the
// dialog was loaded.
bool TQuenorVaultPropertiesForm::IsModified() {
  return GetState_Name() != FVault.GetVaultHRID() || GetState_Description() != FVault.GetDescription() ||
         GetState_EventChannel() != FVault.GetEventChannel() ||
         GetState_SystemFolder() != LoadSystemFolderSetting(FVault.GetVaultGUID());
}

void TQuenorVaultPropertiesForm::Button_OkClick() {
  // Checked before the comparison, so an empty name is refused even when nothing was changed.
  if (GetState_Name().empty()) {
    rt::ShowError("Please specify a name for the server.");
    return;
  }
  // Nothing to send: the dialog closes as confirmed without a call to the server.
  if (!IsModified()) {
    SetModalResult(vcl::mrOk);
    return;
  }
  auto record = ::vault::proxy::New<::vault::proxy::TVQZ_Vault>();
  auto& fields = ::vault::proxy::WireOf<::vault::proxy::TVQZ_Vault>(record);
  // Copied once, because it identifies the vault in the record and afterwards serves as the key of
  // the local choice.
  const std::string guid = FVault.GetVaultGUID();
  fields.fGUID = guid;
  fields.fHRID = GetState_Name();
  fields.fDescription = GetState_Description();
  fields.fEventChannel = GetState_EventChannel();
  rt::ComPtr<IEDM_Result> result;
  {
    // The block ends the wait cursor before an error box can appear.
    TWaitCursor wait;
    FVault.UpdateVault(*record, result);
  }
  // A result that is still null after the call counts as a failure and leads to the "Unknown
  // error." text below.
  if (result && result->GetSuccess()) {
    // Kept only once the server took the rest, so that a refusal followed by Cancel changes nothing.
    SaveSystemFolderSetting(guid, GetState_SystemFolder());
    SetModalResult(vcl::mrOk);
    return;
  }
  rt::ShowError(result ? result->GetMessage() : std::string("Unknown error."));
}

bool TQuenorVaultPropertiesForm::Execute() {
  LoadProperties();
  return ShowModal() == vcl::mrOk;
}

bool EditQuenorVaultProperties(TQuenorVault& Vault) {
  TQuenorVaultPropertiesForm form(Vault, "Edit Server Properties");
  // True means that the dialog was confirmed, which includes an OK without changes.
  return form.Execute();
}

}  // namespace quenor::vault
