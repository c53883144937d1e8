/*
 * Runs the Acrobat Reader warning modally and checks that it keeps appearing until the user ticks
 * its box and presses OK. Run does not return while the warning is open, so every step queues its
 * answer on the event loop first, and that answer finds the open form through the screen's form
 * list. The enabled flag read after a run shows what the tick changed.
 */
#include "theming/dialogs/AcrobatReaderWarning.h"

#include <gtest/gtest.h>

#include "theming/dialogs/InputBoxEx.h"
#include "platform/app/EventLoop.h"
#include "platform/vcl/forms/TScreen.h"
#include "runtime/forms/PdfDocuments.h"
#include "runtime/host/MessageBoxes.h"
#include "tests/theming/ThemedFormsTestSupport.h"

namespace dialogs {
namespace {

class AcrobatReaderWarningTest : public theming::test::ThemedFormsTest {
 protected:
  void SetUp() override {
    ThemedFormsTest::SetUp();
    InitializeDialogs();
  }
  void TearDown() override {
    rt::AcrobatWarningRoutine = nullptr;
    rt::CreateMessageDialogProc = rt::HeadlessMessageDialog;
    ThemedFormsTest::TearDown();
  }
  // Ticks the box (or not) and presses OK once the warning runs modally; counts the warnings answered.
  static void AnswerWarning(bool tick, int& shown) {
    app::EventLoop::Queue([tick, &shown] {
      for (int i = 0; i < vcl::Screen().FormCount(); ++i)
        if (auto* form = dynamic_cast<TAcrobatReaderWarning*>(vcl::Screen().Forms(i))) {
          ++shown;
          EXPECT_EQ(form->Label1.Caption(), rt::TAcrobatReaderWarning::WarningText());
          form->CheckBox1.SetChecked(tick);
          form->ButtonOK.Click();
          return;
        }
    });
  }
};

TEST_F(AcrobatReaderWarningTest, ShownUntilTheUserTicksDontShowAgain) {
  int shown = 0;
  AnswerWarning(false, shown);
  rt::TAcrobatReaderWarning::Run();
  EXPECT_TRUE(rt::IsAcrobatWarningEnabled());
  AnswerWarning(true, shown);
  rt::TAcrobatReaderWarning::Run();
  EXPECT_FALSE(rt::IsAcrobatWarningEnabled());
  AnswerWarning(false, shown);
  rt::TAcrobatReaderWarning::Run();
  // The third Run shows no form, so its queued answer may still be waiting. Draining the queue
  // here runs it while the local it refers to still exists; it finds no warning and the count
  // stays at 2.
  app::EventLoop::ProcessMessages();
  EXPECT_EQ(shown, 2);
}

}  // namespace
}  // namespace dialogs
