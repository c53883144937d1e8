// The classic-look frame on a form: the frame around a client area that keeps its size, the window's
// rounded region following the size, hit testing, caption buttons pressed and released, and when a
// form gets the frame at all.
#include "theming/frames/ThemeForm.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "controls/basic/core/XPControlManager.h"
#include "platform/vcl/controls/ThemeServices.h"
#include "platform/vcl/forms/DesktopWindows.h"
#include "platform/vcl/forms/MouseTracking.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/WindowHost.h"
#include "platform/vcl/forms/WindowRegions.h"
#include "tests/controls/basic/ControlsTestSupport.h"
#include "tests/theming/ThemedFormsTestSupport.h"

namespace theming::classic {
namespace {

using namespace vcl;

// Puts a frame on a 300 x 200 form, sends the form window messages by hand and reads back sizes,
// region, hit codes and button states. The frame works through the form's window procedure, so the
// fixture installs its own recording procedure before a test creates the frame. System commands
// that reach it end up in a list which the tests compare. The last test goes through
// AttachFormThemePainter, the others create the frame directly as a component owned by the form.
class ThemeFormTest : public test::ThemedFormsTest {
 protected:
  void SetUp() override {
    ThemedFormsTest::SetUp();
    form.SetBorderStyle(bsSizeable);
    form.SetBorderIcons({biSystemMenu, biMinimize, biMaximize});
    form.SetCaption("Board Options");
    form.SetBounds(100, 100, 300, 200);
    // System commands are recorded, not carried out.
    const auto formProc = form.WindowProc;
    // The old procedure is captured by value: the assignment overwrites form.WindowProc, and
    // calling that from inside the lambda would recurse without end.
    form.WindowProc = [this, formProc](TMessage& message) {
      if (message.Msg == WM_SYSCOMMAND) return commands.push_back(message.WParam);
      formProc(message);
    };
  }
  void TearDown() override {
    SetThemeActive(true);
    ThemedFormsTest::TearDown();
  }
  // Packs x into the low word and y into the high word, as mouse messages carry a point in their
  // LPARAM.
  static LPARAM At(TPoint p) { return MAKELPARAM(p.X, p.Y); }
  static TPoint Centre(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

  TForm form;
  std::vector<WPARAM> commands;
};

TEST_F(ThemeFormTest, TheFrameSurroundsAClientAreaThatKeepsItsSize) {
  auto& frame = form.NewComponent<TThemeForm>(form);
  // The window grows by a border left, right and below, and by the caption above, which has no
  // extra border over it. With b = 4 and c = 30 it would measure 308 x 234, with the client area
  // starting at (4, 30).
  const int b = frame.Metrics().GetMetrics(TFormMetricsIndex::fmiBorderSize);
  const int c = frame.Metrics().GetMetrics(TFormMetricsIndex::fmiCaptionHeight);
  EXPECT_EQ(form.ClientWidth(), 300);
  EXPECT_EQ(form.ClientHeight(), 200);
  EXPECT_EQ(form.Width(), 300 + 2 * b);
  EXPECT_EQ(form.Height(), 200 + c + b);
  EXPECT_EQ(detail::ClientOffset(form), (TPoint{b, c}));
  EXPECT_EQ(form.Color(), ClassicFormColor);
  TRegion region;
  ASSERT_TRUE(GetWindowRgn(form, region));
  // The rounding cuts off the corner pixel but leaves the middle of the top edge inside.
  EXPECT_FALSE(region.Contains({0, 0}));
  EXPECT_TRUE(region.Contains({form.Width() / 2, 0}));

  // The desktop draws no frame of its own around it.
  TRect proposed = Rect(0, 0, form.Width(), form.Height());
  EXPECT_EQ(form.Perform(WM_NCCALCSIZE, 1, reinterpret_cast<LPARAM>(&proposed)), 0);

  MINMAXINFO info{};
  form.Perform(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  // The window can shrink until just the caption and the bottom border are left, with a client
  // height of 0.
  EXPECT_EQ(info.ptMinTrackSize.Y, c + b);
}

TEST_F(ThemeFormTest, TheRegionGrowsBeforeTheWindowAndShrinksAtTheNextFramePaint) {
  form.NewComponent<TThemeForm>(form);
  // Counts the points inside the region along row 10, from x = 0 to the first one outside. That
  // row lies below the rounded corners, so the count is the full width; a missing region gives 0.
  auto regionWidth = [&] {
    TRegion region;
    GetWindowRgn(form, region);
    int width = 0;
    while (region.Contains({width, 10})) ++width;
    return width;
  };
  const int width = form.Width(), height = form.Height();
  ASSERT_EQ(regionWidth(), width);

  // Growing cannot wait: a region narrower than the window would clip the 50 new columns. Flags of
  // 0 mean that the new size applies.
  WINDOWPOS grow{&form, 0, 0, 0, width + 50, height, 0};
  form.Perform(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&grow));
  EXPECT_EQ(regionWidth(), width + 50);

  // A region wider than the window cuts nothing off, so shrinking may be put off. The old width
  // has to hold through both the position and the size message, until WM_NCPAINT sets the smaller
  // one.
  WINDOWPOS shrink{&form, 0, 0, 0, width - 40, height, 0};
  form.Perform(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&shrink));
  EXPECT_EQ(regionWidth(), width + 50);
  TRect proposed = Rect(0, 0, width - 40, height);
  form.Perform(WM_NCCALCSIZE, 1, reinterpret_cast<LPARAM>(&proposed));
  EXPECT_EQ(regionWidth(), width + 50);
  form.Perform(WM_NCPAINT);
  EXPECT_EQ(regionWidth(), width - 40);
}

TEST_F(ThemeFormTest, HitTestsAndCaptionButtons) {
  auto& frame = form.NewComponent<TThemeForm>(form);
  // The layout is in screen coordinates: its points go unchanged into the hit test and the
  // non-client messages, but through ScreenToClient for WM_MOUSEMOVE and WM_LBUTTONUP.
  const TClassicFrameLayout layout = frame.Layout();
  // The button rectangles are optional, so they are checked before being dereferenced; the border
  // icons set in SetUp bring in all three.
  ASSERT_TRUE(layout.Close && layout.Min && layout.Max);
  struct Case {
    TPoint point;
    LRESULT code;
  } cases[] = {{Centre(*layout.Close), HTCLOSE},
               {Centre(*layout.Min), HTMINBUTTON},
               {Centre(*layout.Max), HTMAXBUTTON},
               {Centre(layout.CaptionText), HTCAPTION},
               {TPoint{Centre(layout.CaptionText).X, Centre(layout.CaptionText).Y + 40}, HTCLIENT}};
  for (const auto& c : cases) EXPECT_EQ(form.Perform(WM_NCHITTEST, 0, At(c.point)), c.code) << c.point.X;

  // Pressed on minimize, dragged off and back, released on it: one command. The form hears the mouse
  // in its window's coordinates.
  form.Perform(WM_NCLBUTTONDOWN, HTMINBUTTON, At(Centre(*layout.Min)));
  EXPECT_EQ(frame.PressedButton(), TButtonKind::bkMin);
  // Off the button nothing shows as pressed, yet the press is remembered: moving back and
  // releasing there still gives the command.
  form.Perform(WM_MOUSEMOVE, 0, At({40, 60}));
  EXPECT_EQ(frame.PressedButton(), TButtonKind::bkNone);
  form.Perform(WM_MOUSEMOVE, 0, At(form.ScreenToClient(Centre(*layout.Min))));
  form.Perform(WM_LBUTTONUP, 0, At(form.ScreenToClient(Centre(*layout.Min))));
  // Pressed on close, released elsewhere: nothing.
  form.Perform(WM_NCLBUTTONDOWN, HTCLOSE, At(Centre(*layout.Close)));
  form.Perform(WM_LBUTTONUP, 0, At({40, 40}));
  // Empties the queue before comparing, so that a command posted by either press would be counted
  // too.
  Application().ProcessMessages();
  EXPECT_EQ(commands, std::vector<WPARAM>{SC_MINIMIZE});

  form.Perform(WM_NCMOUSEMOVE, HTCLOSE, At(Centre(*layout.Close)));
  EXPECT_EQ(frame.HoverButton(), TButtonKind::bkClose);
  form.Perform(WM_NCMOUSELEAVE);
  EXPECT_EQ(frame.HoverButton(), TButtonKind::bkNone);
  // An answer of 1 lets the change of activation go ahead; the frame notes the new state on the
  // way.
  EXPECT_EQ(form.Perform(WM_NCACTIVATE, 1), 1);
  EXPECT_TRUE(frame.Active());
}

TEST_F(ThemeFormTest, AHotCaptionButtonCoolsWhenTheMouseLeavesTheFrame) {
  auto& frame = form.NewComponent<TThemeForm>(form);
  const TClassicFrameLayout layout = frame.Layout();
  ASSERT_TRUE(layout.Close && layout.Min);
  // Where the form's window reports the mouse, as its input does on every move; the frame asks to hear
  // it leave.
  const std::pair<const char*, std::function<void()>> leavings[] = {
      {"out of the window", [&] { detail::MouseLeftForm(form); }},
      {"into the client area", [&] { detail::MouseIsOver(&form, false); }},
  };
  for (const auto& [where, leave] : leavings) {
    // The second argument tells whether the mouse is over the frame (true) or over the client area
    // (false).
    detail::MouseIsOver(&form, true);
    // Two moves, so the hot state has to pass from minimize to close before the mouse leaves.
    form.Perform(WM_NCMOUSEMOVE, HTMINBUTTON, At(Centre(*layout.Min)));
    form.Perform(WM_NCMOUSEMOVE, HTCLOSE, At(Centre(*layout.Close)));
    // Run once before leaving as well, to show that the button does not cool while the mouse is
    // still over it.
    Application().ProcessMessages();
    EXPECT_EQ(frame.HoverButton(), TButtonKind::bkClose) << where;
    leave();
    Application().ProcessMessages();
    EXPECT_EQ(frame.HoverButton(), TButtonKind::bkNone) << where;
  }
}

TEST_F(ThemeFormTest, OnlyTheOwnLookPutsTheFrameOnAForm) {
  // In mode 2 attaching returns null and leaves the form's client offset at zero.
  EXPECT_EQ(xp::GetXPThemeMode(), 2);
  EXPECT_EQ(AttachFormThemePainter(form), nullptr);
  EXPECT_EQ(detail::ClientOffset(form), (TPoint{0, 0}));
  xp::test::PoseAsWindows("5.0");
  SetThemeActive(true);
  ASSERT_EQ(xp::GetXPThemeMode(), 1);
  TThemeForm* frame = AttachFormThemePainter(form);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->Owner(), &form);
  EXPECT_EQ(form.ClientWidth(), 300);
  // A second call hands back the existing frame, so the form is not enlarged twice.
  EXPECT_EQ(AttachFormThemePainter(form), frame);

  // Taken off again, the form has its own procedure, size and shape back.
  frame->Free();
  EXPECT_EQ(detail::ClientOffset(form), (TPoint{0, 0}));
  EXPECT_EQ(form.Width(), 300);
  TRegion region;
  // No region at all is left, not merely a rectangular one. The frame pointer is dead after Free,
  // so just the form is examined.
  EXPECT_FALSE(GetWindowRgn(form, region));
}

}  // namespace
}  // namespace theming::classic
