#pragma once
// The rounded border of the extended panel as one path: a quarter arc at each corner whose two sides
// show, and a line along each side that shows, between the corner boxes.
#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/graphics/SmoothPath.h"

namespace xp {

struct TXPPanelSides {
  bool Top = true;
  bool Right = true;
  bool Bottom = true;
  bool Left = true;
};

vcl::TSmoothPath XPPanelBorderPath(const vcl::TRect& client, int radius, TXPPanelSides sides);

}  // namespace xp
