// The download speedometer on the test clock, and taskbar progress through a recording stand-in.
#include <cstdint>
#include <vector>

#include "tests/wizard/WizardTestSupport.h"
#include "wizard/download/Speedometer.h"
#include "wizard/download/Win7Taskbar.h"
#include "wizard/utils/WizardTiming.h"

namespace quenor::wizard::test {
namespace {

class SpeedometerTest : public WizardTest {};

TEST_F(SpeedometerTest, RunningAverageForThreeSecondsThenTheMeanOfTheLastTwoWindows) {
  TSpeedometer meter;
  meter.AddBytes(500);  // before the start: ignored
  meter.Start();
  EXPECT_EQ(meter.AverageSpeed(), 0);  // no time has passed: no division
  EXPECT_EQ(meter.ActualSpeed(), 0);
  clock.Advance(1000);
  meter.AddBytes(3000);
  meter.AddBytes(0);
  meter.AddBytes(-5);
  EXPECT_EQ(meter.ActualSpeed(), 3000);
  clock.Advance(2001);  // 3001 ms: the first window closes
  meter.AddBytes(3003);
  EXPECT_EQ(meter.ActualSpeed(), 2500);  // (2000 + 3000) / 2: the window and the last running average
  clock.Advance(4000);
  meter.AddBytes(16000);
  EXPECT_EQ(meter.ActualSpeed(), 3000);  // (2000 + 4000) / 2
  EXPECT_EQ(meter.TotalBytes(), 22003);
  EXPECT_EQ(meter.ElapsedTimeMs(), 7001);
  EXPECT_EQ(meter.AverageSpeed(), 3143);  // 22003 bytes in 7.001 s

  meter.Stop();
  clock.Advance(5000);
  meter.AddBytes(100000);  // after the stop: ignored
  EXPECT_EQ(meter.TotalBytes(), 22003);
  EXPECT_EQ(meter.ElapsedTimeMs(), 7001);
  EXPECT_EQ(meter.ActualSpeed(), 0);
  EXPECT_FALSE(meter.IsRunning());
  EXPECT_NEAR((meter.StopTime() - meter.StartTime()) * 86'400'000.0, 7001, 1);

  meter.Start();  // a new transfer starts from nothing
  EXPECT_EQ(meter.TotalBytes(), 0);
  clock.Advance(2000);
  meter.AddBytes(5);
  EXPECT_EQ(meter.AverageSpeed(), 2);  // 2.5 rounds to even
  meter.Start();  // already running: nothing changes
  EXPECT_EQ(meter.TotalBytes(), 5);
}

// The wizard's wall clock follows the tick clock from its first reading on; a clock installed afterwards may
// stand before that reading and still measures forwards.
TEST(SpeedometerClock, AClockStandingBeforeTheFirstReadingStillMeasuresTheTransfer) {
  {
    app::ManualClock late(std::uint64_t{1} << 40);
    WizardTiming().Now();
  }
  app::ManualClock clock(0);
  TSpeedometer meter;
  meter.Start();
  clock.Advance(1500);
  meter.Stop();
  EXPECT_NEAR((meter.StopTime() - meter.StartTime()) * 86'400'000.0, 1500, 1);
}

TEST(Win7Taskbar, StatesAndValuesReachTheListAndWithoutOneNothingHappens) {
  ASSERT_EQ(TWin7Taskbar::TaskbarList(), nullptr);
  TWin7Taskbar::SetProgressState(nullptr, TtbpFlag::tbpfError);  // silent without a list
  TWin7Taskbar::SetProgressValue(nullptr, 1, 2);
  TRecordingTaskbar list;
  TWin7Taskbar::SetTaskbarList(&list);
  for (TtbpFlag flag : {TtbpFlag::tbpfNoProgress, TtbpFlag::tbpfIndeterminate, TtbpFlag::tbpfNormal, TtbpFlag::tbpfError,
                        TtbpFlag::tbpfPaused})
    TWin7Taskbar::SetProgressState(nullptr, flag);
  TWin7Taskbar::SetProgressValue(nullptr, 3, 4);
  TWin7Taskbar::SetTaskbarList(nullptr);
  EXPECT_EQ(list.states, (std::vector<std::uint32_t>{0, 1, 2, 4, 8}));
  EXPECT_EQ(list.values, (std::vector<std::uint64_t>{750}));
}

}  // namespace
}  // namespace quenor::wizard::test
