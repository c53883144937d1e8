/*
 * Runs the connection dialog for a vault reached with a user name and password. The LAN search,
 * the directory search and the connection test run in threads behind the shared processing window;
 * their completions update the list or show the outcome, and hide that window. OK instead signs in
 * directly through ConnectToServer and stores the settings only after success. Both ways use
 * SignInToServer for a session and CheckVaultRecord for the vault record. The completions refer to
 * the dialog, so it owns the threads and stops them before it goes.
 */
#include "vault/dialogs/Form_XJQVaultConnection.h"

#include <algorithm>

#include "platform/core/settings/TRegistry.h"
#include "platform/core/text/TStringList.h"
#include "platform/core/text/Text.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "runtime/files/ProductFolders.h"
#include "runtime/host/MessageBoxes.h"
#include "runtime/host/NetworkActivityMonitor.h"
#include "vault/client/ServerAddresses.h"
#include "vault/client/VaultProxies.h"
#include "vault/dialogs/Form_CommonProcessing.h"
#include "vault/dialogs/VaultDialogParts.h"
#include "vault/proxy/QuenorVaultServiceSoapIntf.h"
#include "vault/dialogs/VaultPicture.h"

namespace quenor::vault {

namespace {

constexpr auto kConnectionArea = rt::TAllowedNetworkArea::anaQuenorVault;
// Passed as one comma-separated text to CheckVaultRecord, by the connection test and by OK alike.
constexpr std::string_view kServerTypes = "XJQVault,PrivateVault,QuenorVault";
// The name of the registry value holding the list; loading and saving must agree on it.
constexpr std::string_view kRecentServers = "Recent Vault List";

bool VaultAreaAllowed() { return rt::GetNetworkActivityMonitor()->AllowedInPreferences(kConnectionArea, false); }

}  // namespace

// On success SessionId holds the id from the server's answer. When the preferences refuse the
// connection, the result is false with an empty ErrorText, which ConnectToServer takes as a reason
// to show no message.
bool SignInToServer(std::string_view URL, std::string_view UserName, std::string_view Password,
                    std::string& ErrorText, std::string& SessionId, TQuenorVault& Vault) {
  ErrorText.clear();
  if (!VaultAreaAllowed()) return false;
  // A session still open under another user name is closed first, so that the vault does not keep
  // it beside the new sign-in.
  if (!Vault.GetSessionHandle().empty() &&
      (!win::SameText(Vault.GetUsername(), UserName) || !win::SameText(Vault.GetPassword(), Password)))
    Vault.CloseVault();
  rt::ComPtr<::vault::proxy::ITISUserAccount> answer;
  // A satellite vault gets a single attempt with the flag set. Otherwise the first attempt goes
  // without it, and a second one with it follows only when the message reports invalid
  // credentials; a failure of another kind is not tried again.
  if (Vault.GetVaultMode() == TEDMS_VaultMode::eVaultMode_Satellite) {
    answer = VaultLogin(URL, "", UserName, Password, true, ErrorText);
  } else {
    answer = VaultLogin(URL, "", UserName, Password, false, ErrorText);
    if (!answer && IsInvalidCredentialsMessage(ErrorText))
      answer = VaultLogin(URL, "", UserName, Password, true, ErrorText);
  }
  if (!answer) return false;
  SessionId = ::vault::proxy::WireOf<::vault::proxy::TTISUserAccount>(answer).fSessionID;
  return true;
}

TTestVaultConnectionThread::TTestVaultConnectionThread(std::string VaultURL, std::string UserName,
                                                       std::string Password, TQuenorVault& Vault,
                                                       TVaultConnectionTestComplete CompletionHandler)
    : TDiscoveryThread(nullptr,
                       [this, CompletionHandler = std::move(CompletionHandler)] {
                         // Set first, and for a terminated test too, because StartConnectionTest
                         // removes only threads marked as finished.
                         FFinished = true;
                         if (!FatalMessage().empty()) FErrorMessage = FatalMessage();
                         // A terminated test reports nothing: it was cancelled or its dialog is
                         // closing.
                         if (Terminated() || !CompletionHandler) return;
                         // An exception from the handler ends here and does not leave the thread's
                         // completion.
                         try {
                           CompletionHandler(FVaultResult, FErrorMessage);
                         } catch (...) {
                         }
                       }),
      FVaultURL(std::move(VaultURL)),
      FUserName(std::move(UserName)),
      FPassword(std::move(Password)),
      FVault(Vault) {
  // Started in the body, when the members that the work reads have been set; the base class is
  // built before them.
  Start([this] {
    std::string session;
    // The result stays null on this path, and the completion passes it on with the error text.
    if (!SignInToServer(FVaultURL, FUserName, FPassword, FErrorMessage, session, FVault)) return;
    FVaultResult = CheckVaultRecord(session, FVaultURL, kServerTypes, FErrorMessage);
    FVault.VaultConnected(FVaultResult);
  });
}

VCL_DEFINE_CLASS(TXJQVaultConnectionForm) {}

TXJQVaultConnectionForm::TXJQVaultConnectionForm(TQuenorVault& AVault, std::string_view ACaption) : FVault(AVault) {
  SetName("XJQVaultConnectionForm");
  LayOutVaultDialog(*this, 285, Panel_Header, Label_Caption, "Connection to Vault", Image_Vault, Panel_Bottom);
  LayOutConnectionDialog(*this, {"Find Vault on LAN", "For example: http://vaultserver:9780",
                                 "Login to the vault using a different account than your login to Windows", 86,
                                 108, 154, false});
  Combo_ServiceURL.OnChange = [this](vcl::TObject*) { Combo_ServiceURLChange(); };
  OnClose = [this](vcl::TObject*, vcl::TCloseAction&) { FormClose(); };

  FinishCreate();
  DrawVaultPicture(Image_Vault);
  // Height in screen pixels: at 120 pixels per inch, 285 * 120 / 96 gives 356, the fraction being
  // dropped.
  SetClientHeight(285 * vcl::Screen().PixelsPerInch() / 96);
  SetCaption(ACaption);
  LoadFromVault();
}

TXJQVaultConnectionForm::~TXJQVaultConnectionForm() {
  // Repeated here for a dialog that is destroyed without having been closed.
  FormClose();
  ClearServerList();
  // No test may call back into a dialog that is going; the threads join as their objects go.
  for (auto& thread : FThreadList) thread->Terminate();
  FThreadList.clear();
}

std::string TXJQVaultConnectionForm::RecentServersKey() {
  return rt::GetApplicationPreferencesKey() + "\\Forms\\TXJQVaultConnectionForm";
}

void TXJQVaultConnectionForm::LoadFromVault() {
  // The list is loaded before the address is set, because changing the items clears the text of
  // the combo box.
  LoadRecentServers();
  Combo_ServiceURL.SetText(FVault.GetServiceURL());
  Edit_Username.SetText(FVault.GetUsername());
  Edit_Password.SetText(FVault.GetPassword());
}

void TXJQVaultConnectionForm::LoadRecentServers() {
  win::TRegistry registry(win::KEY_READ);
  // A missing key or an empty value leaves the list as it is.
  if (!registry.OpenKeyReadOnly(RecentServersKey())) return;
  const std::string text = registry.ReadString(kRecentServers);
  if (!text.empty()) Combo_ServiceURL.Items().SetCommaText(text);
}

void TXJQVaultConnectionForm::SaveRecentServers() {
  // Sorting also adds the current address, so a server just connected to is saved with the others.
  // The comma text written below is the form that LoadRecentServers reads back.
  SortServerList();
  win::TRegistry registry;
  if (!registry.OpenKey(RecentServersKey(), true)) return;
  registry.WriteString(kRecentServers, Combo_ServiceURL.Items().CommaText());
}

// Rebuilds the list in order and without repeats, with the typed address included: "srv2", "srv1",
// "srv2" and the text "srv3" become "srv1", "srv2", "srv3". The sorted flag is needed for
// dupIgnore, which has no effect on an unsorted list. The text is read before the items change and
// set again afterwards.
void TXJQVaultConnectionForm::SortServerList() {
  win::TStringList sorted;
  sorted.SetSorted(true);
  sorted.SetDuplicates(win::TDuplicates::dupIgnore);
  auto& items = Combo_ServiceURL.Items();
  for (int i = 0; i < items.Count(); ++i) sorted.Add(items[i]);
  const std::string text = Combo_ServiceURL.Text();
  if (!text.empty()) sorted.Add(text);
  items.Assign(sorted);
  Combo_ServiceURL.SetText(text);
}

void TXJQVaultConnectionForm::Button_SearchVaultsClick() {
  if (!VaultAreaAllowed()) return;
  // Thread objects of the previous search are freed now, outside their own completions.
  FEndedSearches.clear();
  // The window is shown before the threads start, so that their completion has something to hide.
  ShowProcessingForm("Find on LAN", "Searching for installed Servers...", [this](vcl::TObject*) { CancelSearch(); });
  auto found = [this](const TConnectionParameters& params) { AddFoundServer(params); };
  FFindOnLanThread = StartBroadcastQuery(
      "QueryQuenorVaultInternal", kConnectionArea, true, [this] { SearchThreadTerminated(FFindOnLanThread.get()); }, found);
  FFindActiveDirectoryThread = StartDirectorySearch(
      "VaultServer", [this] { SearchThreadTerminated(FFindActiveDirectoryThread.get()); }, found);
}

void TXJQVaultConnectionForm::AddFoundServer(const TConnectionParameters& AParams) {
  // The port is left out when it is 9780: host "srv" is listed as "srv" with that port and as
  // "srv:9800" with port 9800. ComposeVaultURL makes the full address when a connection is tried.
  const std::string entry =
      AParams.HttpPort == 9780 ? AParams.HostName : AParams.HostName + ":" + std::to_string(AParams.HttpPort);
  // Changing the list clears the typed address; it belongs in the sorted list too.
  const std::string text = Combo_ServiceURL.Text();
  if (!entry.empty()) Combo_ServiceURL.Items().Add(entry);
  Combo_ServiceURL.SetText(text);
  SortServerList();
}

// Only asks the searches to stop. The members stay set until SearchThreadTerminated takes them
// over and hides the window.
void TXJQVaultConnectionForm::CancelSearch() {
  if (FFindOnLanThread) FFindOnLanThread->Terminate();
  if (FFindActiveDirectoryThread) FFindActiveDirectoryThread->Terminate();
}

// Runs as the completion of either search. The ended thread is moved to FEndedSearches instead of
// being destroyed, because this call comes from that very object.
void TXJQVaultConnectionForm::SearchThreadTerminated(const TDiscoveryThread* Sender) {
  if (FFindOnLanThread && FFindOnLanThread.get() == Sender) FEndedSearches.push_back(std::move(FFindOnLanThread));
  if (FFindActiveDirectoryThread && FFindActiveDirectoryThread.get() == Sender)
    FEndedSearches.push_back(std::move(FFindActiveDirectoryThread));
  // The first search to end stops here; the second one cleans up the list, saves it and hides the
  // window.
  if (FFindOnLanThread || FFindActiveDirectoryThread) return;
  RemoveDuplicateServers();
  SaveRecentServers();
  HideProcessingForm();
}

void TXJQVaultConnectionForm::RemoveDuplicateServers() {
  auto& items = Combo_ServiceURL.Items();
  std::vector<std::string> servers;
  for (int i = 0; i < items.Count(); ++i) servers.push_back(items[i]);
  // Qualified because inside the class the plain name finds this method, which takes no arguments.
  vault::RemoveDuplicateServers(servers);
  const std::string text = Combo_ServiceURL.Text();
  items.Clear();
  for (const std::string& server : servers) items.Add(server);
  Combo_ServiceURL.SetText(text);
}

rt::ComPtr<::vault::proxy::IVQZ_Vault> TXJQVaultConnectionForm::ConnectToServer() {
  TWaitCursor wait;
  // Kept in a member because Button_OkClick stores this address after the call.
  FVaultURL = ComposeVaultURL(Combo_ServiceURL.Text());
  std::string error;
  std::string session;
  rt::ComPtr<::vault::proxy::IVQZ_Vault> record;
  if (SignInToServer(FVaultURL, Trimmed(Edit_Username.Text()), Trimmed(Edit_Password.Text()), error, session, FVault))
    record = CheckVaultRecord(session, FVaultURL, kServerTypes, error);
  if (record) FVault.VaultConnected(record);
  // An empty text means there is nothing to tell, as when the preferences refuse the connection.
  if (!record && !error.empty()) rt::ShowError(error);
  return record;
}

void TXJQVaultConnectionForm::Button_OkClick() {
  TWaitCursor wait;
  // Must come first: it sets FVaultURL, which the next statement reads.
  if (!ConnectToServer()) return;
  const std::string address =
      FVault.GetVaultMode() == TEDMS_VaultMode::eVaultMode_Satellite ? StripURLPath(FVaultURL) : FVaultURL;
  FVault.SetProperties(address, false, Trimmed(Edit_Username.Text()), Trimmed(Edit_Password.Text()));
  SaveRecentServers();
  SetModalResult(vcl::mrOk);
}

void TXJQVaultConnectionForm::Button_TestConnectionClick() {
  // Asked before the window appears, since the sign-in would refuse later without an error text to
  // show.
  if (!VaultAreaAllowed()) return;
  ShowProcessingForm("Testing Server Connection", "Connecting to Server...",
                     [this](vcl::TObject*) { CancelConnectionTest(); });
  StartConnectionTest();
}

void TXJQVaultConnectionForm::StartConnectionTest() {
  // Finished tests are removed here and not in their completion, which runs inside the object
  // itself. A cancelled test that still runs stays in the list until a later call or the
  // destructor.
  std::erase_if(FThreadList, [](const auto& thread) { return thread->Finished(); });
  // The thread gets copies of the texts, so it reads no controls while it runs.
  FThreadList.push_back(std::make_unique<TTestVaultConnectionThread>(
      Trimmed(ComposeVaultURL(Combo_ServiceURL.Text())), Trimmed(Edit_Username.Text()),
      Trimmed(Edit_Password.Text()), FVault,
      [this](const rt::ComPtr<::vault::proxy::IVQZ_Vault>& record, const std::string& message) {
        ConnectionTestCompleted(record, message);
      }));
  // Does not own the thread but marks the test in progress. The list holds pointers, so the object
  // keeps its address when the list grows.
  FTestVaultConnectionThread = FThreadList.back().get();
}

void TXJQVaultConnectionForm::ConnectionTestCompleted(const rt::ComPtr<::vault::proxy::IVQZ_Vault>& AVault,
                                                      const std::string& AMessage) {
  // Cleared before a message box opens, so that FormClose no longer takes the test for a running
  // one.
  FTestVaultConnectionThread = nullptr;
  HideProcessingForm();
  if (!AVault) {
    rt::ShowError(AMessage);
    return;
  }
  const auto& fields = ::vault::proxy::WireOf<::vault::proxy::TVQZ_Vault>(AVault);
  rt::ShowInformation(
      WrapText("Successfully connected to " + fields.fHRID + " at " + Trimmed(ComposeVaultURL(Combo_ServiceURL.Text())),
               255));
  // Reached only after a successful test, so a failed address is not saved by it.
  SaveRecentServers();
}

void TXJQVaultConnectionForm::CancelConnectionTest() {
  // The window goes at once, without waiting for the thread. Termination keeps the completion from
  // reporting, and the object remains in FThreadList until it has finished.
  HideProcessingForm();
  if (FTestVaultConnectionThread) FTestVaultConnectionThread->Terminate();
  FTestVaultConnectionThread = nullptr;
}

// The processing window's Cancel would otherwise reach a dialog that is gone.
void TXJQVaultConnectionForm::FormClose() {
  // The processing window is shared, so it is hidden only when work of this dialog is under way.
  // The test comes first because the lines below clear what it looks at.
  if (FTestVaultConnectionThread || FFindOnLanThread || FFindActiveDirectoryThread) HideProcessingForm();
  CancelSearch();
  if (FTestVaultConnectionThread) FTestVaultConnectionThread->Terminate();
  FTestVaultConnectionThread = nullptr;
}

// Entries of this dialog own no objects; every attempt composes the address anew.
void TXJQVaultConnectionForm::Combo_ServiceURLChange() { FVaultURL.clear(); }

void TXJQVaultConnectionForm::ClearServerList() { Combo_ServiceURL.Items().Clear(); }

bool EditXJQVaultConnection(TQuenorVault& Vault) {
  TXJQVaultConnectionForm form(Vault, "Edit Server Connection");
  // Only Button_OkClick sets mrOk, after connecting and storing, so true means that the vault has
  // the new settings.
  return form.ShowModal() == vcl::mrOk;
}

}  // namespace quenor::vault
