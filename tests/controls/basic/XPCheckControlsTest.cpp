// Check boxes and radio buttons: value cycles, clicks in code, radio groups, keyboard entry and space.
#include <QKeyEvent>

#include "controls/basic/simple/XPCheckControls.h"
#include "tests/controls/basic/OffscreenFormTest.h"

namespace xp {
namespace {

using namespace vcl;

class XPCheckControlsTest : public test::OffscreenFormTest {
 protected:
  void SetUp() override {
    OffscreenFormTest::SetUp();
    form.SetBounds(0, 0, 300, 200);
  }
  void Key(Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? " " : "");
    QCoreApplication::sendEvent(detail::WindowOf(form), &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, key == Qt::Key_Space ? " " : "");
    QCoreApplication::sendEvent(detail::WindowOf(form), &release);
  }
};

TEST_F(XPCheckControlsTest, ClicksCycleTheValues) {
  TXPCheckBox box;
  box.SetBounds(10, 10, 120, 20);
  box.SetCaption("Remember me");
  box.SetParent(&form);
  int clicks = 0;
  box.OnClick = [&](TObject*) { ++clicks; };
  form.Show();
  std::vector<TCheckBoxState> seen;
  for (int i = 0; i < 3; ++i) {
    Click(form, 15, 20);
    seen.push_back(box.State());
  }
  EXPECT_EQ(seen, (std::vector<TCheckBoxState>{cbChecked, cbUnchecked, cbChecked}));
  EXPECT_EQ(clicks, 3);
  box.SetAllowGrayed(true);
  box.SetState(cbUnchecked);
  seen.clear();
  for (int i = 0; i < 3; ++i) {
    Click(form, 15, 20);
    seen.push_back(box.State());
  }
  EXPECT_EQ(seen, (std::vector<TCheckBoxState>{cbGrayed, cbChecked, cbUnchecked}));
  box.SetState(cbGrayed);
  EXPECT_FALSE(box.Checked());

  // In code: one OnClick, none for the same value; the space key toggles as a click does.
  clicks = 0;
  box.SetChecked(true);
  box.SetChecked(true);
  EXPECT_EQ(clicks, 1);
  box.SetFocus();
  Key(Qt::Key_Space);
  EXPECT_EQ(box.State(), cbUnchecked);
  EXPECT_EQ(clicks, 2);
  box.ResetChanged();
  EXPECT_FALSE(box.IsChanged());
  box.SetChecked(true);
  EXPECT_TRUE(box.IsChanged());
}

TEST_F(XPCheckControlsTest, RadioGroupsByParentAndIndex) {
  TXPRadioButton radios[4];
  std::vector<std::string> clicks;
  for (int i = 0; i < 4; ++i) {
    radios[i].SetBounds(10, 10 + 30 * i, 120, 20);
    radios[i].SetCaption("Option " + std::to_string(i));
    radios[i].SetName("Radio" + std::to_string(i));
    radios[i].SetParent(&form);
    radios[i].OnClick = [&clicks, i](TObject*) { clicks.push_back("click " + std::to_string(i)); };
  }
  radios[3].SetGroupIndex(1);
  radios[3].SetChecked(true);
  radios[0].SetChecked(true);
  form.Show();
  Click(form, 15, 10 + 30 + 10);  // checked on the press
  EXPECT_TRUE(radios[1].Checked());
  EXPECT_FALSE(radios[0].Checked());
  EXPECT_FALSE(radios[2].Checked());
  EXPECT_TRUE(radios[3].Checked());  // another group
  EXPECT_TRUE(radios[1].TabStop());
  EXPECT_FALSE(radios[0].TabStop());
  EXPECT_EQ(clicks, (std::vector<std::string>{"click 3", "click 0", "click 1"}));

  // Space released on an unchecked radio button checks it, and OnClick sees it checked.
  radios[2].SetTabStop(true);
  radios[2].SetFocus();  // focusing by code: CM_ENTER checks it
  EXPECT_TRUE(radios[2].Checked());
  radios[2].SetChecked(false);
  clicks.clear();
  bool checkedAtClick = false;
  radios[2].OnClick = [&](TObject*) { checkedAtClick = radios[2].Checked(); };
  Key(Qt::Key_Space);
  EXPECT_TRUE(radios[2].Checked());
  EXPECT_TRUE(checkedAtClick);
}

TEST_F(XPCheckControlsTest, ALargerFontGrowsTheHeight) {
  TXPCheckBox box;
  box.SetParent(&form);
  form.Show();
  int before = box.Height();
  box.SetParentFont(false);
  box.Font().SetHeight(-30);
  EXPECT_GE(box.Height(), 32);
  box.Font().SetHeight(-8);
  EXPECT_GE(box.Height(), 32);  // never shrinks
  EXPECT_GE(before, XPCheckBoxSize() + 4);
}

}  // namespace
}  // namespace xp
