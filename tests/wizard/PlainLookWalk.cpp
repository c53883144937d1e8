// The install walk in the plain look, a setup without a Theme folder: every page and box in the desktop's
// own colours, where text must read on whatever face it stands on, at both densities.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "controls/basic/drawing/TextContrast.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "controls/containers/tree/XPTreeList.h"
#include "tests/wizard/DemoSetup.h"
#include "tests/wizard/WalkSupport.h"
#include "wizard/forms/Form_MessageBox.h"
#include "wizard/pages/ChoiceFrames.h"
#include "wizard/pages/TextPageFrame.h"

namespace quenor::wizard::test {
namespace {

namespace fs = std::filesystem;
using B = TWalkButton;

TWizardWalk MakePlainLookWalk() {
  TWizardWalk walk;
  walk.Name = "plain";
  walk.Start = [](const TWalkMachine&) {
    const std::string setup =
        DemoSetupWithPayload("no-theme", [](const fs::path& payload) { fs::remove_all(payload / "Theme"); });
    return std::vector<std::string>{"-DebugSetup:" + setup};
  };
  walk.Steps = {
      Press("welcome", "TWizardPageMain", B::Next),
      {"licence", "TWizardPageEULA", nullptr,
       [](TWalkRun& run) { run.Click(*run.PageFrame<TPageFrame_Text>().Radio_Agree); }},
      Press("licence-accepted", "TWizardPageEULA", B::Next),
      {"features", "TWizardPageFeatures", nullptr,
       [](TWalkRun& run) {
         // The tree kept its dark face and drew the names black on it.
         auto& tree = *run.PageFrame<TPageFrame_Features>().Tree_Features;
         EXPECT_GE(xp::ContrastRatio(tree.Font().Color(), tree.Color()), xp::kReadableContrast);
         run.Click(Button(run, B::Next));
       }},
      Press("destination", "TWizardPageDestination", B::Next),
      Press("improvement", "TWizardPageProductImprovement", B::Next),
      {"ready", "TWizardPageReady", nullptr, [](TWalkRun& run) { run.Click(Button(run, B::Cancel)); }},
      {"exit-question", "TMessageBoxForm", nullptr,
       [](TWalkRun& run) {
         auto& box = dynamic_cast<TMessageBoxForm&>(*run.Dialog());
         // Enter answers Yes: the Yes button has the focus from the start.
         EXPECT_EQ(box.ActiveControl(), &box.Button_Two);
         run.Key(vcl::VK_ESCAPE);
       }},
      Press("ready-stays", "TWizardPageReady", B::Next),
      {"finish", "TWizardPageChooseUITheme", [](TWalkRun& run) { return ButtonEnabled(run, B::Finish); },
       [](TWalkRun& run) { run.Click(Button(run, B::Finish)); }},
  };
  walk.Ended = [](const TWalkMachine& machine, int exitCode) {
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(machine.Exists("C:\\Program Files\\Quenor Studio\\QuenorStudio.exe"));
  };
  return walk;
}

REGISTER_WIZARD_WALK(MakePlainLookWalk());

}  // namespace
}  // namespace quenor::wizard::test
