// The modify walk: the installed build's own setup with -Modify starts on the feature page, which has
// nowhere to go back to, and goes on to the ready page.
#include <gtest/gtest.h>

#include "controls/containers/tree/XPTreeList.h"
#include "tests/wizard/DemoSetup.h"
#include "tests/wizard/WalkSupport.h"
#include "wizard/pages/ChoiceFrames.h"

namespace quenor::wizard::test {
namespace {

using B = TWalkButton;

TWizardWalk MakeModifyWalk() {
  TWizardWalk walk;
  walk.Name = "modify";
  walk.AtBothDensities = false;
  walk.Start = [](const TWalkMachine& machine) {
    machine.InstallUnattended(DemoSetup(1));
    return std::vector<std::string>{"-DebugSetup:" + DemoSetup(1), "-Modify", "-UniqueID:" + machine.InstalledUniqueID()};
  };
  walk.Steps = {
      {"features", "TWizardPageFeatures", [](TWalkRun& run) { return ButtonEnabled(run, B::Next); },
       [](TWalkRun& run) {
         EXPECT_FALSE(ButtonEnabled(run, B::Back));
         EXPECT_NE(TreeNode(*run.PageFrame<TPageFrame_Features>().Tree_Features, "Examples"), nullptr);
         run.Click(Button(run, B::Next));
       }},
      {"ready", "TWizardPageReady", [](TWalkRun& run) { return ButtonEnabled(run, B::Next); },
       [](TWalkRun& run) { EXPECT_TRUE(ButtonEnabled(run, B::Back)); }},
  };
  for (auto& step : LeaveBy("ready", "TWizardPageReady")) walk.Steps.push_back(std::move(step));
  return walk;
}

REGISTER_WIZARD_WALK(MakeModifyWalk());

}  // namespace
}  // namespace quenor::wizard::test
