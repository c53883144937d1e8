/*
 * Runs the dialog that edits a vault's server address and credentials, and signs in before
 * anything is stored. LoadFromVault fills the controls from FVault; OK and the connection test
 * both go through ConnectToServer, which gets a session id from SignIn, fetches the vault record
 * with it and hands that record to FVault. Only OK then writes address and credentials with
 * SetProperties, so a failed attempt leaves the dialog open and those settings as they were. The
 * LAN search merely adds entries to the address list.
 */
#include "vault/dialogs/Form_QuenorVaultConnection.h"

#include "platform/core/text/Text.h"
#include "vault/dialogs/VaultDialogParts.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/forms/TScreen.h"
#include "runtime/host/HostBinding.h"
#include "runtime/host/HostBridges.h"
#include "runtime/host/MessageBoxes.h"
#include "runtime/host/NetworkActivityMonitor.h"
#include "vault/client/BroadcastUtilities.h"
#include "vault/client/ReleaseClient.h"
#include "vault/client/VaultProxies.h"
#include "vault/dialogs/Form_XJQVaultConnection.h"
#include "vault/proxy/QuenorVaultServiceSoapIntf.h"
#include "vault/dialogs/VaultPicture.h"

namespace quenor::vault {

namespace {

// Names the network permission that covers both the LAN search and the sign-in.
constexpr auto kVaultArea = rt::TAllowedNetworkArea::anaQuenorVault;

// The portal library never ships, so there is no portal account to sign in with.
struct TPortalAccount {
  std::string SessionHandle;
  std::string UserName;
  std::string Password;
};
TPortalAccount PortalAccount() { return {}; }

}  // namespace

VCL_DEFINE_CLASS(TQuenorVaultConnectionForm) {}

// FVault is a reference, so the vault must outlive the dialog. LoadFromVault comes last because it
// fills the controls laid out before it and sets the final height.
TQuenorVaultConnectionForm::TQuenorVaultConnectionForm(TQuenorVault& AVault, std::string_view ACaption)
    : FVault(AVault) {
  SetName("QuenorVaultConnectionForm");
  LayOutVaultDialog(*this, 320, Panel_Header, Label_Caption, "Quenor Vault Connection", Image_Vault, Panel_Bottom);
  // The credential rows lie below the client height without alternative credentials, so that shrinking
  // hides them.
  LayOutConnectionDialog(
      *this, {"Find Vaults on LAN", "For example: http://vaultserver:9780 or https://vault.example.com:443",
              "Login to the vault using a different account than your login to %PRODUCTNAME%", 88, 146, 194, true});
  CheckBox_AlternativeLogin.SetParent(&Panel_Main);
  CheckBox_AlternativeLogin.SetBounds(16, 110, 250, 17);
  CheckBox_AlternativeLogin.SetCaption("Use Alternative Credentials");
  CheckBox_AlternativeLogin.OnClick = [this](vcl::TObject*) { CheckBox_AlternativeLoginClick(); };

  FinishCreate();
  DrawVaultPicture(Image_Vault);
  SetCaption(ACaption);
  FormCreate();
  LoadFromVault();
}

TQuenorVaultConnectionForm::~TQuenorVaultConnectionForm() { ClearServerList(); }

void TQuenorVaultConnectionForm::FormCreate() {
  // The caption is read back from the label, so the label must have its text before this runs.
  Label_NotificationMessage.SetCaption(rt::ExpandProductMacros(Label_NotificationMessage.Caption()));
  const std::string custom = rt::GetInternalOptionString("Features", "UseCustomVaults");
  // An option that is unset or holds "True" in any letter case keeps the label; another text, such
  // as "False", hides it.
  Label_ChangeSharingLevel.SetVisible(custom.empty() || win::SameText(custom, "True"));
}

// Stored credentials are copied only for a vault that does not use the portal login. The closing
// call brings height and enabled state in line with the check box even if setting the box raises
// no click.
void TQuenorVaultConnectionForm::LoadFromVault() {
  Combo_ServiceURL.SetText(FVault.GetServiceURL());
  const bool portal = FVault.GetUsePortalLogin();
  CheckBox_AlternativeLogin.SetChecked(!portal);
  if (!portal) {
    Edit_Username.SetText(FVault.GetUsername());
    Edit_Password.SetText(FVault.GetPassword());
  }
  UpdateCredentialControls();
}

// Without alternative credentials the portal account's values replace whatever was typed, and
// ticking the box again does not bring the typed text back. The height is multiplied before it is
// divided: at 120 pixels per inch, 320 becomes 400 and 225 becomes 281, the fraction being
// dropped.
void TQuenorVaultConnectionForm::UpdateCredentialControls() {
  const bool alternative = CheckBox_AlternativeLogin.Checked();
  if (!alternative) {
    const TPortalAccount portal = PortalAccount();
    Edit_Username.SetText(portal.UserName);
    Edit_Password.SetText(portal.Password);
  }
  // Laid out at 96 pixels per inch; the form is scaled to the screen's.
  SetClientHeight((alternative ? 320 : 225) * vcl::Screen().PixelsPerInch() / 96);
  for (vcl::TControl* control : std::initializer_list<vcl::TControl*>{&Label_Username, &Edit_Username,
                                                                      &Label_Password, &Edit_Password})
    control->SetEnabled(alternative);
}

void TQuenorVaultConnectionForm::CheckBox_AlternativeLoginClick() { UpdateCredentialControls(); }

void TQuenorVaultConnectionForm::Button_SearchVaultsClick() {
  // The search is handed to the network monitor together with its area instead of being called
  // directly, which ties it to that permission.
  rt::GetNetworkActivityMonitor()->RunProcedure([this] { SearchServersOnLAN(); }, kVaultArea);
}

void TQuenorVaultConnectionForm::SearchServersOnLAN() {
  // Results of an earlier search go first, so that repeated searches do not pile up in the list.
  ClearServerList();
  TWaitCursor wait;
  QueryBroadcast("QueryQuenorVault", false, [this](const TConnectionParameters& params) { AddFoundServer(params); });
}

void TQuenorVaultConnectionForm::AddFoundServer(const TConnectionParameters& AParams) {
  Combo_ServiceURL.Items().Add("http://" + AParams.HostName + ":" + std::to_string(AParams.HttpPort));
}

std::string TQuenorVaultConnectionForm::Address() const { return Trimmed(Combo_ServiceURL.Text()); }

// Returns true with the server's session id in SessionId. Errors are shown here, so callers need
// no message of their own; a refusal by the preferences returns false before the address is even
// read. SessionId means something only on success, since the portal branch first uses it for the
// existing handle.
bool TQuenorVaultConnectionForm::SignIn(std::string& SessionId) {
  if (!rt::GetNetworkActivityMonitor()->AllowedInPreferences(kVaultArea, false)) return false;
  const std::string address = Address();
  if (address.empty()) {
    rt::ShowError("Please enter a server address.");
    return false;
  }
  std::string error;
  rt::ComPtr<::vault::proxy::ITISUserAccount> answer;
  if (CheckBox_AlternativeLogin.Checked()) {
    const std::string user = Trimmed(Edit_Username.Text());
    const std::string password = Trimmed(Edit_Password.Text());
    if (user.empty() || password.empty()) {
      rt::ShowError("Please enter your credentials.");
      return false;
    }
    answer = VaultLogin(address, "", user, password, true, error);
  } else {
    const TPortalAccount portal = PortalAccount();
    SessionId = portal.SessionHandle;
    // A session handle alone is enough to go on; without one, both user name and password are
    // needed.
    if (SessionId.empty() && (portal.UserName.empty() || portal.Password.empty())) {
      rt::ShowError("Please log in to your Quenor account to connect to this server.");
      return false;
    }
    answer = VaultLogin(address, SessionId, portal.UserName, portal.Password, true, error);
  }
  if (!answer) {
    rt::ShowError(error, "Log in Failed");
    return false;
  }
  // The id from the answer replaces any portal handle, and ConnectToServer asks for the vault
  // record with it.
  SessionId = ::vault::proxy::WireOf<::vault::proxy::TTISUserAccount>(answer).fSessionID;
  return true;
}

// Gives the vault record, or null after a failure that was already handled here or in SignIn.
// FVault receives the record on a connection test as well as on OK.
rt::ComPtr<::vault::proxy::IVQZ_Vault> TQuenorVaultConnectionForm::ConnectToServer() {
  TWaitCursor wait;
  std::string session;
  if (!SignIn(session)) return nullptr;
  std::string error;
  auto record = CheckVaultRecord(session, Address(), "QuenorVault", error);
  if (record)
    FVault.VaultConnected(record);
  else
    rt::ShowError(error);
  return record;
}

void TQuenorVaultConnectionForm::Button_OkClick() {
  const std::string address = Address();
  if (address.empty()) {
    rt::ShowError("Please enter a service URL.");
    return;
  }
  TWaitCursor wait;
  // Without a modal result the dialog stays open, and the user can correct the entries.
  if (!ConnectToServer()) return;
  // The flag is the reverse of the check box, matching how LoadFromVault reads it. For the portal
  // login, name and password are stored empty, so typed ones do not stay with the vault.
  if (CheckBox_AlternativeLogin.Checked())
    FVault.SetProperties(address, false, Trimmed(Edit_Username.Text()), Trimmed(Edit_Password.Text()));
  else
    FVault.SetProperties(address, true, "", "");
  SetModalResult(vcl::mrOk);
}

void TQuenorVaultConnectionForm::Button_TestConnectionClick() {
  auto record = ConnectToServer();
  if (!record) return;
  const auto& fields = ::vault::proxy::WireOf<::vault::proxy::TVQZ_Vault>(record);
  rt::ShowInformation(WrapText("Successfully connected to " + fields.fHRID + " at " + Address(), 255));
}

// Found servers carry no objects of their own: nothing is asked of them before the user picks one.
void TQuenorVaultConnectionForm::ClearServerList() { Combo_ServiceURL.Items().Clear(); }

bool EditQuenorVaultConnection(TQuenorVault& Vault) {
  // A server-edition instance has no portal sign-in: it gets the server dialog.
  if (dynamic_cast<TLocalVault*>(&Vault)) return EditXJQVaultConnection(Vault);
  TQuenorVaultConnectionForm form(Vault, "Edit Server Connection");
  // Only Button_OkClick sets mrOk, after connecting and storing, so true means that the vault has
  // the new settings.
  return form.ShowModal() == vcl::mrOk;
}

}  // namespace quenor::vault
