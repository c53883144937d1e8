// The install worker's file writers: work handed over to lanes runs beside each other, and its outcomes
// come back in the order it was handed over, failures included.
#include "engine/installation/FileWriters.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <stdexcept>

namespace quenor::engine {
namespace {

TEST(FileWritersTest, OutcomesComeBackInTheOrderHandedOverWhateverOrderTheyFinish) {
  std::latch release(1);
  std::latch secondDone(1);
  std::atomic<int> finished = 0;
  {
    TFileWriters writers(2, 1 << 20);
    // The first piece waits in its lane while the second, in the other lane, finishes.
    writers.Post(
        [&] {
          release.wait();
          throw std::runtime_error("first failed");
        },
        100, 0);
    writers.Post([&] { secondDone.count_down(); }, 2000, 1);
    writers.Post([&] { ++finished; }, 100, 0);
    secondDone.wait();
    std::exception_ptr failure;
    EXPECT_FALSE(writers.TakeOldest(false, failure));
    release.count_down();
    ASSERT_TRUE(writers.TakeOldest(true, failure));
    ASSERT_TRUE(failure);
    try {
      std::rethrow_exception(failure);
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "first failed");
    }
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(writers.TakeOldest(true, failure));
      EXPECT_FALSE(failure);
    }
    EXPECT_FALSE(writers.TakeOldest(true, failure));
    // Work handed over and never taken back still runs before the writers end.
    for (int i = 0; i < 50; ++i) writers.Post([&] { ++finished; }, 10, static_cast<std::size_t>(i));
  }
  EXPECT_EQ(finished, 51);
}

}  // namespace
}  // namespace quenor::engine
