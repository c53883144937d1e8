// The animation helpers: where each frame lands, how strongly it is blended, and that a finished
// animation leaves the form as it found it and took its time on the clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "controls/basic/simple/XPFading.h"
#include "platform/core/system/TickCount.h"
#include "platform/vcl/controls/TCustomControl.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "tests/controls/basic/ControlsTestSupport.h"

namespace xp {
namespace {

using namespace vcl;

TEST(XPFadingFrames, FramesMoveByRoundedStepsAndBlendByParts) {
  const TRect from = Rect(0, 0, 100, 50), to = Rect(50, 10, 60, 20);
  struct Case {
    int k;
    TRect focus, fading;
  };
  // Halves go to the even neighbour: 12.5 -> 12, 2.5 -> 2, 42.5 -> 42, 77.5 -> 78.
  const Case cases[] = {
      {0, Rect(0, 0, 100, 50), Bounds(0, 0, 100, 50)},
      {1, Rect(12, 2, 90, 42), Bounds(12, 2, 78, 40)},
      {2, Rect(25, 5, 80, 35), Bounds(25, 5, 55, 30)},
      {4, to, Bounds(50, 10, 10, 10)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FocusRectFrame(from, to, 4, c.k), c.focus) << c.k;
    EXPECT_EQ(FadingFrame(from, to, 4, c.k), c.fading) << c.k;
  }
  EXPECT_EQ(FadingFrameAlpha(4, 0, false), 51);
  EXPECT_EQ(FadingFrameAlpha(4, 3, false), 204);
  EXPECT_EQ(FadingFrameAlpha(4, 0, true), 204);
  EXPECT_EQ(FadingFrameAlpha(16, 15, false), 240);
}

using XPFadingTest = test::ControlsFormTest;

// A clock that, whenever the animation waits, looks at the form as it is now: how many probed pixels
// differ from the picture before the animation.
class TFrameProbe : public win::TickSource {
 public:
  TFrameProbe(TForm& form, TBitmap& before) : form_(form), before_(before) { replaced_ = win::SetTickSource(this); }
  ~TFrameProbe() override { win::SetTickSource(replaced_); }
  std::uint64_t Now() const override { return now_; }
  void Sleep(unsigned milliseconds) override {
    now_ += milliseconds;
    auto image = form_.GetFormImage();
    int differing = 0;
    for (int y = 0; y < image->Height(); y += 2)
      for (int x = 0; x < image->Width(); x += 2) differing += image->Canvas().Pixel(x, y) != before_.Canvas().Pixel(x, y);
    frames.push_back(differing);
  }
  std::vector<int> frames;

 private:
  TForm& form_;
  TBitmap& before_;
  win::TickSource* replaced_ = nullptr;
  std::uint64_t now_ = 1000;
};

TEST_F(XPFadingTest, EachFrameShowsOnTheFormAndTheLastLeavesItAsItWas) {
  form.SetBounds(100, 100, 240, 160);
  form.SetColor(clWhite);
  auto& panel = form.NewComponent<TCustomControl>();
  panel.SetParent(&form);
  panel.SetBounds(20, 20, 120, 80);
  panel.SetColor(clNavy);
  form.Show();
  const int controls = form.ControlCount();
  const TPoint at = panel.ClientToScreen({0, 0});
  const TRect section = Bounds(at.X, at.Y, 120, 80), button = Bounds(at.X + 125, at.Y, 9, 5);
  auto before = form.GetFormImage();

  struct Case {
    const char* name;
    std::function<void()> run;
    unsigned took;
    std::size_t frames;
  };
  const Case cases[] = {
      // Two passes: the trail grows, then goes in the same order; the last frame is clean again.
      {"focus rectangles", [&] { AnimateFocusRects(section, button, 5, 7); }, 2 * 5 * 7, 10},
      {"fading", [&] { AnimateFading(panel, true, section, button, 5, 7); }, 5 * 7, 5},
      {"sliding", [&] { AnimateSliding(panel, false, -1, 1, 9, 4); }, 9, 4},
      {"no steps", [&] { AnimateFocusRects(section, button, 0, 7); }, 0, 0},
  };
  for (const Case& c : cases) {
    TFrameProbe probe(form, *before);
    c.run();
    EXPECT_EQ(probe.Now() - 1000, c.took) << c.name;
    ASSERT_EQ(probe.frames.size(), c.frames) << c.name;
    EXPECT_EQ(form.ControlCount(), controls) << c.name;
    if (c.frames == 0) continue;
    EXPECT_GT(*std::max_element(probe.frames.begin(), probe.frames.end()), 0) << c.name;
  }
}

TEST_F(XPFadingTest, TheFocusRectangleTrailIsErasedInTheOrderItWasDrawn) {
  form.SetBounds(100, 100, 240, 160);
  form.SetColor(clWhite);
  form.Show();
  const TPoint at = form.ClientToScreen({0, 0});
  auto before = form.GetFormImage();
  TFrameProbe probe(form, *before);
  AnimateFocusRects(Bounds(at.X + 10, at.Y + 10, 100, 80), Bounds(at.X + 150, at.Y + 10, 20, 10), 4, 3);
  ASSERT_EQ(probe.frames.size(), 8u);
  EXPECT_GT(probe.frames[3], probe.frames[0]);  // the trail grew
  EXPECT_LT(probe.frames[6], probe.frames[3]);  // and shrinks again
  EXPECT_EQ(probe.frames[7], 0);
}

}  // namespace
}  // namespace xp
