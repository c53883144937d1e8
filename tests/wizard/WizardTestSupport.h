#pragma once
// Shared by the wizard's tests: a machine of its own, the GUI application offscreen, the log caught,
// a clock that the test moves, and helpers to make a theme folder.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/MachineRootTest.h"
#include "wizard/utils/WizardTiming.h"

namespace quenor::wizard::test {

// Time stands still unless a test advances it; Sleep advances it (from any thread).
class TTestTiming : public TWizardTiming {
 public:
  std::uint64_t TickCount() override { return ticks_.load(); }
  win::TDateTime Now() override { return kEpoch + static_cast<double>(ticks_.load()) / 86'400'000.0; }
  void Sleep(std::uint32_t milliseconds) override {
    slept_ += milliseconds;
    ticks_ += milliseconds;
  }
  int Random(int) override { return 0; }
  void Advance(std::uint64_t milliseconds) { ticks_ += milliseconds; }
  std::uint64_t Slept() const { return slept_.load(); }

 private:
  static constexpr win::TDateTime kEpoch = 46000;
  std::atomic<std::uint64_t> ticks_{1'000'000};
  std::atomic<std::uint64_t> slept_{0};
};

class WizardTest : public quenor::test::MachineRootTest {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  std::vector<std::string> Logged();
  // A theme folder with these files (name, content) under the machine's C:\Payload\Theme.
  std::string MakeTheme(const std::vector<std::pair<std::string, std::string>>& files);
  // A PNG of one colour (RGB or, with alpha, RGBA) at the host path.
  static void WritePng(const std::filesystem::path& file, int width, int height, unsigned rgb, bool alpha);

  TTestTiming timing;

 private:
  std::mutex logLock_;
  std::vector<std::string> logged_;
};

}  // namespace quenor::wizard::test
