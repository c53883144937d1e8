// The rounded panel border as a path, and the anti-aliased stroke that draws it.
#include <gtest/gtest.h>

#include "controls/basic/simple/XPPanelBorder.h"
#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace xp {
namespace {

using Kind = vcl::TSmoothPath::TSegmentKind;

TEST(XPPanelBorder, ArcsAndLinesBySidesShown) {
  struct Case {
    TXPPanelSides sides;
    int arcs, lines;
    bool closed;
  } cases[] = {
      {{true, true, true, true}, 4, 4, true},
      {{true, false, false, true}, 1, 2, false},
      {{true, true, false, false}, 1, 2, false},
      {{true, false, true, false}, 0, 2, false},
      {{false, false, false, false}, 0, 0, false},
  };
  for (const auto& test : cases) {
    vcl::TSmoothPath path = XPPanelBorderPath(vcl::Rect(0, 0, 100, 50), 10, test.sides);
    EXPECT_EQ(path.Count(Kind::Arc), test.arcs);
    EXPECT_EQ(path.Count(Kind::Line), test.lines);
    EXPECT_EQ(path.Closed(), test.closed);
  }
  // Top and left: the left side leads into the top-left arc, one piece.
  vcl::TSmoothPath path = XPPanelBorderPath(vcl::Rect(0, 0, 100, 50), 10, {true, false, false, true});
  ASSERT_EQ(path.Segments().size(), 3u);
  EXPECT_EQ(path.Segments()[0].kind, Kind::Line);
  EXPECT_EQ(path.Segments()[0].from, (vcl::TPoint{0, 39}));
  EXPECT_EQ(path.Segments()[1].kind, Kind::Arc);
  EXPECT_EQ(path.Segments()[1].startAngle, 180);
  EXPECT_FALSE(path.Segments()[1].newFigure);
  EXPECT_EQ(path.Segments()[2].to, (vcl::TPoint{89, 0}));
}

TEST(XPPanelBorder, TheStrokeIsSmoothAndLeavesGapsOpen) {
  vcl::EnsureGuiApplication();
  vcl::TBitmap bitmap(60, 40);
  bitmap.Canvas().Brush().SetColor(vcl::clWhite);
  bitmap.Canvas().FillRect(vcl::Rect(0, 0, 60, 40));
  vcl::TSmoothPath path = XPPanelBorderPath(vcl::Rect(0, 0, 60, 40), 12, {true, false, false, true});
  vcl::DrawSmoothPath(bitmap.Canvas(), path, vcl::MakeArgb(255, 0, 0, 0), 1);
  EXPECT_EQ(bitmap.Canvas().Pixel(30, 0), vcl::clBlack);  // the top side
  EXPECT_EQ(bitmap.Canvas().Pixel(0, 20), vcl::clBlack);  // the left side
  EXPECT_EQ(bitmap.Canvas().Pixel(0, 0), vcl::clWhite);   // the corner is rounded off
  // Somewhere on the arc a pixel is only partly covered.
  bool blended = false;
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 6; ++y) {
      vcl::TColor c = bitmap.Canvas().Pixel(x, y);
      blended |= c != vcl::clWhite && c != vcl::clBlack;
    }
  EXPECT_TRUE(blended);
  // Nothing joins the ends of the open outline across the panel.
  EXPECT_EQ(bitmap.Canvas().Pixel(30, 20), vcl::clWhite);
  EXPECT_EQ(bitmap.Canvas().Pixel(59, 39), vcl::clWhite);
}

}  // namespace
}  // namespace xp
