#pragma once
// The dialog in which a user sets the address and credentials of a server-edition vault instance. It
// finds servers on the LAN and in the directory, keeps the recent servers in the registry and tests
// the connection on a thread of its own.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls/basic/edits/XPEdits.h"
#include "controls/basic/lists/XPCombo.h"
#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/vcl/controls/standard/TImage.h"
#include "theming/forms/ServerDialog.h"
#include "vault/client/DiscoveryThreads.h"
#include "vault/client/QuenorVault.h"

namespace quenor::vault {

// False with an empty ErrorText when the vault network area is refused. Outside a satellite the plain
// sign-in comes first and the digest one only after the server called the credentials invalid.
bool SignInToServer(std::string_view URL, std::string_view UserName, std::string_view Password,
                    std::string& ErrorText, std::string& SessionId, TQuenorVault& Vault);

using TVaultConnectionTestComplete =
    std::function<void(const rt::ComPtr<::vault::proxy::IVQZ_Vault>& AVault, const std::string& AMessage)>;

// Signs in and checks the vault record off the main thread. The completion handler runs on the main
// thread, and not at all once the thread was asked to terminate or its object is gone.
class TTestVaultConnectionThread : public TDiscoveryThread {
 public:
  TTestVaultConnectionThread(std::string VaultURL, std::string UserName, std::string Password, TQuenorVault& Vault,
                             TVaultConnectionTestComplete CompletionHandler);
  ~TTestVaultConnectionThread() override { WaitFor(); }
  bool Finished() const { return FFinished; }

 private:
  const std::string FVaultURL;
  const std::string FUserName;
  const std::string FPassword;
  TQuenorVault& FVault;
  rt::ComPtr<::vault::proxy::IVQZ_Vault> FVaultResult;
  std::string FErrorMessage;
  bool FFinished = false;
};

class TXJQVaultConnectionForm : public theming::TServerDialog {
  VCL_CLASS(TXJQVaultConnectionForm, theming::TServerDialog)

  TXJQVaultConnectionForm(TQuenorVault& AVault, std::string_view ACaption);
  ~TXJQVaultConnectionForm() override;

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

  void Button_OkClick();
  void Button_SearchVaultsClick();
  void Button_TestConnectionClick();
  void FormClose();
  void Combo_ServiceURLChange();
  void OnLoginServersChanged() {}

  // On the main thread: "host" for the vault's usual port, else "host:port".
  void AddFoundServer(const TConnectionParameters& AParams);
  void SearchThreadTerminated(const TDiscoveryThread* Sender);
  void RemoveDuplicateServers();
  void SaveRecentServers();
  bool TestRunning() const { return FTestVaultConnectionThread != nullptr; }

  // "Recent Vault List" lives below this key of the current user.
  static std::string RecentServersKey();

 private:
  void LoadFromVault();
  void LoadRecentServers();
  void SortServerList();
  void CancelSearch();
  rt::ComPtr<::vault::proxy::IVQZ_Vault> ConnectToServer();
  void StartConnectionTest();
  void ConnectionTestCompleted(const rt::ComPtr<::vault::proxy::IVQZ_Vault>& AVault, const std::string& AMessage);
  void CancelConnectionTest();
  void ClearServerList();

  TQuenorVault& FVault;
  std::string FVaultURL;
  std::unique_ptr<TBroadcastMessageThread> FFindOnLanThread;
  std::unique_ptr<TActiveDirectorySearchThread> FFindActiveDirectoryThread;
  // Ended searches wait here: a thread object cannot go inside its own end notice.
  std::vector<std::unique_ptr<TDiscoveryThread>> FEndedSearches;
  TTestVaultConnectionThread* FTestVaultConnectionThread = nullptr;
  // Every test this dialog started; a detached one keeps running here until the dialog goes.
  std::vector<std::unique_ptr<TTestVaultConnectionThread>> FThreadList;
};

// The dialog's answer for a server-edition vault instance's EditConnection.
bool EditXJQVaultConnection(TQuenorVault& Vault);

}  // namespace quenor::vault
