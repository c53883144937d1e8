#include "controls/basic/simple/XPPanelBorder.h"

namespace xp {

// Going round clockwise: each side that shows comes after the arc of the corner before it (when that
// corner's other side shows too). Where a side is left out the outline breaks (a new figure), so no line
// runs across the gap; the walk starts after such a gap, so that the pieces stay whole.
vcl::TSmoothPath XPPanelBorderPath(const vcl::TRect& client, int radius, TXPPanelSides sides) {
  const int L = client.Left, T = client.Top, R = client.Right, B = client.Bottom, r = radius;
  struct Side {
    bool shown;
    vcl::TRect cornerBefore;
    float cornerStart;
    vcl::TPoint from, to;
  };
  const Side all[4] = {
      {sides.Top, vcl::Bounds(L, T, r, r), 180, {L + r, T}, {R - r - 1, T}},
      {sides.Right, vcl::Bounds(R - r - 1, T, r, r), 270, {R - 1, T + r}, {R - 1, B - r - 1}},
      {sides.Bottom, vcl::Bounds(R - r - 1, B - r - 1, r, r), 0, {R - r - 1, B - 1}, {L + r, B - 1}},
      {sides.Left, vcl::Bounds(L, B - r - 1, r, r), 90, {L, B - r - 1}, {L, T + r}},
  };
  int first = 0;
  for (int i = 0; i < 4; ++i)
    if (all[i].shown && !all[(i + 3) % 4].shown) {
      first = i;
      break;
    }
  vcl::TSmoothPath path;
  bool whole = true;
  for (int k = 0; k < 4; ++k) {
    const Side& side = all[(first + k) % 4];
    const Side& before = all[(first + k + 3) % 4];
    if (!side.shown) {
      path.StartFigure();
      whole = false;
      continue;
    }
    if (before.shown) path.AddArc(side.cornerBefore, side.cornerStart, 90);
    path.AddLine(side.from, side.to);
  }
  if (whole) path.CloseFigure();
  return path;
}

}  // namespace xp
