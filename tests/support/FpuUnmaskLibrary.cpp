// A library whose start-up unmasks the division-by-zero exception, as some third-party libraries do.
#include <cfenv>

__attribute__((constructor)) static void UnmaskDivisionByZero() { feenableexcept(FE_DIVBYZERO); }

extern "C" int QuenorFpuUnmaskLoaded() { return 1; }
