#pragma once
// The sign-in dialog: a user name and password, or a session identifier from a sign-in in the web browser
// (Google, Facebook or the organisation's single sign-on). The password is not checked here: the portal is
// only asked whether the account must use single sign-on, and the engine's sign-in does the real check.
//
// A browser sign-in waits on a thread the dialog owns: it asks the portal for the wait service's address and
// then polls that service until the browser page reports the session. Its end reaches the main thread
// through the event loop's queue; Cancel stops it, ends the requests it has in flight and joins it.
#include <exception>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>

#include "wizard/forms/Form_Popup.h"

namespace quenor::engine {
class IGUIConnector;
}
namespace vcl {
class TBevel;
class TImage;
class TObject;
}  // namespace vcl
namespace xp {
class TXPBitBtn;
class TXPEdit;
class TXPExtPanel;
class TXPLabel;
}  // namespace xp
namespace ws {
class TAbstractHttp;
class TSoapHttpClient;
}  // namespace ws
namespace quenor::portal {
class TQuenorPortalServiceSoapIntf;
}

namespace quenor::wizard {

class TSignInForm : public TPopupFormEx {
  VCL_CLASS(TSignInForm, TPopupFormEx)

  // AGUIConnector may be null: errors are then not shown.
  static std::unique_ptr<TSignInForm> Create(vcl::TComponent* AOwner, std::string_view APortalServiceURL,
                                             engine::IGUIConnector* AGUIConnector);
  TSignInForm(vcl::TComponent* AOwner, std::string_view APortalServiceURL, engine::IGUIConnector* AGUIConnector);
  ~TSignInForm() override;

  void FormCreate() override;
  bool CloseQuery() override;

  std::string UserName() const;
  void SetUserName(std::string_view Value);
  std::string Password() const;
  void SetPassword(std::string_view Value);
  const std::string& SessionId() const { return FSessionId; }

  // The views.
  xp::TXPExtPanel& Panel_Main;
  xp::TXPExtPanel& Panel_UserInfo;
  xp::TXPLabel& Label_UserName;
  xp::TXPEdit& Edit_UserName;
  xp::TXPLabel& Label_Password;
  xp::TXPEdit& Edit_Password;
  xp::TXPExtPanel& Panel_SNOptions;
  xp::TXPExtPanel& Panel_OR;
  vcl::TBevel& Bevel_Left;
  xp::TXPLabel& Label_OR;
  vcl::TBevel& Bevel_Right;
  xp::TXPExtPanel& Panel_SNHolder;
  vcl::TImage& Image_Google;
  vcl::TImage& Image_Facebook;
  vcl::TImage& Image_SSO;
  xp::TXPExtPanel& Panel_Disclaimer;
  xp::TXPLabel& Label_Disclaimer;
  xp::TXPExtPanel& Panel_PrivacyPolicy;
  xp::TXPLabel& Label_PrivacyPolicyText;
  xp::TXPLabel& Label_PrivacyPolicy;
  xp::TXPLabel& Label_And;
  xp::TXPLabel& Label_TermsOfUse;

  xp::TXPExtPanel& Panel_SSO;
  xp::TXPExtPanel& Panel_SSOBack;
  vcl::TImage& Image_SSOBack;
  xp::TXPLabel& Label_SSOBack;
  xp::TXPExtPanel& Panel_SSOFrameHolder;
  xp::TXPExtPanel& Panel_SSOFrameEmail;
  xp::TXPLabel& Label_SSOFrameEmailInfo;
  xp::TXPLabel& Label_SSOFrameEmailAddress;
  xp::TXPEdit& Edit_SSOFrameEmailAddress;
  xp::TXPExtPanel& Panel_SSOFrameNotSupported;
  xp::TXPExtPanel& Panel_SSOFrameNotSupportedHolder;
  vcl::TImage& Image_SSOFrameNotSupported;
  xp::TXPLabel& Label_SSOFrameNotSupported;
  xp::TXPLabel& Label_SSOFrameNotSupportedContact;

  xp::TXPExtPanel& Panel_WaitingHolder;
  xp::TXPExtPanel& Panel_Waiting;
  vcl::TImage& Image_Waiting;
  xp::TXPLabel& Label_Waiting;

  xp::TXPExtPanel& Panel_Buttons;
  xp::TXPBitBtn& Button_Login;
  xp::TXPBitBtn& Button_Cancel;

  // The handlers.
  void Button_LoginClick(vcl::TObject* Sender);
  void Button_CancelClick(vcl::TObject* Sender);
  void Label_SSOBackClick(vcl::TObject* Sender);
  void Image_SSOBackClick(vcl::TObject* Sender);
  void Edit_SSOFrameEmailAddressChange(vcl::TObject* Sender);
  void ImageSN_MouseEnter(vcl::TObject* Sender);
  void ImageSN_MouseLeave(vcl::TObject* Sender);
  void ImageSN_Click(vcl::TObject* Sender);

  bool IsSSOMode() const;
  // Whether a browser sign-in is being waited for.
  bool Waiting() const { return FSNLoginTask.joinable(); }

 protected:
  void DoShow() override;

 private:
  // The first of the user name and password that is empty takes the focus; with both filled, Login.
  void FocusFirstEmptyField();
  bool HasPortal() const { return !FPortalServiceURL.empty(); }
  std::unique_ptr<portal::TQuenorPortalServiceSoapIntf> CreatePortalClient();
  std::string GetServiceURL(std::string_view Name);
  bool PortalRequiresSSO(std::string& Message);
  bool CheckSSOSettings(std::string_view Email, std::string& SettingsGUID, bool& Failed);
  void StartBrowserSignIn(std::string_view NetworkName, std::string_view ServiceName, std::string_view SettingsGUID);
  void RequestSessionID(const std::string& Token);
  std::string WaitForSessionID(std::stop_token Stop, const std::string& Token);
  void PollActionWait(std::string_view URL, std::string_view Token, bool& ConnectionFailed, bool& ServerWaitOver,
                      std::string& SessionID, int Timeout);
  void TaskEnded(std::exception_ptr Error, const std::string& SessionID);
  std::unique_ptr<ws::TAbstractHttp> CreateHTTP(int Timeout);
  void FreeHTTP();
  void DisconnectHTTP();

  // The height of the view shown.
  int ViewHeight() const;
  void ShowMainPanel();
  void ShowSSO(std::string_view Message);
  void ShowSSOEmail(bool TakeUserName, std::string_view Message);
  void ShowSSONotSupported();
  void ShowWaiting(std::string_view NetworkName);
  void UpdateLoginButton();
  void UpdateNetworkImage(vcl::TImage& Image, bool Hover);
  void LoadPictures();
  // Whether any way of signing in through a network has its picture.
  bool HasNetworkPictures();
  void HideNetworkOptions();
  void PlacePrivacyLine();
  void SetWaitingAnimation(bool Animate);
  void CloseWithResult(int ModalResult);
  void ReportError(std::string_view Text);
  void BringApplicationToFront();
  void SSOBack();
  void LoginSSO();

  std::string FSessionId;
  std::jthread FSNLoginTask;
  // The task's current wait request and portal client; created, freed and cancelled only under FHTTPLock.
  ws::TAbstractHttp* FHTTP = nullptr;
  ws::TSoapHttpClient* FTaskPortal = nullptr;
  bool FHTTPCanceled = false;
  std::mutex FHTTPLock;
  bool FCanClose = false;
  std::string FPortalServiceURL;
  engine::IGUIConnector* FGUIConnector;
};

// A sign-in token: a new GUID from the system's random source, lower case, without braces.
std::string NewSignInToken();

}  // namespace quenor::wizard
