/*
 * Copies the bounds, work area and primary flag of the screen's monitor for a point into the
 * desktop API's structure.
 */
#include "platform/vcl/forms/MonitorInfo.h"

#include "platform/vcl/forms/TScreen.h"

namespace vcl {

void GetMonitorInfoAt(TPoint point, MONITORINFO& info) {
  const TMonitor& monitor = Screen().MonitorFromPoint(point);
  info.cbSize = sizeof(MONITORINFO);
  info.rcMonitor = monitor.BoundsRect;
  info.rcWork = monitor.WorkareaRect;
  info.dwFlags = monitor.Primary ? MONITORINFOF_PRIMARY : 0;
}

}  // namespace vcl
