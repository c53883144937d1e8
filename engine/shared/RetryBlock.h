#pragma once
// Repeats a failing operation a fixed number of times with a pause between attempts. The extension
// library builds this file as well, so it depends on the runtime logger only.
#include <chrono>
#include <functional>
#include <string_view>
#include <thread>

#include "runtime/diagnostics/Logger.h"

namespace quenor::engine {

class TRetryBlock {
 public:
  // Sleeps the delay between two attempts; tests pass their own clock.
  using TDelayProc = std::function<void(int delayInMs)>;

  // retryCount counts every attempt (below 1 means one). Each failure is logged under the description;
  // the last one is logged with "Operation %s failed" and propagates unchanged. Gives the operation's
  // result when it has one.
  template <typename Operation>
  static auto ExecuteOperation(std::string_view operationDescription, int retryCount, int delayBetweenInMs,
                               Operation&& operation, const std::function<void()>& reinitialize = {},
                               const TDelayProc& delay = Sleep) -> decltype(operation()) {
    for (;;) {
      try {
        return operation();
      } catch (...) {
        rt::LogException(operationDescription);
        if (retryCount <= 1) {
          rt::LogFmt("Operation %s failed", {operationDescription});
          throw;
        }
        --retryCount;
        rt::LogFmt("Retrying... %d", {retryCount});
        delay(delayBetweenInMs);
        if (reinitialize) reinitialize();
      }
    }
  }

 private:
  static void Sleep(int delayInMs) { std::this_thread::sleep_for(std::chrono::milliseconds(delayInMs)); }
};

}  // namespace quenor::engine
