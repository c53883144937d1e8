// The extended panel: client insets, bitmap placement, shaded rows, blending over the parent, its
// rounded border and the scaling of radius and border width.
#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/panels/XPPanels.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "tests/controls/basic/OffscreenFormTest.h"

namespace xp {
namespace {

using namespace vcl;

class XPPanelsTest : public test::OffscreenFormTest {
 protected:
  void SetUp() override {
    OffscreenFormTest::SetUp();
    form.SetBounds(0, 0, 300, 200);
    form.SetColor(RGB(255, 0, 0));
    panel.SetParent(&form);
    panel.SetBounds(10, 10, 100, 60);
  }

  // The panel as it shows on its form.
  TCanvas& Snapshot() {
    PaintControlToBitmap(panel, shot_);
    return shot_.Canvas();
  }

  TXPExtPanel panel;

 private:
  TBitmap shot_;
};

TEST_F(XPPanelsTest, ChildrenOfABackgroundPanelSitThreePixelsFurtherIn) {
  auto& child = form.NewComponent<TXPExtPanel>();
  child.SetParent(&panel);
  child.SetAlign(alClient);
  EXPECT_EQ(child.BoundsRect(), Rect(3, 3, 97, 57));
  panel.SetKind(epkSimple);
  EXPECT_EQ(child.BoundsRect(), Rect(0, 0, 100, 60));
  panel.SetBorderWidth(2);
  EXPECT_EQ(child.BoundsRect(), Rect(2, 2, 98, 58));
}

TEST(XPPanelBitmapRect, SizesAndPlacesTheBitmap) {
  const TRect client = Rect(0, 0, 200, 50);
  struct Case {
    TXPGraphicStretching stretching;
    TAlignment alignment;
    TTextLayout layout;
    TRect expected;
  } cases[] = {
      {xgsNone, taLeftJustify, tlTop, Rect(0, 0, 40, 20)},
      {xgsNone, taRightJustify, tlBottom, Rect(160, 30, 200, 50)},
      {xgsStandard, taCenter, tlCenter, Rect(0, 0, 200, 50)},
      // Proportional in a wide panel: the height limits, 2.5 x; centred.
      {xgsProportional, taCenter, tlCenter, Rect(50, 0, 150, 50)},
      {xgsHorizontal, taLeftJustify, tlTop, Rect(0, 0, 200, 100)},
      {xgsVertical, taCenter, tlTop, Rect(50, 0, 150, 50)},
  };
  for (const auto& test : cases)
    EXPECT_EQ(XPPanelBitmapRect(client, 40, 20, test.stretching, test.alignment, test.layout), test.expected)
        << int(test.stretching);
}

TEST_F(XPPanelsTest, ATransparentBitmapShowsTheParentThroughItsKeyColour) {
  TBitmap picture(10, 10);
  picture.Canvas().Brush().SetColor(RGB(0, 255, 0));  // the key: the top-left pixel's colour
  picture.Canvas().FillRect(Rect(0, 0, 10, 10));
  picture.Canvas().Brush().SetColor(RGB(0, 0, 255));
  picture.Canvas().FillRect(Rect(5, 5, 10, 10));
  panel.SetKind(epkBitmap);
  panel.SetBitmapTransparent(true);
  panel.SetBitmap(&picture);
  panel.SetAlignment(taCenter);
  panel.SetLayout(tlCenter);
  TCanvas& shot = Snapshot();
  EXPECT_EQ(shot.Pixel(2, 2), RGB(255, 0, 0));    // around the image
  EXPECT_EQ(shot.Pixel(46, 26), RGB(255, 0, 0));  // the key-coloured part
  EXPECT_EQ(shot.Pixel(52, 32), RGB(0, 0, 255));  // the drawn part
  // Opaque, not transparent: the panel's colour around the image, the whole image drawn.
  panel.SetTransparent(false);
  panel.SetBitmapTransparent(false);
  panel.SetColor(RGB(10, 20, 30));
  Snapshot();
  EXPECT_EQ(shot.Pixel(2, 2), RGB(10, 20, 30));
  EXPECT_EQ(shot.Pixel(46, 26), RGB(0, 255, 0));
}

TEST_F(XPPanelsTest, TopShadowShowsFourShadedRowsThenThePlainColour) {
  panel.SetKind(epkGradient);
  panel.SetBeginColor(RGB(0, 0, 0));
  panel.SetEndColor(RGB(200, 200, 200));
  panel.SetColor(RGB(1, 2, 3));
  TCanvas& shot = Snapshot();
  const int expected[4] = {0, 120, 160, 190};
  for (int row = 0; row < 4; ++row) EXPECT_EQ(shot.Pixel(50, row), RGB(expected[row], expected[row], expected[row])) << row;
  EXPECT_EQ(shot.Pixel(50, 4), RGB(1, 2, 3));
  EXPECT_FALSE(panel.UseDefaultColor());  // a colour of its own turns the default off
}

TEST_F(XPPanelsTest, ASimplePanelWithAlpha128HalfCoversTheParent) {
  panel.SetKind(epkSimple);
  panel.SetColor(RGB(0, 0, 255));
  panel.SetAlphaBlendValue(128);
  TColor c = Snapshot().Pixel(50, 30);
  EXPECT_NEAR(c & 0xFF, 127, 2);
  EXPECT_NEAR((c >> 16) & 0xFF, 128, 2);
  panel.SetTransparent(false);
  EXPECT_EQ(Snapshot().Pixel(50, 30), RGB(0, 0, 255));
}

TEST_F(XPPanelsTest, WavyRowsFollowTheSineAndFade) {
  // 3 sin(i - n/2) + l0 - 20 i / n, rounded half to even and kept in a byte.
  EXPECT_EQ(XPWavyLightness(0, 40, 100), 97);   // 3 sin(-20) = -2.74
  EXPECT_EQ(XPWavyLightness(20, 40, 100), 90);  // sin 0 = 0, -10
  EXPECT_EQ(XPWavyLightness(0, 40, 255), 252);
  EXPECT_EQ(XPWavyLightness(39, 40, 2), 0);
  panel.SetKind(epkWavy);
  panel.SetColor(RGB(40, 80, 160));
  TCanvas& shot = Snapshot();
  EXPECT_NE(shot.Pixel(5, 0), shot.Pixel(5, 59));
  EXPECT_EQ(shot.Pixel(5, 10), shot.Pixel(95, 10));  // one colour per row
}

TEST_F(XPPanelsTest, BordersBySideAndRoundedCorners) {
  panel.SetKind(epkSimple);
  panel.SetTransparent(false);
  panel.SetColor(clWhite);
  panel.SetBorderColor(RGB(0, 0, 0));
  panel.SetShowBorder(true);
  panel.SetBorderWidth(1);
  panel.SetShowRight(false);
  TCanvas& shot = Snapshot();
  EXPECT_EQ(shot.Pixel(50, 0), RGB(0, 0, 0));
  EXPECT_EQ(shot.Pixel(50, 59), RGB(0, 0, 0));
  EXPECT_EQ(shot.Pixel(0, 30), RGB(0, 0, 0));
  EXPECT_EQ(shot.Pixel(99, 30), clWhite);
  panel.SetRoundCorners(true);
  panel.SetRadius(20);
  Snapshot();
  EXPECT_EQ(shot.Pixel(0, 0), clWhite);        // the top-left corner is rounded
  EXPECT_EQ(shot.Pixel(50, 0), RGB(0, 0, 0));
  EXPECT_EQ(shot.Pixel(0, 30), RGB(0, 0, 0));
  // The top line ends where the top-right corner box starts, though that corner has no arc.
  EXPECT_EQ(shot.Pixel(90, 0), clWhite);
}

TEST_F(XPPanelsTest, ScalingScalesTheRadiusAndBorderWidthsAboveOne) {
  panel.SetRadius(6);
  panel.SetBorderWidth(1);
  panel.ChangeScale(192, 96);
  EXPECT_EQ(panel.Radius(), 12);
  EXPECT_EQ(panel.BorderWidth(), 1);
  panel.SetBorderWidth(2);
  panel.ChangeScale(192, 96);
  EXPECT_EQ(panel.BorderWidth(), 4);
}

TEST_F(XPPanelsTest, TheDefaultColourIsTheFaceColour) {
  EXPECT_TRUE(panel.UseDefaultColor());
  EXPECT_EQ(panel.Color(), XPFaceColor);
  EXPECT_EQ(panel.Width(), 100);
  TXPExtPanel fresh;
  EXPECT_EQ(fresh.Width(), 185);
  EXPECT_EQ(fresh.Height(), 41);
  EXPECT_EQ(fresh.Kind(), epkBackground);
  EXPECT_TRUE(fresh.Transparent());
}

}  // namespace
}  // namespace xp
