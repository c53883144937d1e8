// The tab control without pages: its tab list relayouts the strip, moved tabs keep the current one, every
// change can be vetoed, and only pages may live in it. The page control's tab list edits its pages.
#include <string>
#include <vector>

#include "controls/basic/simple/XPUpDown.h"
#include "controls/basic/tabs/XPPageControl.h"
#include "controls/basic/tabs/XPTabControl.h"
#include "tests/controls/basic/OffscreenFormTest.h"

namespace xp {
namespace {

using namespace vcl;

// Refuses to go to the tab it is told to, and counts what it was asked.
class TVetoingTabControl : public TWinXPCustomTabControl {
 public:
  int refused = -1;
  std::vector<int> asked;

 protected:
  bool CanChangeTab(int index) override {
    asked.push_back(index);
    bool allowed = TWinXPCustomTabControl::CanChangeTab(index);
    return allowed && index != refused;
  }
};

class XPTabControlTest : public test::OffscreenFormTest {
 protected:
  void SetUp() override {
    OffscreenFormTest::SetUp();
    form.SetBounds(0, 0, 400, 300);
    tabs.Font().SetName("DejaVu Sans");
    tabs.Font().SetHeight(13);
    tabs.SetParent(&form);
    tabs.SetBounds(10, 10, 300, 200);
    form.Show();
  }

  std::string Captions() {
    std::string all;
    for (int i = 0; i < tabs.TabCount(); ++i) all += tabs.Tabs().Get(i);
    return all;
  }

  TVetoingTabControl tabs;
};

TEST_F(XPTabControlTest, EditingTheTabListRelayoutsTheStrip) {
  EXPECT_EQ(tabs.TabIndex(), -1);
  EXPECT_EQ(tabs.StripRect().Height(), 2);
  tabs.Tabs().Add("One");
  EXPECT_EQ(tabs.TabIndex(), 0);  // the first tab becomes current
  EXPECT_EQ(tabs.StripRect().Height(), 21);
  tabs.Tabs().Add("Two");
  const int narrow = tabs.GetTabWidth(1);
  tabs.Tabs().Put(1, "A much longer caption");
  EXPECT_GT(tabs.GetTabWidth(1), narrow);
  EXPECT_EQ(tabs.TabRect(1).Left, tabs.GetTabWidth(0) + 2);
  // The children sit in the page area less the sheet border.
  EXPECT_EQ(tabs.GetPageRect(), Rect(4, 19 + 4, 296, 196));

  tabs.SetTabIndex(1);
  tabs.Tabs().Delete(1);  // the current tab goes: the last one left is current
  EXPECT_EQ(tabs.TabIndex(), 0);
  EXPECT_EQ(tabs.IndexOfTabAt(tabs.TabRect(0).Left + 3, 10), 0);
  tabs.Tabs().Clear();
  EXPECT_EQ(tabs.TabIndex(), -1);
  EXPECT_EQ(tabs.StripRect().Height(), 2);
}

TEST_F(XPTabControlTest, AMovedTabTakesTheCurrentTabAlong) {
  struct Case {
    int from, to;
    const char* order;
    int current;  // where "b", current before the move, ends up
  };
  const Case cases[] = {{1, 3, "acdb", 3}, {0, 2, "bcad", 0}, {3, 0, "dabc", 2}, {2, 3, "abdc", 1}, {1, 9, "acdb", 3}};
  for (const Case& c : cases) {
    tabs.Tabs().SetCommaText("a,b,c,d");
    tabs.SetTabIndex(1);
    int changes = 0;
    tabs.OnChange = [&](TObject*) { ++changes; };
    tabs.MoveTab(c.from, c.to);
    EXPECT_EQ(Captions(), c.order) << c.from << "->" << c.to;
    EXPECT_EQ(tabs.TabIndex(), c.current) << c.from << "->" << c.to;
    EXPECT_EQ(changes, 0);
    tabs.OnChange = nullptr;
  }
}

// Program and mouse changes ask once, keys twice (the page walk asks too); a refusal leaves the tab.
TEST_F(XPTabControlTest, EveryChangeAsksAndMayBeRefused) {
  tabs.Tabs().SetCommaText("a,b,c");
  int changing = 0, changes = 0;
  tabs.OnChanging = [&](TObject*, bool&) { ++changing; };
  tabs.OnChange = [&](TObject*) { ++changes; };
  tabs.SetTabIndex(1);
  EXPECT_EQ(changing, 1);
  EXPECT_EQ(tabs.asked, std::vector<int>{1});

  tabs.refused = 2;
  tabs.SetFocus();
  Key(form, Qt::Key_Right);
  EXPECT_EQ(changing, 3);
  EXPECT_EQ(tabs.TabIndex(), 1);
  TRect third = tabs.TabRect(2);
  Click(form, tabs.Left() + third.Left + 5, tabs.Top() + third.Top + 5);
  EXPECT_EQ(tabs.TabIndex(), 1);
  EXPECT_EQ(tabs.asked, (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(changes, 1);

  tabs.refused = -1;
  tabs.OnChanging = [](TObject*, bool& allow) { allow = false; };
  tabs.SetTabIndex(0);
  EXPECT_EQ(tabs.TabIndex(), 1);
}

std::string InsertError(TWinControl& container, TControl& child) {
  try {
    child.SetParent(&container);
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

TEST_F(XPTabControlTest, OnlyPagesGoIntoATabControl) {
  TXPUpDown foreign;
  EXPECT_EQ(InsertError(tabs, foreign), "TXPUpDown can't be inserted into TWinXPCustomTabControl.");
  EXPECT_EQ(foreign.Parent(), nullptr);
  // A sheet of the form belongs in a page control only; without an owner it may go anywhere.
  auto& sheet = form.NewComponent<TWinXPTabSheet>();
  EXPECT_EQ(InsertError(form, sheet), "TWinXPTabSheet can be inserted only in TWinXPPageControl.");
  auto& pages = form.NewComponent<TWinXPPageControl>();
  pages.SetParent(&form);
  EXPECT_EQ(InsertError(pages, sheet), "");
  TWinXPTabSheet loose;
  EXPECT_EQ(InsertError(form, loose), "");
}

class XPPageControlTabsTest : public test::OffscreenFormTest {
 protected:
  void SetUp() override {
    OffscreenFormTest::SetUp();
    form.SetBounds(0, 0, 400, 300);
    pages.SetParent(&form);
    pages.SetBounds(10, 10, 300, 200);
    pages.Tabs().SetCommaText("a,b,c");
    form.Show();
  }

  std::string Captions() {
    std::string all;
    for (int i = 0; i < pages.PageCount(); ++i) all += pages.Pages(i)->Caption();
    return all;
  }

  TWinXPPageControl& pages = form.NewComponent<TWinXPPageControl>();
};

TEST_F(XPPageControlTabsTest, TheTabListEditsThePages) {
  ASSERT_EQ(pages.PageCount(), 3);
  TWinXPTabSheet* b = pages.Pages(1);
  EXPECT_EQ(b->Owner(), &form);
  EXPECT_EQ(b->Parent(), &pages);
  EXPECT_EQ(pages.ActivePageIndex(), 0);
  pages.Tabs().Put(1, "bee");
  EXPECT_EQ(b->Caption(), "bee");
  pages.Tabs().PutObject(1, 42);
  EXPECT_EQ(std::any_cast<int>(pages.Tabs().GetObject(1)), 42);
  pages.Pages(2)->SetTabVisible(false);
  EXPECT_EQ(pages.Tabs().Count(), 3);  // hidden tabs included

  pages.SetActivePage(b);
  pages.Tabs().Move(1, 0);
  EXPECT_EQ(Captions(), "beeac");
  EXPECT_EQ(pages.ActivePage(), b);
  EXPECT_EQ(pages.TabIndex(), 0);
  pages.Tabs().Exchange(0, 2);
  EXPECT_EQ(Captions(), "cabee");
  EXPECT_EQ(b->PageIndex(), 2);
  EXPECT_EQ(pages.ActivePage(), b);
  EXPECT_EQ(std::any_cast<int>(pages.Tabs().GetObject(2)), 42);

  pages.Tabs().Insert(1, "d");
  EXPECT_EQ(Captions(), "cdabee");
  EXPECT_EQ(pages.ActivePage(), b);
  pages.Tabs().Delete(3);  // the active page is freed; the next page showing a tab wraps to "d"
  EXPECT_EQ(Captions(), "cda");
  EXPECT_EQ(pages.ActivePage(), pages.Pages(1));
  pages.Tabs().Clear();
  EXPECT_EQ(pages.PageCount(), 0);
  EXPECT_EQ(pages.ActivePage(), nullptr);
  EXPECT_EQ(form.ComponentCount(), 1);  // only the page control is left
}

// Hiding the active page's tab hands over to the next page showing its tab, wrapping, or to none.
TEST_F(XPPageControlTabsTest, AHiddenTabsPageGivesWayToTheNextShownOne) {
  struct Case {
    int active;
    std::vector<int> hidden;
    int expected;
  };
  const Case cases[] = {{0, {0}, 1}, {2, {2}, 0}, {1, {0, 1}, 2}, {2, {1, 2}, 0}, {0, {1, 2, 0}, -1}};
  for (const Case& c : cases) {
    for (int i = 0; i < 3; ++i) pages.Pages(i)->SetTabVisible(true);
    pages.SetActivePageIndex(c.active);
    for (int i : c.hidden) pages.Pages(i)->SetTabVisible(false);
    EXPECT_EQ(pages.ActivePageIndex(), c.expected) << c.active;
    if (c.expected >= 0) {
      EXPECT_TRUE(pages.ActivePage()->Visible());
    }
  }
}

}  // namespace
}  // namespace xp
