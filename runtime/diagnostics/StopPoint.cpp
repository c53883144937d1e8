/*
 * Reads the wanted step once per process and compares the step of every call with it.
 */
#include "runtime/diagnostics/StopPoint.h"

#include <csignal>
#include <cstdlib>

#include "runtime/diagnostics/Logger.h"

namespace rt {

void StopPoint(std::string_view Step) {
  static const char* const wanted = std::getenv("QUENOR_STOP_AT_STEP");
  if (!wanted || Step != wanted) return;
  Log("Stopping at step " + std::string(Step));
  // SIGKILL runs no handlers or destructors, so lines still buffered would be lost.
  FlushLog();
  std::raise(SIGKILL);
}

}  // namespace rt
