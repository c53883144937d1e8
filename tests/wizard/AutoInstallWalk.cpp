// -AutoInstall goes straight to the ready page and on by itself, unless the destination is refused: then
// it stops there with the refusal in the status line. Once the folder is cleared, Next comes back with the
// keys it had, and its focus frame.
#include <gtest/gtest.h>

#include "platform/vcl/controls/TTimer.h"
#include "tests/wizard/DemoSetup.h"
#include "tests/wizard/ProductPlaces.h"
#include "tests/wizard/WalkSupport.h"
#include "wizard/mainwindow/InstallerForm.h"
#include "wizard/pages/WizardPage.h"

namespace quenor::wizard::test {
namespace {

using B = TWalkButton;

// The page's one go on by itself is behind it: a folder cleared before then would see the run go on.
bool WentOnOrStayed(TWalkRun& run) {
  auto* page = dynamic_cast<TWizardPageWithHeartBeat*>(run.Page());
  return page && !page->HeartBeatTimer().Enabled();
}

TWizardWalk MakeAutoInstallWalk() {
  TWizardWalk walk;
  walk.Name = "autoinstall";
  walk.Start = [](const TWalkMachine& machine) {
    machine.WriteFile("C:\\Program Files\\Quenor Studio\\left-over.txt", "x");
    return std::vector<std::string>{"-DebugSetup:" + DemoSetup(1), "-AutoInstall"};
  };
  walk.Steps = {
      {"ready-refused", "TWizardPageReady",
       [](TWalkRun& run) { return PageStatus(run) == kNotEmptyLeftOver && WentOnOrStayed(run); },
       [](TWalkRun& run) {
         EXPECT_FALSE(ButtonEnabled(run, B::Next));
         run.Machine().RemoveFile("C:\\Program Files\\Quenor Studio\\left-over.txt");
       }},
      {"ready-cleared", "TWizardPageReady", [](TWalkRun& run) { return ButtonEnabled(run, B::Next); },
       [](TWalkRun& run) { EXPECT_EQ(run.Window().ActiveControl(), &Button(run, B::Next)); }},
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
