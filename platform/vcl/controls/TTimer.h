#pragma once
// The class library's timer component on the main thread's event loop: it fires OnTimer every Interval
// milliseconds while Enabled, an interval above 0 and a handler are all given.
#include <memory>

#include "platform/vcl/classes/Events.h"
#include "platform/vcl/classes/TComponent.h"

namespace app {
class Timer;
}

namespace vcl {

class TTimer : public TComponent {
  VCL_CLASS(TTimer, TComponent)

  TTimer();
  ~TTimer() override;

  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned milliseconds);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  const TNotifyEvent& OnTimer() const { return onTimer_; }
  void SetOnTimer(TNotifyEvent onTimer);

 protected:
  virtual void Timer();

 private:
  void UpdateTimer();

  unsigned interval_ = 1000;
  bool enabled_ = true;
  TNotifyEvent onTimer_;
  std::unique_ptr<app::Timer> timer_;
};

}  // namespace vcl
