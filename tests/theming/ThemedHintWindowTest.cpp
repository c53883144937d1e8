// The program-wide hint window in the tooltip colours: the pale yellow default, a one-pixel border, and
// margins that grow with the screen's pixels per inch.
#include <gtest/gtest.h>

#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/grid/TCustomdxTreeListControl.h"
#include "tests/theming/CompanionTestSupport.h"
#include "tests/theming/ThemingTest.h"
#include "theming/companions/ThemedHintWindow.h"
#include "theming/resources/UIElementResources.h"

namespace theming::test {
namespace {

using namespace vcl;
using R = TUIElementResources;

// The screen object outlives a single test, so its density is remembered here and put back
// afterwards; otherwise the 192 set below could carry over into the next test.
class ThemedHintWindowTest : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    savedPpi_ = Screen().PixelsPerInch();
  }
  void TearDown() override {
    Screen().SetPixelsPerInch(savedPpi_);
    CompanionTest::TearDown();
  }
  int savedPpi_ = 96;
};

// No host is bound, so the defaults answer. The frame is shown to be one pixel thick from both
// ends: in a 60 by 20 window (0, 0) and (59, 19) are frame, while (1, 1) and (58, 18) are already
// fill.
TEST_F(ThemedHintWindowTest, WithoutAThemeAPaleYellowWindowInAOnePixelFrame) {
  TQuenorThemedHintWindow hint;
  EXPECT_EQ(hint.Color(), static_cast<TColor>(0x80FFFF));
  EXPECT_TRUE(hint.AutoHide());
  hint.SetCaption("Hint");
  hint.SetBounds(0, 0, 60, 20);
  auto surface = Surface(60, 20);
  hint.PaintTo(surface->Canvas(), 0, 0);
  EXPECT_EQ(surface->Canvas().Pixel(0, 0), ColorToRGB(clWindowFrame));
  EXPECT_EQ(surface->Canvas().Pixel(59, 19), ColorToRGB(clWindowFrame));
  EXPECT_EQ(surface->Canvas().Pixel(1, 1), static_cast<TColor>(0x80FFFF));
  EXPECT_EQ(surface->Canvas().Pixel(58, 18), static_cast<TColor>(0x80FFFF));
  // The drop shadow stays asked for.
  TCreateParams params;
  hint.CreateParams(params);
  EXPECT_NE(params.WindowClassStyle & CS_DROPSHADOW, 0u);
}

// The base rectangle already holds 6 pixels of width and 2 of height at either density, so the two
// rectangles may differ by the growth alone: nothing at 96, and 12 - 6 = 6 by 4 - 2 = 2 at 192.
TEST_F(ThemedHintWindowTest, TheMarginsGrowWithThePixelsPerInch) {
  // Against the base window at the same pixels per inch: the text scales in both, the margins only here.
  struct Case {
    int ppi, extraWidth, extraHeight;
  };
  for (Case c : {Case{96, 6, 2}, Case{192, 12, 4}}) {
    SCOPED_TRACE(c.ppi);
    Screen().SetPixelsPerInch(c.ppi);
    TQuenorThemedHintWindow themed;
    EXPECT_EQ(themed.ExtraWidth(), c.extraWidth);
    EXPECT_EQ(themed.ExtraHeight(), c.extraHeight);
    THintWindow base;
    // With equal fonts the text measures the same in both windows, which leaves the margins as the
    // difference.
    base.Font().Assign(themed.Font());
    TRect plain = base.CalcHintRect(300, "A hint", nullptr);
    TRect rect = themed.CalcHintRect(300, "A hint", nullptr);
    EXPECT_EQ(rect.Width(), plain.Width() + c.extraWidth - 6);
    EXPECT_EQ(rect.Height(), plain.Height() + c.extraHeight - 2);
  }
}

TEST_F(ThemedHintWindowTest, ThemeColoursAndTheShadowSwitch) {
  auto& theme = BindHost();
  // The lines go in before the hint window is made, because the resources read the theme once, at
  // the first getter.
  theme.AddLine("color Tooltip - = 202020");
  theme.AddLine("color Tooltip.Border - = 0000FF");
  theme.AddLine("bool Tooltip.Shadow - = false");
  TQuenorThemedHintWindow hint;
  hint.SetBounds(0, 0, 30, 12);
  auto surface = Surface(30, 12);
  hint.PaintTo(surface->Canvas(), 0, 0);
  EXPECT_EQ(surface->Canvas().Pixel(0, 0), R::TooltipBorderColor());
  EXPECT_EQ(surface->Canvas().Pixel(1, 1), R::TooltipColor());
  // Guards the fill check above: if the theme's colour were the default yellow, that check would
  // pass with the theme ignored.
  EXPECT_NE(R::TooltipColor(), static_cast<TColor>(0x80FFFF));

  TCreateParams params;
  // The flag is set beforehand to show that CreateParams takes it away, not merely that it leaves
  // it unset.
  params.WindowClassStyle |= CS_DROPSHADOW;
  hint.CreateParams(params);
  EXPECT_FALSE(R::TooltipShadow());
  EXPECT_EQ(params.WindowClassStyle & CS_DROPSHADOW, 0u);
}

// One call replaces two process-wide settings of different kinds: a factory for the application,
// tried by making a window, and a class reference for the tree list, compared by address.
TEST_F(ThemedHintWindowTest, InstalledItIsTheApplicationsAndTheTreeListsHintWindow) {
  auto saved = Application().HintWindowClass();
  const TMetaClass* savedDx = dxHintWindowClass;
  InstallThemedHintWindow();
  auto window = Application().HintWindowClass()();
  EXPECT_NE(dynamic_cast<TQuenorThemedHintWindow*>(window.get()), nullptr);
  EXPECT_EQ(dxHintWindowClass, &TQuenorThemedDxHintWindow::StaticClass());
  // Both settings are global, so they go back to what they were before another test makes a hint
  // window.
  Application().SetHintWindowClass(saved);
  dxHintWindowClass = savedDx;
}

TEST_F(ThemedHintWindowTest, AutoHideDecidesWhetherTheApplicationMayHideTheHint) {
  TQuenorThemedHintWindow hint;
  // Asked through the base class, since that is the type a caller knowing nothing of themes would
  // hold.
  THintWindow& base = hint;
  EXPECT_TRUE(base.ShouldHideHint());
  hint.SetAutoHide(false);
  EXPECT_FALSE(base.ShouldHideHint());
  // A result of 1 tells Windows that the background is dealt with, so it does not erase it again.
  TMessage erase{WM_ERASEBKGND, 0, 0, 0};
  hint.WindowProc(erase);
  EXPECT_EQ(erase.Result, 1);
}

TEST_F(ThemedHintWindowTest, TheTreeListsHintIsFramedAndItsTextInsetByThreeAtTheLeftAndTop) {
  // Without a theme: the pale yellow in the window frame colour; under one: the theme's colours.
  for (bool themed : {false, true}) {
    if (themed) {
      BindHost();
      // The resources load once; without the reset the second pass could still see the defaults
      // from the first.
      TUIElementResources::ResetForTesting();
    }
    TQuenorThemedDxHintWindow hint;
    hint.SetBounds(0, 0, 80, 20);
    hint.SetCaption("Cut-off text");
    auto surface = Surface(80, 20);
    hint.PaintTo(surface->Canvas(), 0, 0);
    TColor frame = themed ? R::TooltipBorderColor() : ColorToRGB(clWindowFrame);
    TColor fill = themed ? R::TooltipColor() : static_cast<TColor>(0x80FFFF);
    // Equal colours would make the frame and fill checks below meaningless, so the test stops here
    // in that case.
    ASSERT_NE(frame, fill);
    EXPECT_EQ(surface->Canvas().Pixel(0, 0), frame) << themed;
    EXPECT_EQ(surface->Canvas().Pixel(79, 19), frame) << themed;
    EXPECT_EQ(surface->Canvas().Pixel(1, 1), fill) << themed;
    // Nothing of the text left of the inset.
    for (int y = 1; y < 19; ++y)
      for (int x = 1; x < 3; ++x) EXPECT_EQ(surface->Canvas().Pixel(x, y), fill) << x << "," << y;
    bool text = false;
    // The search leaves out the frame at column 79 and row 19, so a pixel that is not fill can
    // come only from the text.
    for (int y = 3; y < 19 && !text; ++y)
      for (int x = 3; x < 79 && !text; ++x) text = surface->Canvas().Pixel(x, y) != fill;
    EXPECT_TRUE(text) << themed;
  }
}

}  // namespace
}  // namespace theming::test
