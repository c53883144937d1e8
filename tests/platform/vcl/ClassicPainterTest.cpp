/*
 * Paints classic edges, buttons and check boxes onto small solid bitmaps and compares single
 * pixels with the expected system colours. Each table row gets a fresh bitmap, so no case sees
 * another's drawing. The adjusting flags are tested separately, because they change the caller's
 * rectangle, and the check box strip is loaded ready-made and probed cell by cell.
 */
#include <gtest/gtest.h>

#include "platform/vcl/controls/ClassicPainter.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "tests/platform/vcl/GraphicsTestSupport.h"

namespace vcl {
namespace {

using quenor::test::SolidBitmap;

class ClassicPainterTest : public quenor::test::GuiTest {};

// Pixels read back are plain RGB values, so a system colour code must be resolved before the two
// can be compared.
TColor C(TColor system) { return ColorToRGB(system); }

TEST_F(ClassicPainterTest, EdgePixels) {
  struct Probe {
    int x, y;
    TColor color;
  };
  struct Case {
    const char* name;
    unsigned edge, flags;
    std::vector<Probe> probes;
  };
  const TColor white = 0xFFFFFF;
  // On a 6 by 6 bitmap the outer ring lies at 0 and 5, the inner ring at 1 and 4, and the middle
  // at 2 and 3. The middle stays white unless BF_MIDDLE fills it. BF_SOFT swaps the two light
  // colours at the top left, and BDR_SUNKENOUTER draws the outer ring alone, so 1,1 stays white
  // there.
  const Case cases[] = {
      {"raised", EDGE_RAISED, BF_RECT,
       {{0, 0, C(cl3DLight)}, {5, 0, C(cl3DDkShadow)}, {0, 5, C(cl3DDkShadow)}, {1, 1, C(clBtnHighlight)},
        {4, 2, C(clBtnShadow)}, {2, 4, C(clBtnShadow)}, {2, 2, white}}},
      {"raised soft middle", EDGE_RAISED, BF_RECT | BF_SOFT | BF_MIDDLE,
       {{0, 0, C(clBtnHighlight)}, {1, 1, C(cl3DLight)}, {2, 2, C(clBtnFace)}, {3, 3, C(clBtnFace)}}},
      {"sunken", EDGE_SUNKEN, BF_RECT,
       {{0, 0, C(clBtnShadow)}, {5, 5, C(clBtnHighlight)}, {1, 1, C(cl3DDkShadow)}, {4, 4, C(cl3DLight)}}},
      {"sunken outer, top and left", BDR_SUNKENOUTER, BF_TOPLEFT,
       {{0, 0, C(clBtnShadow)}, {3, 0, C(clBtnShadow)}, {0, 3, C(clBtnShadow)}, {5, 5, white}, {1, 1, white}}},
      {"flat", EDGE_RAISED, BF_RECT | BF_FLAT, {{0, 0, C(clBtnShadow)}, {5, 5, C(clBtnShadow)}, {1, 1, C(clBtnFace)}}},
  };
  for (const auto& c : cases) {
    auto bitmap = SolidBitmap(6, 6, white);
    TRect r = Rect(0, 0, 6, 6);
    DrawEdge(bitmap->Canvas().Handle(), r, c.edge, c.flags);
    EXPECT_EQ(r, Rect(0, 0, 6, 6)) << c.name;  // no BF_ADJUST
    for (const auto& p : c.probes) EXPECT_EQ(bitmap->Canvas().Pixel(p.x, p.y), p.color) << c.name << " " << p.x << "," << p.y;
  }
  auto bitmap = SolidBitmap(6, 6, white);
  TRect r = Rect(0, 0, 6, 6);
  DrawEdge(bitmap->Canvas().Handle(), r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  // Each of the two rings takes a pixel from every side, so 0..6 shrinks to 2..4.
  EXPECT_EQ(r, Rect(2, 2, 4, 4));
}

TEST_F(ClassicPainterTest, FrameControlPixels) {
  struct Case {
    const char* name;
    unsigned type, state;
    int x, y;
    TColor color;
  };
  // The check box probes fit a 13 pixel box centred in 19: (19 - 13) / 2 = 3, so its frame starts
  // at 3,3. The tick's pixel 9,10 is then 6,7 within the box, the same spot the strip test probes.
  const Case cases[] = {
      {"push", DFC_BUTTON, DFCS_BUTTONPUSH, 0, 0, C(clBtnHighlight)},
      {"push face", DFC_BUTTON, DFCS_BUTTONPUSH, 8, 8, C(clBtnFace)},
      {"push pressed", DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED, 0, 0, C(clBtnShadow)},
      {"check box inside", DFC_BUTTON, DFCS_BUTTONCHECK, 9, 9, C(clWindow)},
      {"check box frame", DFC_BUTTON, DFCS_BUTTONCHECK, 3, 3, C(clBtnShadow)},
      {"checked", DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED, 9, 10, C(clWindowText)},
      {"checked inactive", DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE, 9, 10, C(clGrayText)},
      {"unchecked inactive", DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_INACTIVE, 6, 6, C(clBtnFace)},
      {"radio checked", DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED, 9, 9, C(clWindowText)},
      {"scroll arrow", DFC_SCROLL, DFCS_SCROLLDOWN, 9, 9, C(clBtnText)},
      {"scroll arrow inactive", DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_INACTIVE, 9, 9, C(clBtnShadow)},
  };
  for (const auto& c : cases) {
    // A pixel the painter leaves alone stays green.
    auto bitmap = SolidBitmap(19, 19, 0x00FF00);
    TRect r = Rect(0, 0, 19, 19);
    EXPECT_TRUE(DrawFrameControl(bitmap->Canvas().Handle(), r, c.type, c.state)) << c.name;
    EXPECT_EQ(bitmap->Canvas().Pixel(c.x, c.y), c.color) << c.name;
  }
  auto bitmap = SolidBitmap(19, 19, 0);
  TRect r = Rect(0, 0, 19, 19);
  DrawFrameControl(bitmap->Canvas().Handle(), r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT);
  // The push button's border is two pixels wide on each side, leaving 2..17 of 0..19.
  EXPECT_EQ(r, Rect(2, 2, 17, 17));
}

TEST_F(ClassicPainterTest, CheckBoxStripHoldsFourStatesOfThreeKinds) {
  struct Case {
    const char* name;
    int column, row, x, y;
    TColor color;
  };
  // Columns hold unchecked, checked, pushed, and pushed and checked; rows hold check box, radio
  // button and third state. Cells are 13 pixels square, so the checked radio button at column 1,
  // row 1 is probed at 13 + 6 = 19 both ways.
  const Case cases[] = {
      {"check box", 0, 0, 6, 7, C(clWindow)},
      {"checked", 1, 0, 6, 7, C(clWindowText)},
      {"pushed", 2, 0, 6, 7, C(clBtnFace)},
      {"pushed and checked", 3, 0, 6, 7, C(clWindowText)},
      {"check box frame", 0, 0, 0, 0, C(clBtnShadow)},
      {"radio button", 0, 1, 6, 6, C(clWindow)},
      {"radio checked", 1, 1, 6, 6, C(clWindowText)},
      {"third state checked", 1, 2, 6, 7, C(clGrayText)},
  };
  std::unique_ptr<TBitmap> strip = LoadSystemBitmap(OBM_CHECKBOXES);
  ASSERT_TRUE(strip);
  // Four columns of 13 make 52, and three rows of 13 make 39.
  EXPECT_EQ(strip->Width(), 52);
  EXPECT_EQ(strip->Height(), 39);
  for (const auto& c : cases)
    EXPECT_EQ(strip->Canvas().Pixel(c.column * 13 + c.x, c.row * 13 + c.y), c.color) << c.name;
  // An unknown bitmap number gives null, not an exception.
  EXPECT_EQ(LoadSystemBitmap(1), nullptr);
}

}  // namespace
}  // namespace vcl
