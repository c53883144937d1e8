#pragma once
// The numbers this process and its threads go by: apart from the rest of the process layer, since the log
// needs these and nothing else of it.
#include "platform/core/system/LastError.h"

namespace win {

DWORD GetCurrentProcessId();
// Small numbers, unique among the threads of the process, given to each thread when it first asks, as
// log lines and per-thread tickets show them.
DWORD GetCurrentThreadId();

}  // namespace win
