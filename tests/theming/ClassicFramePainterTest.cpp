// The classic-look frame drawn from the program's frame images: each image is there at its size, and the
// painter takes the cell of the window's activity and the button's state.
#include "theming/frames/ClassicFramePainter.h"
#include "tests/theming/ProgramIconTestSupport.h"

#include <gtest/gtest.h>

#include "controls/basic/drawing/AlphaImage.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "tests/platform/vcl/GraphicsTestSupport.h"

namespace theming::classic {
namespace {

using vcl::RGB;
using vcl::TColor;

// The images are looked up by name alone, and both dimensions are compared with EXPECT, so one
// wrong image does not hide the others; the name is streamed so that a failure says which one it
// was.
TEST(ClassicFrameImages, ElevenImagesLoadByTheirNamesAtTheirSizes) {
  const struct {
    const char* name;
    int width, height;
  } images[] = {{"FRAMECAPTION", 66, 58},        {"FRAMELEFT", 5, 62},        {"FRAMERIGHT", 5, 62},
                {"FRAMEBOTTOM", 49, 10},         {"CAPTIONBUTTON", 21, 168},  {"CLOSEBUTTON", 21, 168},
                {"CLOSEBUTTONGLYPH", 13, 104},   {"HELPBUTTONGLYPH", 13, 104}, {"MAXBUTTONGLYPH", 13, 104},
                {"MINBUTTONGLYPH", 13, 104},     {"RESTOREBUTTONGLYPH", 13, 104}};
  for (const auto& image : images) {
    xp::TAlphaImage loaded(image.name);
    EXPECT_EQ(loaded.Width(), image.width) << image.name;
    EXPECT_EQ(loaded.Height(), image.height) << image.name;
  }
}

// Paint fills both the layout and the picture, so a test has to call it before it reads either of
// them or uses At. A later call replaces the results of the earlier one, which lets one test
// compare several looks.
class ClassicFramePainter : public quenor::test::GuiTest {
 protected:
  // A 300 x 200 window with a caption font 16 pixels high: band 28, buttons 19 x 19 (glyphs 11 x 11).
  void Paint(bool active, TButtonKind hover) {
    const TClassicFrameMetrics metrics(16);
    // The window stands at the origin, so the layout's coordinates are also pixel positions in the
    // picture. The final false means not maximized, which gives the frame a maximize button
    // instead of a restore button.
    layout = LayoutClassicFrame({vcl::Bounds(0, 0, 300, 200), vcl::bsSizeable,
                                 {vcl::biSystemMenu, vcl::biMinimize, vcl::biMaximize}, false},
                                metrics);
    picture.SetSize(300, 200);
    TClassicFramePaint paint;
    paint.Active = active;
    paint.Caption = "Board Options";
    paint.Hover = hover;
    PaintClassicFrame(picture.Canvas(), layout, metrics, {300, 200}, paint);
  }
  // The position counts from the rectangle's top-left corner. The close button starts at (275, 6)
  // here, so At(*layout.Close, 2, 9) reads the picture's pixel (277, 15).
  TColor At(const vcl::TRect& r, int x, int y) { return picture.Canvas().Pixel(r.Left + x, r.Top + y); }

  TClassicFrameLayout layout;
  vcl::TBitmap picture;
};

// The close faces in the table are those of a hot button in the active row and of a normal one in
// the inactive row, matching the hover that Paint is given. The minimize button is not hovered in
// either, so minFace is the normal face.
TEST_F(ClassicFramePainter, EachPartTakesTheCellOfTheWindowsActivityAndTheButtonsState) {
  const TColor white = RGB(255, 255, 255);
  const struct {
    bool active;
    TColor border, captionTop, closeFace, minFace;
  } looks[] = {
      {true, RGB(0, 84, 227), RGB(76, 135, 235), RGB(232, 126, 96), RGB(44, 112, 238)},
      {false, RGB(122, 150, 223), RGB(161, 181, 232), RGB(174, 117, 133), RGB(83, 131, 231)},
  };
  for (const auto& look : looks) {
    // The close button is hot; in an inactive window it looks as when normal.
    Paint(look.active, look.active ? TButtonKind::bkClose : TButtonKind::bkNone);
    const auto& canvas = picture.Canvas();
    EXPECT_EQ(canvas.Pixel(1, 100), look.border) << look.active;
    EXPECT_EQ(canvas.Pixel(298, 100), look.border);
    EXPECT_EQ(canvas.Pixel(150, 198), look.border);
    EXPECT_EQ(canvas.Pixel(150, 0), look.captionTop);
    // Row 27 is the last of the band's 28 rows, counted from 0.
    EXPECT_EQ(canvas.Pixel(150, 27), look.border) << "the caption ends in the border's colour";
    // The buttons are optional in the layout; the assertion stops the test here before the lines
    // below dereference an empty one.
    ASSERT_TRUE(layout.Close && layout.Min && layout.Max);
    EXPECT_EQ(At(*layout.Close, 0, 0), white) << "a button's edge";
    EXPECT_EQ(At(*layout.Close, 2, 9), look.closeFace);
    // An 11 pixel glyph centred in a 19 pixel button starts at (19 - 11) / 2 = 4 and ends at 14,
    // so these two points are the ends of one diagonal.
    EXPECT_EQ(At(*layout.Close, 4, 4), white) << "the cross from the top-left corner";
    EXPECT_EQ(At(*layout.Close, 14, 14), white) << "to the bottom-right one";
    // Between the upper arms of the cross the face has to show through.
    EXPECT_EQ(At(*layout.Close, 9, 4), look.closeFace);
    EXPECT_EQ(At(*layout.Min, 4, 13), white) << "the minimize bar";
    EXPECT_EQ(At(*layout.Min, 4, 12), look.minFace);
    EXPECT_EQ(At(*layout.Max, 9, 5), white) << "the maximize box's thick top";
    // The middle of the maximize box is hollow and shows the same normal face as the minimize
    // button.
    EXPECT_EQ(At(*layout.Max, 9, 9), look.minFace);
  }
}

TEST_F(ClassicFramePainter, TheSystemMenuShowsTheProgramsIcon) {
  test::RegisterProgramIcon();
  Paint(true, TButtonKind::bkNone);
  ASSERT_TRUE(layout.SystemMenu);
  const vcl::TRect& menu = *layout.SystemMenu;
  int blue = 0;
  // The 2 pixel inset leaves 12 x 12 = 144 pixels of the 16 x 16 icon box.
  for (int y = menu.Top + 2; y < menu.Bottom - 2; ++y)
    for (int x = menu.Left + 2; x < menu.Right - 2; ++x) {
      TColor c = picture.Canvas().Pixel(x, y);
      blue += vcl::GetBValue(c) > vcl::GetRValue(c) + 60 && vcl::GetGValue(c) < 200;
    }
  // A quarter of the whole box is the bound, so more than 64 pixels have to count as blue.
  EXPECT_GT(blue, menu.Width() * menu.Height() / 4);
}

}  // namespace
}  // namespace theming::classic
