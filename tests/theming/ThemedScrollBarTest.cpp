// The themed scroll bar: sizes, colours and arrows from the theme, its thumb from the thumb strip, and
// hot tracking that lights the whole bar.
#include <gtest/gtest.h>

#include "controls/basic/core/XPControlManager.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "tests/theming/CompanionTestSupport.h"
#include "tests/theming/ThemingTest.h"
#include "theming/companions/ThemedScrollBar.h"
#include "theming/parts/UIElementParts.h"
#include "theming/resources/UIElementResources.h"

namespace theming::test {
namespace {

using namespace vcl;
using R = TUIElementResources;

// The element resources are static and load once. They are cleared before the host is bound, so
// the first getter in a test reads that test's theme, and cleared again before the base fixture
// destroys the host.
class ThemedScrollBarTest : public ThemingTest {
 protected:
  void SetUp() override {
    ThemingTest::SetUp();
    R::ResetForTesting();
    BindHost();
  }
  void TearDown() override {
    R::ResetForTesting();
    ThemingTest::TearDown();
  }
};

// A bar made without arguments is the small one. Passing false gives the full size, 14 pixels
// against 10, with its own larger arrows.
TEST_F(ThemedScrollBarTest, SmallAndFullSizeBarsTakeTheirSizesArrowsAndColours) {
  TThemedScrollBar small;
  EXPECT_TRUE(small.Small());
  EXPECT_EQ(small.Height(), 10);
  EXPECT_EQ(small.ArrowImage().Width(), R::ScrollBarSmallArrowParts()->Parts().Width());
  EXPECT_EQ(small.ArrowImage().Height(), 96);
  EXPECT_EQ(small.ShaftColor(), 0x2A2A2A);
  EXPECT_EQ(small.ButtonColor(), 0x2A2A2A);
  EXPECT_EQ(small.HotButtonColor(), 0x3A3A3A);
  EXPECT_EQ(small.FrameColor(), 0x262626);
  TThemedScrollBar full(false);
  EXPECT_EQ(full.Height(), 14);
  EXPECT_EQ(full.ArrowImage().Height(), 128);
}

// The point (5, 5) lies on the 200 by 10 bar and (500, 500) far outside it. After the mouse
// leaves, the frame takes the shaft's 0x2A2A2A and not the 0x262626 that a new bar starts with.
TEST_F(ThemedScrollBarTest, HotTrackingLightsTheWholeBar) {
  TThemedScrollBar bar;
  bar.SetBounds(0, 0, 200, 10);
  bar.SetParams(0, 0, 100);
  bar.TrackMouse(TPoint{5, 5});
  EXPECT_EQ(bar.FrameColor(), 0x3A3A3A);
  EXPECT_EQ(bar.ShaftColor(), 0x3A3A3A);
  bar.TrackMouse(TPoint{500, 500});
  EXPECT_EQ(bar.FrameColor(), 0x2A2A2A);
  EXPECT_EQ(bar.ButtonColor(), 0x2A2A2A);
}

// The bar comes back by reference and belongs to the owner component, which frees it; the caller
// must not. The two null arguments leave both events empty.
TEST_F(ThemedScrollBarTest, TheFactoryMakesAnOwnedBarWithoutHandlersOrTabStop) {
  TComponent owner;
  auto& bar = CreateThemedScrollBar(owner, sbVertical, true, nullptr, nullptr);
  EXPECT_EQ(bar.Owner(), &owner);
  EXPECT_EQ(bar.Kind(), sbVertical);
  EXPECT_TRUE(bar.BelongsToControl());
  EXPECT_FALSE(bar.TabStop());
  EXPECT_FALSE(bar.OnChange);
  EXPECT_FALSE(bar.OnScroll);
}

// The expected picture starts as a copy of the painted bar. Its thumb area is wiped with the shaft
// colour and drawn again straight from the strip, so the comparison covers the choice of part and
// the way it is blended.
TEST_F(ThemedScrollBarTest, TheThumbIsTheStripsPartForTheBarsDirection) {
  for (auto kind : {sbHorizontal, sbVertical}) {
    TThemedScrollBar bar;
    bar.SetKind(kind);
    bar.SetBounds(0, 0, kind == sbHorizontal ? 200 : 10, kind == sbHorizontal ? 10 : 200);
    bar.SetParams(0, 0, 100);
    bar.SetPageSize(20);
    TBitmap shot;
    xp::PaintControlToBitmap(bar, shot);
    TRect thumb = bar.Layout().Thumb;
    auto expected = Surface(shot.Width(), shot.Height());
    expected->Canvas().Draw(0, 0, shot);
    expected->Canvas().Brush().SetColor(bar.ShaftColor());
    expected->Canvas().FillRect(thumb);
    // Parts are 10 pixels apart in the strip: a vertical bar reads from offset 0 and a horizontal
    // one from 4 * 10 = 40.
    int part = kind == sbVertical ? 0 : 4;
    R::ScrollBarSmallThumbParts()->DrawPart(expected->Canvas(), thumb, part * 10, 0);
    for (int y = thumb.Top; y < thumb.Bottom; ++y)
      for (int x = thumb.Left; x < thumb.Right; ++x)
        ASSERT_EQ(shot.Canvas().Pixel(x, y), expected->Canvas().Pixel(x, y)) << x << "," << y;
  }
}

}  // namespace
}  // namespace theming::test
