// The installer program runs the framework's start-up: a failure that reaches its message loop is split
// as the framework splits it, an ordinary one into the "Error" box (in test mode its line, and the run
// ends), an internal fault into the log alone while the run goes on; offscreen and on a virtual display.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "tests/support/MachineRootTest.h"
#include "tests/support/ProgramRuns.h"
#include "tests/support/VirtualDisplay.h"
#include "tests/wizard/DemoSetup.h"
#include "tests/wizard/ProductPlaces.h"

namespace quenor::wizard::test {
namespace {

using quenor::test::RunProgram;
using quenor::test::TProgramRun;
using ::testing::HasSubstr;
using ::testing::Not;

struct TFaultCase {
  const char* Name;
  const char* Step;  // QUENOR_FAULT_AT_STEP
  int ExitCode;
  const char* Said;     // on the console
  const char* Logged;   // in the log
  const char* Unsaid;   // nowhere on the console
};

class FrameworkStartupTest : public quenor::test::MachineRootTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FrameworkStartupTest, FailuresReachingTheLoopAreShownOrOnlyReported) {
  auto place = quenor::test::DrawingPlace(GetParam());
  if (GetParam() && !place.Display) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_TRUE(!place.Display || !place.Display->Name().empty()) << "Xvfb did not start";
  auto& environment = place.Environment;
  // The ready page goes Next by itself in an automatic installation with its window; the status timer
  // ticks all along.
  const TFaultCase cases[] = {
      {"ordinary-on-next", "wizard-next", 1, "ShowDialogWithCaption withError Fault raised at step wizard-next",
       "ERROR: Fault raised at step wizard-next", "Running modal dialog"},
      {"internal-on-the-timer", "wizard-status:internal", 0, "", "Internal fault|Fault raised at step wizard-status",
       "ShowDialogWithCaption"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    environment["QUENOR_FAULT_AT_STEP"] = c.Step;
    const TProgramRun run = RunProgram({DemoSetup(1), "-AutoInstall", "-UI:Full", "-TestMode"}, environment);
    EXPECT_EQ(run.ExitCode, c.ExitCode) << run.Output;
    EXPECT_THAT(run.Output, HasSubstr(c.Said));
    EXPECT_THAT(run.Output, Not(HasSubstr(c.Unsaid)));
    EXPECT_THAT(ReadFile(kInstallerLog), HasSubstr(c.Logged));
  }
}

INSTANTIATE_TEST_SUITE_P(Displays, FrameworkStartupTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Xvfb" : "Offscreen"); });

}  // namespace
}  // namespace quenor::wizard::test
