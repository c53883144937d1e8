/*
 * Runs forty jobs through TJobsAhead under several thread counts, then walks them in order.
 * WaitFor must answer true just for jobs that ran to their end, and the per-job counters show that
 * none ran twice.
 */
#include "engine/installation/JobsAhead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>

namespace quenor::engine {
namespace {

TEST(JobsAheadTest, EachJobRunsOnceAndTheWalkSeesWhichRan) {
  struct Case {
    const char* title;
    unsigned threads;
    int throwsAt;   // -1: none
    int stopsFrom;  // the first job Stop refuses; -1: never
  } cases[] = {
      {"one thread", 1, -1, -1},
      {"several threads", 4, -1, -1},
      {"more threads than jobs", 64, -1, -1},
      {"a job that throws", 3, 17, -1},
      {"stopped halfway", 1, -1, 20},
  };
  constexpr std::size_t kJobs = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    auto runs = std::make_unique<std::atomic<int>[]>(kJobs);
    std::atomic<int> asked{0};
    TJobsAhead jobs(
        kJobs, c.threads,
        [&](std::size_t i) {
          // Throwing before the increment leaves job 17's counter at 0, matching the false WaitFor
          // must give for it.
          if (static_cast<int>(i) == c.throwsAt) throw std::runtime_error("fails");
          ++runs[i];
        },
        [&] { return c.stopsFrom >= 0 && asked++ >= c.stopsFrom; });
    for (std::size_t i = 0; i < kJobs; ++i) {
      const bool stopped = c.stopsFrom >= 0 && static_cast<int>(i) >= c.stopsFrom;
      const bool expected = static_cast<int>(i) != c.throwsAt && !stopped;
      EXPECT_EQ(jobs.WaitFor(i), expected) << i;
      EXPECT_EQ(runs[i].load(), expected ? 1 : 0) << i;
    }
    EXPECT_FALSE(jobs.WaitFor(kJobs));
    // Once stopped, no job asks again.
    if (c.stopsFrom >= 0) {
      // Asks 0 to 19 let a job run and the next one refuses, so the count ends at 21.
      EXPECT_EQ(asked.load(), c.stopsFrom + 1);
    }
  }
}

}  // namespace
}  // namespace quenor::engine
