#include "runtime/diagnostics/StopPoint.h"

#include <csignal>
#include <cstdlib>
#include <mutex>

#include "runtime/diagnostics/Logger.h"

namespace rt {

namespace {

const char* WantedStep() {
  static const char* const wanted = std::getenv("QUENOR_STOP_AT_STEP");
  return wanted;
}

std::shared_mutex& UncutSteps() {
  static std::shared_mutex steps;
  return steps;
}

}  // namespace

TUncutStep::TUncutStep() {
  if (WantedStep()) FLock = std::shared_lock(UncutSteps());
}

void StopPoint(std::string_view Step) {
  const char* const wanted = WantedStep();
  if (!wanted || Step != wanted) return;
  // Held to the end: no step starts that the kill could cut.
  UncutSteps().lock();
  Log("Stopping at step " + std::string(Step));
  FlushLog();
  std::raise(SIGKILL);
}

}  // namespace rt
