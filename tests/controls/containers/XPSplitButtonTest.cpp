// The split button: its popup's geometry, where a click opens it, closing by deactivation, by Escape and
// with the button, and the main window's caption kept active meanwhile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/containers/buttons/XPSplitButton.h"
#include "platform/vcl/forms/FormWindow.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/TScreen.h"
#include "tests/controls/basic/OffscreenFormTest.h"

namespace xp {
namespace {

using namespace vcl;

// A split button on an offscreen form opens its popup by a call, a click or a message, and the
// tests check where the popup lies, what it holds and how it closes. The button, the popup's
// content and the form log their events in shared lists, so the order of exit and hiding can be
// compared. The content is a fixture member that the popup only borrows: it is parented to the
// popup while shown and has no parent afterwards. While the popup is open the button hooks the
// main window's procedure, and closing or destroying it must undo that.
class XPSplitButtonTest : public test::OffscreenFormTest {
 protected:
  void SetUp() override {
    OffscreenFormTest::SetUp();
    for (int i = 0; i < Screen().MonitorCount(); ++i) monitors_.push_back(Screen().Monitors(i));
    // A single monitor of known size makes the popup's position predictable; TearDown puts the
    // saved monitors back.
    Screen().SetMonitors({TMonitor{0, true, Bounds(0, 0, 1000, 700), Bounds(0, 0, 1000, 660), 96}});
    form.SetBounds(100, 100, 300, 200);
    button.SetParent(&form);
    button.SetBounds(10, 10, 120, 30);
    button.SetCaption("Options");
    button.OnClick = [this](TObject*) { events.push_back("click"); };
    button.OnAfterHidePopup = [this](TObject*) { events.push_back("hidden"); };
    content.SetBounds(5, 5, 100, 50);
    content.SetParent(&form);
    content.OnExit = [this](TObject*) { events.push_back("exit"); };
    // The main window's own procedure records the caption's activation.
    own = form.WindowProc;
    form.WindowProc = [this](TMessage& message) {
      if (message.Msg == WM_NCACTIVATE) ncActivate.push_back(static_cast<int>(message.WParam));
      own(message);
    };
  }
  void TearDown() override {
    Screen().SetMonitors(monitors_);
    OffscreenFormTest::TearDown();
  }

  // Hits x 127, three pixels inside the button's right edge at 130, which lies in the drop-down
  // part.
  void ClickArrow() { Click(form, 10 + 120 - 3, 20); }
  // Valid only while the popup is open, as the pointer is null otherwise; tests check it before
  // they call this.
  TPopupContainer& Holder() { return *button.PopupHolder(); }
  TXPBitBtn& CloseButton() {
    for (int i = 0; i < Holder().ComponentCount(); ++i)
      if (auto* close = dynamic_cast<TXPBitBtn*>(Holder().Components(i))) return *close;
    throw std::logic_error("no close button");
  }

  TXPSplitButton button;
  TWinControl content;
  std::vector<std::string> events;
  std::vector<int> ncActivate;
  std::function<void(TMessage&)> own;
  std::vector<TMonitor> monitors_;
};

TEST_F(XPSplitButtonTest, ThePopupHoldsTheControlAndTheCloseButton) {
  struct Case {
    bool autoClose;
    TSize client;
    TPoint close;
    bool closeTabStop;
  };
  // With the visible close button the client height is 50 + 4 + 25 + 4 = 83, and the button starts
  // at 100 - 75 - 4 = 21. Without it the client is just the content, and the button sits at x 110,
  // beyond the width of 100: out of view and out of the tab order, but still there to answer Enter
  // and Escape.
  for (const Case& c : {Case{true, {100, 83}, {21, 54}, true}, Case{false, {100, 50}, {110, 0}, false}}) {
    SCOPED_TRACE(c.autoClose);
    // Handing the control over takes it off the form and hides it until the popup opens.
    button.SetPopupControl(&content);
    EXPECT_EQ(content.Parent(), nullptr);
    EXPECT_FALSE(content.Visible());
    button.SetAutoAddCloseButton(c.autoClose);
    button.ShowPopup({200, 300});
    ASSERT_NE(button.PopupHolder(), nullptr);
    EXPECT_EQ(Holder().ClientWidth(), c.client.cx);
    EXPECT_EQ(Holder().ClientHeight(), c.client.cy);
    EXPECT_EQ(Holder().Left(), 200);
    EXPECT_EQ(Holder().Top(), 300);
    EXPECT_EQ(content.Parent(), &Holder());
    EXPECT_EQ(content.BoundsRect(), Bounds(0, 0, 100, 50));
    EXPECT_TRUE(content.Visible());
    TXPBitBtn& close = CloseButton();
    EXPECT_EQ(close.BoundsRect(), Bounds(c.close.X, c.close.Y, 75, 25));
    EXPECT_EQ(close.Caption(), "&Close");
    EXPECT_TRUE(close.Default());
    EXPECT_TRUE(close.Cancel());
    EXPECT_EQ(close.TabStop(), c.closeTabStop);
    button.Perform(XPM_CLOSEPOPUP);
    EXPECT_EQ(button.PopupHolder(), nullptr);
    EXPECT_EQ(content.Parent(), nullptr);
  }
}

TEST_F(XPSplitButtonTest, AtTheMonitorsRightEdgeThePopupMovesBack) {
  button.SetPopupControl(&content);
  // The content is 100 wide, so from 960 the popup would pass the monitor's edge at 1000. It is
  // moved left and not made narrower.
  button.ShowPopup({960, 300});
  EXPECT_EQ(Holder().Left() + Holder().Width(), 1000);
}

TEST_F(XPSplitButtonTest, TheMainPartClicksAndTheDropDownPartOpensThePopup) {
  button.SetPopupControl(&content);
  form.Show();
  // The last pixel of the main part, directly left of the drop-down part.
  Click(form, 10 + 120 - button.DropDownWidth() - 1, 20);
  EXPECT_EQ(events, std::vector<std::string>{"click"});
  EXPECT_EQ(button.PopupHolder(), nullptr);
  ClickArrow();
  EXPECT_EQ(events, std::vector<std::string>{"click"});
  ASSERT_NE(button.PopupHolder(), nullptr);
  // Under the button, one pixel in.
  EXPECT_EQ(Holder().Left(), form.ClientToScreen({11, 0}).X);
  // The popup starts on the button's bottom row, so the two overlap by one pixel.
  EXPECT_EQ(Holder().Top(), form.ClientToScreen({0, 10 + 30 - 1}).Y);
}

TEST_F(XPSplitButtonTest, WithoutMenuOrControlTheDropDownPartDoesNothing) {
  form.Show();
  ClickArrow();
  EXPECT_EQ(button.PopupHolder(), nullptr);
  EXPECT_TRUE(events.empty());
}

TEST_F(XPSplitButtonTest, LosingTheActivationClosesThePopupWhileTheMainCaptionStaysActive) {
  button.SetPopupControl(&content);
  form.Show();
  // Showing the form may have recorded an activation, which would spoil the check for an empty
  // list.
  ncActivate.clear();
  ClickArrow();
  ASSERT_NE(button.PopupHolder(), nullptr);
  EXPECT_TRUE(Holder().Active());
  EXPECT_TRUE(ncActivate.empty());  // answered by the button's link, never passed on

  // This point is on the form but clear of the button, so the click does nothing except activate
  // the form.
  Click(form, 250, 150);
  EXPECT_TRUE(form.Active());
  // The popup does not go at once when it loses the activation; it is gone after the messages have
  // been processed.
  Application().ProcessMessages();
  EXPECT_EQ(button.PopupHolder(), nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"exit", "hidden"}));
  // The main window's own procedure is back.
  ncActivate.clear();
  form.Perform(WM_NCACTIVATE, 0);
  EXPECT_EQ(ncActivate, std::vector<int>{0});
}

TEST_F(XPSplitButtonTest, EscapeClosesThePopupAlsoWithoutTheVisibleCloseButton) {
  for (bool autoClose : {true, false}) {
    SCOPED_TRACE(autoClose);
    button.SetPopupControl(&content);
    button.SetAutoAddCloseButton(autoClose);
    form.Show();
    ClickArrow();
    ASSERT_NE(button.PopupHolder(), nullptr);
    // The key goes to the popup, which is a form of its own, and reaches the close button through
    // its Cancel property even when that button is out of view.
    Key(Holder(), Qt::Key_Escape, "\x1b");
    Application().ProcessMessages();
    EXPECT_EQ(button.PopupHolder(), nullptr);
  }
}

TEST_F(XPSplitButtonTest, DestroyingTheButtonWithItsPopupShownRestoresTheMainWindow) {
  auto doomed = std::make_unique<TXPSplitButton>();
  doomed->SetParent(&form);
  doomed->SetBounds(10, 50, 120, 30);
  doomed->SetPopupControl(&content);
  form.Show();
  // The message opens the popup without a mouse click.
  doomed->Perform(XPM_SHOWPOPUP);
  ASSERT_NE(doomed->PopupHolder(), nullptr);
  doomed.reset();
  // The content has to be released before the popup is destroyed, since a parent destroys its
  // child controls and this one belongs to the fixture.
  EXPECT_EQ(content.Parent(), nullptr);
  ncActivate.clear();
  form.Perform(WM_NCACTIVATE, 1);
  EXPECT_EQ(ncActivate, std::vector<int>{1});
  // Messages still queued from the popup are processed after the button is gone and must not touch
  // it.
  Application().ProcessMessages();
}

}  // namespace
}  // namespace xp
