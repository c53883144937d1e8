/*
 * Asks for the user name and password of a proxy and hands them back through the caller's strings.
 * ShowProxyLogin creates the form, lets SetProxy word the message from the proxy's name and
 * challenge, fills in the known user name, runs the show hook and waits for the modal result. The
 * strings change only after OK. The hook is a single static shared by the dialogs of this class,
 * so it stays set until it is replaced.
 */
#include "wizard/forms/Form_ProxyLogin.h"

#include "controls/basic/edits/XPEdits.h"
#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/core/text/Text.h"
#include "runtime/text/Format.h"
#include "runtime/text/Trim.h"
#include "wizard/theme/TControlThemeManager.h"
#include "wizard/utils/ScaleToScreen.h"

namespace quenor::wizard {

VCL_DEFINE_CLASS(TProxyLoginForm) {}

TProxyLoginForm::TProxyLoginForm()
    : Panel_Main(NewComponent<xp::TXPExtPanel>()),
      Label_Message(NewComponent<xp::TXPLabel>()),
      Label_UserName(NewComponent<xp::TXPLabel>()),
      Edit_UserName(NewComponent<xp::TXPEdit>()),
      Label_Password(NewComponent<xp::TXPLabel>()),
      Edit_Password(NewComponent<xp::TXPEdit>()) {
  SetName("ProxyLoginForm");
  SetCaption("Proxy Authentication");
  SetClientSize(400, 240);
  Label_Caption.SetCaption("Proxy Authentication");

  DesignContentPanel(Panel_Main, Panel_Back);
  DesignTopLabel(Label_Message, "Label_Message", Panel_Main, "");
  // The height is fixed because the text arrives from SetProxy only after FormCreate has laid out
  // and scaled the form; a longer text wraps within the reserved lines.
  Label_Message.SetAutoSize(false);
  Label_Message.SetWordWrap(true);
  Label_Message.SetHeight(44);  // three lines
  Label_Message.Margins().SetBounds(0, 0, 0, 8);
  DesignTopLabel(Label_UserName, "Label_UserName", Panel_Main, "User Name:");
  DesignTopEdit(Edit_UserName, "Edit_UserName", Panel_Main);
  DesignTopLabel(Label_Password, "Label_Password", Panel_Main, "Password:");
  DesignTopEdit(Edit_Password, "Edit_Password", Panel_Main);
  Edit_Password.SetPasswordChar(u'\u25CF');
  StackFromTop(Panel_Main, {&Label_Message, &Label_UserName, &Edit_UserName, &Label_Password, &Edit_Password});

  // The client width of 400 less the margins of 16 on both sides of Panel_Back and again of the
  // row: 400 - 32 - 32 = 336.
  DesignButtonRow(336);
}

namespace {

TProxyLoginForm::TShowHook& MutableShowHook() {
  static TProxyLoginForm::TShowHook hook;
  return hook;
}

}  // namespace

void TProxyLoginForm::SetShowHook(TShowHook hook) { MutableShowHook() = std::move(hook); }
const TProxyLoginForm::TShowHook& TProxyLoginForm::ShowHook() { return MutableShowHook(); }

void TProxyLoginForm::FormCreate() {
  TPopupOkCancelForm::FormCreate();
  TControlThemeManager::LoadLayout(*this, "Form_ProxyLogin");
  // Scaling comes last so that sizes set by the constructor and by the layout are both covered.
  ScaleToScreenDPI(*this);
}

void TProxyLoginForm::SetProxy(std::string_view Proxy, std::string_view ProxyAuthenticate, bool Refused) {
  std::string text = rt::Format(Refused ? "The proxy server %s refused the user name or password. Type them again."
                                        : "The proxy server %s asks for your user name and password.",
                                {std::string(Proxy)});
  if (const std::string realm = ChallengeRealm(ProxyAuthenticate); !realm.empty())
    text += rt::Format(" It reports that it is from \"%s\".", {realm});
  Label_Message.SetCaption(text);
}

// Goes from one "=" to the next and takes the word before it as the parameter's name. In "Digest
// qop="auth", realm="Office"" the first gives qop and is passed over, the second gives realm and
// returns Office. A quoted value runs to the next quote, or to the end if there is none; an
// unquoted one stops at a space or comma. An empty realm gives the same result as a missing one.
std::string ChallengeRealm(std::string_view ProxyAuthenticate) {
  std::string_view rest = ProxyAuthenticate;
  for (std::size_t at = 0; (at = rest.find('=', at)) != std::string_view::npos; ++at) {
    std::string_view name = rest.substr(0, at);
    name = name.substr(name.find_last_of(" ,") == std::string_view::npos ? 0 : name.find_last_of(" ,") + 1);
    if (!win::SameText(name, "realm")) continue;
    std::string_view value = rest.substr(at + 1);
    if (value.starts_with('"')) {
      value.remove_prefix(1);
      return std::string(value.substr(0, value.find('"')));
    }
    return std::string(value.substr(0, value.find_first_of(" ,")));
  }
  return {};
}

bool ShowProxyLogin(vcl::TCustomForm* AOwner, std::string_view Proxy, std::string_view ProxyAuthenticate,
                    bool Refused, std::string& UserName, std::string& Password) {
  auto form = TPopupForm::Create<TProxyLoginForm>();
  form->SetProxy(Proxy, ProxyAuthenticate, Refused);
  form->Edit_UserName.SetText(UserName);
  form->Edit_Password.SetText("");
  // The cursor starts in the first box still to be filled; the password box is always emptied,
  // even when the caller's Password holds a text.
  form->SetActiveControl(UserName.empty() ? &form->Edit_UserName : &form->Edit_Password);
  if (TProxyLoginForm::ShowHook()) TProxyLoginForm::ShowHook()(*form);
  if (TControlThemeManager::ShowModalWithDimOut(*form, AOwner) != vcl::mrOk) return false;
  // Blanks around the user name are dropped, but the password is taken exactly as typed, since a
  // blank can be part of it.
  UserName = rt::Trim(form->Edit_UserName.Text());
  Password = form->Edit_Password.Text();
  return true;
}

}  // namespace quenor::wizard
