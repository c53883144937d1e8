#pragma once
// The advanced-settings dialog: the system's HTTP proxy as the download tools see it and whether they
// authenticate to it. It closes only through its two buttons (Escape reaches Cancel).
#include <functional>
#include <string_view>

#include "wizard/forms/Form_Popup.h"

namespace xp {
class TXPCheckBox;
}  // namespace xp

namespace quenor::wizard {

class TWelcomeSettingsForm : public TPopupOkCancelForm {
  VCL_CLASS(TWelcomeSettingsForm, TPopupOkCancelForm)

  TWelcomeSettingsForm();

  // Called with each dialog once it is filled, just before it is shown (tests and screenshots).
  using TShowHook = std::function<void(TWelcomeSettingsForm& Form)>;
  static void SetShowHook(TShowHook hook);
  static const TShowHook& ShowHook();

  xp::TXPLabel& Label_Proxy;
  xp::TXPExtPanel& Panel_Main;
  xp::TXPLabel& Label_ProxyServerDetails;
  xp::TXPCheckBox& CheckBox_BasicAuthetification;

  void FormCreate() override;
};

// Shows the dialog over AOwner with what the download preferences load and, after OK, saves the
// authentication choice. True for OK. A failure of the preferences raises.
bool ShowProxySettings(vcl::TCustomForm& AOwner, std::string_view ProductName);

}  // namespace quenor::wizard
