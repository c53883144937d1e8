#pragma once
// The proxy login dialog: the user name and password that the proxy server asks for.
#include <functional>
#include <string>
#include <string_view>

#include "wizard/forms/Form_Popup.h"

namespace xp {
class TXPEdit;
}  // namespace xp

namespace quenor::wizard {

class TProxyLoginForm : public TPopupOkCancelForm {
  VCL_CLASS(TProxyLoginForm, TPopupOkCancelForm)

  TProxyLoginForm();

  // Called with each dialog once it is filled, just before it is shown (tests and screenshots).
  using TShowHook = std::function<void(TProxyLoginForm& Form)>;
  static void SetShowHook(TShowHook hook);
  static const TShowHook& ShowHook();

  xp::TXPExtPanel& Panel_Main;
  xp::TXPLabel& Label_Message;
  xp::TXPLabel& Label_UserName;
  xp::TXPEdit& Edit_UserName;
  xp::TXPLabel& Label_Password;
  xp::TXPEdit& Edit_Password;

  void FormCreate() override;

  // The text that names the proxy, says whether it refused what was sent and, when its challenge has one,
  // the realm it reports.
  void SetProxy(std::string_view Proxy, std::string_view ProxyAuthenticate, bool Refused = false);
};

// The realm of a challenge ("Basic realm=\"Office\"" gives Office); empty without one.
std::string ChallengeRealm(std::string_view ProxyAuthenticate);

// Shows the dialog over AOwner (none: over nothing), UserName filled in; Refused: the proxy turned down the
// user name and password sent. True for OK, with both texts.
bool ShowProxyLogin(vcl::TCustomForm* AOwner, std::string_view Proxy, std::string_view ProxyAuthenticate,
                    bool Refused, std::string& UserName, std::string& Password);

}  // namespace quenor::wizard
