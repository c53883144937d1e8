/*
 * Exercises the input box through ShowInputBoxEx and through the class library's InputQuery, which
 * reaches it by way of a hook. Both calls are modal, so each test queues its clicks and checks
 * beforehand and examines the returned value afterwards. Covered are the initial selection for
 * file names, the trimming of the text, a callback that can refuse it, and cancelling.
 */
#include "theming/dialogs/InputBoxEx.h"

#include <gtest/gtest.h>

#include "platform/app/EventLoop.h"
#include "platform/vcl/forms/InputQuery.h"
#include "platform/vcl/forms/TScreen.h"
#include "runtime/host/MessageBoxes.h"
#include "tests/theming/ThemedFormsTestSupport.h"

namespace dialogs {
namespace {

class InputBoxTest : public theming::test::ThemedFormsTest {
 protected:
  void SetUp() override {
    ThemedFormsTest::SetUp();
    InitializeDialogs();
  }
  void TearDown() override {
    vcl::InputQueryHook = nullptr;
    rt::CreateMessageDialogProc = rt::HeadlessMessageDialog;
    ThemedFormsTest::TearDown();
  }
  // Acts on the input box once it runs modally.
  static void WhenShown(std::function<void(TfrmInputBoxEx&)> act) {
    app::EventLoop::Queue([act = std::move(act)] {
      for (int i = 0; i < vcl::Screen().FormCount(); ++i)
        if (auto* box = dynamic_cast<TfrmInputBoxEx*>(vcl::Screen().Forms(i))) return act(*box);
      ADD_FAILURE() << "no input box";
    });
  }
};

TEST_F(InputBoxTest, FileNameModeSelectsTheBaseName) {
  // The selection starts after the last separator and ends before the last dot of the name. The
  // dot in the folder Data.old therefore does not count, and Board.v2.txt selects Board.v2.
  struct Case {
    const char* text;
    const char* selected;
  } cases[] = {
      {"C:\\Data\\Board.txt", "Board"},
      {"C:\\Data.old\\Board", "Board"},
      {"Board", "Board"},
      {"/home/user/Board.pcb", "Board"},
      {"C:\\Data\\Board.v2.txt", "Board.v2"},
  };
  for (const auto& c : cases) {
    WhenShown([&](TfrmInputBoxEx& box) {
      EXPECT_EQ(box.txtText.SelText(), c.selected) << c.text;
      EXPECT_FALSE(box.txtText.AutoSelect());
      box.btnOk.Click();
    });
    std::string value;
    EXPECT_TRUE(ShowInputBoxEx("Rename", "New name:", c.text, {TInputBoxOption::iboFileName}, value));
    // The selection is only a convenience for typing: OK returns the whole text, path and
    // extension included.
    EXPECT_EQ(value, c.text);
  }
}

TEST_F(InputBoxTest, BlankTextKeepsOkDisabledAndOkReturnsTheTrimmedText) {
  WhenShown([](TfrmInputBoxEx& box) {
    EXPECT_EQ(box.Caption(), "Project");
    EXPECT_EQ(box.lblPrompt.Caption(), "Name:");
    box.txtText.SetText("   ");
    EXPECT_FALSE(box.btnOk.Enabled());
    // Clicking the disabled button must do nothing, so the result stays mrNone and the box remains
    // open for the next text.
    box.btnOk.Click();
    EXPECT_EQ(box.ModalResult(), vcl::mrNone);
    box.txtText.SetText("  Board 1  ");
    EXPECT_TRUE(box.btnOk.Enabled());
    box.btnOk.Click();
  });
  std::string value = "old";
  EXPECT_TRUE(ShowInputBoxEx("Project", "Name:", "", {}, value));
  EXPECT_EQ(value, "Board 1");
}

TEST_F(InputBoxTest, TheCallbackSeesTheTrimmedTextAndMayRefuseIt) {
  std::vector<std::string> seen;
  int data = 7;
  WhenShown([](TfrmInputBoxEx& box) {
    box.txtText.SetText(" taken ");
    box.btnOk.Click();
    // The callback refused "taken", so the box stays open and the edit keeps its blanks; trimming
    // affects only the text passed on, not the one displayed.
    EXPECT_EQ(box.ModalResult(), vcl::mrNone);
    EXPECT_EQ(box.txtText.Text(), " taken ");
    box.txtText.SetText(" free ");
    box.btnOk.Click();
  });
  std::string value;
  // Returning false keeps the box open. The data pointer given to ShowInputBoxEx arrives unchanged
  // as the second argument.
  EXPECT_TRUE(ShowInputBoxEx("Project", "Name:", "", {}, value, &data, [&](const std::string& text, void* d) {
    seen.push_back(text);
    EXPECT_EQ(d, &data);
    return text != "taken";
  }));
  EXPECT_EQ(seen, (std::vector<std::string>{"taken", "free"}));
  EXPECT_EQ(value, "free");
}

TEST_F(InputBoxTest, TheClassLibrarysInputQueryShowsItAndCancelEmptiesTheValue) {
  WhenShown([](TfrmInputBoxEx& box) {
    EXPECT_EQ(box.txtText.Text(), "Default");
    box.btnCancel.Click();
  });
  // The value goes in as the text first shown and comes back empty on Cancel, so a caller cannot
  // count on keeping its old value.
  std::string value = "Default";
  EXPECT_FALSE(vcl::InputQuery("Caption", "Prompt", value));
  EXPECT_EQ(value, "");
}

}  // namespace
}  // namespace dialogs
