/*
 * Checks copying between canvases: raster operations, stretching, alpha blending and key-colour
 * copies. Source and destination are small bitmaps filled with known values; a call on the
 * destination's canvas pulls from the source's canvas, and the result is read back as colours, or
 * as raw bytes where the fourth byte matters. Several probes sit just outside the copied
 * rectangle, so writing too far shows up as well as writing the wrong value.
 */
#include <gtest/gtest.h>

#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "tests/platform/vcl/GraphicsTestSupport.h"

namespace vcl {
namespace {

using quenor::test::PixelBytes;
using quenor::test::SetPixelBytes;
using quenor::test::SolidBitmap;

// Makes a 32-bit bitmap whose bytes count as already premultiplied, and hands ownership to the
// caller. Both formats are set while the bitmap is still empty, so there are no pixels to convert.
// Nothing is filled in here: a test writes the pixels it is going to check.
std::unique_ptr<TBitmap> AlphaBitmap(int width, int height) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetPixelFormat(pf32bit);
  bitmap->SetAlphaFormat(afPremultiplied);
  bitmap->SetSize(width, height);
  return bitmap;
}

TEST(TCanvasBlit, RasterOperationsActOnEachByte) {
  // One raster operation and the colour it must leave inside the copied rectangle.
  struct Case {
    DWORD rop;
    TColor expected;
  };
  // destination 0x123456-ish, source 0xF0F00F-ish, brush 0x0000FF (red).
  const TColor dest = RGB(0x12, 0x34, 0x56), source = RGB(0xF0, 0xF0, 0x0F), brush = RGB(0xFF, 0x00, 0x00);
  // For SRCINVERT this gives 0x12 ^ 0xF0 = 0xE2, 0x34 ^ 0xF0 = 0xC4 and 0x56 ^ 0x0F = 0x59.
  // PATINVERT combines with the red brush, so only the red byte flips: 0x12 ^ 0xFF = 0xED.
  const Case cases[] = {
      {SRCCOPY, source},
      {SRCINVERT, RGB(0x12 ^ 0xF0, 0x34 ^ 0xF0, 0x56 ^ 0x0F)},
      {SRCAND, RGB(0x12 & 0xF0, 0x34 & 0xF0, 0x56 & 0x0F)},
      {SRCPAINT, RGB(0x12 | 0xF0, 0x34 | 0xF0, 0x56 | 0x0F)},
      {NOTSRCCOPY, RGB(0x0F, 0x0F, 0xF0)},
      {DSTINVERT, RGB(0xED, 0xCB, 0xA9)},
      {PATCOPY, brush},
      {PATINVERT, RGB(0x12 ^ 0xFF, 0x34, 0x56)},
      {BLACKNESS, clBlack},
      {WHITENESS, clWhite},
  };
  for (const Case& c : cases) {
    auto target = SolidBitmap(4, 4, dest);
    auto from = SolidBitmap(4, 4, source);
    target->Canvas().Brush().SetColor(brush);
    // The 2 x 2 copy covers (1, 1) to (2, 2), so (3, 3) must keep the old colour. A source is
    // passed even for operations that do not use it, such as BLACKNESS.
    EXPECT_TRUE(target->Canvas().BitBlt(1, 1, 2, 2, &from->Canvas(), 0, 0, c.rop));
    EXPECT_EQ(target->Canvas().Pixel(1, 1), c.expected) << std::hex << c.rop;
    EXPECT_EQ(target->Canvas().Pixel(2, 2), c.expected) << std::hex << c.rop;
    EXPECT_EQ(target->Canvas().Pixel(3, 3), dest) << std::hex << c.rop;
  }
}

TEST(TCanvasBlit, XorCopyTwiceRestoresTheDestinationExactly) {
  auto target = SolidBitmap(8, 8, clWhite, pf32bit);
  auto pattern = SolidBitmap(8, 8, clBlack, pf32bit);
  // The pattern is marked on one diagonal and the target on the other. On a square of even size
  // they never meet, so the target is still white at (3, 3) when the pattern's mark is XORed into
  // it.
  for (int i = 0; i < 8; ++i) SetPixelBytes(*pattern, i, i, {static_cast<std::uint8_t>(i * 31), 0x5A, 0xC3, 0xFF});
  for (int i = 0; i < 8; ++i) SetPixelBytes(*target, 7 - i, i, {0x01, static_cast<std::uint8_t>(i), 0xFE, 0xFF});
  TBitmap original;
  original.Assign(*target);
  target->Canvas().BitBlt(0, 0, 8, 8, &pattern->Canvas(), 0, 0, SRCINVERT);
  // The pattern's blue at (3, 3) is 3 x 31 = 93. The fourth byte reads 0xFF; if it were XORed like
  // the colours, 0xFF ^ 0xFF would leave 0.
  EXPECT_EQ(PixelBytes(*target, 3, 3), (TBgra{static_cast<std::uint8_t>(0xFF ^ 93), 0xFF ^ 0x5A, 0xFF ^ 0xC3, 0xFF}));
  target->Canvas().BitBlt(0, 0, 8, 8, &pattern->Canvas(), 0, 0, SRCINVERT);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(PixelBytes(*target, x, y), PixelBytes(original, x, y)) << x << "," << y;
}

TEST(TCanvasBlit, CopiesBetweenFormatsKeepOrSupplyTheFourthByte) {
  auto opaque24 = SolidBitmap(2, 2, RGB(1, 2, 3), pf24bit);
  auto alpha = AlphaBitmap(2, 2);
  alpha->Canvas().BitBlt(0, 0, 2, 2, &opaque24->Canvas(), 0, 0, SRCCOPY);
  EXPECT_EQ(PixelBytes(*alpha, 0, 0), (TBgra{3, 2, 1, 255}));  // a 24-bit source is opaque

  auto translucent = AlphaBitmap(2, 2);
  SetPixelBytes(*translucent, 0, 0, {10, 20, 30, 40});
  auto copy = AlphaBitmap(2, 2);
  copy->Canvas().BitBlt(0, 0, 2, 2, &translucent->Canvas(), 0, 0, SRCCOPY);
  EXPECT_EQ(PixelBytes(*copy, 0, 0), (TBgra{10, 20, 30, 40}));  // alpha copied as it is

  auto target24 = SolidBitmap(2, 2, clWhite, pf24bit);
  // SRCCOPY does not blend: the alpha of 40 is dropped and the colour bytes arrive unchanged
  // instead of being mixed with the white.
  target24->Canvas().BitBlt(0, 0, 2, 2, &translucent->Canvas(), 0, 0, SRCCOPY);
  EXPECT_EQ(PixelBytes(*target24, 0, 0), (TBgra{10, 20, 30, 255}));
}

TEST(TCanvasBlit, StretchTakesTheNearestSourcePixel) {
  auto source = SolidBitmap(2, 2, clWhite);
  source->Canvas().SetPixel(0, 0, clRed);
  source->Canvas().SetPixel(1, 1, clBlue);
  auto target = SolidBitmap(8, 8, clBlack);
  // Each source pixel covers 4 x 4 target pixels: column 3 maps to 3 x 2 / 8 = 0 and column 4 to
  // 1, so the edge falls sharply between them.
  target->Canvas().StretchBlt(0, 0, 8, 8, &source->Canvas(), 0, 0, 2, 2, SRCCOPY);
  EXPECT_EQ(target->Canvas().Pixel(0, 0), clRed);
  EXPECT_EQ(target->Canvas().Pixel(3, 3), clRed);
  EXPECT_EQ(target->Canvas().Pixel(4, 3), clWhite);
  EXPECT_EQ(target->Canvas().Pixel(4, 4), clBlue);
  EXPECT_EQ(target->Canvas().Pixel(7, 7), clBlue);
  // An empty target rectangle and a missing source are reported by returning false, not by an
  // exception.
  EXPECT_FALSE(target->Canvas().StretchBlt(0, 0, 0, 8, &source->Canvas(), 0, 0, 2, 2, SRCCOPY));
  EXPECT_FALSE(target->Canvas().BitBlt(0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
}

TEST(TCanvasBlit, OverlappingCopyWithinOneCanvasReadsTheOriginal) {
  auto bitmap = SolidBitmap(6, 1, clWhite);
  for (int x = 0; x < 6; ++x) bitmap->Canvas().SetPixel(x, 0, RGB(x * 10, 0, 0));
  // Shifts the row right by one within the same pixels. Copying left to right in place would read
  // pixels already overwritten and smear the 0 from x = 0 along the row; the right result is 0,
  // 10, 20, 30, 40 at x = 1 to 5.
  bitmap->Canvas().BitBlt(1, 0, 5, 1, &bitmap->Canvas(), 0, 0, SRCCOPY);
  for (int x = 1; x < 6; ++x) EXPECT_EQ(GetRValue(bitmap->Canvas().Pixel(x, 0)), (x - 1) * 10) << x;
}

TEST(TCanvasBlit, AlphaBlendIsExactToTheByte) {
  // Bytes are in blue, green, red, alpha order. Where perPixel is set the source is premultiplied,
  // so none of its colour bytes exceeds its alpha.
  struct Case {
    TBgra dest;
    TBgra source;
    std::uint8_t constantAlpha;
    bool perPixel;
  };
  const Case cases[] = {
      {{200, 100, 50, 255}, {64, 32, 16, 128}, 255, true},
      {{200, 100, 50, 255}, {64, 32, 16, 128}, 77, true},
      {{0, 0, 0, 0}, {255, 255, 255, 255}, 128, true},
      {{17, 34, 51, 255}, {250, 5, 99, 255}, 200, false},
      {{9, 8, 7, 6}, {128, 64, 32, 200}, 255, false},
  };
  for (const Case& c : cases) {
    auto target = AlphaBitmap(3, 3);
    auto source = AlphaBitmap(3, 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x) {
        SetPixelBytes(*target, x, y, c.dest);
        SetPixelBytes(*source, x, y, c.source);
      }
    ASSERT_TRUE(target->Canvas().AlphaBlend(1, 1, 2, 2, source->Canvas(), 0, 0, 2, 2, c.constantAlpha, c.perPixel));
    // The expected value comes from AlphaBlendPixel, so this loop holds the canvas to that
    // function; the hand-worked pixel further down pins the numbers themselves.
    EXPECT_EQ(PixelBytes(*target, 1, 1), AlphaBlendPixel(c.dest, c.source, c.constantAlpha, c.perPixel));
    EXPECT_EQ(PixelBytes(*target, 0, 0), c.dest);
  }
  // One worked by hand: 128-alpha dark source over an orange destination.
  auto target = AlphaBitmap(1, 1);
  auto source = AlphaBitmap(1, 1);
  SetPixelBytes(*target, 0, 0, {200, 100, 50, 255});
  SetPixelBytes(*source, 0, 0, {64, 32, 16, 128});
  // Alpha follows the same rule as the colours: 128 + 255 x 127 / 255 = 255.
  target->Canvas().AlphaBlend(0, 0, 1, 1, source->Canvas(), 0, 0, 1, 1, 255, true);
  // 64 + 200 x 127 / 255 = 64 + 99.6 -> 164; 32 + 49.8 -> 82; 16 + 24.9 -> 41.
  EXPECT_EQ(PixelBytes(*target, 0, 0), (TBgra{164, 82, 41, 255}));
}

TEST(TCanvasBlit, AlphaBlendOntoASurfaceWithoutAlphaStaysOpaque) {
  auto target = SolidBitmap(1, 1, RGB(0, 0, 200), pf24bit);
  auto source = AlphaBitmap(1, 1);
  SetPixelBytes(*source, 0, 0, {0, 0, 0, 0});
  // Zero bytes with alpha 0 add nothing and keep the whole destination. Ignoring the alpha would
  // paint the pixel black.
  target->Canvas().AlphaBlend(0, 0, 1, 1, source->Canvas(), 0, 0, 1, 1, 255, true);
  EXPECT_EQ(PixelBytes(*target, 0, 0), (TBgra{200, 0, 0, 255}));
  // A source without alpha counts as opaque even with per-pixel alpha asked for.
  auto opaque = SolidBitmap(1, 1, clLime, pf24bit);
  target->Canvas().AlphaBlend(0, 0, 1, 1, opaque->Canvas(), 0, 0, 1, 1, 255, true);
  EXPECT_EQ(target->Canvas().Pixel(0, 0), clLime);
  // A source rectangle outside the source fails.
  EXPECT_FALSE(target->Canvas().AlphaBlend(0, 0, 1, 1, opaque->Canvas(), 1, 0, 1, 1, 255, true));
}

TEST(TCanvasBlit, TransparentCopyLeavesOutTheKeyColour) {
  auto source = SolidBitmap(3, 1, clFuchsia);
  source->Canvas().SetPixel(1, 0, clGreen);
  auto target = SolidBitmap(3, 1, clWhite);
  // Source pixels equal to the key are skipped, so the target's white stays at 0 and 2.
  target->Canvas().TransparentBlt(0, 0, 3, 1, source->Canvas(), 0, 0, 3, 1, clFuchsia);
  EXPECT_EQ(target->Canvas().Pixel(0, 0), clWhite);
  EXPECT_EQ(target->Canvas().Pixel(1, 0), clGreen);
  EXPECT_EQ(target->Canvas().Pixel(2, 0), clWhite);
}

TEST(TCanvasBlit, CopiesRespectTheDestinationsClippingAndOrigin) {
  auto source = SolidBitmap(4, 4, clRed);
  auto target = SolidBitmap(8, 8, clWhite);
  // Logical (0, 0) now falls on device pixel (2, 2), and the clip rectangle is logical too: it
  // covers device (2, 2) to (3, 5). The 4 x 4 copy would reach (5, 5), so (4, 2) is cut off by the
  // clipping, while (1, 1) lies before the copy starts.
  target->Canvas().SetWindowOrg({-2, -2});
  target->Canvas().IntersectClipRect(Rect(0, 0, 2, 4));
  target->Canvas().BitBlt(0, 0, 4, 4, &source->Canvas(), 0, 0, SRCCOPY);
  // Clipping and origin are undone before reading, because a pixel outside the clip region cannot
  // be read and the probes below are device coordinates.
  target->Canvas().SelectClipRgn(nullptr);
  target->Canvas().SetWindowOrg({0, 0});
  EXPECT_EQ(target->Canvas().Pixel(2, 2), clRed);
  EXPECT_EQ(target->Canvas().Pixel(3, 5), clRed);
  EXPECT_EQ(target->Canvas().Pixel(4, 2), clWhite);
  EXPECT_EQ(target->Canvas().Pixel(1, 1), clWhite);
}

}  // namespace
}  // namespace vcl
