#pragma once
// The floating-point state the framework's code expects: every floating-point exception masked (a
// division by zero gives infinity), rounding to nearest and, on x87, extended precision. Libraries may
// change it while they load; the start-up makes every library load restore it.

namespace rt {

// Sets the x87 control word and the SSE control register (or the portable environment elsewhere),
// leaving their other bits.
void ResetFPUControlWord();

}  // namespace rt
