#pragma once
// Keeping a window on the screen's work area.
#include "platform/vcl/classes/Geometry.h"

namespace vcl {

// The rectangle moved, where it must be, into the work area of the monitor that holds most of it: one that
// would run past an edge stands against it; one larger than the work area keeps its top-left corner there.
TRect KeepInWorkArea(const TRect& rect);

}  // namespace vcl
