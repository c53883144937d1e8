#include "wizard/utils/WizardTiming.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <random>
#include <thread>

namespace quenor::wizard {

namespace {

class TSystemTiming : public TWizardTiming {
 public:
  std::uint64_t TickCount() override {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }
  win::TDateTime Now() override { return win::Now(); }
  void Sleep(std::uint32_t milliseconds) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
  int Random(int range) override {
    if (range <= 0) return 0;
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

TWizardTiming& WizardTiming() {
  TWizardTiming* timing = current.load();
  return timing ? *timing : systemTiming;
}

void SetWizardTiming(TWizardTiming* timing) { current.store(timing); }

}  // namespace quenor::wizard
