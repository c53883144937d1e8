/*
 * Checks how TRetryBlock repeats a failing operation: how many attempts it makes, what it does
 * between them, what it logs and what reaches the caller. A recording delay procedure replaces the
 * real wait, so the tests take no time and can compare the waits asked for.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/shared/RetryBlock.h"
#include "runtime/diagnostics/Exception.h"

namespace quenor::engine {
namespace {

class RetryBlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::SetLogCallback([this](std::string_view line) { logged.emplace_back(line); });
  }
  void TearDown() override { rt::SetLogCallback({}); }

  // Records each delay instead of sleeping.
  TRetryBlock::TDelayProc Clock() {
    return [this](int delay) { delays.push_back(delay); };
  }

  std::vector<std::string> logged;
  std::vector<int> delays;
};

TEST_F(RetryBlockTest, ThreeFailedAttemptsLogAndPropagateTheLastFailure) {
  int attempts = 0, reinitialised = 0;
  try {
    // The message carries the attempt number, which shows that the caller gets the third failure,
    // not the first.
    TRetryBlock::ExecuteOperation(
        "Copy package", 3, 250, [&] { throw rt::Exception("boom " + std::to_string(++attempts)); },
        [&] { ++reinitialised; }, Clock());
    FAIL();
  } catch (const rt::Exception& error) {
    EXPECT_EQ(error.Message(), "boom 3");
  }
  EXPECT_EQ(attempts, 3);
  // Delay and reinitialisation belong between attempts, so three attempts have two of each. The
  // number after "Retrying..." counts the attempts left: 2, then 1.
  EXPECT_EQ(reinitialised, 2);
  EXPECT_EQ(delays, (std::vector<int>{250, 250}));
  EXPECT_EQ(logged, (std::vector<std::string>{"Copy package|Exception|<clRed>boom 1<endcolor>", "Retrying... 2",
                                              "Copy package|Exception|<clRed>boom 2<endcolor>", "Retrying... 1",
                                              "Copy package|Exception|<clRed>boom 3<endcolor>",
                                              "Operation Copy package failed"}));
}

TEST_F(RetryBlockTest, ACountBelowTwoMeansOneAttempt) {
  // Zero and negative counts still run the operation once, with no delay and no "Retrying..."
  // line.
  for (int count : {1, 0, -5}) {
    int attempts = 0;
    logged.clear();
    EXPECT_THROW(TRetryBlock::ExecuteOperation(
                     "Op", count, 10, [&] { ++attempts, throw std::runtime_error("x"); }, {}, Clock()),
                 std::runtime_error)
        << count;
    EXPECT_EQ(attempts, 1) << count;
    EXPECT_EQ(logged, (std::vector<std::string>{"Op|runtime_error|<clRed>x<endcolor>", "Operation Op failed"}));
  }
  EXPECT_TRUE(delays.empty());
}

TEST_F(RetryBlockTest, SuccessOnTheSecondAttemptReturnsTheValue) {
  int attempts = 0;
  int value = TRetryBlock::ExecuteOperation(
      "Read", 5, 3000,
      [&] {
        if (++attempts == 1) throw rt::Exception("busy");
        return 42;
      },
      {}, Clock());
  EXPECT_EQ(value, 42);
  EXPECT_EQ(delays, (std::vector<int>{3000}));
  // One of five attempts is used up, so four are left. Success itself logs nothing.
  EXPECT_EQ(logged, (std::vector<std::string>{"Read|Exception|<clRed>busy<endcolor>", "Retrying... 4"}));
}

}  // namespace
}  // namespace quenor::engine
