/*
 * Moves a rectangle into its monitor's work area without changing its size.
 */
#include "platform/vcl/forms/WorkArea.h"

#include <algorithm>

#include "platform/vcl/forms/TScreen.h"

namespace vcl {

TRect KeepInWorkArea(const TRect& rect) {
  const TRect work = Screen().MonitorFromRect(rect).WorkareaRect;
  // For a work area of 0 to 1920, a 400-wide rectangle at 1700 moves to 1520. The max comes last,
  // so the left edge wins when it cannot fit.
  const int left = std::max(work.Left, std::min(rect.Left, work.Right - rect.Width()));
  const int top = std::max(work.Top, std::min(rect.Top, work.Bottom - rect.Height()));
  return Bounds(left, top, rect.Width(), rect.Height());
}

}  // namespace vcl
