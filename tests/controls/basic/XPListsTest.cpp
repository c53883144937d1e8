// The themed list box: filling, incremental search on the manual clock, natural sorting, check boxes,
// extended selection by keys, auto-scroll while dragging below, the wheel, columns, hit tests, the
// window's frame and dragging the list onto another control.
#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/core/XPLook.h"
#include "controls/basic/lists/XPLists.h"
#include "controls/basic/lists/XPScrolls.h"
#include "platform/app/ManualClock.h"
#include "platform/vcl/SimulatedInput.h"
#include "platform/vcl/controls/ThemeServices.h"
#include "platform/vcl/desktop/SystemParameters.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "tests/controls/basic/OffscreenFormTest.h"

namespace xp {
namespace {

using namespace vcl;

class XPListsTest : public test::OffscreenFormTest {
 protected:
  void SetUp() override {
    OffscreenFormTest::SetUp();
    form.SetBounds(0, 0, 400, 400);
    list.SetParent(&form);
    list.SetBounds(10, 10, 150, 100);
    // Counts OnClick however it is raised, so changes of the index made by code are included.
    list.OnClick = [this](TObject*) { ++clicks; };
    form.Show();
  }
  void Fill(std::initializer_list<const char*> items) {
    for (const char* item : items) list.Items().Add(item);
  }
  // Unlike Fill, this adds the items within one update, so the list reacts once at EndUpdate
  // instead of item by item.
  void Numbered(int n) {
    list.Items().BeginUpdate();
    for (int i = 0; i < n; ++i) list.Items().Add("item " + std::to_string(i));
    list.Items().EndUpdate();
  }
  // Rows of the list so that exactly `rows` whole rows show inside its frame.
  void ShowRows(int rows) {
    // Height minus ClientHeight is what the frame takes at top and bottom. With rows of 16 and a
    // frame of 2, five rows need 5 * 16 + 4 = 84 pixels.
    list.SetBounds(10, 10, 150, rows * list.UsedItemHeight() + list.Height() - list.ClientHeight());
  }
  std::vector<int> SelectedItems() {
    std::vector<int> selected;
    for (int i = 0; i < list.Count(); ++i)
      if (list.Selected(i)) selected.push_back(i);
    return selected;
  }

  // Declared before list, so it is created first and destroyed last. The search delay and the
  // scroll ticks advance when a test calls Advance, not with real time.
  app::ManualClock clock;
  TXPListBox list;
  int clicks = 0;
};

TEST_F(XPListsTest, FillingMakesTheFirstItemCurrentWithoutAClick) {
  list.Items().BeginUpdate();
  Fill({"one", "two"});
  // Choosing the first item waits for the end of the update, so there is no current item yet.
  EXPECT_EQ(list.ItemIndex(), -1);
  list.Items().EndUpdate();
  EXPECT_EQ(list.ItemIndex(), 0);
  EXPECT_EQ(clicks, 0);
  list.Clear();
  Fill({"first"});
  EXPECT_EQ(list.ItemIndex(), 0);
  EXPECT_EQ(clicks, 0);
  list.SetItemIndex(-5);
  EXPECT_EQ(list.ItemIndex(), -1);
  // An index past the end is brought back to the last item, which is item 0 here. The two calls
  // together raise a single OnClick.
  list.SetItemIndex(7);
  EXPECT_EQ(list.ItemIndex(), 0);
  EXPECT_EQ(clicks, 1);
  // The text messages answer with the current item, within the buffer given.
  char buffer[4];
  EXPECT_EQ(list.Perform(WM_GETTEXTLENGTH), 5);
  // The four-byte buffer takes three characters and the closing zero; the result, 3, leaves the
  // zero out.
  EXPECT_EQ(list.Perform(WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)), 3);
  EXPECT_STREQ(buffer, "fir");
}

TEST_F(XPListsTest, IncrementalSearchGrowsWithinTheDelayAndStartsAgainAfterIt) {
  Fill({"alpha", "bravo", "banana", "beta", "charlie", "bz"});
  list.SetFocus();
  Key(form, Qt::Key_B, "b");
  EXPECT_EQ(list.ItemIndex(), 1);
  clock.Advance(100);
  // 100 ms is within the delay, so the filter grows to "ba". That passes over "bravo" and finds
  // "banana".
  Key(form, Qt::Key_A, "a");
  EXPECT_EQ(list.ItemIndex(), 2);  // "ba"
  // 500 ms is beyond the delay, so the next key begins a new filter instead of making "bac".
  clock.Advance(500);
  Key(form, Qt::Key_C, "c");
  EXPECT_EQ(list.ItemIndex(), 4);  // a new search for "c"
  // The same first letter again and again steps through the items with it, wrapping.
  std::vector<int> steps;
  // Starting on "charlie" at 4, the steps go to "bz" at 5, wrap to 1, pass 2 and 3, and skip
  // "charlie" to reach 5 again. The 600 ms pauses make each key a new search.
  for (int i = 0; i < 5; ++i) {
    clock.Advance(600);
    Key(form, Qt::Key_B, "b");
    steps.push_back(list.ItemIndex());
  }
  EXPECT_EQ(steps, (std::vector<int>{5, 1, 2, 3, 5}));
  // A filter nothing starts with falls back to its longest beginning that something does.
  clock.Advance(600);
  list.SetItemIndex(0);
  // "b" finds item 1 and "bz" item 5. Nothing starts with "bzq", so the search falls back to "bz"
  // and stays on 5.
  Key(form, Qt::Key_B, "b");
  clock.Advance(10);
  Key(form, Qt::Key_Z, "z");
  clock.Advance(10);
  Key(form, Qt::Key_Q, "q");
  EXPECT_EQ(list.ItemIndex(), 5);
}

TEST_F(XPListsTest, NaturalSortingPutsNumbersInOrder) {
  // Digits are compared by value, so 2 comes before 10, and case is ignored, so "Item2" sorts
  // among the lower-case names.
  list.SetSorted(true);
  Fill({"item10", "Item2", "item1"});
  EXPECT_EQ(list.Items().Get(0), "item1");
  EXPECT_EQ(list.Items().Get(1), "Item2");
  EXPECT_EQ(list.Items().Get(2), "item10");
  // The switch sorts the list again at once. Compared by character, the 1 of "item10" comes before
  // the 2 of "Item2".
  list.SetAlphaNumericSorting(false);
  EXPECT_EQ(list.Items().Get(1), "item10");
}

TEST_F(XPListsTest, ClicksOnCheckBoxesCycleTheStateAndSpaceOnlyToggles) {
  list.SetUseCheckBoxes(true);
  list.SetAllowGrayed(true);
  Fill({"one", "two", "three"});
  int checks = 0;
  list.OnClickCheck = [&checks](TObject*) { ++checks; };
  int row = list.UsedItemHeight();
  // The tens are the list's position in the form. The y then passes one whole row and half of the
  // next: with rows of 16 it is 10 + 1 + 16 + 8 = 35.
  int x = 10 + 1 + 4, y = 10 + 1 + row + row / 2;  // the check box of item 1
  std::vector<TCheckBoxState> states;
  for (int i = 0; i < 3; ++i) {
    Click(form, x, y);
    states.push_back(list.State(1));
  }
  EXPECT_EQ(states, (std::vector<TCheckBoxState>{cbGrayed, cbChecked, cbUnchecked}));
  EXPECT_EQ(list.ItemIndex(), 0);  // the current item did not move
  EXPECT_EQ(checks, 3);
  // Space acts on the current item, still item 0 after the clicks on item 1. It goes from grayed
  // to checked to unchecked and does not return to grayed, although AllowGrayed is on.
  list.SetState(0, cbGrayed);
  list.SetFocus();
  Key(form, Qt::Key_Space, " ");
  EXPECT_EQ(list.State(0), cbChecked);
  Key(form, Qt::Key_Space, " ");
  EXPECT_EQ(list.State(0), cbUnchecked);
}

TEST_F(XPListsTest, ShiftArrowsExtendTheSelectionWithOneClickPerKey) {
  list.SetMultiSelect(true);
  Numbered(10);
  list.SetItemIndex(2);
  list.SetFocus();
  // Keys without Shift leave one item selected, and that item becomes the fixed end of the range
  // that Shift extends.
  Key(form, Qt::Key_Home);
  Key(form, Qt::Key_Down);
  Key(form, Qt::Key_Down);  // item 2, alone selected
  clicks = 0;
  for (int i = 0; i < 3; ++i) Key(form, Qt::Key_Down, {}, Qt::ShiftModifier);
  EXPECT_EQ(SelectedItems(), (std::vector<int>{2, 3, 4, 5}));
  // The range 2 to 5 shrinks at its moving end to 2 to 4; item 2 stays the fixed end.
  Key(form, Qt::Key_Up, {}, Qt::ShiftModifier);
  EXPECT_EQ(SelectedItems(), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(clicks, 4);
  EXPECT_EQ(list.SelCount(), 3);
}

TEST_F(XPListsTest, DraggingBelowScrollsOneRowPerTick) {
  Numbered(50);
  ShowRows(5);
  int bottom = 10 + list.Height();
  // The press has to be inside the list: it makes the later moves, which lie below the list, count
  // as a drag of its selection.
  Mouse(form, QEvent::MouseButtonPress, 40, 15, Qt::LeftButton);
  Mouse(form, QEvent::MouseMove, 40, bottom + 20, Qt::LeftButton);  // within 50 pixels
  int top = list.TopIndex();
  // At 20 pixels below the edge one row takes 300 ms, so 299 ms must not scroll yet.
  clock.Advance(299);
  EXPECT_EQ(list.TopIndex(), top);
  clock.Advance(1);
  EXPECT_EQ(list.TopIndex(), top + 1);
  Mouse(form, QEvent::MouseMove, 40, bottom + 80, Qt::LeftButton);  // up to 100 pixels
  // The top is read again after the move, so that just the timed scrolling is counted. At this
  // distance two rows in 150 ms make 75 ms a row.
  top = list.TopIndex();
  clock.Advance(150);
  EXPECT_EQ(list.TopIndex(), top + 2);
  Mouse(form, QEvent::MouseMove, 40, bottom + 150, Qt::LeftButton);  // beyond
  top = list.TopIndex();
  // Farther out, four rows in 100 ms make 25 ms a row.
  clock.Advance(100);
  EXPECT_EQ(list.TopIndex(), top + 4);
  Mouse(form, QEvent::MouseButtonRelease, 40, bottom + 150, Qt::NoButton);
  top = list.TopIndex();
  // Releasing the button must stop the timer, so a whole second passes without scrolling. The
  // selection ends on the last visible row, top + 4 with five rows showing.
  clock.Advance(1000);
  EXPECT_EQ(list.TopIndex(), top);
  EXPECT_EQ(list.ItemIndex(), top + list.VisibleCount() - 1);
}

TEST_F(XPListsTest, TheWheelScrollsByTheDesktopsLinesOrAPageWithCtrl) {
  Numbered(50);
  ShowRows(8);
  unsigned lines = 0;
  // The line count is asked from the system, so the expected position follows the setting instead
  // of assuming a number.
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
  list.SetTopIndex(20);
  Wheel(form, 40, 30, -120);
  EXPECT_EQ(list.TopIndex(), 20 + static_cast<int>(lines));
  Wheel(form, 40, 30, 120, Qt::ControlModifier);
  // With Ctrl the wheel moves a page of the eight visible rows less one, so one row stays in view.
  // With three lines a notch, the top goes 20, 23, 16.
  EXPECT_EQ(list.TopIndex(), 20 + static_cast<int>(lines) - 7);
}

TEST_F(XPListsTest, ThreeColumnsOfFourRows) {
  list.SetUseCheckBoxes(true);
  Numbered(10);
  ShowRows(4);
  list.SetColumns(3);
  EXPECT_EQ(list.ColumnCount(), 4);
  // This counts the cells that fit, 3 * 4, even though there are ten items.
  EXPECT_EQ(list.VisibleCount(), 12);
  EXPECT_FALSE(list.HorzScrollBar().Parent()->Visible());  // the bottom panel holding it
  EXPECT_FALSE(list.VertScrollBar().Visible());
  // 148 / 3 is 49 in whole pixels, so the point below has x = 1 + 49 + 5 = 55. Items run down a
  // column first, which puts item 5 at column 1, row 1, since 1 * 4 + 1 = 5.
  int column = 148 / 3, row = list.UsedItemHeight();
  // Item 5 is the second row of the second column; its check box sits at the column's start.
  EXPECT_EQ(list.ItemAtPos({1 + column + 5, 1 + row + 2}, true), 5);
  EXPECT_TRUE(list.IsPointOnCheck({1 + column + 3, 1 + row + 2}));
  EXPECT_FALSE(list.IsPointOnCheck({1 + column + 30, 1 + row + 2}));
  list.SetItemIndex(1);
  list.SetFocus();
  // Right and Left move by one column, that is by its four rows: 1, 5, 9.
  Key(form, Qt::Key_Right);
  EXPECT_EQ(list.ItemIndex(), 5);
  Key(form, Qt::Key_Right);
  EXPECT_EQ(list.ItemIndex(), 9);
  Key(form, Qt::Key_Left);
  EXPECT_EQ(list.ItemIndex(), 5);
}

TEST_F(XPListsTest, PressedInTheListAnIndexBelowZeroIsTheFirstItem) {
  Numbered(3);
  list.SetItemIndex(2);
  Mouse(form, QEvent::MouseButtonPress, 40, 15, Qt::LeftButton);
  // With no button down the same call gives -1, no current item. While the mouse is pressed in the
  // list, the index is held at the first item instead.
  list.SetItemIndex(-5);
  EXPECT_EQ(list.ItemIndex(), 0);
  Mouse(form, QEvent::MouseButtonRelease, 40, 15, Qt::NoButton);
}

TEST_F(XPListsTest, AnOwnerDrawnListOfItemHeightZeroStillLaysOut) {
  list.SetStyle(lbOwnerDrawFixed);
  // Finding the item at a position divides by the row height, so a stored height of 0 must still
  // be used as at least 1.
  list.SetItemHeight(0);
  Numbered(5);
  EXPECT_GE(list.UsedItemHeight(), 1);
  std::vector<int> drawn;
  list.OnDrawItem = [&drawn](TWinControl*, int index, const TRect&, TOwnerDrawState) { drawn.push_back(index); };
  list.SetColumns(2);
  list.Repaint();
  EXPECT_GE(list.ItemAtPos({5, 5}, true), 0);
  // Narrower than its columns: a column of no width would be divided by as well.
  list.SetColumns(3);
  // Two pixels over three columns give a width of 2 / 3 = 0 in whole numbers, so the layout needs
  // a lower limit here too.
  list.SetWidth(2);
  list.Repaint();
  EXPECT_GE(list.ItemAtPos({1, 1}, true), 0);
  EXPECT_FALSE(list.IsPointOnCheck({1, 1}));
}

TEST_F(XPListsTest, AnAutomaticDragSelectsOnThePressAndDropsOnAnotherControl) {
  Fill({"alpha", "bravo", "charlie", "delta"});
  list.SetDragMode(dmAutomatic);
  TXPListBox target;
  target.SetParent(&form);
  target.SetBounds(200, 10, 150, 100);
  std::vector<std::string> log;
  target.OnDragOver = [&](TObject*, TObject* source, int, int, TDragState state, bool& accept) {
    if (state == dsDragEnter) log.push_back("enter");
    // Accepting is what makes the later release a drop; sources other than this list are turned
    // down.
    accept = source == &list;
  };
  target.OnDragDrop = [&](TObject*, TObject*, int, int) { log.push_back("drop " + list.Items()[list.ItemIndex()]); };
  list.OnEndDrag = [&](TObject*, TObject* on, int, int) { log.push_back(on == &target ? "end on target" : "end"); };
  // Mouse and Click take positions in the form's window, so points inside a control are converted
  // first.
  auto at = [](const TControl& control, TPoint point) { return input::WindowPoint(control, point); };
  const TRect item = list.ItemRect(2);
  const TPoint press = at(list, {item.Left + 10, (item.Top + item.Bottom) / 2});

  // A click is a click: it selects, and nothing is dragged.
  const TRect first = list.ItemRect(1);
  // This leaves item 1 current, so the press on item 2 below has a visible effect.
  Click(form, press.X, at(list, {0, (first.Top + first.Bottom) / 2}).Y);
  EXPECT_EQ(list.ItemIndex(), 1);
  EXPECT_FALSE(list.Dragging());

  // The press selects; the first move with the button down begins the drag, which waits for the threshold.
  Mouse(form, QEvent::MouseButtonPress, press.X, press.Y, Qt::LeftButton);
  EXPECT_EQ(list.ItemIndex(), 2);
  Mouse(form, QEvent::MouseMove, press.X + 1, press.Y + 1, Qt::LeftButton);
  EXPECT_TRUE(list.Dragging());
  // One row further down would select item 3 in an ordinary press and drag. A drag begun by
  // dmAutomatic must leave the selection alone, because the drop handler reads ItemIndex.
  Mouse(form, QEvent::MouseMove, press.X + 1, press.Y + 1 + list.UsedItemHeight(), Qt::LeftButton);
  EXPECT_EQ(list.ItemIndex(), 2);  // the selection no longer follows the mouse
  const TPoint drop = at(target, {20, 20});
  // The target gets its enter event from this move, so it has to come before the release.
  Mouse(form, QEvent::MouseMove, drop.X, drop.Y, Qt::LeftButton);
  Mouse(form, QEvent::MouseButtonRelease, drop.X, drop.Y, Qt::NoButton);
  // The target's drop handler runs before the source's OnEndDrag, which is told the control that
  // took the drop.
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "drop charlie", "end on target"}));
  EXPECT_FALSE(list.Dragging());
  EXPECT_EQ(list.ItemIndex(), 2);
}

// InitXPMetrics comes last so that the metrics are worked out from the two new settings. Both
// outlast the test, so a caller has to set the pose back.
void Pose(bool classic) {
  SetThemeActive(!classic);
  UseXPLook = !classic;
  InitXPMetrics();
}

TEST_F(XPListsTest, TheFrameIsTheWindowsByLookStyleAndScale) {
  struct Case {
    const char* name;
    bool classic;
    TBorderStyle border;
    TXPLookAndFeel look;
    // Frame widths per side in pixels. The styled border is a window border of 1, or 2 at the
    // double scale, plus one inner pixel that does not scale: 1 + 1 = 2 and 2 + 1 = 3.
    int at96, at192;
  };
  // The style services' looks add a pixel inside the window's border; the custom look paints its own.
  const Case cases[] = {
      {"styled border", false, bsSingle, xlfNative, 2, 3},
      {"styled without border", false, bsNone, xlfNative, 1, 1},
      {"classic edge", true, bsSingle, xlfNative, 2, 4},
      {"classic without border", true, bsNone, xlfNative, 0, 0},
      {"custom look", true, bsSingle, xlfCustom, 1, 1},
      {"custom look styled", false, bsNone, xlfCustom, 1, 1},
  };
  for (int ppi : {96, 192}) {
    Screen().SetPixelsPerInch(ppi);
    for (const Case& c : cases) {
      Pose(c.classic);
      list.SetBorderStyle(c.border);
      list.SetLookAndFeel(c.look);
      // The window is made again so that its styles and frame are worked out for the look, border
      // and scale just set.
      list.RecreateWnd();
      const int w = ppi == 96 ? c.at96 : c.at192;
      // The list keeps its size of 150 x 100 at both scales, so the frame alone changes the client
      // area: a width of 2 leaves 146 x 96.
      EXPECT_EQ(list.ClientRect(), Rect(0, 0, 150 - 2 * w, 100 - 2 * w)) << c.name << " " << ppi;
      EXPECT_EQ((list.WindowExStyle() & WS_EX_CLIENTEDGE) != 0, c.classic && c.border == bsSingle && c.look == xlfNative)
          << c.name;
    }
  }
  // Scale and theme are shared by the tests that follow, so both are put back.
  Screen().SetPixelsPerInch(96);
  Pose(false);
}

TEST_F(XPListsTest, TheFramePaintsTheFocusAndFollowsTheSetters) {
  Fill({"one", "two", "three"});
  list.SetItemIndex(0);
  // Takes a point relative to the list and paints the form anew for each call, so it shows the
  // state at that moment.
  auto pixel = [&](int x, int y) { return form.GetFormImage()->Canvas().Pixel(10 + x, 10 + y); };
  const TColor unfocused = pixel(0, 0);
  list.SetFocus();
  EXPECT_NE(pixel(0, 0), unfocused);
  // The pixel inside the border belongs to the frame, not to the first item's highlight (probed clear
  // of the focus rectangle's dots).
  EXPECT_NE(pixel(1, 5), ColorToRGB(XPHighlightColor));
  EXPECT_EQ(pixel(4, 5), ColorToRGB(XPHighlightColor));
  list.SetLookAndFeel(xlfCustom);
  list.SetColor(clYellow);
  // A TColor has blue in its high byte, so this is red 0x7F, green 0x9D, blue 0xB9. The yellow
  // background does not reach the border.
  EXPECT_EQ(pixel(0, 0), static_cast<TColor>(0xB99D7F));
  EXPECT_EQ(pixel(3, 5), ColorToRGB(XPHighlightColor));
  list.SetLookAndFeel(xlfNative);
  list.SetBorderStyle(bsNone);
  EXPECT_EQ(list.ClientRect(), Rect(0, 0, 148, 98));
}

TEST_F(XPListsTest, APressOnTheFrameIsNotOnAnItem) {
  Numbered(5);
  list.SetItemIndex(0);
  const int frame = (list.Width() - list.ClientWidth()) / 2;
  const int row = list.UsedItemHeight();
  TPoint offset = detail::ClientOffset(form);
  // The middle of the third visible row, which is item 2.
  const int y = offset.Y + 10 + frame + 2 * row + row / 2;
  Click(form, offset.X + 10 + frame - 1, y);
  EXPECT_EQ(list.ItemIndex(), 0);
  // The same height a few pixels further right does select item 2, so the first click missed
  // because of the frame and not because of its row.
  Click(form, offset.X + 10 + frame + 4, y);
  EXPECT_EQ(list.ItemIndex(), 2);
}

TEST_F(XPListsTest, ChangesOfTheItemsAndTheirSelectionAreReported) {
  int changes = 0;
  list.OnSelectionChanged = [&changes](TObject*) { ++changes; };
  Fill({"one", "two"});
  EXPECT_GE(changes, 2);
  list.SetMultiSelect(true);
  changes = 0;
  list.SetSelected(1, true);
  // One change of a selected state gives exactly one report, unlike the additions above, where at
  // least one per item is expected.
  EXPECT_EQ(changes, 1);
  list.Items().BeginUpdate();
  list.Items().Add("three");
  // Within an update the addition is held back, so the count has not moved.
  EXPECT_EQ(changes, 1);
  list.Items().EndUpdate();
  // The bars come from the class the theming gives.
  int made = 0;
  list.SetScrollBarClass([&made] {
    ++made;
    return std::make_unique<TXPScrollBar>();
  });
  // Setting the class builds both bars at once, the horizontal and the vertical, with one call of
  // the factory for each.
  EXPECT_EQ(made, 2);
}

}  // namespace
}  // namespace xp
