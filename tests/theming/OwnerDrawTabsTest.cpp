// The owner-draw routines of tabs and their scroll buttons: which strip part each state takes, and how the
// active tab's caption stands higher than the others.
#include <gtest/gtest.h>

#include "controls/containers/tabs/XPNiceTabs.h"
#include "controls/containers/tabs/XPTabs.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "tests/theming/CompanionTestSupport.h"
#include "tests/theming/ThemingTest.h"
#include "theming/companions/OwnerDrawRoutines.h"
#include "theming/parts/UIElementParts.h"
#include "theming/resources/UIElementResources.h"

namespace theming::test {
namespace {

using namespace vcl;
using R = TUIElementResources;

// The tests bind the host themselves because one of them needs a differently worded theme for each
// case.
class OwnerDrawTabsTest : public CompanionTest {};

// Both functions rank states instead of adding them up. For tabs active beats hot; for scroll
// buttons disabled beats everything and gives 0, then selected gives 2 and hot 1. Focus alone
// changes nothing.
TEST_F(OwnerDrawTabsTest, PartIndicesOfTabsAndScrollButtons) {
  struct TabCase {
    bool active, hot;
    int part;
  } tabs[] = {{true, true, 2}, {true, false, 2}, {false, true, 1}, {false, false, 0}};
  for (const auto& c : tabs) EXPECT_EQ(TabPart(c.active, c.hot), c.part) << c.active << c.hot;
  struct ButtonCase {
    xp::TCustomDrawState state;
    int part;
  } buttons[] = {{{xp::cdsDisabled, xp::cdsHot}, 0},
                 {{xp::cdsDisabled, xp::cdsSelected}, 0},
                 {{xp::cdsSelected, xp::cdsHot}, 2},
                 {{xp::cdsHot}, 1},
                 {{xp::cdsFocused}, 0},
                 {{}, 0}};
  for (const auto& c : buttons) EXPECT_EQ(TabScrollButtonPart(c.state), c.part);
}

TEST_F(OwnerDrawTabsTest, OnlyTabsOtherThanTheCurrentGiveUpTheDeltaAwayFromTheRowsEdge) {
  const TRect tab{10, 0, 70, 24};
  // State 2 is the current tab and keeps its full rectangle. The others lose the delta on the side
  // away from the row's edge: with delta 3, a top tab's caption starts at 0 + 3 = 3, and a bottom
  // tab's ends at 24 - 3 = 21.
  struct Case {
    int delta, state;
    bool top;
    TRect caption;
  } cases[] = {{0, 0, true, tab},  {0, 1, false, tab},
               {3, 2, true, tab},  {3, 2, false, tab},
               {3, 0, true, TRect{10, 3, 70, 24}}, {3, 1, true, TRect{10, 3, 70, 24}},
               {3, 0, false, TRect{10, 0, 70, 21}}};
  for (const auto& c : cases) {
    auto& theme = BindHost();
    theme.AddLine("attr Tab - ActiveTabDelta = " + std::to_string(c.delta));
    // Resetting after the line is added and before drawing makes the resources pick up this case's
    // delta rather than one kept from the case before.
    R::ResetForTesting();
    auto surface = Surface(80, 24);
    // The routine shrinks the rectangle it is given to the caption area, so it works on a copy and
    // the shared tab stays intact.
    TRect rect = tab;
    DrawTabControlTab(surface->Canvas(), rect, c.state, c.top);
    EXPECT_EQ(rect, c.caption) << c.delta << " " << c.state << " " << c.top;
  }
  // A newly bound host and another reset drop the delta of 3 left by the last case and bring back
  // the theme's own value.
  BindHost();
  R::ResetForTesting();
  xp::TXpNiceTabSet tabSet;
  auto surface = Surface(80, 24);
  TDeviceLease lease(tabSet.Canvas(), &surface->Canvas());
  TRect active = tab, other = tab;
  DrawNiceTabSetTab(tabSet, 0, active, true);
  DrawNiceTabSetTab(tabSet, 1, other, false);
  EXPECT_EQ(active, tab);
  EXPECT_EQ(other, (TRect{10, 0, 70, 22}));  // dark.theme's delta is 2
}

TEST_F(OwnerDrawTabsTest, TabsDrawTheirStripPartForTheirPositionAndState) {
  BindHost();
  const TRect rect{0, 0, 60, 24};
  // Builds the reference picture straight from a strip: part n starts n part sizes along it.
  auto expected = [&rect](TUIElementParts* parts, int part) {
    auto surface = Surface(60, 24);
    parts->DrawPart(surface->Canvas(), rect, part * parts->PartSize(), 0, ppWhole, false);
    return surface;
  };
  xp::TXPPageControl pageControl;
  auto top = Surface(60, 24);
  // Not active but hot is part 1, as TabPart gives it, and the page control starts out with its
  // tabs at the top.
  DrawPageControlTab(pageControl, top->Canvas(), false, true, rect);
  EXPECT_TRUE(SamePixels(*top, *expected(R::PageTopTabParts(), 1)));
  pageControl.SetTabPosition(xp::tpBottom);
  auto bottom = Surface(60, 24);
  DrawPageControlTab(pageControl, bottom->Canvas(), true, false, rect);
  EXPECT_TRUE(SamePixels(*bottom, *expected(R::PageBottomTabParts(), 2)));
  // A counter-check that the two strips differ, without which the comparison above could pass with
  // the wrong strip.
  EXPECT_FALSE(SamePixels(*bottom, *expected(R::PageTopTabParts(), 2)));
}

TEST_F(OwnerDrawTabsTest, ADisabledScrollButtonTakesPartZeroAndTheDisabledTextColourEvenWhenHot) {
  BindHost();
  xp::TXPUpDown upDown;
  const TRect rect{0, 0, 24, 24};
  // The button paints on the control's own canvas, so each call leases it to a new surface. The
  // pictures stay independent although they share one control.
  auto draw = [&](xp::TCustomDrawState state, bool left) {
    auto surface = Surface(24, 24);
    TDeviceLease lease(upDown.Canvas(), &surface->Canvas());
    DrawTabScrollButton(upDown, rect, state, left);
    return surface;
  };
  auto disabled = draw({xp::cdsDisabled, xp::cdsHot}, true);
  auto plain = draw({}, true);
  auto hot = draw({xp::cdsHot}, true);
  const TColor dimmed = ColorToRGB(R::TabDisabledTextColor()), normal = ColorToRGB(R::ButtonTextColor());
  // The pixel checks below tell the states apart by colour alone, which needs two distinct
  // colours.
  ASSERT_NE(dimmed, normal);
  // The arrow's middle row runs through the button's centre.
  EXPECT_EQ(disabled->Canvas().Pixel(12, 12), dimmed);
  EXPECT_EQ(plain->Canvas().Pixel(12, 12), normal);
  EXPECT_FALSE(SamePixels(*hot, *plain));
  // Comparing whole pictures shows that hot adds nothing to a disabled button, neither in the face
  // nor in the arrow.
  auto disabledOnly = draw({xp::cdsDisabled}, true);
  EXPECT_TRUE(SamePixels(*disabled, *disabledOnly));
  // The arrows point away from each other: the left one's leftmost column is its one-pixel tip, the right
  // one's is its tall base.
  auto right = draw({}, false);
  // Walks along the arrow's middle row, 12, to the first pixel in the text colour, or gives -1 if
  // there is none. Row 11 in that same column then tells a tip, with nothing above it, from a
  // base, which continues upwards.
  auto leftmost = [normal](TBitmap& bitmap) {
    for (int x = 0; x < bitmap.Width(); ++x)
      if (bitmap.Canvas().Pixel(x, 12) == normal) return x;
    return -1;
  };
  EXPECT_NE(plain->Canvas().Pixel(leftmost(*plain), 11), normal);
  EXPECT_EQ(right->Canvas().Pixel(leftmost(*right), 11), normal);
}

}  // namespace
}  // namespace theming::test
