// Check boxes and radio buttons: value cycles, clicks in code, radio groups, keyboard entry and space.
#include <QKeyEvent>

#include "controls/basic/core/UIAutomation.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "runtime/files/ResourceScale.h"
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

// A strip of `count` square frames of 13 pixels, frame i in the colour FrameColor(i).
TColor FrameColor(int frame) { return static_cast<TColor>(0x204000 + frame * 8); }
std::unique_ptr<TBitmap> FrameStrip(int count) {
  std::vector<TColor> faces;
  for (int i = 0; i < count; ++i) faces.push_back(FrameColor(i));
  return test::CellStrip(13, faces, FrameColor(0));
}

// The frame of the strip that shows in the check cell (at the left, vertically centred); -1 for none.
int ShownFrame(TXPCheckControl& control) {
  TBitmap image;
  PaintControlToBitmap(control, image);
  TColor pixel = image.Canvas().Pixel(6, control.Height() / 2);
  for (int i = 0; i < 18; ++i)
    if (pixel == FrameColor(i)) return i;
  return -1;
}

TEST_F(XPCheckControlsTest, TheCustomLookShowsTheFrameOfValueAndStateFromItsStrip) {
  TXPCheckBox box;
  box.SetBounds(10, 10, 120, 20);
  box.SetParent(&form);
  TXPCheckBox other;
  other.SetBounds(10, 100, 120, 20);
  other.SetParent(&form);
  form.Show();
  other.SetFocus();
  box.SetLookAndFeel(xlfCustom);
  box.SetAllowGrayed(true);
  EXPECT_EQ(ShownFrame(box), -1);  // no image, no glyph

  // Four frames per value: normal, hot, pressed, disabled; the values unchecked, checked, grayed.
  box.SetCheckImage(*FrameStrip(12));
  EXPECT_EQ(ShownFrame(box), 0);
  box.SetState(cbChecked);
  EXPECT_EQ(ShownFrame(box), 4);
  box.Perform(CM_MOUSEENTER);
  EXPECT_EQ(ShownFrame(box), 5);
  box.SetPressed(true);
  EXPECT_EQ(ShownFrame(box), 6);
  box.SetPressed(false);
  box.Perform(CM_MOUSELEAVE);
  box.SetState(cbGrayed);
  box.SetEnabled(false);
  EXPECT_EQ(ShownFrame(box), 11);
  box.SetEnabled(true);

  // Six frames per value add focused and focused-hot.
  box.SetCheckImage(*FrameStrip(18));
  box.SetState(cbChecked);
  box.SetFocus();
  EXPECT_EQ(ShownFrame(box), 6 + 4);
  box.Perform(CM_MOUSEENTER);
  EXPECT_EQ(ShownFrame(box), 6 + 5);
  box.Perform(CM_MOUSELEAVE);

  // A radio button's strip holds two values.
  TXPRadioButton radio;
  radio.SetBounds(10, 40, 120, 20);
  radio.SetParent(&form);
  radio.SetLookAndFeel(xlfCustom);
  radio.SetCheckImage(*FrameStrip(10));  // five per value
  EXPECT_EQ(ShownFrame(radio), 0);
  radio.SetChecked(true);
  EXPECT_EQ(ShownFrame(radio), 5);
  radio.SetFocus();
  EXPECT_EQ(ShownFrame(radio), 5 + 4);
}

// The caption stands a glyph's spacing (3 pixels at the resource scale 1) from the box, in the desktop's
// looks as in the custom one; it stood 5 pixels off in the desktop's.
TEST_F(XPCheckControlsTest, TheCaptionStandsAGlyphSpacingFromTheBox) {
  struct Probe : TXPCheckBox {
    using TXPCheckBox::GetCheckSize;
  };
  for (TXPLookAndFeel look : {xlfNative, xlfCustom}) {
    SCOPED_TRACE(static_cast<int>(look));
    Probe box;
    box.SetBounds(10, 10, 160, 20);
    box.SetParent(&form);
    box.SetCaption("Caption");
    box.SetLookAndFeel(look);
    if (look == xlfCustom) box.SetCheckImage(*FrameStrip(12));
    int textLeft = -1;
    box.OnDrawText = [&](TObject*, TCanvas&, const TRect& rect, std::string_view, TFont&, TColor, TAlignment,
                         TTextLayout, TXPDrawCaptionFlags, TEllipsisPosition) { textLeft = rect.Left; };
    TBitmap image;
    PaintControlToBitmap(box, image);
    EXPECT_EQ(textLeft - box.GetCheckSize().X, 3 * rt::GetResourceScale());
  }
}

TEST_F(XPCheckControlsTest, AutomationTogglesAndReadsTheCheck) {
  TXPCheckBox box;
  box.SetParent(&form);
  box.SetAllowGrayed(true);
  TXPRadioButton radio;
  radio.SetParent(&form);
  int clicks = 0;
  box.OnClick = [&](TObject*) { ++clicks; };
  struct Probe {
    rt::ComPtr<IRawElementProviderSimple> provider;
    int Type() {
      TVariant type;
      provider->GetPropertyValue(UIA_ControlTypePropertyId, type);
      return type.lVal;
    }
    rt::ComPtr<IToggleProvider> Toggle() {
      rt::ComPtr<rt::IInterface> pattern;
      EXPECT_EQ(provider->GetPatternProvider(UIA_TogglePatternId, pattern), rt::S_OK);
      return pattern.As<IToggleProvider>();
    }
    int State() {
      int state = -1;
      Toggle()->get_ToggleState(state);
      return state;
    }
    std::string Value() {
      std::string value;
      provider.As<IValueProvider>()->get_Value(value);
      return value;
    }
  };
  box.Perform(WM_GETOBJECT);
  radio.Perform(WM_GETOBJECT);
  Probe check{UiaProviderOfWindow(box)}, round{UiaProviderOfWindow(radio)};
  ASSERT_TRUE(check.provider && round.provider);
  EXPECT_EQ(check.Type(), UIA_CheckBoxControlTypeId);
  EXPECT_EQ(round.Type(), UIA_RadioButtonControlTypeId);

  // Toggling sets Checked to its opposite: one click, no grayed step in between.
  EXPECT_EQ(check.State(), ToggleState_Off);
  EXPECT_EQ(check.Toggle()->Toggle(), rt::S_OK);
  EXPECT_EQ(box.State(), cbChecked);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(check.State(), ToggleState_On);
  EXPECT_EQ(check.Value(), "Checked");
  box.SetState(cbGrayed);
  EXPECT_EQ(check.State(), ToggleState_Off);
  EXPECT_EQ(check.Value(), "Unchecked");
  EXPECT_EQ(check.provider.As<IValueProvider>()->SetValue("Checked"), rt::S_OK);
  EXPECT_TRUE(box.Checked());
  check.provider.As<IValueProvider>()->SetValue("checked");  // only the exact word checks
  EXPECT_FALSE(box.Checked());

  round.Toggle()->Toggle();
  EXPECT_TRUE(radio.Checked());
  EXPECT_EQ(round.State(), ToggleState_On);
}

}  // namespace
}  // namespace xp
