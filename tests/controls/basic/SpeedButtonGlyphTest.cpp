// The speed button's glyph is an alpha bitmap: changes to it reach the button, graphics without alpha are
// keyed on their bottom-left colour, and the face strip is shared with the buttons built elsewhere.
#include <gtest/gtest.h>

#include "controls/basic/drawing/AlphaBitmap.h"
#include "controls/basic/drawing/AlphaImage.h"
#include "controls/basic/drawing/DrawingUtils.h"
#include "controls/basic/simple/XPExtCtrls.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "tests/controls/basic/ControlsTestSupport.h"
#include "tests/platform/vcl/GraphicsTestSupport.h"

namespace xp {
namespace {

using namespace vcl;

// A white form behind a flat 40 x 40 button, so that where the glyph leaves a pixel undrawn, white
// shows through. That is how the tests tell a keyed or transparent pixel from a drawn one.
class SpeedButtonGlyphTest : public test::ControlsFormTest {
 protected:
  SpeedButtonGlyphTest() {
    form.SetBounds(0, 0, 200, 100);
    form.SetColor(clWhite);
    button.SetParent(&form);
    button.SetBounds(10, 10, 40, 40);
    button.SetFlat(true);
  }

  // The form's pixel at a point of the button's glyph (centred in the button: 16 x 16 at (12, 12)).
  TColor GlyphPixel(int x, int y) {
    auto image = form.GetFormImage();
    return image->Canvas().Pixel(10 + 12 + x, 10 + 12 + y);
  }

  // The using-declaration makes GetGlyphSize callable from the tests; nothing else about the
  // button changes.
  struct ProbeButton : TXPSpeedButton {
    using TXPSpeedButton::GetGlyphSize;
  } button;
};

TEST_F(SpeedButtonGlyphTest, GraphicsWithoutAlphaAreKeyedOnTheirBottomLeftColourAndAlphaOnesBlend) {
  ASSERT_EQ(button.Glyph().ClassName(), "TAlphaBitmap");
  form.Show();

  TBitmap plain;
  plain.SetPixelFormat(pf24bit);
  plain.SetSize(16, 16);
  plain.Canvas().Brush().SetColor(clFuchsia);
  plain.Canvas().FillRect(Rect(0, 0, 16, 16));
  // The square covers pixels 4 to 11 both ways, so the bottom-left pixel (0, 15) stays fuchsia and
  // becomes the key. Of the points read below, (8, 8) lies in the square and (1, 1) in the keyed
  // border.
  plain.Canvas().Brush().SetColor(clNavy);
  plain.Canvas().FillRect(Rect(4, 4, 12, 12));
  button.SetGlyph(plain);
  EXPECT_FALSE(button.Glyph().SupportsPartialTransparency());
  EXPECT_EQ(GlyphPixel(8, 8), clNavy);
  EXPECT_EQ(GlyphPixel(1, 1), clWhite) << "the key colour is not drawn";

  // Half-transparent black over white.
  auto alpha = CreateAlphaBitmap(16, 16);
  // The byte at offset 3 of each four-byte pixel is its alpha. Columns 0 to 7 become fully
  // transparent and 8 to 15 half opaque; black at 128 over white gives 255 * (255 - 128) / 255 =
  // 127 in each channel.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) static_cast<std::uint8_t*>(alpha->ScanLine(y))[4 * x + 3] = x < 8 ? 0 : 128;
  button.SetGlyph(*alpha);
  EXPECT_TRUE(button.Glyph().SupportsPartialTransparency());
  EXPECT_EQ(GlyphPixel(2, 8), clWhite);
  TColor half = GlyphPixel(12, 8);
  EXPECT_NEAR(GetRValue(half), 127, 1);
  EXPECT_EQ(GetRValue(half), GetBValue(half));
}

TEST_F(SpeedButtonGlyphTest, ADisabledOneFrameGlyphIsTheLightenedMonochrome) {
  form.Show();
  auto plain = quenor::test::SolidBitmap(16, 16, clFuchsia);
  plain->Canvas().Brush().SetColor(clNavy);
  plain->Canvas().FillRect(Rect(4, 4, 12, 12));
  button.SetGlyph(*plain);
  auto alpha = CreateAlphaBitmap(16, 16);
  // The same navy square as in the plain bitmap, written blue byte first and opaque; the pixels
  // around it are left alone.
  for (int y = 4; y < 12; ++y)
    for (int x = 4; x < 12; ++x) quenor::test::SetPixelBytes(*alpha, x, y, {128, 0, 0, 255});
  TAlphaBitmap withAlpha;
  withAlpha.Assign(*alpha);
  TGraphic* glyphs[] = {plain.get(), &withAlpha};
  // Both kinds of glyph must give the same disabled look. The button is enabled again at the end
  // of each round, so the next glyph is also set on an enabled button.
  for (TGraphic* glyph : glyphs) {
    button.SetGlyph(*glyph);
    button.SetEnabled(false);
    TColor c = GlyphPixel(8, 8);
    EXPECT_TRUE(GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c)) << glyph->ClassName();
    EXPECT_GE(GetRValue(c), 128) << "lightened halfway to white, opaque: " << glyph->ClassName();
    EXPECT_LT(GetRValue(c), 255) << glyph->ClassName();
    EXPECT_EQ(GlyphPixel(1, 1), clWhite) << "the key colour or transparency stays out: " << glyph->ClassName();
    button.SetEnabled(true);
  }
}

TEST_F(SpeedButtonGlyphTest, ChangesToTheGlyphItselfReachTheButton) {
  // The frame count comes from the strip's shape: 32 / 16 = 2 square frames.
  button.SetGlyph(*CreateAlphaBitmap(32, 16));
  EXPECT_EQ(button.NumGlyphs(), 2);
  // A new width is no change of its own; drawing on the glyph is, and recounts the frames.
  button.Glyph().SetWidth(48);
  EXPECT_EQ(button.NumGlyphs(), 2);
  // Setting the brush colour alone paints nothing; the FillRect after it is what changes the
  // glyph. The count is then taken from the new width, 48 / 16 = 3.
  button.Glyph().Canvas().Brush().SetColor(clRed);
  button.Glyph().Canvas().FillRect(Rect(0, 0, 4, 4));
  EXPECT_EQ(button.NumGlyphs(), 3);
  // Assigning null empties the glyph in place, and GetGlyphSize reports that by returning false.
  button.Glyph().Assign(nullptr);
  TSize size{};
  EXPECT_FALSE(button.GetGlyphSize(size, true));
}

TEST_F(SpeedButtonGlyphTest, TheFaceStripIsTheResourceManagersOwn) {
  TAlphaImage& face = SpeedButtonResource();
  EXPECT_EQ(&face, &TSpeedResources::SpeedButton());
  ASSERT_NE(face.Handle(), nullptr);
  EXPECT_EQ(face.Handle()->Width(), 20);
  EXPECT_EQ(face.Handle()->Height(), 138);
}

}  // namespace
}  // namespace xp
