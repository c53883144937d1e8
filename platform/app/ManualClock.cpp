#include "platform/app/ManualClock.h"

#include <algorithm>
#include <stdexcept>

#include "platform/app/LoopTimers.h"

namespace app {

namespace {
ManualClock* current = nullptr;
}

ManualClock::ManualClock(uint64_t start) : now_(start) {
  if (current) throw std::logic_error("A manual clock is installed already");
  current = this;
  replaced_ = win::SetTickSource(this);
}

ManualClock::~ManualClock() {
  win::SetTickSource(replaced_);
  current = nullptr;
}

ManualClock* ManualClock::Current() { return current; }

int ManualClock::StartTimer(Timer& timer, unsigned milliseconds) {
  int id = --lastId_;
  timers_[id] = Scheduled{&timer, milliseconds, Now() + milliseconds};
  return id;
}

void ManualClock::StopTimer(int id) { timers_.erase(id); }

void ManualClock::Advance(unsigned milliseconds) {
  const uint64_t end = Now() + milliseconds;
  for (;;) {
    // The earliest due timer; among equals the one started first (ids count down).
    auto next = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it)
      if (it->second.due <= end && (next == timers_.end() || it->second.due < next->second.due ||
                                    (it->second.due == next->second.due && it->first > next->first)))
        next = it;
    if (next == timers_.end()) break;
    Scheduled& due = next->second;
    // A timer overdue after a Sleep fires once, as missed timer messages are folded into one.
    uint64_t at = std::max(due.due, Now());
    now_.store(at, std::memory_order_release);
    Timer* timer = due.timer;
    due.due = at + due.interval;  // before firing: the event may stop, restart or destroy the timer
    FireTimer(*timer);
  }
  if (end > Now()) now_.store(end, std::memory_order_release);
}

}  // namespace app
