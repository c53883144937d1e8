// The installer's start-up in this process on the demo setup, with a whole run of the real installer made to
// happen while this one stands between its first look at the machine and the single-instance guard, as a
// second start beside a first one meets it: what this run then works on is what the other left, never what
// it saw before, and another run's files are never taken for a stranger's.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/shared/QuenorInstallation.h"
#include "runtime/diagnostics/Logger.h"
#include "tests/support/ProgramRuns.h"
#include "tests/wizard/DemoSetup.h"
#include "tests/wizard/InstallerFormTest.h"
#include "tests/wizard/ProductPlaces.h"

namespace quenor::wizard::test {
namespace {

using quenor::test::RunProgram;
using quenor::test::TProgramRun;


class RunBeforeTheGuardTest : public InstallerFormTest {
 protected:
  // Creates the window of a run unattended on the setup of Build; Other runs to its end as this run begins
  // its user interface, which comes after the machine was looked at and before the guard is taken.
  TInstallerForm& StartMeeting(int Build, std::vector<std::string> Arguments, const std::vector<std::string>& Other) {
    Arguments.insert(Arguments.begin(), {"-RunAsInvoker", "-DebugSetup:" + DemoSetup(Build), "-UI:None"});
    rt::SetLogCallback([this, Other](std::string_view line) {
      if (line == "Initializing user interface" && other_.ExitCode < 0) other_ = RunProgram(Other);
    });
    form_ = std::make_unique<TInstallerForm>(TInstallerStart{Arguments, "QuenorInstaller", false, true});
    services_.SetParentWindow(form_.get());
    form_->FormCreate();
    rt::SetLogCallback(nullptr);
    EXPECT_EQ(other_.ExitCode, 0) << other_.Output;
    return *form_;
  }
  static std::string Install(int Build, const std::vector<std::string>& Arguments = {}) {
    std::vector<std::string> run{DemoSetup(Build), "-UI:None"};
    run.insert(run.end(), Arguments.begin(), Arguments.end());
    const TProgramRun done = RunProgram(run);
    EXPECT_EQ(done.ExitCode, 0) << done.Output;
    return InstalledID();
  }
  static std::string InstalledID() {
    const auto build = engine::FindInstallationByFolder(kDefaultPrograms);
    return build ? build->UniqueID : std::string();
  }

  TProgramRun other_;
};

// Two first installs started together: the later one finds the product the other has just put there and
// updates it, where it named that product's files as a stranger's in its folder.
TEST_F(RunBeforeTheGuardTest, AnInstallThatMeetsAFirstInstallUpdatesWhatItInstalled) {
  TInstallerForm& form = StartMeeting(1, {}, {DemoSetup(1), "-UI:None"});
  TInstallationData& data = *form.Data();
  EXPECT_EQ(data.UnattendedFailure().Reason(), "");
  ASSERT_EQ(data.InstallMode(), TInstallMode::imUpdate);
  ASSERT_NE(data.Installation(), nullptr);
  EXPECT_EQ(data.Installation()->UniqueID, InstalledID());
  std::string refusal;
  EXPECT_TRUE(data.InstallManager().CanInstall(refusal)) << refusal;
}

TEST_F(RunBeforeTheGuardTest, AnUpdateThatMeetsAnotherUpdateWorksOnTheBuildItLeft) {
  const std::string id = Install(1);
  ASSERT_NE(id, "");
  const std::vector<std::string> update{"-Update", "-UniqueID:" + id};
  std::vector<std::string> other{DemoSetup(2), "-UI:None"};
  other.insert(other.end(), update.begin(), update.end());
  TInstallerForm& form = StartMeeting(2, update, other);
  TInstallationData& data = *form.Data();
  EXPECT_EQ(data.UnattendedFailure().Reason(), "");
  ASSERT_NE(data.Installation(), nullptr);
  EXPECT_EQ(data.Installation()->VersionDisplayString, "24.1.0.2");
  EXPECT_EQ(data.InstallManager().SchemaOld().Settings().GetProductFullVersion(), "24.1.0.2");
}

TEST_F(RunBeforeTheGuardTest, ARemovalThatMeetsAnotherRemovalFindsNothingLeftToRemove) {
  const std::string id = Install(1);
  ASSERT_NE(id, "");
  TInstallerForm& form = StartMeeting(1, {"-Uninstall", "-UniqueID:" + id},
                                      {DemoSetup(1), "-UI:None", "-Uninstall", "-UniqueID:" + id});
  EXPECT_EQ(form.Data()->UnattendedFailure().Reason(), "Cannot find Quenor Studio installation.");
  EXPECT_EQ(form.Data()->Installation(), nullptr);
}

}  // namespace
}  // namespace quenor::wizard::test
