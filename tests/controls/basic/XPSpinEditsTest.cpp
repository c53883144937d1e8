// The spin edit base: its key filter, steps by arrows, keys and wheel, and a read-only edit refusing them.
#include "controls/basic/edits/XPSpinEdits.h"
#include "tests/controls/basic/OffscreenFormTest.h"

namespace xp {
namespace {

using namespace vcl;

// Counts in its text, as the simplest descendant would.
class TCountingSpinEdit : public TBaseXPSpinEdit {
 public:
  int checks = 0;

 protected:
  void CheckValue() override { ++checks; }
  void UpClick() override { SetText(std::to_string(std::stoi(Text()) + 1)); }
  void DownClick() override { SetText(std::to_string(std::stoi(Text()) - 1)); }
};

class XPSpinEditsTest : public test::OffscreenFormTest {
 protected:
  void SetUp() override {
    OffscreenFormTest::SetUp();
    form.SetBounds(0, 0, 300, 100);
    spin.SetParent(&form);
    spin.SetBounds(10, 10, 120, 24);
    spin.Button().OnUpClick = [this](TObject*) { ++upClicks; };
    form.Show();
  }
  TCountingSpinEdit spin;
  int upClicks = 0;
};

TEST_F(XPSpinEditsTest, TheKeyFilterTakesNumbersOnlyAndNothingWhenTheEditorIsOff) {
  struct Case {
    char32_t key;
    bool editor, valid;
  } cases[] = {
      {'7', true, true},  {'-', true, true},  {'+', true, true},  {'.', true, true}, {'a', true, false},
      {13, true, false},  {8, true, true},    {3, true, true},    {'7', false, false}, {8, false, false},
      {3, false, true},
  };
  for (const auto& test : cases) {
    spin.SetEditorEnabled(test.editor);
    EXPECT_EQ(spin.IsValidChar(test.key), test.valid) << int(test.key) << " " << test.editor;
  }
}

TEST_F(XPSpinEditsTest, ArrowsKeysAndTheWheelStepWhileTypingIsOff) {
  EXPECT_EQ(spin.Text(), "0");
  spin.SetEditorEnabled(false);
  form.SetActiveControl(&spin);
  Key(form, Qt::Key_5, "5");
  EXPECT_EQ(spin.Text(), "0");
  Key(form, Qt::Key_Up);
  Key(form, Qt::Key_Up);
  Key(form, Qt::Key_Down);
  EXPECT_EQ(spin.Text(), "1");
  Wheel(form, 40, 20, 120);
  EXPECT_EQ(spin.Text(), "2");
  TRect up = spin.Button().UpRect();
  Click(form, 10 + spin.Button().Left() + up.Left + 3, 10 + spin.Button().Top() + up.Top + 3);
  EXPECT_EQ(spin.Text(), "3");
  EXPECT_EQ(upClicks, 4);  // two keys, the wheel and the click
  EXPECT_GT(spin.checks, 0);
  // A fine wheel steps once its parts make a notch; OnMouseWheelDown may take the step away.
  Wheel(form, 40, 20, -60);
  EXPECT_EQ(spin.Text(), "3");
  Wheel(form, 40, 20, -60);
  EXPECT_EQ(spin.Text(), "2");
  spin.OnMouseWheelDown = [](TObject*, TShiftState, TPoint, bool& handled) { handled = true; };
  Wheel(form, 40, 20, -120);
  EXPECT_EQ(spin.Text(), "2");
  Wheel(form, 40, 20, 240);
  EXPECT_EQ(spin.Text(), "4");
}

TEST_F(XPSpinEditsTest, AReadOnlyEditRefusesTheUpDownsSteps) {
  spin.SetReadOnly(true);
  form.SetActiveControl(&spin);
  Key(form, Qt::Key_Up);
  spin.Button().StepUp();
  EXPECT_EQ(spin.Text(), "0");
  EXPECT_EQ(upClicks, 0);
}

}  // namespace
}  // namespace xp
