// The themed combo box: its list as a window of its own (size, monitor edges), opening and closing by
// button, keys, outside clicks, deactivation and focus loss, the text kept in step with the items, and
// typing with auto-completion on the manual clock.
#include "controls/basic/core/XPLook.h"
#include "controls/basic/lists/XPCombo.h"
#include "controls/basic/lists/XPScrolls.h"
#include "platform/app/ManualClock.h"
#include "platform/vcl/forms/DesktopWindowHost.h"
#include "platform/vcl/forms/DesktopWindows.h"
#include "platform/vcl/forms/FormWindow.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "tests/controls/basic/OffscreenFormTest.h"

namespace xp {
namespace {

using namespace vcl;

// Fixture with two themed combos on one offscreen form. `combo` is the one most tests drive, while
// `other` takes the focus or opens a second list. Monitors and the look switch are global, so
// SetUp and TearDown bracket every test with a known screen and put the shared state back.
class XPComboTest : public test::OffscreenFormTest {
 protected:
  void SetUp() override {
    OffscreenFormTest::SetUp();
    // The real monitor list is saved before one 1000 by 700 monitor replaces it, so that tests can
    // compare window positions with fixed numbers. Its work area is only 660 high, which lets a
    // test tell the two bottoms apart.
    monitors_.clear();
    for (int i = 0; i < Screen().MonitorCount(); ++i) monitors_.push_back(Screen().Monitors(i));
    Screen().SetMonitors({TMonitor{0, true, Bounds(0, 0, 1000, 700), Bounds(0, 0, 1000, 660), 96}});
    form.SetBounds(100, 100, 400, 300);
    combo.SetParent(&form);
    combo.SetBounds(10, 10, 150, 24);
    other.SetParent(&form);
    other.SetBounds(10, 200, 150, 24);
    // Only `combo` reports to the log, so whatever `other` does never shows up in `events`.
    combo.OnChange = [this](TObject*) { events.push_back("change"); };
    combo.OnSelect = [this](TObject*) { events.push_back("select"); };
    combo.OnCloseUp = [this](TObject*) { events.push_back("closeup"); };
    form.Show();
    form.SetActiveControl(&combo);
  }
  void TearDown() override {
    // An open list is closed while its combo, form and the test's monitor are all still in place.
    if (combo.DroppedDown()) combo.SetDroppedDown(false);
    // SetMode writes this global, so it is set again here for the next test.
    UseXPLook = true;
    Screen().SetMonitors(monitors_);
    OffscreenFormTest::TearDown();
  }
  // Adds the items without setting an index. Tests that go on from here still expect the first
  // item as the text, and those needing an empty combo clear the text and index themselves.
  void Fill(std::initializer_list<const char*> items) {
    for (const char* item : items) combo.Items().Add(item);
  }
  TXPPopupListBox& List() { return combo.PopupListBox(); }
  // The open list's window on the screen, its frame included.
  TRect ListWindow() {
    TRect rect;
    GetWindowRect(List().Handle(), rect);
    return rect;
  }
  // The left-most dark pixel inside the frame (the text's), or -1.
  int TextLeft() {
    // Dark means that all three colour channels are below half, so a saturated colour such as pure
    // red does not count as text.
    auto dark = [](TColor c) { return (c & 0xFF) < 0x80 && ((c >> 8) & 0xFF) < 0x80 && ((c >> 16) & 0xFF) < 0x80; };
    TBitmap image;
    PaintControlToBitmap(combo, image);
    // Columns are walked from left to right and each from top to bottom, so the first hit is the
    // left-most one. The limits leave out the frame and stop short of the button, whose arrow
    // would otherwise count as text.
    for (int x = 3; x < combo.Button().Left() - 2; ++x)
      for (int y = 4; y < combo.Height() - 4; ++y)
        if (dark(image.Canvas().Pixel(x, y))) return x;
    return -1;
  }
  // 1 the own look on Windows 2000, 2 visual styles on the version given.
  static void SetMode(int mode, std::string_view version = "10.0") {
    test::PoseAsWindows(mode == 1 ? "5.0" : version);
    SetThemeActive(mode != 0);
    UseXPLook = mode == 1;
  }
  // A mouse event at a point of the open list's own window.
  void ListMouse(QEvent::Type type, int x, int y, Qt::MouseButtons buttons) {
    TPoint origin = List().ClientOrigin();
    QMouseEvent event(type, QPointF(x, y), QPointF(origin.X + x, origin.Y + y), Qt::LeftButton, buttons, {});
    // Each event is 1000 later than the one before, so no two share a time stamp.
    event.setTimestamp(static_cast<quint64>(stamp_ += 1000));
    QCoreApplication::sendEvent(detail::DesktopWindowOf(List()), &event);
  }
  // A click on the combo's drop-down button.
  void ClickButton() {
    TRect button = combo.Button().BoundsRect();
    // The button's bounds are relative to the combo and Click wants form coordinates, so the
    // combo's own offset of 10, 10 is added to the button's centre.
    Click(form, 10 + (button.Left + button.Right) / 2, 10 + (button.Top + button.Bottom) / 2);
  }

  // Declared ahead of the combos, so it is built before them and outlives them. Tests move it by
  // hand to let the typing filter run on or lapse.
  app::ManualClock clock;
  TXPComboBox combo;
  TXPComboBox other;
  // The handlers' calls in order. Tests clear it just before the step they look at, because
  // filling or setting an index may already have logged something.
  std::vector<std::string> events;

 private:
  std::vector<TMonitor> monitors_;
  qint64 stamp_ = 500000;
};

TEST_F(XPComboTest, AnEmptyComboOpensOneRowAsWideAsItself) {
  combo.SetDroppedDown(true);
  ASSERT_TRUE(List().Visible());
  EXPECT_EQ(List().Width(), combo.Width());
  // With no items the list still has the height of one row, plus one pixel of frame above and one
  // below.
  EXPECT_EQ(List().Height(), List().UsedItemHeight() + 2);
  EXPECT_EQ(ListWindow().TopLeft(), combo.ClientToScreen({0, combo.Height()}));
  // The list has a window of its own, yet opening it must leave the keyboard with the combo.
  EXPECT_TRUE(combo.Focused());
}

TEST_F(XPComboTest, TwentyItemsShowEightRowsAndAScrollBarWithinTheWidthCap) {
  for (int i = 0; i < 20; ++i) combo.Items().Add("item " + std::to_string(i));
  combo.SetDroppedDown(true);
  EXPECT_EQ(List().VisibleCount(), 8);
  EXPECT_TRUE(List().VertScrollBar().Visible());
  int widest = 0;
  for (int i = 0; i < 20; ++i) widest = std::max(widest, combo.GetItemWidth(i));
  // The list is as wide as the combo unless its content needs more: the widest item, the scroll
  // bar, a text margin on both sides and four more pixels.
  EXPECT_EQ(List().Width(), std::max(combo.Width(), widest + XPScrollBarSize() + 2 * XPListTextMargin() + 2 + 2));
  combo.SetDroppedDown(false);
  // The list is closed while the wide item is added, so the width checked next comes from a fresh
  // opening. Two hundred wide letters would need far more than the 400 allowed.
  combo.Items().Add(std::string(200, 'W'));
  combo.SetDroppedDown(true);
  EXPECT_EQ(List().Width(), 400);
}

TEST_F(XPComboTest, AtTheMonitorsBottomAndRightTheListMovesBack) {
  for (int i = 0; i < 20; ++i) combo.Items().Add("item " + std::to_string(i));
  // The combo now starts at x 890 or further right and is 150 wide, so a list placed under it
  // would pass the monitor's right edge at 1000. Eight rows below it would pass the bottom as
  // well.
  form.SetBounds(880, 600, 400, 300);
  combo.SetDroppedDown(true);
  TPoint origin = ListWindow().TopLeft();
  EXPECT_EQ(origin.X + List().Width(), 1000);
  // The limit is the monitor's full height of 700, not the work area's 660.
  EXPECT_EQ(origin.Y + List().Height(), 700);  // slid up over the combo
  EXPECT_LT(origin.Y, combo.ClientToScreen({0, combo.Height()}).Y);
}

TEST_F(XPComboTest, TheButtonOfAnOpenComboClosesItWithoutReopening) {
  Fill({"one", "two"});
  ClickButton();
  EXPECT_TRUE(combo.DroppedDown());
  // This press is also a click outside the list, which closes it by itself. The same click must
  // not then count as a request to open.
  ClickButton();
  EXPECT_FALSE(combo.DroppedDown());
  // Opening again at once shows that the click swallowed before was the only one.
  ClickButton();
  EXPECT_TRUE(combo.DroppedDown());
  // A click outside closes without commit; a click on the edit part leaves no mark behind.
  Click(form, 200, 150);
  EXPECT_FALSE(combo.DroppedDown());
  ClickButton();
  EXPECT_TRUE(combo.DroppedDown());
  // Form point 20, 20 is 10, 10 inside the combo, well left of the button. It closes the list like
  // any outside click, and the next button click must open it at the first try.
  Click(form, 20, 20);  // the edit part
  EXPECT_FALSE(combo.DroppedDown());
  ClickButton();
  EXPECT_TRUE(combo.DroppedDown());
}

TEST_F(XPComboTest, OpeningAListClosesTheOneOpenWithoutCommit) {
  Fill({"one", "two", "three"});
  other.Items().Add("first");
  combo.SetDroppedDown(true);
  events.clear();
  // The y is one pixel of frame, two whole rows and three pixels more, which lands in the third
  // row, index 2.
  ListMouse(QEvent::MouseMove, 20, 1 + 2 * List().UsedItemHeight() + 3, Qt::NoButton);
  ASSERT_EQ(List().ItemIndex(), 2);
  other.SetDroppedDown(true);
  EXPECT_FALSE(combo.DroppedDown());
  EXPECT_TRUE(other.DroppedDown());
  EXPECT_EQ(combo.Text(), "one");
  // The hovered "three" is dropped: the close is reported, but neither a change nor a selection.
  EXPECT_EQ(events, (std::vector<std::string>{"closeup"}));
  // TearDown closes only `combo`, so this list has to be closed here.
  other.SetDroppedDown(false);
}

TEST_F(XPComboTest, ClickingAnItemCommitsItAndKeepsTheFocus) {
  Fill({"one", "two", "three"});
  events.clear();
  combo.SetDroppedDown(true);
  int row = List().UsedItemHeight();
  ListMouse(QEvent::MouseMove, 20, 1 + 2 * row + 3, Qt::NoButton);
  EXPECT_EQ(List().ItemIndex(), 2);
  EXPECT_EQ(combo.Text(), "one");  // hovering changes nothing yet
  ListMouse(QEvent::MouseButtonPress, 20, 1 + 2 * row + 3, Qt::LeftButton);
  ListMouse(QEvent::MouseButtonRelease, 20, 1 + 2 * row + 3, Qt::NoButton);
  EXPECT_FALSE(combo.DroppedDown());
  EXPECT_EQ(combo.Text(), "three");
  EXPECT_TRUE(combo.Focused());
  // The list closes first and the new text is reported afterwards, so a close-up handler runs
  // before the change and select handlers.
  EXPECT_EQ(events, (std::vector<std::string>{"closeup", "change", "select"}));
  // A release off the list counts as a click outside it: the list closes without a commit.
  combo.SetDroppedDown(true);
  events.clear();
  ListMouse(QEvent::MouseMove, 20, 1 + row + 3, Qt::NoButton);
  ListMouse(QEvent::MouseButtonPress, 20, 1 + row + 3, Qt::LeftButton);
  // Pressed on the second row but released 40 pixels above the list, so the press alone must not
  // have committed anything.
  ListMouse(QEvent::MouseButtonRelease, 20, -40, Qt::NoButton);
  EXPECT_FALSE(combo.DroppedDown());
  EXPECT_EQ(combo.Text(), "three");
  EXPECT_EQ(events, (std::vector<std::string>{"closeup"}));
}

TEST_F(XPComboTest, ATransparentComboRepaintsOnceTheMouseHasComeOrGone) {
  // Counts the invalidations and passes each one on, so the combo still behaves as usual.
  struct CountingCombo : TXPComboBox {
    int invalidations = 0;
    void Invalidate() override {
      ++invalidations;
      TXPComboBox::Invalidate();
    }
  } glass;
  glass.SetParent(&form);
  glass.SetBounds(10, 60, 150, 24);
  glass.SetTransparent(true);
  glass.HandleNeeded();
  EXPECT_FALSE(glass.Button().Visible()) << "a transparent combo shows its button only when asked";
  for (UINT message : {CM_MOUSEENTER, CM_MOUSELEAVE}) {
    glass.Perform(message, 0, 0);
    // The count is taken after the message was handled, so what must raise it is the repaint that
    // waits in the queue until ProcessMessages runs.
    int before = glass.invalidations;
    Application().ProcessMessages();
    EXPECT_GT(glass.invalidations, before) << message;
  }
}

TEST_F(XPComboTest, EscapeAfterHoverRestoresAndAfterKeysKeeps) {
  Fill({"one", "two", "three"});
  combo.SetDroppedDown(true);
  int row = List().UsedItemHeight();
  // Hovering moves only the list's own index. The combo's text and index stay on "one", so Escape
  // has nothing to keep.
  ListMouse(QEvent::MouseMove, 20, 1 + row + 3, Qt::NoButton);
  EXPECT_EQ(List().ItemIndex(), 1);
  Key(form, Qt::Key_Escape);
  EXPECT_FALSE(combo.DroppedDown());
  EXPECT_EQ(combo.Text(), "one");
  EXPECT_EQ(combo.ItemIndex(), 0);
  combo.SetDroppedDown(true);
  Key(form, Qt::Key_Down);
  EXPECT_EQ(combo.Text(), "two");  // the keys write the text at once
  Key(form, Qt::Key_Escape);
  EXPECT_EQ(combo.Text(), "two");
  EXPECT_EQ(combo.ItemIndex(), 1);
}

// A dark look's disabled combo kept its dark text face while its drop-down button turned white: the
// button takes the disabled face too.
TEST_F(XPComboTest, ADisabledCustomComboKeepsItsDisabledFaceOnTheButton) {
  // Each channel is 0x38, well below the 0x80 that counts as light further down, so a button in
  // this face scores close to zero.
  const TColor face = 0x383838;
  combo.SetLookAndFeel(xlfCustom);
  combo.SetStyle(csDropDownList);
  combo.SetColor(face);
  combo.SetDisabledColor(face);
  combo.Font().SetColor(clWhite);
  Fill({"one"});
  combo.SetItemIndex(0);
  combo.SetEnabled(false);
  const auto image = form.GetFormImage();
  const TRect button = combo.Button().BoundsRect();
  int light = 0, pixels = 0;
  for (int y = button.Top + 2; y < button.Bottom - 2; ++y)
    for (int x = button.Left + 1; x < button.Right - 1; ++x, ++pixels) {
      // The picture is of the whole form, so the combo's position is added to a point that is
      // relative to the combo.
      const TColor c = image->Canvas().Pixel(combo.Left() + x, combo.Top() + y);
      light += (c & 0xFF) > 0x80 && ((c >> 8) & 0xFF) > 0x80 && ((c >> 16) & 0xFF) > 0x80;
    }
  ASSERT_GT(pixels, 0);
  // Less than a quarter of the button may be light, which leaves room for a light arrow on the
  // dark face. Of 200 pixels, 49 light ones would pass and 50 would not.
  EXPECT_LT(light * 4, pixels) << light << " of " << pixels << " light";
}

TEST_F(XPComboTest, FocusLossDeactivationAndDisablingCloseWithoutCommit) {
  Fill({"one", "two"});
  combo.SetDroppedDown(true);
  Key(form, Qt::Key_Down);
  // Moving the form's active control is the focus loss. The two later rounds open the list again
  // and close it by deactivation and by disabling.
  form.SetActiveControl(&other);
  EXPECT_FALSE(combo.DroppedDown());
  form.SetActiveControl(&combo);
  combo.SetDroppedDown(true);
  // A wParam of zero in this message says that the application is being deactivated.
  TMessage deactivate{WM_ACTIVATEAPP, 0, 0, 0};
  Application().MainWindowMessage(deactivate);
  EXPECT_FALSE(combo.DroppedDown());
  combo.SetDroppedDown(true);
  combo.SetEnabled(false);
  EXPECT_FALSE(combo.DroppedDown());
}

TEST_F(XPComboTest, ListStylesKeepTheTextAnItem) {
  Fill({"Alpha", "Beta", "Gamma"});
  combo.SetStyle(csDropDownList);
  // An index past the end is brought back to the last item, so 5 becomes 2 with three items. Below
  // zero, each value becomes -1, which means no item and an empty text.
  combo.SetItemIndex(5);
  EXPECT_EQ(combo.ItemIndex(), 2);
  EXPECT_EQ(combo.Text(), "Gamma");
  combo.SetItemIndex(-5);
  EXPECT_EQ(combo.ItemIndex(), -1);
  EXPECT_EQ(combo.Text(), "");
  combo.SetText("Beta");
  EXPECT_EQ(combo.ItemIndex(), 1);
  // The two ways of setting a text that is no item differ: the window message leaves the old item
  // standing, while SetText clears both the text and the index.
  combo.Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Delta"));
  EXPECT_EQ(combo.Text(), "Beta");  // refused
  combo.SetText("Delta");
  EXPECT_EQ(combo.Text(), "");
  EXPECT_EQ(combo.ItemIndex(), -1);
  // A count of zero is raised to one.
  combo.SetDropDownCount(0);
  EXPECT_EQ(combo.DropDownCount(), 1);
  // The lookups follow CaseSensitive, which reads True.
  EXPECT_TRUE(combo.CaseSensitive());
  combo.SetText("beta");
  EXPECT_EQ(combo.ItemIndex(), -1);
}

TEST_F(XPComboTest, TheCustomLookPaintsItsBodyAndButtonFromImages) {
  combo.SetLookAndFeel(xlfCustom);
  // The focus goes elsewhere so that the combo is painted at rest. Both cells of each body strip
  // share one colour, so the body's pixel tells only which image was used.
  other.SetFocus();
  combo.SetBackImage(*test::CellStrip(10, {clRed, clRed}, clGray));
  combo.SetBodyButtonImage(*test::CellStrip(10, {clBlue, clBlue}, clGray));
  // Four stacked cells: normal, hot, pressed, disabled; the button takes the image's width and margins.
  combo.ButtonImage().Assign(*test::CellStrip(12, {clLime, clYellow, clAqua, clMaroon}, clGray));
  // One cell of 12 pixels plus a margin of 3 on either side gives 18.
  EXPECT_EQ(combo.Button().Width(), 12 + 2 * 3);
  // Paints the combo afresh on every call, so each check sees the state set just before it.
  auto pixel = [&](int x, int y) {
    TBitmap image;
    PaintControlToBitmap(combo, image);
    return image.Canvas().Pixel(x, y);
  };
  // Read only after the button image is assigned, because the image changes the button's width.
  TRect button = combo.Button().BoundsRect();
  const int bx = (button.Left + button.Right) / 2, by = (button.Top + button.Bottom) / 2;
  // Only a drop-down list paints its body as one button.
  for (auto [style, body] : {std::pair{csDropDown, clRed}, std::pair{csDropDownList, clBlue},
                             std::pair{csOwnerDrawFixed, clRed}}) {
    combo.SetStyle(style);
    EXPECT_EQ(pixel(40, 12), body) << static_cast<int>(style);
    EXPECT_EQ(pixel(bx, by), clLime) << static_cast<int>(style);
  }
  combo.Button().Perform(CM_MOUSEENTER);
  EXPECT_EQ(pixel(bx, by), clYellow);
  combo.Button().Perform(CM_MOUSELEAVE);
  combo.SetEnabled(false);
  EXPECT_EQ(pixel(bx, by), clMaroon);
  // Without a button image the body image shows through the button.
  combo.ButtonImage().Assign(TBitmap());
  // The loop ended on csOwnerDrawFixed, so the body comes from the back image, which is red, and
  // not from the blue body button image.
  EXPECT_EQ(pixel(bx, by), clRed);
}

TEST_F(XPComboTest, ListStyleKeysStepWithOneChangeAndSelectEach) {
  Fill({"Alpha", "Beta", "Gamma"});
  combo.SetStyle(csDropDownList);
  combo.SetItemIndex(-1);
  events.clear();
  // With no item selected, Up goes to the first item instead of staying at -1.
  Key(form, Qt::Key_Up);
  EXPECT_EQ(combo.ItemIndex(), 0);
  Key(form, Qt::Key_End);
  Key(form, Qt::Key_Down);
  EXPECT_EQ(combo.ItemIndex(), 2);
  Key(form, Qt::Key_Home);
  EXPECT_EQ(combo.ItemIndex(), 0);
  // Three pairs for four keys: Up, End and Home each move the index, while Down on the last item
  // changes nothing and reports nothing.
  EXPECT_EQ(events, (std::vector<std::string>{"change", "select", "change", "select", "change", "select"}));
}

TEST_F(XPComboTest, TypingInAListStyleSearchesByTheGrowingFilter) {
  Fill({"Alpha", "Beta", "Bravo", "Charlie"});
  combo.SetStyle(csDropDownList);
  Key(form, Qt::Key_B, "b");
  EXPECT_EQ(combo.Text(), "Beta");
  EXPECT_TRUE(combo.DroppedDown());  // the change of item clicked the combo open
  // Closing the list does not end the search. The "r" typed 100 later still extends "b" to "br",
  // which moves from "Beta" to "Bravo".
  combo.SetDroppedDown(false);
  clock.Advance(100);
  Key(form, Qt::Key_R, "r");
  EXPECT_EQ(combo.Text(), "Bravo");
  combo.SetDroppedDown(false);
  // A gap of 600 is long enough for the filter to lapse, so the next key starts a new one.
  clock.Advance(600);
  Key(form, Qt::Key_R, "r");  // "r" alone matches nothing
  EXPECT_EQ(combo.Text(), "Bravo");
}

TEST_F(XPComboTest, TypingInADropDownCompletesFromTheFirstMatch) {
  Fill({"Alpha", "Beta"});
  // Text and index are both cleared, so the typing starts in an empty edit with no item chosen.
  combo.SetText("");
  combo.SetItemIndex(-1);
  Key(form, Qt::Key_B, "b");
  Key(form, Qt::Key_E, "e");
  // The typed "be" keeps its lower case and only "ta" is taken from "Beta". That tail is selected
  // from position 2 for 2 characters, so the next key replaces it.
  EXPECT_EQ(combo.Text(), "beta");
  EXPECT_EQ(combo.SelStart(), 2);
  EXPECT_EQ(combo.SelLength(), 2);
  EXPECT_EQ(combo.ItemIndex(), 1);
  Key(form, Qt::Key_Backspace, "\b");
  // Backspace removes just the selected tail and must not complete the word again. What is left is
  // no item, so the index goes back to -1.
  EXPECT_EQ(combo.Text(), "be");
  EXPECT_EQ(combo.ItemIndex(), -1);
}

TEST_F(XPComboTest, AutomationExpandsCollapsesAndSetsTheText) {
  Fill({"one", "two"});
  combo.Perform(WM_GETOBJECT);
  auto provider = UiaProviderOfWindow(combo);
  ASSERT_TRUE(provider);
  TVariant type;
  provider->GetPropertyValue(UIA_ControlTypePropertyId, type);
  EXPECT_EQ(type.lVal, UIA_ComboBoxControlTypeId);
  rt::ComPtr<rt::IInterface> pattern;
  ASSERT_EQ(provider->GetPatternProvider(UIA_ExpandCollapsePatternId, pattern), rt::S_OK);
  auto expand = pattern.As<IExpandCollapseProvider>();
  ASSERT_TRUE(expand);
  // Starts at a value that is no valid state, so a call that leaves it untouched fails the check.
  // Zero is collapsed and one is expanded.
  int state = -1;
  expand->get_ExpandCollapseState(state);
  EXPECT_EQ(state, 0);
  expand->Expand();
  EXPECT_TRUE(combo.DroppedDown());
  expand->get_ExpandCollapseState(state);
  EXPECT_EQ(state, 1);
  expand->Collapse();
  EXPECT_FALSE(combo.DroppedDown());
  auto value = provider.As<IValueProvider>();
  ASSERT_TRUE(value);
  value->SetValue("two");
  EXPECT_EQ(combo.Text(), "two");
  std::string text;
  value->get_Value(text);
  EXPECT_EQ(text, "two");
}

TEST_F(XPComboTest, AnOwnDrawingOfTheTextAreaMovesOrReplacesTheText) {
  combo.SetText("Alpha");
  other.SetFocus();  // no selection
  auto textLeft = [this] { return TextLeft(); };
  // Measured before a handler is set, as the base for the shift: 40 added to the rectangle's left
  // must move the text by exactly 40.
  const int plain = textLeft();
  ASSERT_GE(plain, 0);
  std::vector<TOwnerDrawState> states;
  struct Case {
    int shift;
    bool done;
  };
  for (Case c : {Case{40, false}, Case{0, true}}) {
    combo.OnDraw = [&](TWinControl* control, TRect& rect, TOwnerDrawState& state, bool& done) {
      EXPECT_EQ(control, &combo);
      states.push_back(state);
      rect.Left += c.shift;
      done = c.done;
    };
    // When the handler reports the drawing as done, the combo draws no text of its own and no dark
    // pixel is found.
    EXPECT_EQ(textLeft(), c.done ? -1 : plain + c.shift);
  }
  combo.SetFocus();
  textLeft();
  EXPECT_EQ(states.back(), TOwnerDrawState{odFocused});
  other.SetFocus();
  combo.SetEnabled(false);
  textLeft();
  // The first entry comes from the first draw in the loop, when the combo was enabled and without
  // focus. The last entry is always the latest draw.
  EXPECT_EQ(states.front(), TOwnerDrawState{});
  EXPECT_EQ(states.back(), TOwnerDrawState{odDisabled});
}

TEST_F(XPComboTest, TheListCastsAShadowWhenAsked) {
  for (bool shadow : {true, false}) {
    combo.SetPopupListBoxShadow(shadow);
    TCreateParams params;
    // The parameters are asked for directly, so the check needs no window and each round sees the
    // shadow setting just made.
    List().CreateParams(params);
    EXPECT_EQ((params.WindowClassStyle & CS_DROPSHADOW) != 0, shadow);
    EXPECT_NE(params.WindowClassStyle & CS_SAVEBITS, 0u);
    // An exact comparison: the tool window style, which keeps the window off the taskbar, is the
    // only extended style allowed.
    EXPECT_EQ(params.ExStyle, WS_EX_TOOLWINDOW);
  }
}

TEST_F(XPComboTest, TheListsWindowIsOnTheDesktopWheneverItIsMade) {
  Fill({"one", "two"});
  EXPECT_FALSE(List().HandleAllocated());
  List().HandleNeeded();
  EXPECT_TRUE(IsDesktopWindow(List()));
  // The window sits on the desktop, but as a control the list still belongs to the combo.
  EXPECT_EQ(List().Parent(), &combo);
  // Brought back into the combo, a window made again (as a font change does) leaves for the desktop again.
  vcl::SetParent(List().Handle(), combo.Handle());
  ASSERT_FALSE(IsDesktopWindow(List()));
  List().RecreateWnd();
  EXPECT_TRUE(IsDesktopWindow(List()));
  combo.SetDroppedDown(true);
  EXPECT_TRUE(IsDesktopWindow(List()));
  EXPECT_EQ(ListWindow().TopLeft(), combo.ClientToScreen({0, combo.Height()}));
  EXPECT_TRUE(combo.Focused());
}

// A list class of a descendant's own, handed to the combo's constructor.
class TMarkedList : public TXPPopupListBox {};
class TMarkedCombo : public TXPCustomComboBox {
 public:
  TMarkedCombo() : TXPCustomComboBox(PopupListBoxClassOf<TMarkedList>()) {}
};

TEST_F(XPComboTest, TheListIsMadeFromTheCombosListClass) {
  const auto& list = List();
  // Compares the exact run-time class, so a descendant of the standard list would fail here. For
  // the marked combo a cast is enough.
  EXPECT_EQ(typeid(list), typeid(TXPPopupListBox));
  TMarkedCombo marked;
  EXPECT_NE(dynamic_cast<TMarkedList*>(&marked.PopupListBox()), nullptr);
  EXPECT_EQ(marked.PopupListBox().Parent(), &marked);
  EXPECT_EQ(marked.ItemIndex(), -1);
  // The first call returns the combo's list maker and the second runs it. The result is a separate
  // list owned by this pointer, not the one the combo already has.
  std::unique_ptr<TXPPopupListBox> made = marked.GetPopupListBoxClass()();
  EXPECT_NE(dynamic_cast<TMarkedList*>(made.get()), nullptr);
}

TEST_F(XPComboTest, TheStyledButtonElementFollowsPlaceStyleAndState) {
  struct Case {
    const char* version;
    TXPComboBoxStyle style;
    bool second, hot, enabled;
    bool ofSecond;  // the second button's element, else the first's
    int part, state;
  };
  const Case cases[] = {
      // The outer (right-most) button is the right-hand drop-down button.
      {"10.0", csDropDown, false, false, true, false, CP_DROPDOWNBUTTONRIGHT, CBXS_NORMAL},
      {"10.0", csDropDown, false, true, true, false, CP_DROPDOWNBUTTONRIGHT, CBXS_HOT},
      {"10.0", csDropDown, true, true, true, true, CP_DROPDOWNBUTTONRIGHT, CBXS_HOT},
      // An inner button keeps the plain element while hot, not at rest.
      {"10.0", csDropDown, true, true, true, false, CP_DROPDOWNBUTTON, CBXS_HOT},
      {"10.0", csDropDown, true, false, true, false, CP_DROPDOWNBUTTONRIGHT, CBXS_NORMAL},
      // A drop-down list never lights its button by itself.
      {"10.0", csDropDownList, true, true, true, false, CP_DROPDOWNBUTTONRIGHT, CBXS_NORMAL},
      {"10.0", csDropDownList, false, false, false, false, CP_DROPDOWNBUTTONRIGHT, CBXS_DISABLED},
      // Before Vista: the button edit's element.
      {"5.1", csDropDownList, false, true, true, false, CP_DROPDOWNBUTTON, CBXS_HOT},
      {"5.1", csDropDown, false, false, false, false, CP_DROPDOWNBUTTON, CBXS_DISABLED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version << " style " << static_cast<int>(c.style) << " second " << c.second
                                    << " hot " << c.hot << " enabled " << c.enabled);
    // A new box for each row, so a hover or style from one row cannot leak into the next.
    TXPComboBox box;
    box.SetParent(&form);
    test::PoseAsWindows(c.version);
    box.SetStyle(c.style);
    box.SetShowButton2(c.second);
    box.SetEnabled(c.enabled);
    TXPEditButton& button = c.ofSecond ? box.Button2() : box.Button();
    // The mouse enters the button itself and not the body, since a drop-down list treats the two
    // differently.
    if (c.hot) button.Perform(CM_MOUSEENTER);
    // The second button, when shown, is the outer one. With no button at all there is none, as the
    // check after the loop shows.
    EXPECT_EQ(box.GetOuterButton(), c.second ? &box.Button2() : &box.Button());
    TThemedButtonDetails details;
    box.GetButtonDetails(button, details);
    EXPECT_EQ(details.Part, c.part);
    EXPECT_EQ(details.State, c.state);
  }
  combo.SetShowButton(false);
  EXPECT_EQ(combo.GetOuterButton(), nullptr);
}

TEST_F(XPComboTest, TheBodysElementIsTheCombosBorderOrReadOnlyBodyByState) {
  struct Case {
    TXPComboBoxStyle style;
    bool hot, focused, dropped, enabled;
    int part, state;
  };
  // An open list wins over focus and gives the pressed state. Focus alone gives the hot state only
  // where the text can be edited.
  const Case cases[] = {
      {csDropDown, false, false, false, true, CP_BORDER, CBXS_NORMAL},
      {csDropDown, true, false, false, true, CP_BORDER, CBXS_HOT},
      {csDropDown, false, true, false, true, CP_BORDER, CBXS_HOT},
      {csDropDown, false, true, true, true, CP_BORDER, CBXS_PRESSED},
      {csDropDown, false, false, false, false, CP_BORDER, CBXS_DISABLED},
      // A focused drop-down list lights only under the mouse.
      {csDropDownList, false, true, false, true, CP_READONLY, CBXS_NORMAL},
      {csDropDownList, true, true, false, true, CP_READONLY, CBXS_HOT},
      {csDropDownList, false, true, true, true, CP_READONLY, CBXS_PRESSED},
      {csDropDownList, false, false, false, false, CP_READONLY, CBXS_DISABLED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << static_cast<int>(c.style) << " hot " << c.hot << " focused "
                                    << c.focused << " dropped " << c.dropped << " enabled " << c.enabled);
    combo.SetStyle(c.style);
    // The combo is enabled or disabled before the focus is placed, and the list is opened last,
    // because losing the focus or being disabled would close it again.
    combo.SetEnabled(c.enabled);
    (c.focused ? combo : other).SetFocus();
    if (c.hot) combo.Perform(CM_MOUSEENTER);
    combo.SetDroppedDown(c.dropped);
    TThemedElementDetails details;
    combo.GetThemedDetails(details);
    EXPECT_EQ(details.ClassName, "COMBOBOX");
    EXPECT_EQ(details.Part, c.part);
    EXPECT_EQ(details.State, c.state);
    combo.SetDroppedDown(false);
    combo.Perform(CM_MOUSELEAVE);
    // Enabled again so that a later row can give it the focus.
    combo.SetEnabled(true);
  }
}

TEST_F(XPComboTest, ADropDownListLightsItsButtonWithItsBodyAndShowsNoIBeam) {
  // Moves the mouse to a point 10 pixels below the combo's top and returns the cursor shown there.
  // An x of 300 lies past the combo's 150 pixels, so it makes the mouse leave.
  auto shapeOver = [&](int x) {
    Mouse(form, QEvent::MouseMove, 10 + x, 20, Qt::NoButton);
    return detail::WindowOf(form)->cursor().shape();
  };
  EXPECT_EQ(shapeOver(10), Qt::IBeamCursor);
  EXPECT_FALSE(combo.Button().Hot());
  // The mouse leaves before the style changes, so that the next move enters the combo anew under
  // the new style.
  shapeOver(300);
  combo.SetStyle(csDropDownList);
  EXPECT_EQ(shapeOver(10), Qt::ArrowCursor);
  EXPECT_TRUE(combo.Button().Hot());
  shapeOver(300);
  EXPECT_FALSE(combo.Button().Hot());
  // While the list is open the body's hot state leaves the button alone.
  combo.SetDroppedDown(true);
  combo.Perform(CM_MOUSEENTER);
  EXPECT_FALSE(combo.Button().Hot());
}

TEST_F(XPComboTest, OnVistaAndLaterTheButtonsKeepTheFrameArea) {
  for (const char* version : {"10.0", "5.1"}) {
    test::PoseAsWindows(version);
    // Lays the button out again under the version just posed as.
    combo.Realign();
    const TRect button = combo.Button().BoundsRect();
    // On 10.0 the button reaches the combo's very edge, while on 5.1 it stays one pixel inside at
    // the top and right.
    const int inset = std::string_view(version) == "10.0" ? 0 : 1;
    EXPECT_EQ(button.Top, inset) << version;
    EXPECT_EQ(button.Right, combo.ClientWidth() - inset) << version;
  }
}

// The styled element of an outer button leaves the edit's look where it draws nothing (the arrow it
// draws is wiped): at double density too, where the frame under the button's edge is two pixels wide.
TEST_F(XPComboTest, AStyledSecondButtonAtRestKeepsTheEditsLook) {
  for (int ppi : {96, 192}) {
    Screen().SetPixelsPerInch(ppi);
    TXPComboBox box;
    box.SetParent(&form);
    box.SetBounds(10, 40, 150 * ppi / 96, 24 * ppi / 96);
    box.SetShowButton2(true);
    TBitmap invisible(2, 1);  // a glyph strip whose one pixel is its own key colour
    box.SetButton2Image(invisible);
    TBitmap image;
    PaintControlToBitmap(box, image);
    const TRect button = box.Button2().BoundsRect();
    const int y = (button.Top + button.Bottom) / 2;
    // The right margin grows with the density, 3 pixels at 96 and 6 at 192, to skip the frame
    // there.
    for (int x = button.Left + 2; x < button.Right - 3 * ppi / 96; ++x)
      ASSERT_EQ(image.Canvas().Pixel(x, y), TColor(0xFFFFFF)) << ppi << " ppi, x " << x;
  }
  // The density belongs to the shared screen and TearDown puts back only the monitors, so it is
  // reset here.
  Screen().SetPixelsPerInch(96);
}

TEST_F(XPComboTest, ABorderedDropDownListDrawsItsTextOnePixelIn) {
  Fill({"Typical", "Complete"});
  combo.SetItemIndex(0);
  other.SetFocus();
  struct Case {
    int mode;
    TBorderStyle border;
    int inset;
  };
  // The extra pixel needs both the visual styles and a border; taking away either one gives zero.
  // Each round measures the editable style first and compares the list style with it.
  for (Case c : {Case{2, bsSingle, 1}, Case{2, bsNone, 0}, Case{1, bsSingle, 0}}) {
    SetMode(c.mode);
    combo.SetBorderStyle(c.border);
    combo.SetStyle(csDropDown);
    const int plain = TextLeft();
    ASSERT_GE(plain, 0);
    combo.SetStyle(csDropDownList);
    EXPECT_EQ(TextLeft(), plain + c.inset) << "mode " << c.mode << " border " << static_cast<int>(c.border);
  }
}

TEST_F(XPComboTest, OnlyTheDropDownStyleSelectsItsText) {
  other.SetFocus();
  for (TXPComboBoxStyle style : {csDropDown, csDropDownList, csOwnerDrawFixed}) {
    TXPComboBox box;
    box.SetParent(&form);
    box.SetStyle(style);
    for (const char* item : {"Typical", "Complete"}) box.Items().Add(item);
    box.SetFocus();
    // Seven is the length of "Typical", the first item.
    const int expected = style == csDropDown ? 7 : 0;
    EXPECT_EQ(box.SelLength(), expected) << "focused, style " << static_cast<int>(style);
    // Succeeds for the other styles too, where it selects nothing.
    EXPECT_EQ(box.SelectAll(), S_OK);
    EXPECT_EQ(box.SelLength(), expected) << "SelectAll, style " << static_cast<int>(style);
    // A drop-down list keeps its caret at the start whatever the keys do.
    box.MoveCaret(5);
    EXPECT_EQ(box.CaretPos(), style == csDropDownList ? 0 : 5);
    other.SetFocus();
  }
}

TEST_F(XPComboTest, BackspaceOnASelectedTailCutsItAndNamesNoItem) {
  Fill({"Typical", "Complete"});
  combo.SetItemIndex(0);
  combo.SetFocus();
  combo.SetSelStart(4);
  // Four characters in, the last three are selected: the "cal" of "Typical". Backspace removes
  // only those, giving "Typi" and not "Typ", and does not complete the word again.
  combo.SetSelLength(3);
  Key(form, Qt::Key_Backspace, "\b");
  EXPECT_EQ(combo.Text(), "Typi");
  EXPECT_EQ(combo.ItemIndex(), -1);
  EXPECT_EQ(combo.SelStart(), 4);
  EXPECT_EQ(combo.SelLength(), 0);
}

TEST_F(XPComboTest, TheHintIsOffWhileTheListIsOpen) {
  Fill({"one", "two"});
  combo.SetShowHint(true);
  combo.SetParentShowHint(false);
  combo.SetDroppedDown(true);
  // Opening switches the hint off for a time and closing brings back the earlier value. Neither
  // step may make the combo follow its parent's setting again.
  EXPECT_FALSE(combo.ShowHint());
  combo.SetDroppedDown(false);
  EXPECT_TRUE(combo.ShowHint());
  EXPECT_FALSE(combo.ParentShowHint());
}

}  // namespace
}  // namespace xp
