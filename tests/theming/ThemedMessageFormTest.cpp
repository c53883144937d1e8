// The themed message box: its factory's default and cancel buttons, its size limits, the Ctrl+C text and
// the class library's box wherever the host has no theme.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/vcl/controls/input/TClipboard.h"
#include "platform/vcl/desktop/MessageBeep.h"
#include "platform/vcl/desktop/SystemMetrics.h"
#include "tests/theming/ThemedDialogsTestSupport.h"
#include "theming/forms/ThemedMessageForm.h"

namespace theming::test {
namespace {

using rt::TMsgDlgBtn;

using ThemedMessageFormTest = ThemedDialogsTest;

// The default button falls back to mbClose, which is not in most of the button sets used here. A
// test that passes no default therefore asks for a button the box does not have.
rt::TMessageDialogRequest Request(std::string message, rt::TMsgDlgButtons buttons,
                                  TMsgDlgBtn defaultButton = TMsgDlgBtn::mbClose) {
  rt::TMessageDialogRequest request;
  request.message = std::move(message);
  request.dlgType = rt::TMsgDlgType::mtConfirmation;
  request.buttons = buttons;
  request.defaultButton = defaultButton;
  return request;
}

// Words of five letters up to the length.
std::string Words(std::size_t length) {
  // Each round adds six characters, so the text may overshoot and is then cut: 2000 takes 334
  // rounds, 2004 characters, and loses the last four.
  std::string text;
  while (text.size() < length) text += "board ";
  return text.substr(0, length);
}

// The flag is a pointer to a button's getter, so one search serves both Default and Cancel. The
// first match in the order of Buttons() wins, and "(none)" stands for no match so that a failed
// comparison is readable.
std::string CaptionOf(const TMessageForm& form, bool (xp::TWinXPCustomButton::*flag)() const) {
  for (const xp::TXPBitBtn* button : form.Buttons())
    if ((button->*flag)()) return button->Caption();
  return "(none)";
}

// The requested default is not simply obeyed: Yes and No with mbNo still give Yes, OK and Cancel
// with mbCancel give OK, and Abort, Retry and Ignore with mbRetry give Abort. Retry and Ignore
// show a set without a cancel or close button, where Ignore takes both roles.
TEST_F(ThemedMessageFormTest, TheFactoryChoosesDefaultAndCancelButtons) {
  BindHost();
  struct Case {
    rt::TMsgDlgButtons buttons;
    TMsgDlgBtn defaultArgument;
    std::vector<std::string> captions;  // in the order they were made: right to left in the drawn frame
    const char* defaultCaption;
    const char* cancelCaption;
  } cases[] = {
      {{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, TMsgDlgBtn::mbNo, {"&No", "&Yes"}, "&Yes", "&No"},
      {{TMsgDlgBtn::mbRetry, TMsgDlgBtn::mbIgnore}, TMsgDlgBtn::mbClose, {"&Ignore", "&Retry"}, "&Ignore", "&Ignore"},
      {{TMsgDlgBtn::mbOK, TMsgDlgBtn::mbCancel}, TMsgDlgBtn::mbCancel, {"Cancel", "OK"}, "OK", "Cancel"},
      {{TMsgDlgBtn::mbAbort, TMsgDlgBtn::mbRetry, TMsgDlgBtn::mbIgnore}, TMsgDlgBtn::mbRetry,
       {"&Ignore", "&Retry", "&Abort"}, "&Abort", "&Ignore"},
      {{TMsgDlgBtn::mbHelp, TMsgDlgBtn::mbClose}, TMsgDlgBtn::mbClose, {"&Close", "Help"}, "&Close", "&Close"},
  };
  for (const auto& c : cases) {
    auto form = CreateThemedMessageDialog(Request("Continue?", c.buttons, c.defaultArgument));
    ASSERT_TRUE(form);
    std::vector<std::string> captions;
    for (const xp::TXPBitBtn* button : form->Buttons()) captions.push_back(button->Caption());
    const bool framed = form->WindowCustomFrameCreated();
    // Without the drawn frame the buttons are made in the opposite order, so the list is turned
    // round to fit the one table.
    if (!framed) std::reverse(captions.begin(), captions.end());
    EXPECT_EQ(captions, c.captions) << c.defaultCaption;
    EXPECT_EQ(CaptionOf(*form, &xp::TWinXPCustomButton::Default), c.defaultCaption);
    EXPECT_EQ(CaptionOf(*form, &xp::TWinXPCustomButton::Cancel), c.cancelCaption);
  }
}

// The limits of 250 and 650 hold for the whole window, so the frame comes off before they are
// compared with the client width. For the long text at 96 the label starts at 64 and is at most
// 540 wide, which with 32 to its right gives at most 636. At 192 every figure but the frame
// doubles.
TEST_F(ThemedMessageFormTest, ClientWidthStaysBetweenItsLimitsLessTheFrame) {
  BindHost();
  struct Case {
    int ppi;
    std::string message;
    bool shortest;  // else at most the widest, the text wrapped at 540 (both at 96 pixels per inch)
  } cases[] = {
      {96, "Done.", true},
      {192, "Done.", true},
      {96, Words(2000), false},
      {192, Words(2000), false},
      // One word wider than the wrap width stays inside the form as well.
      {96, std::string(2000, 'x'), false},
  };
  for (const auto& c : cases) {
    SetScreen(c.ppi);
    auto form = CreateThemedMessageDialog(Request(c.message, {TMsgDlgBtn::mbOK}));
    ASSERT_TRUE(form);
    SCOPED_TRACE(std::to_string(c.ppi) + " " + std::to_string(c.message.size()));
    auto scaled = [&](int pixels) { return pixels * c.ppi / 96; };
    // Counted twice, for the left and the right edge.
    const int frame = 2 * GetThemedSystemMetrics(vcl::SM_CXFRAME);
    const vcl::TControl& label = form->Label();
    EXPECT_EQ(label.Left(), scaled(16 + 32 + 16));
    if (c.shortest) {
      EXPECT_EQ(form->ClientWidth(), scaled(250) - frame);
    } else {
      EXPECT_GT(label.Width(), scaled(500));
      EXPECT_LE(label.Width(), scaled(540));
      EXPECT_EQ(form->ClientWidth(), std::min(label.Left() + label.Width() + scaled(32), scaled(650) - frame));
      // Text with spaces wraps into many lines and must grow tall. The single long word is held to
      // the width checks alone.
      if (c.message.find(' ') != std::string::npos) {
        EXPECT_GT(label.Height(), scaled(100));
      }
    }
  }
}

// The expected text is built from the form's own buttons, so it follows whichever order they were
// made in.
TEST_F(ThemedMessageFormTest, CtrlCBeepsAndCopiesCaptionMessageAndButtonsBetweenDashedLines) {
  BindHost();
  rt::TMessageDialogRequest request = Request("Replace the file?", {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbNoToAll});
  request.caption = "Replace";
  auto form = CreateThemedMessageDialog(request);
  ASSERT_TRUE(form);
  const std::string dashes = "---------------------------\r\n";
  std::string buttons;
  for (const xp::TXPBitBtn* button : form->Buttons()) buttons += button->Caption() + "   ";
  // Captions carry an ampersand for the access key, as in "&Yes"; the copied text has none.
  buttons.erase(std::remove(buttons.begin(), buttons.end(), '&'), buttons.end());
  const std::string expected =
      dashes + "Replace\r\n" + dashes + "Replace the file?\r\n" + dashes + buttons + "\r\n" + dashes;
  // Checks one caption by its words, since the loop above would accept whatever captions the form
  // holds.
  EXPECT_NE(buttons.find("No to All   "), std::string::npos);

  // Ctrl must be held alone. With Shift or Alt added, or with no modifier, there is neither a copy
  // nor a beep.
  struct Case {
    vcl::TShiftState shift;
    bool copies;
  } cases[] = {{{vcl::ssCtrl}, true}, {{vcl::ssCtrl, vcl::ssShift}, false}, {{vcl::ssCtrl, vcl::ssAlt}, false}, {{}, false}};
  std::vector<std::uint32_t> beeps;
  const vcl::TMessageBeepRoutine savedBeep = vcl::MessageBeepRoutine;
  // The beep goes through a replaceable routine; the recorder refers to a local vector, so the
  // saved routine must be back before the test returns.
  vcl::MessageBeepRoutine = [&](std::uint32_t type) { beeps.push_back(type); };
  for (const auto& c : cases) {
    // A known text is put in each time, so a refused key is seen to leave the clipboard alone and
    // an earlier copy cannot pass for a new one.
    vcl::Clipboard().SetAsText("before");
    beeps.clear();
    vcl::WORD key = 'C';
    form->OnKeyDown(form.get(), key, c.shift);
    EXPECT_EQ(vcl::Clipboard().AsText(), c.copies ? expected : "before");
    EXPECT_EQ(beeps, c.copies ? std::vector<std::uint32_t>{vcl::MB_OK} : std::vector<std::uint32_t>{});
  }
  vcl::MessageBeepRoutine = savedBeep;
}

// The first button made is also the one that has the focus when the box opens.
TEST_F(ThemedMessageFormTest, TheThemeReachesTheButtonsAndTheBottomPanel) {
  BindHost();
  auto form = CreateThemedMessageDialog(Request("Continue?", {TMsgDlgBtn::mbOK}));
  ASSERT_TRUE(form);
  EXPECT_EQ(form->BottomPanel().Kind(), xp::epkSimple);
  ASSERT_FALSE(form->Buttons().empty());
  EXPECT_EQ(form->Buttons().front()->LookAndFeel(), xp::xlfCustom);
  EXPECT_EQ(form->ActiveControl(), form->Buttons().front());
}

// A host is there but its dialogs are not themed. The box is still created, unlike in the case
// with no host theme at all, and keeps its gradient panel of 41 pixels.
TEST_F(ThemedMessageFormTest, WithoutThemedDialogsTheBoxKeepsItsOwnLook) {
  BindHost(false);
  auto form = CreateThemedMessageDialog(Request("Continue?", {TMsgDlgBtn::mbOK}));
  ASSERT_TRUE(form);
  EXPECT_EQ(form->BottomPanel().Kind(), xp::epkGradient);
  EXPECT_EQ(form->BottomPanel().Height(), 41);
}

// Creating and showing part ways here: creating gives null and asks nobody, while showing passes
// the request on and returns the answer unchanged. The single entry in the list proves that
// creating did not call the plain box.
TEST_F(ThemedMessageFormTest, WithoutAHostThemeTheClassLibrarysBoxAnswers) {
  std::vector<std::string> shown;
  PlainMessageDialogProc = [&](const rt::TMessageDialogRequest& request) {
    shown.push_back(request.message);
    return win::mrRetry;
  };
  EXPECT_EQ(CreateThemedMessageDialog(Request("Plain?", {TMsgDlgBtn::mbOK})), nullptr);
  EXPECT_EQ(ShowThemedMessageDialog(Request("Plain?", {TMsgDlgBtn::mbOK})), win::mrRetry);
  EXPECT_EQ(shown, std::vector<std::string>{"Plain?"});
  // The hook refers to the local list, so it must not outlive the test.
  PlainMessageDialogProc = nullptr;
}

}  // namespace
}  // namespace theming::test
