#include "platform/app/ManualClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/app/Timer.h"

namespace app {
namespace {

class ManualClockTest : public ::testing::Test {
 protected:
  void SetUp() override { EventLoop::Create(); }
  ManualClock clock;
  std::string fired;  // which timer fired at what time, in order

  std::unique_ptr<Timer> Start(char name, unsigned interval, bool oneShot = false) {
    auto timer = std::make_unique<Timer>();
    timer->SetOnTimer([this, name] { fired += name + std::to_string(clock.Now() - 1'000'000) + " "; });
    timer->SetInterval(interval);
    timer->SetOneShot(oneShot);
    timer->SetEnabled(true);
    return timer;
  }
};

TEST_F(ManualClockTest, AdvanceFiresDueTimersInOrderEachAtItsMoment) {
  auto a = Start('a', 300);
  auto b = Start('b', 200);
  auto once = Start('o', 200, true);
  clock.Advance(199);
  EXPECT_EQ(fired, "");
  clock.Advance(501);  // to 700
  EXPECT_EQ(fired, "b200 o200 a300 b400 a600 b600 ");
  EXPECT_EQ(win::GetTickCount64(), 1'000'700u);
  EXPECT_FALSE(once->Enabled());
}

TEST_F(ManualClockTest, StoppedRestartedAndDestroyedTimers) {
  auto a = Start('a', 100);
  auto b = Start('b', 100);
  // b's event stops a and restarts itself with a longer interval; then it destroys itself.
  b->SetOnTimer([&] {
    fired += "b" + std::to_string(clock.Now() - 1'000'000) + " ";
    if (a) a.reset();
    if (b->Interval() == 100) {
      b->SetInterval(250);
    } else {
      b.reset();
    }
  });
  clock.Advance(1000);
  // a fired at 100 before b (started first); b restarted at 100 fires at 350 and then is gone.
  EXPECT_EQ(fired, "a100 b100 b350 ");
}

TEST_F(ManualClockTest, SleepMovesTimeWithoutFiringUntilTheNextAdvance) {
  auto a = Start('a', 100);
  win::Sleep(250);
  EXPECT_EQ(win::GetTickCount64(), 1'000'250u);
  EXPECT_EQ(fired, "");
  clock.Advance(100);  // overdue: fires once at once, then keeps its period from there
  EXPECT_EQ(fired, "a250 a350 ");
}

TEST(ManualClockInstall, TheHostClockReturnsWhenTheManualOneGoes) {
  {
    ManualClock clock(5);
    EXPECT_EQ(win::GetTickCount64(), 5u);
    EXPECT_THROW(ManualClock second, std::logic_error);
  }
  EXPECT_EQ(ManualClock::Current(), nullptr);
  EXPECT_GT(win::GetTickCount64(), 5u);
}

}  // namespace
}  // namespace app
