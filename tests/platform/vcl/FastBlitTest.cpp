// Unscaled copies and per-pixel blends go row by row (and four pixels at a time); they must give the
// bytes the pixel-by-pixel rules give.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "platform/vcl/graphics/RasterOps.h"
#include "tests/platform/vcl/GraphicsTestSupport.h"

namespace vcl {
namespace {

using quenor::test::PixelBytes;
using quenor::test::SetPixelBytes;

class FastBlitTest : public quenor::test::GuiTest {};

std::unique_ptr<TBitmap> Random32(int width, int height, bool alpha, std::mt19937& random) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetPixelFormat(pf32bit);
  if (alpha) bitmap->SetAlphaFormat(afPremultiplied);
  bitmap->SetSize(width, height);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Mostly premultiplied pixels, some that are not (their sums must not wrap).
      auto a = static_cast<std::uint8_t>(byte(random));
      auto channel = [&] { return static_cast<std::uint8_t>(x % 5 == 0 ? byte(random) : byte(random) * a / 255); };
      SetPixelBytes(*bitmap, x, y, {channel(), channel(), channel(), a});
    }
  return bitmap;
}

TEST_F(FastBlitTest, PerPixelBlendMatchesThePixelRule) {
  std::mt19937 random(7);
  constexpr int kRows = 64;
  for (bool destAlpha : {true, false}) {
    // 37 pixels a row: eight at a time, four at a time and one by one; enough rows to meet many byte pairs.
    auto source = Random32(37, kRows, true, random);
    auto dest = Random32(37, kRows, destAlpha, random);
    TBitmap before;
    before.Assign(*dest);
    ASSERT_TRUE(dest->Canvas().AlphaBlend(0, 0, 37, kRows, source->Canvas(), 0, 0, 37, kRows, 255, true));
    for (int y = 0; y < kRows; ++y)
      for (int x = 0; x < 37; ++x) {
        TBgra d = PixelBytes(before, x, y);
        if (!destAlpha) d.A = 255;
        TBgra expected = AlphaBlendPixel(d, PixelBytes(*source, x, y), 255, true);
        if (!destAlpha) expected.A = 255;
        EXPECT_EQ(PixelBytes(*dest, x, y), expected) << x << "," << y << " dest alpha " << destAlpha;
      }
  }
}

TEST_F(FastBlitTest, UnscaledCopiesKeepBytesAndClipping) {
  std::mt19937 random(11);
  auto source = Random32(20, 4, false, random);
  auto dest = quenor::test::SolidBitmap(20, 4, clWhite, pf32bit);
  dest->Canvas().IntersectClipRect(Rect(0, 0, 10, 4));
  dest->Canvas().BitBlt(0, 0, 20, 4, &source->Canvas(), 0, 0, SRCCOPY);
  EXPECT_EQ(PixelBytes(*dest, 3, 2), PixelBytes(*source, 3, 2));
  EXPECT_EQ(PixelBytes(*dest, 15, 2), (TBgra{255, 255, 255, PixelBytes(*dest, 15, 2).A}));  // clipped away
  // A source without alpha copied into one with alpha arrives opaque.
  auto alpha = Random32(20, 4, true, random);
  alpha->Canvas().BitBlt(0, 0, 20, 4, &source->Canvas(), 0, 0, SRCCOPY);
  EXPECT_EQ(PixelBytes(*alpha, 5, 1).A, 255);
  EXPECT_EQ(PixelBytes(*alpha, 5, 1).R, PixelBytes(*source, 5, 1).R);
}

}  // namespace
}  // namespace vcl
