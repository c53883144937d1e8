// The recovery of RecoveryCases.h at a windowed start: the start recovers before any page shows, the
// welcome page then shows, and the user leaves; what others keep in the folders is all still there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "runtime/diagnostics/LogFileName.h"
#include "tests/wizard/DemoSetup.h"
#include "tests/wizard/RecoveryCases.h"
#include "tests/wizard/WalkSupport.h"

namespace quenor::wizard::test {
namespace {

using ::testing::HasSubstr;

TWizardWalk MakeRecoveryWalk(const TRecoveryCase& Case, int Number) {
  struct TState {
    std::string Stopped;
    std::map<std::string, std::string> Kept;
    std::string Log;
  };
  auto state = std::make_shared<TState>();
  TWizardWalk walk;
  walk.Name = "recovery-keeps-others-" + std::to_string(Number);
  walk.Start = [state, &Case](const TWalkMachine&) {
    const TRecoveryMachine machine;
    state->Stopped = machine.StopFirstInstallAt("record-saved");
    EXPECT_NE(state->Stopped, "") << Case.Name;
    Case.Pose(machine);
    state->Kept = machine.Snapshot(Case.Kept);
    return std::vector<std::string>{"-DebugSetup:" + DemoSetup(1)};
  };
  // The program's log is named while it runs; the welcome page closes without the exit question.
  walk.Steps = {{"welcome", "TWizardPageMain", [](TWalkRun& run) { return ButtonEnabled(run, TWalkButton::Cancel); },
                 [state](TWalkRun& run) {
                   state->Log = rt::LogFileName();
                   run.Click(Button(run, TWalkButton::Cancel));
                 }}};
  walk.Ended = [state, &Case](const TWalkMachine& walkMachine, int) {
    SCOPED_TRACE(Case.Name);
    const TRecoveryMachine machine;
    const std::string log = walkMachine.ReadFile(state->Log);
    EXPECT_THAT(log, HasSubstr("No build was installed before the run: removing what it left"));
    for (const auto& line : Case.Logged) EXPECT_THAT(log, HasSubstr(machine.Resolve(line)));
    EXPECT_EQ(machine.Snapshot(Case.Kept), state->Kept) << log;
    EXPECT_FALSE(machine.RecordExists(state->Stopped));
    machine.RemoveOutside();
  };
  // The pages are the plain walk's; only what the start did is new.
  walk.AtBothDensities = false;
  return walk;
}

// The recovery is the unattended start's: the windowed start shows it on the machine of planted files and
// links, and on a forged record that names a host folder.
[[maybe_unused]] const bool registered = [] {
  static const std::vector<TRecoveryCase> machines = RecoveryMachines();
  RegisterWizardWalk(MakeRecoveryWalk(machines.front(), 1));
  RegisterWizardWalk(MakeRecoveryWalk(machines.back(), 2));
  return true;
}();

}  // namespace
}  // namespace quenor::wizard::test
