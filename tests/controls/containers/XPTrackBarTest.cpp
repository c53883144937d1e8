// The track bar: defaults, clamping, pixel and position round trips, ticks probed by pixels, value display,
// keys and wheel, paging while the mouse is held on the track, dragging the thumb with its tool tip.
#include <gtest/gtest.h>

#include <vector>

#include "controls/basic/core/XPControlManager.h"
#include "controls/containers/track/XPTrack.h"
#include "platform/app/ManualClock.h"
#include "platform/vcl/controls/ThemeServices.h"
#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "tests/controls/basic/OffscreenFormTest.h"

namespace xp {
namespace {

using namespace vcl;

// Fixture with a track bar 150 by 45 at (10, 10) on a form. It logs the position at every
// OnChange, so a test can check how many reports came and in which order as well as the final
// value. ThumbCentre supplies the points for the mouse and TickRuns counts the ticks on a painted
// bitmap. The form is not shown here; tests that send mouse or wheel input show it themselves.
class XPTrackBarTest : public test::OffscreenFormTest {
 protected:
  void SetUp() override {
    OffscreenFormTest::SetUp();
    form.SetBounds(40, 40, 300, 200);
    track.SetParent(&form);
    track.SetBounds(10, 10, 150, 45);
    track.OnChange = [this](TObject*) { changes.push_back(track.Position()); };
  }

  // The x (or y) of the thumb's centre at a position, as the mouse would point at it.
  int ThumbCentre(int position) {
    TRect r = track.TrackRect();
    int start = track.Orientation() == trHorizontal ? r.Left : r.Top;
    // PositionToPixel gives the thumb's near edge within the track, so half the thumb is added.
    // The result is in the bar's own coordinates, and tests that use the form add the bar's offset
    // of 10. It does not depend on the present position.
    return start + track.PositionToPixel(position) + track.ThumbWidth() / 2;
  }
  // Runs of the colour along a line across the ticks.
  int TickRuns(TBitmap& bitmap, int line, TColor color) {
    int runs = 0;
    bool inside = false;
    const bool horizontal = track.Orientation() == trHorizontal;
    for (int i = 0; i < (horizontal ? bitmap.Width() : bitmap.Height()); ++i) {
      // The bitmap holds plain RGB, so a system colour has to be resolved before the two are
      // compared.
      bool hit = (horizontal ? bitmap.Canvas().Pixel(i, line) : bitmap.Canvas().Pixel(line, i)) == ColorToRGB(color);
      // Counts only the start of a run, so a tick counts once however wide it is. Ticks that touch
      // would merge into one.
      if (hit && !inside) ++runs;
      inside = hit;
    }
    return runs;
  }

  TXPTrackBar track;
  std::vector<int> changes;
};

TEST_F(XPTrackBarTest, DefaultsAndTheThumbWidthOfEachLook) {
  TXPTrackBar fresh;
  EXPECT_EQ(fresh.Width(), 150);
  EXPECT_EQ(fresh.Height(), 45);
  EXPECT_EQ(fresh.Min(), 0);
  EXPECT_EQ(fresh.Max(), 10);
  EXPECT_EQ(fresh.Position(), 0);
  EXPECT_EQ(fresh.ThumbLength(), 20);
  EXPECT_TRUE(fresh.TabStop());
  EXPECT_EQ(fresh.Metrics().TrackMargin(), 7);
  EXPECT_EQ(fresh.Metrics().MaxHintWidth(), 640);
  struct Case {
    int thumbLength;
    bool themed;
    int width;
  };
  // The width depends on both the length and the look: a length of 20 gives 11 with themes and 9
  // without, while 22 gives 11 either way. Every width is odd, so the thumb has a true middle
  // pixel.
  for (const Case& c : {Case{20, true, 11}, Case{20, false, 9}, Case{22, true, 11}, Case{22, false, 11},
                        Case{18, true, 9}, Case{16, false, 7}}) {
    SetThemeActive(c.themed);
    fresh.SetThumbLength(c.thumbLength);
    EXPECT_EQ(fresh.ThumbWidth(), c.width) << c.thumbLength << " " << c.themed;
  }
}

TEST_F(XPTrackBarTest, ThePositionIsClampedAndOnlyChangesFire) {
  track.SetPosition(15);
  EXPECT_EQ(track.Position(), 10);
  // Already at 10 after the clamping, so this one must not add to the log.
  track.SetPosition(10);
  track.SetPosition(-3);
  EXPECT_EQ(changes, (std::vector<int>{10, 0}));
  track.SetPosition(8);
  // Lowering Max below the position pulls the position along, and this counts as a change like any
  // other.
  track.SetMax(5);
  EXPECT_EQ(track.Position(), 5);
  // Min 7 first lifts the 5 to 7, then Max 5 cuts it back to 5. The position ends where it was and
  // nothing is reported.
  track.SetMin(7);  // no check that Min <= Max: Min is taken first, then Max
  EXPECT_EQ(track.Position(), 5);
  EXPECT_EQ(changes, (std::vector<int>{10, 0, 8, 5}));
}

TEST_F(XPTrackBarTest, PixelsAndPositionsRoundTrip) {
  // 150 wide: track length 136, thumb 11, so 125 pixels for the range; halves round to even.
  EXPECT_EQ(track.TrackLength(), 136);
  // Each step is 12.5 pixels. Position 1 at 12.5 goes to 12, position 3 at 37.5 to 38 and position
  // 5 at 62.5 to 62.
  EXPECT_EQ(track.PositionToPixel(1), 12);
  EXPECT_EQ(track.PositionToPixel(3), 38);
  EXPECT_EQ(track.PositionToPixel(5), 62);
  EXPECT_EQ(track.PositionToPixel(10), 125);
  struct Case {
    TTrackBarOrientation orientation;
    TValueDisplay value;
    int min, max, length;
  };
  // The ranges include a negative minimum and one that does not start at 0. Each bar is long
  // enough for a step to cover several pixels; with less than one pixel a step, two positions
  // would share a pixel and could not be told apart on the way back.
  for (const Case& c : {Case{trHorizontal, dvNone, 0, 10, 150}, Case{trHorizontal, dvLeft, -20, 20, 300},
                        Case{trHorizontal, dvRight, 5, 9, 90}, Case{trVertical, dvNone, 0, 100, 400},
                        Case{trHorizontal, dvTop, 0, 3, 60}}) {
    SCOPED_TRACE(static_cast<int>(c.orientation) * 10 + static_cast<int>(c.value));
    // Turning the bar swaps its width and height, so it is laid flat before the bounds are set and
    // turned afterwards. The length then always ends up along the track.
    track.SetOrientation(trHorizontal);
    track.SetBounds(10, 10, c.length, 45);
    track.SetOrientation(c.orientation);
    track.SetValueDisplay(c.value);
    track.SetMin(c.min);
    track.SetMax(c.max);
    for (int v = c.min; v <= c.max; ++v) {
      int centre = ThumbCentre(v);
      TPoint point = c.orientation == trHorizontal ? TPoint{centre, 20} : TPoint{20, centre};
      ASSERT_EQ(track.PixelToPosition(point), v) << v;
      TRect thumb = track.ThumbRect();
      track.SetPosition(v);
      thumb = track.ThumbRect();
      // The drawn thumb has to agree with the conversion: its near edge lies half a thumb before
      // the centre computed for the same value.
      EXPECT_EQ(c.orientation == trHorizontal ? thumb.Left : thumb.Top, centre - track.ThumbWidth() / 2);
    }
  }
  // With an empty range there is no step to divide by, and the pixel is simply 0.
  track.SetMax(track.Min());
  EXPECT_EQ(track.PositionToPixel(track.Min()), 0);
}

TEST_F(XPTrackBarTest, TicksAreDrawnWhereTheStyleSaysAndNoneInsideWithoutAFrequency) {
  track.SetTickColor(clRed);
  struct Case {
    TTickStyle style;
    int frequency;
    std::vector<int> manual;
    int all;
  };
  // The range 0 to 10 gives 11 ticks at frequency 1 and three at 5: 0, 5 and 10. A frequency of
  // zero or less leaves the two end ticks. Manual ticks at 3 and 7 come on top of the ends, which
  // makes 4, and tsNone drops even the ends.
  const Case cases[] = {{tsAuto, 1, {}, 11}, {tsAuto, 5, {}, 3},   {tsAuto, 10, {}, 2}, {tsAuto, 0, {}, 2},
                        {tsAuto, -2, {}, 2}, {tsManual, 1, {3, 7}, 4}, {tsNone, 1, {}, 0}};
  for (TTrackBarOrientation orientation : {trHorizontal, trVertical}) {
    track.SetOrientation(orientation);
    for (TTickMark marks : {tmBottomRight, tmTopLeft, tmBoth}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(orientation) << " " << int(marks) << " " << int(c.style) << " " << c.frequency);
        track.SetTickMarks(marks);
        track.SetTickStyle(c.style);
        track.SetFrequency(c.frequency);
        // Manual ticks outlast a change of style, so those of an earlier case are removed before
        // new ones are set.
        track.ClearTicks();
        for (int value : c.manual) track.SetTick(value);
        TBitmap bitmap;
        PaintControlToBitmap(track, bitmap);
        const TRect r = track.TrackRect();
        const int gap = track.Metrics().TickGap();
        // The first line of the ticks after the track. Bottom and Right lie just past the
        // rectangle, while Top and Left are its first line, which is why the line on the other
        // side needs one more pixel.
        const int after = (orientation == trHorizontal ? r.Bottom : r.Right) + gap;
        const int before = (orientation == trHorizontal ? r.Top : r.Left) - gap - 1;
        const bool below = marks != tmTopLeft, above = marks != tmBottomRight;
        EXPECT_EQ(TickRuns(bitmap, after, clRed), below ? c.all : 0);
        EXPECT_EQ(TickRuns(bitmap, before, clRed), above ? c.all : 0);
        // Only the edge ticks reach their fourth pixel.
        EXPECT_EQ(TickRuns(bitmap, after + 3, clRed), below && c.all ? 2 : 0);
      }
    }
  }
}

TEST_F(XPTrackBarTest, WideTicksEndFlatAtTheirLength) {
  track.SetTickColor(clRed);
  track.SetFrequency(5);
  // At double size a tick is 2 pixels wide, enough for an end that is not flat to show.
  track.ChangeScale(2, 1);
  const TXPTrackBarMetrics& m = track.Metrics();
  ASSERT_EQ(m.TickWidth(), 2);
  for (TTrackBarOrientation orientation : {trHorizontal, trVertical}) {
    SCOPED_TRACE(int(orientation));
    track.SetOrientation(orientation);
    TBitmap bitmap;
    PaintControlToBitmap(track, bitmap);
    const TRect r = track.TrackRect();
    const int after = (orientation == trHorizontal ? r.Bottom : r.Right) + m.TickGap();
    const int along = orientation == trHorizontal ? bitmap.Width() : bitmap.Height();
    // Counts pixels, not runs as TickRuns does, because a tick that narrows or frays at its end
    // would still be one run.
    auto red = [&](int line) {
      int count = 0;
      for (int i = 0; i < along; ++i)
        count += (orientation == trHorizontal ? bitmap.Canvas().Pixel(i, line) : bitmap.Canvas().Pixel(line, i)) == clRed;
      return count;
    };
    // Frequency 5 gives three ticks of 2 pixels, so 6 on the first line. The last line of the end
    // ticks has 2 times 2, so 4, and the lines just before and just after have none.
    EXPECT_EQ(red(after), 3 * m.TickWidth());
    EXPECT_EQ(red(after - 1), 0);
    EXPECT_EQ(red(after + m.TickEdge() - 1), 2 * m.TickWidth());
    EXPECT_EQ(red(after + m.TickEdge()), 0);
  }
}

TEST_F(XPTrackBarTest, AVerticalTrackBarShowsNoValue) {
  track.SetValueDisplay(dvLeft);
  EXPECT_EQ(track.ValueDisplay(), dvLeft);
  // Turning the bar swaps 150 by 45 into 45 by 150.
  track.SetOrientation(trVertical);
  EXPECT_EQ(track.Width(), 45);
  EXPECT_EQ(track.Height(), 150);
  // Asking for a value display on a vertical bar is not an error; the setting just becomes dvNone.
  track.SetValueDisplay(dvLeft);
  EXPECT_EQ(track.ValueDisplay(), dvNone);
}

TEST_F(XPTrackBarTest, KeysAndTheWheelMoveThePosition) {
  struct Case {
    WORD key;
    int from, to;
  };
  // The keys mean the same in both orientations: Up and Right raise, Down and Left lower, also on
  // a vertical bar. Page Up adds 2 and Page Down takes 2 away, and Home and End go to the limits.
  const Case cases[] = {{VK_UP, 5, 6},   {VK_RIGHT, 5, 6}, {VK_DOWN, 5, 4},  {VK_LEFT, 5, 4},
                        {VK_PRIOR, 5, 7}, {VK_NEXT, 5, 3},  {VK_HOME, 5, 0}, {VK_END, 5, 10}};
  for (TTrackBarOrientation orientation : {trHorizontal, trVertical}) {
    track.SetOrientation(orientation);
    for (const Case& c : cases) {
      track.SetPosition(c.from);
      track.Perform(WM_KEYDOWN, c.key);
      EXPECT_EQ(track.Position(), c.to) << int(orientation) << " key " << c.key;
    }
  }
  // Without this flag a dialog would use the arrow keys to move the focus and the bar would never
  // see them.
  EXPECT_TRUE(track.Perform(WM_GETDLGCODE) & DLGC_WANTARROWS);
  form.Show();
  track.SetPosition(5);
  // The point lies within the bar. One notch forward lowers the position by 1; with Shift a notch
  // moves by a page, so backward goes from 4 to 6.
  Wheel(form, 50, 30, 120);
  EXPECT_EQ(track.Position(), 4);
  Wheel(form, 50, 30, -120, Qt::ShiftModifier);
  EXPECT_EQ(track.Position(), 6);
}

TEST_F(XPTrackBarTest, HoldingTheMouseOnTheTrackPagesUntilThePositionPassesIt) {
  // Time moves only when the test advances it, so the repeats while the button is held can be
  // counted exactly.
  app::ManualClock clock;
  form.Show();
  // The middle of the track in form coordinates, so the press lands on the track and not on the
  // ticks.
  const int y = 10 + (track.TrackRect().Top + track.TrackRect().Bottom) / 2;
  Mouse(form, QEvent::MouseButtonPress, 10 + ThumbCentre(7), y, Qt::LeftButton);
  // The first page is taken at once on the press, before any time has passed.
  EXPECT_EQ(track.Position(), 2);
  // Each half second adds one page of 2. At 6 the mouse over 7 is still ahead, so one more page
  // goes to 8; now the mouse is passed and further ticks change nothing.
  for (int expected : {4, 6, 8, 8, 8}) {
    clock.Advance(500);
    EXPECT_EQ(track.Position(), expected);
  }
  Mouse(form, QEvent::MouseButtonRelease, 10 + ThumbCentre(7), y, Qt::NoButton);
  // Before the thumb it pages back down until the position is below the mouse.
  Mouse(form, QEvent::MouseButtonPress, 10 + ThumbCentre(3), y, Qt::LeftButton);
  // Time enough for all the remaining steps in one go: 8 falls to 6 on the press, then to 4 and to
  // 2, which is below the 3 under the mouse.
  clock.Advance(2000);
  Mouse(form, QEvent::MouseButtonRelease, 10 + ThumbCentre(3), y, Qt::NoButton);
  EXPECT_EQ(track.Position(), 2);
  // With the button up the repeats have stopped, so the log gains nothing more from here on.
  clock.Advance(2000);
  EXPECT_EQ(changes, (std::vector<int>{2, 4, 6, 8, 6, 4, 2}));
}

TEST_F(XPTrackBarTest, DraggingTheThumbFollowsTheMouseAndShowsTheToolTip) {
  app::ManualClock clock;
  track.SetPositionToolTip(ptRight);  // a horizontal bar shows it below
  // The handler gets the position already written as text and may change it, so 0 becomes "0 %".
  track.OnGetPositionToolTipInfo = [](TObject*, std::string& text) { text += " %"; };
  form.Show();
  const TRect thumb = track.ThumbRect();
  const int y = 10 + (thumb.Top + thumb.Bottom) / 2;
  Mouse(form, QEvent::MouseButtonPress, 10 + ThumbCentre(0), y, Qt::LeftButton);
  EXPECT_TRUE(track.ThumbPressed());
  ASSERT_NE(track.ToolTip(), nullptr);
  EXPECT_EQ(track.ToolTip()->Caption(), "0 %");
  // Both points are compared in screen coordinates, because the tip is not placed relative to the
  // bar: its top edge meets the bar's bottom edge.
  EXPECT_EQ(track.ToolTip()->ClientToScreen({0, 0}).Y, track.ClientToScreen({0, track.Height()}).Y);
  Mouse(form, QEvent::MouseMove, 10 + ThumbCentre(6), y, Qt::LeftButton);
  EXPECT_EQ(track.Position(), 6);
  // The position follows the mouse at once, but the tip's text is looked at only after time has
  // been moved on.
  clock.Advance(500);
  EXPECT_EQ(track.ToolTip()->Caption(), "6 %");
  Mouse(form, QEvent::MouseButtonRelease, 10 + ThumbCentre(6), y, Qt::NoButton);
  EXPECT_FALSE(track.ThumbPressed());
  // The tip exists only while the thumb is held, so a pointer to it must not be kept beyond the
  // release.
  EXPECT_EQ(track.ToolTip(), nullptr);
  // Over the thumb without a button it is hot.
  Mouse(form, QEvent::MouseMove, 10 + ThumbCentre(6), y, Qt::NoButton);
  EXPECT_TRUE(track.Hot());
  // Five steps of 12.5 pixels away, well clear of a thumb 11 wide.
  Mouse(form, QEvent::MouseMove, 10 + ThumbCentre(1), y, Qt::NoButton);
  EXPECT_FALSE(track.Hot());
}

TEST_F(XPTrackBarTest, ScalingScalesTheMetricsAndTheThumb) {
  track.ChangeScale(2, 1);
  // The thumb's length scales with the metrics: 20 becomes 40, as the margin goes from 7 to 14.
  EXPECT_EQ(track.ThumbLength(), 40);
  EXPECT_EQ(track.Metrics().TrackMargin(), 14);
  EXPECT_EQ(track.Metrics().StdBigSize(), 40);  // the styles are in force
  SetThemeActive(false);
  // Halving with the styles off brings the margin back to 7 but leaves StdBigSize at 40, so that
  // size follows the scale only while the styles are in force.
  track.ChangeScale(1, 2);
  EXPECT_EQ(track.Metrics().TrackMargin(), 7);
  EXPECT_EQ(track.Metrics().StdBigSize(), 40);
}

}  // namespace
}  // namespace xp
