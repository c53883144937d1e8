/*
 * Supplies the wizard's time and random numbers through one replaceable object. WizardTiming hands
 * out the object last set or, while the pointer is null, the built-in one on the platform's tick
 * clock. The random retry pause draws through it too.
 */
#include "wizard/utils/WizardTiming.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <random>

#include "platform/app/ManualClock.h"
#include "platform/core/system/TickCount.h"

namespace quenor::wizard {

namespace {

class TSystemTiming : public TWizardTiming {
 public:
  std::uint64_t TickCount() override { return win::GetTickCount64(); }
  // The wall clock at the first call moved on by the tick clock, so that an installed test clock moves it too.
  // Signed: a clock installed later may stand before the first call's ticks.
  win::TDateTime Now() override {
    static const win::TDateTime startTime = win::Now();
    static const std::uint64_t startTicks = win::GetTickCount64();
    const auto elapsed = static_cast<std::int64_t>(win::GetTickCount64() - startTicks);
    // The date counts in days, so 43,200,000 elapsed milliseconds add 0.5.
    return startTime + static_cast<double>(elapsed) / 86'400'000.0;
  }
  void Sleep(std::uint32_t milliseconds) override { win::Sleep(milliseconds); }
  int Random(int range) override {
    if (range <= 0) return 0;
    // Each draw changes the engine's state, so threads take turns.
    std::lock_guard lock(mutex_);
    return std::uniform_int_distribution<int>(0, range - 1)(engine_);
  }

 private:
  std::mutex mutex_;
  std::mt19937 engine_{std::random_device{}()};
};

TSystemTiming systemTiming;
std::atomic<TWizardTiming*> current{nullptr};

}  // namespace

bool TWizardTiming::Pause(std::uint32_t milliseconds, std::stop_token stop) {
  if (stop.stop_requested()) return false;
  if (app::ManualClock::Current()) {
    win::Sleep(milliseconds);
    return !stop.stop_requested();
  }
  // Nothing notifies this local condition: only the stop token or the timeout ends the wait.
  std::mutex mutex;
  std::condition_variable_any stopped;
  std::unique_lock lock(mutex);
  return !stopped.wait_for(lock, stop, std::chrono::milliseconds(milliseconds), [] { return false; });
}

TWizardTiming& WizardTiming() {
  // Read once, so that a change between the test and the use cannot yield null.
  TWizardTiming* timing = current.load();
  return timing ? *timing : systemTiming;
}

void SetWizardTiming(TWizardTiming* timing) { current.store(timing); }

std::uint32_t UnattendedRetryPause() {
  // An empty value counts as unset; text that is no number parses to 0.
  if (const char* posed = std::getenv("QUENOR_RETRY_PAUSE_MS"); posed && *posed)
    return static_cast<std::uint32_t>(std::strtoul(posed, nullptr, 10));
  // The system's Random gives 0 to 16999 here, hence 3000 to 19999.
  return static_cast<std::uint32_t>(WizardTiming().Random(17000) + 3000);
}

}  // namespace quenor::wizard
