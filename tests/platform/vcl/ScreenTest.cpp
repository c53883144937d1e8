/*
 * Tests the shared screen object and the timer component. The screen tests replace the monitor
 * list and the resolution and then read back what follows from them: work areas, the monitor
 * nearest to a point or rectangle, font heights and the list of living forms. Because that object
 * outlives each test, the fixture puts one default monitor and 96 pixels per inch back afterwards.
 * The timer tests run the event loop until a condition holds, since timers fire only from there.
 */
#include "platform/vcl/forms/TScreen.h"

#include <gtest/gtest.h>

#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/graphics/TFont.h"
#include "platform/vcl/controls/TTimer.h"
#include "tests/platform/vcl/TestControls.h"

namespace vcl::test {
namespace {

class ScreenTest : public VclTest {
 protected:
  void TearDown() override {
    Screen().SetMonitors({TMonitor{0, true, Bounds(0, 0, 1920, 1080), Bounds(0, 0, 1920, 1080), 96}});
    Screen().SetPixelsPerInch(96);
  }
};

TEST_F(ScreenTest, MonitorsAndWorkAreas) {
  EXPECT_EQ(Screen().MonitorCount(), 1);
  EXPECT_EQ(Screen().PixelsPerInch(), 96);
  // Both monitors are passed with number 0, yet the primary one is reported as 1 below: the
  // numbers follow the position in the list. The first lies left of the primary, so its
  // coordinates are negative.
  Screen().SetMonitors({
      TMonitor{0, false, Bounds(-1280, 56, 1280, 1024), Bounds(-1280, 56, 1280, 1024), 96},
      TMonitor{0, true, Bounds(0, 0, 1920, 1080), Bounds(0, 0, 1920, 1040), 144},
  });
  EXPECT_EQ(Screen().PrimaryMonitor().MonitorNum, 1);
  EXPECT_EQ(Screen().Width(), 1920);
  EXPECT_EQ(Screen().WorkAreaRect(), Bounds(0, 0, 1920, 1040));
  EXPECT_EQ(Screen().DesktopRect(), Rect(-1280, 0, 1920, 1080));
  struct Case {
    TPoint point;
    // A point outside every monitor goes to the nearest. (-640, 10) lies 46 pixels above the left
    // monitor, whose top is at 56, but 640 pixels from the primary.
    int monitor;
  } points[] = {{{-10, 500}, 0}, {{10, 500}, 1}, {{-640, 10}, 0}, {{5000, -50}, 1}, {{-2000, 600}, 0}};
  for (const auto& test : points)
    EXPECT_EQ(Screen().MonitorFromPoint(test.point).MonitorNum, test.monitor) << test.point.X << "," << test.point.Y;
  // The larger overlap decides: this rectangle spans -300 to 100, with 300 columns on the left
  // monitor and 100 on the primary. The next one has the proportions reversed, and the last
  // touches neither and goes to the nearest.
  EXPECT_EQ(Screen().MonitorFromRect(Bounds(-300, 100, 400, 300)).MonitorNum, 0);
  EXPECT_EQ(Screen().MonitorFromRect(Bounds(-100, 100, 400, 300)).MonitorNum, 1);
  EXPECT_EQ(Screen().MonitorFromRect(Bounds(4000, 0, 10, 10)).MonitorNum, 1);
  EXPECT_THROW(Screen().SetMonitors({}), std::invalid_argument);
}

TEST_F(ScreenTest, FontsMeasureInTheScreensResolution) {
  TFont atDefault;
  // A negative height is the character height in pixels: 12 x 72 / 96 = 9 points. At 144 pixels
  // per inch 9 points need 9 x 144 / 72 = 18 pixels.
  atDefault.SetHeight(-12);
  EXPECT_EQ(atDefault.Size(), 9);
  Screen().SetPixelsPerInch(144);
  TFont large;
  large.SetSize(9);
  EXPECT_EQ(large.Height(), -18);
  large.Assign(atDefault);  // the point size is kept between resolutions
  EXPECT_EQ(large.Height(), -18);
  EXPECT_EQ(large.Size(), 9);
}

TEST_F(ScreenTest, FormsAreListedWhileTheyExist) {
  // Other forms may already exist, so the test compares with the count at the start; a new form is
  // added at the end, at index before.
  int before = Screen().FormCount();
  {
    TForm form;
    ASSERT_EQ(Screen().FormCount(), before + 1);
    EXPECT_EQ(Screen().Forms(before), &form);
  }
  EXPECT_EQ(Screen().FormCount(), before);
}

class TTimerTest : public VclTest {};

TEST_F(TTimerTest, FiresOnlyWhenEnabledWithAnIntervalAndAHandler) {
  TComponent owner;
  int fired = 0, ticks = 0;
  auto& idle = owner.NewComponent<TTimer>();  // enabled, 1000 ms, but no handler
  EXPECT_TRUE(idle.Enabled());
  EXPECT_EQ(idle.Interval(), 1000u);
  auto& zero = owner.NewComponent<TTimer>();
  zero.SetInterval(0);
  zero.SetOnTimer([&](TObject*) { ++fired; });
  auto& off = owner.NewComponent<TTimer>();
  off.SetEnabled(false);
  off.SetInterval(1);
  off.SetOnTimer([&](TObject*) { ++fired; });
  // This timer serves as the clock: after its five ticks of 1 ms, the disabled timer with the same
  // interval would have had time to fire as well.
  auto& watch = owner.NewComponent<TTimer>();
  watch.SetInterval(1);
  watch.SetOnTimer([&](TObject* sender) {
    EXPECT_EQ(sender, &watch);
    ++ticks;
  });
  app::EventLoop::RunUntil([&] { return ticks == 5; });
  EXPECT_EQ(fired, 0);
}

TEST_F(TTimerTest, ATimerGoesWithItsOwnerEvenFromItsOwnEvent) {
  auto owner = std::make_unique<TComponent>();
  int fired = 0;
  auto& timer = owner->NewComponent<TTimer>();
  timer.SetInterval(1);
  timer.SetOnTimer([&](TObject*) {
    ++fired;
    // Destroys the timer while its own handler is running. From here on the reference timer is
    // dangling, so the rest of the test looks only at owner and fired.
    owner.reset();
  });
  EXPECT_TRUE(app::EventLoop::RunUntil([&] { return owner == nullptr; }));
  EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace vcl::test
