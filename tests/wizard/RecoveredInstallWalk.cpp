// A windowed installation killed half way, started again with its window: the start finishes or undoes
// what the dead run left before the destination page judges the folder, so the default folder is free
// again and the installation goes through.
#include <gtest/gtest.h>

#include "controls/basic/edits/XPExtEdits.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "tests/support/ProgramRuns.h"
#include "tests/wizard/DemoSetup.h"
#include "tests/wizard/ProductPlaces.h"
#include "tests/wizard/WalkSupport.h"
#include "wizard/pages/ChoiceFrames.h"
#include "wizard/pages/TextPageFrame.h"

namespace quenor::wizard::test {
namespace {

using B = TWalkButton;

TWizardWalk MakeRecoveredInstallWalk() {
  TWizardWalk walk;
  walk.Name = "recovered-install";
  walk.Start = [](const TWalkMachine& machine) {
    // The same state a killed window leaves: the record saved as not installed, files half copied.
    const auto killed =
        quenor::test::RunProgram({DemoSetup(1), "-UI:None"}, {{"QUENOR_STOP_AT_STEP", "file-copy"}});
    EXPECT_NE(killed.ExitCode, 0) << killed.Output;
    EXPECT_TRUE(machine.Exists(kDefaultPrograms));
    return std::vector<std::string>{"-DebugSetup:" + DemoSetup(1)};
  };
  walk.Steps = {
      Press("welcome", "TWizardPageMain", B::Next),
      {"licence", "TWizardPageEULA", nullptr,
       [](TWalkRun& run) { run.Click(*run.PageFrame<TPageFrame_Text>().Radio_Agree); }},
      Press("licence-accepted", "TWizardPageEULA", B::Next),
      Press("features", "TWizardPageFeatures", B::Next),
      {"destination", "TWizardPageDestination", [](TWalkRun& run) { return ButtonEnabled(run, B::Next); },
       [](TWalkRun& run) {
         EXPECT_EQ(run.PageFrame<TPageFrame_Destination>().Edit_TargetPrograms->Text(), kDefaultPrograms);
         EXPECT_EQ(PageStatus(run), "");
         run.Click(Button(run, B::Next));
       }},
      Press("improvement", "TWizardPageProductImprovement", B::Next),
      Press("ready", "TWizardPageReady", B::Next),
      {"theme-choice", "TWizardPageChooseUITheme", [](TWalkRun& run) { return ButtonEnabled(run, B::Finish); },
       [](TWalkRun& run) { run.Click(Button(run, B::Finish)); }},
  };
  walk.Ended = [](const TWalkMachine& machine, int exitCode) {
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(machine.Exists(std::string(kDefaultPrograms) + "\\QuenorStudio.exe"));
  };
  walk.AtBothDensities = false;
  return walk;
}

REGISTER_WIZARD_WALK(MakeRecoveredInstallWalk());

}  // namespace
}  // namespace quenor::wizard::test
