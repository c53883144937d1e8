// The collapse panel: collapsing to the header strip and back to the size before, sideways too, the
// expand button's click, buttons in the strip, the shield over it and the header size before a window.
#include "controls/containers/panels/XPExtPanels.h"
#include "controls/basic/simple/XPExtCtrls.h"
#include "tests/controls/basic/OffscreenFormTest.h"

namespace xp {
namespace {

using namespace vcl;

class XPCollapsePanelTest : public test::OffscreenFormTest {
 protected:
  void SetUp() override {
    OffscreenFormTest::SetUp();
    form.SetBounds(0, 0, 400, 300);
    panel.SetParent(&form);
    panel.SetBounds(10, 10, 200, 150);
    panel.SetCaption("Libraries");
    panel.OnExpandClick = [this](TObject* sender) {
      EXPECT_EQ(sender, &panel);
      ++expandClicks;
    };
    form.Show();
  }

  TXPCollapsePanel panel;
  int expandClicks = 0;
};

TEST(XPCollapsePanel, HeaderIs18BeforeAWindowExists) {
  TXPCollapsePanel lone;
  EXPECT_EQ(lone.HeaderSize(), 18);
  EXPECT_TRUE(lone.Expanded());
}

TEST_F(XPCollapsePanelTest, CollapsingAndExpandingRestoreTheSizeBefore) {
  struct Case {
    const char* name;
    bool sideways;
  };
  for (Case c : {Case{"down", false}, Case{"sideways", true}}) {
    SCOPED_TRACE(c.name);
    panel.SetExpanded(true);
    panel.SetOptions(c.sideways ? TXPCollapsePanelOptions{cpoDrawCollapsedCaption, cpoHorizontalCollapse}
                                : TXPCollapsePanelOptions{cpoDrawCollapsedCaption});
    panel.SetBounds(10, 10, 200, 150);
    panel.SetBounds(10, 10, 230, 170);  // resized while expanded
    expandClicks = 0;
    panel.SetExpanded(false);
    EXPECT_FALSE(panel.Expanded());
    EXPECT_EQ(expandClicks, 1);
    const int h = panel.HeaderSize();
    EXPECT_EQ(panel.Width(), c.sideways ? h : 230);
    EXPECT_EQ(panel.Height(), c.sideways ? 170 : h);
    EXPECT_TRUE(panel.ShieldPanel().Visible());
    panel.SetExpanded(false);  // unchanged: nothing, no event
    EXPECT_EQ(expandClicks, 1);
    panel.SetExpanded(true);
    EXPECT_EQ(panel.BoundsRect(), Rect(10, 10, 240, 180));
    EXPECT_FALSE(panel.ShieldPanel().Visible());
    EXPECT_EQ(expandClicks, 2);
  }
}

TEST_F(XPCollapsePanelTest, AClickOnTheExpandButtonCollapsesOnce) {
  const int h = panel.HeaderSize();
  TXPTransButton& expand = panel.ExpandButton();
  TXPTransButton& close = panel.CloseButton();
  // Both buttons sit in the header strip at the right, the close button outermost.
  EXPECT_EQ(close.Top(), (h - close.Height()) / 2);
  EXPECT_EQ(close.Left(), 200 - close.Height() - close.Top());
  EXPECT_EQ(expand.Left(), close.Left() - expand.Height() - 4);
  Click(form, panel.Left() + expand.Left() + expand.Width() / 2, panel.Top() + expand.Top() + expand.Height() / 2);
  EXPECT_FALSE(panel.Expanded());
  EXPECT_EQ(expandClicks, 1);
  EXPECT_EQ(panel.Height(), h);
  // The shield covers the strip left of the expand button.
  EXPECT_EQ(panel.ShieldPanel().BoundsRect(), Rect(0, 0, expand.Left(), h));
  int closes = 0;
  panel.OnCloseClick = [&](TObject*) { ++closes; };
  Click(form, panel.Left() + close.Left() + close.Width() / 2, panel.Top() + close.Top() + close.Height() / 2);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(panel.Visible());  // closing is the handler's business
}

}  // namespace
}  // namespace xp
