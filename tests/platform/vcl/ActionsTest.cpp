// Actions and the controls that follow them: caption, enabled state, hint and visibility reach the control
// while it still shows the action's value; a click runs the action; checked groups; images from the
// action list; the control under a screen point.
#include <gtest/gtest.h>

#include "platform/vcl/controls/menus/Actions.h"
#include "platform/vcl/graphics/TCustomImageList.h"
#include "tests/platform/vcl/FormTestSupport.h"

namespace vcl::test {
namespace {

// One button on a form and one action that tests link to it. The shared log tells the two apart:
// the button writes "ok click" from its name, the action writes "execute".
class ActionsTest : public FormTest {
 protected:
  ActionsTest() {
    action.SetCaption("&Install");
    action.SetHint("Install the product");
    action.OnExecute = [this](TObject*) { log.push_back("execute"); };
    button.SetParent(&form);
    button.SetName("ok");
  }

  // The order matters for destruction: the button is declared last and goes first, while the log,
  // action and form it refers to still exist.
  TForm form;
  TAction action;
  std::vector<std::string> log;
  TTestButton button{log};
};

TEST_F(ActionsTest, TheControlFollowsTheActionUntilItShowsAValueOfItsOwn) {
  button.SetAction(&action);
  EXPECT_EQ(button.Caption(), "&Install");
  EXPECT_EQ(button.Hint(), "Install the product");

  action.SetEnabled(false);
  EXPECT_FALSE(button.Enabled());
  action.SetCaption("&Repair");
  action.SetVisible(false);
  EXPECT_EQ(button.Caption(), "&Repair");
  EXPECT_FALSE(button.Visible());

  // A caption of the control's own is left alone by the link; the next change brings the action's back.
  button.SetCaption("Mine");
  TControlActionLink& link = *button.ActionLink();
  // Calling the link directly shows its check: the button says "Mine" while the action says
  // "&Repair", so the caption no longer counts as linked and is not overwritten.
  link.SetCaption("Other");
  EXPECT_EQ(button.Caption(), "Mine");
  EXPECT_FALSE(link.IsCaptionLinked());
  // Only the hint changes, yet the caption is passed on as well and replaces "Mine".
  action.SetHint("Repair the product");
  EXPECT_EQ(button.Caption(), "&Repair");

  // Unlinking keeps the values last shown, so the later "&Modify" does not arrive and the action
  // has no clients left.
  button.SetAction(nullptr);
  action.SetCaption("&Modify");
  EXPECT_EQ(button.Caption(), "&Repair");
  EXPECT_EQ(action.ClientCount(), 0);
}

TEST_F(ActionsTest, WhileLoadingOnlyDefaultsFollow) {
  // While loading, a value the control already has wins over the action's: the caption set here
  // stays, but the hint, still empty, is filled in.
  button.BeginLoading();
  button.SetCaption("Own caption");
  button.SetAction(&action);
  EXPECT_EQ(button.Caption(), "Own caption");
  EXPECT_EQ(button.Hint(), "Install the product");
}

TEST_F(ActionsTest, AClickRunsTheActionUnlessTheControlHasItsOwnOnClick) {
  button.SetAction(&action);
  // 'i' is the accelerator in "&Install", so this counts as a click on the button.
  button.Perform(CM_DIALOGCHAR, 'i');
  EXPECT_EQ(log, (std::vector<std::string>{"ok click", "execute"}));

  log.clear();
  // The update handler runs before the action executes, so it can still stop it; the click itself
  // has been logged by then.
  action.OnUpdate = [this](TObject*) { action.SetEnabled(false); };
  button.Perform(CM_DIALOGCHAR, 'i');
  EXPECT_EQ(log, std::vector<std::string>{"ok click"}) << "an action disabled by its update does not run";

  log.clear();
  // The control's own handler takes the place of the action, and runs even though the update above
  // left the action disabled.
  button.OnClick = [this](TObject*) { log.push_back("own"); };
  button.Perform(CM_DIALOGCHAR, 'i');
  EXPECT_EQ(log, (std::vector<std::string>{"ok click", "own"}));
}

TEST_F(ActionsTest, FreeingTheActionLeavesTheControlWithout) {
  // Held by pointer so that it can be freed while the button is still linked; the button must drop
  // the link but keep the caption.
  auto owned = std::make_unique<TAction>();
  owned->SetCaption("Gone");
  button.SetAction(owned.get());
  owned.reset();
  EXPECT_EQ(button.Action(), nullptr);
  EXPECT_EQ(button.Caption(), "Gone");
  button.Perform(CM_DIALOGCHAR, 'g');  // must not reach the freed action
}

TEST_F(ActionsTest, CheckedGroupsAndAutoCheck) {
  TActionList list;
  TAction a, b, loose;
  for (TAction* each : {&a, &b, &loose}) each->SetActionList(&list);
  a.SetGroupIndex(1);
  b.SetGroupIndex(1);
  // Both actions are in group 1, so checking b unchecks a. The loose action keeps its default
  // group index and affects neither.
  a.SetChecked(true);
  b.SetChecked(true);
  EXPECT_FALSE(a.Checked());
  EXPECT_TRUE(b.Checked());

  // The rows build on each other. Loose simply toggles both ways; b, already checked, stays
  // checked because executing a group's member does not uncheck it; a then goes from unchecked to
  // checked, and b, still checked from the row before, must give way.
  struct Case {
    TAction* action;
    bool before, after;
  } cases[] = {{&loose, false, true}, {&loose, true, false}, {&b, true, true}, {&a, false, true}};
  for (const Case& c : cases) {
    c.action->SetAutoCheck(true);
    c.action->SetChecked(c.before);
    c.action->Execute();
    EXPECT_EQ(c.action->Checked(), c.after) << c.action << " from " << c.before;
  }
  EXPECT_FALSE(b.Checked()) << "checking a of the group unchecked b";

  // A list freed before its actions leaves them without one.
  {
    TActionList brief;
    loose.SetActionList(&brief);
  }
  EXPECT_EQ(loose.ActionList(), nullptr);
}

TEST_F(ActionsTest, TheActionsImageComesFromItsListOnTheKeyColour) {
  TActionList list;
  TImageList images;
  images.SetSize(8, 8);
  // The 16 x 8 strip is cut into two 8 x 8 images. Image 0 is all blue; image 1 has a lime square,
  // at 10 to 14 in the strip and so at 2 to 6 in the image. That is why pixel (0, 0) is blue and
  // (3, 3) is lime below.
  auto strip = quenor::test::SolidBitmap(16, 8, clBlue);
  strip->Canvas().Brush().SetColor(clLime);
  strip->Canvas().FillRect(Rect(10, 2, 14, 6));
  images.Add(strip.get(), nullptr);
  action.SetActionList(&list);

  struct Case {
    bool withImages;
    int index;
    bool taken;
  } cases[] = {{false, 0, false}, {true, -1, false}, {true, 2, false}, {true, 1, true}};
  // The rows are no image list, no index, an index just past the two images, and the last valid
  // index.
  for (const Case& c : cases) {
    list.SetImages(c.withImages ? &images : nullptr);
    action.SetImageIndex(c.index);
    TBitmap glyph;
    // An odd size that no image has, so a refusal can be seen to leave the glyph alone.
    glyph.SetSize(3, 3);
    EXPECT_EQ(GetActionImage(action, glyph), c.taken) << c.index;
    if (!c.taken) {
      EXPECT_EQ(glyph.Width(), 3);
      continue;
    }
    EXPECT_EQ(glyph.Width(), 8);
    EXPECT_EQ(glyph.Canvas().Pixel(0, 0), clBlue);
    EXPECT_EQ(glyph.Canvas().Pixel(3, 3), clLime);
    // The key colour is fuchsia, which the strip does not use, so neither its blue nor its lime
    // turns transparent.
    EXPECT_TRUE(glyph.Transparent());
    EXPECT_EQ(glyph.TransparentColor(), clFuchsia);
  }
}

TEST_F(ActionsTest, FindDragTargetFindsTheControlUnderAScreenPoint) {
  form.SetBounds(200, 100, 300, 200);
  button.SetBounds(10, 10, 60, 24);
  form.Show();
  TPoint inside = button.ClientToScreen({5, 5});
  EXPECT_EQ(FindDragTarget(inside, false), &button);
  button.SetEnabled(false);
  // A disabled control is passed over for the parent behind it unless the second argument allows
  // disabled ones.
  EXPECT_EQ(FindDragTarget(inside, false), &form);
  EXPECT_EQ(FindDragTarget(inside, true), &button);
  // Left of and above the form, whose corner is at (200, 100), so no control is found.
  EXPECT_EQ(FindDragTarget({150, 90}, true), nullptr);
}

}  // namespace
}  // namespace vcl::test
