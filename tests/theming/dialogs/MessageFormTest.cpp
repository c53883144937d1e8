/*
 * Checks the message box at three levels: forms built directly from a request, for their buttons,
 * captions and scaling; PlaceMessageForm and Show, for centring on the active window's monitor;
 * and the class library's MessageDlgPosHelp, for explicit positions and help. The modal cases
 * queue a callback that copies what it needs from the open box and then presses a button. Active
 * window, help and dialog hooks are global, so the tests reset them after use.
 */
#include "theming/dialogs/MessageForm.h"

#include <gtest/gtest.h>

#include <vector>

#include "theming/dialogs/InputBoxEx.h"
#include "platform/app/EventLoop.h"
#include "platform/vcl/forms/InputQuery.h"
#include "platform/vcl/forms/MessageDialogs.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/TScreen.h"
#include "runtime/forms/FormPlacement.h"
#include "tests/theming/ThemedDialogsTestSupport.h"
#include "tests/theming/ThemedFormsTestSupport.h"
#include "theming/forms/ThemedMessageForm.h"

namespace dialogs {
namespace {

using MessageFormTest = theming::test::ThemedFormsTest;
using rt::TMsgDlgBtn;

TEST_F(MessageFormTest, DefaultAndCancelButtons) {
  // Where mbClose is given as default it is not among the buttons, so the form chooses for itself:
  // OK or Yes, but none for Abort, Retry and Ignore. A lone OK button is both default and cancel,
  // and without a Cancel button No takes the cancel role.
  struct Case {
    rt::TMsgDlgButtons buttons;
    TMsgDlgBtn defaultButton;
    const char* captions;
    const char* defaultCaption;
    const char* cancelCaption;
  } cases[] = {
      {{TMsgDlgBtn::mbOK}, TMsgDlgBtn::mbClose, "OK", "OK", "OK"},
      {{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, TMsgDlgBtn::mbClose, "&Yes|&No", "&Yes", "&No"},
      {{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel}, TMsgDlgBtn::mbNo, "&Yes|&No|Cancel", "&No", "Cancel"},
      {{TMsgDlgBtn::mbAbort, TMsgDlgBtn::mbRetry, TMsgDlgBtn::mbIgnore}, TMsgDlgBtn::mbClose, "&Abort|&Retry|&Ignore", "", ""},
  };
  for (const auto& c : cases) {
    rt::TMessageDialogRequest request;
    request.message = "Text";
    request.buttons = c.buttons;
    request.defaultButton = c.defaultButton;
    TMessageForm form(request);
    // These stay empty when no button has the role, which is what the Abort, Retry and Ignore row
    // expects.
    std::string captions, defaultCaption, cancelCaption;
    for (const auto& button : form.Buttons) {
      captions += (captions.empty() ? "" : "|") + button->Caption();
      if (button->Default()) defaultCaption = button->Caption();
      if (button->Cancel()) cancelCaption = button->Caption();
    }
    EXPECT_EQ(captions, c.captions);
    EXPECT_EQ(defaultCaption, c.defaultCaption) << c.captions;
    EXPECT_EQ(cancelCaption, c.cancelCaption) << c.captions;
    EXPECT_EQ(form.Caption(), "Information");
  }
}

TEST_F(MessageFormTest, ButtonsAreCentredBelowTheTextAndTheLayoutScales) {
  rt::TMessageDialogRequest request;
  request.message = "Short";
  request.dlgType = rt::TMsgDlgType::mtWarning;
  request.buttons = {TMsgDlgBtn::mbOK, TMsgDlgBtn::mbCancel};
  TMessageForm at96(request);
  const auto& ok = *at96.Buttons[0];
  const auto& cancel = *at96.Buttons[1];
  // The free space left of the first button must equal that right of the last one, which makes the
  // row centred whatever the button widths are.
  EXPECT_EQ(ok.Left() - 0, at96.ClientWidth() - cancel.Left() - cancel.Width());
  EXPECT_GT(ok.Top(), at96.Message.Top() + at96.Message.Height());
  SetScreen(192);
  TMessageForm at192(request);
  // The form built at 96 is still alive and keeps its size, so its button serves as the measure:
  // 192 is twice 96, and the new button must be twice as wide.
  EXPECT_EQ(at192.Buttons[0]->Width(), 2 * ok.Width());
  EXPECT_EQ(at192.Caption(), "Warning");
}

// Two monitors, the second (1920, 0, 1280 x 1024, work area 984 high) holding the active window.
class MessageFormPlacementTest : public MessageFormTest {
 protected:
  void SetUp() override {
    MessageFormTest::SetUp();
    vcl::Screen().SetMonitors({vcl::TMonitor{0, true, vcl::Bounds(0, 0, 1920, 1080), vcl::Bounds(0, 0, 1920, 1040), 96},
                               vcl::TMonitor{1, false, vcl::Bounds(1920, 0, 1280, 1024), vcl::Bounds(1920, 0, 1280, 984), 96}});
    request.message = "Text";
    request.buttons = {TMsgDlgBtn::mbOK};
    // The left edge at 2000 and the width of 400 put the owner wholly on the second monitor, which
    // spans 1920 to 3200.
    owner.SetBounds(2000, 100, 400, 300);
  }

  rt::TMessageDialogRequest request;
  vcl::TForm owner;
};

TEST_F(MessageFormPlacementTest, TheBoxIsCentredOnTheMonitorOfTheActiveWindowAndStaysThere) {
  // PlaceMessageForm finds the monitor through this routine. The lambda refers to the fixture, so
  // it is removed as soon as the form is placed.
  rt::ActiveWindowRoutine = [this] { return &owner; };
  TMessageForm form(request);
  PlaceMessageForm(form);
  rt::ActiveWindowRoutine = nullptr;
  // Centred in the work area, not the full monitor: a box 300 wide would start at 1920 + 980 / 2 =
  // 2410, and the height counts against 984 rather than 1024.
  EXPECT_EQ(form.Left(), 1920 + (1280 - form.Width()) / 2);
  EXPECT_EQ(form.Top(), (984 - form.Height()) / 2);
  // With poDesigned the box keeps these coordinates when it is shown, where poScreenCenter would
  // ask for centring again.
  EXPECT_EQ(form.Position(), vcl::poDesigned);

  // No window to follow: the class library's centring on the screen stays.
  rt::ActiveWindowRoutine = [] { return static_cast<vcl::TCustomForm*>(nullptr); };
  TMessageForm alone(request);
  PlaceMessageForm(alone);
  rt::ActiveWindowRoutine = nullptr;
  EXPECT_EQ(alone.Position(), vcl::poScreenCenter);
}

TEST_F(MessageFormPlacementTest, ABoxNotPlacedBeforeIsCentredOnTheActiveWindowsMonitorWhenItShows) {
  rt::ActiveWindowRoutine = [this] { return &owner; };
  TMessageForm form(request);
  // Show does the placing here, so the active window routine has to stay set until it returns.
  form.Show();
  rt::ActiveWindowRoutine = nullptr;
  EXPECT_EQ(form.Left(), 1920 + (1280 - form.Width()) / 2);
  EXPECT_EQ(form.Top(), (984 - form.Height()) / 2);
  form.Hide();
}

TEST_F(MessageFormTest, MessageDlgPosHelpPutsTheBoxAtItsPlaceWithItsHelp) {
  InitializeDialogs();
  std::vector<int> helpAsked;
  vcl::Application().SetHelpRoutine([&](int context) {
    helpAsked.push_back(context);
    return true;
  });
  struct Case {
    // A coordinate of -1 asks for centring on that axis alone: 100, -1 keeps the left edge at 100
    // and centres only vertically.
    int x, y;
    bool centredX, centredY;
  } cases[] = {{-1, -1, true, true}, {100, 50, false, false}, {100, -1, false, true}, {-1, 70, true, false}};
  for (const auto& c : cases) {
    vcl::TRect bounds, area;
    int helpContext = 0;
    std::string caption;
    app::EventLoop::Queue([&] {
      for (int i = 0; i < vcl::Screen().FormCount(); ++i)
        if (auto* box = dynamic_cast<TMessageForm*>(vcl::Screen().Forms(i))) {
          // Position, help context and caption are copied while the box is open, because the form
          // is not available to the test once the modal call has returned.
          bounds = box->BoundsRect();
          area = vcl::Screen().MonitorFromRect(bounds).WorkareaRect;
          helpContext = box->HelpContext();
          caption = box->Caption();
          // Help is clicked before No, since No ends the modal run and the callback returns with
          // it.
          for (const auto& button : box->Buttons)
            if (button->Caption() == "&Help") button->Click();
          for (const auto& button : box->Buttons)
            if (button->Caption() == "&No") return button->Click();
        }
      ADD_FAILURE() << "no message box";
    });
    // Emptied for each case, so that the check below proves exactly one help request per box.
    helpAsked.clear();
    EXPECT_EQ(vcl::MessageDlgPosHelp("Replace the cells?", vcl::TMsgDlgType::mtConfirmation,
                                     {vcl::TMsgDlgBtn::mbYes, vcl::TMsgDlgBtn::mbNo, vcl::TMsgDlgBtn::mbHelp}, 77, c.x,
                                     c.y, "board.hlp"),
              vcl::mrNo);
    EXPECT_EQ(caption, "Confirm");
    // The centre is taken from the work area of the monitor the box appeared on, as recorded by
    // the callback.
    EXPECT_EQ(bounds.Left, c.centredX ? area.Left + (area.Width() - bounds.Width()) / 2 : c.x) << c.x << "," << c.y;
    EXPECT_EQ(bounds.Top, c.centredY ? area.Top + (area.Height() - bounds.Height()) / 2 : c.y) << c.x << "," << c.y;
    EXPECT_EQ(helpContext, 77);
    // Help asks for the topic and leaves the box open.
    EXPECT_EQ(helpAsked, std::vector<int>{77});
  }
  // The help routine refers to the local vector and must not outlive this test. The other hooks
  // are reset by hand because this fixture has no teardown of its own for them.
  vcl::Application().SetHelpRoutine(nullptr);
  vcl::InputQueryHook = nullptr;
  rt::CreateMessageDialogProc = rt::HeadlessMessageDialog;
}

using ThemedMessageDlgPosHelpTest = theming::test::ThemedDialogsTest;

TEST_F(ThemedMessageDlgPosHelpTest, UnderAHostThemeTheThemedBoxTakesThePlaceAndHelp) {
  BindHost();
  InitializeDialogs();
  vcl::TRect bounds;
  int helpContext = 0;
  app::EventLoop::Queue([&] {
    for (int i = 0; i < vcl::Screen().FormCount(); ++i)
      if (auto* box = dynamic_cast<theming::TMessageForm*>(vcl::Screen().Forms(i))) {
        bounds = box->BoundsRect();
        helpContext = box->HelpContext();
        return box->Buttons().front()->Click();
      }
    ADD_FAILURE() << "no themed message box";
  });
  EXPECT_EQ(vcl::MessageDlgPosHelp("Saved.", vcl::TMsgDlgType::mtInformation, {vcl::TMsgDlgBtn::mbOK}, 12, 100, 50, ""),
            vcl::mrOk);
  EXPECT_EQ(bounds.Left, 100);
  EXPECT_EQ(bounds.Top, 50);
  EXPECT_EQ(helpContext, 12);
  vcl::InputQueryHook = nullptr;
  rt::CreateMessageDialogProc = rt::HeadlessMessageDialog;
}

}  // namespace
}  // namespace dialogs
