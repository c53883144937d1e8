// The update walk: build 2's setup on a machine with build 1, whose install-mode page preselects the
// installed build and shows its folders, through the ready page to the finish page: build 2 is installed.
#include <gtest/gtest.h>

#include "controls/basic/lists/XPCombo.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "controls/basic/simple/XPLabels.h"
#include "tests/wizard/DemoSetup.h"
#include "tests/wizard/WalkSupport.h"
#include "wizard/pages/ChoiceFrames.h"
#include "wizard/pages/TextPageFrame.h"

namespace quenor::wizard::test {
namespace {

using B = TWalkButton;

// Only describes the walk: the lambdas stored in it act later, on the machine or run handed to
// them, so no step can rely on locals of this function.
TWizardWalk MakeUpdateWalk() {
  TWizardWalk walk;
  walk.Name = "update";
  walk.Start = [](const TWalkMachine& machine) {
    // Build 1 goes on before the setup of build 2 starts, because the install-mode step expects an
    // installed build to be preselected.
    machine.InstallUnattended(DemoSetup(1));
    return std::vector<std::string>{"-DebugSetup:" + DemoSetup(2)};
  };
  // The licence page takes two steps: the first has no condition and clicks the agree radio, the
  // second waits on the same page until Next is enabled.
  walk.Steps = {
      Press("welcome", "TWizardPageMain", B::Next),
      {"licence", "TWizardPageEULA", nullptr,
       [](TWalkRun& run) { run.Click(*run.PageFrame<TPageFrame_Text>().Radio_Agree); }},
      Press("licence-accepted", "TWizardPageEULA", B::Next),
      {"install-mode", "TWizardPageInstallMode", [](TWalkRun& run) { return ButtonEnabled(run, B::Next); },
       [](TWalkRun& run) {
         auto& mode = run.PageFrame<TPageFrame_InstallMode>();
         EXPECT_TRUE(mode.Radio_Update->Checked());
         EXPECT_FALSE(mode.Radio_Install->Checked());
         // A substring check, so the combo may show more than the version; a failure prints the
         // whole text.
         EXPECT_NE(mode.Combo_Update->Text().find("24.1.0.1"), std::string::npos) << mode.Combo_Update->Text();
         EXPECT_EQ(mode.Label_Programs->Caption(), "C:\\Program Files\\Quenor Studio");
         EXPECT_EQ(mode.Label_Documents->Caption(), "C:\\Users\\Public\\Documents\\Quenor Studio");
         run.Click(Button(run, B::Next));
       }},
      {"ready", "TWizardPageReady", [](TWalkRun& run) { return ButtonEnabled(run, B::Next); },
       [](TWalkRun& run) {
         // This ready page has pages before it, so Back must work, unlike in the walk that starts
         // here.
         EXPECT_TRUE(ButtonEnabled(run, B::Back));
         run.Click(Button(run, B::Next));
       }},
      Press("finished", "TWizardPageFinished", B::Finish),
      ProductStartFailed("run-failed"),
  };
  walk.Ended = [](const TWalkMachine& machine, int exitCode) {
    EXPECT_EQ(exitCode, 0);
    // Looks for the new version inside the file, since build 1 left a program at the same path and
    // its mere existence would prove nothing.
    EXPECT_NE(machine.ReadFile("C:\\Program Files\\Quenor Studio\\QuenorStudio.exe").find("24.1.0.2"), std::string::npos);
  };
  return walk;
}

REGISTER_WIZARD_WALK(MakeUpdateWalk());

}  // namespace
}  // namespace quenor::wizard::test
