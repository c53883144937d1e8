/*
 * Drives progress bars, buttons and labels on forms and checks their state, their clicks and the
 * pixels they paint. Simulated mouse and key input goes through the form or control as a user's
 * would, and a manual clock moves the marquee. Links end in a fake opener or in routines that the
 * tests supply, so no real browser starts. Those routines are global, and each test that sets one
 * clears it again at its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/basic/core/LinkRoutines.h"
#include "controls/basic/dialogs/BasicControlsStartup.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/simple/XPLabels.h"
#include "controls/basic/simple/XPProgress.h"
#include "platform/app/ManualClock.h"
#include "platform/vcl/SimulatedInput.h"
#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/forms/TApplication.h"
#include "controls/basic/drawing/ColorHelpers.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/WindowHost.h"
#include "platform/vcl/controls/ThemeServices.h"
#include "runtime/host/LinkClicks.h"
#include "tests/controls/basic/ControlsTestSupport.h"
#include "tests/support/FakeProgram.h"
#include "tests/support/MachineRootTest.h"

namespace xp {
namespace {

using namespace vcl;

using ControlsTest = test::ControlsFormTest;

// Progress bars.

// The runs of `color` along a row of the image, between two columns.
int RunsOf(TBitmap& image, TColor color, int y, int from, int to) {
  int runs = 0;
  bool inside = false;
  for (int x = from; x < to; ++x) {
    bool now = image.Canvas().Pixel(x, y) == color;
    // A run counts at its first pixel only, so a chunk of ten equal pixels adds one.
    if (now && !inside) ++runs;
    inside = now;
  }
  return runs;
}

TEST_F(ControlsTest, ProgressChunkCounts) {
  SetThemeActive(false);  // classic chunks: 10 wide (three fifths of the height) with gaps of 2
  form.SetBounds(50, 50, 200, 60);
  TXPProgressBar bar;
  bar.SetParent(&form);
  // The extra 4 make room for a border of 2 on each side, leaving 100 by 16 inside. On the form
  // that inner area spans x 12 to 112, and row 20 crosses its middle.
  bar.SetBounds(10, 10, 100 + 4, 16 + 4);
  form.Show();
  struct Case {
    int position;
    int chunks;
  };
  // Range 0..100 over 100 pixels, chunk 10 and gap 2: 12 fills exactly one chunk.
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{12, 1}, Case{13, 2}, Case{24, 2}, Case{25, 3}, Case{100, 9}}) {
    bar.SetPosition(c.position);
    // Each chunk takes 10 + 2 = 12 pixels and a chunk that has begun counts in full. Position 13
    // thus gives 2, and 100 gives 9, because eight chunks end at 96 and a ninth starts there.
    EXPECT_EQ(bar.ChunkCount(100, 10, 2), c.chunks) << c.position;
    auto image = form.GetFormImage();
    EXPECT_EQ(RunsOf(*image, ColorToRGB(clHighlight), 20, 12, 112), c.chunks) << c.position;
  }
  EXPECT_EQ(bar.ChunkCount(100, 0, 0), 0);  // no room for a chunk: none, not a division by zero
  bar.SetMin(0);
  bar.SetMax(0);
  bar.SetPosition(70);
  EXPECT_EQ(bar.Position(), 70);  // 0..0 does not clamp
  // An empty range has no share to fill, so the count is 0 although the position is 70.
  EXPECT_EQ(bar.ChunkCount(100, 10, 2), 0);
  bar.SetMax(5);
  bar.SetMin(5);
  // With a limit other than 0 the position is clamped again: the 70 ends at 5.
  EXPECT_EQ(bar.Position(), 5);
  bar.SetMax(0);
  bar.SetMin(10);
  EXPECT_EQ(bar.Position(), 0);  // Min above Max ends at Max
}

TEST_F(ControlsTest, ProgressStepsOrientationAndMarquee) {
  TXPProgressBar bar;
  bar.SetParent(&form);
  bar.SetBounds(0, 0, 150, 17);
  bar.SetPosition(10);
  bar.StepIt();
  EXPECT_EQ(bar.Position(), 10);  // Step 0
  bar.SetPosition(0);
  bar.StepBy(-5);
  EXPECT_EQ(bar.Position(), 0);
  bar.SetOrientation(pbVertical);
  // Turning the bar swaps its sides, 150 by 17 becoming 17 by 150.
  EXPECT_EQ(bar.Width(), 17);
  EXPECT_EQ(bar.Height(), 150);
  bar.SetAlign(alTop);
  TRect aligned = bar.BoundsRect();
  bar.SetOrientation(pbHorizontal);
  // On an aligned bar the alignment decides the bounds, so turning it back must not swap the sides
  // again.
  EXPECT_EQ(bar.BoundsRect(), aligned);

  app::ManualClock clock;
  TXPProgressBar marquee;
  marquee.SetBounds(0, 0, 150, 17);
  marquee.SetStyle(pbstMarquee);
  std::vector<int> starts{marquee.MarqueeStart()};
  int length = marquee.GetBarGeometry().L;
  // Nothing moves at 99; the one unit more that makes 100 shifts the start by 4, from -128 to
  // -124.
  clock.Advance(99);
  EXPECT_EQ(marquee.MarqueeStart(), starts[0]);
  clock.Advance(1);
  starts.push_back(marquee.MarqueeStart());
  // For a length of 150, the width of the bar, a start rising by 4 from -128 needs 278 / 4, so 70
  // steps. The 81 values collected therefore include a return to the beginning.
  for (int i = 1; i < 80; ++i) {
    clock.Advance(marquee.MarqueeInterval());
    starts.push_back(marquee.MarqueeStart());
  }
  EXPECT_EQ(starts[0], -128);
  EXPECT_EQ(starts[1], -124);
  EXPECT_EQ(starts[2], -120);
  // The search skips the first element, which is -128 itself and would be found at once.
  auto wrap = std::find(starts.begin() + 1, starts.end(), -128);
  ASSERT_NE(wrap, starts.end());
  EXPECT_GE(*(wrap - 1), length);  // the first value at or beyond the captured length
  EXPECT_LT(*(wrap - 2), length);
}

TEST_F(ControlsTest, ProgressPaintsAZeroHeightBarAndDisabledColours) {
  SetThemeActive(false);  // classic colour drawing
  TXPProgressBar bar;
  bar.SetParent(&form);
  // The chunk width derives from the height, so a height of 0 leaves no chunk to draw or divide
  // by. Painting still has to succeed.
  bar.SetBounds(0, 0, 100, 0);
  bar.SetPosition(50);
  form.SetBounds(0, 0, 200, 100);
  EXPECT_NO_THROW(form.GetFormImage());
  bar.SetBounds(0, 0, 100, 20);
  bar.SetSmooth(true);
  bar.SetBarColor(clRed);
  bar.SetEnabled(false);
  auto image = form.GetFormImage();
  // Position 50 of 0 to 100 fills the left half, so x = 10 lies on the bar and x = 90 beyond it.
  // Being disabled, the bar shows the grey text colour and not the red it was given.
  EXPECT_EQ(image->Canvas().Pixel(10, 10), ColorToRGB(XPGrayTextColor));
  EXPECT_EQ(image->Canvas().Pixel(90, 10), ColorToRGB(XPLightColor));
}

// Buttons.

struct TButtonForm {
  TForm form;
  TXPBitBtn* ok;
  TXPBitBtn* cancel;
  int clicks = 0;
  TButtonForm() {
    form.SetBounds(50, 50, 300, 100);
    ok = &form.NewComponent<TXPBitBtn>();
    ok->SetParent(&form);
    ok->SetBounds(10, 10, 75, 25);
    // The handler keeps a pointer to this struct, so a TButtonForm must stay where it was built.
    ok->OnClick = [this](TObject*) { ++clicks; };
    cancel = &form.NewComponent<TXPBitBtn>();
    cancel->SetParent(&form);
    cancel->SetBounds(100, 10, 75, 25);
    form.Show();
  }
  // Runs before the form is destroyed, so the mouse capture cannot stay with a button that no
  // longer exists.
  ~TButtonForm() { detail::SetCaptureControl(nullptr); }
};

TEST_F(ControlsTest, BitButtonPressTable) {
  TButtonForm f;
  TXPBitBtn& b = *f.ok;
  // Key steps are sent to the form, which passes them to its active control.
  f.form.SetActiveControl(&b);
  enum TAction { Press, Move, Release, DoubleClick, KeyDown, KeyUp };
  struct Step {
    TAction action;
    TPoint at;  // in the button's client area
    WORD key = 0;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int clicks;
  };
  // Leaving the button with the mouse held only suspends the press, and coming back restores it.
  // Another key during a held space bar cancels the press, so releasing space no longer clicks.
  // One double-click step counts as two clicks.
  const Case cases[] = {
      {"click", {{Press, {5, 5}}, {Release, {5, 5}}}, 1},
      {"release outside", {{Press, {5, 5}}, {Move, {200, 5}}, {Release, {200, 5}}}, 0},
      {"back inside", {{Press, {5, 5}}, {Move, {200, 5}}, {Move, {6, 6}}, {Release, {6, 6}}}, 1},
      {"space", {{KeyDown, {}, VK_SPACE}, {KeyUp, {}, VK_SPACE}}, 1},
      {"space then another key",
       {{KeyDown, {}, VK_SPACE}, {KeyDown, {}, 'A'}, {KeyUp, {}, 'A'}, {KeyUp, {}, VK_SPACE}},
       0},
      {"double click", {{DoubleClick, {5, 5}}}, 2},
  };
  for (const auto& c : cases) {
    f.clicks = 0;
    for (const Step& step : c.steps) {
      // The table gives points in the button's client area, while the input goes to the form and
      // needs the form's coordinates.
      const TPoint at = input::WindowPoint(b, step.at);
      switch (step.action) {
        case Press: input::MoveTo(f.form, at), input::Press(f.form, at); break;
        // ssLeft says that the left button is still held, which makes this a drag and not a plain
        // move.
        case Move: input::MoveTo(f.form, at, {ssLeft}); break;
        case Release: input::Release(f.form, at); break;
        case DoubleClick: input::DoubleClick(f.form, at); break;
        case KeyDown: input::KeyDown(f.form, step.key); break;
        case KeyUp: input::KeyUp(f.form, step.key); break;
      }
      if (step.action == Move) {
        // During a drag Pressed follows the pointer: {200, 5} is outside the button, which is 75
        // wide, and {6, 6} is inside.
        EXPECT_EQ(b.Pressed(), b.ClientRect().Contains(step.at)) << c.name;
      }
    }
    EXPECT_EQ(f.clicks, c.clicks) << c.name;
    EXPECT_FALSE(b.Pressed()) << c.name;
  }
}

TEST_F(ControlsTest, EnterAndEscapeOnDefaultAndCancelButtons) {
  TButtonForm f;
  f.ok->SetKind(bkOK);
  f.cancel->SetKind(bkCancel);
  EXPECT_TRUE(f.ok->Active());
  auto press = [&f](WORD key) {
    // Cleared first, so that a result left by the previous key is not taken for this one's.
    f.form.SetModalResult(mrNone);
    input::Key(f.form, key);
    return f.form.ModalResult();
  };
  EXPECT_EQ(press(VK_RETURN), mrOk);
  EXPECT_EQ(press(VK_ESCAPE), mrCancel);
  // Tabbing to the other button makes it the one Enter presses.
  f.form.SetActiveControl(f.ok);
  input::Key(f.form, VK_TAB);
  ASSERT_EQ(f.form.ActiveControl(), f.cancel);
  EXPECT_FALSE(f.ok->Active());
  EXPECT_TRUE(f.cancel->Active());
  EXPECT_EQ(press(VK_RETURN), mrCancel);
  // A disabled default button does not answer, nor Escape without a cancel button.
  f.form.SetActiveControl(nullptr);
  // No control has the focus now, so Enter could reach this button only through its default role.
  f.ok->SetEnabled(false);
  f.cancel->SetCancel(false);
  EXPECT_EQ(press(VK_RETURN), mrNone);
  EXPECT_EQ(press(VK_ESCAPE), mrNone);
}

TEST_F(ControlsTest, HelpButtonsOpenTheNearestHelpContext) {
  TButtonForm f;
  std::vector<int> opened;
  Application().SetHelpRoutine([&](int context) {
    opened.push_back(context);
    return true;
  });
  f.ok->SetKind(bkHelp);
  struct Case {
    const char* name;
    int button, form;
    std::vector<int> opened;
    int clicks;
  };
  // Without a context on the way up, the help button clicks as any other.
  const Case cases[] = {{"own", 7, 3, {7}, 0}, {"the form's", 0, 3, {3}, 0}, {"none", 0, 0, {}, 1}};
  for (const Case& c : cases) {
    opened.clear();
    f.clicks = 0;
    // A context of 0 means the button has none of its own, and the search goes on to the form.
    f.ok->SetHelpContext(c.button);
    f.form.SetHelpContext(c.form);
    f.ok->Click();
    EXPECT_EQ(opened, c.opened) << c.name;
    EXPECT_EQ(f.clicks, c.clicks) << c.name;
  }
  Application().SetHelpRoutine(nullptr);
  f.ok->SetHelpContext(7);
  // With no routine set the request goes unanswered and reports false.
  EXPECT_FALSE(Application().HelpContext(7));
}

TEST_F(ControlsTest, KindsRevertToCustom) {
  TXPBitBtn button;
  button.SetKind(bkOK);
  EXPECT_EQ(button.Kind(), bkOK);
  EXPECT_EQ(button.Caption(), "OK");
  EXPECT_EQ(button.ModalResult(), mrOk);
  EXPECT_TRUE(button.Default());
  EXPECT_EQ(button.NumGlyphs(), 2);
  // A kind stands for a fixed set of values. Changing one of them, here mrOk to mrYes, means the
  // button no longer matches its kind.
  button.SetModalResult(mrYes);
  EXPECT_EQ(button.Kind(), bkCustom);

  TXPBitBtn other;
  other.SetKind(bkCancel);
  TPicture glyph;
  // Assigning even an empty picture counts as a glyph of its own.
  other.SetGlyph(glyph);
  EXPECT_EQ(other.Kind(), bkCustom);

  TXPBitBtn margins;
  margins.SetMargin(-2);
  // -1 is the lowest margin kept, so -2 is raised to it.
  EXPECT_EQ(margins.Margin(), -1);
  margins.SetMargin(0);
  margins.SetSpacing(0);
  margins.ChangeScale(2, 1);
  EXPECT_EQ(margins.Margin(), 0);
  EXPECT_EQ(margins.Spacing(), 0);
}

TEST_F(ControlsTest, InvokeThroughTheButtonProviderClicks) {
  TButtonForm f;
  f.ok->Perform(WM_GETOBJECT);
  auto provider = UiaProviderOfWindow(*f.ok);
  ASSERT_TRUE(provider);
  TVariant value;
  provider->GetPropertyValue(UIA_ControlTypePropertyId, value);
  EXPECT_EQ(value.lVal, UIA_ButtonControlTypeId);
  auto invoke = provider.As<IInvokeProvider>();
  ASSERT_TRUE(invoke);
  EXPECT_EQ(invoke->Invoke(), rt::S_OK);
  // Messages are processed before the count is read, so a click that Invoke merely queued has run
  // by then.
  Application().ProcessMessages();
  EXPECT_EQ(f.clicks, 1);
}

// Labels.

TEST_F(ControlsTest, LabelHotTrackingRestoresWhatTheApplicationSet) {
  form.SetBounds(50, 50, 300, 200);
  TXPLabel label;
  label.SetParent(&form);
  label.SetCaption("Hot link");
  label.SetBounds(10, 10, 100, 20);
  label.HotTrack().TrackFontColor = true;
  label.HotTrack().TrackCursor = true;
  label.Font().SetColor(clGreen);
  TXPLabel cursorOnly;
  cursorOnly.SetParent(&form);
  cursorOnly.SetCaption("Cursor only");
  cursorOnly.SetBounds(10, 50, 100, 20);
  cursorOnly.HotTrack().TrackCursor = true;
  cursorOnly.SetParentFont(true);
  form.Show();

  input::MoveTo(label, {5, 5});
  EXPECT_EQ(label.Font().Color(), clHotLight);
  EXPECT_EQ(label.Cursor(), crHandPoint);
  label.SetCursor(crIBeam);  // the application's own change while hot
  input::MoveTo(form, {250, 150});
  EXPECT_EQ(label.Font().Color(), clGreen);
  // Leaving restores only what hot tracking still controls. The colour returns to green, but the
  // cursor is no longer the hand that tracking set, so the application's choice stays.
  EXPECT_EQ(label.Cursor(), crIBeam);

  input::MoveTo(cursorOnly, {5, 5});
  EXPECT_EQ(cursorOnly.Cursor(), crHandPoint);
  input::Leave(form);
  EXPECT_EQ(cursorOnly.Cursor(), crDefault);
  // This label tracks the cursor alone. Setting a font colour would have cleared ParentFont, so
  // the flag shows that the font was left untouched.
  EXPECT_TRUE(cursorOnly.ParentFont());
}

TEST_F(ControlsTest, LabelOrientationAndAutoSize) {
  TXPLabel label;
  label.SetParent(&form);
  label.SetAutoSize(false);
  label.SetBounds(0, 0, 100, 20);
  label.SetOrientation(xtoVertical);
  EXPECT_EQ(label.Width(), 20);
  EXPECT_EQ(label.Height(), 100);
  label.SetOrientation(xtoVerticalClockwise);
  // Both orientations are vertical, so changing from one to the other does not swap the sides a
  // second time.
  EXPECT_EQ(label.Width(), 20);

  TXPLabel top;
  top.SetParent(&form);
  top.SetCaption("Caption");
  top.SetAlign(alTop);
  int width = top.Width();
  top.SetCaption("A much longer caption");
  // With alTop the parent sets the width, so a longer caption must not resize the label.
  EXPECT_EQ(top.Width(), width);
}

TEST_F(ControlsTest, LabelLinksOpenOnlyWebAndMailAddresses) {
  // Takes the place of the xdg-open program and records the arguments of each call.
  quenor::test::FakeProgram opener("xdg-open");
  form.SetBounds(50, 50, 300, 100);
  TXPLabel label;
  label.SetParent(&form);
  label.SetCaption("Quenor on the web");
  form.Show();
  int clicks = 0;
  label.OnClick = [&](TObject*) { ++clicks; };
  label.SetLinkStyle(xlsOpenExternally);
  label.SetLinkAddress("https://example.com/quenor");
  input::Click(label);
  ASSERT_TRUE(label.LastOpener);
  // The opener is a separate program, so the test waits for it to finish before reading its calls.
  label.LastOpener->Wait();
  EXPECT_EQ(clicks, 1);
  ASSERT_EQ(opener.Calls().size(), 1u);
  EXPECT_EQ(opener.Calls()[0], (std::vector<std::string>{"https://example.com/quenor"}));
  // Emptied so that an opener found after the next click could only come from that click.
  label.LastOpener.reset();
  label.SetLinkAddress("file:///etc/passwd; rm -rf ~");
  input::Click(label);
  EXPECT_FALSE(label.LastOpener);
  // The address is neither web nor mail, so no program starts and the count stays at the earlier
  // 1.
  EXPECT_EQ(opener.Calls().size(), 1u);

  std::string navigated;
  NavigateLinkProc = [&](std::string_view address) { navigated = address; };
  label.SetLinkStyle(xlsNavigate);
  label.SetLinkAddress("help:topic");
  input::Click(label);
  // xlsNavigate hands the address to the routine unchanged, so a form such as help:topic, which is
  // neither web nor mail, arrives there.
  EXPECT_EQ(navigated, "help:topic");
  NavigateLinkProc = nullptr;
  label.SetLinkStyle(xlsCustom);
  clicks = 0;
  input::Click(label);
  EXPECT_EQ(clicks, 1);  // OnClick once, no navigation
}

TEST_F(ControlsTest, TheStartUpSendsLabelLinksToTheFrameworksLinkClicks) {
  std::vector<std::string> routes;
  // The comma operator records the route and then returns true, which tells the caller that the
  // link was handled.
  rt::OpenHyperlinkRoutine = [&](std::string_view link) { return routes.push_back("open " + std::string(link)), true; };
  rt::ProcessHyperlinkRoutine = [&](std::string_view link) {
    return routes.push_back("process " + std::string(link)), true;
  };
  // From here until FinalizeBasicControls, xlsNavigate ends in the open routine and
  // xlsNavigateInNewWindow in the process routine.
  InitializeBasicControls();
  TXPLabel label;
  label.SetLinkAddress("QZV://Documentation");
  label.SetLinkStyle(xlsNavigate);
  label.Click();
  label.SetLinkStyle(xlsNavigateInNewWindow);
  label.Click();
  FinalizeBasicControls();
  // The start-up's connection is gone, so this third click adds no route and the list stays at
  // two.
  label.Click();
  EXPECT_EQ(routes, (std::vector<std::string>{"open QZV://Documentation", "process QZV://Documentation"}));
  rt::OpenHyperlinkRoutine = nullptr;
  rt::ProcessHyperlinkRoutine = nullptr;
}

TEST_F(ControlsTest, FadeColorAndHelpers) {
  std::uint8_t h = 0, s = 0, l = 0;
  // Hue and saturation are 0, so lightness alone tells the results apart. From 200, fading in
  // gives 255 with 8 and 100 with 0, while fading out gives 100 with 8.
  TColor grey200 = HSLToColor(0, 0, 200);
  ColorToHSL(FadeColor(grey200, xfmFadeIn, 8, 5), h, s, l);
  EXPECT_EQ(l, 255);
  ColorToHSL(FadeColor(grey200, xfmFadeIn, 0, 5), h, s, l);
  EXPECT_EQ(l, 100);
  ColorToHSL(FadeColor(grey200, xfmFadeOut, 8, 5), h, s, l);
  EXPECT_EQ(l, 100);
}

}  // namespace
}  // namespace xp
