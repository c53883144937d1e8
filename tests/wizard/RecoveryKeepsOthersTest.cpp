// A first installation stopped right after it saved its build record, then what others put into its
// folders meanwhile, then the setup started again unattended: the recovery takes only what the run made,
// and nothing a record found on disk names beyond the machine or at a special folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/MachineRootTest.h"
#include "tests/support/ProgramRuns.h"
#include "tests/wizard/DemoSetup.h"
#include "tests/wizard/RecoveryCases.h"

namespace quenor::wizard::test {
namespace {

namespace fs = std::filesystem;
using quenor::test::RunProgram;
using ::testing::HasSubstr;

class RecoveryKeepsOthersTest : public quenor::test::MachineRootTest {
 protected:
  std::string Log() const { return fs::exists(Host(kRecoveryLog)) ? ReadFile(kRecoveryLog) : std::string(); }
};

TEST_F(RecoveryKeepsOthersTest, AnUnattendedStartTakesOnlyWhatTheStoppedRunMade) {
  for (const TRecoveryCase& c : RecoveryMachines()) {
    SCOPED_TRACE(c.Name);
    TearDown();
    SetUp();
    const TRecoveryMachine machine;
    const std::string stopped = machine.StopFirstInstallAfterItsRecord();
    ASSERT_NE(stopped, "") << Log();
    c.Pose(machine);
    const auto kept = machine.Snapshot(c.Kept);

    RunProgram({DemoSetup(1), "-UI:None"});
    EXPECT_THAT(Log(), HasSubstr("No build was installed before the run: removing what it left"));
    for (const auto& line : c.Logged) EXPECT_THAT(Log(), HasSubstr(machine.Resolve(line)));
    EXPECT_EQ(machine.Snapshot(c.Kept), kept) << Log();
    EXPECT_FALSE(machine.RecordExists(stopped)) << Log();
    machine.RemoveOutside();
  }
}

}  // namespace
}  // namespace quenor::wizard::test
