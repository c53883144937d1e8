/*
 * Turns a message into a TMessageDialogRequest and hands it through RunDialog to the current
 * dialog factory, whose result decides the answer. ShowError, ShowWarning and ShowInformation go
 * by way of ShowDialogWithCaption, while ConfirmNoYes and ShowMessageDialog build their requests
 * themselves. When GetNoGUIMessageHandler gives a handler, it takes the place of the dialog in
 * those three helpers and in ConfirmNoYes. Two thread-local variables hold the open mark and the
 * count of unattended Yes answers.
 */
#include "runtime/host/MessageBoxes.h"

#include "runtime/diagnostics/FacadeLogger.h"
#include "runtime/files/FileNames.h"
#include "runtime/host/HostBridges.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/files/ProductLayout.h"

namespace rt {

TMessageDialogProc CreateMessageDialogProc = HeadlessMessageDialog;

namespace {

thread_local bool frameworkDialogOpen = false;
// Unattended questions are answered Yes this often per thread, then No, so a loop of retries ends.
constexpr int kUnattendedYesAnswers = 10;
// Nothing resets this count, so all questions on a thread draw on the same ten.
thread_local int unattendedYesGiven = 0;

// The destructor clears the mark also when the dialog raises, so a failed box does not leave it
// set.
class DialogFlag {
 public:
  DialogFlag() { frameworkDialogOpen = true; }
  ~DialogFlag() { frameworkDialogOpen = false; }
  DialogFlag(const DialogFlag&) = delete;
  DialogFlag& operator=(const DialogFlag&) = delete;
};

TLogLevel LevelOf(TMsgDlgType dlgType) {
  switch (dlgType) {
    case TMsgDlgType::mtWarning: return TLogLevel::llWarn;
    case TMsgDlgType::mtError: return TLogLevel::llError;
    default: return TLogLevel::llInfo;
  }
}

// With Yes and No on offer, calls 1 to 10 on a thread return mrYes and call 11 returns mrNo.
TModalResult UnattendedAnswer(const TMsgDlgButtons& buttons) {
  if (buttons.Contains(TMsgDlgBtn::mbYes)) {
    if (unattendedYesGiven < kUnattendedYesAnswers) {
      ++unattendedYesGiven;
      return mrYes;
    }
    // A set with Yes but without No ends in mrCancel, whether or not it has a Cancel button.
    return buttons.Contains(TMsgDlgBtn::mbNo) ? mrNo : mrCancel;
  }
  if (buttons.Contains(TMsgDlgBtn::mbOK)) return mrOk;
  if (buttons.Contains(TMsgDlgBtn::mbClose)) return mrClose;
  return mrCancel;
}

TModalResult RunDialog(TMessageDialogRequest request) {
  // The run may end while the question waits: its log is out first.
  FlushLog();
  // The two arms differ in type, so the result is a temporary std::function that the reference
  // keeps alive for the call. An empty factory falls back to the headless dialog, as calling it
  // would raise std::bad_function_call.
  const TMessageDialogProc& proc = CreateMessageDialogProc ? CreateMessageDialogProc : HeadlessMessageDialog;
  return proc(request);
}

std::string CaptionOr(std::string_view caption, std::string_view fallback) {
  return std::string(caption.empty() ? fallback : caption);
}

}  // namespace

std::string StandardDialogCaption(TMsgDlgType dlgType) {
  switch (dlgType) {
    case TMsgDlgType::mtWarning: return "Warning";
    case TMsgDlgType::mtError: return "Error";
    case TMsgDlgType::mtInformation: return "Information";
    case TMsgDlgType::mtConfirmation: return "Confirm";
    case TMsgDlgType::mtCustom: return ChangeFileExt(GetApplicationFileName(), "");
  }
  return {};
}

TModalResult HeadlessMessageDialog(const TMessageDialogRequest& request) {
  std::string caption = CaptionOr(request.caption, StandardDialogCaption(request.dlgType));
  if (IsTestMode()) TerminateWithTestLine("CMShowingProc - Running modal dialog TMessageForm " + caption);
  TModalResult answer = UnattendedAnswer(request.buttons);
  LogFmt("%s: %s (answered %d)", {caption, request.message, answer});
  return answer;
}

TModalResult ShowDialogWithCaption(std::string_view caption, std::string_view message, TMsgDlgType dlgType,
                                   const ComPtr<IInterface>& customizer, bool stayOnTop,
                                   const TMsgDlgButtons& buttons) {
  DialogFlag flag;
  // Logged ahead of the test-mode exit, so the message is passed to the log in either case.
  TLogger::Log(LevelOf(dlgType), "Dialog message: %s", {message});
  std::string shownCaption = CaptionOr(caption, StandardDialogCaption(dlgType));
  if (IsTestMode()) TerminateWithTestLine("ShowDialogWithCaption with" + shownCaption + " " + std::string(message));
  TMessageDialogRequest request{shownCaption, std::string(message), dlgType, buttons,
                                TMsgDlgBtn::mbClose, stayOnTop, true, customizer};
  return RunDialog(std::move(request));
}

void ShowError(std::string_view message, std::string_view caption, bool stayOnTop) {
  std::string shown = CaptionOr(caption, "Error");
  // A handler takes the whole call, so no open mark is set and stayOnTop has no effect.
  if (auto* handler = GetNoGUIMessageHandler()) return handler->Error(message, shown);
  ShowDialogWithCaption(shown, message, TMsgDlgType::mtError, nullptr, stayOnTop, {TMsgDlgBtn::mbOK});
}

void ShowWarning(std::string_view message, std::string_view caption) {
  std::string shown = CaptionOr(caption, "Warning");
  if (auto* handler = GetNoGUIMessageHandler()) return handler->Warning(message, shown);
  ShowDialogWithCaption(shown, message, TMsgDlgType::mtWarning, nullptr, false, {TMsgDlgBtn::mbOK});
}

void ShowInformation(std::string_view message, std::string_view caption) {
  std::string shown = CaptionOr(caption, "Information");
  if (auto* handler = GetNoGUIMessageHandler()) return handler->Information(message, shown);
  ShowDialogWithCaption(shown, message, TMsgDlgType::mtInformation, nullptr, false, {TMsgDlgBtn::mbOK});
}

bool ConfirmNoYes(std::string_view message) {
  // Test mode comes before the handler here, the reverse of ShowError.
  if (IsTestMode()) TerminateWithTestLine("Running modal ConfirmNoYes " + std::string(message));
  if (auto* handler = GetNoGUIMessageHandler()) return handler->Confirmation(message, false);
  DialogFlag flag;
  TMessageDialogRequest request{StandardDialogCaption(TMsgDlgType::mtConfirmation), std::string(message),
                                TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo},
                                TMsgDlgBtn::mbClose, false, false, nullptr};
  // Any result other than mrYes, mrCancel included, counts as No.
  return RunDialog(std::move(request)) == mrYes;
}

TModalResult ShowMessageDialog(std::string_view message, TMsgDlgType dlgType, const TMsgDlgButtons& buttons) {
  // The caption stays empty for the factory to fill: the headless dialog uses the standard one,
  // such as "Warning" for mtWarning. No DialogFlag is made, so this box does not set the open
  // mark.
  TMessageDialogRequest request{{}, std::string(message), dlgType, buttons, TMsgDlgBtn::mbClose, false, false, nullptr};
  return RunDialog(std::move(request));
}

bool IsFrameworkDialogOpen() { return frameworkDialogOpen; }

}  // namespace rt
