#include <gtest/gtest.h>

#include "controls/basic/simple/XPLabels.h"
#include "tests/controls/basic/ControlsTestSupport.h"
#include "tests/platform/vcl/GraphicsTestSupport.h"

namespace xp {
namespace {

using namespace vcl;
using quenor::test::InkCount;
using quenor::test::SolidBitmap;

using LabelHelpersTest = test::ControlsFormTest;

TEST_F(LabelHelpersTest, CaptionFlagsOfTheLabel) {
  using L = TXPCustomLabel;
  EXPECT_EQ(L::MakeTextFlags(false, true, false, false, false, xtoDefault, true), (TXPDrawCaptionFlags{dcfSunkenDisabled}));
  EXPECT_EQ(L::MakeTextFlags(false, false, false, false, false, xtoDefault, true), TXPDrawCaptionFlags{});
  EXPECT_EQ(L::MakeTextFlags(true, true, true, true, true, xtoVerticalClockwise, false),
            (TXPDrawCaptionFlags{dcfMultiline, dcfNoPrefix, dcfSmoothText, dcfCustomUnderline, dcfExpandTabs,
                                 dcfVertical, dcfVertClockwise}));
}

TEST_F(LabelHelpersTest, ABackgroundHandlerThatIsDoneSuppressesTheCaption) {
  form.SetBounds(0, 0, 200, 60);
  form.SetColor(clWhite);
  auto& label = form.NewComponent<TXPLabel>();
  label.SetParent(&form);
  label.SetCaption("Caption");
  int calls = 0;
  label.OnPaintBackground = [&](TObject*, TCanvas&, const TRect&, bool& done) {
    ++calls;
    done = true;
  };
  auto image = form.GetFormImage();
  EXPECT_GE(calls, 1);
  EXPECT_EQ(InkCount(image->Canvas(), Rect(0, 0, 200, 60), clWhite), 0);
  label.OnPaintBackground = nullptr;
  image = form.GetFormImage();
  EXPECT_GT(InkCount(image->Canvas(), Rect(0, 0, 200, 60), clWhite), 0);
}

TEST_F(LabelHelpersTest, NotchesAndHatches) {
  auto bitmap = SolidBitmap(40, 10, clWhite);
  TXPNotchMetrics metrics{2, 1, 1, 3, false};
  TXPNotchColors colors{clBlack, clRed, clBlack};
  DrawNotches(bitmap->Canvas(), Rect(0, 0, 40, 10), metrics, colors);
  // Length 2 x 3 + (1 + 1) x 2 = 10, centred: the first notch at x 15, y 4.
  EXPECT_EQ(bitmap->Canvas().Pixel(15, 4), clBlack);
  EXPECT_EQ(bitmap->Canvas().Pixel(17, 6), clRed);  // the light shadow
  EXPECT_EQ(bitmap->Canvas().Pixel(19, 4), clBlack);
  EXPECT_EQ(bitmap->Canvas().Pixel(14, 4), clWhite);
  DrawNotches(bitmap->Canvas(), Rect(0, 0, 40, 10), {2, 1, 1, 0, false}, colors);  // none

  auto hatch = SolidBitmap(20, 20, clWhite);
  FillHatch(hatch->Canvas().Handle(), Rect(0, 0, 19, 19), bsSolid, clBlack);
  FillHatch(hatch->Canvas().Handle(), Rect(0, 0, 19, 19), bsClear, clBlack);
  EXPECT_EQ(InkCount(hatch->Canvas(), Rect(0, 0, 20, 20), clWhite), 0);
  FillHatch(hatch->Canvas().Handle(), Rect(0, 0, 19, 19), bsCross, clBlack);
  int ink = InkCount(hatch->Canvas(), Rect(0, 0, 20, 20), clWhite);
  EXPECT_GT(ink, 0);
  EXPECT_LT(ink, 400);
}

}  // namespace
}  // namespace xp
