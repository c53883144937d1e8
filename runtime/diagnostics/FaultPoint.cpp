/*
 * Throws at the step named in the environment, which is read once, at the first call.
 */
#include "runtime/diagnostics/FaultPoint.h"

#include <atomic>
#include <cstdlib>
#include <string>

#include "runtime/diagnostics/Exception.h"

namespace rt {

void FaultPoint(std::string_view Step) {
  static const char* const wanted = std::getenv("QUENOR_FAULT_AT_STEP");
  if (!wanted) return;
  static std::atomic<bool> raised{false};
  const std::string_view name(wanted);
  constexpr std::string_view kInternal = ":internal";
  const bool internal = name.ends_with(kInternal);
  // For "copy:internal" the nine-character suffix is cut and "copy" compared. The exchange comes
  // last, so other steps don't use up the single shot.
  if (name.substr(0, name.size() - (internal ? kInternal.size() : 0)) != Step || raised.exchange(true)) return;
  const std::string message = "Fault raised at step " + std::string(Step);
  if (internal) throw EListError(message);
  throw Exception(message);
}

}  // namespace rt
