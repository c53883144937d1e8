// Build 2's setup run again with a window over the build it updated through its patch, whose description keeps no
// digest of its files (as one written before the digests were kept): its program package ships only as the patch,
// so those files cannot be checked. The finish page names them as not checked and never calls the build whole,
// and the exit code says so too.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <regex>

#include "controls/basic/simple/XPLabels.h"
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

TWizardWalk MakePatchRerunWalk() {
  TWizardWalk walk;
  walk.Name = "patch-rerun";
  walk.Start = [](const TWalkMachine& machine) {
    machine.InstallUnattended(DemoSetup(1));
    machine.InstallUnattended(DemoSetup(2), {"-Update", "-UniqueID:" + machine.InstalledUniqueID()});
    const std::string description = std::string(kDefaultPrograms) + "\\System\\Installation\\Installation.Release";
    machine.WriteFile(description,
                      std::regex_replace(machine.ReadFile(description), std::regex(" md5=\"[0-9A-F]{32}\"(/>)"), "$1"));
    return std::vector<std::string>{"-DebugSetup:" + DemoSetup(2)};
  };
  walk.Steps = {
      {"welcome", "TWizardPageMain", [](TWalkRun& run) { return ButtonEnabled(run, B::Next); },
       [](TWalkRun& run) { run.Key(vcl::VK_RETURN); }},
  };
  for (TWalkStep& step : LicenceAcceptedByKeys()) walk.Steps.push_back(std::move(step));
  walk.Steps.insert(walk.Steps.end(), {
      {"install-mode", "TWizardPageInstallMode", [](TWalkRun& run) { return ButtonEnabled(run, B::Next); },
       [](TWalkRun& run) {
         EXPECT_TRUE(run.PageFrame<TPageFrame_InstallMode>().Radio_Update->Checked());
         AltKey(run, 'N');
       }},
      {"ready", "TWizardPageReady", [](TWalkRun& run) { return ButtonEnabled(run, B::Next); },
       [](TWalkRun& run) { AltKey(run, 'N'); }},
      {"finished", "TWizardPageFinished", [](TWalkRun& run) { return ButtonEnabled(run, B::Finish); },
       [](TWalkRun& run) {
         const std::string text = run.PageFrame<TPageFrame_Finish>().Label_Finish->Caption();
         EXPECT_THAT(text, HasSubstr("files of Quenor Studio 24.1.0.2 could not be checked: neither their package "
                                     "nor a checksum of them is at hand. Not checked: "));
         EXPECT_THAT(text, HasSubstr(std::string(kDefaultPrograms) + "\\Bin\\Core.dll"));
         EXPECT_THAT(text, Not(HasSubstr("whole")));
         run.Key(vcl::VK_RETURN);
       }},
      ProductStartFailed("run-failed"),
  });
  walk.Ended = [](const TWalkMachine&, int exitCode) { EXPECT_EQ(exitCode, 3); };
  return walk;
}

REGISTER_WIZARD_WALK(MakePatchRerunWalk());

}  // namespace
}  // namespace quenor::wizard::test
