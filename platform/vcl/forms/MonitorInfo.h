#pragma once
// Monitor lookup as the desktop's API gives it, over the screen's description (TScreen).
#include <cstdint>

#include "platform/vcl/classes/Geometry.h"

namespace vcl {

inline constexpr std::uint32_t MONITORINFOF_PRIMARY = 1;

struct MONITORINFO {
  std::uint32_t cbSize = 0;
  TRect rcMonitor;
  TRect rcWork;
  std::uint32_t dwFlags = 0;
};

// Fills Info (its size field set) for the monitor nearest to the point.
void GetMonitorInfoAt(TPoint point, MONITORINFO& info);

}  // namespace vcl
