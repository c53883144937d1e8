#pragma once
// Named steps at which a test may end the process at once, as a power cut or a killed process would,
// to check that the next run recovers. Only the environment variable QUENOR_STOP_AT_STEP, which tests
// set, names a step; without it a stop point costs one look-up.
#include <string_view>

namespace rt {

// Writes the log and ends the process with SIGKILL when QUENOR_STOP_AT_STEP equals Step.
void StopPoint(std::string_view Step);

}  // namespace rt
