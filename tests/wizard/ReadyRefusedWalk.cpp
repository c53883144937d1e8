// A walk whose update cannot begin: build 2's setup over build 1 on a disk posed without room. The ready page
// says what stands in the way instead of asking for a Next that waits greyed, and the room is told on the disk
// it lacks; Cancel leaves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "controls/basic/simple/XPLabels.h"
#include "tests/wizard/DemoSetup.h"
#include "tests/wizard/WalkSupport.h"
#include "wizard/mainwindow/InstallerForm.h"
#include "wizard/mainwindow/InstallerFormControls.h"
#include "wizard/pages/ChoiceFrames.h"
#include "wizard/pages/PageFrame.h"
#include "wizard/pages/TextPageFrame.h"

namespace quenor::wizard::test {
namespace {

using B = TWalkButton;

TWizardWalk MakeReadyRefusedWalk() {
  TWizardWalk walk;
  walk.Name = "ready-refused";
  walk.Start = [](const TWalkMachine& machine) {
    machine.InstallUnattended(DemoSetup(1));
    setenv("QUENOR_DISK_FREE_BYTES", "12288", 1);
    return std::vector<std::string>{"-DebugSetup:" + DemoSetup(2)};
  };
  walk.Steps = {
      Press("welcome", "TWizardPageMain", B::Next),
      {"licence", "TWizardPageEULA", nullptr,
       [](TWalkRun& run) { run.Click(*run.PageFrame<TPageFrame_Text>().Radio_Agree); }},
      Press("licence-accepted", "TWizardPageEULA", B::Next),
      Press("install-mode", "TWizardPageInstallMode", B::Next),
      {"ready-refused", "TWizardPageReady", [](TWalkRun& run) { return !PageStatus(run).empty(); },
       [](TWalkRun& run) {
         // The pose's work is done once the page shows it; later walks find the real disk.
         struct TPosed {
           ~TPosed() { unsetenv("QUENOR_DISK_FREE_BYTES"); }
         } posed;
         EXPECT_THAT(PageStatus(run), ::testing::MatchesRegex(".* is required on disk C, and only 12 KB is available."));
         EXPECT_FALSE(ButtonEnabled(run, B::Next));
         const auto& frame = run.PageFrame<TPageFrame_Ready>();
         EXPECT_THAT(frame.Label_Ready->Caption(), ::testing::StartsWith("You are not ready to begin installation yet"));
         EXPECT_THAT(frame.Label_Ready->Caption(), ::testing::Not(::testing::HasSubstr("Click Next")));
         EXPECT_EQ(frame.SubTitleControl()->Caption(), "What is shown below keeps the installation from beginning.");
       }},
  };
  for (TWalkStep& step : LeaveBy("leave", "TWizardPageReady")) walk.Steps.push_back(std::move(step));
  walk.Ended = [](const TWalkMachine&, int exitCode) { EXPECT_EQ(exitCode, 1); };
  return walk;
}

// Registered on a line no other walk registers on: walk files share a unity build, which tells their
// registrations apart by line.
REGISTER_WIZARD_WALK(MakeReadyRefusedWalk());

}  // namespace
}  // namespace quenor::wizard::test
