#pragma once
// Named steps at which a test may make the program fail, to see where the failure reaches the user. Only
// the environment variable QUENOR_FAULT_AT_STEP, which tests set, names a step: "<step>" raises an
// ordinary failure there, "<step>:internal" an internal fault (a list index out of bounds), once per
// process. Without it a fault point costs one look-up.
#include <string_view>

namespace rt {

void FaultPoint(std::string_view Step);

}  // namespace rt
