/*
 * Tests the processing form, of which one at most exists at a time and which is reached through
 * free functions to show, hide and look it up. Hiding gives the other windows back at once, but
 * the form itself is gone only after the message loop has run. That is why the tests process
 * messages after a hide, before they count forms or show the next one.
 */
#include "vault/dialogs/Form_CommonProcessing.h"

#include <gtest/gtest.h>

#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/WindowHost.h"
#include "tests/theming/ThemedFormsTestSupport.h"

namespace quenor::vault {
namespace {

class ProcessingFormTest : public theming::test::ThemedFormsTest {
 protected:
  // Hides a form that a failed test may have left open, and runs the messages that remove it while
  // the application set up by the base class is still there.
  void TearDown() override {
    HideProcessingForm();
    app::EventLoop::ProcessMessages();
    ThemedFormsTest::TearDown();
  }
};

TEST_F(ProcessingFormTest, CancelIsOfferedOnlyWithAHandlerAndLeavesTheFormShown) {
  ShowProcessingForm("Testing", "Connecting...", nullptr);
  ASSERT_TRUE(ProcessingForm());
  EXPECT_FALSE(ProcessingForm()->Button_Cancel.Enabled());
  EXPECT_EQ(ProcessingForm()->Caption(), "Testing");
  EXPECT_EQ(ProcessingForm()->Label_Caption.Caption(), "Connecting...");
  HideProcessingForm();
  app::EventLoop::ProcessMessages();
  EXPECT_FALSE(ProcessingForm());

  std::vector<vcl::TObject*> senders;
  ShowProcessingForm("Testing", "Connecting...", [&](vcl::TObject* sender) { senders.push_back(sender); });
  auto* form = ProcessingForm();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->Button_Cancel.Enabled());
  form->Button_Cancel.Click();
  // The handler gets the form as its sender, not the button that was clicked. Cancelling only
  // calls the handler; closing is left to whoever showed the form.
  EXPECT_EQ(senders, std::vector<vcl::TObject*>{form});
  EXPECT_EQ(ProcessingForm(), form);
  EXPECT_TRUE(form->Visible());
}

// While a form is shown, a second show is dropped whole: caption, text and handler. Cancel
// therefore stays disabled, although the second call brought a handler.
TEST_F(ProcessingFormTest, ASecondShowAndAHideOfNothingChangeNothing) {
  HideProcessingForm();
  // Counted after the hide that had nothing to hide, so the count is the base for one more form
  // and then for none.
  const int forms = vcl::Screen().FormCount();
  ShowProcessingForm("First", "One", nullptr);
  ShowProcessingForm("Second", "Two", [](vcl::TObject*) {});
  EXPECT_EQ(vcl::Screen().FormCount(), forms + 1);
  EXPECT_EQ(ProcessingForm()->Caption(), "First");
  EXPECT_FALSE(ProcessingForm()->Button_Cancel.Enabled());
  HideProcessingForm();
  app::EventLoop::ProcessMessages();
  EXPECT_EQ(vcl::Screen().FormCount(), forms);
}

TEST_F(ProcessingFormTest, OtherWindowsWaitWhileItShowsAndGetCursorAndFocusBack) {
  vcl::TForm other;
  other.Show();
  // Created but not shown. The form disables only visible windows, so this one must stay enabled
  // throughout.
  vcl::TForm hidden;
  vcl::detail::SetActiveForm(&other);
  struct Case {
    const char* name;
    bool cursorSetMeanwhile;
    vcl::TCursor after;
  };
  // Both cases start with the hourglass, and showing the form sets the default cursor. The
  // hourglass returns only if nobody changed the cursor meanwhile: after crHandPoint, hiding gives
  // crDefault instead.
  for (const Case& c : {Case{"untouched cursor comes back", false, vcl::crHourGlass},
                        Case{"a cursor set meanwhile gives the default", true, vcl::crDefault}}) {
    vcl::Screen().SetCursor(vcl::crHourGlass);
    ShowProcessingForm("Testing", "Connecting...", nullptr);
    EXPECT_FALSE(other.Enabled()) << c.name;
    EXPECT_TRUE(hidden.Enabled()) << c.name;
    EXPECT_EQ(vcl::Screen().Cursor(), vcl::crDefault) << c.name;
    EXPECT_EQ(vcl::detail::ActiveForm(), ProcessingForm()) << c.name;
    if (c.cursorSetMeanwhile) vcl::Screen().SetCursor(vcl::crHandPoint);
    HideProcessingForm();
    // Checked before any message is processed: the windows, the cursor and the active form must be
    // restored by the hide itself.
    EXPECT_TRUE(other.Enabled()) << c.name;
    EXPECT_EQ(vcl::Screen().Cursor(), c.after) << c.name;
    EXPECT_EQ(vcl::detail::ActiveForm(), &other) << c.name;
    // Lets the hidden form go before the next case shows its own.
    app::EventLoop::ProcessMessages();
  }
  // The screen is shared by all tests of the program, so the cursor is put back.
  vcl::Screen().SetCursor(vcl::crDefault);
}

}  // namespace
}  // namespace quenor::vault
