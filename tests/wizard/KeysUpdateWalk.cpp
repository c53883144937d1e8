// The update walk by keys only: build 2 over build 1. The install-mode radio buttons are no tab stops of
// their own, yet the checked one takes the focus by Tab and the arrows move the check; Alt+B goes back
// from the ready page, Alt+N goes on, Escape asks whether to leave and Alt+N stays; the update runs to
// the finish page, which Enter closes.
#include <gtest/gtest.h>

#include "controls/basic/simple/XPCheckControls.h"
#include "tests/wizard/DemoSetup.h"
#include "tests/wizard/KeyWalkSupport.h"
#include "tests/wizard/WalkSupport.h"
#include "wizard/pages/ChoiceFrames.h"

namespace quenor::wizard::test {
namespace {

using B = TWalkButton;

TPageFrame_InstallMode& Mode(TWalkRun& run) { return run.PageFrame<TPageFrame_InstallMode>(); }

TWizardWalk MakeKeysUpdateWalk() {
  TWizardWalk walk;
  walk.Name = "keys-update";
  walk.AtBothDensities = false;
  walk.Start = [](const TWalkMachine& machine) {
    machine.InstallUnattended(DemoSetup(1));
    return std::vector<std::string>{"-DebugSetup:" + DemoSetup(2)};
  };
  walk.Steps = WelcomeAndLicenceByKeys();
  walk.Steps.insert(walk.Steps.end(), {
      {"install-mode", "TWizardPageInstallMode", [](TWalkRun& run) { return ButtonEnabled(run, B::Next); },
       [](TWalkRun& run) {
         EXPECT_TRUE(Mode(run).Radio_Update->Checked());
         TabTo(run, *Mode(run).Radio_Update);
         run.Key(vcl::VK_UP);
         EXPECT_TRUE(Mode(run).Radio_Install->Checked());
         EXPECT_TRUE(Mode(run).Radio_Install->Focused());
         run.Key(vcl::VK_DOWN);
         EXPECT_TRUE(Mode(run).Radio_Update->Checked());
       }},
      {"install-mode-update", "TWizardPageInstallMode", [](TWalkRun& run) { return ButtonEnabled(run, B::Next); },
       [](TWalkRun& run) { run.Key(vcl::VK_RETURN); }},
      {"ready", "TWizardPageReady", [](TWalkRun& run) { return ButtonEnabled(run, B::Back); },
       [](TWalkRun& run) { AltKey(run, 'B'); }},
      {"install-mode-again", "TWizardPageInstallMode", [](TWalkRun& run) { return ButtonEnabled(run, B::Next); },
       [](TWalkRun& run) {
         EXPECT_TRUE(Mode(run).Radio_Update->Checked());
         // The focus stayed on Back, which Enter would press.
         AltKey(run, 'N');
       }},
      // Escape asks whether to leave; Alt+N answers No and the page stays.
      {"ready-again", "TWizardPageReady", [](TWalkRun& run) { return ButtonEnabled(run, B::Next); },
       [](TWalkRun& run) { run.Key(vcl::VK_ESCAPE); }},
      {"exit-question", "TMessageBoxForm", nullptr, [](TWalkRun& run) { AltKey(run, 'N'); }},
      {"ready-kept", "TWizardPageReady", [](TWalkRun& run) { return ButtonEnabled(run, B::Next); },
       [](TWalkRun& run) { AltKey(run, 'N'); }},
  });
  for (TWalkStep& step : FinishedByKeys()) walk.Steps.push_back(std::move(step));
  walk.Ended = [](const TWalkMachine& machine, int exitCode) {
    EXPECT_EQ(exitCode, 0);
    EXPECT_NE(machine.ReadFile("C:\\Program Files\\Quenor Studio\\QuenorStudio.exe").find("24.1.0.2"), std::string::npos);
  };
  return walk;
}

REGISTER_WIZARD_WALK(MakeKeysUpdateWalk());

}  // namespace
}  // namespace quenor::wizard::test
