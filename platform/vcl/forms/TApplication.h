#pragma once
// The application: its forms, the main form whose closing ends it, its title, and the run loop over the
// main thread's event loop. Exceptions that escape queued calls, timers and message handling end up in
// HandleException: OnException when set, else ShowException.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/vcl/classes/TComponent.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/THintWindow.h"

namespace vcl {

using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;
// Sees a message of the application's window; true when it handled it, which ends its way there.
using TWindowHook = std::function<bool(TMessage& Message)>;

class TApplication : public TComponent {
  VCL_CLASS(TApplication, TComponent)

  // Creates the main thread's event loop when there is none; on the main thread only.
  TApplication();
  ~TApplication() override;

  // Makes a form owned by the application; the first one becomes the main form.
  template <class T, class... Args>
  T& CreateForm(Args&&... args) {
    T& form = NewComponent<T>(std::forward<Args>(args)...);
    if (!mainForm_) mainForm_ = &form;
    return form;
  }
  TCustomForm* MainForm() const { return mainForm_; }
  bool ShowMainForm() const { return showMainForm_; }
  void SetShowMainForm(bool value) { showMainForm_ = value; }
  const std::string& Title() const { return title_; }
  void SetTitle(std::string_view title) { title_ = title; }

  // Shows the main form (unless ShowMainForm is off) and handles events until Terminate; returns at once
  // without a main form.
  void Run();
  // The message loop ends after the current message; asked before Run, Run ends at once.
  void Terminate();
  bool Terminated() const;
  void ProcessMessages();
  void HandleMessage();

  // The application's own window hears that the program lost or regained the desktop's activation
  // (WM_ACTIVATEAPP, wParam 1 when active); the hooks see its messages first, in the order hooked.
  int HookMainWindow(TWindowHook hook);
  void UnhookMainWindow(int hook);
  bool Active() const { return active_; }
  // A message to the application's window: the hooks in turn until one handles it.
  void MainWindowMessage(TMessage& message);

  // Hints: shown HintPause ms after the mouse comes to rest on a control that shows one, hidden after
  // HintHidePause ms, in windows that HintWindowClass makes (the theming replaces it).
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool value);
  int HintPause() const { return hintPause_; }
  void SetHintPause(int value) { hintPause_ = value; }
  int HintHidePause() const { return hintHidePause_; }
  void SetHintHidePause(int value) { hintHidePause_ = value; }
  TColor HintColor() const { return hintColor_; }
  void SetHintColor(TColor value) { hintColor_ = value; }
  const THintWindowClass& HintWindowClass() const { return hintWindowClass_; }
  void SetHintWindowClass(THintWindowClass value) { hintWindowClass_ = std::move(value); }
  void CancelHint() { detail::CancelHint(); }

  // Shows the help topic through the help routine; false when there is none (the default: the program
  // ships no help viewer) or it did not show the topic.
  bool HelpContext(int context);
  using THelpRoutine = std::function<bool(int context)>;
  void SetHelpRoutine(THelpRoutine routine) { helpRoutine_ = std::move(routine); }

  void HandleException(std::exception_ptr error);
  // Reports an exception nobody handled: in the plain message box captioned with the title (error icon)
  // on a display, on standard error without one.
  void ShowException(const std::exception& error);
  // The system's plain message box (vcl::MessageBox); IDOK.
  int MessageBox(std::string_view Text, std::string_view Caption, std::uint32_t Flags);

  TExceptionEvent OnException;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  TCustomForm* mainForm_ = nullptr;
  bool showMainForm_ = true;
  std::string title_;
  std::vector<std::pair<int, TWindowHook>> hooks_;
  int nextHook_ = 1;
  bool active_ = true;
  bool showHint_ = true;
  int hintPause_ = 500;
  int hintHidePause_ = 2500;
  TColor hintColor_ = clInfoBk;
  THintWindowClass hintWindowClass_ = [] { return std::make_unique<THintWindow>(); };
  THelpRoutine helpRoutine_;
};

// The process's application, made on first use (on the main thread).
TApplication& Application();

}  // namespace vcl
