#pragma once
// The reference-counted start of the drawing layer's GDI+ service: the first StartGdiPlus starts it
// and keeps its token, every call counts; the StopGdiPlus that brings the count from 1 to 0 shuts it
// down. Calls are paired by the drawing code, on the main thread.
#include <cstdint>

namespace xp {

void StartGdiPlus();
void StopGdiPlus();
// Whether a token is held (GDI+ is started).
bool IsGdiPlusStarted();

}  // namespace xp
