/*
 * Exercises test mode and the message boxes that depend on it. TTestMode::Initialize takes a list
 * of switches and also looks for a registry key, while StartSuspend and StopSuspend turn the mode
 * off for a time. Outside test mode a box goes through CreateMessageDialogProc; inside it the box
 * ends the process, so those cases run as death tests. The log callback and the dialog routine are
 * shared by the whole process, so the fixture puts them back after each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

#include "platform/core/settings/Registry.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/host/MessageBoxes.h"
#include "runtime/diagnostics/TestMode.h"
#include "tests/support/MachineRootTest.h"

namespace rt {
namespace {

class TestModeTest : public quenor::test::MachineRootTest {
 protected:
  void SetUp() override {
    MachineRootTest::SetUp();
    SetLogCallback([this](std::string_view line) { logged_.emplace_back(line); });
  }
  void TearDown() override {
    // The callback captures this fixture and must be gone before the fixture is.
    SetLogCallback(nullptr);
    TTestMode::Initialize({});
    CreateMessageDialogProc = HeadlessMessageDialog;
    MachineRootTest::TearDown();
  }
  // The key's existence alone turns test mode on, so no value is written. A failed ASSERT_EQ
  // leaves only this helper; the calling test goes on.
  void CreateGlobalKey() {
    win::HKEY key = nullptr;
    ASSERT_EQ(win::RegCreateKeyEx(win::HKEY_LOCAL_MACHINE, "Software\\Quenor\\TestMode", 0, win::KEY_ALL_ACCESS, &key),
              win::ERROR_SUCCESS);
    win::RegCloseKey(key);
  }
  std::vector<std::string> logged_;
};

TEST_F(TestModeTest, SwitchesAndTheGlobalKeyDecideAndALeftoverIsLogged) {
  TTestMode::Initialize({"-Other"});
  EXPECT_FALSE(TTestMode::Enabled());
  // A slash and lower case work as well as "-TestMode".
  TTestMode::Initialize({"/testmode"});
  EXPECT_TRUE(TTestMode::Enabled());
  CreateGlobalKey();
  TTestMode::Initialize({"-IgnoreGlobalTestMode"});
  EXPECT_FALSE(TTestMode::Enabled());
  TTestMode::Initialize({});
  EXPECT_TRUE(TTestMode::Enabled());
  // Only the two Initialize calls that turned the mode on have logged, each naming its cause.
  EXPECT_EQ(logged_, (std::vector<std::string>{"Test mode is on: switch TestMode",
                                               "Test mode is on: key HKEY_LOCAL_MACHINE\\Software\\Quenor\\TestMode"}));
}

// Suspensions nest: after two starts and one stop, one is still open and the mode stays off.
TEST_F(TestModeTest, SuspendingTurnsItOffUntilTheMatchingStop) {
  TTestMode::Initialize({"-TestMode"});
  TTestMode::StartSuspend();
  EXPECT_FALSE(TTestMode::Enabled());
  TTestMode::StartSuspend();
  TTestMode::StopSuspend();
  EXPECT_FALSE(TTestMode::Enabled());
  TTestMode::StopSuspend();
  EXPECT_TRUE(TTestMode::Enabled());
}

// In test mode a box prints its line to standard output (sent to standard error here, where the death
// test reads it) and ends the process with exit code 1.
void InTestMode(const std::function<void()>& action) {
  dup2(STDERR_FILENO, STDOUT_FILENO);
  TTestMode::Initialize({"-TestMode"});
  action();
}

// EXPECT_EXIT runs its action in a child process, so the redirected output and the test mode set
// there do not reach this one.
TEST_F(TestModeTest, ABoxPrintsItsLineAndExitsWithCode1) {
  EXPECT_EXIT(InTestMode([] { ShowError("Disk full"); }), testing::ExitedWithCode(1),
              "ShowDialogWithCaption withError Disk full");
  // The expected text is a regular expression, hence the escaped question mark.
  EXPECT_EXIT(InTestMode([] { ConfirmNoYes("Go on?"); }), testing::ExitedWithCode(1),
              "Running modal ConfirmNoYes Go on\\?");
  EXPECT_EXIT(InTestMode([] { ShowMessageDialog("Plain", TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}); }),
              testing::ExitedWithCode(1), "CMShowingProc - Running modal dialog TMessageForm Information");
}

TEST_F(TestModeTest, HeadlessBoxesLogAndAnswerYesTenTimesPerThread) {
  ShowError("Disk full");
  EXPECT_EQ(logged_, std::vector<std::string>{"Error: Disk full (answered 1)"});
  int yes = 0;
  // Ten of the twelve questions get a yes, so the ShowError above used up none of them. The limit
  // also ends a loop that asks until it hears no.
  for (int i = 0; i < 12; ++i) yes += ConfirmNoYes("Retry?") ? 1 : 0;
  EXPECT_EQ(yes, 10);
  // A new thread has its own ten answers, although this one has spent its share.
  std::thread([] { EXPECT_TRUE(ConfirmNoYes("Retry?")); }).join();
}

TEST_F(TestModeTest, TheDialogRoutineSeesCaptionTypeButtonsAndTheOpenFlag) {
  std::vector<TMessageDialogRequest> seen;
  bool flagWhileShown = false;
  CreateMessageDialogProc = [&](const TMessageDialogRequest& request) {
    seen.push_back(request);
    flagWhileShown = IsFrameworkDialogOpen();
    return mrYes;
  };
  // The empty caption is filled in from the dialog type, here "Warning".
  EXPECT_EQ(ShowDialogWithCaption("", "Text", TMsgDlgType::mtWarning, nullptr, true,
                                  {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}),
            mrYes);
  EXPECT_TRUE(flagWhileShown);
  EXPECT_FALSE(IsFrameworkDialogOpen());
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Warning");
  EXPECT_TRUE(seen[0].stayOnTop);
  EXPECT_TRUE(seen[0].buttons.Contains(TMsgDlgBtn::mbNo));
  EXPECT_TRUE(ConfirmNoYes("Sure?"));
  EXPECT_EQ(seen[1].caption, "Confirm");
  EXPECT_EQ(seen[1].dlgType, TMsgDlgType::mtConfirmation);
}

}  // namespace
}  // namespace rt
