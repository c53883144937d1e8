// The page control: tab geometry from the metrics with a pinned 13-pixel font, pages switched by clicks,
// arrow keys, Ctrl+Tab and accelerators, hidden tabs skipped, pages removed and moved, tabs scrolled by the
// arrow buttons, tab images, loading, the tab elements of the own look and bottom tabs drawn upside down.
#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/drawing/SmoothText.h"
#include "controls/basic/simple/XPLabels.h"
#include "controls/basic/simple/XPUpDown.h"
#include "controls/basic/tabs/ThemePageControlData.h"
#include "controls/basic/tabs/XPPageControl.h"
#include "platform/vcl/classes/FormReader.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TCustomImageList.h"
#include "tests/controls/basic/OffscreenFormTest.h"

namespace xp {
namespace {

using namespace vcl;

class XPPageControlTest : public test::OffscreenFormTest {
 protected:
  void SetUp() override {
    OffscreenFormTest::SetUp();
    form.SetBounds(0, 0, 400, 300);
    // A font whose cell is 13 pixels high.
    pages.Font().SetName("DejaVu Sans");
    pages.Font().SetHeight(13);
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
    return bitmap.Canvas().GetTextMetrics().tmHeight;
  }

  void MouseMove(const TRect& tab) {
    Mouse(form, QEvent::MouseMove, pages.Left() + (tab.Left + tab.Right) / 2, pages.Top() + (tab.Top + tab.Bottom) / 2,
          Qt::NoButton);
  }

  // The centre of a tab in the form's coordinates.
  void ClickTab(int index) {
    TRect r = pages.TabRect(index);
    Click(form, pages.Left() + (r.Left + r.Right) / 2, pages.Top() + (r.Top + r.Bottom) / 2);
  }

  TWinXPPageControl pages;
};

TEST_F(XPPageControlTest, TabsFollowTheMetrics) {
  ASSERT_EQ(FontHeight(), 13);
  ASSERT_EQ(pages.ActivePageIndex(), 0);
  // The active tab: 3 + 3 + 13 + 2 from the strip's top; inactive ones start 2 lower, 19 high.
  EXPECT_EQ(pages.GetTabHeight(0), 21);
  EXPECT_EQ(pages.GetTabTop(1), 2);
  EXPECT_EQ(pages.GetTabHeight(1), 19);
  EXPECT_EQ(pages.StripRect(), Rect(0, 0, 300, 21));
  // An empty caption still makes a 42-pixel tab.
  EXPECT_EQ(pages.GetTabWidth(2), 42);
  TRect active = pages.TabRect(0), second = pages.TabRect(1);
  EXPECT_EQ(active.Width(), pages.GetTabWidth(0) + 6);
  EXPECT_EQ(second.Left, pages.GetTabWidth(0) + 2);
  EXPECT_EQ(second.Top, 2);
  EXPECT_EQ(second.Bottom, 19);  // down to the pane's edge
  // The sheet fills the page area less 4 on every side; the pane's frame runs under the tabs.
  EXPECT_EQ(pages.Pages(0)->BoundsRect(), Rect(4, 19 + 4, 296, 196));
  EXPECT_TRUE(pages.Pages(0)->Visible());
  EXPECT_FALSE(pages.Pages(1)->Visible());
}

TEST_F(XPPageControlTest, SmoothCaptionsAreMeasuredAndDrawnByTheSmoothRenderer) {
  // Captions wider than the least tab width.
  pages.Pages(0)->SetCaption("Components");
  pages.Pages(1)->SetCaption("Licence agreement");
  TBitmap probe;
  probe.Canvas().Font().Assign(pages.Font());
  const int margins = pages.GetTabWidth(1) - probe.Canvas().TextWidth("Licence agreement");
  TBitmap plain;
  PaintControlToBitmap(pages, plain);
  pages.SetSmoothDraw(true);
  for (int i : {0, 1}) {
    const std::string caption = pages.Pages(i)->Caption();
    EXPECT_EQ(pages.GetTabWidth(i), TSmoothTextRenderer::SmoothTextWidth(probe.Canvas(), caption, TRect{}, {}) + margins)
        << caption;
  }
  EXPECT_EQ(pages.TabRect(1).Left, pages.GetTabWidth(0) + 2);  // laid out again
  TBitmap smooth;
  PaintControlToBitmap(pages, smooth);
  TRect caption = pages.TabRect(0);  // its left part, which does not move
  int differing = 0;
  for (int y = caption.Top; y < caption.Bottom; ++y)
    for (int x = caption.Left; x < caption.Left + 20; ++x) differing += plain.Canvas().Pixel(x, y) != smooth.Canvas().Pixel(x, y);
  EXPECT_GT(differing, 0);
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

// Passing the focus on, a click gives it to the new page's first windowed control, or to the page itself.
TEST_F(XPPageControlTest, AClickMayPassTheFocusToTheNewPage) {
  auto& label = form.NewComponent<TXPLabel>();
  label.SetParent(pages.Pages(1));
  auto& inner = form.NewComponent<TWinXPPageControl>();
  inner.SetParent(pages.Pages(1));
  inner.SetBounds(0, 30, 100, 50);
  pages.SetPassFocusOnChange(true);
  ClickTab(1);
  EXPECT_TRUE(inner.Focused());
  ClickTab(2);
  EXPECT_TRUE(pages.Pages(2)->Focused());
  pages.SetPassFocusOnChange(false);
  ClickTab(0);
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
  EXPECT_EQ(pages.Metrics().GetMetric(TWinXPTabControlMetrics::MinTabWidth), 84);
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

class XPPageControlScrollTest : public XPPageControlTest {
 protected:
  void SetUp() override {
    XPPageControlTest::SetUp();
    for (const char* caption : {"Shortcuts", "Registry", "Services", "Drivers"}) AddPage(caption);
    pages.SetWidth(200);
  }
  void ClickButton(bool left) {
    TXPUpDown& buttons = pages.ScrollButtons();
    TRect r = left ? buttons.UpRect() : buttons.DownRect();
    Click(form, pages.Left() + buttons.Left() + r.Left + r.Width() / 2, pages.Top() + buttons.Top() + r.Height() / 2);
  }
  // The last tab's right edge within the strip left of the buttons.
  bool LastTabFits() { return pages.TabRect(pages.PageCount() - 1).Right <= pages.ScrollButtons().Left(); }
};

TEST_F(XPPageControlScrollTest, TheButtonsScrollTheTabsUntilTheLastOneFits) {
  TXPUpDown& buttons = pages.ScrollButtons();
  ASSERT_TRUE(buttons.Visible());
  // Two squares as high as the strip less the gaps above (1) and below (3), at the strip's right end.
  EXPECT_EQ(buttons.BoundsRect(), Rect(200 - 2 * 17, 1, 200, 18));
  EXPECT_EQ(pages.StartTab(), 0);
  int changes = 0;
  pages.OnChange = [&](TObject*) { ++changes; };
  ClickButton(false);
  EXPECT_EQ(pages.StartTab(), 1);
  EXPECT_EQ(pages.TabRect(0), Rect(0, 0, 0, 0));
  EXPECT_EQ(pages.TabRect(1).Left, 2);  // an inactive tab, shifted as at the start
  int steps = 1;
  while (!LastTabFits() && steps < 10) {
    ClickButton(false);
    ++steps;
  }
  ASSERT_TRUE(LastTabFits());
  int end = pages.StartTab();
  ClickButton(false);  // nothing more to show
  EXPECT_EQ(pages.StartTab(), end);
  ClickButton(true);
  EXPECT_EQ(pages.StartTab(), end - 1);
  EXPECT_EQ(changes, 0);  // scrolling selects nothing
  EXPECT_EQ(pages.ActivePageIndex(), 0);
}

// The strip's first pixel column stands for the tab just before the first one shown.
TEST_F(XPPageControlScrollTest, AClickOnTheFirstColumnPicksTheTabBeforeTheFirstShown) {
  Click(form, pages.Left(), pages.Top() + 10);
  EXPECT_EQ(pages.ActivePageIndex(), 0);  // nothing before the first tab
  pages.SetActivePageIndex(1);
  pages.ScrollTabs(3);
  ASSERT_EQ(pages.StartTab(), 3);
  Click(form, pages.Left(), pages.Top() + 10);
  EXPECT_EQ(pages.ActivePageIndex(), 2);
  EXPECT_EQ(pages.StartTab(), 2);  // the new current tab is scrolled into view
}

TEST_F(XPPageControlScrollTest, TheCurrentTabIsKeptInViewAndAWideControlShowsAll) {
  pages.SetFocus();
  for (int i = 0; i < 6; ++i) Key(form, Qt::Key_Right);
  ASSERT_EQ(pages.ActivePageIndex(), 6);
  EXPECT_GT(pages.StartTab(), 0);
  EXPECT_TRUE(LastTabFits());
  pages.SetActivePageIndex(1);
  EXPECT_EQ(pages.StartTab(), 1);  // back to the current tab
  pages.SetWidth(900);
  EXPECT_FALSE(pages.ScrollButtons().Visible());
  EXPECT_EQ(pages.StartTab(), 0);
}

// "&" marks a caption's accelerator; a hidden tab's or a disabled page's does not count.
TEST_F(XPPageControlTest, AcceleratorsSelectTheirTabs) {
  pages.Pages(0)->SetCaption("&General");
  pages.Pages(1)->SetCaption("&Files");
  pages.Pages(2)->SetCaption("F&onts");
  int asked = 0, changes = 0;
  pages.OnChanging = [&](TObject*, bool&) { ++asked; };
  pages.OnChange = [&](TObject*) { ++changes; };
  auto& button = form.NewComponent<TXPUpDown>();  // something else holds the focus
  button.SetParent(&form);
  button.SetTabStop(true);
  button.SetBounds(320, 10, 40, 20);
  button.SetFocus();
  Key(form, Qt::Key_O, "o", Qt::AltModifier);
  EXPECT_EQ(pages.ActivePageIndex(), 2);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(asked, 2);  // once by the key, once by the change
  pages.Pages(1)->SetEnabled(false);
  Key(form, Qt::Key_F, "f", Qt::AltModifier);
  EXPECT_EQ(pages.ActivePageIndex(), 2);
  pages.Pages(1)->SetEnabled(true);
  pages.Pages(1)->SetTabVisible(false);
  Key(form, Qt::Key_F, "f", Qt::AltModifier);
  EXPECT_EQ(pages.ActivePageIndex(), 2);
  Key(form, Qt::Key_G, "g", Qt::AltModifier);
  EXPECT_EQ(pages.ActivePageIndex(), 0);
  EXPECT_EQ(changes, 2);
}

TEST_F(XPPageControlTest, WhileLoadingTheFirstTabIndexWinsWithoutEvents) {
  int events = 0;
  pages.OnChanging = [&](TObject*, bool&) { ++events; };
  pages.OnChange = [&](TObject*) { ++events; };
  struct Case {
    int first, second, page;
  };
  // An index past the end stands for the last tab.
  for (Case c : {Case{2, 1, 2}, Case{1, 2, 1}, Case{9, 0, 2}}) {
    pages.SetActivePageIndex(0);
    events = 0;
    pages.BeginLoading();
    pages.SetTabIndex(c.first);
    pages.SetTabIndex(c.second);
    EXPECT_EQ(pages.ActivePageIndex(), 0);
    pages.Loaded();
    EXPECT_EQ(pages.ActivePageIndex(), c.page) << c.first;
    EXPECT_EQ(events, 0) << c.first;
  }
  pages.SetTabIndex(0);  // loaded: events again
  EXPECT_EQ(events, 2);
}

// A theme's layout sets the published properties; its tab index takes effect once everything is read.
TEST_F(XPPageControlTest, ALayoutSetsThePublishedPropertiesWithoutEvents) {
  auto& tabs = form.NewComponent<TWinXPPageControl>();
  tabs.SetName("Tabs");
  tabs.SetParent(&form);
  tabs.SetBounds(10, 220, 300, 70);
  for (const char* name : {"First", "Second", "Third"}) {
    auto& page = form.NewComponent<TWinXPTabSheet>();
    page.SetName(name);
    page.SetPageControl(&tabs);
  }
  int events = 0;
  tabs.OnChanging = [&](TObject*, bool&) { ++events; };
  tabs.OnChange = [&](TObject*) { ++events; };
  ReadFormAsInherited(form, "object Form: TForm\n"
                            "  object Tabs: TWinXPPageControl\n"
                            "    ActiveTabTextColor = clRed\n"
                            "    PassFocusOnChange = True\n"
                            "    SmoothDraw = True\n"
                            "    TabIndex = 2\n"
                            "    TabPosition = tpBottom\n"
                            "    object Second: TWinXPTabSheet\n"
                            "      ImageIndex = 3\n"
                            "    end\n"
                            "  end\n"
                            "end\n");
  EXPECT_EQ(tabs.ActiveTabTextColor(), clRed);
  EXPECT_TRUE(tabs.PassFocusOnChange());
  EXPECT_TRUE(tabs.SmoothDraw());
  EXPECT_EQ(tabs.TabPosition(), tpBottom);
  EXPECT_EQ(tabs.Pages(1)->ImageIndex(), 3);
  EXPECT_EQ(tabs.ActivePageIndex(), 2);
  EXPECT_EQ(events, 0);
}

// A tab reserves room for its page's image only when the list holds that index, as it is drawn.
TEST_F(XPPageControlTest, TabImagesWidenAndHeightenTheTabsTheyShowOn) {
  TImageList images;
  images.SetSize(16, 24);
  TBitmap strip;
  strip.SetSize(32, 24);
  images.Add(&strip, nullptr);
  ASSERT_EQ(images.Count(), 2);
  pages.Pages(0)->SetCaption("General settings");  // wider than the smallest tab, with or without an image
  pages.Pages(1)->SetCaption("Components");
  int plain0 = pages.GetTabWidth(0), plain1 = pages.GetTabWidth(1);
  pages.Pages(0)->SetImageIndex(1);
  pages.Pages(1)->SetImageIndex(2);
  pages.SetImages(&images);
  EXPECT_EQ(pages.GetTabWidth(0), plain0 + 2 + 16);  // ImageGap and the image
  EXPECT_EQ(pages.GetTabWidth(1), plain1);           // no image 2
  EXPECT_EQ(pages.GetTabHeight(1), 24 + 6);          // the image is higher than the font
  images.Add(&strip, nullptr);  // the list's change reaches the tabs
  EXPECT_EQ(pages.GetTabWidth(1), plain1 + 2 + 16);
  pages.SetImages(nullptr);
  EXPECT_EQ(pages.GetTabWidth(0), plain0);
}

TEST_F(XPPageControlTest, TabElementsByPlaceAndState) {
  pages.SetActivePageIndex(1);
  // Three tabs: first, middle (current), last.
  EXPECT_EQ(pages.GetTabElement(0), ttTopTabItemLeftEdgeNormal);
  EXPECT_EQ(pages.GetTabElement(1), ttTopTabItemNormal + 2);
  EXPECT_EQ(pages.GetTabElement(2), ttTopTabItemRightEdgeNormal);
  MouseMove(pages.TabRect(2));
  EXPECT_EQ(pages.GetTabElement(2), ttTopTabItemRightEdgeNormal + 1);
  MouseMove(pages.TabRect(1));  // the current tab never shows hot
  EXPECT_EQ(pages.GetTabElement(1), ttTopTabItemNormal + 2);
  // Hidden neighbours do not count: a lone tab has both edges.
  pages.Pages(0)->SetTabVisible(false);
  pages.Pages(2)->SetTabVisible(false);
  EXPECT_EQ(pages.GetTabElement(1), ttTopTabItemBothEdgeNormal + 2);
}

// Draws a tab's background as the control would, for each side of the page area.
class TTabPainter : public TWinXPPageControl {
 public:
  void Draw(TCanvas& canvas, TRect rect, int element) { DrawTabBackground(canvas, rect, rect, element); }
};

TEST_F(XPPageControlTest, BottomTabsAreTheTopTabsUpsideDown) {
  for (int mode : {1, 2}) {
    test::PoseAsWindows(mode == 1 ? "5.0" : "10.0");
    InitXPMetrics();
    ASSERT_EQ(GetXPThemeMode(), mode);
    for (int element : {ttTopTabItemNormal, ttTopTabItemLeftEdgeNormal + 1, ttTopTabItemRightEdgeNormal + 2,
                        ttTopTabItemBothEdgeNormal}) {
      TTabPainter painter;
      TBitmap top, bottom;
      for (TBitmap* shot : {&top, &bottom}) {
        shot->SetSize(60, 24);
        shot->Canvas().Brush().SetColor(clFuchsia);
        shot->Canvas().FillRect(Rect(0, 0, 60, 24));
        painter.SetTabPosition(shot == &top ? tpTop : tpBottom);
        painter.Draw(shot->Canvas(), Rect(0, 0, 60, 24), element);
      }
      int differ = 0, drawn = 0;
      for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 60; ++x) {
          differ += top.Canvas().Pixel(x, y) != bottom.Canvas().Pixel(x, 23 - y);
          drawn += top.Canvas().Pixel(x, y) != clFuchsia;
        }
      EXPECT_EQ(differ, 0) << mode << " " << element;
      EXPECT_GT(drawn, 60 * 20) << mode << " " << element;
    }
  }
}

}  // namespace
}  // namespace xp
