/*
 * Checks what an alpha bitmap shares and what it draws, by comparing single pixels as blue, green,
 * red and alpha bytes. The first test assigns one bitmap to another, changes both in turn and
 * counts change notices. The second turns colour-keyed transparency on and off for a plain bitmap.
 * The last draws parts of a two-pixel image onto a white target and expects clipboard transfers to
 * be refused.
 */
#include <gtest/gtest.h>

#include "controls/basic/drawing/AlphaBitmap.h"
#include "controls/basic/drawing/AlphaImage.h"
#include "platform/core/files/Stream.h"
#include "platform/vcl/controls/input/TClipboard.h"
#include "platform/vcl/graphics/GraphicsExceptions.h"
#include "tests/platform/vcl/GraphicsTestSupport.h"

namespace xp {
namespace {

using namespace vcl;
using quenor::test::PixelBytes;
using quenor::test::SolidBitmap;

class AlphaBitmapShareTest : public quenor::test::GuiTest {
 protected:
  // Two opaque pixels, red then blue.
  static void LoadRedBlue(TAlphaBitmap& bitmap) {
    // Width, height, then four bytes per pixel in blue, green, red, alpha order, so 0, 0, 255, 255
    // is opaque red. Full alpha means that premultiplying on load leaves these bytes as they are.
    win::TBytesStream stream(EncodeAlphaStream({2, 1, {0, 0, 255, 255, 255, 0, 0, 255}}));
    bitmap.LoadFromStream(stream);
  }
  // The rectangle covers the whole 2 by 1 image that LoadRedBlue makes.
  static void Fill(TCanvas& canvas, TColor color) {
    canvas.Brush().SetColor(color);
    canvas.FillRect(Rect(0, 0, 2, 1));
  }
};

TEST_F(AlphaBitmapShareTest, AssignedBitmapsChangeApartAndUpdatesNotifyOnce) {
  TAlphaBitmap first;
  LoadRedBlue(first);
  TAlphaBitmap second;
  second.Assign(first);
  int changes = 0;
  // Attached after Assign, so that only the later changes are counted.
  second.OnChange = [&](TObject*) { ++changes; };
  Fill(second.Canvas(), clLime);
  EXPECT_EQ(changes, 1);  // drawing on its canvas is a change of the bitmap
  EXPECT_EQ(PixelBytes(first.Pixels(), 0, 0), (TBgra{0, 0, 255, 255}));
  // The other direction: greying the source must leave the lime in the copy.
  first.MakeMonochrome();
  EXPECT_EQ(PixelBytes(second.Pixels(), 1, 0), (TBgra{0, 255, 0, 255}));

  changes = 0;
  second.BeginUpdate();
  // Updates nest: two begins need two ends. The fill and the switch to monochrome raise no notice
  // at the first EndUpdate and a single one at the second.
  second.BeginUpdate();
  Fill(second.Canvas(), clRed);
  second.SetMonochrome(true);
  second.EndUpdate();
  EXPECT_EQ(changes, 0);
  second.EndUpdate();
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(second.Monochrome());
  // Grey lightened halfway to white: red's grey level 76 becomes 166.
  EXPECT_EQ(PixelBytes(second.Pixels(), 0, 0), (TBgra{166, 166, 166, 255}));
  // Reached by MakeMonochrome on the original red, where the second bitmap was filled red and then
  // set monochrome; both routes give (76 + 255) / 2, rounded up to 166.
  EXPECT_EQ(PixelBytes(first.Pixels(), 0, 0), (TBgra{166, 166, 166, 255}));
  TAlphaBitmap third;
  third.Assign(second);
  EXPECT_TRUE(third.Monochrome());
}

TEST_F(AlphaBitmapShareTest, PlainGraphicsKeyOutTheirBottomLeftColourWhenTransparent) {
  auto plain = SolidBitmap(3, 2, clWhite);
  plain->Canvas().SetPixel(0, 1, clBlue);  // bottom-left: the key
  plain->Canvas().SetPixel(2, 0, clBlue);
  TAlphaBitmap bitmap;
  bitmap.Assign(*plain);
  EXPECT_FALSE(bitmap.SupportsPartialTransparency());
  EXPECT_EQ(PixelBytes(bitmap.Pixels(), 2, 0).A, 255);
  bitmap.SetTransparent(true);
  struct Case {
    int x, y;
    std::uint8_t alpha;
  };
  // The key works by colour, not by place: the blue pixel at (2, 0) goes clear along with the
  // corner at (0, 1), while white stays opaque.
  for (Case c : {Case{0, 1, 0}, Case{2, 0, 0}, Case{1, 1, 255}, Case{0, 0, 255}})
    EXPECT_EQ(PixelBytes(bitmap.Pixels(), c.x, c.y).A, c.alpha) << c.x << "," << c.y;

  // Drawn without per-pixel alpha, the key colour leaves the canvas alone.
  auto target = SolidBitmap(3, 2, clRed);
  target->Canvas().Draw(0, 0, bitmap);
  EXPECT_EQ(PixelBytes(*target, 0, 1), (TBgra{0, 0, 255, 255}));
  EXPECT_EQ(PixelBytes(*target, 1, 1), (TBgra{255, 255, 255, 255}));

  // Keying is reversible: the blue pixel gets its alpha back and now covers the red target.
  bitmap.SetTransparent(false);
  EXPECT_EQ(PixelBytes(bitmap.Pixels(), 0, 1).A, 255);
  target->Canvas().Draw(0, 0, bitmap);
  EXPECT_EQ(PixelBytes(*target, 0, 1), (TBgra{255, 0, 0, 255}));
}

TEST_F(AlphaBitmapShareTest, DrawsPartsAndRefusesTheClipboard) {
  TAlphaBitmap bitmap;
  LoadRedBlue(bitmap);
  auto target = SolidBitmap(6, 4, clWhite);
  // Right and bottom edges are exclusive, so the stretched pixel ends at (2, 2) and (3, 2) is
  // still white.
  bitmap.DrawRect(target->Canvas(), Rect(1, 0, 2, 1), Rect(0, 0, 3, 3));  // the blue pixel, stretched
  EXPECT_EQ(PixelBytes(*target, 2, 2), (TBgra{255, 0, 0, 255}));
  EXPECT_EQ(PixelBytes(*target, 3, 2), (TBgra{255, 255, 255, 255}));
  bitmap.DrawBit(target->Canvas(), 4, 3);
  EXPECT_EQ(PixelBytes(*target, 4, 3), (TBgra{0, 0, 255, 255}));
  EXPECT_EQ(PixelBytes(*target, 5, 3), (TBgra{255, 0, 0, 255}));
  // Two pixels over four columns: red takes columns 0 and 1, blue takes 2 and 3.
  bitmap.DrawStretch(target->Canvas(), Rect(0, 3, 4, 4));
  EXPECT_EQ(PixelBytes(*target, 1, 3), (TBgra{0, 0, 255, 255}));
  EXPECT_EQ(PixelBytes(*target, 2, 3), (TBgra{255, 0, 0, 255}));

  UINT format = 0;
  for (bool load : {true, false}) {
    try {
      if (load) bitmap.LoadFromClipboardFormat(CF_BITMAP);
      else bitmap.SaveToClipboardFormat(format);
      ADD_FAILURE() << "no error";
    } catch (const EInvalidGraphicOperation& e) {
      EXPECT_STREQ(e.what(), "Clipboard does not support alpha images");
    }
  }
  // The refused load left the picture in place.
  EXPECT_EQ(bitmap.Width(), 2);
}

}  // namespace
}  // namespace xp
