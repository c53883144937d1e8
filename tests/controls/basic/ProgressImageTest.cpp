/*
 * Checks the progress bar by the pixels it leaves in a rendered form image, with pictures and with
 * plain colours. The fixture places a 100 by 20 bar at the form's origin with position 50, so form
 * coordinates are also bar coordinates. One test changes the bar through its setters, the other
 * through form text.
 */
#include <gtest/gtest.h>

#include "controls/basic/simple/XPProgress.h"
#include "platform/vcl/classes/FormReader.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "tests/controls/basic/ControlsTestSupport.h"
#include "tests/platform/vcl/GraphicsTestSupport.h"

namespace xp {
namespace {

using namespace vcl;
using quenor::test::SolidBitmap;

class ProgressImageTest : public test::ControlsFormTest {
 protected:
  void SetUp() override {
    ControlsFormTest::SetUp();
    form.SetBounds(0, 0, 200, 100);
    bar = &form.NewComponent<TXPProgressBar>();
    bar->SetName("Bar");
    bar->SetParent(&form);
    bar->SetBounds(0, 0, 100, 20);
    bar->SetPosition(50);
  }
  // Renders the whole form anew on each call, so a change to the bar shows at once, and each call
  // also paints the bar.
  TColor At(int x, int y) { return form.GetFormImage()->Canvas().Pixel(x, y); }

  TXPProgressBar* bar = nullptr;
};

// Padding 2: the bar area runs from 2 to 98; chunks are 10 wide (3/5 of 16) with gaps of 2.
TEST_F(ProgressImageTest, TheCustomLookDrawsTheBarImageOverTheBackImage) {
  bar->SetLookAndFeel(xlfCustom);
  bar->SetBackImage(SolidBitmap(10, 10, clGray));
  bar->SetBarImage(SolidBitmap(10, 10, clRed));
  int paints = 0;
  bar->OnPostPaint = [&](TObject* sender) {
    EXPECT_EQ(sender, bar);
    ++paints;
  };
  struct Case {
    int x;
    TColor color;
  };
  // Four chunks for 50 of 100 over 96 pixels: at 2, 14, 26 and 38.
  for (Case c : {Case{3, clRed}, Case{12, clGray}, Case{14, clRed}, Case{47, clRed}, Case{48, clGray},
                 Case{55, clGray}})
    EXPECT_EQ(At(c.x, 10), c.color) << c.x;
  EXPECT_GE(paints, 1);

  // Without gaps, 50 of 100 fills 48 of the 96 pixels. Starting at 2 it ends before 50, so 49 is
  // red and 50 is grey.
  bar->SetSmooth(true);
  for (Case c : {Case{12, clRed}, Case{49, clRed}, Case{50, clGray}}) EXPECT_EQ(At(c.x, 10), c.color) << c.x;

  // Drawing on the owned image shows; without a bar image the colours take over.
  bar->BarImage().Canvas().Brush().SetColor(clBlue);
  bar->BarImage().Canvas().FillRect(Rect(0, 0, 10, 10));
  EXPECT_EQ(At(20, 10), clBlue);
  bar->SetBarImage(nullptr);
  EXPECT_TRUE(bar->BarImage().Empty());
  EXPECT_EQ(At(20, 10), ColorToRGB(clHighlight));

  paints = 0;
  // A single rendering must raise OnPostPaint exactly once, which is why the count was reset just
  // before.
  form.GetFormImage();
  EXPECT_EQ(paints, 1);
}

TEST_F(ProgressImageTest, LayoutsSetThePublishedProperties) {
  ReadFormAsInherited(form, "object Form: TForm\n"
                            "  object Bar: TXPProgressBar\n"
                            "    BarColor = clLime\n"
                            "    LookAndFeel = xlfCustom\n"
                            "    Max = 200\n"
                            "    Position = 150\n"
                            "    Smooth = True\n"
                            "    Step = 5\n"
                            "    State = pbsPaused\n"
                            "  end\n"
                            "end\n");
  EXPECT_EQ(bar->BarColor(), clLime);
  EXPECT_EQ(bar->Max(), 200);
  EXPECT_EQ(bar->Position(), 150);
  EXPECT_EQ(bar->Step(), 5);
  EXPECT_EQ(bar->State(), pbsPaused);
  // 150 of 200 fills 72 of the 96 pixels, from 2 up to 74, so 70 lies inside the bar and 80 beyond
  // it.
  EXPECT_EQ(At(70, 10), clLime);  // three quarters of the bar
  EXPECT_NE(At(80, 10), clLime);
}

}  // namespace
}  // namespace xp
