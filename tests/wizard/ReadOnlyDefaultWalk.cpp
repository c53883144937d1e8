// A walk over a machine whose default program folder's parent, C:\Program Files, cannot be written to: the
// wizard opens all the same, the destination page refuses the default with its reason and Next greyed, and
// another folder typed there installs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "controls/basic/edits/XPExtEdits.h"
#include "controls/basic/simple/XPLabels.h"
#include "tests/wizard/DemoSetup.h"
#include "tests/wizard/WalkSupport.h"
#include "wizard/mainwindow/InstallerForm.h"
#include "wizard/mainwindow/InstallerFormControls.h"
#include "wizard/pages/ChoiceFrames.h"
#include "wizard/pages/ChooseUIThemePage.h"
#include "wizard/pages/TextPageFrame.h"

namespace quenor::wizard::test {
namespace {

using B = TWalkButton;

constexpr const char* kRefused =
    "Cannot install into \"C:\\Program Files\\Quenor Studio\": the folder \"C:\\Program Files\" cannot be written to.";

TWizardWalk MakeReadOnlyDefaultWalk() {
  TWizardWalk walk;
  walk.Name = "read-only-default";
  walk.Start = [](const TWalkMachine& machine) {
    // A pose that did not land proves nothing.
    EXPECT_TRUE(machine.MakeReadOnly("C:\\Program Files")) << "the read-only mount was refused";
    return std::vector<std::string>{"-DebugSetup:" + DemoSetup(1)};
  };
  walk.Steps = {
      Press("welcome", "TWizardPageMain", B::Next),
      {"licence", "TWizardPageEULA", nullptr,
       [](TWalkRun& run) { run.Click(*run.PageFrame<TPageFrame_Text>().Radio_Agree); }},
      Press("licence-accepted", "TWizardPageEULA", B::Next),
      Press("features", "TWizardPageFeatures", B::Next),
      {"destination-refused", "TWizardPageDestination",
       [](TWalkRun& run) { return run.Window().Controls().Label_InstallError->Visible(); },
       [](TWalkRun& run) {
         EXPECT_EQ(PageStatus(run), kRefused);
         EXPECT_EQ(run.Window().Controls().Label_InstallError->Caption(), kRefused);
         EXPECT_FALSE(ButtonEnabled(run, B::Next));
         TypeOver(run, *Destination(run).Edit_TargetPrograms, "C:\\Apps\\Quenor Studio");
       }},
      {"destination-other", "TWizardPageDestination", [](TWalkRun& run) { return ButtonEnabled(run, B::Next); },
       [](TWalkRun& run) {
         EXPECT_EQ(PageStatus(run), "");
         run.Click(Button(run, B::Next));
       }},
      Press("improvement", "TWizardPageProductImprovement", B::Next),
      Press("ready", "TWizardPageReady", B::Next),
      Press("finish", "TWizardPageChooseUITheme", B::Finish),
  };
  walk.Ended = [](const TWalkMachine& machine, int exitCode) {
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(machine.Exists("C:\\Apps\\Quenor Studio\\QuenorStudio.exe"));
  };
  return walk;
}

// Registered on a line no other walk registers on: walk files share a unity build, which tells their
// registrations apart by the line they stand on (REGISTER_WIZARD_WALK names its flag after __LINE__), so a
// new walk file keeps its registration off the lines the others use.
REGISTER_WIZARD_WALK(MakeReadOnlyDefaultWalk());

}  // namespace
}  // namespace quenor::wizard::test
