#pragma once
// Windows-style thread identifiers: small numbers, unique among the threads of the process, given to
// each thread when it first asks, as log lines and per-thread tickets show them.
#include <cstdint>

namespace rt {

std::uint32_t GetCurrentThreadId();

}  // namespace rt
