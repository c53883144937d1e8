// The install walk by keys only: Enter takes the default button, Escape the cancel one (the exit question,
// answered No by Escape again), Alt+N the accelerator of Next, Tab and Shift+Tab move the focus across the
// pages' controls (down the licence page as it reads) and the arrows move a radio group's check; Space
// toggles the focused feature.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "controls/basic/simple/XPLabels.h"
#include "controls/containers/tree/XPTreeList.h"
#include "platform/vcl/richedit/TRichEdit.h"
#include "tests/wizard/DemoSetup.h"
#include "tests/wizard/KeyWalkSupport.h"
#include "tests/wizard/WalkSupport.h"
#include "wizard/pages/ChoiceFrames.h"
#include "wizard/pages/ChooseUIThemePage.h"
#include "wizard/pages/LicencePage.h"
#include "wizard/pages/TextPageFrame.h"

namespace quenor::wizard::test {
namespace {

using B = TWalkButton;

TPageFrame_Text& Text(TWalkRun& run) { return run.PageFrame<TPageFrame_Text>(); }
TPageFrame_ChooseUITheme& Themes(TWalkRun& run) { return run.PageFrame<TPageFrame_ChooseUITheme>(); }

TWizardWalk MakeKeysInstallWalk() {
  auto sizeText = std::make_shared<std::string>();
  TWizardWalk walk;
  walk.Name = "keys-install";
  walk.AtBothDensities = false;
  walk.Start = [](const TWalkMachine&) { return std::vector<std::string>{"-DebugSetup:" + DemoSetup(1)}; };
  walk.Steps = {
      {"welcome", "TWizardPageMain", [](TWalkRun& run) { return ButtonEnabled(run, B::Next); },
       [](TWalkRun& run) { run.Key(vcl::VK_RETURN); }},
      {"licence", "TWizardPageEULA", nullptr,
       [](TWalkRun& run) {
         EXPECT_FALSE(ButtonEnabled(run, B::Next));
         // Tab goes down the page as it reads: the language, the text, then the choice.
         TabTo(run, *run.PageFrame<TPageFrame_EULA>().Combo_EULA_Language);
         run.Key(vcl::VK_TAB);
         EXPECT_TRUE(Text(run).Memo_Text->Focused());
         // The checked button is the group's tab stop; the arrow moves the check.
         run.Key(vcl::VK_TAB);
         EXPECT_TRUE(Text(run).Radio_NotAgree->Focused());
         run.Key(vcl::VK_DOWN);
         EXPECT_TRUE(Text(run).Radio_Agree->Checked());
         EXPECT_TRUE(Text(run).Radio_Agree->Focused());
       }},
      {"licence-accepted", "TWizardPageEULA", [](TWalkRun& run) { return ButtonEnabled(run, B::Next); },
       [](TWalkRun& run) { AltKey(run, 'N'); }},
      {"features", "TWizardPageFeatures", nullptr,
       [sizeText](TWalkRun& run) {
         auto& tree = *Features(run).Tree_Features;
         *sizeText = Features(run).Label_InstallSize->Caption();
         TabTo(run, tree);
         ASSERT_NE(tree.FocusedNode(), nullptr);
         EXPECT_EQ(tree.FocusedNode()->Text(), " Studio");
         run.Key(vcl::VK_SPACE);
       }},
      {"features-toggled", "TWizardPageFeatures",
       [sizeText](TWalkRun& run) { return Features(run).Label_InstallSize->Caption() != *sizeText; },
       [](TWalkRun& run) { AltKey(run, 'N'); }},
      {"destination", "TWizardPageDestination", [](TWalkRun& run) { return ButtonEnabled(run, B::Next); },
       [](TWalkRun& run) { run.Key(vcl::VK_RETURN); }},
      {"improvement", "TWizardPageProductImprovement", nullptr, [](TWalkRun& run) { run.Key(vcl::VK_ESCAPE); }},
      {"exit-question", "TMessageBoxForm", nullptr, [](TWalkRun& run) { run.Key(vcl::VK_ESCAPE); }},
      {"improvement-stays", "TWizardPageProductImprovement", nullptr,
       [](TWalkRun& run) {
         auto& agree = *Text(run).Radio_Agree;
         auto& notAgree = *Text(run).Radio_NotAgree;
         vcl::TWinControl& checked = agree.Checked() ? static_cast<vcl::TWinControl&>(agree) : notAgree;
         TabTo(run, checked, true);
         run.Key(agree.Checked() ? vcl::VK_UP : vcl::VK_DOWN);
         EXPECT_TRUE(agree.Checked() != (&checked == &agree));
         run.Key(vcl::VK_RETURN);
       }},
      {"ready", "TWizardPageReady", [](TWalkRun& run) { return ButtonEnabled(run, B::Next); },
       [](TWalkRun& run) { run.Key(vcl::VK_RETURN); }},
      {"theme-choice", "TWizardPageChooseUITheme", [](TWalkRun& run) { return ButtonEnabled(run, B::Finish); },
       [](TWalkRun& run) {
         TabTo(run, *Themes(run).Radio_LightUI);
         run.Key(vcl::VK_RIGHT);
         EXPECT_TRUE(Themes(run).Radio_DarkUI->Checked());
       }},
      {"theme-dark", "TWizardPageChooseUITheme", nullptr, [](TWalkRun& run) { run.Key(vcl::VK_RETURN); }},
  };
  walk.Ended = [](const TWalkMachine& machine, int exitCode) {
    EXPECT_EQ(exitCode, 0);
    const std::string themes = machine.ReadFile("C:\\Program Files\\Quenor Studio\\System\\Themes\\Themes.xml");
    EXPECT_THAT(themes, ::testing::HasSubstr("name=\"Quenor Dark\" file=\"Dark.theme\" default=\"True\""));
  };
  return walk;
}

REGISTER_WIZARD_WALK(MakeKeysInstallWalk());

}  // namespace
}  // namespace quenor::wizard::test
