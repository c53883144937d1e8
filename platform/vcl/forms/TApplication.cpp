/*
 * Connects the main form, window hooks and error reporting to the main thread's event loop. The
 * constructor creates the loop and installs HandleException as its handler; Run shows the main
 * form and enters the loop, and Terminate ends it. Messages to the application's window pass
 * through the hooks.
 */
#include "platform/vcl/forms/TApplication.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "platform/app/EventLoop.h"
#include "platform/vcl/classes/EAbort.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/forms/MessageBox.h"
#include "platform/vcl/forms/TScreen.h"

namespace vcl {

VCL_DEFINE_CLASS(TApplication) {}

TApplication::TApplication() {
  app::EventLoop::Create();
  // The screen outlives the application's forms, which leave its list when destroyed.
  Screen();
  app::EventLoop::SetExceptionHandler([this](std::exception_ptr error) { HandleException(error); });
}

TApplication::~TApplication() {
  // Once this body ends the Notification override no longer runs, so the pointer is cleared here.
  mainForm_ = nullptr;
  // The handler captured this object and must not outlive it.
  if (app::EventLoop::IsMainThread()) app::EventLoop::SetExceptionHandler({});
}

void TApplication::Run() {
  if (!mainForm_) return;
  if (showMainForm_) mainForm_->Show();
  app::EventLoop::Run();
}

void TApplication::Terminate() { app::EventLoop::Terminate(); }

bool TApplication::Terminated() const { return app::EventLoop::Terminated(); }

bool TApplication::HelpContext(int context) { return helpRoutine_ ? helpRoutine_(context) : false; }

void TApplication::ProcessMessages() { app::EventLoop::ProcessMessages(); }

void TApplication::HandleMessage() { app::EventLoop::HandleMessage(); }

int TApplication::HookMainWindow(TWindowHook hook) {
  hooks_.emplace_back(nextHook_, std::move(hook));
  // Numbers count up from 1 and are not reused after an unhook, so an old number does not remove a
  // newer hook.
  return nextHook_++;
}

void TApplication::UnhookMainWindow(int hook) {
  std::erase_if(hooks_, [&](const auto& entry) { return entry.first == hook; });
}

void TApplication::MainWindowMessage(TMessage& message) {
  // Updated before the hooks run, so a hook that reads Active() sees the new state.
  if (message.Msg == WM_ACTIVATEAPP) active_ = message.WParam != 0;
  // A hook may unhook itself or others while it runs: the ones still hooked are asked.
  std::vector<int> ids;
  // Hooks added during this message are not in the copied numbers and first hear the next one.
  for (const auto& entry : hooks_) ids.push_back(entry.first);
  for (int id : ids) {
    auto it = std::find_if(hooks_.begin(), hooks_.end(), [&](const auto& entry) { return entry.first == id; });
    if (it == hooks_.end()) continue;
    // Called through a copy, because a hook that unhooks itself destroys the stored function while
    // it is running.
    TWindowHook hook = it->second;
    if (hook(message)) return;
  }
}

// Rethrowing is how the type behind the exception_ptr is found out. EAbort has to be caught before
// std::exception, or an abort could be reported like an error.
void TApplication::HandleException(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const EAbort&) {
    // Silent by design: whoever raised it has already done what the user sees.
  } catch (const std::exception& e) {
    if (OnException)
      OnException(this, e);
    else
      ShowException(e);
  } catch (...) {
    // OnException takes a std::exception, so a thrown value of another type is replaced by this
    // one.
    std::runtime_error unknown("Exception of an unknown kind");
    if (OnException)
      OnException(this, unknown);
    else
      ShowException(unknown);
  }
}

void TApplication::ShowException(const std::exception& error) {
  if (HasDisplay()) {
    MessageBox(error.what(), title_, MB_OK | MB_ICONSTOP);
    return;
  }
  // With the title "Demo" and the error "Disk full" this prints "Demo: Disk full"; an empty title
  // drops the colon too.
  std::fprintf(stderr, "%s%s%s\n", title_.c_str(), title_.empty() ? "" : ": ", error.what());
}

int TApplication::MessageBox(std::string_view Text, std::string_view Caption, std::uint32_t Flags) {
  return vcl::MessageBox(Text, Caption, Flags);
}

void TApplication::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // Without this a destroyed main form would leave a dangling pointer for Run and MainForm.
  if (operation == opRemove && component == mainForm_) mainForm_ = nullptr;
}

TApplication& Application() {
  static const std::unique_ptr<TApplication> application = std::make_unique<TApplication>();
  return *application;
}

void TApplication::SetShowHint(bool value) {
  showHint_ = value;
  // Turning hints off also cancels the current one.
  if (!value) detail::CancelHint();
}

}  // namespace vcl
