// The uninstall walks: the removal starts on the uninstall start page of a product with preferences, else
// on the ready page; either has no Back, and the removal runs to the finish page.
#include <gtest/gtest.h>

#include "controls/basic/simple/XPCheckControls.h"
#include "tests/wizard/DemoSetup.h"
#include "tests/wizard/WalkSupport.h"
#include "wizard/pages/ChoiceFrames.h"

namespace quenor::wizard::test {
namespace {

using B = TWalkButton;

void ExpectRemoved(const TWalkMachine& machine, int exitCode) {
  EXPECT_EQ(exitCode, 0);
  EXPECT_FALSE(machine.Exists("C:\\Program Files\\Quenor Studio\\QuenorStudio.exe"));
}

// With preferences: the uninstall start page, whose Next removes at once.
TWizardWalk MakeUninstallWalk() {
  TWizardWalk walk;
  walk.Name = "uninstall-start";
  walk.Start = [](const TWalkMachine& machine) {
    machine.InstallUnattended(DemoSetup(1, true));
    return std::vector<std::string>{"-DebugSetup:" + DemoSetup(1, true), "-Uninstall", "-UniqueID:" + machine.InstalledUniqueID()};
  };
  walk.Steps = {
      {"start", "TWizardPageUninstallStart", [](TWalkRun& run) { return ButtonEnabled(run, B::Next); },
       [](TWalkRun& run) {
         auto& start = run.PageFrame<TPageFrame_UninstallStart>();
         EXPECT_TRUE(start.Radio_Uninstall->Checked());
         EXPECT_FALSE(ButtonEnabled(run, B::Back));
         run.Click(Button(run, B::Next));
       }},
      Press("finished", "TWizardPageFinished", B::Finish),
  };
  walk.Ended = ExpectRemoved;
  return walk;
}

// Without preferences the removal starts on the ready page, which has nowhere to go back to.
TWizardWalk MakeUninstallReadyWalk() {
  TWizardWalk walk;
  walk.Name = "uninstall-ready";
  walk.Start = [](const TWalkMachine& machine) {
    machine.InstallUnattended(DemoSetup(1));
    return std::vector<std::string>{"-DebugSetup:" + DemoSetup(1), "-Uninstall", "-UniqueID:" + machine.InstalledUniqueID()};
  };
  walk.Steps = {
      {"ready", "TWizardPageReady", [](TWalkRun& run) { return ButtonEnabled(run, B::Next); },
       [](TWalkRun& run) {
         EXPECT_FALSE(ButtonEnabled(run, B::Back));
         run.Click(Button(run, B::Next));
       }},
      Press("finished", "TWizardPageFinished", B::Finish),
  };
  walk.Ended = ExpectRemoved;
  return walk;
}

REGISTER_WIZARD_WALK(MakeUninstallWalk());
REGISTER_WIZARD_WALK(MakeUninstallReadyWalk());

}  // namespace
}  // namespace quenor::wizard::test
