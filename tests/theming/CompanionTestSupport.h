#pragma once
// Comparing what a themed companion drew with a strip part drawn directly.
#include <cstdlib>
#include <memory>

#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "tests/theming/ThemingTest.h"
#include "theming/resources/UIElementResources.h"

namespace theming::test {

// Companions draw offscreen and read the theme element resources, loaded afresh for each test.
class CompanionTest : public ThemingTest {
 protected:
  static void SetUpTestSuite() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    vcl::EnsureGuiApplication();
  }
  void SetUp() override {
    ThemingTest::SetUp();
    TUIElementResources::ResetForTesting();
  }
  void TearDown() override {
    TUIElementResources::ResetForTesting();
    ThemingTest::TearDown();
  }
};

// A 24-bit surface filled with one colour.
inline std::unique_ptr<vcl::TBitmap> Surface(int width, int height, vcl::TColor color = vcl::clFuchsia) {
  auto surface = std::make_unique<vcl::TBitmap>(width, height);
  surface->SetPixelFormat(vcl::pf24bit);
  surface->Canvas().Brush().SetColor(color);
  surface->Canvas().FillRect(vcl::TRect{0, 0, width, height});
  return surface;
}

// Every pixel equal.
inline bool SamePixels(vcl::TBitmap& a, vcl::TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Canvas().Pixel(x, y) != b.Canvas().Pixel(x, y)) return false;
  return true;
}

}  // namespace theming::test
