/*
 * Checks what a canvas paints, pixel by pixel, on small bitmaps filled with one colour. Shapes
 * share a table: a function draws, then a list of probes names pixels and the colours they must
 * have, often on both sides of an edge to catch results that are off by one. The other tests cover
 * pens that combine with the destination, gradients, clipping, saved state, the window origin and
 * change notices. Canvas state builds up in call order, so tests that clip or shift the origin
 * undo that before their final reads.
 */
#include "platform/vcl/graphics/TCanvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/vcl/classes/Exceptions.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "tests/platform/vcl/GraphicsTestSupport.h"

namespace vcl {
namespace {

using quenor::test::InkCount;
using quenor::test::PixelBytes;
using quenor::test::SolidBitmap;

// A pixel to read back once drawing is done. The coordinates equal device pixels because the
// table's cases leave the window origin alone.
struct Probe {
  int x, y;
  TColor color;
};

// One row of the table. The name appears in failure messages next to the probe's position. The
// draw function gets a canvas with its colours already set and may change pen and brush freely,
// since each row has a bitmap of its own.
struct ShapeCase {
  const char* name;
  std::function<void(TCanvas&)> draw;
  std::vector<Probe> probes;
};

// Each case draws on a white 16 x 16 canvas with a black pen and a blue brush.
TEST(TCanvas, ShapesOnAPixelCheckedTable) {
  const ShapeCase cases[] = {
      {"FillRect covers left/top, not right/bottom",
       [](TCanvas& c) { c.FillRect(Rect(2, 3, 6, 8)); },
       {{2, 3, clBlue}, {5, 7, clBlue}, {6, 7, clWhite}, {5, 8, clWhite}, {1, 3, clWhite}}},
      {"Rectangle: outline on its edge pixels, fill inside",
       [](TCanvas& c) { c.Rectangle(2, 2, 8, 8); },
       {{2, 2, clBlack}, {7, 7, clBlack}, {7, 2, clBlack}, {3, 3, clBlue}, {6, 6, clBlue}, {8, 8, clWhite}}},
      {"Rectangle without a pen fills one pixel short",
       [](TCanvas& c) {
         // With a pen the figure covers 2 to 7 both ways. Without one the fill stops at 6, and the
         // row and column where the outline would have been stay white.
         c.Pen().SetStyle(psClear);
         c.Rectangle(2, 2, 8, 8);
       },
       {{2, 2, clBlue}, {6, 6, clBlue}, {7, 7, clWhite}, {7, 2, clWhite}}},
      {"Clear brush keeps the inside",
       [](TCanvas& c) {
         c.Brush().SetStyle(bsClear);
         c.Rectangle(2, 2, 8, 8);
       },
       {{2, 2, clBlack}, {4, 4, clWhite}}},
      {"LineTo leaves out its end point",
       [](TCanvas& c) {
         // The line covers x = 1 to 8. Leaving out the end point lets a following LineTo start
         // there without painting that pixel twice, which matters for pens that XOR.
         c.MoveTo(1, 5);
         c.LineTo(9, 5);
       },
       {{1, 5, clBlack}, {8, 5, clBlack}, {9, 5, clWhite}, {0, 5, clWhite}}},
      {"Diagonal line",
       [](TCanvas& c) {
         c.MoveTo(0, 0);
         c.LineTo(6, 6);
       },
       {{0, 0, clBlack}, {3, 3, clBlack}, {5, 5, clBlack}, {6, 6, clWhite}, {3, 4, clWhite}}},
      {"FrameRect draws only the border in the brush colour",
       [](TCanvas& c) { c.FrameRect(Rect(2, 2, 10, 10)); },
       {{2, 2, clBlue}, {9, 9, clBlue}, {5, 2, clBlue}, {5, 5, clWhite}, {10, 10, clWhite}}},
      {"Ellipse: filled centre, untouched corners",
       [](TCanvas& c) { c.Ellipse(0, 0, 15, 15); },
       {{7, 7, clBlue}, {0, 0, clWhite}, {14, 0, clWhite}, {7, 0, clBlack}, {0, 7, clBlack}}},
      {"RoundRect: rounded corners",
       [](TCanvas& c) { c.RoundRect(0, 0, 15, 15, 8, 8); },
       {{0, 0, clWhite}, {7, 0, clBlack}, {7, 7, clBlue}}},
      {"Polygon: a filled triangle",
       [](TCanvas& c) {
         // The long side runs along x + y = 14, so (3, 3) is inside and (12, 12) is beyond it. The
         // last point is joined back to the first.
         TPoint points[] = {{1, 1}, {13, 1}, {1, 13}};
         c.Polygon(points);
       },
       {{1, 1, clBlack}, {3, 3, clBlue}, {12, 12, clWhite}, {7, 1, clBlack}}},
      {"Polyline is open",
       [](TCanvas& c) {
         // A closed figure would also run from (10, 10) back to (1, 1) through (5, 5). As with
         // LineTo, the final point itself is left out.
         TPoint points[] = {{1, 1}, {10, 1}, {10, 10}};
         c.Polyline(points);
       },
       {{1, 1, clBlack}, {10, 5, clBlack}, {10, 10, clWhite}, {5, 5, clWhite}}},
      {"Pixels set one by one",
       [](TCanvas& c) { c.SetPixel(4, 4, clRed); },
       {{4, 4, clRed}, {5, 4, clWhite}}},
      {"A system colour resolves to its RGB value",
       [](TCanvas& c) {
         // The expected colour comes from GetSysColor, so the case holds whatever value the system
         // colour has.
         c.Brush().SetColor(clBtnFace);
         c.FillRect(Rect(0, 0, 4, 4));
       },
       {{1, 1, GetSysColor(COLOR_BTNFACE)}}},
      {"Horizontal hatch fills every eighth row only",
       [](TCanvas& c) {
         // Rows 0 and 8 carry the hatch lines; rows 1 and 7 lie right beside them and stay white.
         c.Brush().SetStyle(bsHorizontal);
         c.FillRect(Rect(0, 0, 16, 16));
       },
       {{3, 0, clBlue}, {3, 8, clBlue}, {3, 1, clWhite}, {3, 7, clWhite}}},
      {"Wide pen reaches outside the thin outline",
       [](TCanvas& c) {
         // A width of 3 is centred on y = 8 and covers rows 7 to 9.
         c.Pen().SetWidth(3);
         c.MoveTo(2, 8);
         c.LineTo(12, 8);
       },
       {{6, 7, clBlack}, {6, 8, clBlack}, {6, 9, clBlack}, {6, 11, clWhite}}},
      {"Wide pen's round ends reach past the end points",
       [](TCanvas& c) {
         // Unlike a thin line, this one does paint its end point: the default round end reaches
         // about 1.5 pixels further, to x = 13, and back past the start to x = 1.
         c.Pen().SetWidth(3);
         c.MoveTo(2, 8);
         c.LineTo(12, 8);
       },
       {{1, 8, clBlack}, {12, 8, clBlack}, {13, 8, clBlack}}},
      {"Flat ends cover the start and leave out the end point",
       [](TCanvas& c) {
         c.Pen().SetWidth(3);
         // Flat ends bring back the thin-line rule: columns 2 to 11 are painted at full width, 1
         // and 12 are not.
         c.Pen().SetEndCap(pecFlat);
         c.MoveTo(2, 8);
         c.LineTo(12, 8);
       },
       {{2, 7, clBlack}, {2, 9, clBlack}, {11, 7, clBlack}, {11, 9, clBlack}, {1, 8, clWhite}, {12, 8, clWhite}}},
      {"Flat ends of an even width going up",
       [](TCanvas& c) {
         // Drawn upwards, the line starts at y = 12 and leaves out y = 4, so it covers rows 12 to
         // 5. Which end is left out depends on the drawing direction, not on which one is higher.
         c.Pen().SetWidth(2);
         c.Pen().SetEndCap(pecFlat);
         c.MoveTo(5, 12);
         c.LineTo(5, 4);
       },
       {{5, 12, clBlack}, {5, 5, clBlack}, {5, 4, clWhite}, {5, 13, clWhite}, {7, 8, clWhite}, {3, 8, clWhite}}},
      {"Square ends and mitred joins keep sharp corners",
       [](TCanvas& c) {
         // A width of 5 reaches 2 pixels to either side. Square ends carry the start (3, 3) back
         // to x = 1 and the end (11, 11) on to y = 13, and the mitred join fills the corner out to
         // (13, 1).
         c.Pen().SetWidth(5);
         c.Pen().SetEndCap(pecSquare);
         c.Pen().SetJoinStyle(pjsMiter);
         TPoint points[] = {{3, 3}, {11, 3}, {11, 11}};
         c.Polyline(points);
       },
       {{1, 1, clBlack}, {13, 1, clBlack}, {13, 13, clBlack}, {1, 5, clBlack}, {7, 7, clWhite}}},
      {"Round joins cut the outer corner",
       [](TCanvas& c) {
         // The join style stays at its default, round. Seen from the corner point (11, 3), pixel
         // (13, 1) is about 2.8 away, past the radius of 2.5, while (12, 2) is only 1.4 away.
         c.Pen().SetWidth(5);
         TPoint points[] = {{3, 3}, {11, 3}, {11, 11}};
         c.Polyline(points);
       },
       {{13, 1, clWhite}, {12, 2, clBlack}}},
  };
  // A fresh bitmap for each row keeps pen and brush settings from leaking into the next. Only the
  // colours are set here; for the rest the rows rely on the defaults, such as a solid pen one
  // pixel wide.
  for (const ShapeCase& shape : cases) {
    auto bitmap = SolidBitmap(16, 16, clWhite);
    TCanvas& canvas = bitmap->Canvas();
    canvas.Pen().SetColor(clBlack);
    canvas.Brush().SetColor(clBlue);
    shape.draw(canvas);
    for (const Probe& probe : shape.probes)
      EXPECT_EQ(canvas.Pixel(probe.x, probe.y), probe.color) << shape.name << " at " << probe.x << "," << probe.y;
  }
}

TEST(TCanvas, XorPenDrawnTwiceRestoresEveryByte) {
  auto bitmap = SolidBitmap(16, 16, RGB(0x12, 0x34, 0x56));
  TCanvas& canvas = bitmap->Canvas();
  canvas.SetPixel(5, 5, RGB(0xF0, 0x0F, 0xAA));
  canvas.Pen().SetMode(pmXor);
  canvas.Pen().SetColor(RGB(0xFF, 0x80, 0x01));
  // The clear brush limits the change to the outline, so the marked pixel at (5, 5) must not move.
  canvas.Brush().SetStyle(bsClear);
  canvas.Rectangle(2, 2, 12, 12);
  // Corners where two edges meet are changed once, not twice.
  EXPECT_EQ(canvas.Pixel(2, 2), RGB(0x12 ^ 0xFF, 0x34 ^ 0x80, 0x56 ^ 0x01));
  EXPECT_EQ(canvas.Pixel(11, 2), RGB(0x12 ^ 0xFF, 0x34 ^ 0x80, 0x56 ^ 0x01));
  EXPECT_EQ(canvas.Pixel(5, 5), RGB(0xF0, 0x0F, 0xAA));
  // The same outline again undoes the first: 0x12 ^ 0xFF = 0xED, and 0xED ^ 0xFF = 0x12. A corner
  // hit twice in one pass would already have been back at 0x12 above.
  canvas.Rectangle(2, 2, 12, 12);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      ASSERT_EQ(canvas.Pixel(x, y), x == 5 && y == 5 ? RGB(0xF0, 0x0F, 0xAA) : RGB(0x12, 0x34, 0x56)) << x << "," << y;
}

TEST(TCanvas, XorKeepsTheAlphaByteOfA32BitSurface) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf32bit);
  bitmap.SetAlphaFormat(afPremultiplied);
  bitmap.SetSize(4, 4);
  quenor::test::SetPixelBytes(bitmap, 1, 1, {0x10, 0x20, 0x30, 0x40});
  // pmNot inverts what is there, so 0x10 becomes 0xEF, and no pen colour is needed. Only the
  // colour bytes take part; inverting the fourth as well would turn 0x40 into 0xBF and change the
  // pixel's opacity.
  bitmap.Canvas().Pen().SetMode(pmNot);
  bitmap.Canvas().MoveTo(0, 1);
  bitmap.Canvas().LineTo(4, 1);
  EXPECT_EQ(PixelBytes(bitmap, 1, 1), (TBgra{0xEF, 0xDF, 0xCF, 0x40}));
}

TEST(TCanvas, FocusRectangleInvertsEveryOtherBorderPixelAndUndoesItself) {
  auto bitmap = SolidBitmap(12, 12, clWhite);
  TCanvas& canvas = bitmap->Canvas();
  canvas.DrawFocusRect(Rect(1, 1, 11, 11));
  EXPECT_EQ(canvas.Pixel(1, 1), clBlack);
  EXPECT_EQ(canvas.Pixel(2, 1), clWhite);
  EXPECT_EQ(canvas.Pixel(3, 1), clBlack);
  EXPECT_EQ(canvas.Pixel(5, 5), clWhite);
  // The border of a 10 x 10 rectangle has 4 x 10 - 4 = 36 pixels, and every other one makes 18.
  // InkCount gives the number of pixels that differ from white.
  EXPECT_EQ(InkCount(canvas, Rect(0, 0, 12, 12), clWhite), 18);
  canvas.DrawFocusRect(Rect(1, 1, 11, 11));
  EXPECT_EQ(InkCount(canvas, Rect(0, 0, 12, 12), clWhite), 0);
}

TEST(TCanvas, GradientRoundsEachStepHalvesToEven) {
  auto bitmap = SolidBitmap(5, 3, clWhite);
  TCanvas& canvas = bitmap->Canvas();
  // Five columns make four steps, so the first and last columns carry the exact end colours.
  canvas.GradientFill(Rect(0, 0, 5, 3), RGB(0, 0, 0), RGB(10, 255, 2), true);
  // Steps of 10/4 = 2.5: 0, 2.5 -> 2, 5, 7.5 -> 8, 10.
  const int red[] = {0, 2, 5, 8, 10};
  const int green[] = {0, 64, 128, 191, 255};  // 63.75, 127.5 -> 128, 191.25
  for (int x = 0; x < 5; ++x) {
    EXPECT_EQ(GetRValue(canvas.Pixel(x, 1)), red[x]) << x;
    EXPECT_EQ(GetGValue(canvas.Pixel(x, 2)), green[x]) << x;
  }
  // With false the colours run from top to bottom, again with both ends exact.
  canvas.GradientFill(Rect(0, 0, 1, 3), clRed, clBlue, false);
  EXPECT_EQ(canvas.Pixel(0, 0), clRed);
  EXPECT_EQ(canvas.Pixel(0, 2), clBlue);
}

TEST(TCanvas, ClippingLimitsDrawingAndIsSavedWithTheState) {
  auto bitmap = SolidBitmap(20, 20, clWhite);
  TCanvas& canvas = bitmap->Canvas();
  canvas.Brush().SetColor(clRed);
  EXPECT_EQ(canvas.ClipRect(), Rect(0, 0, 20, 20));
  EXPECT_FALSE(canvas.GetClipRgn());

  int saved = canvas.SaveDC();
  // Clipping narrows step by step: first to 5 to 14 both ways, then with a hole at 8 to 9.
  canvas.IntersectClipRect(Rect(5, 5, 15, 15));
  canvas.ExcludeClipRect(Rect(8, 8, 10, 10));
  // ClipRect reports the bounding box, so the hole does not show in it; the region from GetClipRgn
  // has the exact shape.
  EXPECT_EQ(canvas.ClipRect(), Rect(5, 5, 15, 15));
  canvas.FillRect(Rect(0, 0, 20, 20));
  EXPECT_EQ(canvas.Pixel(9, 9), CLR_INVALID);  // reads are clipped too
  ASSERT_TRUE(canvas.GetClipRgn());
  EXPECT_FALSE(canvas.GetClipRgn()->Contains({9, 9}));

  // Restoring brings back the unclipped state but leaves the painted pixels alone. Without it the
  // probes at (4, 4), (9, 9) and (15, 15) would read as CLR_INVALID.
  EXPECT_TRUE(canvas.RestoreDC(saved));
  EXPECT_FALSE(canvas.GetClipRgn());
  EXPECT_EQ(canvas.Pixel(4, 4), clWhite);
  EXPECT_EQ(canvas.Pixel(5, 5), clRed);
  EXPECT_EQ(canvas.Pixel(14, 14), clRed);
  EXPECT_EQ(canvas.Pixel(9, 9), clWhite);
  EXPECT_EQ(canvas.Pixel(15, 15), clWhite);
  EXPECT_FALSE(canvas.RestoreDC(saved));  // already used up
}

TEST(TCanvas, ClipRegionOfAnyShape) {
  auto bitmap = SolidBitmap(20, 20, clWhite);
  TCanvas& canvas = bitmap->Canvas();
  // A disc with a hole at 8 to 11 both ways, a shape that no single rectangle could describe.
  TRegion region = TRegion::Ellipse(Rect(0, 0, 20, 20)) - TRegion::FromRect(Rect(8, 8, 12, 12));
  canvas.SelectClipRgn(&region);
  canvas.Brush().SetColor(clGreen);
  canvas.FillRect(Rect(0, 0, 20, 20));
  // Clipping goes before the reads, since (0, 0) and (10, 10) lie outside the region.
  canvas.SelectClipRgn(nullptr);
  EXPECT_EQ(canvas.Pixel(0, 0), clWhite);
  EXPECT_EQ(canvas.Pixel(10, 2), clGreen);
  EXPECT_EQ(canvas.Pixel(10, 10), clWhite);
}

TEST(TCanvas, WindowOriginShiftsLogicalCoordinates) {
  auto bitmap = SolidBitmap(20, 20, clWhite);
  TCanvas& canvas = bitmap->Canvas();
  canvas.SaveDC();
  // The call returns the previous origin. With (-5, -3), device = logical + (5, 3), so the fill
  // below lands on device pixels (5, 3) to (6, 4).
  EXPECT_EQ(canvas.SetWindowOrg({-5, -3}), TPoint{});
  canvas.Brush().SetColor(clRed);
  canvas.FillRect(Rect(0, 0, 2, 2));
  canvas.IntersectClipRect(Rect(0, 0, 4, 4));  // logical, so device (5, 3)-(9, 7)
  EXPECT_EQ(canvas.ClipRect(), Rect(0, 0, 4, 4));
  // -1 goes back to the most recent SaveDC, undoing origin and clipping together, so the probes
  // below are device coordinates again.
  canvas.RestoreDC(-1);
  EXPECT_EQ(canvas.WindowOrg(), TPoint{});
  EXPECT_EQ(canvas.Pixel(5, 3), clRed);
  EXPECT_EQ(canvas.Pixel(6, 4), clRed);
  EXPECT_EQ(canvas.Pixel(0, 0), clWhite);
}

TEST(TCanvas, DrawingWithoutASurfaceIsRefused) {
  TCanvas canvas;
  EXPECT_FALSE(canvas.HandleAllocated());
  // Drawing throws, while reading a pixel only returns the value that stands for an unreadable
  // one.
  EXPECT_THROW(canvas.FillRect(Rect(0, 0, 1, 1)), EInvalidOperation);
  EXPECT_EQ(canvas.Pixel(0, 0), CLR_INVALID);
}

TEST(TCanvas, ChangesAreAnnounced) {
  auto bitmap = SolidBitmap(4, 4, clWhite);
  int changes = 0;
  // Each of the two calls raises one event, however many pixels it touches: four for FillRect, one
  // for SetPixel.
  bitmap->OnChange = [&](TObject*) { ++changes; };
  bitmap->Canvas().FillRect(Rect(0, 0, 2, 2));
  bitmap->Canvas().SetPixel(3, 3, clRed);
  EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace vcl
