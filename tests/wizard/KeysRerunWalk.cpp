// The setup run again with a window over the build it installed, by keys only: it offers that build's update on
// the install-mode page, chosen already. A new installation instead finds the folders taken by the installed
// build, which the destination page names as such (never its files, as if a person should delete them) with
// the way back to its update; Alt+B goes back there, the arrow chooses the update, and the update runs to the
// finish page. It mends the build: a file deleted and another changed come back, and the finish page says how
// many. The product stays installed once, with its record and uninstall entry, and the log never calls the
// build incompatible.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <regex>

#include "controls/basic/lists/XPCombo.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "controls/basic/simple/XPLabels.h"
#include "runtime/diagnostics/LogFileName.h"
#include "tests/support/RegistryText.h"
#include "tests/wizard/DemoSetup.h"
#include "tests/wizard/KeyWalkSupport.h"
#include "tests/wizard/ProductPlaces.h"
#include "tests/wizard/WalkSupport.h"
#include "wizard/pages/ChoiceFrames.h"
#include "wizard/pages/PageFrames.h"

namespace quenor::wizard::test {
namespace {

using B = TWalkButton;
using ::testing::HasSubstr;
using ::testing::Not;

TPageFrame_InstallMode& ModeFrame(TWalkRun& run) { return run.PageFrame<TPageFrame_InstallMode>(); }

// The build the install-mode page has chosen for the update.
std::string ChosenBuild(TWalkRun& run) {
  auto& combo = *ModeFrame(run).Combo_Update;
  return combo.ItemIndex() < 0 ? std::string() : combo.Items()[combo.ItemIndex()];
}

const std::string kMendedCore = std::string(kDefaultPrograms) + "\\Bin\\Core.dll";
const std::string kMendedStudio = std::string(kDefaultPrograms) + "\\QuenorStudio.exe";

TWizardWalk MakeKeysRerunWalk() {
  auto installed = std::make_shared<std::string>();
  auto log = std::make_shared<std::string>();  // the windowed run's, in this process
  auto whole = std::make_shared<std::vector<std::string>>();  // Core.dll, QuenorStudio.exe as installed
  TWizardWalk walk;
  walk.Name = "keys-rerun";
  walk.Start = [installed, whole](const TWalkMachine& machine) {
    machine.InstallUnattended(DemoSetup(1));
    *installed = machine.InstalledUniqueID();
    *whole = {machine.ReadFile(kMendedCore), machine.ReadFile(kMendedStudio)};
    std::string changed = (*whole)[1];
    changed[changed.size() / 2] ^= 0x20;
    machine.RemoveFile(kMendedCore);
    machine.WriteFile(kMendedStudio, changed);
    return std::vector<std::string>{"-DebugSetup:" + DemoSetup(1)};
  };
  walk.Steps = {
      {"welcome", "TWizardPageMain", [](TWalkRun& run) { return ButtonEnabled(run, B::Next); },
       [log](TWalkRun& run) {
         *log = rt::LogFileName();
         run.Key(vcl::VK_RETURN);
       }},
  };
  for (TWalkStep& step : LicenceAcceptedByKeys()) walk.Steps.push_back(std::move(step));
  walk.Steps.insert(walk.Steps.end(), {
      {"install-mode", "TWizardPageInstallMode", [](TWalkRun& run) { return ButtonEnabled(run, B::Next); },
       [](TWalkRun& run) {
         EXPECT_TRUE(ModeFrame(run).Radio_Update->Checked());
         EXPECT_EQ(ChosenBuild(run), "  Quenor Studio 24.1.0.1");
         EXPECT_EQ(ModeFrame(run).Label_Programs->Caption(), kDefaultPrograms);
         TabTo(run, *ModeFrame(run).Radio_Update);
         run.Key(vcl::VK_UP);
         EXPECT_TRUE(ModeFrame(run).Radio_Install->Checked());
         AltKey(run, 'N');
       }},
      {"features", "TWizardPageFeatures", [](TWalkRun& run) { return ButtonEnabled(run, B::Next); },
       [](TWalkRun& run) { AltKey(run, 'N'); }},
      {"destination-taken", "TWizardPageDestination", [](TWalkRun& run) { return !PageStatus(run).empty(); },
       [](TWalkRun& run) {
         EXPECT_FALSE(ButtonEnabled(run, B::Next));
         const std::string status = PageStatus(run);
         EXPECT_THAT(status, HasSubstr("It holds the installed Quenor Studio 24.1.0.1: update it from the "
                                       "Installation Mode page, or choose another folder."));
         EXPECT_THAT(status, HasSubstr("It holds the installed Quenor Studio 24.1.0.1: choose another folder for the "
                                       "product's documents."));
         EXPECT_THAT(status, Not(HasSubstr("QuenorStudio.exe")));
         EXPECT_THAT(status, Not(HasSubstr("remove")));
         AltKey(run, 'B');
       }},
      {"features-again", "TWizardPageFeatures", [](TWalkRun& run) { return ButtonEnabled(run, B::Back); },
       [](TWalkRun& run) { AltKey(run, 'B'); }},
      {"install-mode-again", "TWizardPageInstallMode", [](TWalkRun& run) { return ButtonEnabled(run, B::Next); },
       [](TWalkRun& run) {
         EXPECT_TRUE(ModeFrame(run).Radio_Install->Checked());
         TabTo(run, *ModeFrame(run).Radio_Install);
         run.Key(vcl::VK_DOWN);
         EXPECT_TRUE(ModeFrame(run).Radio_Update->Checked());
         EXPECT_EQ(ChosenBuild(run), "  Quenor Studio 24.1.0.1");
         AltKey(run, 'N');
       }},
      {"ready", "TWizardPageReady", [](TWalkRun& run) { return ButtonEnabled(run, B::Next); },
       [](TWalkRun& run) {
         EXPECT_EQ(PageStatus(run), "");
         AltKey(run, 'N');
       }},
      {"finished", "TWizardPageFinished", [](TWalkRun& run) { return ButtonEnabled(run, B::Finish); },
       [](TWalkRun& run) {
         EXPECT_THAT(run.PageFrame<TPageFrame_Finish>().Label_Finish->Caption(),
                     ::testing::StartsWith("2 files of Quenor Studio 24.1.0.1 were missing or changed and have been "
                                           "put back.\r\n\r\nClick Finish"));
         run.Key(vcl::VK_RETURN);
       }},
      ProductStartFailed("run-failed"),
  });
  walk.Ended = [installed, log, whole](const TWalkMachine& machine, int exitCode) {
    EXPECT_EQ(exitCode, 0);
    ASSERT_EQ(whole->size(), 2u);
    EXPECT_EQ(machine.ReadFile(kMendedCore), (*whole)[0]);
    EXPECT_EQ(machine.ReadFile(kMendedStudio), (*whole)[1]);
    ASSERT_FALSE(installed->empty());
    const std::string builds = quenor::test::ExportedKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\Quenor\\Builds");
    const std::regex id("\"UniqueID\"=\"(\\{[0-9A-F-]+\\})\"");
    EXPECT_EQ(std::distance(std::sregex_iterator(builds.begin(), builds.end(), id), std::sregex_iterator()), 1)
        << builds;
    EXPECT_EQ(machine.InstalledUniqueID(), *installed);
    EXPECT_THAT(builds, HasSubstr("\"Installed\"=\"True\""));
    EXPECT_THAT(quenor::test::ExportedKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall"),
                HasSubstr("\\Quenor Studio " + *installed + "]"));
    EXPECT_TRUE(machine.Exists(std::string(kDefaultPrograms) + "\\QuenorStudio.exe"));
    ASSERT_FALSE(log->empty());
    const std::string lines = machine.ReadFile(*log);
    EXPECT_THAT(lines, HasSubstr("Installation found: Quenor Studio, version 24.1.0.1 (Installed) - already this "
                               "version; this run updates it in place"));
    EXPECT_THAT(lines, Not(HasSubstr("incompatible, skipping")));
  };
  return walk;
}

REGISTER_WIZARD_WALK(MakeKeysRerunWalk());

}  // namespace
}  // namespace quenor::wizard::test
