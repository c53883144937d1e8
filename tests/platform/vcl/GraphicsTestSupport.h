#pragma once
// Shared by the drawing tests: bitmaps of a known format and colour, and pixel reads by byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/graphics/RasterOps.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace quenor::test {

// A bitmap filled with one colour.
inline std::unique_ptr<vcl::TBitmap> SolidBitmap(int width, int height, vcl::TColor color,
                                                 vcl::TPixelFormat format = vcl::pf24bit) {
  auto bitmap = std::make_unique<vcl::TBitmap>();
  bitmap->SetPixelFormat(format);
  bitmap->SetSize(width, height);
  bitmap->Canvas().Brush().SetColor(color);
  bitmap->Canvas().FillRect(vcl::Rect(0, 0, width, height));
  return bitmap;
}

// The bytes of a pixel as they lie in memory (the fourth 255 for 24-bit bitmaps).
inline vcl::TBgra PixelBytes(vcl::TBitmap& bitmap, int x, int y) {
  const auto* row = static_cast<const std::uint8_t*>(bitmap.ScanLine(y));
  if (bitmap.PixelFormat() == vcl::pf24bit) return {row[3 * x], row[3 * x + 1], row[3 * x + 2], 255};
  return {row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
}

inline void SetPixelBytes(vcl::TBitmap& bitmap, int x, int y, vcl::TBgra pixel) {
  auto* row = static_cast<std::uint8_t*>(bitmap.ScanLine(y));
  if (bitmap.PixelFormat() == vcl::pf24bit) {
    row[3 * x] = pixel.B;
    row[3 * x + 1] = pixel.G;
    row[3 * x + 2] = pixel.R;
    return;
  }
  row[4 * x] = pixel.B;
  row[4 * x + 1] = pixel.G;
  row[4 * x + 2] = pixel.R;
  row[4 * x + 3] = pixel.A;
}

// Counts the pixels of a rectangle whose colour differs from `background`.
inline int InkCount(vcl::TCanvas& canvas, const vcl::TRect& rect, vcl::TColor background) {
  int count = 0;
  for (int y = rect.Top; y < rect.Bottom; ++y)
    for (int x = rect.Left; x < rect.Right; ++x) count += canvas.Pixel(x, y) != background;
  return count;
}

// Tests that draw text need the GUI application; the offscreen platform stands in for a display.
class GuiTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    vcl::EnsureGuiApplication();
  }
};

}  // namespace quenor::test

namespace quenor::test {

// The smallest rectangle around the pixels that differ from `background`; empty when there are none.
inline vcl::TRect InkBounds(vcl::TCanvas& canvas, const vcl::TRect& area, vcl::TColor background) {
  vcl::TRect bounds{area.Right, area.Bottom, area.Left, area.Top};
  for (int y = area.Top; y < area.Bottom; ++y)
    for (int x = area.Left; x < area.Right; ++x)
      if (canvas.Pixel(x, y) != background) {
        bounds.Left = std::min(bounds.Left, x);
        bounds.Top = std::min(bounds.Top, y);
        bounds.Right = std::max(bounds.Right, x + 1);
        bounds.Bottom = std::max(bounds.Bottom, y + 1);
      }
  return bounds.IsEmpty() ? vcl::TRect{} : bounds;
}

}  // namespace quenor::test
