// The collapsible sections panel: the last open section stays open, collapsed neighbours share one expand
// button with a menu, the margins for the buttons, hint texts, the collapsed states in the registry and the
// animations of the user's collapsing on the manual clock.
#include "controls/containers/sections/XPCollapseSections.h"
#include "platform/app/ManualClock.h"
#include "platform/vcl/controls/menus/Menus.h"
#include "tests/controls/basic/OffscreenFormTest.h"

namespace xp {
namespace {

using namespace vcl;

// Stacks collapsible sections in a panel and drives them by clicks, by setters and through the
// registry, then reads back heights, margins, button visibility, hints and elapsed clock time.
// Tests build their panels with MakePanel and reach the sections by index with At.
// UserSetCollapsed stands for the user's action and may animate, while SetCollapsed is the route
// for code and does not. MenuPresenter is a global hook, so the fixture saves it before a test and
// puts it back afterwards.
class XPCollapseSectionsTest : public test::OffscreenFormTest {
 protected:
  void SetUp() override {
    OffscreenFormTest::SetUp();
    form.SetBounds(0, 0, 400, 400);
    form.Show();
    savedPresenter = MenuPresenter;
  }
  void TearDown() override {
    MenuPresenter = savedPresenter;
    OffscreenFormTest::TearDown();
  }
  TMenuPresenter savedPresenter;

  // The panel is 200 by 300 at (10, 10), and the expected sizes and click points below are derived
  // from those numbers. Sections go in between BeginUpdate and EndUpdate, and their captions count
  // from 1 while At counts from 0, so At(panel, 1) is "Part 2".
  TXPCollapseSectionsPanel& MakePanel(int count, int margin = 8) {
    auto& panel = form.NewComponent<TXPCollapseSectionsPanel>();
    panel.SetName("Collapsing");
    panel.SetBounds(10, 10, 200, 300);
    panel.SetParent(&form);
    panel.SetMargin(margin);
    panel.BeginUpdate();
    for (int i = 0; i < count; ++i) {
      auto& section = form.NewComponent<TXPCollapseSection>();
      section.SetCaption("Part " + std::to_string(i + 1));
      section.SetMinSize(20);
      panel.AddSection(section, false);
    }
    panel.EndUpdate();
    return panel;
  }
  // The cast is unchecked and the section pointer is dereferenced, so the index must exist and the
  // section must be a collapse section, as those from MakePanel are.
  static TXPCustomCollapseSection& At(TXPCustomSectionsPanel& panel, int i) {
    return static_cast<TXPCustomCollapseSection&>(*panel.GetSection(i));
  }
};

TEST_F(XPCollapseSectionsTest, TheLastOpenSectionStaysOpenUnlessAllMayClose) {
  TXPCollapseSectionsPanel& panel = MakePanel(2);
  EXPECT_TRUE(At(panel, 0).CollapseButton().Visible());
  At(panel, 0).UserSetCollapsed(true);
  EXPECT_TRUE(At(panel, 0).Collapsed());
  // With section 0 closed, section 1 is the last open one and loses its button. The direct call
  // that follows is refused as well, so the rule lives in the state change and not only in the
  // button.
  EXPECT_FALSE(At(panel, 1).CollapseButton().Visible());
  At(panel, 1).SetCollapsed(true);
  EXPECT_FALSE(At(panel, 1).Collapsed());
  // The open section takes the whole free height.
  EXPECT_EQ(At(panel, 1).Height(), 300 - 8 - 8);
  // Changing the option alone must bring the button back, as no section changes state between this
  // call and the check.
  panel.SetCanCloseAll(true);
  EXPECT_TRUE(At(panel, 1).CollapseButton().Visible());
  // New sections of this panel are collapse sections.
  EXPECT_TRUE(dynamic_cast<TXPCollapseSection*>(&panel.AddNewSection()));
  At(panel, 1).SetCollapsed(true);
  EXPECT_TRUE(At(panel, 1).Collapsed());
}

TEST_F(XPCollapseSectionsTest, CollapsedNeighboursShareOneExpandButtonWithAMenu) {
  TXPCollapseSectionsPanel& panel = MakePanel(4);
  At(panel, 1).UserSetCollapsed(true);
  At(panel, 2).UserSetCollapsed(true);
  // The first section of a collapsed run carries the shared button. The reference is kept because
  // the same button later turns from multiple to single and finally hides.
  TXPExpandButton& shared = At(panel, 1).ExpandButton();
  EXPECT_TRUE(shared.Visible());
  EXPECT_TRUE(shared.Multiple());
  EXPECT_FALSE(At(panel, 2).ExpandButton().Visible());
  EXPECT_EQ(shared.Top() + shared.Height(), At(panel, 3).Top());  // in the gap above section 4
  EXPECT_EQ(shared.Width(), panel.CollapseBtnSize().cx);
  EXPECT_EQ(shared.ButtonHint(), "Show hidden sections");
  std::vector<std::string> listed;
  // Replaces the popup: it notes the captions offered and returns the item to be chosen. Index 1
  // is "Part 3", so the click must open section 2 and leave section 1 collapsed. The lambda refers
  // to locals of this test, which is why TearDown has to restore the old presenter.
  MenuPresenter = [&](TPopupMenu& menu, TPoint) -> TMenuItem* {
    for (int i = 0; i < menu.Items().Count(); ++i) listed.push_back(menu.Items().Items(i).Caption());
    return &menu.Items().Items(1);
  };
  // Click takes form coordinates while the button's bounds are relative to the panel, hence the
  // panel's own offset in both sums.
  Click(form, panel.Left() + shared.Left() + shared.Width() / 2, panel.Top() + shared.Top() + shared.Height() / 2);
  EXPECT_EQ(listed, (std::vector<std::string>{"Part 2", "Part 3"}));
  EXPECT_FALSE(At(panel, 2).Collapsed());
  EXPECT_TRUE(At(panel, 1).Collapsed());
  // One collapsed section: its own single button, and a click opens it.
  EXPECT_FALSE(shared.Multiple());
  EXPECT_EQ(shared.ButtonHint(), "Show Part 2");
  Click(form, panel.Left() + shared.Left() + shared.Width() / 2, panel.Top() + shared.Top() + shared.Height() / 2);
  EXPECT_FALSE(At(panel, 1).Collapsed());
  EXPECT_FALSE(shared.Visible());
}

TEST_F(XPCollapseSectionsTest, HintsNameTheSectionsAndThePanelMayChangeThem) {
  TXPCollapseSectionsPanel& panel = MakePanel(2);
  EXPECT_EQ(At(panel, 0).CollapseButton().ButtonHint(), "Hide Part 1");
  // The handler receives the default text and appends to it. It is installed after the first read
  // and still affects the second, so a hint must be worked out when asked for. For an open section
  // the list holds just that section, giving "(hide 1)".
  panel.OnGetButtonHint = [](TObject*, const std::vector<TXPCustomCollapseSection*>& list, bool collapsed,
                             std::string& hint) { hint += collapsed ? " (show)" : " (hide " + std::to_string(list.size()) + ")"; };
  EXPECT_EQ(At(panel, 0).CollapseButton().ButtonHint(), "Hide Part 1 (hide 1)");
  // A collapse section outside a collapse sections panel gets no hint text.
  TXPSectionsPanel plain;
  plain.SetParent(&form);
  auto& stray = form.NewComponent<TXPCollapseSection>();
  stray.SetCaption("Stray");
  plain.AddSection(stray, false);
  EXPECT_EQ(stray.CollapseButton().ButtonHint(), "");
  // The section was created through the form but sits in a panel local to this test, so it is
  // detached before that panel is destroyed.
  stray.SetParent(nullptr);
}

TEST_F(XPCollapseSectionsTest, MarginsMakeRoomForTheButtons) {
  struct Case {
    const char* name;
    int collapse;
    int top, bottom;
  };
  const int gap = CollapseButtonGap();
  // A collapse index of -1 leaves the three sections open. The plain margin is 2, and it becomes 5
  // + gap only at the end where a section has collapsed, because the expand button needs room
  // there.
  const Case cases[] = {
      {"nothing collapsed", -1, 2, 2},
      {"the first collapsed", 0, 5 + gap, 2},
      {"the last collapsed", 2, 2, 5 + gap},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TXPCollapseSectionsPanel& panel = MakePanel(3, 2);
    if (c.collapse >= 0) At(panel, c.collapse).SetCollapsed(true);
    // Picks the outermost sections still open: with section 0 collapsed the first is 1, with
    // section 2 collapsed the last is 1.
    const int first = c.collapse == 0 ? 1 : 0, last = c.collapse == 2 ? 1 : 2;
    EXPECT_EQ(At(panel, first).Top(), c.top);
    EXPECT_EQ(At(panel, last).Top() + At(panel, last).Height(), 300 - c.bottom);
    // The right margin holds the buttons beside the sections.
    EXPECT_EQ(At(panel, first).Width(), 200 - 2 - (9 + 2 * gap));
    panel.Free();
  }
  auto& plain = MakePanel(2, 2);
  // Without a collapsible section no button room is kept on the right, so the width is 200 less 2
  // on both sides, 196.
  for (int i = 0; i < 2; ++i) At(plain, i).SetCollapsible(false);
  EXPECT_EQ(At(plain, 0).Width(), 200 - 4);
}

TEST_F(XPCollapseSectionsTest, CollapsedStatesSurviveInTheRegistry) {
  {
    TXPCollapseSectionsPanel& panel = MakePanel(3);
    panel.SetRegistryKey("Software\\Quenor\\Collapsing");
    panel.SetSaveInRegistry(true);
    At(panel, 1).SetCollapsed(true);
    // The test makes no explicit save call, so the states must be stored by the time the panel is
    // gone.
    panel.Free();
  }
  // The second panel has the same name, key and number of sections but starts expanded, so a
  // collapsed section can only come from LoadLayout.
  TXPCollapseSectionsPanel& panel = MakePanel(3);
  panel.SetRegistryKey("Software\\Quenor\\Collapsing");
  // Reading a layout does not animate, whatever the panel's animation.
  panel.CollapseProperties().AnimationKind = xakFocusRects;
  app::ManualClock clock;
  const std::uint64_t start = clock.Now();
  ASSERT_TRUE(panel.LoadLayout());
  EXPECT_EQ(clock.Now(), start);
  EXPECT_FALSE(At(panel, 0).Collapsed());
  EXPECT_TRUE(At(panel, 1).Collapsed());
  EXPECT_TRUE(At(panel, 1).ExpandButton().Visible());
}

TEST_F(XPCollapseSectionsTest, OnlyTheUsersCollapsingAnimatesForItsStepsAndInterval) {
  struct Case {
    TXPAnimationKind kind;
    unsigned each;  // milliseconds of one collapse or expand with 3 steps of 5 ms
  };
  // Focus rectangles take two intervals a step, 2 * 3 * 5 = 30 ms; fading takes one, 15 ms;
  // sliding takes a single interval of 5 ms in all.
  const Case cases[] = {{xakNone, 0}, {xakFocusRects, 2 * 3 * 5}, {xakFading, 3 * 5}, {xakSliding, 5}};
  // The test never advances this clock itself, so a difference between two readings is the time
  // the collapsing spent.
  app::ManualClock clock;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    TXPCollapseSectionsPanel& panel = MakePanel(3);
    TXPCollapseProperties props;
    props.AnimationKind = c.kind;
    props.Steps = 3;
    props.Interval = 5;
    panel.SetCollapseProperties(props);
    const int controls = form.ControlCount();
    std::uint64_t start = clock.Now();
    At(panel, 1).UserSetCollapsed(true);
    EXPECT_EQ(clock.Now() - start, c.each);
    EXPECT_TRUE(At(panel, 1).Collapsed());
    start = clock.Now();
    At(panel, 1).UserSetCollapsed(false);
    EXPECT_EQ(clock.Now() - start, c.each);
    EXPECT_FALSE(At(panel, 1).Collapsed());
    EXPECT_EQ(form.ControlCount(), controls);  // the animation's pane is gone
    // Code that sets the state does not animate.
    start = clock.Now();
    At(panel, 2).SetCollapsed(true);
    At(panel, 2).SetCollapsed(false);
    EXPECT_EQ(clock.Now(), start);
    panel.Free();
  }
}

}  // namespace
}  // namespace xp
