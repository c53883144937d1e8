/*
 * Drives speed buttons on a shown form with simulated mouse and key input, and checks their state,
 * hot tracking, fading, drop-down menu and click events. The fixture's Add makes each button and
 * has its OnClick append the button to one shared list, so a test reads from that list who clicked
 * and how often. Input goes either to a control at its own coordinates or to the form at converted
 * window coordinates; the latter lets a drag leave the button that was pressed. Fades run on a
 * manual clock, so the test itself decides when a tick falls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "controls/basic/drawing/DrawingUtils.h"
#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/simple/XPExtCtrls.h"
#include "platform/app/EventLoop.h"
#include "platform/app/ManualClock.h"
#include "platform/vcl/SimulatedInput.h"
#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/controls/menus/Menus.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "tests/controls/basic/OffscreenFormTest.h"
#include "tests/platform/vcl/MenuTestSupport.h"

namespace xp {
namespace {

using namespace vcl;

// Each test starts with the form already shown and adds the buttons it needs.
class SpeedButtonTest : public test::OffscreenFormTest {
 protected:
  void SetUp() override {
    OffscreenFormTest::SetUp();
    form.SetBounds(50, 50, 300, 100);  // off the screen's edge, where the desktop keeps frames on screen
    form.Show();
  }
  void TearDown() override {
    // Calls queued under this fixture as their owner would otherwise outlive the test that their
    // captures refer to.
    app::EventLoop::RemoveQueuedCalls(this);
    OffscreenFormTest::TearDown();
  }

  TXPSpeedButton& Add(int left) {
    auto& button = form.NewComponent<TXPSpeedButton>();
    button.SetParent(&form);
    button.SetBounds(left, 0, 40, 24);
    // The button is captured by reference to the component itself, not to a local copy, so the
    // handler stays valid after Add returns.
    button.OnClick = [this, &button](TObject*) { clicked.push_back(&button); };
    return button;
  }
  static void ClickAt(TControl& control, int x, int y) { input::ClickAt(control, {x, y}); }

  // One entry for each OnClick, in order; the same button can appear more than once.
  std::vector<TXPSpeedButton*> clicked;
};

TEST_F(SpeedButtonTest, GroupsKeepOneButtonDown) {
  TXPSpeedButton* buttons[] = {&Add(0), &Add(50), &Add(100)};
  for (auto* b : buttons) b->SetGroupIndex(1);
  ClickAt(*buttons[0], 5, 5);
  EXPECT_TRUE(buttons[0]->Down());
  ClickAt(*buttons[1], 5, 5);
  EXPECT_FALSE(buttons[0]->Down());
  EXPECT_TRUE(buttons[1]->Down());
  EXPECT_EQ(buttons[0]->State(), bsUp);
  ClickAt(*buttons[1], 5, 5);  // the down one stays down
  EXPECT_TRUE(buttons[1]->Down());
  // The third click changed no state, yet it still ran OnClick: only Down is held by the group,
  // not the event.
  EXPECT_EQ(clicked.size(), 3u);
  // With all-up allowed, a click on the button that is down releases it and leaves the group with
  // none down.
  for (auto* b : buttons) b->SetAllowAllUp(true);
  ClickAt(*buttons[1], 5, 5);
  EXPECT_FALSE(buttons[1]->Down());

  TXPSpeedButton& free = Add(150);
  free.SetDown(true);
  EXPECT_FALSE(free.Down());  // group 0 never stays down
  ClickAt(free, 5, 5);
  EXPECT_FALSE(free.Down());
  EXPECT_EQ(free.State(), bsUp);
}

TEST_F(SpeedButtonTest, ReleaseOutsideDoesNotClick) {
  TXPSpeedButton& button = Add(0);
  input::MoveTo(button, {5, 5});
  // Press, move and release all go to the form, so the pointer can leave the button while the
  // press is still held. At 40 pixels wide, the button ends well before x = 200.
  input::Press(form, input::WindowPoint(button, {5, 5}));
  EXPECT_EQ(button.State(), bsDown);
  EXPECT_EQ(button.GetDrawState(), 2);
  input::MoveTo(form, input::WindowPoint(button, {200, 5}), {ssLeft});
  EXPECT_EQ(button.State(), bsUp) << "the face comes up while the pointer is off the button";
  input::Release(form, input::WindowPoint(button, {200, 5}));
  EXPECT_TRUE(clicked.empty());
  EXPECT_EQ(button.State(), bsUp);

  TXPSpeedButton& grouped = Add(50);
  grouped.SetGroupIndex(2);
  // A grouped button that is already down must come back to bsExclusive, not bsUp, when the press
  // is dragged off and dropped.
  grouped.SetDown(true);
  input::Press(form, input::WindowPoint(grouped, {5, 5}));
  input::MoveTo(form, input::WindowPoint(grouped, {-20, 5}), {ssLeft});
  input::Release(form, input::WindowPoint(grouped, {-20, 5}));
  EXPECT_EQ(grouped.State(), bsExclusive);
  EXPECT_TRUE(grouped.Down());
  EXPECT_TRUE(clicked.empty());
}

TEST_F(SpeedButtonTest, TheDropDownPartShowsTheMenuAtTheBottomLeftCorner) {
  TXPSpeedButton& button = Add(20);
  button.SetBounds(20, 10, 60, 24);
  button.SetStyle(xssDropDown);
  TPopupMenu menu;
  menu.Items().Add("&Open");
  button.SetDropdownMenu(&menu);
  TPoint shownAt{-1, -1};
  TComponent* popupComponent = nullptr;
  bool downWhileShown = false, shown = false;
  // Set up before the click, since the menu has already been shown and closed when ClickAt
  // returns. The callback closes it with Escape; the results are kept in locals because the window
  // is gone by the time they are checked.
  vcl::test::WhenMenuShows(
      this,
      [&](TMenuWindow& window) {
        shownAt = window.ClientOrigin();
        popupComponent = menu.PopupComponent();
        downWhileShown = button.DropdownDown();
        input::Key(VK_ESCAPE);
      },
      shown);
  // Three pixels from the right edge of the 60-pixel button, which falls in the drop-down part; x
  // = 5 below falls on the face.
  ClickAt(button, 60 - 3, 5);
  ASSERT_TRUE(shown);
  EXPECT_EQ(detail::ShownMenuWindow(), nullptr);
  EXPECT_EQ(shownAt, button.ClientToScreen({0, 24}));
  EXPECT_EQ(popupComponent, &button);
  EXPECT_TRUE(downWhileShown);
  EXPECT_FALSE(button.DropdownDown());
  EXPECT_TRUE(clicked.empty());
  ClickAt(button, 5, 5);  // the face still clicks
  EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(SpeedButtonTest, AFadeRunsEightTicks) {
  // Time stands still unless the test advances it, which makes the step counts exact.
  app::ManualClock clock;
  TXPSpeedButton& button = Add(0);
  TXPSpeedButton& other = Add(100);
  button.SetKind(xskFading);
  input::MoveTo(button, {5, 5});
  EXPECT_TRUE(button.Hot());
  EXPECT_EQ(button.FadeMode(), xfmFadeIn);
  // One millisecond short of the first 20 ms tick. The loop's first round adds the missing 1 ms,
  // and the later rounds a whole tick each.
  clock.Advance(19);
  EXPECT_EQ(button.FadeStep(), 0);
  for (int i = 1; i <= 8; ++i) {
    clock.Advance(i == 1 ? 1 : 20);
    EXPECT_EQ(button.FadeStep(), i);
  }
  // Ten more ticks' worth of time: the step is capped at 8 and does not wrap or run on.
  clock.Advance(200);
  EXPECT_EQ(button.FadeStep(), 8);
  EXPECT_EQ(button.FadeMode(), xfmFadeIn);  // the mode stays after the last step
  // Pressed and dragged onto another control: leaving fades out; the release there ends the hot state
  // without starting another fade.
  input::Press(form, input::WindowPoint(button, {5, 5}));
  input::MoveTo(form, input::WindowPoint(other, {5, 5}), {ssLeft});
  EXPECT_EQ(button.FadeMode(), xfmFadeOut);
  // Two ticks of 20 ms. The step counts up from 0 again for the fade out, so it reads 2, not 6.
  clock.Advance(40);
  EXPECT_EQ(button.FadeStep(), 2);
  input::Release(form, input::WindowPoint(other, {5, 5}));
  EXPECT_FALSE(button.Hot());
  EXPECT_EQ(button.FadeMode(), xfmFadeOut);
  EXPECT_EQ(button.FadeStep(), 2);
}

TEST_F(SpeedButtonTest, HotFollowsTheControlUnderTheCursorAfterReleasesAndEnabling) {
  TXPSpeedButton& button = Add(0);
  TXPSpeedButton& other = Add(100);
  button.SetGroupIndex(3);
  button.SetAllowAllUp(true);
  form.Show();
  input::Click(button);
  EXPECT_TRUE(button.Hot());
  // Released over another control: the cursor decides, though the press kept it hot on the way.
  input::Press(form, input::WindowPoint(button, {5, 5}));
  input::MoveTo(form, input::WindowPoint(other, {5, 5}), {ssLeft});
  EXPECT_TRUE(button.Hot());
  input::Release(form, input::WindowPoint(other, {5, 5}));
  EXPECT_FALSE(button.Hot());

  // Enabled again under a cursor that has not moved.
  input::MoveTo(button, {5, 5});
  // Disabling drops the hot state at once, and enabling has to look up the cursor's place, as no
  // mouse message arrives in between.
  button.SetEnabled(false);
  EXPECT_FALSE(button.Hot());
  button.SetEnabled(true);
  EXPECT_TRUE(button.Hot());

  // A button that drags itself never turns hot.
  other.SetDragMode(dmAutomatic);
  input::MoveTo(other, {5, 5});
  EXPECT_FALSE(button.Hot());
  EXPECT_FALSE(other.Hot());
}

TEST_F(SpeedButtonTest, GlyphStripsAndInvoke) {
  TXPSpeedButton& button = Add(0);
  // Values above four are clamped to four.
  button.SetNumGlyphs(7);
  EXPECT_EQ(button.NumGlyphs(), 4);
  button.SetNumGlyphs(1);
  // Setting a glyph recounts the frames from its shape, 64 / 16 = 4, and overrides the 1 set
  // before.
  button.SetGlyph(*CreateAlphaBitmap(64, 16));
  EXPECT_EQ(button.NumGlyphs(), 4);
  button.SetNumGlyphs(2);
  // A strip taller than it is wide holds no row of square frames, so the count set by hand stays.
  button.SetGlyph(*CreateAlphaBitmap(16, 64));
  EXPECT_EQ(button.NumGlyphs(), 2);

  // The provider is asked for only after the window has had this message, as an automation client
  // would cause.
  button.Perform(WM_GETOBJECT);
  auto provider = UiaProviderOfWindow(button);
  ASSERT_TRUE(provider);
  provider.As<IInvokeProvider>()->Invoke();
  // The click need not have run when Invoke returns; pumping the queue delivers it before the
  // count is checked.
  Application().ProcessMessages();
  EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(SpeedButtonTest, AnInversibleTransButtonFlipsAndClicksOnce) {
  TXPTransButton button("STDARROWS", true);
  int clicks = 0;
  std::vector<bool> told;
  button.OnClick = [&](TObject*) { ++clicks; };
  button.OnInvert = [&](bool expanded) { told.push_back(expanded); };
  // A single click flips the state, runs OnInvert with the new value and runs OnClick once;
  // flipping must not add a second click.
  button.Click();
  EXPECT_TRUE(button.Inverted());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(told, std::vector<bool>{true});
  button.SetInverted(false);  // from code: clicks once too
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(button.Width(), 4);  // a 16-pixel strip of four frames
}

}  // namespace
}  // namespace xp
