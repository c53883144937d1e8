#pragma once
// What the keys-only walks share: moving the focus by Tab or Shift+Tab.
#include <gtest/gtest.h>

#include <vector>

#include "platform/vcl/controls/TWinControl.h"
#include "tests/wizard/WalkSupport.h"
#include "tests/wizard/WizardWalk.h"
#include "wizard/pages/TextPageFrame.h"

namespace quenor::wizard::test {

// Tab, or Shift+Tab, until the control has the focus; fails after more presses than a page has controls.
inline void TabTo(TWalkRun& Run, vcl::TWinControl& Control, bool Backward = false) {
  for (int i = 0; i < 40 && !Control.Focused(); ++i)
    Run.Key(vcl::VK_TAB, Backward ? vcl::TShiftState{vcl::ssShift} : vcl::TShiftState{});
  EXPECT_TRUE(Control.Focused()) << Control.Name() << " is not reached by " << (Backward ? "Shift+Tab" : "Tab");
}

inline void AltKey(TWalkRun& Run, char Letter) { Run.Key(static_cast<vcl::WORD>(Letter), vcl::TShiftState{vcl::ssAlt}); }

// The licence page by keys: Tab to the checked choice, the arrow down to the agreement, Alt+N on.
inline std::vector<TWalkStep> LicenceAcceptedByKeys() {
  return {{"licence", "TWizardPageEULA", nullptr,
           [](TWalkRun& run) {
             TabTo(run, *run.PageFrame<TPageFrame_Text>().Radio_NotAgree);
             run.Key(vcl::VK_DOWN);
           }},
          {"licence-accepted", "TWizardPageEULA", [](TWalkRun& run) { return ButtonEnabled(run, TWalkButton::Next); },
           [](TWalkRun& run) { AltKey(run, 'N'); }}};
}

// The welcome page left by Enter, then the licence accepted by keys.
inline std::vector<TWalkStep> WelcomeAndLicenceByKeys() {
  std::vector<TWalkStep> steps{{"welcome", "TWizardPageMain",
                                [](TWalkRun& run) { return ButtonEnabled(run, TWalkButton::Next); },
                                [](TWalkRun& run) { run.Key(vcl::VK_RETURN); }}};
  for (TWalkStep& step : LicenceAcceptedByKeys()) steps.push_back(std::move(step));
  return steps;
}

// The finish page of an installation closed by Enter, and the box that says the demo product did not start.
inline std::vector<TWalkStep> FinishedByKeys() {
  return {{"finished", "TWizardPageFinished", [](TWalkRun& run) { return ButtonEnabled(run, TWalkButton::Finish); },
           [](TWalkRun& run) { run.Key(vcl::VK_RETURN); }},
          ProductStartFailed("run-failed")};
}

}  // namespace quenor::wizard::test
