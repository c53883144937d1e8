#pragma once
// The thread identifiers are the platform's (platform/core/Process.h); this name stays until the last
// includer moves there.
#include "platform/core/Process.h"

namespace rt {

using win::GetCurrentThreadId;

}  // namespace rt
