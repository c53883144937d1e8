#pragma once
// Named steps at which a test may end the process at once, as a power cut or a killed process would,
// to check that the next run recovers. Only the environment variable QUENOR_STOP_AT_STEP, which tests
// set, names a step; without it a stop point costs one look-up.
#include <shared_mutex>
#include <string_view>

namespace rt {

// Writes the log and ends the process with SIGKILL when QUENOR_STOP_AT_STEP equals Step. A stop waits
// for the steps other threads are inside that a stop must not cut in two (TUncutStep).
void StopPoint(std::string_view Step);

// Held across a few instructions a test's stop must not fall between, such as a file made and its
// identity written to the run's journal: a stop point in another thread waits until it is let go. A
// real kill can still fall there; a stop point stands for a kill at a named step, not within one.
// Costs nothing unless a test names a stop step.
class TUncutStep {
 public:
  TUncutStep();
  void Release() {
    if (FLock.owns_lock()) FLock.unlock();
  }

 private:
  std::shared_lock<std::shared_mutex> FLock;
};

}  // namespace rt
