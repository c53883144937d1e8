/*
 * Checks bitmaps from the outside: pixels go in through the canvas or as raw bytes and are read
 * back after a resize, a format change, an assignment, a draw or a trip through a stream. Colours
 * are given as RGB but stored blue first, so byte expectations run blue, green, red, fourth byte.
 * Each test builds its own bitmaps and shares nothing with the others. Where a result needs
 * rounding or padding, the expected number follows from the arithmetic of the format.
 */
#include "platform/vcl/graphics/TBitmap.h"

#include <gtest/gtest.h>

#include "platform/core/files/Stream.h"
#include "platform/vcl/graphics/GraphicsExceptions.h"
#include "platform/vcl/classes/Resources.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "tests/platform/vcl/GraphicsTestSupport.h"

namespace vcl {
namespace {

using quenor::test::PixelBytes;
using quenor::test::SetPixelBytes;
using quenor::test::SolidBitmap;

TEST(TBitmap, ScanLinesHoldBgrOrBgraFromTheTopRow) {
  auto wide = SolidBitmap(3, 2, RGB(0x11, 0x22, 0x33), pf32bit);
  wide->Canvas().SetPixel(1, 0, RGB(0xAA, 0xBB, 0xCC));
  // At four bytes a pixel, pixel 1 starts at byte 4. SetPixel takes a colour without alpha, yet
  // the fourth byte still reads 0xFF afterwards.
  const auto* row = static_cast<const std::uint8_t*>(wide->ScanLine(0));
  EXPECT_EQ(row[4], 0xCC);
  EXPECT_EQ(row[5], 0xBB);
  EXPECT_EQ(row[6], 0xAA);
  EXPECT_EQ(row[7], 0xFF);

  auto narrow = SolidBitmap(3, 2, RGB(0x11, 0x22, 0x33), pf24bit);
  narrow->Canvas().SetPixel(2, 1, RGB(0xAA, 0xBB, 0xCC));
  // Three bytes a pixel put pixel 2 at byte 6. A height of 2 makes 0 and 1 the valid rows, so 2
  // and -1 throw.
  row = static_cast<const std::uint8_t*>(narrow->ScanLine(1));
  EXPECT_EQ(row[6], 0xCC);
  EXPECT_EQ(row[7], 0xBB);
  EXPECT_EQ(row[8], 0xAA);
  EXPECT_THROW(narrow->ScanLine(2), EInvalidGraphicOperation);
  EXPECT_THROW(narrow->ScanLine(-1), EInvalidGraphicOperation);
}

TEST(TBitmap, ResizingKeepsThePixelsThatStillFit) {
  auto bitmap = SolidBitmap(4, 4, clRed);
  // Going from 4 x 4 to 6 x 2 adds two columns and drops two rows: (3, 1) lay in the old area and
  // stays red, (5, 0) is new and comes up black.
  bitmap->SetSize(6, 2);
  EXPECT_EQ(bitmap->Canvas().Pixel(3, 1), clRed);
  EXPECT_EQ(bitmap->Canvas().Pixel(5, 0), clBlack);
  bitmap->SetWidth(0);
  EXPECT_TRUE(bitmap->Empty());
}

TEST(TBitmap, PixelFormatConversions) {
  auto bitmap = SolidBitmap(2, 1, RGB(1, 2, 3), pf24bit);
  bitmap->SetPixelFormat(pf32bit);
  EXPECT_EQ(PixelBytes(*bitmap, 0, 0), (TBgra{3, 2, 1, 255}));
  SetPixelBytes(*bitmap, 1, 0, {9, 8, 7, 6});
  // The fourth byte, 6, has no room in 24 bits: it is lost and reads back as 255, and the colour
  // bytes are not scaled by it.
  bitmap->SetPixelFormat(pf24bit);
  EXPECT_EQ(PixelBytes(*bitmap, 1, 0), (TBgra{9, 8, 7, 255}));
  EXPECT_THROW(bitmap->SetPixelFormat(pf8bit), EInvalidGraphicOperation);
}

TEST(TBitmap, AlphaFormatPremultipliesAndStraightens) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf32bit);
  bitmap.SetSize(1, 1);
  // Premultiplying scales by 128/255 and rounds to nearest: 128 gives 64.25 -> 64 and 10 gives
  // 5.02 -> 5. Going back, 64 x 255 / 128 = 127.5 -> 128 and 5 gives 9.96 -> 10, so these bytes
  // survive the round trip.
  SetPixelBytes(bitmap, 0, 0, {255, 128, 10, 128});
  EXPECT_FALSE(bitmap.SupportsPartialTransparency());
  bitmap.SetAlphaFormat(afDefined);
  EXPECT_TRUE(bitmap.SupportsPartialTransparency());
  EXPECT_EQ(PixelBytes(bitmap, 0, 0), (TBgra{128, 64, 5, 128}));
  bitmap.SetAlphaFormat(afIgnored);
  EXPECT_EQ(PixelBytes(bitmap, 0, 0), (TBgra{255, 128, 10, 128}));
  // afPremultiplied takes the bytes as they are.
  bitmap.SetAlphaFormat(afPremultiplied);
  EXPECT_EQ(PixelBytes(bitmap, 0, 0), (TBgra{255, 128, 10, 128}));
}

TEST(TBitmap, DrawingFollowsTransparencyAndAlpha) {
  auto target = SolidBitmap(3, 1, clWhite);
  auto keyed = SolidBitmap(3, 1, clLime);
  keyed->Canvas().SetPixel(1, 0, clBlue);
  keyed->SetTransparent(true);  // tmAuto: the bottom-left pixel's colour
  // With a single row the bottom-left pixel is (0, 0), which is still lime.
  EXPECT_EQ(keyed->TransparentColor(), clLime);
  target->Canvas().Draw(0, 0, *keyed);
  EXPECT_EQ(target->Canvas().Pixel(0, 0), clWhite);
  EXPECT_EQ(target->Canvas().Pixel(1, 0), clBlue);

  // Setting a key colour by hand also switches the mode to tmFixed. The roles then swap: lime is
  // drawn and blue is skipped.
  keyed->SetTransparentColor(clBlue);
  EXPECT_EQ(keyed->TransparentMode(), tmFixed);
  target->Canvas().Draw(0, 0, *keyed);
  EXPECT_EQ(target->Canvas().Pixel(0, 0), clLime);
  EXPECT_EQ(target->Canvas().Pixel(1, 0), clBlue);  // left as it was

  TBitmap alpha;
  alpha.SetPixelFormat(pf32bit);
  alpha.SetAlphaFormat(afPremultiplied);
  alpha.SetSize(1, 1);
  SetPixelBytes(alpha, 0, 0, {0, 0, 0, 128});  // half-transparent black
  auto grey = SolidBitmap(1, 1, clWhite);
  grey->Canvas().Draw(0, 0, alpha);
  // Premultiplied black adds 0, and the white below keeps 255 x (255 - 128) / 255 = 127.
  EXPECT_EQ(grey->Canvas().Pixel(0, 0), RGB(127, 127, 127));

  // Drawn with an opacity: white over black at 25%.
  auto dark = SolidBitmap(1, 1, clBlack);
  auto white = SolidBitmap(1, 1, clWhite);
  dark->Canvas().Draw(0, 0, *white, 64);
  EXPECT_EQ(dark->Canvas().Pixel(0, 0), RGB(64, 64, 64));
}

TEST(TBitmap, StretchDrawAndCopyMode) {
  auto source = SolidBitmap(1, 1, RGB(0xF0, 0x0F, 0x00));
  auto target = SolidBitmap(4, 4, RGB(0x0F, 0x0F, 0xFF));
  target->Canvas().SetCopyMode(SRCINVERT);
  target->Canvas().StretchDraw(Rect(0, 0, 2, 2), *source);
  // XOR by channel: 0xF0 ^ 0x0F = 0xFF, 0x0F ^ 0x0F = 0x00, 0x00 ^ 0xFF = 0xFF. Pixel (2, 2) lies
  // just past the 2 x 2 target rectangle.
  EXPECT_EQ(target->Canvas().Pixel(1, 1), RGB(0xFF, 0x00, 0xFF));
  EXPECT_EQ(target->Canvas().Pixel(2, 2), RGB(0x0F, 0x0F, 0xFF));
}

TEST(TBitmap, AssignCopiesPixelsAndSettings) {
  auto source = SolidBitmap(2, 2, clRed, pf32bit);
  source->SetTransparent(true);
  TBitmap copy;
  copy.Assign(*source);
  // The source changes after Assign, so a copy that shared its pixels would turn blue here.
  source->Canvas().SetPixel(0, 0, clBlue);
  EXPECT_EQ(copy.Canvas().Pixel(0, 0), clRed);
  EXPECT_EQ(copy.PixelFormat(), pf32bit);
  EXPECT_TRUE(copy.Transparent());
}

TEST(TBitmap, BitmapFilesRoundTripExactly) {
  for (TPixelFormat format : {pf24bit, pf32bit}) {
    auto bitmap = SolidBitmap(5, 3, clWhite, format);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x)
        SetPixelBytes(*bitmap, x, y, {static_cast<std::uint8_t>(x * 50), static_cast<std::uint8_t>(y * 80), 7,
                                      static_cast<std::uint8_t>(x + y)});
    win::TBytesStream stream;
    bitmap->SaveToStream(stream);
    // The headers take 14 + 40 = 54 bytes and each row is padded to a multiple of four: 5 x 3 = 15
    // becomes 16, while 5 x 4 = 20 needs nothing. That makes 102 and 114 bytes.
    EXPECT_EQ(stream.Size(), 54 + 3 * (format == pf24bit ? 16 : 20));
    stream.SetPosition(0);
    TBitmap loaded;
    loaded.LoadFromStream(stream);
    ASSERT_EQ(loaded.PixelFormat(), format);
    // With 24 bits the fourth byte reads 255 on both sides; with 32 bits the value x + y has to
    // survive the file.
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) ASSERT_EQ(PixelBytes(loaded, x, y), PixelBytes(*bitmap, x, y)) << x << "," << y;
  }
}

TEST(TBitmap, ReadsBitmapFilesWrittenElsewhere) {
  TBitmap pattern;
  pattern.LoadFromFile(QUENOR_VCL_DATA "/pattern24.bmp");
  ASSERT_EQ(pattern.Width(), 3);
  ASSERT_EQ(pattern.Height(), 2);
  EXPECT_EQ(pattern.PixelFormat(), pf24bit);
  const TColor expected[2][3] = {{clRed, clLime, clBlue}, {clWhite, clBlack, RGB(128, 64, 32)}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(pattern.Canvas().Pixel(x, y), expected[y][x]) << x << "," << y;

  TBitmap palette;  // 8 bits per pixel, rows from the top
  palette.LoadFromFile(QUENOR_VCL_DATA "/palette8.bmp");
  // Palette entries are resolved while loading, so an 8-bit file ends up as 24-bit pixels, in line
  // with SetPixelFormat refusing pf8bit.
  EXPECT_EQ(palette.PixelFormat(), pf24bit);
  EXPECT_EQ(palette.Canvas().Pixel(0, 0), clRed);
  EXPECT_EQ(palette.Canvas().Pixel(1, 0), clGreen);
  EXPECT_EQ(palette.Canvas().Pixel(0, 1), clBlue);
  EXPECT_EQ(palette.Canvas().Pixel(1, 1), clBlack);
}

TEST(TBitmap, DamagedBitmapFilesAreRefused) {
  auto bytesOf = [](std::string text) { return std::vector<std::uint8_t>(text.begin(), text.end()); };
  std::vector<std::uint8_t> valid;
  {
    win::TBytesStream stream;
    SolidBitmap(4, 4, clRed)->SaveToStream(stream);
    valid = stream.Bytes();
  }
  auto truncated = valid;
  truncated.resize(valid.size() - 10);
  auto hugeWidth = valid;
  // Bytes 18 to 21 hold the width, low byte first: these make it 0x7FFFFFFF, far beyond the pixel
  // data that follows.
  hugeWidth[18] = 0xFF;
  hugeWidth[19] = 0xFF;
  hugeWidth[20] = 0xFF;
  hugeWidth[21] = 0x7F;
  auto rle = valid;
  // Byte 30 starts the compression field, where 1 means 8-bit run-length coding.
  rle[30] = 1;
  const std::vector<std::uint8_t> cases[] = {bytesOf("XX not a bitmap at all, long enough"), truncated, hugeWidth,
                                             rle, bytesOf("BM")};
  for (const auto& bytes : cases) {
    win::TBytesStream stream(bytes);
    TBitmap bitmap;
    EXPECT_THROW(bitmap.LoadFromStream(stream), EInvalidGraphic);
  }
}

TEST(TBitmap, BitmapResourceCompiledIntoTheProgram) {
  TBitmap bitmap;
  bitmap.LoadFromResourceName("pattern24");  // names ignore case
  EXPECT_EQ(bitmap.Canvas().Pixel(2, 1), RGB(128, 64, 32));
  EXPECT_THROW(bitmap.LoadFromResourceName("NOSUCHBITMAP"), EResNotFound);
  EXPECT_FALSE(FindResource("PATTERN24", RT_RCDATA));  // types are kept apart
}

}  // namespace
}  // namespace vcl
