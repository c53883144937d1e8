#include "controls/basic/drawing/GdiPlusStartup.h"

namespace xp {

namespace {

// The drawing layer needs no start-up of its own here; the token only marks the started state.
constexpr std::uintptr_t kStartedToken = 1;

std::uintptr_t token = 0;
int callers = 0;

}  // namespace

void StartGdiPlus() {
  if (callers == 0 && token == 0) token = kStartedToken;
  ++callers;
}

void StopGdiPlus() {
  if (--callers == 0 && token != 0) token = 0;
}

bool IsGdiPlusStarted() { return token != 0; }

}  // namespace xp
