#include "platform/vcl/controls/TTimer.h"

#include "platform/app/Timer.h"
#include "platform/vcl/classes/TClassBuilder.h"

namespace vcl {

VCL_DEFINE_CLASS(TTimer) {
  c.Boolean("Enabled", &TTimer::Enabled, &TTimer::SetEnabled);
  c.Integer("Interval", &TTimer::Interval, &TTimer::SetInterval);
  c.Event("OnTimer");
}

TTimer::TTimer() = default;

TTimer::~TTimer() = default;

void TTimer::SetInterval(unsigned milliseconds) {
  if (interval_ == milliseconds) return;
  interval_ = milliseconds;
  UpdateTimer();
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent onTimer) {
  onTimer_ = std::move(onTimer);
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  bool running = enabled_ && interval_ > 0 && onTimer_;
  if (!running) {
    if (timer_) timer_->SetEnabled(false);
    return;
  }
  if (!timer_) timer_ = std::make_unique<app::Timer>([this] { Timer(); }, this);
  timer_->SetEnabled(false);  // restarts the interval, as setting a timer again does
  timer_->SetInterval(interval_);
  timer_->SetEnabled(true);
}

void TTimer::Timer() {
  // A copy: the handler may free this timer, and its own state with it, while it runs.
  TNotifyEvent onTimer = onTimer_;
  if (onTimer) onTimer(this);
}

}  // namespace vcl
