// The boxes over the main window, each dimming it: the licence page's advanced settings and the exit
// question (on the features page: the licence page closes without one), answered No and then Yes.
#include <gtest/gtest.h>

#include "tests/wizard/DemoSetup.h"
#include "tests/wizard/WalkSupport.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "wizard/pages/TextPageFrame.h"

namespace quenor::wizard::test {
namespace {

using B = TWalkButton;

TWizardWalk MakeDialogsWalk() {
  TWizardWalk walk;
  walk.Name = "dialogs";
  walk.Start = [](const TWalkMachine&) { return std::vector<std::string>{"-DebugSetup:" + DemoSetup(1)}; };
  walk.Steps = {
      Press("welcome", "TWizardPageMain", B::Next),
      Press("licence", "TWizardPageEULA", B::Settings),
      {"advanced-settings", "TWelcomeSettingsForm", VeilShows,
       [](TWalkRun& run) { ClickDialogButton(run, "Cancel"); }},
      {"licence-again", "TWizardPageEULA", [](TWalkRun& run) { return !VeilShows(run); },
       [](TWalkRun& run) { run.Click(*run.PageFrame<TPageFrame_Text>().Radio_Agree); }},
      Press("licence-accepted", "TWizardPageEULA", B::Next),
      // The licence page closes without a question; the pages after it ask.
      Press("features", "TWizardPageFeatures", B::Cancel),
      {"exit-question", "TMessageBoxForm", VeilShows, [](TWalkRun& run) { ClickDialogButton(run, "No"); }},
      {"features-stays", "TWizardPageFeatures", [](TWalkRun& run) { return !VeilShows(run); }, nullptr},
  };
  for (auto& step : LeaveBy("features", "TWizardPageFeatures")) walk.Steps.push_back(std::move(step));
  return walk;
}

REGISTER_WIZARD_WALK(MakeDialogsWalk());

}  // namespace
}  // namespace quenor::wizard::test
