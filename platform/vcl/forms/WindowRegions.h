#pragma once
// Window regions: the region (in the control's own coordinates, its top-left corner at 0, 0) clips a child
// control's painting and its hit testing, so that outside it the parent shows and takes the mouse; a
// top-level form's region masks its window on the desktop.
#include <optional>

#include "platform/vcl/graphics/TRegion.h"

namespace vcl {

class TControl;
class TWinControl;

// Hands the region to the control (none removes it); with redraw the control's area is painted anew.
// Answers 1, or 0 for a control without a parent that is no form.
int SetWindowRgn(TWinControl& window, std::optional<TRegion> region, bool redraw);
// False when the control has no region.
bool GetWindowRgn(const TWinControl& window, TRegion& region);

namespace detail {
// The control's region, or null.
const TRegion* WindowRegionOf(const TControl& control);
}  // namespace detail

}  // namespace vcl
