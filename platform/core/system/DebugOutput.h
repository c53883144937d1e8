#pragma once
// The debugger's output channel. Nothing listens on this platform unless a routine is installed (a
// test capturing the lines, say); lines never reach the log.
#include <functional>
#include <string_view>

namespace win {

using TDebugOutputRoutine = std::function<void(std::string_view Line)>;

void OutputDebugString(std::string_view Line);
// Replaces the routine the lines go to; an empty one drops them again.
void SetDebugOutputRoutine(TDebugOutputRoutine Routine);

}  // namespace win
