// The button edit's two buttons: where they sit, what their clicks run, their glyphs and faces, and their
// widths after a form is scaled to a higher density.
#include "controls/basic/core/XPLook.h"
#include "controls/basic/edits/XPButtonEdits.h"
#include "controls/basic/lists/XPCombo.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "runtime/files/Images.h"
#include "runtime/files/ResourceScale.h"
#include "tests/controls/basic/OffscreenFormTest.h"

namespace xp {
namespace {

using namespace vcl;

// A button edit whose default actions are counted.
class TCountingButtonEdit : public TXPCustomButtonEdit {
 public:
  // How often each button's own action ran; a click that has an event handler must leave these
  // alone.
  int firstDefaults = 0, secondDefaults = 0;
  // Buttons that paint nothing leave the edit's own fill of their area to see.
  bool paintButtons = true;
  // With painting switched off, the base class is not called, so a pixel read inside the button
  // shows what the edit filled there.
  void DrawEditButton(TXPEditButton& button) override {
    if (paintButtons) TXPCustomButtonEdit::DrawEditButton(button);
  }

 protected:
  void ButtonClick() override { ++firstDefaults; }
  void Button2Click() override { ++secondDefaults; }
  // No glyph: the faces under it show whole.
  TBitmap& GetDefaultGlyph() override { return noGlyph_; }

 private:
  // Never given a size or an image; GetDefaultGlyph hands out a reference to it, so it has to live
  // as long as the edit.
  TBitmap noGlyph_;
};

// Two cells side by side (enabled, disabled), each a face square inside a ring of the key colour that
// the bottom-left pixel gives.
std::unique_ptr<TBitmap> GlyphStrip(TColor enabled, TColor disabled) {
  // Each cell is 8 x 8 with its face on pixels 2 to 5, so the middle of a centred cell falls on
  // the face. The ring also covers pixel (0, 7), the bottom-left one that serves as the key.
  auto strip = std::make_unique<TBitmap>();
  strip->SetPixelFormat(pf24bit);
  strip->SetSize(16, 8);
  TCanvas& canvas = strip->Canvas();
  canvas.Brush().SetColor(clFuchsia);
  canvas.FillRect(Rect(0, 0, 16, 8));
  canvas.Brush().SetColor(enabled);
  canvas.FillRect(Rect(2, 2, 6, 6));
  canvas.Brush().SetColor(disabled);
  canvas.FillRect(Rect(10, 2, 14, 6));
  return strip;
}

// Two edits on a shown form: the tests work on the first, and the second is there to take the
// focus away from it.
class XPButtonEditTest : public test::OffscreenFormTest {
 protected:
  void SetUp() override {
    OffscreenFormTest::SetUp();
    form.SetBounds(0, 0, 400, 120);
    edit.SetBounds(10, 10, 200, 24);
    edit.SetParent(&form);
    other.SetBounds(10, 60, 200, 24);
    other.SetParent(&form);
    form.Show();
  }
  void TearDown() override {
    SetDensity(96);
    OffscreenFormTest::TearDown();
    // The look flag and the colours worked out from it are shared by all controls, so a test that
    // called SetMode would affect later ones. UpdateXPColors comes after the flag, since the
    // colours follow it.
    UseXPLook = true;
    UpdateXPColors();
  }
  static void SetDensity(int ppi) {
    // The density is held in two places, the screen and the resource scale's callback, and both
    // must agree. The callback copies ppi, so it stays valid after this function returns.
    Screen().SetPixelsPerInch(ppi);
    rt::ScreenPixelsPerInchProc = [ppi] { return ppi; };
  }
  // 0 classic, 1 the own look, 2 visual styles.
  static void SetMode(int mode) {
    // Mode 1 keeps the theme switched on, as mode 2 does; the posed system and UseXPLook set it
    // apart. The colours are updated last, when all three settings are in place.
    test::PoseAsWindows(mode == 1 ? "5.0" : "10.0");
    SetThemeActive(mode != 0);
    UseXPLook = mode == 1;
    UpdateXPColors();
  }
  void ClickOn(TXPEditButton& button) {
    // The button's bounds are in the edit's coordinates, while Click takes the form's, so the
    // edit's position is added.
    TRect at = button.BoundsRect();
    Click(form, edit.Left() + (at.Left + at.Right) / 2, edit.Top() + (at.Top + at.Bottom) / 2);
  }
  TColor Pixel(TXPEditButton& button, int dx = 0, int dy = 0) {
    TBitmap image;
    // Each call paints the edit anew, so the pixel reflects the state at that moment. The offsets
    // count from the middle of the button.
    PaintControlToBitmap(edit, image);
    TRect at = button.BoundsRect();
    return image.Canvas().Pixel((at.Left + at.Right) / 2 + dx, (at.Top + at.Bottom) / 2 + dy);
  }

  TCountingButtonEdit edit;
  TCountingButtonEdit other;
};

TEST_F(XPButtonEditTest, TheSecondButtonSitsRightMostAndClicksItsEventOrDefault) {
  // Taken while only the first button shows, as the measure for how much room the second one takes
  // and gives back.
  const int textRight = edit.GetTextRect().Right;
  edit.SetShowButton2(true);
  TRect first = edit.Button().BoundsRect(), second = edit.Button2().BoundsRect();
  EXPECT_TRUE(edit.Button2().Visible());
  EXPECT_EQ(second.Left, first.Right);
  EXPECT_EQ(edit.GetTextRect().Right, textRight - second.Width());

  ClickOn(edit.Button2());
  ClickOn(edit.Button());
  EXPECT_EQ(edit.secondDefaults, 1);
  EXPECT_EQ(edit.firstDefaults, 1);
  // From here on both buttons have handlers. A handler replaces the default action, so the
  // counters must stay at 1.
  std::vector<std::string> events;
  edit.OnButtonClick = [&](TObject*) { events.push_back("first"); };
  edit.OnButton2Click = [&](TObject*) { events.push_back("second"); };
  ClickOn(edit.Button2());
  ClickOn(edit.Button());
  EXPECT_EQ(events, (std::vector<std::string>{"second", "first"}));
  EXPECT_EQ(edit.secondDefaults, 1);

  edit.SetEnabled(false);
  EXPECT_FALSE(edit.Button().Enabled());
  EXPECT_FALSE(edit.Button2().Enabled());
  edit.SetEnabled(true);
  EXPECT_TRUE(edit.Button2().Enabled());

  edit.SetShowButton2(false);
  EXPECT_FALSE(edit.Button2().Visible());
  EXPECT_EQ(edit.GetTextRect().Right, textRight);
}

TEST_F(XPButtonEditTest, TheFirstButtonMovesToTheLeftEndAndTheTextFollows) {
  edit.SetShowButton2(true);
  const TRect text = edit.GetTextRect();
  // Only the first button changes ends; the second stays at the right, and the text has to fit
  // between the two.
  edit.SetButtonAlignment(taLeftJustify);
  TRect first = edit.Button().BoundsRect(), second = edit.Button2().BoundsRect();
  EXPECT_LT(first.Left, 5);
  EXPECT_GT(second.Left, edit.ClientWidth() / 2);
  EXPECT_GE(edit.GetTextRect().Left, first.Right);
  EXPECT_LE(edit.GetTextRect().Right, second.Left);
  ClickOn(edit.Button());
  EXPECT_EQ(edit.firstDefaults, 1);
  EXPECT_EQ(edit.secondDefaults, 0);

  // Going back must restore the very same rectangles, with no drift from the round trip.
  edit.SetButtonAlignment(taRightJustify);
  EXPECT_EQ(edit.GetTextRect(), text);
  EXPECT_EQ(edit.Button2().BoundsRect(), second);
}

TEST_F(XPButtonEditTest, TheSecondButtonShowsItsImageElseTheEllipsis) {
  edit.SetShowButton2(true);
  // The ellipsis: its first colour that is not the key shows in the button.
  TBitmap& ellipsis = TXPEditResourceManager::EllipsisGlyph();
  ASSERT_FALSE(ellipsis.Empty());
  const TColor key = ellipsis.Canvas().Pixel(0, ellipsis.Height() - 1);
  TColor dot = key;
  // Only the left half, the enabled cell, is searched. Both loops stop at the first pixel that
  // differs from the key.
  for (int y = 0; y < ellipsis.Height() && dot == key; ++y)
    for (int x = 0; x < ellipsis.Width() / 2 && dot == key; ++x) dot = ellipsis.Canvas().Pixel(x, y);
  ASSERT_NE(dot, key);
  TBitmap image;
  PaintControlToBitmap(edit, image);
  const TRect at = edit.Button2().BoundsRect();
  bool seen = false;
  // The glyph's exact place is not assumed: one pixel of its colour anywhere within the button is
  // enough.
  for (int y = at.Top; y < at.Bottom && !seen; ++y)
    for (int x = at.Left; x < at.Right && !seen; ++x) seen = image.Canvas().Pixel(x, y) == dot;
  EXPECT_TRUE(seen);

  // An image of its own: its enabled cell, its disabled cell when the edit is disabled.
  edit.SetStretchButtonImage(false);
  // With stretching off, the 8 x 8 cell keeps its size, and the middle of the button shows the
  // cell's face: lime from the left cell, red from the right one.
  edit.SetButton2Image(*GlyphStrip(clLime, clRed));
  EXPECT_EQ(Pixel(edit.Button2()), clLime);
  edit.SetEnabled(false);
  EXPECT_EQ(Pixel(edit.Button2()), clRed);
}

TEST_F(XPButtonEditTest, TheCustomLookFillsAHotOrPressedButtonWithTheHotColour) {
  edit.SetLookAndFeel(xlfCustom);
  edit.SetColor(clWhite);
  edit.SetShowButton2(true);
  struct Case {
    TColor hotColor;
    TColor normal, hot;
  };
  // clDefault as the hot colour means no hot fill, so the button keeps the edit's white; yellow
  // must show both when hot and when pressed.
  for (const Case& c : {Case{clDefault, clWhite, clWhite}, Case{clYellow, clWhite, clYellow}}) {
    edit.SetHotColor(c.hotColor);
    for (TXPEditButton* button : {&edit.Button(), &edit.Button2()}) {
      // Away from the middle, where a glyph may lie.
      const int dx = -button->Width() / 2 + 3;
      // The offset lands near the left edge: for a button 19 wide, dx is -9 + 3 = -6, which is 3
      // pixels in from the left.
      EXPECT_EQ(Pixel(*button, dx, 0), c.normal);
      button->Perform(CM_MOUSEENTER);
      EXPECT_EQ(Pixel(*button, dx, 0), c.hot);
      TRect at = button->BoundsRect();
      // The mouse is pressed first and only then leaves, so the fill read afterwards can come from
      // the pressed state alone.
      Mouse(form, QEvent::MouseButtonPress, edit.Left() + at.Left + 4, edit.Top() + at.Top + at.Height() / 2, Qt::LeftButton);
      button->Perform(CM_MOUSELEAVE);
      EXPECT_EQ(Pixel(*button, dx, 0), c.hot) << "pressed";
      // Ends the press, so that the next button and the next case start from rest.
      Mouse(form, QEvent::MouseButtonRelease, 0, 0, Qt::NoButton);
    }
  }
}

TEST_F(XPButtonEditTest, ATransparentEditShowsItsButtonsOnlyWhileFocusedOrHot) {
  edit.SetShowButton2(true);
  // Visibility is brought up to date during painting, so it is read only after a paint; reading
  // the flags directly could give the earlier state.
  auto shown = [&] {
    TBitmap image;
    PaintControlToBitmap(edit, image);  // a transparent edit sees to its buttons when it paints
    return std::pair{edit.Button().Visible(), edit.Button2().Visible()};
  };
  const std::pair both{true, true}, none{false, false};
  EXPECT_EQ(shown(), both) << "opaque";
  edit.SetTransparent(true);
  EXPECT_EQ(shown(), none) << "at rest";
  EXPECT_TRUE(edit.Button().ControlStyle().Contains(csNoDesignVisible));

  edit.Perform(CM_MOUSEENTER);
  EXPECT_EQ(edit.Button().Visible(), true) << "hot";
  EXPECT_FALSE(edit.Button().ControlStyle().Contains(csNoDesignVisible));
  // Still right-most after showing again.
  EXPECT_EQ(edit.Button2().Left(), edit.Button().Left() + edit.Button().Width());
  // The second button is entered before the edit is left, as when the pointer moves from one to
  // the other. Only the button under the mouse then stays visible.
  edit.Button2().Perform(CM_MOUSEENTER);
  edit.Perform(CM_MOUSELEAVE);
  EXPECT_EQ(shown(), std::pair(false, true)) << "mouse on the second button";
  edit.Button2().Perform(CM_MOUSELEAVE);
  EXPECT_EQ(shown(), none) << "mouse gone";

  edit.SetFocus();
  EXPECT_EQ(shown(), both) << "focused";
  // Focus alone does not show a button: ShowButton has to be set too.
  edit.SetShowButton(false);
  EXPECT_EQ(shown(), std::pair(false, true)) << "a button not asked for stays hidden";
  edit.SetShowButton(true);
  other.SetFocus();
  EXPECT_EQ(shown(), none) << "focus gone";

  edit.SetTransparent(false);
  EXPECT_EQ(shown(), both) << "opaque again";
}

TEST_F(XPButtonEditTest, TheButtonAreaIsFilledByModeStateAndOwnColour) {
  // The buttons paint nothing here, so the middle of the button shows the edit's own fill.
  edit.paintButtons = false;
  edit.SetColor(clYellow);
  struct Case {
    int mode;
    bool readOnly, enabled, useColor;
    TColor expected;  // resolved after the mode is set
    const char* name;
  };
  const TColor window = 0xFFFFFF, light = 0xEDF1F1;  // the own look's colours
  // In the own look, read-only and disabled edits get the light colour. The edit's own yellow wins
  // over read-only but not over disabled. In classic mode, neither state changes the fill.
  for (const Case& c : {Case{1, false, true, false, window, "enabled"},
                        Case{1, true, true, false, light, "read-only"},
                        Case{1, false, false, false, light, "disabled"},
                        Case{1, true, true, true, clYellow, "own colour"},
                        Case{1, false, false, true, light, "own colour, disabled"},
                        Case{0, true, true, false, clNone, "classic read-only"},
                        Case{0, false, false, false, clNone, "classic disabled"}}) {
    SetMode(c.mode);
    edit.SetReadOnly(c.readOnly);
    edit.SetEnabled(c.enabled);
    edit.SetUseColor(c.useColor);
    // clNone marks the cases whose colour is looked up here, after SetMode has updated the
    // colours; putting it in the table would fix the value from before.
    const TColor expected = c.expected == clNone ? ColorToRGB(XPWindowColor) : c.expected;
    EXPECT_EQ(Pixel(edit.Button()), expected) << c.name;
  }
}

TEST_F(XPButtonEditTest, TheDropDownGlyphIsACopy) {
  auto glyph = GlyphStrip(clLime, clRed);
  edit.SetDropDownGlyph(*glyph);
  // Shrinking the source afterwards shows whether the edit kept its own bitmap: a shared one would
  // now report a width of 1.
  glyph->SetSize(1, 1);
  EXPECT_EQ(edit.DropDownGlyph().Width(), 16);
}

// A form laid out at 96 ppi and scaled to 192: the buttons are as wide as the new density makes them.
TEST_F(XPButtonEditTest, ScalingAFormKeepsTheButtonsAtTheWidthOfTheNewDensity) {
  // Set before any control is made, so that the new controls take their widths at 192 ppi;
  // TearDown puts 96 back.
  SetDensity(192);
  ASSERT_EQ(rt::GetResourceScale(), 2);
  // Has no parent and is not scaled, so its button gives the plain width for this density.
  TCountingButtonEdit fresh;
  TForm page;
  page.SetBounds(0, 0, 300, 100);
  TCountingButtonEdit plain;
  plain.SetParent(&page);
  plain.SetShowButton2(true);
  TXPComboBox combo;
  combo.SetParent(&page);
  TCountingButtonEdit custom;
  custom.SetLookAndFeel(xlfCustom);
  custom.ButtonImage().Assign(*test::CellStrip(12, {clLime}, clGray));
  custom.SetParent(&page);
  // Scales the page and its children by 192 / 96 = 2. The buttons were already made for 192, so
  // doubling their widths again would give twice the width of the fresh one.
  page.ChangeScale(192, 96);
  EXPECT_EQ(plain.Button().Width(), fresh.Button().Width());
  EXPECT_EQ(plain.Button2().Width(), fresh.Button().Width());
  EXPECT_EQ(combo.Button().Width(), fresh.Button().Width());
  // The width follows the image: its 12-pixel cell is not scaled, and the margin is added on both
  // sides.
  EXPECT_EQ(custom.Button().Width(), 12 + 2 * custom.GlyphMargin());
  // Has no image to go by, so its width comes from the density: 19 * 192 / 96 = 38.
  EXPECT_EQ(custom.Button2().Width(), 38);  // 19 at 96 ppi
}

}  // namespace
}  // namespace xp
