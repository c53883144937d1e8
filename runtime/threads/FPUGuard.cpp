#include "runtime/threads/FPUGuard.h"

#include <cfenv>
#include <cstdint>

namespace rt {

void ResetFPUControlWord() {
#if defined(__x86_64__) || defined(__i386__)
  std::uint16_t control = 0;
  asm volatile("fnstcw %0" : "=m"(control));
  // Exception masks (bits 0-5), precision 64-bit extended (bits 8-9 = 11), rounding to nearest (10-11 = 00).
  control = static_cast<std::uint16_t>((control | 0x003F | 0x0300) & ~0x0C00);
  asm volatile("fldcw %0" : : "m"(control));
  std::uint32_t mxcsr = 0;
  asm volatile("stmxcsr %0" : "=m"(mxcsr));
  // Exception masks (bits 7-12), rounding to nearest (bits 13-14 = 00).
  mxcsr = (mxcsr | 0x1F80u) & ~0x6000u;
  asm volatile("ldmxcsr %0" : : "m"(mxcsr));
#else
  fedisableexcept(FE_ALL_EXCEPT);
  std::fesetround(FE_TONEAREST);
#endif
}

}  // namespace rt
