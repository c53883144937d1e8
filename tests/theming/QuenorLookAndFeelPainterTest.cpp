// The grid look-and-feel painter: which strip part each operation draws, its sizes and its colours.
#include <gtest/gtest.h>

#include "platform/vcl/graphics/TBitmap.h"
#include "tests/theming/CompanionTestSupport.h"
#include "tests/theming/ThemingTest.h"
#include "theming/companions/QuenorLookAndFeelPainter.h"
#include "theming/parts/UIElementParts.h"
#include "theming/resources/UIElementResources.h"

namespace theming::test {
namespace {

using namespace vcl;
using R = TUIElementResources;

// Each test starts and ends with the static resources of TUIElementResources reset, so parts
// fetched under one test's theme or scale cannot serve another. SetUp works from the base class
// outwards and binds the host last; TearDown resets before the base class takes its own state
// down.
class QuenorLookAndFeelPainterTest : public ThemingTest {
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
  // The painter's drawing into a fresh surface equals the strip's part at (x, y) drawn there unscaled.
  template <class Paint>
  void ExpectPartBit(Paint paint, const TUIElementParts* parts, int left, int top, int offsetX, int offsetY) {
    // A fatal failure leaves only this helper, so a caller that loops over cases goes on with the
    // next one.
    ASSERT_NE(parts, nullptr);
    // The two surfaces start out alike and are compared whole, so anything the painter draws
    // outside the part's rectangle fails the test as well.
    auto drawn = Surface(40, 40), expected = Surface(40, 40);
    TcxCanvas canvas(drawn->Canvas());
    paint(canvas);
    parts->DrawPartBit(expected->Canvas(), left, top, offsetX, offsetY);
    EXPECT_TRUE(SamePixels(*drawn, *expected));
  }
  TQuenorLookAndFeelPainter painter_;
};

TEST_F(QuenorLookAndFeelPainterTest, NameStyleAndSizes) {
  EXPECT_EQ(painter_.LookAndFeelName(), "Quenor");
  EXPECT_EQ(painter_.LookAndFeelStyle(), lfsSkin);
  EXPECT_EQ(painter_.CheckButtonSize(), (TSize{14, 14}));
  EXPECT_EQ(painter_.FilterActivateButtonSize(), (TSize{14, 14}));
  EXPECT_EQ(painter_.FilterSmartTagSize(), (TSize{12, 12}));
  EXPECT_EQ(painter_.SortingMarkSize(), (TSize{8, 8}));
  EXPECT_EQ(painter_.DragAndDropArrowSize(), (TSize{11, 11}));
  EXPECT_EQ(painter_.ScrollBarSize(), (TSize{10, 10}));
  EXPECT_TRUE(painter_.IsScrollBarHotTrack());
  // A top border takes one pixel off the content, so Top goes from 0 to 1.
  EXPECT_EQ(painter_.HeaderContentBounds(TRect{0, 0, 10, 10}, TcxBorders{bTop}).Top, 1);
  // The painter was built before this change of scale, so the size asked for next has to follow
  // the scale at the time of the call.
  SetScreenPpi(192);
  EXPECT_EQ(painter_.FilterCloseButtonSize(), (TSize{31, 22}));
}

TEST_F(QuenorLookAndFeelPainterTest, DefaultColoursComeFromTheTheme) {
  // Colours here have blue in the high byte and red in the low one: 0x9E5A26 below is blue 9E,
  // green 5A, red 26.
  EXPECT_EQ(painter_.DefaultContentColor(), 0x2B2B2B);
  EXPECT_EQ(painter_.DefaultHeaderTextColor(), 0xF0F0F0);
  EXPECT_EQ(painter_.DefaultInactiveColor(), 0x353535);
  EXPECT_EQ(painter_.DefaultSelectionColor(), 0x9E5A26);
  EXPECT_EQ(painter_.DefaultEditorBackgroundColorEx(esckDisabled), 0x262626);
  EXPECT_EQ(painter_.DragAndDropImageBackColor(), 0x383838);
}

TEST_F(QuenorLookAndFeelPainterTest, CheckButtonParts) {
  struct Case {
    TcxButtonState state;
    TcxCheckBoxState check;
    int part;
  } cases[] = {{cxbsHot, cbsChecked, 7}, {cxbsDefault, cbsGrayed, 12}, {cxbsNormal, cbsUnchecked, 0},
               {cxbsDisabled, cbsChecked, 9}};
  // The cases fit six parts to each check state. Checked starts at 6, so hot is 7 and disabled 9;
  // grayed starts at 12, where the default state takes the same place as normal does in the
  // unchecked group.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.part);
    // The rectangle is 27 by 26, yet the 14-pixel part is expected at its corner (3, 4), neither
    // centred nor stretched. Part 7 lies 7 x 14 = 98 pixels down the strip.
    ExpectPartBit([&](TcxCanvas& canvas) { painter_.DrawCheckButton(canvas, TRect{3, 4, 30, 30}, c.state, c.check); },
                  R::CheckBoxParts(), 3, 4, 0, c.part * 14);
  }
}

// Thumbs are drawn to fill a rectangle, arrows as an unscaled bit. The arrow parts are 6 pixels
// high, so in a 20-pixel button they start at (20 - 6) / 2 = 7, and part 14 is found 84 pixels
// down.
TEST_F(QuenorLookAndFeelPainterTest, ScrollBarPartsAndArrows) {
  // Thumbs: four vertical states, then four horizontal ones.
  for (auto [horizontal, part] : {std::pair{false, 1}, {true, 5}}) {
    // Both turns use the same rectangle, so the horizontal flag alone decides between part 1 and
    // part 5, which lie 10 and 50 pixels along the strip.
    auto drawn = Surface(40, 40), expected = Surface(40, 40);
    TcxCanvas canvas(drawn->Canvas());
    painter_.DrawScrollBarPart(canvas, horizontal, TRect{0, 0, 40, 10}, sbpThumbnail, cxbsHot);
    R::ScrollBarSmallThumbParts()->DrawPart(expected->Canvas(), TRect{0, 0, 40, 10}, part * 10, 0);
    EXPECT_TRUE(SamePixels(*drawn, *expected)) << part;
  }
  // Page areas draw nothing.
  auto blank = Surface(40, 40), page = Surface(40, 40);
  TcxCanvas pageCanvas(page->Canvas());
  // The hot state is passed on purpose here: a page area that lit up under the mouse would differ
  // from the untouched surface.
  painter_.DrawScrollBarPart(pageCanvas, false, TRect{0, 0, 40, 40}, sbpPageUp, cxbsHot);
  EXPECT_TRUE(SamePixels(*blank, *page));
  // A horizontal bar's line-down button is the right arrow in the pressed state: part 2 + 4 x 3.
  ExpectPartBit([&](TcxCanvas& c) { painter_.DrawScrollBarPart(c, true, TRect{0, 0, 20, 20}, sbpLineDown, cxbsPressed); },
                R::ScrollBarSmallArrowParts(), 7, 7, 0, 14 * 6);
}

// Four directions share two parts: left and bottom take the second, top and right the first. An
// 11-pixel arrow in a 21-pixel rectangle is centred at (21 - 11) / 2 = 5.
TEST_F(QuenorLookAndFeelPainterTest, DragArrowsIndicatorsAndEditorGlyphs) {
  // Named members rather than a structured binding: clang 14 lets no lambda capture one.
  for (const auto& arrow : {std::pair{apLeft, 1}, {apBottom, 1}, {apTop, 0}, {apRight, 0}})
    ExpectPartBit([&](TcxCanvas& c) { painter_.DrawDragAndDropArrow(c, TRect{0, 0, 21, 21}, arrow.first); },
                  R::GridDraggingParts(), 5, 5, arrow.second * 11, 0);
  // Indicators are 12 pixels wide and lie side by side. The filter one is at index 6, 72 pixels
  // in, and is centred at (20 - 12) / 2 = 4.
  ExpectPartBit([&](TcxCanvas& c) { painter_.DrawIndicatorImage(c, TRect{0, 0, 20, 20}, ikFilter); },
                R::GridIndicatorParts(), 4, 4, 6 * 12, 0);
  auto blank = Surface(40, 40), none = Surface(40, 40);
  TcxCanvas noneCanvas(none->Canvas());
  painter_.DrawIndicatorImage(noneCanvas, TRect{0, 0, 20, 20}, ikNone);
  EXPECT_TRUE(SamePixels(*blank, *none));
}

TEST_F(QuenorLookAndFeelPainterTest, AFilterDropDownNarrowerThanItsPartStandsAtTheLeftEdge) {
  auto* parts = R::DropdownButtonParts();
  ASSERT_NE(parts, nullptr);
  auto drawn = Surface(40, 40);
  TcxCanvas canvas(drawn->Canvas());
  // The rectangle is 4 pixels wide and 20 high. Centring a wider part in it would put the glyph to
  // the left of 10, over whatever stands beside the button.
  painter_.DrawFilterDropDownButton(canvas, TRect{10, 10, 14, 30}, cxbsHot, false);
  auto expected = Surface(40, 40);
  TcxCanvas expectedCanvas(expected->Canvas());
  // The face first, then the glyph of state 1 at the rectangle's left edge and vertically centred.
  R::ButtonParts()->DrawPart(expected->Canvas(), TRect{10, 10, 14, 30}, 18, 0);
  // Vertically the 8-pixel glyph is still centred: 10 + (20 - 8) / 2 = 16. State 1 is the second
  // row of its strip, 8 pixels down.
  parts->DrawPartBit(expected->Canvas(), 10, 10 + (20 - 8) / 2, 0, 8);
  EXPECT_TRUE(SamePixels(*drawn, *expected));
}

TEST_F(QuenorLookAndFeelPainterTest, AnExpandedNodeDrawsTheExpandedGlyph) {
  auto drawn = Surface(40, 40), expected = Surface(40, 40);
  TcxCanvas canvas(drawn->Canvas());
  painter_.DrawExpandButton(canvas, TRect{0, 0, 20, 20}, true, clDefault);
  // The flags run opposite ways: the painter's true for an expanded node matches the glyph fetched
  // with false.
  expected->Canvas().Draw(5, 5, *R::GridHierGlyphs(false));
  EXPECT_TRUE(SamePixels(*drawn, *expected));
}

TEST_F(QuenorLookAndFeelPainterTest, ButtonsWithoutBorderDrawOnlyTheCaption) {
  // The background is a colour that neither check below expects from the theme, so an untouched
  // pixel can be told from a drawn face. The empty caption keeps text off the pixel that is read.
  auto drawn = Surface(60, 20, 0x102030);
  TcxCanvas canvas(drawn->Canvas());
  painter_.DrawButton(canvas, TRect{0, 0, 60, 20}, "", cxbsNormal, false, clDefault, clDefault, false, false);
  EXPECT_EQ(drawn->Canvas().Pixel(30, 10), 0x102030);
  // This draws over the same surface, which works because the call without a border left it
  // untouched. Only the border flag differs between the two calls.
  painter_.DrawButton(canvas, TRect{0, 0, 60, 20}, "", cxbsNormal, true, clDefault, clDefault, false, false);
  EXPECT_EQ(drawn->Canvas().Pixel(30, 10), 0x3C3C3C);
  // The caption colour is left on the canvas's font after the call, even though there was no text
  // to draw.
  EXPECT_EQ(drawn->Canvas().Font().Color(), 0xDADADA);
}

}  // namespace
}  // namespace theming::test
