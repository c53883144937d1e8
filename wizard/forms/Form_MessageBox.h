#pragma once
// The installer's modal box for warnings and Yes/No(/Cancel) questions, with an optional 30-second
// countdown that answers by itself and an optional "Request Offline Installer" link. Over a hidden main
// window no box is shown: warnings are logged and questions answered by the unattended rule, on any thread.
#include <string>
#include <string_view>

#include "engine/installation/GUIConnector.h"
#include "wizard/forms/Form_Popup.h"

namespace vcl {
class TTimer;
class TWinControl;
}  // namespace vcl

namespace xp {
class TXPBitBtn;
}

namespace quenor::wizard {

using quenor::engine::TExtraOption;

// The maker's web page of product downloads, behind the offline-installer link.
inline constexpr std::string_view kOfflineInstallerAddress = "https://www.quenor.com/downloads";

class TMessageBoxForm : public TPopupFormEx {
  VCL_CLASS(TMessageBoxForm, TPopupFormEx)

  TMessageBoxForm();

  // True for Yes. ByItself, when given, tells whether the countdown gave the answer, nobody else.
  static bool ConfirmNoYes(vcl::TWinControl& AParent, std::string_view AMessage, bool UseTimer,
                           TExtraOption AExtraOption = TExtraOption::xoNone, bool* ByItself = nullptr);
  // mrYes, mrNo or mrCancel.
  static int ConfirmNoYesCancel(vcl::TWinControl& AParent, std::string_view AMessage, bool UseTimer);
  static void Warning(vcl::TWinControl& AParent, std::string_view AMessage, bool UseTimer);

  // Called with each box once it is filled, just before it is shown (tests and screenshots).
  using TShowHook = std::function<void(TMessageBoxForm& Box)>;
  static void SetShowHook(TShowHook hook);

  xp::TXPLabel& Label_Message;
  xp::TXPExtPanel& Panel_Buttons;
  xp::TXPLabel& Label_ExtraLink;
  xp::TXPBitBtn& Button_One;
  xp::TXPBitBtn& Button_Two;
  xp::TXPBitBtn& Button_Three;

  void FormCreate() override;

 protected:
  void DoShow() override;

 private:
  enum class TKind { Warning, ConfirmNoYes, ConfirmNoYesCancel };
  static int Run(vcl::TWinControl& AParent, TKind Kind, std::string_view AMessage, bool UseTimer,
                 TExtraOption AExtraOption, bool* ByItself = nullptr);
  // The unattended answer: mrYes ten times on a thread, then mrNo once.
  static int HiddenConfirm(std::string_view Routine, std::string_view AMessage);
  void StartCountdown(xp::TXPBitBtn& Button);
  void UpdateCountdownCaption();
  void CountdownTick();

  vcl::TTimer* Timer_Close = nullptr;
  xp::TXPBitBtn* FTimerButton = nullptr;
  std::string FTimerButtonCaption;
  int FTimerCounter = 0;
  bool FAnsweredByCountdown = false;
};

}  // namespace quenor::wizard
