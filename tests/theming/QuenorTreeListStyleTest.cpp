// The tree-list style in the theme: header buttons, footers, the kept border colour and the parts the
// in-place buttons and glyphs draw.
#include <gtest/gtest.h>

#include "tests/theming/CompanionTestSupport.h"
#include "tests/theming/ThemingTest.h"
#include "theming/companions/QuenorTreeListStyle.h"
#include "theming/parts/UIElementParts.h"
#include "theming/resources/UIElementResources.h"

namespace theming::test {
namespace {

using namespace vcl;
using R = TUIElementResources;

// The resources are static and outlive a test, so they are reset on both sides of it, and the host
// is bound only after the first reset.
class QuenorTreeListStyleTest : public ThemingTest {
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
  TQuenorTreeListStyle style_;
};

TEST_F(QuenorTreeListStyleTest, HeaderButtonsByStyle) {
  constexpr TColor kBrush = 0x505050, kHighlight = 0x4A4A4A, kShadow = 0x1E1E1E, kSeparator = 0x555555;
  // What the rightmost column shows at mid-height and at y 2, and where the caption area ends.
  struct Case {
    TdxHeaderButtonStyle style;
    TColor right, rightNearTop;
    int captionRight;
  } cases[] = {
      {hbNormal, kBrush, kBrush, 59},
      {hbLeft, kShadow, kShadow, 58},
      {hbRight, kSeparator, kBrush, 58},
      {hbLeftRight, kSeparator, kBrush, 58},
  };
  // The right edge depends on the style. hbLeft has the shadow down the column at both heights
  // read, while hbRight and hbLeftRight have a separator that shows at y 10 but not yet at y 2.
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    auto surface = Surface(60, 20);
    TRect rect{0, 0, 60, 20};
    // The rectangle is passed by reference and comes back as the caption area. One pixel goes at
    // the left, top and bottom; at the right hbNormal loses one (60 to 59) and the other styles
    // two (58).
    style_.DrawBandButton(&surface->Canvas(), rect, kBrush, false, c.style);
    auto& canvas = surface->Canvas();
    EXPECT_EQ(canvas.Pixel(30, 0), kHighlight);
    EXPECT_EQ(canvas.Pixel(30, 19), kShadow);
    EXPECT_EQ(canvas.Pixel(59, 10), c.right);
    EXPECT_EQ(canvas.Pixel(59, 2), c.rightNearTop);
    EXPECT_EQ(rect, (TRect{1, 1, c.captionRight, 19}));
  }
}

TEST_F(QuenorTreeListStyleTest, FootersAndTheKeptBorderColour) {
  auto surface = Surface(40, 20);
  TRect rect{0, 5, 40, 20};
  // The footer's first row, y 5, is the shadow line and the next the highlight. Top moves by one
  // only, so the highlight row still belongs to the returned rectangle.
  style_.DrawFooter(surface->Canvas(), rect, 0x505050);
  EXPECT_EQ(rect.Top, 6);
  EXPECT_EQ(surface->Canvas().Pixel(10, 5), 0x1E1E1E);
  EXPECT_EQ(surface->Canvas().Pixel(10, 6), 0x4A4A4A);
  // The border colour is asked for while the theme is still bound; the lines below take the theme
  // away.
  EXPECT_EQ(style_.GetBorderBrush(), 0x1E1E1E);
  R::ResetForTesting();
  // With the resources reset and the theme gone, the shadow colour falls back to the system's. The
  // border colour must not follow it, but stay what it was above.
  TestHost().Client().Theme = nullptr;
  EXPECT_EQ(style_.GetButtonShadowColor(), clBtnShadow);
  EXPECT_EQ(style_.GetBorderBrush(), 0x1E1E1E);
}

TEST_F(QuenorTreeListStyleTest, InplaceButtonsTakeTheirRowAndColumn) {
  auto* parts = R::GridEditorGlyphParts();
  ASSERT_NE(parts, nullptr);
  struct Case {
    TdxEditButtonKind kind;
    bool pushed, selected;
    int column, row;
  } cases[] = {{bkEllipsis, false, false, 0, 3}, {bkDown, false, true, 1, 1}, {bkGlyph, true, true, 2, 0}};
  // The kind picks the column, and the flags the row. With both flags set the row is 0, so pushed
  // wins over selected, which alone gives row 1 for bkDown.
  for (const auto& c : cases) {
    auto drawn = Surface(40, 40), expected = Surface(40, 40);
    style_.DrawInplaceButton(&drawn->Canvas(), TRect{0, 0, 40, 40}, c.kind, c.pushed, c.selected, false);
    // A 16-pixel glyph in a 40-pixel square is centred at (40 - 16) / 2 = 12.
    parts->DrawPartBit(expected->Canvas(), 12, 12, c.column * 16, c.row * 16);
    EXPECT_TRUE(SamePixels(*drawn, *expected)) << c.row;
  }
}

TEST_F(QuenorTreeListStyleTest, AFilterPanelWithoutTextOrButtonIsAFramedRectangle) {
  auto surface = Surface(100, 24);
  style_.DrawFilterPanel(surface->Canvas(), TRect{0, 0, 100, 24}, clRed, TRect{4, 2, 80, 22}, "", false,
                         TRect{84, 4, 96, 16}, false, false);
  EXPECT_EQ(surface->Canvas().Pixel(0, 0), 0x1E1E1E);
  // Row 12 crosses both the text and the button rectangle, so this also shows that neither leaves
  // a trace and that the clRed argument does not reach the panel's face. The first wrong pixel
  // ends the test.
  for (int x = 1; x < 99; ++x) ASSERT_EQ(surface->Canvas().Pixel(x, 12), 0x383838) << x;
  // A pushed button takes part 2 whatever its selection.
  auto pushed = Surface(100, 24), expected = Surface(100, 24);
  style_.DrawFilterPanel(pushed->Canvas(), TRect{0, 0, 100, 24}, clRed, TRect{4, 2, 80, 22}, "", true,
                         TRect{84, 4, 96, 16}, true, true);
  // The expected picture starts as the panel without a button; the button's face and glyph are
  // then added by hand.
  style_.DrawFilterPanel(expected->Canvas(), TRect{0, 0, 100, 24}, clRed, TRect{4, 2, 80, 22}, "", false,
                         TRect{84, 4, 96, 16}, false, false);
  // The 12-pixel button rectangle gives a 16-pixel face that starts one pixel further up and left:
  // 83 to 99 across, 3 to 19 down.
  TRect button{83, 3, 83 + 16, 3 + 16};
  R::ButtonParts()->DrawPart(expected->Canvas(), button, 2 * 18, 0);
  R::PanelCaptionGlyphParts()->DrawPartBit(expected->Canvas(), 85, 5, 0, 0);
  EXPECT_TRUE(SamePixels(*pushed, *expected));
}

}  // namespace
}  // namespace theming::test
