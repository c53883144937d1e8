/*
 * Shows which HTTP proxy the download preferences report and lets the person choose whether to use
 * basic authentication with it. ShowProxySettings loads the preferences, turns them into a text
 * and a check box, and after OK writes the check box back and saves. The proxy's address and port
 * are only displayed here, never changed. Each call on the preferences goes through SafeCallCheck,
 * so a failure leaves the function as an exception instead of a false result.
 */
#include "wizard/forms/Form_WelcomeSettings.h"

#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "runtime/text/Format.h"
#include "wizard/download/Downloader_Preferences.h"
#include "wizard/theme/TControlThemeManager.h"
#include "wizard/utils/ScaleToScreen.h"

namespace quenor::wizard {

VCL_DEFINE_CLASS(TWelcomeSettingsForm) {}

TWelcomeSettingsForm::TWelcomeSettingsForm()
    : Label_Proxy(NewComponent<xp::TXPLabel>()),
      Panel_Main(NewComponent<xp::TXPExtPanel>()),
      Label_ProxyServerDetails(NewComponent<xp::TXPLabel>()),
      CheckBox_BasicAuthetification(NewComponent<xp::TXPCheckBox>()) {
  SetName("WelcomeSettingsForm");
  SetCaption("Advanced Settings");
  SetClientSize(480, 253);
  Label_Caption.SetCaption("Advanced Settings");

  Label_Proxy.SetName("Label_Proxy");
  Label_Proxy.SetParent(&Panel_Back);
  Label_Proxy.SetAlign(vcl::alTop);
  Label_Proxy.SetAlignWithMargins(true);
  Label_Proxy.Margins().SetBounds(16, 16, 16, 0);
  Label_Proxy.SetCaption("Proxy Settings");

  Panel_Main.SetName("Panel_Main");
  Panel_Main.SetParent(&Panel_Back);
  // Ranks the panel below Label_Proxy, whose top is left alone; the button row's 1000 in turn
  // ranks it below both.
  Panel_Main.SetTop(100);
  Panel_Main.SetAlign(vcl::alTop);
  Panel_Main.SetAlignWithMargins(true);
  Panel_Main.Margins().SetBounds(16, 16, 16, 0);
  Panel_Main.SetKind(xp::epkSimple);
  Panel_Main.SetTransparent(true);
  Panel_Main.SetAutoSize(true);
  Panel_Main.SetCaption("");

  Label_ProxyServerDetails.SetName("Label_ProxyServerDetails");
  Label_ProxyServerDetails.SetParent(&Panel_Main);
  // Without automatic sizing the label keeps its 65 pixels while its caption is still empty, and
  // the text set after FormCreate wraps inside them.
  Label_ProxyServerDetails.SetAutoSize(false);
  Label_ProxyServerDetails.SetBounds(0, 0, 416, 65);
  Label_ProxyServerDetails.SetAlign(vcl::alTop);
  Label_ProxyServerDetails.SetWordWrap(true);
  Label_ProxyServerDetails.SetCaption("");

  CheckBox_BasicAuthetification.SetName("CheckBox_BasicAuthetification");
  CheckBox_BasicAuthetification.SetParent(&Panel_Main);
  // The top of 100 only places the check box after the label above it; alignment closes the gap
  // down to the margin of 8.
  CheckBox_BasicAuthetification.SetBounds(0, 100, 416, 18);
  CheckBox_BasicAuthetification.SetAlign(vcl::alTop);
  CheckBox_BasicAuthetification.SetAlignWithMargins(true);
  CheckBox_BasicAuthetification.Margins().SetBounds(0, 8, 0, 0);
  CheckBox_BasicAuthetification.SetCaption("Use Basic Authentication");

  // The client width of 480 less two pairs of 16-pixel margins, Panel_Back's and the row's: 480 -
  // 64 = 416, also the width given to the label and check box above.
  DesignButtonRow(416);
}

// The static is made on the first call, so a hook can be set at any time before a dialog is shown,
// even during the program's static initialization.
TWelcomeSettingsForm::TShowHook& MutableWelcomeShowHook() {
  static TWelcomeSettingsForm::TShowHook hook;
  return hook;
}

void TWelcomeSettingsForm::SetShowHook(TShowHook hook) { MutableWelcomeShowHook() = std::move(hook); }
const TWelcomeSettingsForm::TShowHook& TWelcomeSettingsForm::ShowHook() { return MutableWelcomeShowHook(); }

void TWelcomeSettingsForm::FormCreate() {
  TPopupOkCancelForm::FormCreate();
  TControlThemeManager::SetGroupFont(Label_Proxy);
  TControlThemeManager::LoadLayout(*this, "Form_WelcomeSettings");
  // Last, so that the group font and the layout are already applied when sizes are scaled.
  ScaleToScreenDPI(*this);
}

bool ShowProxySettings(vcl::TCustomForm& AOwner, std::string_view ProductName) {
  auto form = TPopupForm::Create<TWelcomeSettingsForm>();
  auto preferences = TDownloaderPreferences::GetPreferences();
  // Must precede the getters, which are to report the stored settings.
  SafeCallCheck(preferences->Load());
  std::string server;
  std::int32_t port = 0;
  bool authentication = false;
  SafeCallCheck(preferences->GetProxyServer(server));
  SafeCallCheck(preferences->GetProxyServerPort(port));
  SafeCallCheck(preferences->GetProxyAuthentification(authentication));
  std::string text = rt::Format(
      "%s, Quenor Installer and Quenor Download Manager can use HTTP proxy settings from Windows Control Panel - "
      "Internet Options. ",
      {std::string(ProductName)});
  // An empty server name means no proxy, and the port is then left out of the text. With the
  // server "proxy" and port 8080 the last line ends in "proxy:8080".
  if (server.empty())
    text += "\r\n\r\nCurrently, you don't have a proxy set up.";
  else
    text += rt::Format("\r\n\r\nYou're using HTTP proxy server at %s:%d", {server, port});
  form->Label_ProxyServerDetails.SetCaption(text);
  form->CheckBox_BasicAuthetification.SetChecked(authentication);
  // Without a proxy the box is greyed but still shows the stored choice, so OK then saves that
  // choice unchanged.
  form->CheckBox_BasicAuthetification.SetEnabled(!server.empty());
  if (TWelcomeSettingsForm::ShowHook()) TWelcomeSettingsForm::ShowHook()(*form);
  // Any result but OK returns before the setter and Save, which leaves the stored preferences as
  // they were.
  if (TControlThemeManager::ShowModalWithDimOut(*form, &AOwner) != vcl::mrOk) return false;
  SafeCallCheck(preferences->SetProxyAuthentification(form->CheckBox_BasicAuthetification.Checked()));
  SafeCallCheck(preferences->Save());
  return true;
}

}  // namespace quenor::wizard
