/*
 * Keeps each timer's settings in step with a timer run by the event loop. A change of interval or
 * enabled state goes through Restart, which stops the running loop timer and starts a new one if
 * the settings allow; the loop calls back through FireTimer. A list of live timers serves
 * DisableAll.
 */
#include "platform/app/Timer.h"

#include <algorithm>
#include <vector>

#include "platform/app/LoopTimers.h"

namespace app {

namespace {
// Every live timer, for DisableAll; main thread only.
std::vector<Timer*>& LiveTimers() {
  static std::vector<Timer*> timers;
  return timers;
}
}  // namespace

Timer::Timer(std::function<void()> onTimer, Owner owner) : onTimer_(std::move(onTimer)), owner_(owner) {
  LiveTimers().push_back(this);
}

Timer::~Timer() {
  StopLoopTimer(id_);
  auto& timers = LiveTimers();
  timers.erase(std::find(timers.begin(), timers.end(), this));
}

void Timer::SetInterval(unsigned milliseconds) {
  if (interval_ == milliseconds) return;
  interval_ = milliseconds;
  Restart();
}

void Timer::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Restart();
}

void Timer::SetOneShot(bool oneShot) { oneShot_ = oneShot; }

void Timer::DisableAll(Owner owner) {
  for (Timer* timer : LiveTimers())
    if (timer->owner_ == owner) timer->SetEnabled(false);
}

void Timer::Restart() {
  StopLoopTimer(id_);
  // Cleared before the start, which may throw, so that no stale id is left behind.
  id_ = 0;
  if (enabled_ && interval_ > 0) id_ = StartLoopTimer(*this, interval_);
}

void Timer::Fire() {
  // Disabled before the event runs, so the event can enable the timer again for another shot.
  if (oneShot_) SetEnabled(false);
  // A copy, since the event may destroy this timer.
  auto onTimer = onTimer_;
  if (!onTimer) return;
  try {
    onTimer();
  } catch (...) {
    EventLoop::HandleException(std::current_exception());
  }
}

void FireTimer(Timer& timer) { timer.Fire(); }

}  // namespace app
