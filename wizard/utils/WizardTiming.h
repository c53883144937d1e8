#pragma once
// The wizard's one source of time: tick count, now, sleeping and random numbers. The system's by default,
// which runs on the platform's one clock, so a test's manual clock (platform/app/ManualClock.h) moves the
// boxes' pauses, the message window's minimum lifetime, the speedometer and the countdown's timer alike.
#include <cstdint>
#include <stop_token>

#include "platform/core/text/DateTime.h"

namespace quenor::wizard {

class TWizardTiming {
 public:
  virtual ~TWizardTiming() = default;
  // Milliseconds since an arbitrary start, never going back.
  virtual std::uint64_t TickCount() = 0;
  virtual win::TDateTime Now() = 0;
  virtual void Sleep(std::uint32_t milliseconds) = 0;
  // Sleeps, waking as soon as a stop is requested; false when it was. By default on the platform's clock: a
  // test's manual clock moves on at once.
  virtual bool Pause(std::uint32_t milliseconds, std::stop_token stop);
  // A number from 0 to range - 1 (0 for a range of 0 or less).
  virtual int Random(int range) = 0;
};

// The timing in force.
TWizardTiming& WizardTiming();
// The timing stays the caller's; nullptr goes back to the system's.
void SetWizardTiming(TWizardTiming* timing);

// Milliseconds an unattended run waits before it tries a failed step again: 3 to 20 seconds at random, so that
// machines that failed together do not try again together. QUENOR_RETRY_PAUSE_MS poses it (tests that need no
// wait).
std::uint32_t UnattendedRetryPause();

}  // namespace quenor::wizard
