/*
 * Checks the application's event loop: calls queued or synchronized from other threads run on the
 * main thread, which here is the thread running the tests. Calls wait in one queue until Run,
 * RunUntil or ProcessMessages takes them, so a test has to pump the loop before it looks at
 * results. The tests also cover nested loops, dropping an owner's calls, exceptions that leave a
 * call, and termination.
 */
#include "platform/app/EventLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/app/Timer.h"
#include "tests/support/MachineRootTest.h"
#include "tests/support/ScopedCommaLocale.h"

namespace app {
namespace {

class EventLoopTest : public ::testing::Test {
 protected:
  void SetUp() override { EventLoop::Create(); }
  void TearDown() override {
    // A test's handler may refer to its local variables, which are gone by now, so it is removed
    // before the remaining calls are run.
    EventLoop::SetExceptionHandler({});
    EventLoop::ProcessMessages();
  }
};

TEST_F(EventLoopTest, QueuedCallsFromSeveralThreadsRunOnTheMainThreadInOrder) {
  constexpr int kThreads = 4, kCalls = 50;
  std::vector<std::vector<int>> seen(kThreads);  // touched only on the main thread
  std::atomic<int> offMain = 0;
  int ran = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kCalls; ++i)
        EventLoop::Queue([&, t, i] {
          if (!EventLoop::IsMainThread()) ++offMain;
          // Plain vectors and a plain counter are enough, as they are touched by one thread; a
          // call run elsewhere would show in offMain.
          seen[t].push_back(i);
          ++ran;
        });
    });
  // Joining before the loop runs shows that Queue does not wait for the main thread; if it did,
  // this would hang.
  for (auto& thread : threads) thread.join();
  ASSERT_TRUE(EventLoop::RunUntil([&] { return ran == kThreads * kCalls; }));
  EXPECT_EQ(offMain, 0);
  for (const auto& calls : seen) {
    ASSERT_EQ(calls.size(), std::size_t{kCalls});
    // Order is promised within each thread; how the four threads interleave is left open.
    for (int i = 0; i < kCalls; ++i) EXPECT_EQ(calls[i], i);
  }
}

TEST_F(EventLoopTest, SynchronizeFromSeveralThreadsWaitsForTheMainThread) {
  constexpr int kThreads = 4;
  int total = 0;  // main thread only
  std::atomic<int> finished = 0;
  std::atomic<int> wrongThread = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      int answer = 0;
      EventLoop::Synchronize([&] {
        if (!EventLoop::IsMainThread()) ++wrongThread;
        total += t + 1;
        answer = total;
      });
      // Each call adds at least 1 to total, so an answer still 0 means the call had not run yet.
      if (answer == 0) ++wrongThread;  // the worker must see the result once Synchronize returns
      ++finished;
      // finished changes outside any queued call, so the loop has to be woken to test its
      // condition again.
      EventLoop::Wake();
    });
  // The loop must run before the joins: workers blocked in Synchronize need this thread to answer
  // them.
  EXPECT_TRUE(EventLoop::RunUntil([&] { return finished == kThreads; }));
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(total, 1 + 2 + 3 + 4);
  EXPECT_EQ(wrongThread, 0);
}

TEST_F(EventLoopTest, SynchronizeRaisesTheCallsExceptionInTheCaller) {
  std::string caught;
  std::atomic<bool> finished = false;
  std::thread worker([&] {
    try {
      EventLoop::Synchronize([] { throw std::runtime_error("disk full"); });
    } catch (const std::runtime_error& e) {
      caught = e.what();
    }
    finished = true;
    EventLoop::Wake();
  });
  EventLoop::RunUntil([&] { return finished.load(); });
  worker.join();
  EXPECT_EQ(caught, "disk full");
}

TEST_F(EventLoopTest, SynchronizeOnTheMainThreadRunsAtOnce) {
  bool ran = false;
  // Queuing and waiting here would hang, since the thread that waits is the one that runs the
  // queue.
  EventLoop::Synchronize([&] { ran = true; });
  EXPECT_TRUE(ran);
}

TEST_F(EventLoopTest, SynchronizeReachesAMainThreadWaitingInANestedLoop) {
  // The main thread sits in a nested loop inside a queued call (as a modal step does) while a worker
  // needs it; the worker's call ends the nested loop.
  bool nestedEnded = false;
  std::thread worker;
  EventLoop::Queue([&] {
    bool answered = false;
    worker = std::thread([&] { EventLoop::Synchronize([&] { answered = true; }); });
    // answered lives in this call's frame, and the nested loop keeps that frame alive until the
    // worker's call has set it.
    EventLoop::RunUntil([&] { return answered; });
    nestedEnded = true;
  });
  EventLoop::RunUntil([&] { return nestedEnded; });
  worker.join();
  EXPECT_TRUE(nestedEnded);
}

TEST_F(EventLoopTest, RemovingAnOwnersCallsDropsOnlyThose) {
  int ownerA = 0, ownerB = 0;
  std::vector<std::string> ran;
  // The thread is joined at once, so all four calls are waiting, in this order, before any is
  // removed.
  std::thread([&] {
    EventLoop::Queue([&] { ran.push_back("a1"); }, &ownerA);
    EventLoop::Queue([&] { ran.push_back("b1"); }, &ownerB);
    EventLoop::Queue([&] { ran.push_back("a2"); }, &ownerA);
    EventLoop::Queue([&] { ran.push_back("none"); });
  }).join();
  EventLoop::RemoveQueuedCalls(&ownerA);
  EventLoop::ProcessMessages();
  EXPECT_EQ(ran, (std::vector<std::string>{"b1", "none"}));
}

TEST_F(EventLoopTest, ACallDroppedFromInsideAnEarlierCallDoesNotRun) {
  int owner = 0;
  std::vector<int> ran;
  // The removal happens while ProcessMessages is already at work, so a call still waiting must be
  // dropped even then.
  EventLoop::Queue([&] {
    ran.push_back(1);
    EventLoop::RemoveQueuedCalls(&owner);
  });
  EventLoop::Queue([&] { ran.push_back(2); }, &owner);
  EventLoop::Queue([&] { ran.push_back(3); });
  EventLoop::ProcessMessages();
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

TEST_F(EventLoopTest, EscapingExceptionsOfQueuedCallsGoToTheHandler) {
  std::vector<std::string> handled;
  // The handler gets an exception pointer and rethrows it to read the message. The loop then goes
  // on to the next call.
  EventLoop::SetExceptionHandler([&](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      handled.push_back(e.what());
    }
  });
  bool after = false;
  EventLoop::Queue([] { throw std::runtime_error("queued failure"); });
  EventLoop::Queue([&] { after = true; });
  EventLoop::ProcessMessages();
  EXPECT_EQ(handled, (std::vector<std::string>{"queued failure"}));
  EXPECT_TRUE(after);
}

TEST_F(EventLoopTest, TerminateEndsRunAndNestedLoops) {
  // Asked before Run, it ends Run at once and is consumed there.
  EventLoop::Terminate();
  EventLoop::Run();
  EXPECT_FALSE(EventLoop::Terminated());

  bool nestedResult = true;
  EventLoop::Queue([&] {
    // This call runs inside the nested loop below. Its condition is never true, so only Terminate
    // can end it, and RunUntil tells that by returning false; the outer Run then ends too.
    EventLoop::Queue([] { EventLoop::Terminate(); });
    nestedResult = EventLoop::RunUntil([] { return false; });
  });
  EventLoop::Run();
  EXPECT_FALSE(nestedResult);

  std::thread([] { EventLoop::Terminate(); }).join();
  EventLoop::Run();
  EXPECT_FALSE(EventLoop::Terminated());
}

// Unlike EventLoopTest, this fixture adds no SetUp that calls Create, leaving that to the child
// process once its locale is set.
class EventLoopLocaleTest : public quenor::test::MachineRootTest {};

// Qt's application object takes LC_NUMERIC from the user's environment; the C library must go on writing
// "1.5" in a session whose language writes "1,5".
TEST_F(EventLoopLocaleTest, NumbersKeepTheCLocaleAfterTheApplicationStarts) {
  quenor::test::ScopedCommaLocale locale(Root() / "locale");
  if (!locale.Active()) GTEST_SKIP() << "localedef cannot make a test locale here";
  std::setlocale(LC_NUMERIC, "C");
  // A fresh process, so that this one makes the application object.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child exits with 0 only if snprintf wrote "1.5"; "1,5" gives 1 and fails the test.
  EXPECT_EXIT(
      {
        setenv("LC_ALL", "comma", 1);
        EventLoop::Create();
        char text[16];
        std::snprintf(text, sizeof text, "%g", 1.5);
        std::exit(std::string_view(text) == "1.5" ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace app
