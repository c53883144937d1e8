// The inspector's themed edit defaults and the themed filter list of the data-aware grid.
#include <gtest/gtest.h>

#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "tests/theming/CompanionTestSupport.h"
#include "tests/theming/ThemingTest.h"
#include "theming/companions/GridEditStyles.h"
#include "theming/resources/UIElementResources.h"

namespace theming::test {
namespace {

using namespace vcl;
using R = TUIElementResources;

class GridEditStylesTest : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    BindHost();
  }
};

TEST_F(GridEditStylesTest, InspectorEditorsAreFlatWithoutEdgesInTheBorderColour) {
  TdxInspectorEditStyle_Themed themed;
  // The values are asked through the base class, the type the inspector's CreateEditStyle hands
  // out, so a default that failed to override its base version would show up here.
  TdxInspectorEditStyle& style = themed;
  EXPECT_EQ(style.DefaultBorderColor(), R::BorderColor());
  EXPECT_EQ(style.DefaultBorderStyle(), xbsNone);
  EXPECT_EQ(style.DefaultButtonStyle(), btsFlat);
  EXPECT_EQ(style.DefaultButtonTransparence(), ebtNone);
  EXPECT_TRUE(style.DefaultEdges().Empty());
  EXPECT_FALSE(style.DefaultHotTrack());
  EXPECT_FALSE(style.DefaultShadow());
}

TEST_F(GridEditStylesTest, FilterListRowsScaleAndOnlySelectedItemsTakeTheSelectionColours) {
  for (int ppi : {96, 192}) {
    SetScreenPpi(ppi);
    // Made after the resolution is set, and anew for each one. At 192 the row height is 16 * 192 /
    // 96 = 32.
    TQuenorDBGridFilterPopupListBox list;
    EXPECT_EQ(list.Style(), lbOwnerDrawFixed);
    EXPECT_EQ(list.ItemHeight(), 16 * ppi / 96);
    EXPECT_EQ(list.RealItemHeight, list.ItemHeight());
  }
  SetScreenPpi(96);
  TQuenorDBGridFilterPopupListBox list;
  list.Items() = {"(All)", "Quenor"};
  // The first case is a selected item and takes the selection colour. The second isn't selected,
  // and the third is marked selected but has the index -1, which stands for no item; both keep the
  // brush colour they were given.
  struct Case {
    int index;
    TOwnerDrawState state;
    TColor back;
  } cases[] = {{1, {odSelected}, R::SelectionColor()}, {1, {}, 0x123456}, {-1, {odSelected}, 0x123456}};
  for (const auto& c : cases) {
    auto surface = Surface(60, 16);
    // While the lease lives, the list's canvas draws on the surface, which is how the drawing can
    // be read back without a window.
    TDeviceLease lease(list.Canvas(), &surface->Canvas());
    // A colour that is easily told from the theme's, so a background left alone is recognised.
    list.Canvas().Brush().SetColor(0x123456);
    list.Canvas().Font().SetColor(clWhite);
    list.DrawItem(c.index, TRect{0, 0, 60, 16}, c.state);
    EXPECT_EQ(surface->Canvas().Pixel(58, 1), ColorToRGB(c.back)) << c.index;
  }
}

}  // namespace
}  // namespace theming::test
