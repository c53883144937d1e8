// The modify walk, by keys: the installed build's own setup with -Modify starts on the feature page, which
// has nowhere to go back to, with the tree holding the keys, and goes on to the ready page.
#include <gtest/gtest.h>

#include <string>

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
         auto& tree = *Features(run).Tree_Features;
         // Nothing held the keys: the arrows and Space went nowhere until three Tabs reached the tree.
         EXPECT_TRUE(tree.Focused());
         ASSERT_NE(tree.FocusedNode(), nullptr);
         EXPECT_EQ(tree.FocusedNode()->Text(), " Studio");
         run.Key(vcl::VK_DOWN);
         ASSERT_NE(tree.FocusedNode(), nullptr);
         EXPECT_EQ(tree.FocusedNode()->Text(), " Examples");
         run.Key(vcl::VK_SPACE);
       }},
      {"features-toggled", "TWizardPageFeatures",
       [](TWalkRun& run) { return TreeNode(*Features(run).Tree_Features, "Examples")->StateIndex() == 0; },
       [](TWalkRun& run) { run.Key(vcl::VK_RETURN); }},
      {"ready", "TWizardPageReady", [](TWalkRun& run) { return ButtonEnabled(run, B::Next); },
       [](TWalkRun& run) { EXPECT_TRUE(ButtonEnabled(run, B::Back)); }},
  };
  for (auto& step : LeaveBy("ready", "TWizardPageReady")) walk.Steps.push_back(std::move(step));
  return walk;
}

REGISTER_WIZARD_WALK(MakeModifyWalk());

}  // namespace
}  // namespace quenor::wizard::test
