// The elevation shield: the stock icon at the small and large icon sizes from Windows Vista on, and the
// bit button showing it in place of a missing glyph, dimmed when disabled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "controls/basic/core/StockIcons.h"
#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/formats/TIcon.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "runtime/files/Images.h"
#include "tests/controls/basic/ControlsTestSupport.h"

namespace xp {
namespace {

using namespace vcl;

class ShieldIconTest : public test::ControlsFormTest {
 protected:
  void TearDown() override {
    SetDensity(96);
    ControlsFormTest::TearDown();
  }
  static void SetDensity(int ppi) {
    Screen().SetPixelsPerInch(ppi);
    rt::ScreenPixelsPerInchProc = [ppi] { return ppi; };
  }
  // What the shield changes of the button's picture: how many pixels, and how far blue rises above red
  // in them at most (the shield's body is a strong blue; dimmed, it is half the face's grey).
  struct Effect {
    int changed = 0, blueness = 0;
  };
  static Effect ShieldEffect(TXPBitBtn& button) {
    TBitmap with, without;
    button.SetShowShieldIcon(true);
    PaintControlToBitmap(button, with);
    button.SetShowShieldIcon(false);
    PaintControlToBitmap(button, without);
    button.SetShowShieldIcon(true);
    Effect effect;
    for (int y = 0; y < with.Height(); ++y)
      for (int x = 0; x < with.Width(); ++x) {
        TColor c = with.Canvas().Pixel(x, y);
        if (c == without.Canvas().Pixel(x, y)) continue;
        ++effect.changed;
        effect.blueness = std::max(effect.blueness, GetBValue(c) - GetRValue(c));
      }
    return effect;
  }
};

TEST_F(ShieldIconTest, StockShieldAtTheIconSizesFromVistaOn) {
  struct Case {
    const char* windows;
    int id, ppi;
    bool large;
    int size;  // 0: none
  } cases[] = {{"6.0", SIID_SHIELD, 96, false, 16}, {"6.0", SIID_SHIELD, 96, true, 32},
               {"10.0", SIID_SHIELD, 192, false, 32}, {"6.0", 3, 96, false, 0}, {"5.1", SIID_SHIELD, 96, false, 0}};
  for (const Case& c : cases) {
    test::PoseAsWindows(c.windows);
    SetDensity(c.ppi);
    std::unique_ptr<TIcon> icon = GetShellStockIcon(c.id, c.large);
    SCOPED_TRACE(testing::Message() << c.windows << " id " << c.id << " at " << c.ppi << " large " << c.large);
    if (!c.size) {
      EXPECT_EQ(icon, nullptr);
      continue;
    }
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Width(), c.size);
    EXPECT_EQ(icon->Height(), c.size);
    // A transparent corner, an opaque middle.
    auto alpha = [&](int x, int y) { return static_cast<const std::uint8_t*>(icon->Image().ScanLine(y))[4 * x + 3]; };
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(c.size / 2, c.size / 2), 255);
  }
}

TEST_F(ShieldIconTest, TheBitButtonShowsTheShieldOnlyInPlaceOfAGlyph) {
  form.SetBounds(0, 0, 200, 60);
  TXPBitBtn button;
  button.SetParent(&form);
  button.SetBounds(10, 10, 110, 30);
  button.SetCaption("&Install");
  EXPECT_EQ(button.Perform(BCM_SETSHIELD, 0, 1), 1);
  EXPECT_TRUE(button.ShowShieldIcon());
  form.Show();
  Effect shown = ShieldEffect(button);
  EXPECT_GT(shown.changed, 100) << "a 16 x 16 shield";
  EXPECT_GT(shown.blueness, 120);

  button.SetEnabled(false);
  Effect dimmed = ShieldEffect(button);
  EXPECT_GT(dimmed.changed, 100);
  EXPECT_LT(dimmed.blueness, 90) << "half transparent over the face";

  button.SetEnabled(true);
  button.SetKind(bkOK);
  EXPECT_EQ(ShieldEffect(button).changed, 0) << "the kind's glyph wins";

  button.SetKind(bkCustom);
  button.Glyph().SetGraphic(nullptr);
  test::PoseAsWindows("5.1");
  EXPECT_EQ(ShieldEffect(button).changed, 0) << "no shield before Vista";

  button.Perform(BCM_SETSHIELD, 0, 0);
  EXPECT_FALSE(button.ShowShieldIcon());
}

}  // namespace
}  // namespace xp
