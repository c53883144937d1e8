/*
 * Keeps a single wait window in a static pointer that the static calls create, re-text and drop.
 * ShowMessage creates it on first use and afterwards changes its caption; HideMessage waits out
 * the rest of the first second, hides the window and frees it, so the next ShowMessage starts
 * anew. The pointer has no lock: call these from the interface thread.
 */
#include "wizard/forms/Form_Message.h"

#include <memory>

#include "controls/basic/simple/XPLabels.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/forms/TApplication.h"
#include "runtime/diagnostics/Logger.h"
#include "wizard/theme/TControlThemeManager.h"
#include "wizard/utils/ScaleToScreen.h"
#include "wizard/utils/WizardTiming.h"

namespace quenor::wizard {

VCL_DEFINE_CLASS(TMessageForm) {}

namespace {

std::unique_ptr<TMessageForm>& MessageWindow() {
  static std::unique_ptr<TMessageForm> window;
  return window;
}

}  // namespace

TMessageForm::TMessageForm() : Label_Message(NewComponent<xp::TXPLabel>()) {
  SetName("MessageForm");
  SetClientHeight(45);
  Label_Message.SetName("Label_Message");
  Label_Message.SetParent(this);
  Label_Message.SetAlign(vcl::alTop);
  Label_Message.SetAlignWithMargins(true);
  Label_Message.Margins().SetBounds(32, 16, 32, 16);
  Label_Message.SetAlignment(vcl::taCenter);
  Label_Message.SetCaption("Message");
}

void TMessageForm::FormCreate() {
  TPopupForm::FormCreate();
  TControlThemeManager::InitializeContainer(*this);
  TControlThemeManager::LoadLayout(*this, "Form_Message");
  ScaleToScreenDPI(*this);
  FCreationTime = WizardTiming().TickCount();
}

TMessageForm* TMessageForm::Current() { return MessageWindow().get(); }

void TMessageForm::ShowMessage(vcl::TWinControl& AParent, std::string_view MessageStr) {
  if (!AParent.Visible()) {
    rt::Log(MessageStr, rt::kLogLevelNormal);
    return;
  }
  std::unique_ptr<TMessageForm>& window = MessageWindow();
  if (!window) window = Create<TMessageForm>();
  window->Label_Message.SetCaption(MessageStr);
  // A window already up is only re-texted, so one dimming is matched by the one HideWithDimOut.
  if (!window->Visible()) TControlThemeManager::ShowWithDimOut(*window, &AParent);
  // Lets the new text paint now, as the caller goes on working without returning to the message
  // loop; other waiting messages are handled here too.
  vcl::Application().ProcessMessages();
}

void TMessageForm::HideMessage() {
  std::unique_ptr<TMessageForm>& window = MessageWindow();
  if (!window) return;
  std::uint64_t elapsed = WizardTiming().TickCount() - window->FCreationTime;
  // After 300 ms this sleeps 700 more. The test also keeps the unsigned subtraction from wrapping
  // once a second has passed.
  if (elapsed < 1000) WizardTiming().Sleep(static_cast<std::uint32_t>(1000 - elapsed));
  TControlThemeManager::HideWithDimOut(*window);
  window.reset();
}

}  // namespace quenor::wizard
