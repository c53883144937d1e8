// The classic-look frame without a window: where its caption elements stand, what a click on them runs and
// the window's shape.
#include "theming/frames/ClassicFrame.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace theming::classic {
namespace {

using vcl::TPoint;
using vcl::TRect;

constexpr int kFontHeight = 16;  // caption band 28, buttons 19

// Lays out a 300 x 200 window whose top-left corner is at (100, 50), not at the origin. The
// expected positions below therefore carry these offsets, and a layout that forgot to add the
// window's position would fail.
TClassicFrameLayout Layout(vcl::TFormBorderStyle style, vcl::TBorderIcons icons, bool zoomed = false) {
  return LayoutClassicFrame({vcl::Bounds(100, 50, 300, 200), style, icons, zoomed}, TClassicFrameMetrics(kFontHeight));
}

// Integer division rounds down: the close button from 375 to 394 across and 56 to 75 down has its
// centre at (384, 65).
TPoint Centre(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

// Follows one font height through the whole caption. The elements are optional rectangles, and
// comparing an empty one with a rectangle fails, so these comparisons also check that the element
// is there.
TEST(ClassicFrame, CaptionAndButtonSizesFollowTheFontHeight) {
  const TClassicFrameMetrics metrics(kFontHeight);
  EXPECT_EQ(metrics.GetMetrics(TFormMetricsIndex::fmiCaptionHeight), 28);
  const auto layout = Layout(vcl::bsSizeable, {vcl::biSystemMenu, vcl::biMinimize, vcl::biMaximize});
  EXPECT_EQ(layout.CaptionBand, vcl::Bounds(100, 50, 300, 28));
  // Right to left from 6 pixels off the right edge, 2 apart, 6 below the top.
  EXPECT_EQ(layout.Close, vcl::Bounds(100 + 300 - 6 - 19, 56, 19, 19));
  // One more button to the left costs 19 + 2 pixels: close starts at 375, maximize at 354 and
  // minimize at 333.
  EXPECT_EQ(layout.Max, vcl::Bounds(100 + 300 - 6 - 38 - 2, 56, 19, 19));
  EXPECT_EQ(layout.Min, vcl::Bounds(100 + 300 - 6 - 57 - 4, 56, 19, 19));
  EXPECT_FALSE(layout.Restore);
  EXPECT_FALSE(layout.Help);
  // The icon is 6 pixels in from the left edge and 8 below the top, at 16 x 16. The text then
  // starts at 106 + 16 + 4 = 126 and ends at 333 - 4 = 329.
  EXPECT_EQ(layout.SystemMenu, vcl::Bounds(106, 58, 16, 16));
  // Between the icon and the minimize button, 4 from each; vertically centred under the border.
  EXPECT_EQ(layout.CaptionText, vcl::Rect(126, 58, layout.Min->Left - 4, 74));
}

TEST(ClassicFrame, WhichElementsShow) {
  using vcl::biHelp, vcl::biMaximize, vcl::biMinimize, vcl::biSystemMenu;
  // The style, the icons and zoomed go into the layout; the six flags after them are the elements
  // expected to be present, in the order in which the loop checks them.
  struct Case {
    std::string name;
    vcl::TFormBorderStyle style;
    vcl::TBorderIcons icons;
    bool zoomed;
    bool sysMenu, close, max, restore, min, help;
  };
  // Without biSystemMenu no element shows, whatever else is asked for. Maximize and restore
  // exclude each other by zoomed. Asking for one of minimize and maximize on a bsSingle window
  // shows both and drops help; a dialog ignores them and has no icon, and a tool window keeps just
  // its icon and close.
  const Case cases[] = {
      {"sizeable", vcl::bsSizeable, {biSystemMenu, biMinimize, biMaximize}, false, true, true, true, false, true, false},
      {"zoomed", vcl::bsSizeable, {biSystemMenu, biMinimize, biMaximize}, true, true, true, false, true, true, false},
      {"dialog with help", vcl::bsDialog, {biSystemMenu, biHelp}, false, false, true, false, false, false, true},
      {"dialog help beside min/max", vcl::bsDialog, {biSystemMenu, biHelp, biMinimize}, false, false, true, false, false,
       false, true},
      {"single, help loses to min/max", vcl::bsSingle, {biSystemMenu, biHelp, biMaximize}, false, true, true, true, false,
       true, false},
      {"single with help only", vcl::bsSingle, {biSystemMenu, biHelp}, false, true, true, false, false, false, true},
      {"tool window", vcl::bsToolWindow, {biSystemMenu, biMinimize, biMaximize}, false, true, true, false, false, false,
       false},
      {"no system menu", vcl::bsSizeable, {biMinimize, biMaximize, biHelp}, false, false, false, false, false, false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto layout = Layout(c.style, c.icons, c.zoomed);
    EXPECT_EQ(layout.SystemMenu.has_value(), c.sysMenu);
    EXPECT_EQ(layout.Close.has_value(), c.close);
    EXPECT_EQ(layout.Max.has_value(), c.max);
    EXPECT_EQ(layout.Restore.has_value(), c.restore);
    EXPECT_EQ(layout.Min.has_value(), c.min);
    EXPECT_EQ(layout.Help.has_value(), c.help);
  }
}

// A dialog has no icon, so its text rectangle starts 8 pixels in, at 108, instead of after the
// icon. It ends at 392, measured from the window's edge and not from the buttons.
TEST(ClassicFrame, ADialogsHelpButtonStandsLeftOfCloseAndItsTextStartsEightIn) {
  const auto layout = Layout(vcl::bsDialog, {vcl::biSystemMenu, vcl::biHelp});
  ASSERT_TRUE(layout.Help && layout.Close);
  // Help takes the place next to close that maximize has in a sizeable window, with the same gap
  // of 2: it ends at 373 and close starts at 375.
  EXPECT_EQ(layout.Help->Right + 2, layout.Close->Left);
  EXPECT_EQ(layout.CaptionText.Left, 100 + 8);
  EXPECT_EQ(layout.CaptionText.Right, 100 + 300 - 8);
  EXPECT_EQ(layout.ButtonAtPoint(Centre(*layout.Help)), TButtonKind::bkHelp);
  EXPECT_EQ(layout.HitTest(Centre(*layout.Help)), vcl::HTHELP);
}

TEST(ClassicFrame, HitTestAndButtonAtPoint) {
  // The cases hold references to these two layouts, so both have to outlive the table.
  const auto normal = Layout(vcl::bsSizeable, {vcl::biSystemMenu, vcl::biMinimize, vcl::biMaximize});
  const auto zoomed = Layout(vcl::bsSizeable, {vcl::biSystemMenu, vcl::biMinimize, vcl::biMaximize}, true);
  struct Case {
    const TClassicFrameLayout& layout;
    TPoint point;
    // Empty when the point is on no caption element, which is distinct from a hit code.
    std::optional<vcl::LRESULT> hit;
    TButtonKind kind;
  };
  // The restore button reports the maximize button's hit code and kind, so code that handles a
  // press has to look at the layout to tell the two apart. Right and bottom edges are exclusive:
  // close spans 375 to 394, so x = 393 hits it and x = 394 does not.
  const Case cases[] = {
      {normal, Centre(*normal.SystemMenu), vcl::HTSYSMENU, TButtonKind::bkNone},
      {normal, Centre(*normal.Close), vcl::HTCLOSE, TButtonKind::bkClose},
      {normal, Centre(*normal.Max), vcl::HTMAXBUTTON, TButtonKind::bkMax},
      {zoomed, Centre(*zoomed.Restore), vcl::HTMAXBUTTON, TButtonKind::bkMax},
      {normal, Centre(*normal.Min), vcl::HTMINBUTTON, TButtonKind::bkMin},
      // The space between two buttons and the caption text belong to no element.
      {normal, {normal.Max->Right, normal.Max->Top + 5}, std::nullopt, TButtonKind::bkNone},
      {normal, Centre(normal.CaptionText), std::nullopt, TButtonKind::bkNone},
      {normal, {normal.Close->Right - 1, normal.Close->Bottom - 1}, vcl::HTCLOSE, TButtonKind::bkClose},
      {normal, {normal.Close->Right, normal.Close->Bottom - 1}, std::nullopt, TButtonKind::bkNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.X << "," << c.point.Y);
    EXPECT_EQ(c.layout.HitTest(c.point), c.hit);
    EXPECT_EQ(c.layout.ButtonAtPoint(c.point), c.kind);
  }
}

// The second argument is the button held down and the third the one under the cursor. Disabled
// wins over pressed, and pressed over hot: a minimize button that is both pressed and hovered is
// still disabled when the icons lack biMinimize.
TEST(ClassicFrame, ButtonStates) {
  using K = TButtonKind;
  using S = TButtonState;
  const vcl::TBorderIcons maxOnly{vcl::biSystemMenu, vcl::biMaximize};
  EXPECT_EQ(ClassicButtonState(K::bkClose, K::bkClose, K::bkClose, maxOnly), S::bsPressed);
  EXPECT_EQ(ClassicButtonState(K::bkClose, K::bkNone, K::bkClose, maxOnly), S::bsHot);
  EXPECT_EQ(ClassicButtonState(K::bkMax, K::bkNone, K::bkClose, maxOnly), S::bsNormal);
  EXPECT_EQ(ClassicButtonState(K::bkMin, K::bkMin, K::bkMin, maxOnly), S::bsDisabled);
  EXPECT_EQ(ClassicButtonState(K::bkMax, K::bkMax, K::bkNone, {vcl::biSystemMenu, vcl::biMinimize}), S::bsDisabled);
}

// Up returns the command instead of sending it, so no window is needed here. The command depends
// on the layout as well as the button, since the same button kind gives SC_MAXIMIZE in the normal
// layout and SC_RESTORE in the zoomed one.
TEST(ClassicFrame, ReleasingAButtonPostsItsCommand) {
  using vcl::biHelp, vcl::biMaximize, vcl::biMinimize, vcl::biSystemMenu;
  const vcl::TBorderIcons all{biSystemMenu, biMinimize, biMaximize};
  const vcl::TBorderIcons maxOnly{biSystemMenu, biMaximize};
  const auto normal = Layout(vcl::bsSizeable, all);
  const auto zoomed = Layout(vcl::bsSizeable, all, true);
  // Asking for maximize alone still lays out a minimize button, which is what the disabled case
  // presses.
  const auto onlyMax = Layout(vcl::bsSizeable, maxOnly);
  const auto dialog = Layout(vcl::bsDialog, {biSystemMenu, biHelp});
  struct Case {
    std::string name;
    const TClassicFrameLayout& layout;
    vcl::TBorderIcons icons;
    TRect button;
    std::optional<vcl::WPARAM> command;
  };
  const Case cases[] = {
      {"close", normal, all, *normal.Close, vcl::SC_CLOSE},
      {"maximize", normal, all, *normal.Max, vcl::SC_MAXIMIZE},
      {"restore", zoomed, all, *zoomed.Restore, vcl::SC_RESTORE},
      {"minimize", normal, all, *normal.Min, vcl::SC_MINIMIZE},
      {"help", dialog, {biSystemMenu, biHelp}, *dialog.Help, vcl::SC_CONTEXTHELP},
      {"disabled minimize", onlyMax, maxOnly, *onlyMax.Min, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCaptionButtonPress press;
    // A disabled button accepts the press like the others; its missing icon is looked at on
    // release, where Up then returns no command.
    ASSERT_TRUE(press.Down(c.layout, Centre(c.button)));
    EXPECT_EQ(press.Up(c.layout, c.icons), c.command);
    // The press is over after Up even when no command came of it, so the same object can take the
    // next one.
    EXPECT_EQ(press.DownButton(), TButtonKind::bkNone);
  }
}

// DownButton is the button that the press began on, and PressedButton is the one to show as pushed
// in at the moment. Up gets no point of its own, so its answer rests on the last Down or Move.
TEST(ClassicFrame, ThePressFollowsTheCursorAndDraggingOffCancels) {
  const vcl::TBorderIcons all{vcl::biSystemMenu, vcl::biMinimize, vcl::biMaximize};
  const auto layout = Layout(vcl::bsSizeable, all);
  TCaptionButtonPress press;
  // A press outside the buttons is refused and leaves the object idle.
  EXPECT_FALSE(press.Down(layout, Centre(layout.CaptionText)));

  ASSERT_TRUE(press.Down(layout, Centre(*layout.Close)));
  press.Move(layout, Centre(*layout.Max));  // another button does not take the press
  EXPECT_EQ(press.PressedButton(), TButtonKind::bkClose);
  // Off the buttons the press is suspended, not ended: coming back to close two lines down pushes
  // it in again.
  press.Move(layout, Centre(layout.CaptionText));
  EXPECT_EQ(press.PressedButton(), TButtonKind::bkNone);
  press.Move(layout, Centre(*layout.Close));
  EXPECT_EQ(press.PressedButton(), TButtonKind::bkClose);
  // The cursor is outside the window when the button is released, so the close command is dropped.
  press.Move(layout, {0, 0});
  EXPECT_EQ(press.Up(layout, all), std::nullopt);
  EXPECT_EQ(press.DownButton(), TButtonKind::bkNone);

  ASSERT_TRUE(press.Down(layout, Centre(*layout.Close)));
  // Losing the mouse capture ends the press. The cursor is still on the close button here, so
  // without this call Up would return SC_CLOSE.
  press.CaptureChanged();
  EXPECT_EQ(press.Up(layout, all), std::nullopt);
}

// Checks the pixels on both sides of each step, then the total area, so that a hole or an extra
// cut elsewhere in the shape is found too.
TEST(ClassicFrame, TheRegionCutsBothTopCornersInSteps) {
  const int w = 40, h = 30;
  const vcl::TRegion region = ClassicWindowRgn(w, h);
  // Per row: the first pixel kept from the left; the right side mirrors it.
  const int firstKept[] = {5, 3, 2, 1, 1, 0, 0};
  for (int row = 0; row < static_cast<int>(std::size(firstKept)); ++row) {
    SCOPED_TRACE(row);
    // In row 0, with k = 5 and a width of 40, pixels 5 to 34 are kept while 4 and 35 are cut.
    const int k = firstKept[row];
    if (k > 0) {
      EXPECT_FALSE(region.Contains({k - 1, row}));
    }
    EXPECT_TRUE(region.Contains({k, row}));
    EXPECT_TRUE(region.Contains({w - 1 - k, row}));
    if (k > 0) {
      EXPECT_FALSE(region.Contains({w - k, row}));
    }
  }
  // The bottom corners are square.
  EXPECT_TRUE(region.Contains({0, h - 1}));
  EXPECT_TRUE(region.Contains({w - 1, h - 1}));
  EXPECT_EQ(region.Box(), vcl::Rect(0, 0, w, h));
  // Every pixel but the 2 x 12 cut ones.
  int area = 0;
  // The sum equals the area only if the region's rectangles do not overlap, because shared pixels
  // would count twice. The steps add up to 5 + 3 + 2 + 1 + 1 = 12 a side, so 1200 - 24 = 1176
  // pixels remain.
  for (const TRect& r : region.Rects()) area += r.Width() * r.Height();
  EXPECT_EQ(area, w * h - 24);
}

}  // namespace
}  // namespace theming::classic
