#pragma once
// A clock that moves only when a test says so. While one exists, GetTickCount reads its time, Sleep moves
// it on without firing anything (a sleeping thread handles no messages), and the main loop's timers started
// meanwhile wait on it: Advance fires every timer that falls due, in the order they fall due, each at its
// own moment. Timers started before the clock keep the host's time. One manual clock at a time, made and
// advanced on the main thread.
#include <atomic>
#include <cstdint>
#include <map>

#include "platform/core/system/TickCount.h"

namespace app {

class Timer;

class ManualClock : public win::TickSource {
 public:
  explicit ManualClock(uint64_t start = 1'000'000);
  ~ManualClock() override;
  ManualClock(const ManualClock&) = delete;
  ManualClock& operator=(const ManualClock&) = delete;

  // Moves time on by the milliseconds, firing the timers due up to then; timers the events start or
  // restart fire too if they fall due within the span.
  void Advance(unsigned milliseconds);

  uint64_t Now() const override { return now_.load(std::memory_order_acquire); }
  void Sleep(unsigned milliseconds) override { now_.fetch_add(milliseconds, std::memory_order_acq_rel); }

  // The installed clock, or nullptr.
  static ManualClock* Current();
  // The loop's timer calls while the clock is installed; numbers are negative so they never meet Qt's.
  int StartTimer(Timer& timer, unsigned milliseconds);
  void StopTimer(int id);

 private:
  struct Scheduled {
    Timer* timer;
    unsigned interval;
    uint64_t due;
  };

  std::atomic<uint64_t> now_;
  std::map<int, Scheduled> timers_;
  int lastId_ = 0;
  win::TickSource* replaced_ = nullptr;
};

}  // namespace app
