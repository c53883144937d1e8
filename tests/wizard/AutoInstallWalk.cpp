// -AutoInstall goes straight to the ready page and on by itself, unless the destination is refused: then
// it stops there with the refusal in the status line.
#include <gtest/gtest.h>

#include "tests/wizard/DemoSetup.h"
#include "tests/wizard/ProductPlaces.h"
#include "tests/wizard/WalkSupport.h"

namespace quenor::wizard::test {
namespace {

using B = TWalkButton;

TWizardWalk MakeAutoInstallWalk() {
  TWizardWalk walk;
  walk.Name = "autoinstall";
  walk.AtBothDensities = false;
  walk.Start = [](const TWalkMachine& machine) {
    machine.WriteFile("C:\\Program Files\\Quenor Studio\\left-over.txt", "x");
    return std::vector<std::string>{"-DebugSetup:" + DemoSetup(1), "-AutoInstall"};
  };
  walk.Steps = {
      {"ready-refused", "TWizardPageReady", [](TWalkRun& run) { return PageStatus(run) == kNotEmptyLeftOver; },
       [](TWalkRun& run) { EXPECT_FALSE(ButtonEnabled(run, B::Next)); }},
  };
  for (auto& step : LeaveBy("ready", "TWizardPageReady")) walk.Steps.push_back(std::move(step));
  walk.Ended = [](const TWalkMachine& machine, int) {
    EXPECT_FALSE(machine.Exists("C:\\Program Files\\Quenor Studio\\QuenorStudio.exe"));
  };
  return walk;
}

REGISTER_WIZARD_WALK(MakeAutoInstallWalk());

}  // namespace
}  // namespace quenor::wizard::test
