// The grid pack's combo box: the list's size and place (monitor edges), opening and closing by its
// buttons and by clicks elsewhere, the second button, the text kept in step with the items, and typing
// with auto-completion on the manual clock.
#include <gtest/gtest.h>

#include "controls/basic/lists/XPScrolls.h"
#include "controls/containers/combo/xpdxCombo.h"
#include "platform/app/ManualClock.h"
#include "platform/vcl/controls/input/Carets.h"
#include "platform/vcl/desktop/SystemMetrics.h"
#include "platform/vcl/forms/TScreen.h"
#include "tests/controls/basic/OffscreenFormTest.h"

namespace xp {
namespace {

using namespace vcl;

// Opens, clicks and types into a combo box on an offscreen form and checks where its list appears,
// which item and text result, and which events fire. The fixture swaps the global screen's
// monitors for a single one, so that edge positions are fixed numbers, and restores them at the
// end. The combo stands at (10, 10) in the form and starts as the active control, so keys sent to
// the form reach it. Its change, select and close-up events are logged in order in one vector.
class XPDXComboBoxTest : public test::OffscreenFormTest {
 protected:
  void SetUp() override {
    OffscreenFormTest::SetUp();
    for (int i = 0; i < Screen().MonitorCount(); ++i) monitors_.push_back(Screen().Monitors(i));
    // The monitor is 1000 by 700 and its second rectangle, 660 high, is shorter, so a test can
    // tell which of the two limits the list. The real monitors are copied just before, or TearDown
    // would have nothing to put back.
    Screen().SetMonitors({TMonitor{0, true, Bounds(0, 0, 1000, 700), Bounds(0, 0, 1000, 660), 96}});
    form.SetBounds(100, 100, 400, 300);
    combo.SetParent(&form);
    combo.SetBounds(10, 10, 150, 24);
    combo.OnChange = [this](TObject*) { events.push_back("change"); };
    combo.OnSelect = [this](TObject*) { events.push_back("select"); };
    combo.OnCloseUp = [this](TObject*) { events.push_back("closeup"); };
    form.Show();
    form.SetActiveControl(&combo);
  }
  void TearDown() override {
    // Some tests end with the list open. It is closed while the monitor it was placed on is still
    // in force.
    if (combo.DroppedDown()) combo.SetDroppedDown(false);
    Screen().SetMonitors(monitors_);
    OffscreenFormTest::TearDown();
  }
  void Fill(std::initializer_list<const char*> items) {
    for (const char* item : items) combo.Items().Add(item);
  }
  TXPDXPopupListBox& List() { return combo.PopupListBox(); }
  // The open list's window on the screen, its frame included.
  TRect ListWindow() {
    TRect rect;
    GetWindowRect(List().Handle(), rect);
    return rect;
  }
  // The button's bounds are relative to the combo, so the combo's offset of 10 is added to reach
  // form coordinates. The click lands in the middle of the button.
  void ClickOn(TControl& button) {
    TRect r = button.BoundsRect();
    Click(form, 10 + (r.Left + r.Right) / 2, 10 + (r.Top + r.Bottom) / 2);
  }

  // Declared before the combo, so it exists first and is destroyed after it.
  app::ManualClock clock;
  TXPDXCombobox combo;
  std::vector<std::string> events;

 private:
  std::vector<TMonitor> monitors_;
};

TEST_F(XPDXComboBoxTest, TheListOpensBelowTheComboRowsAndWidthBounded) {
  // An empty list still shows one row, and 20 items are cut to 8 rows. The long text tries the
  // upper limit of the width.
  struct Case {
    int items;
    const char* text;
    int rows;
  } cases[] = {{0, "", 1}, {3, "short", 3}, {20, "item", 8}, {2, "a very long item text that runs much wider than the cap allows", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    combo.Items().Clear();
    for (int i = 0; i < c.items; ++i) combo.Items().Add(std::string(c.text) + " " + std::to_string(i));
    combo.SetDroppedDown(true);
    ASSERT_TRUE(List().Visible());
    // The height is exactly the two borders plus whole rows, so no row is cut off. The width must
    // lie between the combo's 150 + 8 and 408.
    EXPECT_EQ(List().Height(), 2 * GetSystemMetrics(SM_CYBORDER) + List().UsedItemHeight() * c.rows);
    EXPECT_GE(List().Width(), combo.Width() + 8);
    EXPECT_LE(List().Width(), 408);
    TPoint below = combo.ClientToScreen({0, combo.Height()});
    // The list starts slightly above the combo's lower edge, overlapping it by the edge height and
    // one pixel.
    EXPECT_EQ(ListWindow().TopLeft(), (TPoint{below.X, below.Y - GetSystemMetrics(SM_CYEDGE) - 1}));
    EXPECT_TRUE(combo.Focused());
    combo.SetDroppedDown(false);
  }
}

TEST_F(XPDXComboBoxTest, AtTheMonitorsBottomTheListIsPushedUpOverTheCombo) {
  for (int i = 0; i < 20; ++i) combo.Items().Add("item " + std::to_string(i));
  // Near the corner of the 1000 by 700 monitor there is room neither for the list's least width of
  // 158 nor for its 8 rows, so it has to move both left and up.
  form.SetBounds(900, 620, 400, 300);
  combo.SetDroppedDown(true);
  TPoint origin = ListWindow().TopLeft();
  EXPECT_EQ(origin.X + List().Width(), 1000);
  // The limit is the monitor's full height of 700, not the 660 of its second rectangle.
  EXPECT_EQ(origin.Y + List().Height(), 700);
  EXPECT_LT(origin.Y, combo.ClientToScreen({0, combo.Height()}).Y);
}

TEST_F(XPDXComboBoxTest, ButtonAndOutsideClicksCloseWithoutReopening) {
  Fill({"one", "two"});
  ClickOn(combo.Button());
  EXPECT_TRUE(combo.DroppedDown());
  ClickOn(combo.Button());  // the click that closes is not a new drop request
  EXPECT_FALSE(combo.DroppedDown());
  ClickOn(combo.Button());
  EXPECT_TRUE(combo.DroppedDown());
  // The combo covers 10 to 160 across and 10 to 34 down, so this point is on the bare form.
  Click(form, 200, 150);
  EXPECT_FALSE(combo.DroppedDown());
  ClickOn(combo.Button());
  EXPECT_TRUE(combo.DroppedDown());
  Click(form, 20, 20);  // the text: closes, and leaves no mark to swallow the next click
  EXPECT_FALSE(combo.DroppedDown());
  ClickOn(combo.Button());
  EXPECT_TRUE(combo.DroppedDown());
  // The list was opened four times and closed three times. The last one stays open for TearDown to
  // close.
  EXPECT_EQ(std::count(events.begin(), events.end(), "closeup"), 3);
}

TEST_F(XPDXComboBoxTest, AnAssignedButtonEventReplacesTheDropDown) {
  Fill({"one"});
  int clicks = 0;
  // With this handler set, a click on the drop button calls it and leaves the list shut. The
  // sender is the button, not the combo.
  combo.OnButtonClick = [&](TObject* sender) {
    EXPECT_EQ(sender, &combo.Button());
    ++clicks;
  };
  ClickOn(combo.Button());
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(combo.DroppedDown());
}

TEST_F(XPDXComboBoxTest, TheSecondButtonSitsRightOfTheDropButtonAndTakesCtrlEnter) {
  std::vector<TObject*> senders;
  combo.OnButton2Click = [&](TObject* sender) { senders.push_back(sender); };
  EXPECT_FALSE(combo.Button2().Visible());
  int textRight = combo.GetTextRect().Right;
  combo.SetShowButton2(true);
  ASSERT_TRUE(combo.Button2().Visible());
  // The text area gives up exactly the second button's width, and no more.
  EXPECT_EQ(combo.GetTextRect().Right, textRight - combo.Button2().Width());
  EXPECT_GE(combo.Button2().Left(), combo.Button().BoundsRect().Right);
  ClickOn(combo.Button2());
  // Ctrl+Enter takes the same route as the click, sender included, so the button is recorded
  // twice. Neither way opens the list.
  Key(form, Qt::Key_Return, "\r", Qt::ControlModifier);
  EXPECT_EQ(senders, (std::vector<TObject*>{&combo.Button2(), &combo.Button2()}));
  EXPECT_FALSE(combo.DroppedDown());
}

TEST_F(XPDXComboBoxTest, ListStylesKeepTheTextAnItem) {
  Fill({"Alpha", "Beta"});
  combo.SetStyle(csDropDownList);
  combo.SetText("Beta");
  EXPECT_EQ(combo.ItemIndex(), 1);
  // In a list style a text that matches no item is not kept: both the index and the text are
  // cleared.
  combo.SetText("Gamma");
  EXPECT_EQ(combo.ItemIndex(), -1);
  EXPECT_EQ(combo.Text(), "");
  // Lookups follow CaseSensitive from the start.
  combo.SetText("beta");
  EXPECT_EQ(combo.ItemIndex(), -1);
  combo.SetCaseSensitive(false);
  combo.SetText("beta");
  EXPECT_EQ(combo.ItemIndex(), 1);
}

TEST_F(XPDXComboBoxTest, OnlyTheDropDownStyleHasACaretAndSelects) {
  Fill({"Alpha beta", "Gamma"});
  combo.SetItemIndex(0);
  combo.SetFocus();
  ASSERT_TRUE(combo.Focused());
  EXPECT_EQ(detail::CaretOwner(), &combo);
  combo.SelectAll();
  EXPECT_EQ(combo.SelLength(), 10);
  const TRect text = combo.GetTextRect();
  // Clears the full selection first, so that what is selected afterwards comes from the double
  // click.
  combo.SetSelLength(0);
  // The point lies a few pixels into "Alpha", which has 5 letters. The check accepts more, so a
  // selection that runs past the word also passes.
  DoubleClick(form, 10 + text.Left + 3, 10 + text.Top + 4);
  EXPECT_GE(combo.SelLength(), 5);  // the word
  combo.SetStyle(csDropDownList);
  EXPECT_NE(detail::CaretOwner(), &combo);
  combo.SetSelLength(0);
  combo.SelectAll();
  EXPECT_EQ(combo.SelLength(), 0);
  // Every caret move goes to the start, and a double click selects no word.
  combo.MoveCaret(6);
  EXPECT_EQ(combo.SelStart(), 0);
  DoubleClick(form, 10 + text.Left + 3, 10 + text.Top + 4);
  EXPECT_EQ(combo.SelLength(), 0);
  // The focus has not moved, so the style change alone must bring the caret back.
  combo.SetStyle(csDropDown);
  EXPECT_EQ(detail::CaretOwner(), &combo);
}

TEST_F(XPDXComboBoxTest, TypingInAListStyleSearchesByTheGrowingFilter) {
  Fill({"Alpha", "Beta", "Bravo", "Charlie"});
  combo.SetStyle(csDropDownList);
  Key(form, Qt::Key_B, "b");
  EXPECT_EQ(combo.Text(), "Beta");
  // The list is closed between the keys, and the filter has to outlive that: "b" finds "Beta",
  // then "r" 100 ms later makes "br" and finds "Bravo".
  combo.SetDroppedDown(false);
  clock.Advance(100);
  Key(form, Qt::Key_R, "r");
  EXPECT_EQ(combo.Text(), "Bravo");
  combo.SetDroppedDown(false);
  // After this pause the earlier letters no longer count and the next key starts a new filter.
  clock.Advance(500);
  Key(form, Qt::Key_R, "r");  // "r" alone matches nothing and is dropped
  EXPECT_EQ(combo.Text(), "Bravo");
}

TEST_F(XPDXComboBoxTest, TypingInADropDownCompletesOnlyAtTheEnd) {
  Fill({"Alpha", "Beta"});
  Key(form, Qt::Key_A, "a");
  Key(form, Qt::Key_L, "l");
  // The typed letters keep their case and the rest comes from the item "Alpha". The added "pha" is
  // selected, 3 characters from position 2, so that the next key overwrites it.
  EXPECT_EQ(combo.Text(), "alpha");
  EXPECT_EQ(combo.SelStart(), 2);
  EXPECT_EQ(combo.SelLength(), 3);
  EXPECT_EQ(combo.ItemIndex(), 0);
  combo.SetText("xyz");
  // With the caret after the "x" the key is simply inserted. "Beta" would match the letter, but
  // completion here would damage the text that follows.
  combo.SetSelStart(1);
  combo.SetSelLength(0);
  Key(form, Qt::Key_B, "b");
  EXPECT_EQ(combo.Text(), "xbyz");
}

TEST_F(XPDXComboBoxTest, AReadOnlyComboDropsKeysAndDoesNotOpen) {
  Fill({"Alpha", "Beta"});
  int presses = 0;
  // Counts the keys that get as far as the event. It must stay at 0, so a read-only combo drops
  // them before the handler sees them.
  combo.OnKeyPress = [&](TObject*, char32_t&) { ++presses; };
  combo.SetReadOnly(true);
  for (TXPComboBoxStyle style : {csDropDown, csDropDownList}) {
    combo.SetStyle(style);
    // Code may still choose the item of a read-only combo; only the user's input is refused.
    combo.SetItemIndex(0);
    Key(form, Qt::Key_Down);
    Key(form, Qt::Key_B, "b");
    Key(form, Qt::Key_Down, {}, Qt::AltModifier);
    ClickOn(combo.Button());
    EXPECT_EQ(combo.ItemIndex(), 0);
    EXPECT_FALSE(combo.DroppedDown());
  }
  EXPECT_EQ(presses, 0);
}

TEST_F(XPDXComboBoxTest, KeysInTheOpenListStepAndTakeTheItemsAndEnterOrEscapeClose) {
  Fill({"Alpha", "Beta", "Gamma"});
  combo.SetItemIndex(0);
  events.clear();
  Key(form, Qt::Key_Down, {}, Qt::AltModifier);
  ASSERT_TRUE(combo.DroppedDown());
  // The step takes the item at once, from "Alpha" to "Beta", and Enter then only has to close the
  // list.
  Key(form, Qt::Key_Down);
  Key(form, Qt::Key_Return, "\r");
  EXPECT_FALSE(combo.DroppedDown());
  EXPECT_EQ(combo.Text(), "Beta");
  EXPECT_TRUE(combo.Focused());
  Key(form, Qt::Key_Down, {}, Qt::AltModifier);
  Key(form, Qt::Key_Down);
  Key(form, Qt::Key_Escape, "\x1b");  // each step already took its item
  EXPECT_FALSE(combo.DroppedDown());
  EXPECT_EQ(combo.Text(), "Gamma");
}

}  // namespace
}  // namespace xp
