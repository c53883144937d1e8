// The scroll bar's range and layout, without a window.
#include <gtest/gtest.h>

#include "controls/basic/simple/XPScrollGeometry.h"

namespace xp {
namespace {

using vcl::Rect;

TEST(XPScrollGeometry, RangeAndUsedMax) {
  TXPScrollRange range;
  ASSERT_TRUE(range.SetParams(0, 0, 100, 10));
  EXPECT_EQ(range.FUsedMax, 91);
  EXPECT_EQ(range.Clamp(500), 91);
  EXPECT_FALSE(range.SetParams(0, 0, 100, 10));  // nothing new
  EXPECT_FALSE(range.SetParams(5, 50, 40, 10));  // Max below Min is ignored
  EXPECT_EQ(range.FMax, 100);
  ASSERT_TRUE(range.SetParams(200, 0, 100, 0));  // page 0 reaches Max + 1
  EXPECT_EQ(range.FPosition, 101);
  // A page larger than the range never takes the usable end below Min.
  ASSERT_TRUE(range.SetParams(7, 5, 10, 50));
  EXPECT_EQ(range.FUsedMax, 5);
  EXPECT_EQ(range.FPosition, 5);
  EXPECT_TRUE(range.SetPageSize(100));  // clamped to the range's size
  EXPECT_EQ(range.FPageSize, 6);
  EXPECT_EQ(range.FUsedMax, 5);
}

TEST(XPScrollGeometry, LayoutAlongTheBar) {
  TXPScrollRange range;
  range.SetParams(0, 0, 100, 10);
  TXPScrollLayout layout = LayoutXPScrollBar(17, 234, true, false, 17, range);
  EXPECT_EQ(layout.Track, 234);
  EXPECT_EQ(layout.ThumbSize, 20);  // a tenth of 200
  EXPECT_EQ(layout.StartButton, Rect(0, 0, 17, 17));
  EXPECT_EQ(layout.EndButton, Rect(0, 217, 17, 234));
  EXPECT_EQ(layout.Thumb, Rect(0, 17, 17, 37));
  EXPECT_EQ(layout.AfterThumb, Rect(0, 37, 17, 217));
  range.SetParams(91, 0, 100, 10);
  layout = LayoutXPScrollBar(17, 234, true, false, 17, range);
  EXPECT_EQ(layout.Thumb, Rect(0, 197, 17, 217));
  EXPECT_EQ(layout.Gripper, Rect(4, 197, 12, 217));
  EXPECT_EQ(layout.ElementAt({5, 100}), TXPScrollElem::pseBeforeThumb);
  EXPECT_EQ(layout.ElementAt({5, 200}), TXPScrollElem::pseThumb);
  EXPECT_EQ(layout.ElementAt({5, 230}), TXPScrollElem::pseEndButton);

  // A huge range never makes the thumb thinner than the bar.
  range.SetParams(0, 0, 100000, 1);
  layout = LayoutXPScrollBar(17, 234, true, false, 17, range);
  EXPECT_EQ(layout.ThumbSize, 17);

  // Dragging past the end clamps at the usable end.
  range.SetParams(0, 0, 100, 10);
  layout = LayoutXPScrollBar(17, 234, true, false, 17, range);
  EXPECT_EQ(XPScrollDragPosition(layout, range, 1000, 17), 91);
  EXPECT_EQ(XPScrollDragPosition(layout, range, 17 + 90, 17), 46);  // half way, rounded
}

TEST(XPScrollGeometry, ShortBarsAndTheCorner) {
  struct Case {
    int width, height;
    bool vertical, show, mayHide;
    int expected;
  } cases[] = {
      {17, 100, true, true, true, 17}, {17, 30, true, true, true, 15},    {30, 17, false, true, true, 15},
      {100, 17, false, true, true, 17}, {100, 17, false, false, true, 0}, {100, 17, false, false, false, 17},
  };
  for (const auto& test : cases)
    EXPECT_EQ(XPScrollButtonSize(test.width, test.height, test.vertical, test.show, test.mayHide), test.expected)
        << test.width << "x" << test.height;

  TXPScrollRange range;
  TXPScrollLayout layout = LayoutXPScrollBar(200, 17, false, true, 17, range);
  EXPECT_EQ(layout.Track, 183);
  EXPECT_EQ(layout.EndButton, Rect(166, 0, 183, 17));
  EXPECT_EQ(layout.Corner, Rect(183, 0, 200, 17));
}

}  // namespace
}  // namespace xp
