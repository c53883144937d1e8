/*
 * Checks where a parent puts its children: aligned strips, padding and margins, anchors, size
 * constraints and automatic sizing. Table tests describe children as data, which Arrange builds
 * under a new panel with alignment held back, so that the starting positions survive until the
 * single alignment at the end. The remaining tests change a parent or child and read the bounds at
 * once, since alignment happens within the call that causes it. Expected rectangles are written as
 * left, top, width and height.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/controls/TWinControl.h"
#include "tests/platform/vcl/TestControls.h"

namespace vcl::test {
namespace {

// One row of a layout table. Rows are filled by position, so the order of the fields is part of
// every table. The starting bounds matter twice: the size across the edge gives the strip its
// thickness, and the position decides the order among strips of one edge.
struct Child {
  std::string name;
  TAlign align;
  TRect bounds;  // before alignment
  TRect expected;
  bool withMargins = false;
  // Takes effect only together with withMargins.
  int margin = 3;
  bool visible = true;
  // 0 means no limit.
  int maxHeight = 0;
};

struct Layout {
  const char* what;
  int padding;
  std::vector<Child> children;  // made and parented in this order
};

class AlignTest : public VclTest {
 protected:
  // A 200 x 100 panel whose children are placed while alignment is held back, then aligned once.
  void Arrange(const Layout& layout) {
    // A new panel for each layout; the old one goes along with the children it owns.
    parent_ = std::make_unique<TTestPanel>();
    parent_->SetBounds(0, 0, 200, 100);
    parent_->Padding().SetBounds(layout.padding, layout.padding, layout.padding, layout.padding);
    // Without this, each SetParent below would align the children present so far and overwrite the
    // starting positions that decide the order of strips.
    parent_->DisableAlign();
    for (const auto& wanted : layout.children) {
      auto& child = parent_->NewComponent<TTestPanel>();
      child.SetName(wanted.name);
      child.SetAlign(wanted.align);
      child.SetBoundsRect(wanted.bounds);
      child.SetAlignWithMargins(wanted.withMargins);
      child.Margins().SetBounds(wanted.margin, wanted.margin, wanted.margin, wanted.margin);
      child.SetVisible(wanted.visible);
      child.Constraints().SetMaxHeight(wanted.maxHeight);
      // Parented last, when all settings that affect its placing are in place.
      child.SetParent(parent_.get());
    }
    parent_->EnableAlign();
  }

  // The name must exist, as the result is dereferenced unchecked; tests that expect a child to be
  // gone call FindComponent themselves.
  TControl& Get(std::string_view name) { return static_cast<TControl&>(*parent_->FindComponent(name)); }

  std::unique_ptr<TTestPanel> parent_;
};

TEST_F(AlignTest, ChildrenTakeTheirStripsInTheLibrarysOrder) {
  // In the first layout the top strip takes 20 and the bottom one 10, leaving the sides 100 - 30 =
  // 70 high and the client 200 - 30 - 40 = 130 wide, whatever the order of making. In the second,
  // TopHigh starts at 0 and TopLow at 50, so TopHigh goes to the edge although it was made later.
  const Layout layouts[] = {
      {"every alignment, made in the opposite order",
       0,
       {{"Client", alClient, Bounds(0, 0, 10, 10), Bounds(30, 20, 130, 70)},
        {"Left", alLeft, Bounds(0, 0, 30, 10), Bounds(0, 20, 30, 70)},
        {"Top", alTop, Bounds(0, 0, 10, 20), Bounds(0, 0, 200, 20)},
        {"Right", alRight, Bounds(0, 0, 40, 10), Bounds(160, 20, 40, 70)},
        {"Bottom", alBottom, Bounds(0, 0, 10, 10), Bounds(0, 90, 200, 10)}}},
      {"strips of one edge in order of their distance from it",
       0,
       {{"TopLow", alTop, Bounds(0, 50, 10, 10), Bounds(0, 20, 200, 10)},
        {"TopHigh", alTop, Bounds(0, 0, 10, 20), Bounds(0, 0, 200, 20)},
        {"BottomHigh", alBottom, Bounds(0, 70, 10, 10), Bounds(0, 80, 200, 10)},
        {"BottomLow", alBottom, Bounds(0, 90, 10, 10), Bounds(0, 90, 200, 10)},
        {"RightInner", alRight, Bounds(100, 0, 15, 10), Bounds(170, 30, 15, 50)},
        {"RightOuter", alRight, Bounds(185, 0, 15, 10), Bounds(185, 30, 15, 50)}}},
      {"padding and margins",
       5,
       {{"Top", alTop, Bounds(0, 0, 10, 20), Bounds(8, 8, 184, 20), true},
        {"Left", alLeft, Bounds(0, 0, 10, 10), Bounds(5, 31, 10, 64)},
        {"Client", alClient, Bounds(0, 0, 10, 10), Bounds(17, 33, 176, 60), true, 2}}},
      {"hidden children take no room; constraints keep a strip short",
       0,
       {{"Hidden", alTop, Bounds(1, 2, 30, 20), Bounds(1, 2, 30, 20), false, 3, false},
        {"Short", alLeft, Bounds(0, 0, 30, 10), Bounds(0, 0, 30, 50), false, 3, true, 50},
        {"Client", alClient, Bounds(0, 0, 10, 10), Bounds(30, 0, 170, 100)}}},
  };
  // With padding 5 and margin 3, Top starts at 8 and is 200 - 16 = 184 wide; its strip ends at 8 +
  // 20 + 3 = 31, where Left begins. Client, with margin 2, starts at 15 + 2 = 17 and 31 + 2 = 33.
  // In the last layout Short is held to a height of 50 but still takes its 30 pixels of width from
  // the full height.
  for (const auto& layout : layouts) {
    Arrange(layout);
    for (const auto& child : layout.children)
      EXPECT_EQ(Get(child.name).BoundsRect(), child.expected) << layout.what << ": " << child.name;
  }
}

TEST_F(AlignTest, AlignmentFollowsChangesOfTheParentAndTheChildren) {
  // The expected rectangles stay empty because Arrange does not read them; this test compares
  // after each change instead.
  Arrange({"", 0,
           {{"Top", alTop, Bounds(0, 0, 10, 20), {}},
            {"Client", alClient, Bounds(0, 0, 10, 10), {}},
            {"Right", alRight, Bounds(0, 0, 40, 10), {}}}});
  // The client gets what the strips leave: 300 - 40 = 260 wide and 150 - 20 = 130 high.
  parent_->SetBounds(0, 0, 300, 150);
  EXPECT_EQ(Get("Client").BoundsRect(), Bounds(0, 20, 260, 130));
  EXPECT_EQ(Get("Right").BoundsRect(), Bounds(260, 20, 40, 130));

  Get("Top").SetHeight(50);
  EXPECT_EQ(Get("Client").BoundsRect(), Bounds(0, 50, 260, 100));
  Get("Top").Hide();
  EXPECT_EQ(Get("Client").BoundsRect(), Bounds(0, 0, 260, 150));
  Get("Right").Free();
  EXPECT_EQ(Get("Client").BoundsRect(), Bounds(0, 0, 300, 150));
  parent_->Padding().SetLeft(10);
  EXPECT_EQ(Get("Client").BoundsRect(), Bounds(10, 0, 290, 150));

  // A top strip turned into a left one turns over first.
  Get("Top").Show();
  // Its height of 50 becomes its width, and as a left strip it then takes the full height of 150.
  Get("Top").SetAlign(alLeft);
  EXPECT_EQ(Get("Top").BoundsRect(), Bounds(10, 0, 50, 150));
}

TEST_F(AlignTest, AChildPlacedMayFreeAnotherWaitingToBePlaced) {
  Arrange({"", 0,
           {{"Top", alTop, Bounds(0, 0, 10, 20), {}},
            {"Second", alTop, Bounds(0, 30, 10, 20), {}},
            {"Client", alClient, Bounds(0, 0, 10, 10), {}}}});
  // Rebuilding its neighbours when resized, as lists of item controls do.
  Get("Top").OnResize = [this](TObject*) {
    // Not found once the first resize has freed it, hence the check.
    if (auto* second = parent_->FindComponent("Second")) second->Free();
  };
  // The new width resizes Top in the middle of the alignment, and its event frees a sibling the
  // parent has yet to place. The client then starts right below Top at 20, with no room kept for
  // the freed strip.
  parent_->SetWidth(300);
  EXPECT_EQ(parent_->FindComponent("Second"), nullptr);
  EXPECT_EQ(Get("Client").BoundsRect(), Bounds(0, 20, 300, 80));
}

TEST_F(AlignTest, HeldBackAlignmentHappensOnceAtTheOutermostEnable) {
  TTestPanel parent;
  parent.SetBounds(0, 0, 200, 100);
  TTestPanel child;
  child.SetAlign(alClient);
  parent.DisableAlign();
  parent.DisableAlign();
  child.SetParent(&parent);
  EXPECT_TRUE(parent.AlignDisabled());
  EXPECT_EQ(child.BoundsRect(), TRect{});
  // Two disables need two enables, so this one must leave the child at its empty bounds.
  parent.EnableAlign();
  EXPECT_EQ(child.BoundsRect(), TRect{});
  parent.EnableAlign();
  EXPECT_EQ(child.BoundsRect(), Bounds(0, 0, 200, 100));
}

TEST_F(AlignTest, AnchorsKeepTheirDistancesWhenTheParentIsResized) {
  // The parent grows by 100 across and 50 down. A right anchor alone moves the control, 170 to
  // 270; left and right together stretch it, 180 to 280. Without anchors the centre stays in the
  // middle of the parent: it goes from 100 to 150, so the left side goes from 90 to 140.
  struct Case {
    const char* name;
    TAnchors anchors;
    TRect bounds;
    TRect after;  // in a 300 x 150 parent
  } cases[] = {
      {"TopLeft", {akLeft, akTop}, Bounds(10, 10, 20, 20), Bounds(10, 10, 20, 20)},
      {"TopRight", {akRight, akTop}, Bounds(170, 10, 20, 20), Bounds(270, 10, 20, 20)},
      {"Stretched", {akLeft, akTop, akRight, akBottom}, Bounds(10, 40, 180, 50), Bounds(10, 40, 280, 100)},
      {"BottomLeft", {akLeft, akBottom}, Bounds(10, 70, 20, 20), Bounds(10, 120, 20, 20)},
      {"Floating", {}, Bounds(90, 40, 20, 20), Bounds(140, 65, 20, 20)},
  };
  TTestPanel parent;
  parent.SetBounds(0, 0, 200, 100);
  std::vector<std::unique_ptr<TTestPanel>> children;
  for (const auto& test : cases) {
    auto& child = *children.emplace_back(std::make_unique<TTestPanel>());
    child.SetBoundsRect(test.bounds);
    child.SetAnchors(test.anchors);
    child.SetParent(&parent);
  }
  parent.SetBounds(0, 0, 300, 150);
  for (std::size_t i = 0; i < children.size(); ++i)
    EXPECT_EQ(children[i]->BoundsRect(), cases[i].after) << cases[i].name;
  // Shrinking back must give the exact starting bounds, so that repeated resizing does not make
  // controls drift.
  parent.SetBounds(0, 0, 200, 100);
  for (std::size_t i = 0; i < children.size(); ++i)
    EXPECT_EQ(children[i]->BoundsRect(), cases[i].bounds) << cases[i].name << " back";

  // Moving a control in code makes its new place the one the anchors keep.
  parent.SetBounds(0, 0, 300, 150);
  // This is TopRight, 20 wide. At 150 in a parent 300 wide its right side is 130 from the edge; in
  // the parent of 200 that puts it at 200 - 130 - 20 = 50.
  children[1]->SetLeft(150);
  parent.SetBounds(0, 0, 200, 100);
  EXPECT_EQ(children[1]->Left(), 50);
}

TEST_F(AlignTest, ConstraintsLimitTheSize) {
  TTestPanel panel;
  panel.SetBounds(0, 0, 50, 50);
  // A new limit applies at once to the size the panel already has.
  panel.Constraints().SetMinWidth(60);
  EXPECT_EQ(panel.Width(), 60);
  panel.Constraints().SetMaxWidth(40);  // below the minimum: the minimum follows
  EXPECT_EQ(panel.Constraints().MinWidth(), 40);
  EXPECT_EQ(panel.Width(), 40);
  panel.Constraints().SetMinHeight(70);
  // Both sides ask for less than allowed and are raised to their minimums, 40 and 70; the position
  // is taken as given.
  panel.SetBounds(5, 5, 10, 10);
  EXPECT_EQ(panel.BoundsRect(), Bounds(5, 5, 40, 70));
  // 0 lifts the limit rather than forcing the width to nothing.
  panel.Constraints().SetMaxWidth(0);
  panel.SetWidth(500);
  EXPECT_EQ(panel.Width(), 500);
}

// Wraps its caption at 8 pixels per character into lines of 16 pixels, as a word-wrapped label does.
class TWrappingLabel : public TGraphicControl {
 public:
  // Sets only the height and leaves the width as given. The division rounds up: 40 characters at a
  // width of 40 fit 5 to a line and need 8 lines, or 128 pixels. At least one character per line
  // is assumed, which avoids dividing by zero when the width is below 8.
  bool CanAutoSize(int& width, int& height) override {
    const int perLine = std::max(1, width / 8);
    height = 16 * ((static_cast<int>(Caption().size()) + perLine - 1) / perLine);
    return true;
  }
};

// A wrapped caption set while the label was narrow made it high; placed at the bottom of a wider parent it
// became low again, but stood where the high one would have ended: off the edge, over the strips above.
TEST_F(AlignTest, AWrappedBottomStripEndsAtTheEdgeAtItsNewWidth) {
  TTestPanel parent;
  parent.SetBounds(0, 0, 200, 100);
  TTestPanel bottom;
  bottom.SetAlign(alBottom);
  bottom.SetHeight(10);
  bottom.SetParent(&parent);
  TWrappingLabel label;
  label.SetAlign(alBottom);
  label.SetAlignWithMargins(true);
  label.SetAutoSize(true);
  label.SetCaption(std::string(40, 'x'));
  // Far down, so that it is the strip at the edge.
  label.SetBounds(0, 1000, 40, 0);
  EXPECT_EQ(label.Height(), 16 * 8);
  label.SetParent(&parent);
  // Two lines of 25 characters at the edge within its margins, the other strip above it.
  EXPECT_EQ(label.BoundsRect(), Bounds(3, 100 - 3 - 32, 200 - 6, 32));
  // The label takes 3 + 32 + 3 = 38 pixels with its margins, and the 10 pixel strip stands
  // directly on top of that.
  EXPECT_EQ(bottom.Top(), 100 - 38 - 10);
}

TEST_F(AlignTest, AutoSizedControlsFitTheirContent) {
  TTestPanel form;
  form.SetBounds(0, 0, 400, 300);
  TTestPanel panel;
  panel.SetBounds(0, 0, 200, 100);
  panel.Padding().SetBounds(4, 4, 4, 4);
  panel.SetParent(&form);
  TTestPanel first, second;
  first.SetAlign(alTop);
  first.SetHeight(20);
  second.SetAlign(alTop);
  second.SetBounds(0, 50, 10, 30);
  second.SetAlignWithMargins(true);
  first.SetParent(&panel);
  second.SetParent(&panel);
  // The top strips are stretched to the panel's width, so they cannot also decide it: it stays 200
  // while the height shrinks to the content.
  panel.SetAutoSize(true);
  // Top strips decide the height only.
  EXPECT_EQ(panel.BoundsRect(), Bounds(0, 0, 200, 4 + 20 + 3 + 30 + 3 + 4));
  second.Hide();
  // A hidden child no longer counts, margins included: 4 + 20 + 4.
  EXPECT_EQ(panel.Height(), 28);

  // A label sizes to its caption, except on the side its alignment stretches.
  TTestLabel label;
  label.SetAutoSize(true);
  label.SetCaption("Next");
  label.SetParent(&form);
  EXPECT_EQ(label.BoundsRect(), Bounds(0, 0, 32, 16));
  label.SetCaption("Install");
  EXPECT_EQ(label.Width(), 56);
  label.Constraints().SetMaxWidth(40);
  EXPECT_EQ(label.Width(), 40);
  label.Constraints().SetMaxWidth(0);
  // Alignment now decides the width, 400 from the form, while the height of 16 still comes from
  // the caption, so the top is 300 - 16 = 284.
  label.SetAlign(alBottom);
  EXPECT_EQ(label.BoundsRect(), Bounds(0, 284, 400, 16));

  // Unaligned children are reached; the panel then decides both sides.
  TTestPanel loose;
  loose.SetBounds(10, 40, 50, 20);
  // Its far corner is at (10 + 50, 40 + 20), so the panel becomes 60 x 60, with no padding added
  // beyond it. The top strip then follows the new width, less the padding of 4 on each side.
  loose.SetParent(&panel);
  EXPECT_EQ(panel.BoundsRect(), Bounds(0, 0, 60, 60));
  EXPECT_EQ(first.Width(), 60 - 8);
}

}  // namespace
}  // namespace vcl::test
