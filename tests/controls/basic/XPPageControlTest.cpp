// The page control: tab geometry from the metrics, pages switched by clicks, arrow keys and Ctrl+Tab,
// hidden tabs skipped, pages removed and moved.
#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/tabs/XPPageControl.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "tests/controls/basic/OffscreenFormTest.h"

namespace xp {
namespace {

using namespace vcl;

class XPPageControlTest : public test::OffscreenFormTest {
 protected:
  void SetUp() override {
    OffscreenFormTest::SetUp();
    form.SetBounds(0, 0, 400, 300);
    pages.SetParent(&form);
    pages.SetBounds(10, 10, 300, 200);
    for (const char* caption : {"One", "Two", ""}) AddPage(caption);
    form.Show();
  }

  TWinXPTabSheet& AddPage(const char* caption) {
    auto& page = form.NewComponent<TWinXPTabSheet>();
    page.SetCaption(caption);
    page.SetPageControl(&pages);
    return page;
  }

  int FontHeight() {
    TBitmap bitmap;
    bitmap.Canvas().Font().Assign(pages.Font());
    return bitmap.Canvas().TextHeight("0");
  }

  // The centre of a tab in the form's coordinates.
  void ClickTab(int index) {
    TRect r = pages.TabRect(index);
    Click(form, pages.Left() + (r.Left + r.Right) / 2, pages.Top() + (r.Top + r.Bottom) / 2);
  }

  TWinXPPageControl pages;
};

TEST_F(XPPageControlTest, TabsFollowTheMetrics) {
  int h = FontHeight();
  ASSERT_EQ(pages.ActivePageIndex(), 0);
  // The active tab: 3 + 3 + text + 2 from the strip's top; inactive ones start 2 lower.
  EXPECT_EQ(pages.GetTabHeight(0), h + 8);
  EXPECT_EQ(pages.GetTabTop(1), 2);
  EXPECT_EQ(pages.GetTabHeight(1), h + 6);
  EXPECT_EQ(pages.StripRect(), Rect(0, 0, 300, h + 8));
  // An empty caption still makes a 42-pixel tab.
  EXPECT_EQ(pages.GetTabWidth(2), 42);
  TRect active = pages.TabRect(0), second = pages.TabRect(1);
  EXPECT_EQ(active.Width(), pages.GetTabWidth(0) + 6);
  EXPECT_EQ(second.Left, pages.GetTabWidth(0) + 2);
  EXPECT_EQ(second.Top, 2);
  EXPECT_EQ(second.Bottom, h + 6);  // down to the pane's edge
  // The sheet fills the page area less 4 on every side; the pane's frame runs under the tabs.
  EXPECT_EQ(pages.Pages(0)->BoundsRect(), Rect(4, h + 6 + 4, 296, 196));
  EXPECT_TRUE(pages.Pages(0)->Visible());
  EXPECT_FALSE(pages.Pages(1)->Visible());
}

TEST_F(XPPageControlTest, WithoutTabsTheStripIsTwoHigh) {
  for (int i = 0; i < 3; ++i) pages.Pages(i)->SetTabVisible(false);
  EXPECT_EQ(pages.StripRect().Height(), 2);
  EXPECT_EQ(pages.ActivePage(), nullptr);
}

TEST_F(XPPageControlTest, BottomTabsSitUnderThePane) {
  pages.SetTabPosition(tpBottom);
  int h = FontHeight();
  EXPECT_EQ(pages.StripRect(), Rect(0, 200 - (h + 8) - 1, 300, 200));
  EXPECT_EQ(pages.GetTabTop(1), 0);
  EXPECT_EQ(pages.TabRect(0).Top, pages.StripRect().Top);
  EXPECT_EQ(pages.TabRect(1).Top, pages.StripRect().Top + 2);
  EXPECT_EQ(pages.TabRect(1).Bottom, pages.TabRect(0).Bottom);
  EXPECT_EQ(pages.Pages(0)->BoundsRect().Bottom, pages.StripRect().Top + 2 - 4);
}

TEST_F(XPPageControlTest, ClicksChangeThePageUnlessRefused) {
  int changes = 0;
  pages.OnChange = [&](TObject*) { ++changes; };
  ClickTab(1);
  EXPECT_EQ(pages.ActivePageIndex(), 1);
  EXPECT_TRUE(pages.Pages(1)->Visible());
  EXPECT_FALSE(pages.Pages(0)->Visible());
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(pages.Focused());
  pages.OnChanging = [](TObject*, bool& allow) { allow = false; };
  ClickTab(2);
  EXPECT_EQ(pages.ActivePageIndex(), 1);
  EXPECT_EQ(changes, 1);
  // A click beside the tabs selects nothing.
  pages.OnChanging = nullptr;
  Click(form, pages.Left() + 290, pages.Top() + 5);
  EXPECT_EQ(pages.ActivePageIndex(), 1);
}

TEST_F(XPPageControlTest, KeysWalkTheVisibleTabs) {
  pages.SetFocus();
  Key(form, Qt::Key_Right);
  EXPECT_EQ(pages.ActivePageIndex(), 1);
  Key(form, Qt::Key_Right);
  Key(form, Qt::Key_Right);  // the last tab: no wrap with arrows
  EXPECT_EQ(pages.ActivePageIndex(), 2);
  Key(form, Qt::Key_Tab, {}, Qt::ControlModifier);  // Ctrl+Tab wraps
  EXPECT_EQ(pages.ActivePageIndex(), 0);
  pages.Pages(1)->SetTabVisible(false);
  Key(form, Qt::Key_Tab, {}, Qt::ControlModifier);
  EXPECT_EQ(pages.ActivePageIndex(), 2);
  Key(form, Qt::Key_Backtab, {}, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(pages.ActivePageIndex(), 0);
  Key(form, Qt::Key_Left);
  EXPECT_EQ(pages.ActivePageIndex(), 0);
}

TEST_F(XPPageControlTest, TheFocusLeavesAHiddenPageForTheControl) {
  auto& inner = form.NewComponent<TWinXPPageControl>();
  inner.SetParent(pages.Pages(0));
  inner.SetBounds(0, 0, 100, 50);
  inner.SetFocus();
  Key(form, Qt::Key_Tab, {}, Qt::ControlModifier);
  EXPECT_EQ(pages.ActivePageIndex(), 1);
  EXPECT_TRUE(pages.Focused());
}

TEST_F(XPPageControlTest, TabIndexCountsVisibleTabs) {
  pages.Pages(0)->SetTabVisible(false);
  EXPECT_EQ(pages.ActivePageIndex(), 1);  // the hidden tab's page gave way
  EXPECT_EQ(pages.TabIndex(), 0);
  pages.SetTabIndex(1);
  EXPECT_EQ(pages.ActivePageIndex(), 2);
  EXPECT_EQ(pages.Pages(2)->TabIndex(), 1);
  EXPECT_EQ(pages.Pages(0)->TabIndex(), -1);
  EXPECT_EQ(pages.TabRect(0), Rect(0, 0, 0, 0));
}

TEST_F(XPPageControlTest, RemovingTheActivePageActivatesTheNextVisibleOne) {
  pages.SetActivePageIndex(2);
  TWinXPTabSheet* first = pages.Pages(0);
  pages.Pages(2)->SetPageControl(nullptr);  // wraps past the end
  EXPECT_EQ(pages.ActivePage(), first);
  EXPECT_EQ(pages.PageCount(), 2);
  pages.Pages(1)->SetTabVisible(false);
  pages.Pages(0)->Free();  // no other page shows its tab
  EXPECT_EQ(pages.PageCount(), 1);
  EXPECT_EQ(pages.ActivePage(), nullptr);
}

TEST_F(XPPageControlTest, MovingAPageMakesItsNewTabCurrent) {
  TWinXPTabSheet* last = pages.Pages(2);
  last->SetPageIndex(0);
  EXPECT_EQ(pages.Pages(0), last);
  EXPECT_EQ(last->PageIndex(), 0);
  EXPECT_EQ(pages.ActivePage(), last);
  last->SetPageIndex(9);
  EXPECT_EQ(pages.Pages(2), last);
  EXPECT_EQ(pages.ActivePageIndex(), 2);
}

TEST_F(XPPageControlTest, MetricsScaleWithThePixelDensity) {
  pages.ChangeScale(2, 1);
  EXPECT_EQ(pages.Metrics().Metric(TWinXPTabControlMetrics::MinTabWidth), 84);
  EXPECT_EQ(pages.GetTabWidth(2), 84);
  EXPECT_EQ(pages.GetTabTop(1), 4);
}

// Owner drawing takes the pane and each tab's background only when both the flag and the event are set;
// the caption goes where the tab's drawing leaves its rectangle, in the active colour for the current tab.
TEST_F(XPPageControlTest, OwnerDrawingPaintsThePaneAndTabsThroughItsEvents) {
  std::vector<int> states;
  int panes = 0;
  pages.OnCustomDraw = [&](TObject*, TCanvas& canvas, const TRect& rect) {
    ++panes;
    canvas.Brush().SetColor(clLime);
    canvas.FillRect(rect);
  };
  pages.OnCustomDrawTab = [&](TObject*, TCanvas& canvas, TRect& rect, int state) {
    states.push_back(state);
    canvas.Brush().SetColor(clBlue);
    canvas.FillRect(rect);
    rect.Left = rect.Right;  // the caption has no room left
  };
  TBitmap shot;
  PaintControlToBitmap(pages, shot);
  EXPECT_EQ(panes, 0);  // not owner drawn yet
  EXPECT_TRUE(states.empty());

  pages.SetOwnerDraw(true);
  pages.SetActiveTabTextColor(clRed);
  PaintControlToBitmap(pages, shot);
  EXPECT_EQ(panes, 1);
  EXPECT_EQ(states, (std::vector<int>{0, 0, 2}));  // the current tab last
  const TRect pane = pages.PageRect(), active = pages.TabRect(0);
  EXPECT_EQ(shot.Canvas().Pixel(pane.Left + 1, pane.Top + 20), clLime);  // the page covers the rest
  for (int x = active.Left + 1; x < active.Right - 1; ++x)
    for (int y = active.Top + 1; y < active.Bottom - 1; ++y) ASSERT_EQ(shot.Canvas().Pixel(x, y), clBlue) << x << "," << y;

  pages.OnCustomDrawTab = nullptr;
  states.clear();
  PaintControlToBitmap(pages, shot);
  bool redCaption = false;
  for (int x = active.Left; x < active.Right && !redCaption; ++x)
    for (int y = active.Top; y < active.Bottom && !redCaption; ++y) redCaption = shot.Canvas().Pixel(x, y) == clRed;
  EXPECT_TRUE(redCaption);
}

}  // namespace
}  // namespace xp
