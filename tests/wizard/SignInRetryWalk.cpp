// A walk through a sign-in the account refuses: the wrong password typed, the question whether to try again
// answered Yes, and the sign-in back without the refused password, its edit focused, so that Enter does not send
// it again; the right one typed signs in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "controls/basic/edits/XPEdits.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/vcl/SimulatedInput.h"
#include "tests/wizard/OnlineProduct.h"
#include "tests/wizard/WalkSupport.h"
#include "wizard/forms/Form_MessageBox.h"
#include "wizard/mainwindow/InstallerForm.h"
#include "wizard/pages/TextPageFrame.h"
#include "wizard/signin/Form_SignIn.h"
#include "wizard/state/InstallationData.h"

namespace quenor::wizard::test {
namespace {

using B = TWalkButton;

TSignInForm& SignInDialog(TWalkRun& run) { return dynamic_cast<TSignInForm&>(*run.Dialog()); }

// The sign-ins the product's registry had before the walk (other walks use it too).
std::size_t& LoginsBefore() {
  static std::size_t count = 0;
  return count;
}

TWizardWalk MakeSignInRetryWalk() {
  TWizardWalk walk;
  walk.Name = "signin-retry";
  walk.Start = [](const TWalkMachine&) {
    LoginsBefore() = OnlineProduct().Registry.Requests("Login").size();
    OnlineProduct().Registry.Fail("Login", "Invalid user name or password");
    return std::vector<std::string>{"-DebugSetup:" + OnlineProduct().Setup()};
  };
  walk.Steps = {
      Press("welcome", "TWizardPageMain", B::Next),
      {"licence", "TWizardPageEULA", nullptr,
       [](TWalkRun& run) { run.Click(*run.PageFrame<TPageFrame_Text>().Radio_Agree); }},
      Press("licence-accepted", "TWizardPageEULA", B::Next),
      {"signin", "TSignInForm", nullptr,
       [](TWalkRun& run) {
         auto& dialog = SignInDialog(run);
         vcl::input::Click(dialog.Edit_UserName);
         vcl::input::Type(dialog, "ann@example.com");
         vcl::input::Click(dialog.Edit_Password);
         vcl::input::Type(dialog, "wr0ng");
         run.Click(dialog.Button_Login);
       }},
      {"signin-refused", "TMessageBoxForm", nullptr,
       [](TWalkRun& run) {
         EXPECT_THAT(dynamic_cast<TMessageBoxForm&>(*run.Dialog()).Label_Message.Caption(),
                     ::testing::HasSubstr("Do you want to retry?"));
         OnlineProduct().Registry.AnswerText("Login", "S-1");
         ClickDialogButton(run, "Yes");
       }},
      {"signin-again", "TSignInForm", nullptr,
       [](TWalkRun& run) {
         auto& dialog = SignInDialog(run);
         EXPECT_EQ(dialog.Edit_UserName.Text(), "ann@example.com");
         EXPECT_EQ(dialog.Edit_Password.Text(), "");
         EXPECT_TRUE(dialog.Edit_Password.Focused());
         vcl::input::Type(dialog, "s3cret");
         run.Key(vcl::VK_RETURN);
       }},
      {"features", "TWizardPageFeatures", [](TWalkRun& run) { return ButtonEnabled(run, B::Next); },
       [](TWalkRun& run) {
         EXPECT_TRUE(run.Window().Data()->InstallManager().SignedIn());
         EXPECT_EQ(OnlineProduct().Registry.Requests("Login").size(), LoginsBefore() + 2);
       }},
  };
  for (TWalkStep& step : LeaveBy("leave", "TWizardPageFeatures")) walk.Steps.push_back(std::move(step));
  walk.Ended = [](const TWalkMachine&, int exitCode) { EXPECT_EQ(exitCode, 1); };
  walk.AtBothDensities = false;
  return walk;
}

REGISTER_WIZARD_WALK(MakeSignInRetryWalk());

}  // namespace
}  // namespace quenor::wizard::test
