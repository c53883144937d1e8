/*
 * Answers time and sleep calls from the installed source or, without one, from the host's steady
 * clock. The source is not owned: it must outlive its installation and any call still running in
 * it.
 */
#include "platform/core/system/TickCount.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace win {

namespace {
std::atomic<TickSource*> installed{nullptr};

uint64_t HostNow() {
  using namespace std::chrono;
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
}  // namespace

uint64_t GetTickCount64() {
  TickSource* source = installed.load(std::memory_order_acquire);
  return source ? source->Now() : HostNow();
}

// Keeps the low 32 bits, so 4294967296 ms reads as 0; unsigned subtraction still gives correct
// shorter spans across the wrap.
uint32_t GetTickCount() { return static_cast<uint32_t>(GetTickCount64()); }

void Sleep(unsigned milliseconds) {
  if (TickSource* source = installed.load(std::memory_order_acquire)) {
    source->Sleep(milliseconds);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

TickSource* SetTickSource(TickSource* source) { return installed.exchange(source, std::memory_order_acq_rel); }

}  // namespace win
