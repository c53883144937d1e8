// Themed controls and actions: the label takes the action's image and reveals a caption too wide for it
// in a hint; the speed button's Down follows the action's Checked in a group and a click runs it.
#include <gtest/gtest.h>

#include "controls/basic/simple/XPExtCtrls.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/app/ManualClock.h"
#include "platform/vcl/SimulatedInput.h"
#include "platform/vcl/controls/menus/Actions.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/TCustomHint.h"
#include "platform/vcl/forms/THintWindow.h"
#include "platform/vcl/graphics/TCustomImageList.h"
#include "tests/controls/basic/ControlsTestSupport.h"

namespace xp {
namespace {

using namespace vcl;

class ActionLinkTest : public test::ControlsFormTest {
 protected:
  void SetUp() override {
    ControlsFormTest::SetUp();
    form.SetBounds(100, 100, 400, 200);
    images.SetSize(8, 8);
    auto strip = std::make_unique<TBitmap>();
    strip->SetPixelFormat(pf24bit);
    strip->SetSize(8, 8);
    strip->Canvas().Brush().SetColor(clRed);
    strip->Canvas().FillRect(Rect(0, 0, 8, 8));
    images.Add(strip.get(), nullptr);
    list.SetImages(&images);
    action.SetActionList(&list);
    action.SetCaption("Options");
  }

  TImageList images;
  TActionList list;
  TAction action;
};

TEST_F(ActionLinkTest, TheLabelTakesTheActionsImageAndCaption) {
  TXPLabel label;
  label.SetParent(&form);
  label.SetAction(&action);
  EXPECT_EQ(label.Caption(), "Options");
  EXPECT_EQ(label.Glyph().Width(), 0) << "no image index yet";
  action.SetImageIndex(0);
  ASSERT_EQ(label.Glyph().Width(), 8);
  EXPECT_EQ(label.Glyph().Bitmap().Canvas().Pixel(4, 4), clRed);
  action.SetImageIndex(5);  // out of range: the glyph stays
  EXPECT_EQ(label.Glyph().Width(), 8);
}

TEST_F(ActionLinkTest, TheLabelRevealsACaptionTooWideForItWhileTheMouseIsOverIt) {
  struct Case {
    const char* caption;
    bool reveal, customHint, shown;
    // Wrapped, a caption is too high rather than too wide.
    bool wrap = false;
  } cases[] = {{"A caption much wider than the label it sits in", true, false, true},
               {"A caption much wider than the label it sits in", false, false, false},
               {"A caption much wider than the label it sits in", true, true, false},
               {"Short", true, false, false},
               {"A caption much wider than the label it sits in", true, false, true, true},
               {"Short", true, false, false, true}};
  app::ManualClock clock;
  TCustomHint customHint;
  TXPLabel label;
  label.SetParent(&form);
  label.SetAutoSize(false);
  label.SetBounds(10, 10, 100, 20);
  TXPLabel other;
  other.SetParent(&form);
  other.SetBounds(10, 100, 100, 20);
  form.Show();
  for (const Case& c : cases) {
    label.SetCaption(c.caption);
    label.SetWordWrap(c.wrap);
    label.SetRevealCaptionInHint(c.reveal);
    label.SetCustomHint(c.customHint ? &customHint : nullptr);
    input::MoveTo(label, {5, 5});
    THintWindow* hint = label.RevealHintWindow();
    ASSERT_EQ(hint != nullptr, c.shown) << c.caption << " " << c.reveal << " " << c.customHint;
    if (hint) {
      EXPECT_TRUE(hint->Showing());
      TPoint origin = label.ClientOrigin(), at = hint->ClientOrigin();
      // Inflated by 2 on each side and moved 1 up and left of the label: the text lies where the label's does.
      EXPECT_EQ(at.X, origin.X - 3);
      EXPECT_EQ(at.Y, origin.Y - 3);
      EXPECT_GT(c.wrap ? hint->Height() : hint->Width(), c.wrap ? label.Height() : label.Width());
      // Not the application's timed hint: it stays while the mouse rests on the label.
      clock.Advance(Application().HintPause() + Application().HintHidePause() + 100);
      EXPECT_EQ(label.RevealHintWindow(), hint);
      EXPECT_TRUE(hint->Showing());
    }
    input::MoveTo(other, {5, 5});
    EXPECT_EQ(label.RevealHintWindow(), nullptr);
  }
}

TEST_F(ActionLinkTest, TheSpeedButtonFollowsTheActionsCheckedStateAndRunsIt) {
  int runs = 0;
  action.OnExecute = [&](TObject*) { ++runs; };
  action.SetGroupIndex(3);
  action.SetImageIndex(0);
  TXPSpeedButton button;
  button.SetParent(&form);
  button.SetBounds(10, 10, 40, 24);
  button.SetAllowAllUp(true);
  button.SetAction(&action);
  EXPECT_EQ(button.GroupIndex(), 3) << "a button without a group takes the action's";
  EXPECT_EQ(button.Glyph().Width(), 8) << "an empty glyph takes the action's image";

  action.SetChecked(true);
  EXPECT_TRUE(button.Down());
  action.SetChecked(false);
  EXPECT_FALSE(button.Down());

  // Another button of the group going down raises this one and unchecks the action.
  action.SetChecked(true);
  TXPSpeedButton other;
  other.SetParent(&form);
  other.SetBounds(60, 10, 40, 24);
  other.SetGroupIndex(3);
  other.SetDown(true);
  EXPECT_FALSE(button.Down());
  EXPECT_FALSE(action.Checked());

  form.Show();
  input::Click(button);
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace xp
