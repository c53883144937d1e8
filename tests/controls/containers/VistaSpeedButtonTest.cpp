// The command button of the installer's pages: defaults, keys, modal results, focus refusal, auto size
// with hint rows, custom-image frames and the hint font.
#include "controls/containers/buttons/VistaControls.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "tests/controls/containers/TreeListTestSupport.h"

namespace xp {
namespace {

using namespace vcl;

// Takes the form and the key helper from the tree list's fixture and puts a button with a click
// counter in the list's place.
class VistaSpeedButtonTest : public test::TreeListTest {
 protected:
  void SetUp() override {
    TreeListTest::SetUp();
    // The list would otherwise share the form and cover the area where the buttons are clicked.
    list.SetParent(nullptr);
    button.SetParent(&form);
    button.SetCaption("Install");
    button.OnClick = [this](TObject*) { ++clicks; };
  }

  TVistaSpeedButton button;
  int clicks = 0;
};

TEST_F(VistaSpeedButtonTest, Defaults) {
  // The fixture's button already has a parent and a caption, so the defaults are read from an
  // untouched one.
  TVistaSpeedButton fresh;
  EXPECT_EQ(fresh.Width(), 48);
  EXPECT_EQ(fresh.Height(), 48);
  EXPECT_TRUE(fresh.Flat());
  EXPECT_EQ(fresh.Kind(), xskFading);
  EXPECT_EQ(fresh.Margin(), 8);
  EXPECT_EQ(fresh.Spacing(), 8);
  EXPECT_TRUE(fresh.TabStop());
  EXPECT_EQ(fresh.Options(), (TVistaSpeedButtonOptions{vsbDrawInactiveFrame, vsbDrawFocusRect, vsbDrawActiveButton}));
  EXPECT_EQ(fresh.HintCaptionRows(), 1);
  EXPECT_EQ(fresh.ModalResult(), win::mrNone);
  // Changing the look also changes the kind, from fading to standard.
  fresh.SetLookAndFeel(xlfCustom);
  EXPECT_EQ(fresh.Kind(), xskStandard);
}

TEST_F(VistaSpeedButtonTest, EnterAndSpaceClickAndSetTheFormsModalResult) {
  button.SetModalResult(win::mrOk);
  form.Show();
  button.SetFocus();
  Key(Qt::Key_Return, {}, "\r");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(form.ModalResult(), win::mrOk);
  // Cleared between the keys, so the second mrOk can only come from Space.
  form.SetModalResult(win::mrNone);
  Key(Qt::Key_Space, {}, " ");
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(form.ModalResult(), win::mrOk);
}

// A button its form never lets have the focus.
class TUnfocusableButton : public TVistaSpeedButton {
 public:
  bool CanFocus() const override { return false; }
};

TEST_F(VistaSpeedButtonTest, AButtonThatRefusesTheFocusIgnoresClicks) {
  button.SetBounds(10, 10, 120, 48);
  TUnfocusableButton refusing;
  refusing.SetParent(&form);
  refusing.SetBounds(10, 100, 120, 48);
  int refused = 0;
  refusing.OnClick = [&](TObject*) { ++refused; };
  form.Show();
  // (40, 30) is inside the first button, which spans 10 to 58 downwards; (40, 120) is inside the
  // refusing one, from 100 to 148.
  Click(form, 40, 30);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(button.Focused());
  Click(form, 40, 120);
  // Without the focus there is no click at all, and the button that had the focus keeps it.
  EXPECT_EQ(refused, 0);
  EXPECT_TRUE(button.Focused());
}

TEST_F(VistaSpeedButtonTest, AutoSizeCountsTheHintRows) {
  button.SetParentFont(false);
  button.Font().SetName("DejaVu Sans");
  button.Font().SetHeight(-16);
  button.SetOptions(button.Options().Include(vsbDrawHintCaption));
  button.SetCaption("Typical");
  button.SetHintCaption("Installs the most common features for board design");
  TSize wide, narrow;
  int wideRows = 0, narrowRows = 0;
  button.CalculateAutoSize(1000, wide, wideRows);
  EXPECT_EQ(wideRows, 1);
  // What is left of the width without the margin of 8 on each side. For a line of 300 the next
  // call allows 200: too little for one row, enough for two.
  int oneLine = wide.cx - 2 * 8;
  button.CalculateAutoSize(oneLine * 2 / 3, narrow, narrowRows);
  EXPECT_EQ(narrowRows, 2);
  EXPECT_GT(narrow.cy, wide.cy);
  // The option to draw the hint is still on, but an empty hint takes no row.
  button.SetHintCaption("");
  button.CalculateAutoSize(1000, wide, wideRows);
  EXPECT_EQ(wideRows, 0);
}

TEST_F(VistaSpeedButtonTest, CustomImageFramesAndTheHintFont) {
  // Each image holds six frames: side by side in 120 by 20, one above the other in 20 by 120. A
  // square image counts as stacked, so 60 by 60 gives frames of 60 by 10.
  const struct {
    int width, height;
    TSize frame;
  } cases[] = {{120, 20, {20, 20}}, {20, 120, {20, 20}}, {60, 60, {60, 10}}};
  for (const auto& c : cases) {
    TBitmap image;
    image.SetPixelFormat(pf32bit);
    image.SetSize(c.width, c.height);
    button.SetCustomImage(image);
    EXPECT_EQ(button.CustomFrameSize(), c.frame) << c.width << "x" << c.height;
  }
  button.SetParentFont(false);
  button.Font().SetSize(12);
  // The hint font follows the button's own font at a smaller size, here 9 for 12.
  EXPECT_EQ(button.HintFont().Size(), 9);
}

}  // namespace
}  // namespace xp
