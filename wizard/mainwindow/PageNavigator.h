#pragma once
// The main window's page navigator: the groups of pages (preparing, installing, finish) one under the
// other, the current one marked.
#include <vector>

#include "platform/vcl/classes/Geometry.h"
#include "wizard/state/InstallationData.h"

namespace xp {
class TXPExtPanel;
}

namespace quenor::wizard {

enum class TNavigatorGroupState { Passed, Current, Ahead };

struct TNavigatorGroupLook {
  vcl::TRect Rect;
  TNavigatorGroupState State;
};

// Each group's rectangle (centred in its equal share of the height) and its state for the page index.
std::vector<TNavigatorGroupLook> LayOutPageNavigator(const std::vector<TPageNavigatorItem>& Groups, int PageIndex,
                                                     int Width, int Height, int ItemHeight);

// Paints the navigator over its parent's background with the theme's navigator look.
void PaintPageNavigator(xp::TXPExtPanel& Panel, const std::vector<TPageNavigatorItem>& Groups, int PageIndex);

}  // namespace quenor::wizard
