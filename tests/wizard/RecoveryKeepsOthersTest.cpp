// A first installation stopped right after it saved its build record or later, then what others put into
// its folders meanwhile, then the setup started again unattended: the recovery takes only what the run
// made, and nothing a record found on disk names beyond the machine or at a special folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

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
  static void TearDownTestSuite() {
    std::error_code ec;
    for (const auto& [step, stopped] : stopped_) fs::remove_all(stopped.Machine, ec);
    stopped_.clear();
  }
  std::string Log() const { return fs::exists(Host(kInstallerLog)) ? ReadFile(kInstallerLog) : std::string(); }
  // The stopped build's unique ID. The first call for a step stops the installation there on this
  // machine; later ones copy that machine, each as it was when the run stopped, and spare an installer
  // start per case.
  std::string StopFirstInstall(const TRecoveryMachine& machine, const std::string& step) {
    if (const auto found = stopped_.find(step); found != stopped_.end()) {
      fs::copy(found->second.Machine, Root(), fs::copy_options::recursive | fs::copy_options::copy_symlinks);
      return found->second.ID;
    }
    const std::string id = machine.StopFirstInstallAt(step);
    if (id.empty()) return id;
    const fs::path stopped = Root().string() + "-stopped-" + step;
    fs::copy(Root(), stopped, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    stopped_[step] = {stopped, id};
    return id;
  }

 private:
  struct TStopped {
    fs::path Machine;
    std::string ID;
  };
  static inline std::map<std::string, TStopped> stopped_;
};

TEST_F(RecoveryKeepsOthersTest, AnUnattendedStartTakesOnlyWhatTheStoppedRunMade) {
  for (const std::string& step : kRecoveryStops)
    for (const TRecoveryCase& c : RecoveryMachines()) {
      // A forged record names the same folders whatever the run had made in its own.
      if (c.Name.starts_with("a forged") && step != kRecoveryStops.front()) continue;
      SCOPED_TRACE("stopped at " + step + ": " + c.Name);
      TearDown();
      SetUp();
      const TRecoveryMachine machine;
      const std::string stopped = StopFirstInstall(machine, step);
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
