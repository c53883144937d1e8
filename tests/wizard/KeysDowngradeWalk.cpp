// Build 1's setup with a window over the installed build 2, by keys only: the install-mode page names both
// versions and chooses neither way for the person, so Next waits. Tab reaches the first way, a new
// installation beside the build, and the arrow the update, neither choosing by focus alone: the warning stays;
// Space chooses the update, which the page says puts the older version in place of the newer one; chosen so,
// the update runs to the finish page and build 1 is what stays installed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "controls/basic/lists/XPCombo.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "tests/support/RegistryText.h"
#include "tests/wizard/DemoSetup.h"
#include "tests/wizard/KeyWalkSupport.h"
#include "tests/wizard/ProductPlaces.h"
#include "tests/wizard/WalkSupport.h"
#include "wizard/pages/ChoiceFrames.h"

namespace quenor::wizard::test {
namespace {

using B = TWalkButton;

TPageFrame_InstallMode& DowngradeMode(TWalkRun& run) { return run.PageFrame<TPageFrame_InstallMode>(); }

constexpr const char* kNewerInstalled =
    "Quenor Studio 24.1.0.2 is installed in C:\\Program Files\\Quenor Studio, newer than this setup's version "
    "24.1.0.1.";

TWizardWalk MakeKeysDowngradeWalk() {
  TWizardWalk walk;
  walk.Name = "keys-downgrade";
  // Steered by keys; the pictures of the page at 192 ppi are the choice pages' own.
  walk.AtBothDensities = false;
  walk.Start = [](const TWalkMachine& machine) {
    if (machine.InstallUnattended(DemoSetup(1))) machine.InstallUnattended(DemoSetup(2));
    return std::vector<std::string>{"-DebugSetup:" + DemoSetup(1)};
  };
  walk.Steps = WelcomeAndLicenceByKeys();
  walk.Steps.insert(walk.Steps.end(), {
      {"install-mode-newer", "TWizardPageInstallMode", [](TWalkRun& run) { return !PageStatus(run).empty(); },
       [](TWalkRun& run) {
         auto& mode = DowngradeMode(run);
         EXPECT_FALSE(mode.Radio_Install->Checked());
         EXPECT_FALSE(mode.Radio_Update->Checked());
         EXPECT_FALSE(ButtonEnabled(run, B::Next));
         ASSERT_GE(mode.Combo_Update->ItemIndex(), 0);
         EXPECT_EQ(mode.Combo_Update->Items()[mode.Combo_Update->ItemIndex()], "  Quenor Studio 24.1.0.2");
         EXPECT_EQ(PageStatus(run), std::string(kNewerInstalled) +
                                        " Choose a new installation of 24.1.0.1 beside it, or its update to the "
                                        "older version.");
         TabTo(run, *mode.Radio_Install);
       }},
      // Focus alone chooses nothing: the warning stays and Next waits, with Tab on the first way and with the
      // arrow on the second; Space chooses.
      {"install-mode-focused", "TWizardPageInstallMode",
       [](TWalkRun& run) { return DowngradeMode(run).Radio_Install->Focused(); },
       [](TWalkRun& run) {
         EXPECT_FALSE(DowngradeMode(run).Radio_Install->Checked());
         EXPECT_THAT(PageStatus(run), ::testing::StartsWith(kNewerInstalled));
         EXPECT_FALSE(ButtonEnabled(run, B::Next));
         run.Key(vcl::VK_DOWN);
       }},
      {"install-mode-update-focused", "TWizardPageInstallMode",
       [](TWalkRun& run) { return DowngradeMode(run).Radio_Update->Focused(); },
       [](TWalkRun& run) {
         EXPECT_FALSE(DowngradeMode(run).Radio_Update->Checked());
         EXPECT_FALSE(DowngradeMode(run).Radio_Install->Checked());
         EXPECT_FALSE(ButtonEnabled(run, B::Next));
         run.Key(vcl::VK_SPACE);
       }},
      {"install-mode-older", "TWizardPageInstallMode",
       [](TWalkRun& run) { return DowngradeMode(run).Radio_Update->Checked() && ButtonEnabled(run, B::Next); },
       [](TWalkRun& run) {
         EXPECT_TRUE(DowngradeMode(run).Radio_Update->Checked());
         EXPECT_EQ(PageStatus(run),
                   std::string(kNewerInstalled) + " Updating it puts the older version 24.1.0.1 in its place.");
         EXPECT_TRUE(ButtonEnabled(run, B::Next));
         AltKey(run, 'N');
       }},
      {"ready", "TWizardPageReady", [](TWalkRun& run) { return ButtonEnabled(run, B::Next); },
       [](TWalkRun& run) { AltKey(run, 'N'); }},
  });
  for (TWalkStep& step : FinishedByKeys()) walk.Steps.push_back(std::move(step));
  walk.Ended = [](const TWalkMachine& machine, int exitCode) {
    EXPECT_EQ(exitCode, 0);
    EXPECT_THAT(quenor::test::ExportedKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\Quenor\\Builds"),
                ::testing::HasSubstr("\"FullBuild\"=\"24.1.0.1\""));
    EXPECT_THAT(machine.ReadFile(std::string(kDefaultPrograms) + "\\QuenorStudio.exe"),
                ::testing::HasSubstr("Quenor Studio 24.1.0.1"));
  };
  return walk;
}

REGISTER_WIZARD_WALK(MakeKeysDowngradeWalk());

}  // namespace
}  // namespace quenor::wizard::test
