// The grid pack's tree list underneath: hit tests on a three-level tree with state images, expanding,
// keys, scrolling information and the replaceable style.
#include "controls/basic/core/XPControlManager.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TCustomImageList.h"
#include "platform/vcl/grid/TdxTreeListStyle.h"
#include "tests/controls/containers/TreeListTestSupport.h"

namespace xp {
namespace {

using namespace vcl;

// Builds a root with a child and a grandchild, and a second node without children, in a single
// column without a header. The root level has its own indent and the three nested nodes have state
// images, so a row holds indents, a button, an image and a label to hit. The tree starts
// collapsed.
class TreeListBaseTest : public test::TreeListTest {
 protected:
  void SetUp() override {
    TreeListTest::SetUp();
    images.SetSize(16, 16);
    TBitmap strip;
    strip.SetPixelFormat(pf32bit);
    // At an image size of 16 by 16 the strip is four images wide, enough for the state indexes 0
    // to 2 used below.
    strip.SetSize(64, 16);
    strip.Canvas().Brush().SetColor(clRed);
    strip.Canvas().FillRect(Rect(0, 0, 64, 16));
    images.Add(&strip, nullptr);
    list.SetStateImages(&images);
    list.SetShowRoot(true);
    list.SetShowHeader(false);
    list.SetSelectionDrawStyle(sdsDefault);
    while (list.ColumnCount() > 1) list.RemoveColumn(1);
    root = list.Add();
    root->SetStrings(0, "root");
    root->SetStateIndex(1);
    child = root->AddChild();
    child->SetStrings(0, "child");
    child->SetStateIndex(0);
    grandchild = child->AddChild();
    grandchild->SetStrings(0, "grandchild");
    grandchild->SetStateIndex(2);
    list.Add()->SetStrings(0, "second");
  }

  TCustomImageList images;
  TdxTreeListNode* root = nullptr;
  TdxTreeListNode* child = nullptr;
  TdxTreeListNode* grandchild = nullptr;
};

TEST_F(TreeListBaseTest, AClickOnAStateIconIsReportedAsOne) {
  // The grandchild must be on show before its cell rectangle can be clicked.
  list.FullExpand();
  form.Show();
  std::vector<TdxTreeListHitTest> hits;
  // Hit tests are made inside the mouse event, with the coordinates the list itself receives.
  list.OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
    hits.push_back(list.GetHitTestInfoAt(x, y));
  };
  int indent = list.IndentWidth();
  TRect row = list.CellRect(grandchild, 0);
  int y = (row.Top + row.Bottom) / 2;
  // A node at level 2 has three indents before its image, because the root level takes one too.
  // The image is 16 wide, so + 8 is its middle, + 16 + 20 is past it in the text, and half an
  // indent from the left is still in the first indent.
  Click(form, row.Left + 3 * indent + 8, y);  // after three indents: the state image
  Click(form, row.Left + 3 * indent + 16 + 20, y);
  Click(form, row.Left + indent / 2, y);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0], htStateIcon);
  EXPECT_EQ(hits[1], htLabel);
  EXPECT_EQ(hits[2], htIndent);
  EXPECT_EQ(list.FocusedNode(), grandchild);

  // The expand button of the middle level collapses it; the focus stays where it is visible.
  TRect middle = list.CellRect(child, 0);
  // The child is at level 1, so its button is in the second indent, with the middle at one and a
  // half indents.
  EXPECT_EQ(list.GetHitTestInfoAt(middle.Left + indent + indent / 2, (middle.Top + middle.Bottom) / 2), htButton);
  Click(form, middle.Left + indent + indent / 2, (middle.Top + middle.Bottom) / 2);
  EXPECT_FALSE(child->Expanded());
  EXPECT_EQ(list.FocusedNode(), child);
  // The root, the child and the second node remain.
  EXPECT_EQ(list.VisibleRowCount(), 3);
}

TEST_F(TreeListBaseTest, IndexesKeysAndScrollInformation) {
  // Absolute indexes run through the tree depth first and count collapsed nodes as well: root 0,
  // child 1, grandchild 2, second 3.
  EXPECT_EQ(grandchild->AbsoluteIndex(), 2);
  EXPECT_EQ(list.Items(1)->AbsoluteIndex(), 3);
  EXPECT_EQ(grandchild->Level(), 2);
  EXPECT_EQ(list.AbsoluteItems(2), grandchild);
  EXPECT_EQ(list.VisibleRowCount(), 2);  // collapsed
  form.Show();
  list.SetFocus();
  list.SetFocusedNode(root);
  Key(Qt::Key_Right);
  EXPECT_TRUE(root->Expanded());
  Key(Qt::Key_Down);
  EXPECT_EQ(list.FocusedNode(), child);
  // The child is itself collapsed, so Left has nothing to close and goes to the parent.
  Key(Qt::Key_Left);
  EXPECT_EQ(list.FocusedNode(), root);
  Key(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(list.FocusedNode(), list.Items(1));

  // More rows than the view holds, so that there is something to scroll. The root is open and the
  // child closed: 3 + 40 = 43 visible rows, which makes nMax 42.
  for (int i = 0; i < 40; ++i) list.Add()->SetStrings(0, "row " + std::to_string(i));
  SCROLLINFO info;
  list.GetVScrollInfo(info);
  EXPECT_EQ(info.nMax, list.VisibleRowCount() - 1);
  EXPECT_EQ(static_cast<int>(info.nPage), list.RowCountInView());
  int tops = 0;
  list.OnTopNodeChanged = [&](TObject*) { ++tops; };
  list.Perform(WM_VSCROLL, SB_PAGEDOWN);
  EXPECT_EQ(list.TopIndex(), list.RowCountInView());
  EXPECT_EQ(list.TopVisibleNode(), list.VisibleRows(list.RowCountInView()));
  list.Perform(WM_VSCROLL, SB_BOTTOM);
  // The lowest top row still leaves a full view: with 10 rows in view it would be 43 - 10 = 33.
  // Each of the two scrolls reports one change of the top node.
  EXPECT_EQ(list.TopIndex(), list.VisibleRowCount() - list.RowCountInView());
  EXPECT_EQ(tops, 2);

  // Deleting the focused node moves the focus to its neighbour.
  list.SetFocusedNode(list.Items(2));
  list.Items(2)->Delete();
  // The same index now names the node that followed the deleted one, so the focus went forward.
  EXPECT_EQ(list.FocusedNode(), list.Items(2));
}

// A style that draws the border in a colour of its own.
class TGreenStyle : public TdxTreeListStyle {
 public:
  // Replaces the border's colour alone and leaves the rest to the base style.
  TColor GetBorderBrush() override { return clLime; }
};

TEST_F(TreeListBaseTest, TheCustomLookDrawsThroughTheReplaceableStyle) {
  list.SetBorderStyle(bsSingle);
  list.SetLookAndFeel(lfCustom);
  // The style is shared by the whole program and takes ownership of the object. It has to be reset
  // with nullptr below, or later tests with the custom look would draw the green border.
  SetdxTreeListStyle(std::make_unique<TGreenStyle>());
  TBitmap bitmap;
  PaintControlToBitmap(list, bitmap);
  // The leftmost column of pixels is the single border, read some way below the corner.
  EXPECT_EQ(bitmap.Canvas().Pixel(0, 10), ColorToRGB(clLime));
  SetdxTreeListStyle(nullptr);
  PaintControlToBitmap(list, bitmap);
  EXPECT_EQ(bitmap.Canvas().Pixel(0, 10), ColorToRGB(clBtnShadow));
}

}  // namespace
}  // namespace xp
