/*
 * Passes each line to the installed routine, copied under the lock but called after its release,
 * so a routine may itself output lines or replace the routine.
 */
#include "platform/core/system/DebugOutput.h"

#include <mutex>

namespace win {
namespace {

std::mutex RoutineLock;
TDebugOutputRoutine Routine;

}  // namespace

void OutputDebugString(std::string_view Line) {
  TDebugOutputRoutine routine;
  {
    std::lock_guard guard(RoutineLock);
    routine = Routine;
  }
  if (routine) routine(Line);
}

void SetDebugOutputRoutine(TDebugOutputRoutine Routine_) {
  std::lock_guard guard(RoutineLock);
  Routine = std::move(Routine_);
}

}  // namespace win
