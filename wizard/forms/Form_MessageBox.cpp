/*
 * Asks a question or shows a warning and returns the modal result, or answers by itself when the
 * parent window is hidden. The question and warning calls all go through Run, which either logs
 * and takes the hidden answer, or creates a box, sets its buttons by kind, starts a countdown if
 * asked, calls the show hook and shows the box modally. The countdown ends by clicking a button,
 * so a timed answer leaves by the same path as a person's.
 */
#include "wizard/forms/Form_MessageBox.h"

#include <functional>

#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/TTimer.h"
#include "runtime/diagnostics/Logger.h"
#include "wizard/theme/TControlThemeManager.h"
#include "wizard/utils/ScaleToScreen.h"
#include "wizard/utils/WizardTiming.h"

namespace quenor::wizard {

VCL_DEFINE_CLASS(TMessageBoxForm) {}

namespace {

// Questions answered without a window on this thread since the last No.
thread_local int HiddenConfirmCount = 0;

// A static inside the function exists from its first use, whatever order the units start in. An
// empty hook means none is called.
TMessageBoxForm::TShowHook& ShowHook() {
  static TMessageBoxForm::TShowHook hook;
  return hook;
}

// The defaults describe a hidden button, so an empty initializer switches a button off.
struct TButtonSetup {
  bool Visible = false;
  const char* Caption = "";
  int Result = vcl::mrNone;
  bool Default = false, Cancel = false;
};

void Setup(xp::TXPBitBtn& button, const TButtonSetup& setup) {
  button.SetVisible(setup.Visible);
  // A hidden button keeps its earlier result and its Default and Cancel marks, so code looking for
  // the default button must test visibility too, as DoShow does.
  if (!setup.Visible) return;
  button.SetCaption(setup.Caption);
  button.SetModalResult(setup.Result);
  button.SetDefault(setup.Default);
  button.SetCancel(setup.Cancel);
  TControlThemeManager::InitButtonText(button);
}

}  // namespace

TMessageBoxForm::TMessageBoxForm()
    : Label_Message(NewComponent<xp::TXPLabel>()),
      Panel_Buttons(NewComponent<xp::TXPExtPanel>()),
      Label_ExtraLink(NewComponent<xp::TXPLabel>()),
      Button_One(NewComponent<xp::TXPBitBtn>()),
      Button_Two(NewComponent<xp::TXPBitBtn>()),
      Button_Three(NewComponent<xp::TXPBitBtn>()) {
  SetName("MessageBoxForm");
  SetClientSize(403, 190);

  Label_Message.SetName("Label_Message");
  Label_Message.SetParent(&Panel_Back);
  Label_Message.SetAlign(vcl::alTop);
  Label_Message.SetAlignWithMargins(true);
  Label_Message.Margins().SetBounds(16, 16, 16, 16);
  Label_Message.SetWordWrap(true);
  Label_Message.SetCaption("Line1\nLine2\nLine3\nLine4");

  Panel_Buttons.SetName("Panel_Buttons");
  Panel_Buttons.SetParent(&Panel_Back);
  Panel_Buttons.SetBounds(0, 100, 339, 24);
  Panel_Buttons.SetAlign(vcl::alTop);
  Panel_Buttons.SetAlignWithMargins(true);
  Panel_Buttons.Margins().SetBounds(16, 0, 16, 16);
  Panel_Buttons.SetKind(xp::epkSimple);

  Label_ExtraLink.SetName("Label_ExtraLink");
  Label_ExtraLink.SetParent(&Panel_Buttons);
  Label_ExtraLink.SetAlign(vcl::alLeft);
  Label_ExtraLink.SetLinkStyle(xp::xlsOpenExternally);
  Label_ExtraLink.SetLayout(vcl::tlCenter);

  DesignPopupButton(Button_One, "Button_One", "1", 100);
  DesignPopupButton(Button_Two, "Button_Two", "2", 183);
  DesignPopupButton(Button_Three, "Button_Three", "3", 266);
  // Aligned together by their design positions, so they keep the order One, Two, Three.
  Panel_Buttons.DisableAlign();
  for (xp::TXPBitBtn* button : {&Button_One, &Button_Two, &Button_Three}) button->SetParent(&Panel_Buttons);
  Panel_Buttons.EnableAlign();
}

void TMessageBoxForm::FormCreate() {
  TPopupFormEx::FormCreate();
  TControlThemeManager::InitializeContainer(*this);
  TControlThemeManager::LoadLayout(*this, "Form_MessageBox");
  ScaleToScreenDPI(*this);
}

void TMessageBoxForm::DoShow() {
  TPopupFormEx::DoShow();
  // Enter answers with the default button: it holds the focus from the start, so its mark shows.
  if (ActiveControl()) return;
  for (xp::TXPBitBtn* button : {&Button_One, &Button_Two, &Button_Three})
    if (button->Default() && button->Visible() && button->Enabled()) {
      SetActiveControl(button);
      return;
    }
}

// Replaces the earlier hook for the boxes that follow; an empty function removes it.
void TMessageBoxForm::SetShowHook(TShowHook hook) { ShowHook() = std::move(hook); }

bool TMessageBoxForm::ConfirmNoYes(vcl::TWinControl& AParent, std::string_view AMessage, bool UseTimer,
                                   TExtraOption AExtraOption, bool* ByItself) {
  // Only mrYes gives true: No and any other way of closing the box give false.
  return Run(AParent, TKind::ConfirmNoYes, AMessage, UseTimer, AExtraOption, ByItself) == vcl::mrYes;
}

int TMessageBoxForm::ConfirmNoYesCancel(vcl::TWinControl& AParent, std::string_view AMessage, bool UseTimer) {
  return Run(AParent, TKind::ConfirmNoYesCancel, AMessage, UseTimer, TExtraOption::xoNone);
}

void TMessageBoxForm::Warning(vcl::TWinControl& AParent, std::string_view AMessage, bool UseTimer) {
  Run(AParent, TKind::Warning, AMessage, UseTimer, TExtraOption::xoNone);
}

int TMessageBoxForm::HiddenConfirm(std::string_view Routine, std::string_view AMessage) {
  // Spaces the answers a second apart, so a caller that retries on Yes does not spin.
  WizardTiming().Sleep(1000);
  // The count rises before the test: questions one to ten get Yes, the eleventh gets No and starts
  // the count again. A retry loop on one thread therefore ends. Both kinds of question share the
  // count, whatever their text.
  bool no = ++HiddenConfirmCount > 10;
  rt::Log(std::string(Routine) + ": " + std::string(AMessage) + (no ? " [No]" : " [Yes]"), rt::kLogLevelNormal);
  if (!no) return vcl::mrYes;
  HiddenConfirmCount = 0;
  return vcl::mrNo;
}

int TMessageBoxForm::Run(vcl::TWinControl& AParent, TKind Kind, std::string_view AMessage, bool UseTimer,
                         TExtraOption AExtraOption, bool* ByItself) {
  // Written before any return, so the caller's flag is false for a hidden answer as well.
  if (ByItself) *ByItself = false;
  if (!AParent.Visible()) {
    switch (Kind) {
      case TKind::Warning:
        rt::Log("Warning: " + std::string(AMessage), rt::kLogLevelNormal);
        return vcl::mrNone;
      case TKind::ConfirmNoYes: return HiddenConfirm("ConfirmNoYes", AMessage);
      case TKind::ConfirmNoYesCancel: return HiddenConfirm("ConfirmNoYesCancel", AMessage);
    }
  }

  std::unique_ptr<TMessageBoxForm> box = Create<TMessageBoxForm>();
  // The window's title too: the desktop's task list and window switcher tell the box from the main window by it.
  box->SetCaption(Kind == TKind::Warning ? "Warning" : "Confirm");
  box->Label_Caption.SetCaption(box->Caption());
  box->Label_Message.SetCaption(AMessage);
  xp::TXPBitBtn* countdownButton = nullptr;
  // Placed once all are set, by their design order; placing each as it changes would move it to the edge.
  box->Panel_Buttons.DisableAlign();
  switch (Kind) {
    case TKind::Warning:
      Setup(box->Button_One, {});
      Setup(box->Button_Two, {});
      // OK is both the default and the cancel button, so Enter and Escape alike close the warning.
      Setup(box->Button_Three, {true, "&OK", vcl::mrOk, true, true});
      box->Label_ExtraLink.SetVisible(false);
      countdownButton = &box->Button_Three;
      break;
    case TKind::ConfirmNoYes: {
      Setup(box->Button_One, {});
      // Yes is the default and also carries the countdown, while No is the cancel button: Enter or
      // an expired countdown means Yes, Escape means No.
      Setup(box->Button_Two, {true, "&Yes", vcl::mrYes, true, false});
      Setup(box->Button_Three, {true, "&No", vcl::mrNo, false, true});
      bool offline = AExtraOption == TExtraOption::xoOfflineInstaller;
      box->Label_ExtraLink.SetVisible(offline);
      if (offline) {
        box->Label_ExtraLink.SetCaption("Request Offline Installer");
        box->Label_ExtraLink.SetLinkAddress(kOfflineInstallerAddress);
      }
      TControlThemeManager::InitLinkLabel(box->Label_ExtraLink);
      countdownButton = &box->Button_Two;
      break;
    }
    case TKind::ConfirmNoYesCancel:
      // With three choices Yes moves to the first button, and Escape belongs to Cancel instead of
      // No, so callers can tell the two apart.
      Setup(box->Button_One, {true, "&Yes", vcl::mrYes, true, false});
      Setup(box->Button_Two, {true, "&No", vcl::mrNo, false, false});
      Setup(box->Button_Three, {true, "Cancel", vcl::mrCancel, false, true});
      box->Label_ExtraLink.SetVisible(false);
      countdownButton = &box->Button_One;
      break;
  }
  box->Panel_Buttons.EnableAlign();
  // Must follow Setup, because StartCountdown saves the button's caption as the text it adds the
  // seconds to.
  if (UseTimer) box->StartCountdown(*countdownButton);
  // The hook gets the box complete, with its countdown caption, and must return before the box is
  // shown.
  if (ShowHook()) ShowHook()(*box);
  // The run may end while the question waits: its log is out first.
  rt::FlushLog();
  const int answer = TControlThemeManager::ShowModalWithDimOut(*box, &AParent);
  // Read while the box still exists, since it is destroyed when this function returns.
  if (ByItself) *ByItself = box->FAnsweredByCountdown;
  return answer;
}

void TMessageBoxForm::StartCountdown(xp::TXPBitBtn& Button) {
  FTimerButton = &Button;
  // Saved without the number, so each tick builds the caption afresh: "&OK (30)", then "&OK (29)",
  // not one number after another.
  FTimerButtonCaption = Button.Caption();
  FTimerCounter = 30;
  UpdateCountdownCaption();
  Timer_Close = &NewComponent<vcl::TTimer>();
  Timer_Close->SetInterval(1000);
  // The handler holds a bare pointer to the box, so the timer must not outlive it.
  Timer_Close->SetOnTimer([this](vcl::TObject*) { CountdownTick(); });
  Timer_Close->SetEnabled(true);
}

void TMessageBoxForm::UpdateCountdownCaption() {
  FTimerButton->SetCaption(FTimerButtonCaption + " (" + std::to_string(FTimerCounter) + ")");
  FTimerButton->Repaint();
}

void TMessageBoxForm::CountdownTick() {
  // 30 shows at once and 1 after 29 ticks; the thirtieth tick brings the counter to 0 and answers.
  if (--FTimerCounter > 0) {
    UpdateCountdownCaption();
    return;
  }
  // The timer stops first, so no later tick can click again, and the flag is set before the click
  // that ends the modal run, after which Run reads it.
  Timer_Close->SetEnabled(false);
  FAnsweredByCountdown = true;
  FTimerButton->Click();
}

}  // namespace quenor::wizard
