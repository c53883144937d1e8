#pragma once
// Measures a transfer: the bytes reported, the time since the start, the average speed over the whole
// transfer and an "actual" speed smoothed over windows of more than three seconds. May be fed and read
// from different threads.
#include <cstdint>
#include <mutex>

#include "platform/core/text/DateTime.h"

namespace quenor::wizard {

class TSpeedometer {
 public:
  TSpeedometer() = default;
  ~TSpeedometer() { Stop(); }
  TSpeedometer(const TSpeedometer&) = delete;
  TSpeedometer& operator=(const TSpeedometer&) = delete;

  // Clears the counters and starts; nothing while running.
  void Start();
  void Stop();
  // Bytes of 0 or less, and bytes while stopped, are ignored.
  void AddBytes(std::int64_t Bytes);

  bool IsRunning();
  win::TDateTime StartTime();
  // Now while running.
  win::TDateTime StopTime();
  win::TDateTime ElapsedTime();
  std::int64_t ElapsedTimeMs();
  std::int64_t TotalBytes();
  // Bytes per second: the running average for the first three seconds, then the mean of the last two windows.
  std::int64_t ActualSpeed();
  // Bytes per second over the whole transfer; 0 when no time has passed.
  std::int64_t AverageSpeed();

 private:
  void UpdateActualSpeed();
  // The stop moment, now while running (the lock held).
  void TouchStop();

  std::mutex FLock;
  bool FRunning = false;
  win::TDateTime FStartTime = 0, FStopTime = 0;
  std::uint64_t FStartTick = 0, FStopTick = 0, FActualStartTick = 0;
  std::int64_t FTotalBytes = 0, FActualBytes = 0;
  std::int64_t FActualSpeed = 0, FPrevActualSpeed = 0;
  bool FActualSpeedCalculated = false;
};

}  // namespace quenor::wizard
