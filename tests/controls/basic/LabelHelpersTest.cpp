/*
 * Paints labels on a form into an image and reads its pixels to check how glyphs are keyed out,
 * greyed and measured, and how a background handler can hold back the caption. The other tests
 * call the label's static functions directly or draw notches and hatches straight onto bitmaps.
 * Backgrounds are white, so any other colour counts as ink.
 */
#include <gtest/gtest.h>

#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/drawing/AlphaBitmap.h"
#include "controls/basic/drawing/DrawingUtils.h"
#include "controls/basic/simple/XPLabels.h"
#include "tests/controls/basic/ControlsTestSupport.h"
#include "tests/platform/vcl/GraphicsTestSupport.h"

namespace xp {
namespace {

using namespace vcl;
using quenor::test::InkCount;
using quenor::test::SetPixelBytes;
using quenor::test::SolidBitmap;

using LabelHelpersTest = test::ControlsFormTest;

// A label with only a glyph, on a white form: the glyph at the label's top-left corner.
class LabelGlyphTest : public test::ControlsFormTest {
 protected:
  // The label sits at the form's origin, so glyph coordinates are also image coordinates.
  LabelGlyphTest() {
    form.SetBounds(0, 0, 120, 60);
    form.SetColor(clWhite);
    label.SetParent(&form);
    label.SetBounds(0, 0, 60, 20);
  }
  // Each call paints the form anew, so a property set just before shows without an explicit
  // repaint.
  TColor Pixel(int x, int y) { return form.GetFormImage()->Canvas().Pixel(x, y); }
  // Black and white pass as grey too, which is why the tests also bound the brightness.
  static bool Grey(TColor c) { return GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c); }

  // As a member of the derived fixture it is destroyed before the base fixture.
  TXPLabel label;
};

TEST_F(LabelGlyphTest, ABitmapWithoutAlphaIsDrawnWithoutItsBackgroundAndGreysWhenDisabled) {
  // The navy square covers 4 to 11 both ways, so (8, 8) probes the drawing and (1, 1) the fuchsia
  // around it.
  auto bitmap = SolidBitmap(16, 16, clFuchsia);
  bitmap->Canvas().Brush().SetColor(clNavy);
  bitmap->Canvas().FillRect(Rect(4, 4, 12, 12));
  TPicture picture;
  picture.Assign(*bitmap);
  label.SetGlyph(picture);
  EXPECT_EQ(Pixel(8, 8), clNavy);
  EXPECT_EQ(Pixel(1, 1), clWhite) << "the background box is keyed out";
  label.SetEnabled(false);
  TColor disabled = Pixel(8, 8);
  EXPECT_TRUE(Grey(disabled));
  EXPECT_LT(GetRValue(disabled), 64) << "the sunken look greys without lightening";
  EXPECT_EQ(Pixel(1, 1), clWhite);
}

TEST_F(LabelGlyphTest, ADisabledAlphaGlyphIsTheLightenedMonochrome) {
  auto pixels = CreateAlphaBitmap(16, 16);
  // The bytes go blue, green, red, alpha. Outside the square the pixels stay as created, and the
  // form's white must show through them at (1, 1).
  for (int y = 4; y < 12; ++y)
    for (int x = 4; x < 12; ++x) SetPixelBytes(*pixels, x, y, {128, 0, 0, 255});  // navy, opaque
  TPicture picture;
  // The picture is given an alpha bitmap first, so that the pixels are assigned into a graphic of
  // that class.
  picture.SetGraphic(std::make_unique<TAlphaBitmap>());
  picture.Graphic()->Assign(*pixels);
  label.SetGlyph(picture);
  EXPECT_EQ(Pixel(8, 8), clNavy);
  label.SetEnabled(false);
  TColor disabled = Pixel(8, 8);
  EXPECT_TRUE(Grey(disabled));
  // Halfway to white, a grey g becomes about (g + 255) / 2, so even black ends near 128; the
  // bitmap without alpha must stay below 64. The upper bound keeps the glyph visible on the white
  // form.
  EXPECT_GE(GetRValue(disabled), 128) << "greyed and lightened halfway to white";
  EXPECT_LT(GetRValue(disabled), 255);
  EXPECT_EQ(Pixel(1, 1), clWhite);
}

TEST_F(LabelGlyphTest, TheClassMeasureIsWhatAnAutoSizedLabelTakes) {
  TPicture picture;
  picture.Assign(*SolidBitmap(16, 16, clNavy));
  label.SetAutoSize(true);
  label.SetCaption("Caption & more");
  label.SetGlyph(picture);
  // The static measure must agree with the live label in both directions, as callers may size a
  // label before it exists.
  for (TXPTextOrientation orientation : {xtoDefault, xtoVertical}) {
    label.SetOrientation(orientation);
    TSize size = TXPCustomLabel::CalculateAutoSize(label.Caption(), 1000, label.Font(), false, false, false, epNone,
                                                   orientation, true, true, &label.Glyph(), 1);
    EXPECT_EQ(size.cx, label.Width()) << static_cast<int>(orientation);
    EXPECT_EQ(size.cy, label.Height()) << static_cast<int>(orientation);
  }
  // Without a glyph the width is less by the glyph's 16 pixels and the spacing. The loop has left
  // the label vertical, but the orientation is passed in, so both measures here are horizontal.
  TSize bare = TXPCustomLabel::CalculateAutoSize("Caption & more", 1000, label.Font(), false, false, false, epNone,
                                                 xtoDefault, true, true, nullptr, 1);
  EXPECT_EQ(bare.cx + XPGlyphSpacing() + 16,
            TXPCustomLabel::CalculateAutoSize("Caption & more", 1000, label.Font(), false, false, false, epNone,
                                              xtoDefault, true, true, &label.Glyph(), 1).cx);
}

TEST_F(LabelHelpersTest, CaptionFlagsOfTheLabel) {
  using L = TXPCustomLabel;
  // The first two calls differ only in the second argument, which therefore brings
  // dcfSunkenDisabled. In the third call it is true as well, yet the flag is absent: another
  // argument suppresses it. The clockwise orientation comes with both vertical flags.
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
  // The handler draws nothing and only sets done, so any ink would be the caption.
  label.OnPaintBackground = [&](TObject*, TCanvas&, const TRect&, bool& done) {
    ++calls;
    done = true;
  };
  auto image = form.GetFormImage();
  // Proves that a paint took place; otherwise the empty image would say nothing. The number of
  // paints is left open.
  EXPECT_GE(calls, 1);
  EXPECT_EQ(InkCount(image->Canvas(), Rect(0, 0, 200, 60), clWhite), 0);
  // With the handler gone the same label must draw its caption, so the blank image before was the
  // handler's doing. It also drops the reference to the local counter before the form goes.
  label.OnPaintBackground = nullptr;
  image = form.GetFormImage();
  EXPECT_GT(InkCount(image->Canvas(), Rect(0, 0, 200, 60), clWhite), 0);
}

TEST_F(LabelHelpersTest, NotchesAndHatches) {
  auto bitmap = SolidBitmap(40, 10, clWhite);
  // Notches of size 2 with a shadow of 1 and a gap of 1 repeat every 4 pixels: 15, 19 and 23. The
  // first covers 15 to 16 across and 4 to 5 down, so its light shadow reaches (17, 6).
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
  // After a solid and a clear style the bitmap must still be white.
  FillHatch(hatch->Canvas().Handle(), Rect(0, 0, 19, 19), bsSolid, clBlack);
  FillHatch(hatch->Canvas().Handle(), Rect(0, 0, 19, 19), bsClear, clBlack);
  EXPECT_EQ(InkCount(hatch->Canvas(), Rect(0, 0, 20, 20), clWhite), 0);
  FillHatch(hatch->Canvas().Handle(), Rect(0, 0, 19, 19), bsCross, clBlack);
  int ink = InkCount(hatch->Canvas(), Rect(0, 0, 20, 20), clWhite);
  // A cross hatch leaves lines with gaps: some ink, but fewer than all 20 x 20 = 400 pixels.
  EXPECT_GT(ink, 0);
  EXPECT_LT(ink, 400);
}

}  // namespace
}  // namespace xp
