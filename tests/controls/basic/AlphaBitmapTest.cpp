/*
 * Checks how an alpha bitmap takes in pixels and keeps their transparency, whether they come from
 * a stream, a 32-bit bitmap, a PNG or a picture. Sources are built byte by byte, loaded or
 * assigned, and read back as single premultiplied pixels. Resizing and greying are tested on such
 * bitmaps too, with pixel values chosen so that flipped rows, lost alpha or a shared buffer would
 * show.
 */
#include <gtest/gtest.h>

#include "controls/basic/drawing/AlphaBitmap.h"
#include "controls/basic/drawing/AlphaImage.h"
#include "platform/core/files/Stream.h"
#include "platform/vcl/graphics/TPicture.h"
#include "platform/vcl/graphics/formats/TPngImage.h"
#include "tests/platform/vcl/GraphicsTestSupport.h"

namespace xp {
namespace {

using namespace vcl;
using quenor::test::PixelBytes;
using quenor::test::SetPixelBytes;

class AlphaBitmapTest : public quenor::test::GuiTest {
 protected:
  // Encodes first, so the pixels pass through the same stream reading as stored images and come
  // out premultiplied.
  static void Load(TAlphaBitmap& bitmap, const TAlphaPixels& pixels) {
    win::TBytesStream stream(EncodeAlphaStream(pixels));
    bitmap.LoadFromStream(stream);
  }
};

TEST_F(AlphaBitmapTest, StreamsRoundTripAndSniffTheFormat) {
  TAlphaBitmap bitmap;
  // The first pixel is white at alpha 10, which premultiplies to 255 * 10 / 255 = 10 per colour.
  // The second is opaque and would keep its bytes.
  Load(bitmap, {2, 1, {255, 255, 255, 10, 1, 2, 3, 255}});
  ASSERT_EQ(bitmap.Width(), 2);
  EXPECT_EQ(PixelBytes(bitmap.Pixels(), 0, 0), (TBgra{10, 10, 10, 10}));  // premultiplied on loading
  // Saving writes the premultiplied bytes; loading that premultiplies once more.
  win::TBytesStream saved;
  bitmap.SaveToStream(saved);
  saved.Seek(0, win::TSeekOrigin::soBeginning);
  TAlphaBitmap again;
  again.LoadFromStream(saved);
  // 10 * 10 / 255 is about 0.39, so the colours drop to 0 while the alpha stays 10.
  EXPECT_EQ(PixelBytes(again.Pixels(), 0, 0), (TBgra{0, 0, 0, 10}));

  // A plain bitmap file ("BM") and the same behind a 4-byte size prefix.
  TBitmap plain(3, 2);
  plain.SetPixelFormat(pf24bit);
  plain.Canvas().Brush().SetColor(clRed);
  plain.Canvas().FillRect(Rect(0, 0, 3, 2));
  win::TBytesStream file;
  plain.SaveToStream(file);
  // Saving leaves the stream at its end, so it must be rewound before loading.
  file.Seek(0, win::TSeekOrigin::soBeginning);
  TAlphaBitmap fromFile;
  fromFile.LoadFromStream(file);
  EXPECT_EQ(PixelBytes(fromFile.Pixels(), 1, 1), (TBgra{0, 0, 255, 255}));
  win::TBytesStream prefixed;
  // The prefix is written as 0 rather than the real size, so loading must work without a true
  // value there.
  std::uint32_t size = 0;
  prefixed.WriteBuffer(&size, 4);
  plain.SaveToStream(prefixed);
  prefixed.Seek(0, win::TSeekOrigin::soBeginning);
  TAlphaBitmap fromProperty;
  fromProperty.LoadFromStream(prefixed);
  EXPECT_EQ(fromProperty.Width(), 3);
}

TEST_F(AlphaBitmapTest, SetHeightKeepsTheBottomRows) {
  TAlphaBitmap bitmap;
  // Rows are given top first: the ones lie above the twos. After growing to 4 rows they are found
  // at rows 2 and 3.
  Load(bitmap, {1, 2, {1, 1, 1, 255, 2, 2, 2, 255}});
  bitmap.SetHeight(4);
  EXPECT_EQ(PixelBytes(bitmap.Pixels(), 0, 3), (TBgra{2, 2, 2, 255}));
  EXPECT_EQ(PixelBytes(bitmap.Pixels(), 0, 2), (TBgra{1, 1, 1, 255}));
  EXPECT_EQ(PixelBytes(bitmap.Pixels(), 0, 0), (TBgra{0, 0, 0, 255}));  // new rows at the top, opaque black
}

TEST_F(AlphaBitmapTest, AssigningA32BitBitmapKeepsItsAlpha) {
  TBitmap source;
  source.SetPixelFormat(pf32bit);
  source.SetAlphaFormat(afPremultiplied);
  source.SetSize(2, 2);
  SetPixelBytes(source, 0, 0, {0, 0, 200, 255});
  SetPixelBytes(source, 1, 0, {0, 0, 200, 255});
  SetPixelBytes(source, 0, 1, {0, 0, 0, 0});
  SetPixelBytes(source, 1, 1, {0, 0, 0, 0});
  TAlphaBitmap bitmap;
  bitmap.Assign(source);
  EXPECT_TRUE(bitmap.SupportsPartialTransparency());
  // The top row is opaque and the bottom row clear, so a copy turned upside down would fail here.
  EXPECT_EQ(PixelBytes(bitmap.Pixels(), 0, 0).A, 255);  // opaque at the top
  EXPECT_EQ(PixelBytes(bitmap.Pixels(), 1, 1).A, 0);
  TAlphaBitmap copy;
  copy.Assign(bitmap);
  // Changed after the copy was taken, to show that the copy does not follow.
  bitmap.MakeMonochrome();
  EXPECT_EQ(PixelBytes(copy.Pixels(), 0, 0), (TBgra{0, 0, 200, 255}));  // a private copy
  EXPECT_NE(PixelBytes(bitmap.Pixels(), 0, 0), (TBgra{0, 0, 200, 255}));
}

// Edges stay faint: a half-transparent pixel is greyed and lightened as the colour it stands for.
TEST_F(AlphaBitmapTest, MonochromeKeepsPremultipliedEdgesFaint) {
  TBitmap source;
  source.SetPixelFormat(pf32bit);
  source.SetAlphaFormat(afPremultiplied);
  source.SetSize(2, 1);
  SetPixelBytes(source, 0, 0, {0, 100, 0, 255});  // opaque green
  SetPixelBytes(source, 1, 0, {0, 50, 0, 128});   // the same green, half transparent
  TAlphaBitmap bitmap;
  bitmap.Assign(source);
  bitmap.MakeMonochrome();
  TBgra opaque = PixelBytes(bitmap.Pixels(), 0, 0), edge = PixelBytes(bitmap.Pixels(), 1, 0);
  EXPECT_EQ(opaque.R, opaque.G);
  EXPECT_GT(opaque.R, 128);  // lightened halfway to white
  EXPECT_EQ(edge.A, 128);
  // In a premultiplied pixel no colour may exceed the alpha.
  EXPECT_LE(edge.R, edge.A);  // still a premultiplied pixel
  // The edge must be the opaque result scaled by its alpha: if that is 157, then 157 * 128 / 255
  // gives 78, with 2 either way for rounding.
  EXPECT_NEAR(edge.R, opaque.R * 128 / 255, 2);
}

TEST_F(AlphaBitmapTest, AssigningAPngKeepsItsAlphaAndAPictureItsGraphic) {
  TBitmap source;
  source.SetPixelFormat(pf32bit);
  source.SetAlphaFormat(afPremultiplied);
  source.SetSize(2, 1);
  SetPixelBytes(source, 0, 0, {0, 0, 200, 255});
  SetPixelBytes(source, 1, 0, {0, 50, 0, 128});  // half-transparent green, premultiplied
  TPngImage png;
  png.Assign(source);
  TPicture picture;
  picture.Assign(png);
  // The casts give the list one element type. Assign sees only a TPersistent both times, so it
  // must find out for itself whether it got an image or a picture holding one.
  for (const TPersistent* from : {static_cast<const TPersistent*>(&png), static_cast<const TPersistent*>(&picture)}) {
    TAlphaBitmap bitmap;
    bitmap.Assign(*from);
    ASSERT_EQ(bitmap.Width(), 2);
    EXPECT_TRUE(bitmap.SupportsPartialTransparency());
    EXPECT_EQ(PixelBytes(bitmap.Pixels(), 0, 0), (TBgra{0, 0, 200, 255}));
    TBgra half = PixelBytes(bitmap.Pixels(), 1, 0);
    EXPECT_EQ(half.A, 128);
    // PNG files keep colour unmultiplied, so 50 at alpha 128 may pass through about 100 and back;
    // one step of rounding is allowed.
    EXPECT_NEAR(half.G, 50, 1);
    EXPECT_EQ(half.R, 0);
  }
}

}  // namespace
}  // namespace xp
