#pragma once
// A main-thread timer on the event loop. It fires only while enabled with an interval above 0; a one-shot
// timer disables itself when it fires. A timer may be destroyed from inside its own event.
#include <functional>

#include "platform/app/EventLoop.h"

namespace app {

class Timer {
 public:
  explicit Timer(std::function<void()> onTimer = {}, Owner owner = nullptr);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned milliseconds);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool OneShot() const { return oneShot_; }
  void SetOneShot(bool oneShot);
  void SetOnTimer(std::function<void()> onTimer) { onTimer_ = std::move(onTimer); }
  Owner GetOwner() const { return owner_; }

  // Disables every timer of the owner (an owner going away stops what it started).
  static void DisableAll(Owner owner);

 private:
  friend void FireTimer(Timer& timer);
  void Fire();
  void Restart();

  std::function<void()> onTimer_;
  Owner owner_ = nullptr;
  unsigned interval_ = 1000;
  bool enabled_ = false;
  bool oneShot_ = false;
  int id_ = 0;  // the running timer's number in the loop, 0 while stopped
};

}  // namespace app
