/*
 * Runs Timer objects on an event loop and counts their events. SetUp creates the loop, each test
 * starts its timers, and RunUntil then runs events until its condition holds. To show that a timer
 * stays silent, a test needs a second, repeating timer: its ticks keep the loop going and end the
 * wait.
 */
#include "platform/app/Timer.h"

#include <gtest/gtest.h>

#include <memory>

namespace app {
namespace {

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override { EventLoop::Create(); }
};

TEST_F(TimerTest, ANestedLoopEndsWhenAOneShotTimerFires) {
  int fired = 0;
  Timer timer([&] { ++fired; });
  timer.SetInterval(5);
  timer.SetOneShot(true);
  timer.SetEnabled(true);
  EXPECT_TRUE(EventLoop::RunUntil([&] { return fired > 0; }));
  EXPECT_FALSE(timer.Enabled());
  // A second, repeating timer keeps the loop going long enough to show the first does not fire again.
  int ticks = 0;
  Timer other([&] { ++ticks; });
  other.SetInterval(1);
  other.SetEnabled(true);
  EventLoop::RunUntil([&] { return ticks == 10; });
  EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, ARepeatingTimerFiresUntilDisabled) {
  int fired = 0;
  Timer timer;
  timer.SetOnTimer([&] {
    if (++fired == 5) timer.SetEnabled(false);
  });
  timer.SetInterval(1);
  timer.SetEnabled(true);
  // Twenty ticks at the same interval leave time for a sixth event to show up if disabling had not
  // worked.
  int ticks = 0;
  Timer watcher([&] { ++ticks; });
  watcher.SetInterval(1);
  watcher.SetEnabled(true);
  EventLoop::RunUntil([&] { return ticks == 20; });
  EXPECT_EQ(fired, 5);
}

TEST_F(TimerTest, IntervalZeroOrDisabledNeverFires) {
  int fired = 0;
  Timer zero([&] { ++fired; });
  // Enabled but without an interval; the timer below is the reverse, with an interval but never
  // enabled.
  zero.SetInterval(0);
  zero.SetEnabled(true);
  Timer off([&] { ++fired; });
  off.SetInterval(1);
  int ticks = 0;
  Timer watcher([&] { ++ticks; });
  watcher.SetInterval(1);
  watcher.SetEnabled(true);
  EventLoop::RunUntil([&] { return ticks == 5; });
  EXPECT_EQ(fired, 0);
}

TEST_F(TimerTest, ATimerMayBeDestroyedInItsOwnEvent) {
  int fired = 0;
  auto timer = std::make_unique<Timer>();
  timer->SetOnTimer([&] {
    ++fired;
    // Counted first, because this destroys the timer whose event is still running.
    timer.reset();
  });
  timer->SetInterval(1);
  timer->SetEnabled(true);
  EXPECT_TRUE(EventLoop::RunUntil([&] { return timer == nullptr; }));
  EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, DisableAllStopsOnlyTheOwnersTimers) {
  // Just an address to tag the timer with; its value plays no part.
  int owner = 0;
  int ownedTicks = 0, otherTicks = 0;
  Timer owned([&] { ++ownedTicks; }, &owner);
  Timer other([&] { ++otherTicks; });
  for (Timer* timer : {&owned, &other}) {
    timer->SetInterval(1);
    timer->SetEnabled(true);
  }
  // Called before the loop runs, so the owned timer has had no chance to tick and its count must
  // be exactly 0.
  Timer::DisableAll(&owner);
  EventLoop::RunUntil([&] { return otherTicks == 5; });
  EXPECT_FALSE(owned.Enabled());
  EXPECT_EQ(ownedTicks, 0);
}

}  // namespace
}  // namespace app
