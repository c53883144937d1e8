// The engine's reports to the wizard: throttled progress, errors and the retry question that several
// workers share.
#include <chrono>
#include <cstdlib>

#include "engine/installation/InstallationManager.h"
#include "engine/installation/ProxyLoginCancelled.h"
#include "platform/app/EventLoop.h"
#include "runtime/text/ClassNames.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/diagnostics/Logger.h"
#include "webservices/http/ProxyLogin.h"

namespace quenor::engine {

void TInstallationManager::Synchronize(const std::function<void()>& Call) { app::EventLoop::Synchronize(Call); }

void TInstallationManager::Queue(std::function<void()> Call) { app::EventLoop::Queue(std::move(Call), this); }

void TInstallationManager::QueueProc(std::function<void()> Proc) {
  std::uint32_t now = FTiming.TickCount();
  if (std::llabs(static_cast<long long>(now) - static_cast<long long>(FQueueProcLastTime)) <= 100) return;
  Queue(std::move(Proc));
  FQueueProcLastTime = now;
}

void TInstallationManager::HandleErrorMultithread(const std::exception_ptr& E) {
  auto connector = GUIConnector();
  if (!connector) std::rethrow_exception(E);
  std::string message = rt::ExceptionMessageOf(E);
  Synchronize([&] { connector->ShowError(message); });
}

void TInstallationManager::HandleErrorMultithread(std::string_view AErrorMsg) {
  auto connector = GUIConnector();
  if (!connector) throw rt::Exception(std::string(AErrorMsg));
  Synchronize([&] { connector->ShowError(AErrorMsg); });
}

void TInstallationManager::HandleErrorRetryMultithreadInternal(const std::exception_ptr& E, bool& Retry,
                                                              const THandleErrorRetryFunc& HandleErrorRetryFunc) {
  if (!GUIConnector()) std::rethrow_exception(E);
  if (ws::ProxyLoginEnded(E)) return DeclineAfterProxyLoginEnded(E, Retry);
  // The mutex goes first: a worker that cannot get it while another asks waits for that answer at the
  // critical section and takes it.
  bool asking = FShowErrorMutex.try_lock_for(std::chrono::milliseconds(100));
  {
    std::lock_guard guard(FHandleErrorCS);
    if (FRetryDeclined) {
      Retry = false;
    } else if (!asking) {
      Retry = FRetryOperation;
    } else {
      Retry = false;
      std::string message = rt::ExceptionMessageOf(E);
      rt::FlushLog();
      bool answer = false;
      try {
        Synchronize([&] { answer = HandleErrorRetryFunc(message, Retry); });
      } catch (...) {
        FShowErrorMutex.unlock();
        throw;
      }
      Retry = answer;
      FRetryOperation = answer;
      FRetryDeclined = !answer;
      if (!answer) rt::Log("User selected do not retry");
    }
  }
  if (asking) FShowErrorMutex.unlock();
}

// The person said no to the proxy, or nobody could answer it: told once, whichever worker met it first, and
// no worker asks whether to try again. The other workers stop with it: a request they sent now would only
// meet the proxy's demand anew.
void TInstallationManager::DeclineAfterProxyLoginEnded(const std::exception_ptr& E, bool& Retry) {
  Retry = false;
  {
    std::lock_guard guard(FHandleErrorCS);
    if (FRetryDeclined) return;
    FRetryDeclined = true;
  }
  rt::Log("The proxy's demand for a user name and password ended the downloads");
  FCancelled = true;
  const std::string message = rt::ExceptionMessageOf(E);
  HandleErrorMultithread(ws::ProxyLoginCancelled(E) ? InstallationEndedByProxyCancel(message) : message);
}

void TInstallationManager::HandleErrorRetryMultithread(const std::exception_ptr& E, bool& Retry,
                                                       TExtraOption AExtraOption) {
  HandleErrorRetryMultithreadInternal(E, Retry, [this, AExtraOption](std::string_view message, bool retry) {
    if (auto connector = GUIConnector()) connector->ConfirmRetry(message, retry, AExtraOption);
    return retry;
  });
}

void TInstallationManager::HandleErrorRetryMultithread(const std::exception_ptr& E, bool& Retry,
                                                       TExtraOption AExtraOption, std::int32_t& RetryCount) {
  std::int32_t count = RetryCount;
  HandleErrorRetryMultithreadInternal(E, Retry, [this, AExtraOption, &count](std::string_view message, bool retry) {
    if (auto connector = GUIConnector()) connector->ConfirmRetryUnattended(message, retry, AExtraOption, count);
    return retry;
  });
  RetryCount = count;
}

bool TInstallationManager::CheckResult(bool Ok, std::string_view Msg) {
  bool result = true;
  if (Ok) return result;
  auto connector = GUIConnector();
  if (!connector) throw rt::Exception(std::string(Msg));
  rt::LogFmt("TInstallationManager.CheckResult|<clRed>%s<endcolor>", {Msg});
  rt::FlushLog();
  connector->ConfirmRetry(Msg, result, TExtraOption::xoNone);
  return result;
}

}  // namespace quenor::engine
