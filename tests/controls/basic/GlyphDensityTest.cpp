// The radio button's circle and the combo box's drop arrow at the screen's density, also when the density
// changes after the controls were first drawn.
#include <algorithm>

#include "controls/basic/core/XPLook.h"
#include "controls/basic/lists/XPCombo.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "controls/basic/simple/XPUpDown.h"
#include "platform/vcl/forms/TScreen.h"
#include "runtime/files/Images.h"
#include "tests/controls/basic/OffscreenFormTest.h"
#include "tests/platform/vcl/GraphicsTestSupport.h"

namespace xp {
namespace {

using namespace vcl;

class GlyphDensityTest : public test::OffscreenFormTest {
 protected:
  void TearDown() override {
    SetDensity(96);
    UseXPLook = true;
    OffscreenFormTest::TearDown();
  }
  static void SetDensity(int ppi) {
    Screen().SetPixelsPerInch(ppi);
    rt::ScreenPixelsPerInchProc = [ppi] { return ppi; };
  }
  // 0 classic, 1 the own look, 2 visual styles.
  static void SetMode(int mode) {
    test::PoseAsWindows(mode == 1 ? "5.0" : "10.0");
    SetThemeActive(mode != 0);
    UseXPLook = mode == 1;
  }
  // The smallest rectangle around the pixels of exactly this colour.
  static TRect BoundsOf(TCanvas& canvas, const TRect& area, TColor color) {
    TRect bounds{area.Right, area.Bottom, area.Left, area.Top};
    for (int y = area.Top; y < area.Bottom; ++y)
      for (int x = area.Left; x < area.Right; ++x)
        if (canvas.Pixel(x, y) == color)
          bounds = {std::min(bounds.Left, x), std::min(bounds.Top, y), std::max(bounds.Right, x + 1),
                    std::max(bounds.Bottom, y + 1)};
    return bounds.IsEmpty() ? TRect{} : bounds;
  }
};

TEST_F(GlyphDensityTest, TheRadioCircleAndTheDropArrowFollowTheDensity) {
  form.SetBounds(0, 0, 300, 200);
  TXPRadioButton radio;
  radio.SetParent(&form);
  radio.SetBounds(10, 10, 100, 40);
  radio.SetChecked(true);
  TXPComboBox combo;
  combo.SetParent(&form);
  combo.SetBounds(10, 80, 150, 40);
  form.Show();
  const TColor arrowInk = RGB(0x33, 0x33, 0x33);
  struct TCase {
    int Mode, PixelsPerInch;
    int Circle;  // the painted circle's width
    int Arrow;   // the own arrow's width; 0 where the visual style draws the whole button
  };
  // Each density after the other, in both directions, with no call to measure the metrics again.
  for (const TCase& c : {TCase{1, 96, 13, 7}, TCase{1, 192, 26, 14}, TCase{1, 96, 13, 7}, TCase{0, 192, 26, 14},
                         TCase{0, 96, 13, 7}, TCase{2, 192, 26, 0}, TCase{2, 96, 13, 0}}) {
    SCOPED_TRACE(testing::Message() << "mode " << c.Mode << " at " << c.PixelsPerInch);
    // The density first: a change of the look lays the controls out again at the density then in force.
    SetDensity(c.PixelsPerInch);
    SetMode(c.Mode);
    auto image = form.GetFormImage();
    TCanvas& canvas = image->Canvas();
    const TRect radioArea = radio.BoundsRect();
    const TColor background = canvas.Pixel(radioArea.Right - 2, radioArea.Top + 2);
    const TRect circle = quenor::test::InkBounds(canvas, radioArea, background);
    EXPECT_GE(circle.Width(), c.Circle - 1);
    EXPECT_LE(circle.Width(), c.Circle);
    EXPECT_EQ(circle.Width(), circle.Height());
    if (c.Arrow == 0) continue;
    const TRect inCombo = combo.Button().BoundsRect();
    const TRect button = Bounds(combo.Left() + inCombo.Left, combo.Top() + inCombo.Top, inCombo.Width(), inCombo.Height());
    EXPECT_EQ(BoundsOf(canvas, button, arrowInk).Width(), c.Arrow);
  }
}

// The page control's scroll buttons are a horizontal up-down: their arrows grow with the density.
TEST_F(GlyphDensityTest, TheUpDownArrowsFollowTheDensity) {
  form.SetBounds(0, 0, 300, 200);
  TXPUpDown updown;
  updown.SetParent(&form);
  form.Show();
  auto dark = [](TColor c) { return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 0x80; };
  for (int mode : {0, 1})
    for (TUpDownKind kind : {udkHorizontal, udkVertical}) {
      int arrow[2] = {0, 0};
      for (int k : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode << ", kind " << static_cast<int>(kind) << ", x" << k);
        SetMode(mode);
        SetDensity(96 * k);
        updown.SetKind(kind);
        updown.SetBounds(10, 10, (kind == udkHorizontal ? 36 : 18) * k, (kind == udkHorizontal ? 18 : 36) * k);
        auto image = form.GetFormImage();
        TCanvas& canvas = image->Canvas();
        // The first button's dark ink, the frame of the classic button left out.
        const TRect first = Bounds(12, 12, 18 * k - 4, 18 * k - 4);
        TRect ink{first.Right, first.Bottom, first.Left, first.Top};
        for (int y = first.Top; y < first.Bottom; ++y)
          for (int x = first.Left; x < first.Right; ++x)
            if (dark(canvas.Pixel(x, y)))
              ink = {std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x + 1), std::max(ink.Bottom, y + 1)};
        ASSERT_FALSE(ink.IsEmpty());
        arrow[k - 1] = std::max(ink.Width(), ink.Height());
      }
      EXPECT_GE(arrow[1], 2 * arrow[0] - 1) << "mode " << mode << ", kind " << static_cast<int>(kind);
    }
}

}  // namespace
}  // namespace xp
