// The tab strip of sheet tabs: measured tab sizes, overlap and scroll buttons, index changes by code,
// click and the scroll buttons, disabled and cut tabs, and the objects stored with tabs.
#include <memory>

#include "controls/containers/tabs/XPNiceTabs.h"
#include "controls/basic/simple/XPUpDown.h"
#include "tests/controls/basic/OffscreenFormTest.h"

namespace xp {
namespace {

using namespace vcl;

// Checks a strip of sheet tabs: how it measures and places tabs, when it scrolls, and which
// actions change the current index. SetUp fixes the font and the bounds so that sizes can be
// worked out, and records both change events. Most tests add tabs first, then act through code,
// clicks or the scroll buttons, and compare rectangles, the index or the recorded changes.
class XpNiceTabSetTest : public test::OffscreenFormTest {
 protected:
  void SetUp() override {
    OffscreenFormTest::SetUp();
    form.SetBounds(40, 40, 320, 120);
    // Turned off before the strip joins the form, so that the form's font does not replace the one
    // set here.
    tabs.SetParentFont(false);
    tabs.Font().SetName("DejaVu Sans");
    tabs.Font().SetHeight(-10);
    tabs.SetBounds(10, 10, 300, 21);
    tabs.SetParent(&form);
    // This event carries the new index and the reason, while OnChange below tells only that
    // something changed. Both are recorded so that a test can see that each fires once per change.
    tabs.OnChanged = [this](TObject*, int index, TXpTabChangeReason reason) {
      changes.push_back({index, reason});
    };
    tabs.OnChange = [this](TObject*) { ++plainChanges; };
  }
  // Numbering starts at "Sheet 1" on each call, so a second call repeats captions; tests tell tabs
  // apart by index.
  void AddTabs(int count) {
    for (int i = 0; i < count; ++i) tabs.Tabs().Add("Sheet " + std::to_string(i + 1));
  }
  // Tab rectangles are relative to the strip, so its position is added to get the form coordinates
  // that Click expects.
  TPoint Centre(int index) {
    TRect r = tabs.TabRect(index);
    return {tabs.Left() + (r.Left + r.Right) / 2, tabs.Top() + (r.Top + r.Bottom) / 2};
  }

  TXpNiceTabSet tabs;
  std::vector<std::pair<int, TXpTabChangeReason>> changes;
  int plainChanges = 0;
};

TEST_F(XpNiceTabSetTest, TabSizesFollowCaptionMarginsAndImages) {
  struct Case {
    const char* caption;
    TSize image, right;
  };
  const Case cases[] = {
      {"Wires", {0, 0}, {0, 0}},
      {"", {0, 0}, {0, 0}},  // measured as one space
      {"Wires", {10, 24}, {0, 0}},
      {"Wires", {0, 0}, {8, 5}},
      {"Wires", {10, 4}, {8, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    tabs.Tabs().Clear();
    tabs.SetOnCalcImageSize([&](TObject*, int, TSize& size) { size = c.image; });
    tabs.OnCalcRightImageSize = [&](TObject*, int, TSize& size) { size = c.right; };
    tabs.Tabs().Add(c.caption);
    // The canvas must carry the strip's font before it measures, or the expected width would come
    // from another font.
    tabs.Canvas().Font().Assign(tabs.Font());
    TSize text = tabs.Canvas().TextExtent(*c.caption ? c.caption : " ");
    // A tab has 7 pixels on either side of its text, and each image adds its width plus 7. The
    // last case gives the text width + 14 + 15 + 17, and a height of 30 + 6 = 36 from the taller
    // right image, if the text is no higher.
    int cx = text.cx + 14 + (c.right.cx > 0 ? 7 + c.right.cx : 0) + (c.image.cx > 0 ? c.image.cx + 7 : 0);
    int cy = std::max({text.cy, c.image.cy, c.right.cy}) + 6;
    EXPECT_EQ(tabs.TabRect(0), Rect(0, 0, cx, cy));
    TRect textRect = tabs.GetTextRectFromTabRect(tabs.TabRect(0), 0);
    // An image moves the text edge 2 pixels past it: a left image 10 wide gives 7 + 10 + 2 = 19.
    // With no image on a side, the text rectangle reaches the tab's own edge.
    EXPECT_EQ(textRect.Left, c.image.cx > 0 ? 7 + c.image.cx + 2 : 0);
    EXPECT_EQ(textRect.Right, c.right.cx > 0 ? cx - 7 - c.right.cx - 2 : cx);
    EXPECT_EQ(tabs.GetRightImageRectFromTabRect(tabs.TabRect(0), 0).IsEmpty(), c.right.cx == 0 || c.right.cy == 0);
  }
}

TEST_F(XpNiceTabSetTest, NineteenPixelTabsOverlapAndScrollButtonsAppearWhenTheyDoNotFit) {
  // A 13-pixel image makes every tab 19 high whatever the font's exact height.
  tabs.SetOnCalcImageSize([](TObject*, int, TSize& size) { size = {0, 13}; });
  AddTabs(3);
  // 13 pixels of image plus 6 of margin.
  EXPECT_EQ(tabs.TabRect(0).Height(), 19);
  tabs.SetHeight(40);  // a resize fits the height to the first tab
  // The height asked for is ignored: the strip takes the tab's 19 pixels plus 1.
  EXPECT_EQ(tabs.Height(), 20);
  EXPECT_FALSE(tabs.ScrollButtons().Visible());
  EXPECT_EQ(tabs.TabRect(1).Left, tabs.TabRect(0).Right - 1);
  AddTabs(20);
  ASSERT_TRUE(tabs.ScrollButtons().Visible());
  EXPECT_EQ(tabs.ScrollButtons().BoundsRect(), Bounds(0, 1, 36, 18));
  // The tabs start 3 pixels after the 36-pixel buttons. Up leads back to earlier tabs, so it is
  // disabled while the first tab is in view.
  EXPECT_EQ(tabs.TabRect(0).Left, 36 + 3);
  EXPECT_FALSE(tabs.ScrollButtons().UpEnabled());
  EXPECT_TRUE(tabs.ScrollButtons().DownEnabled());
  tabs.ScrollRightClick();
  EXPECT_EQ(tabs.StartTab(), 1);
  // A tab scrolled out on the left gets an empty rectangle.
  EXPECT_TRUE(tabs.TabRect(0).IsEmpty());
  EXPECT_TRUE(tabs.ScrollButtons().UpEnabled());
  // Choosing a tab far right brings it into view.
  tabs.SetTabIndex(22);
  EXPECT_LE(tabs.TabRect(22).Right, tabs.Width());
  // Needed beside the check above, because the empty rectangle of a hidden tab would also pass
  // that one.
  EXPECT_GT(tabs.TabRect(22).Right, 0);
  tabs.SetScrollbuttonsPos(sbpRight);
  EXPECT_EQ(tabs.ScrollButtons().BoundsRect(), Bounds(300 - 36, 1, 36, 18));
}

TEST_F(XpNiceTabSetTest, CodeAndClicksChangeTheIndexOnceWithTheirReasonButNotToADisabledTab) {
  AddTabs(3);
  tabs.SetTabEnabled(2, false);
  form.Show();
  // Of the five attempts from here on, two count: this one and the click on tab 0. The click and
  // the call for tab 2 are refused because it is disabled.
  tabs.SetTabIndex(1);
  TPoint p = Centre(0);
  Click(form, p.X, p.Y);
  p = Centre(2);
  Click(form, p.X, p.Y);
  tabs.SetTabIndex(2);
  tabs.SetTabIndex(0);  // unchanged: nothing
  EXPECT_EQ(tabs.TabIndex(), 0);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0], std::make_pair(1, tcrCode));
  EXPECT_EQ(changes[1], std::make_pair(0, tcrUser));
  EXPECT_EQ(plainChanges, 2);
  // The application's answer overrides the stored flag.
  tabs.OnGetTabEnabled = [](TObject*, int index, bool& enabled) { enabled = index != 1; };
  // The handler decides against the stored flag both ways: tab 2 becomes available and tab 1 is
  // refused.
  EXPECT_TRUE(tabs.TabEnabled(2));
  tabs.SetTabIndex(1);
  EXPECT_EQ(tabs.TabIndex(), 0);
  tabs.SetTabIndex(99);  // clamped to the last tab
  EXPECT_EQ(tabs.TabIndex(), 2);
}

TEST_F(XpNiceTabSetTest, ArrowButtonsSwitchTabsAndStopAtTheEnds) {
  AddTabs(3);
  // With this option the arrow buttons move the current tab instead of scrolling the strip.
  tabs.SetOptions(tabs.Options().Include(tsoSwitchTabsByArrows));
  tabs.SetTabIndex(0);
  changes.clear();
  tabs.ScrollLeftClick();
  EXPECT_EQ(tabs.TabIndex(), 0);
  tabs.ScrollRightClick();
  tabs.ScrollRightClick();
  tabs.ScrollRightClick();
  EXPECT_EQ(tabs.TabIndex(), 2);
  // Three clicks to the right, but only the moves 0 to 1 and 1 to 2 are reported.
  EXPECT_EQ(changes.size(), 2u);
  tabs.SetTabEnabled(1, false);
  // A disabled neighbour stops the step; it is not skipped to reach tab 0.
  tabs.ScrollLeftClick();
  EXPECT_EQ(tabs.TabIndex(), 2);
}

TEST_F(XpNiceTabSetTest, ATabCutAtTheRightIsNeitherHitUnlessPartlyDrawnTabsAreOn) {
  tabs.SetWidth(120);
  AddTabs(4);
  tabs.ScrollButtons().SetVisible(false);  // measure from the left edge
  int cut = -1;
  // Looks for the first tab that straddles the right edge. The assertion below also rejects 0,
  // because the last check needs a whole tab at the left.
  for (int i = 0; i < 4 && cut < 0; ++i)
    if (tabs.TabRect(i).Right > tabs.Width() && tabs.TabRect(i).Left < tabs.Width()) cut = i;
  ASSERT_GT(cut, 0);
  TRect r = tabs.TabRect(cut);
  TPoint inside{r.Left + 2, r.Top + 2};
  EXPECT_EQ(tabs.IndexOfTabAt(inside.X, inside.Y), cut);
  tabs.SetOptions(tabs.Options().Exclude(tsoDrawPartlyTabs));
  EXPECT_EQ(tabs.IndexOfTabAt(inside.X, inside.Y), -1);
  EXPECT_EQ(tabs.IndexOfTabAt(2, 2), 0);
}

TEST_F(XpNiceTabSetTest, ObjectsStoredWithTabsOutliveClearAndDelete) {
  auto a = std::make_shared<int>(1), b = std::make_shared<int>(2);
  tabs.Tabs().AddObject("A", a);
  tabs.Tabs().AddObject("B", b);
  tabs.Tabs().Add("C");
  // The third tab was added without an object and now shares the first tab's.
  tabs.Tabs().PutObject(2, a);
  EXPECT_EQ(std::any_cast<std::shared_ptr<int>>(tabs.Tabs().GetObject(1)), b);
  EXPECT_EQ(std::any_cast<std::shared_ptr<int>>(tabs.Tabs().GetObject(2)), a);
  tabs.SetTabIndex(2);
  tabs.Tabs().Delete(2);
  EXPECT_EQ(tabs.TabIndex(), 1);  // clamped
  EXPECT_EQ(*a, 1);
  // Objects move together with their captions, so the first tab now carries the second object.
  tabs.Tabs().Exchange(0, 1);
  EXPECT_EQ(std::any_cast<std::shared_ptr<int>>(tabs.Tabs().GetObject(0)), b);
  tabs.Tabs().Clear();
  EXPECT_EQ(tabs.TabIndex(), -1);
  // A count of 1 means that only the local pointer is left: the strip has let go of its
  // references, and the value itself is still alive.
  EXPECT_EQ(a.use_count(), 1);
  EXPECT_EQ(b.use_count(), 1);
}

}  // namespace
}  // namespace xp
