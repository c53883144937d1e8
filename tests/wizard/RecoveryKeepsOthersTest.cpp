// A first installation stopped right after it saved its build record or later, then what others put into
// its folders meanwhile, then the setup started again unattended: the recovery takes only what the run
// made, and nothing a record found on disk names beyond the machine or at a special folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/installation/RunJournal.h"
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

// Another program of the user's put something else in the place of the stopped run's journal, or of its
// folder: the same command completes, never waiting on that or reading through a link, and what a link
// led to keeps its files and its mode.
TEST_F(RecoveryKeepsOthersTest, TheSameCommandCompletesWhateverStandsAtTheJournalsPlace) {
  const std::string theirs = std::string(kOutside) + "/runs";
  const struct {
    const char* name;
    std::function<void(const TRecoveryMachine&, const fs::path&)> pose;
    std::string reason;
  } cases[] = {
      {"a pipe", [](const TRecoveryMachine&, const fs::path& place) { ASSERT_EQ(::mkfifo(place.c_str(), 0600), 0); },
       "it is not a file"},
      {"a link to a device", [](const TRecoveryMachine&, const fs::path& place) { fs::create_symlink("/dev/zero", place); },
       "it is a link"},
      {"a folder", [](const TRecoveryMachine&, const fs::path& place) { fs::create_directories(place / "inner"); },
       "it is not a file"},
      {"its folder a link to a host folder",
       [&](const TRecoveryMachine& machine, const fs::path& place) {
         const fs::path folder = machine.Resolve(theirs);
         fs::create_directories(folder);
         std::ofstream(folder / place.filename()) << "theirs";
         fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
         fs::remove_all(place.parent_path());
         fs::create_directory_symlink(folder, place.parent_path());
       },
       "its folder is a link or a file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const TRecoveryMachine machine;
    const std::string stopped = StopFirstInstall(machine, kRecoveryStops.front());
    ASSERT_NE(stopped, "") << Log();
    const fs::path place = engine::TRunJournal::PlaceOf(stopped);
    fs::remove(place);
    c.pose(machine, place);
    const auto host = [&] {
      const fs::path folder = machine.Resolve(theirs);
      return std::pair(machine.Snapshot({theirs + "/" + place.filename().string()}),
                       fs::exists(folder) ? fs::status(folder).permissions() : fs::perms::none);
    };
    const auto before = host();

    const auto run = RunProgram({DemoSetup(1), "-UI:None"});
    EXPECT_EQ(run.ExitCode, 0) << run.Output << Log();
    EXPECT_THAT(Log(), HasSubstr("Not reading the journal of the run " + place.filename().string() + ": " + c.reason));
    EXPECT_EQ(host(), before);
    machine.RemoveOutside();
  }
}

}  // namespace
}  // namespace quenor::wizard::test
