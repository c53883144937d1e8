/*
 * Measures a transfer's speed from the bytes added between Start and Stop, as an average over the
 * run and as a current rate over windows of a little more than three seconds. The public methods
 * take FLock; UpdateActualSpeed and TouchStop do not, and rely on the caller holding it.
 */
#include "wizard/download/Speedometer.h"

#include <cmath>

#include "wizard/utils/WizardTiming.h"

namespace quenor::wizard {

namespace {

// Halves to the even neighbour, as the default rounding mode does.
std::int64_t RoundedRate(std::int64_t bytes, std::int64_t milliseconds) {
  // The callers rule out zero milliseconds. 5 bytes in 2000 ms are 2.5 a second and give 2.
  return static_cast<std::int64_t>(std::nearbyint(static_cast<double>(bytes) * 1000.0 / static_cast<double>(milliseconds)));
}

}  // namespace

void TSpeedometer::Start() {
  std::lock_guard lock(FLock);
  // A second Start during a run keeps its counts.
  if (FRunning) return;
  FTotalBytes = FActualBytes = 0;
  FActualSpeed = FPrevActualSpeed = 0;
  FActualSpeedCalculated = false;
  FStartTime = WizardTiming().Now();
  FStartTick = FActualStartTick = WizardTiming().TickCount();
  FRunning = true;
}

void TSpeedometer::Stop() {
  std::lock_guard lock(FLock);
  if (!FRunning) return;
  FRunning = false;
  FStopTime = WizardTiming().Now();
  FStopTick = WizardTiming().TickCount();
}

void TSpeedometer::AddBytes(std::int64_t Bytes) {
  if (Bytes <= 0) return;
  std::lock_guard lock(FLock);
  if (!FRunning) return;
  FTotalBytes += Bytes;
  FActualBytes += Bytes;
  UpdateActualSpeed();
}

void TSpeedometer::UpdateActualSpeed() {
  std::uint64_t now = WizardTiming().TickCount();
  auto ms = static_cast<std::int64_t>(now - FActualStartTick);
  if (ms == 0) return;
  // Closes the window: 6000 bytes in 4000 ms make 1500, and the former rate becomes the previous
  // one.
  if (ms > 3000) {
    FActualSpeedCalculated = true;
    FPrevActualSpeed = FActualSpeed;
    FActualSpeed = RoundedRate(FActualBytes, ms);
    FActualBytes = 0;
    FActualStartTick = now;
  }
  // Until the first window closes, both rates hold the estimate so far, so their mean is that
  // estimate.
  if (!FActualSpeedCalculated) FActualSpeed = FPrevActualSpeed = RoundedRate(FActualBytes, ms);
}

// Moves the stop to now during a run; after Stop the times stay fixed.
void TSpeedometer::TouchStop() {
  if (!FRunning) return;
  FStopTime = WizardTiming().Now();
  FStopTick = WizardTiming().TickCount();
}

bool TSpeedometer::IsRunning() {
  std::lock_guard lock(FLock);
  return FRunning;
}

win::TDateTime TSpeedometer::StartTime() {
  std::lock_guard lock(FLock);
  return FStartTime;
}

win::TDateTime TSpeedometer::StopTime() {
  std::lock_guard lock(FLock);
  TouchStop();
  return FStopTime;
}

win::TDateTime TSpeedometer::ElapsedTime() {
  std::lock_guard lock(FLock);
  TouchStop();
  return FStopTime - FStartTime;
}

std::int64_t TSpeedometer::ElapsedTimeMs() {
  std::lock_guard lock(FLock);
  TouchStop();
  return static_cast<std::int64_t>(FStopTick - FStartTick);
}

std::int64_t TSpeedometer::TotalBytes() {
  std::lock_guard lock(FLock);
  return FTotalBytes;
}

std::int64_t TSpeedometer::AverageSpeed() {
  // Called before locking, as it takes FLock itself.
  std::int64_t ms = ElapsedTimeMs();
  std::lock_guard lock(FLock);
  return ms <= 0 ? 0 : RoundedRate(FTotalBytes, ms);
}

std::int64_t TSpeedometer::ActualSpeed() {
  std::lock_guard lock(FLock);
  if (!FRunning) return 0;
  // Updating here too lets the rate fall when no bytes arrive.
  UpdateActualSpeed();
  // The mean smooths jumps between windows: 1000 and 2001 give 1500.
  return static_cast<std::int64_t>(std::nearbyint((static_cast<double>(FActualSpeed) + FPrevActualSpeed) / 2.0));
}

}  // namespace quenor::wizard
