// The uninstall walk by keys only: the removal starts on the ready page, which has no Back; Enter removes
// the product and Alt+F finishes.
#include <gtest/gtest.h>

#include "tests/wizard/DemoSetup.h"
#include "tests/wizard/KeyWalkSupport.h"
#include "tests/wizard/WalkSupport.h"

namespace quenor::wizard::test {
namespace {

using B = TWalkButton;

TWizardWalk MakeKeysUninstallWalk() {
  TWizardWalk walk;
  walk.Name = "keys-uninstall";
  walk.AtBothDensities = false;
  walk.Start = [](const TWalkMachine& machine) {
    machine.InstallUnattended(DemoSetup(1));
    return std::vector<std::string>{"-DebugSetup:" + DemoSetup(1), "-Uninstall", "-UniqueID:" + machine.InstalledUniqueID()};
  };
  walk.Steps = {
      {"ready", "TWizardPageReady", [](TWalkRun& run) { return ButtonEnabled(run, B::Next); },
       [](TWalkRun& run) {
         EXPECT_FALSE(ButtonEnabled(run, B::Back));
         run.Key(vcl::VK_RETURN);
       }},
      {"finished", "TWizardPageFinished", [](TWalkRun& run) { return ButtonEnabled(run, B::Finish); },
       [](TWalkRun& run) { AltKey(run, 'F'); }},
  };
  walk.Ended = [](const TWalkMachine& machine, int exitCode) {
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(machine.Exists("C:\\Program Files\\Quenor Studio\\QuenorStudio.exe"));
  };
  return walk;
}

REGISTER_WIZARD_WALK(MakeKeysUninstallWalk());

}  // namespace
}  // namespace quenor::wizard::test
