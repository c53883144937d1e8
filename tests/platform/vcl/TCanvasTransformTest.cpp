// World transforms, HALFTONE stretching and pattern brushes on the canvas, checked by pixels.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "platform/vcl/graphics/DeviceContext.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "tests/platform/vcl/GraphicsTestSupport.h"

namespace vcl {
namespace {

using quenor::test::GuiTest;
using quenor::test::InkBounds;
using quenor::test::SolidBitmap;

// The test surface is square, so a quarter turn about it lands on the same surface.
constexpr int kSide = 24;

// Where a logical pixel lands, worked out by hand for each matrix.
using PixelMap = std::function<TPoint(int x, int y)>;

// Pairs a matrix with the pixel mapping expected from it. The mapping is written out separately,
// so a wrong matrix calculation in the canvas cannot hide in the expected result.
struct TransformCase {
  const char* name;
  // In the order eM11, eM12, eM21, eM22, eDx, eDy: x' = x * eM11 + y * eM21 + eDx and y' = x *
  // eM12 + y * eM22 + eDy.
  XFORM transform;
  PixelMap map;
};

// The matrices move edges while the maps move whole pixels, hence the - 1. Mirroring sends the
// edges 0 and 1 of the first pixel to 24 and 23, so pixel 0 lands on pixel 23. The last case also
// pushes some pixels off the surface: column 0 goes to row -1 and row 23 to column 24.
const TransformCase kTransforms[] = {
    {"mirror left-right", {-1, 0, 0, 1, kSide, 0}, [](int x, int y) { return TPoint{kSide - 1 - x, y}; }},
    {"mirror top-bottom", {1, 0, 0, -1, 0, kSide}, [](int x, int y) { return TPoint{x, kSide - 1 - y}; }},
    {"counter-clockwise", {0, -1, 1, 0, 0, kSide}, [](int x, int y) { return TPoint{y, kSide - 1 - x}; }},
    {"clockwise", {0, 1, -1, 0, kSide, 0}, [](int x, int y) { return TPoint{kSide - 1 - y, x}; }},
    {"half turn", {-1, 0, 0, -1, kSide, kSide}, [](int x, int y) { return TPoint{kSide - 1 - x, kSide - 1 - y}; }},
    {"turn and shift", {0, 1, 1, 0, 1, -1}, [](int x, int y) { return TPoint{y + 1, x - 1}; }},
};

// An asymmetric source for copies.
std::unique_ptr<TBitmap> Arrow() {
  // Red at the top left and blue at the bottom right make a mirrored or turned copy differ from an
  // upright one.
  auto bitmap = SolidBitmap(5, 3, clYellow);
  bitmap->Canvas().SetPixel(0, 0, clRed);
  bitmap->Canvas().SetPixel(4, 2, clBlue);
  return bitmap;
}

// Something of every kind of drawing, none of it symmetric.
void DrawScene(TCanvas& canvas, TBitmap& arrow) {
  // Leaves the brush, pen and font changed, so each call gets a fresh bitmap and starts from the
  // same state.
  canvas.Brush().SetColor(clLime);
  canvas.FillRect(Rect(1, 2, 7, 5));
  canvas.Pen().SetColor(clNavy);
  canvas.MoveTo(2, 8);
  canvas.LineTo(12, 14);
  canvas.Brush().SetColor(clAqua);
  canvas.Rectangle(14, 1, 20, 4);
  canvas.BitBlt(15, 16, 5, 3, &arrow.Canvas(), 0, 0, SRCCOPY);
  // Clear, so that the text is drawn without a filled cell that would cover the line beneath it.
  canvas.Brush().SetStyle(bsClear);
  canvas.Font().SetColor(clMaroon);
  canvas.Font().SetHeight(-11);
  canvas.TextOut(1, 9, "Fy");
  // Drawn last and apart from the rest, because the test reads this very pixel back through the
  // transform.
  canvas.SetPixel(22, 22, clFuchsia);
}

class TCanvasTransform : public GuiTest {};

TEST_F(TCanvasTransform, QuarterTurnsAndMirrorsMoveEveryPixelExactly) {
  auto arrow = Arrow();
  auto plain = SolidBitmap(kSide, kSide, clWhite);
  // The reference is drawn with no transform; the turned pictures are compared with it pixel by
  // pixel.
  DrawScene(plain->Canvas(), *arrow);
  for (const TransformCase& c : kTransforms) {
    SCOPED_TRACE(c.name);
    auto turned = SolidBitmap(kSide, kSide, clWhite);
    TCanvas& canvas = turned->Canvas();
    // Advanced mode has to come first, since a world transform is refused in compatible mode. The
    // call returns the mode that was in force before.
    ASSERT_EQ(GM_COMPATIBLE, SetGraphicsMode(&canvas, GM_ADVANCED));
    ASSERT_TRUE(SetWorldTransform(&canvas, c.transform));
    DrawScene(canvas, *arrow);
    EXPECT_EQ(clFuchsia, canvas.Pixel(22, 22));  // reads go through the transform too
    // From here on Pixel must take device positions. With the matrix still set, the positions from
    // the map would be transformed a second time.
    ModifyWorldTransform(&canvas, nullptr, MWT_IDENTITY);
    int wrong = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        TPoint at = c.map(x, y);
        // Pixels that the shift moved off the surface have nothing to be compared with.
        if (at.X < 0 || at.Y < 0 || at.X >= kSide || at.Y >= kSide) continue;
        // The counter goes up on a mismatch alone, and just the first three are reported, so a
        // wrong matrix does not flood the output with hundreds of lines.
        if (canvas.Pixel(at.X, at.Y) != plain->Canvas().Pixel(x, y) && ++wrong <= 3)
          ADD_FAILURE() << "logical (" << x << ", " << y << ")";
      }
    EXPECT_EQ(0, wrong);
  }
}

TEST_F(TCanvasTransform, ClippingAndOriginStayOnTheDevice) {
  auto bitmap = SolidBitmap(10, 10, clWhite);
  TCanvas& canvas = bitmap->Canvas();
  // Set before the transform, so it is fixed in device pixels and the matrix set later does not
  // move it.
  canvas.IntersectClipRect(Rect(0, 0, 10, 5));  // device rows 0..4
  SetGraphicsMode(&canvas, GM_ADVANCED);
  SetWorldTransform(&canvas, {0, 1, 1, 0, 0, 0});  // x and y swap
  // The clip is reported in logical units: the device's 10 x 5 area reads as 5 x 10 once x and y
  // are swapped.
  EXPECT_EQ(Rect(0, 0, 5, 10), canvas.ClipRect());
  // The new rectangle goes through the matrix before it is intersected. The device keeps rows 0 to
  // 2 of the earlier 0 to 4.
  canvas.IntersectClipRect(Rect(0, 0, 3, 10));  // logical columns 0..2 are device rows 0..2
  canvas.Brush().SetColor(clRed);
  canvas.FillRect(Rect(0, 0, 10, 10));
  ModifyWorldTransform(&canvas, nullptr, MWT_IDENTITY);
  // With the matrix and the clip both gone, the reads cover the whole bitmap, and paint outside
  // the expected rows would be found.
  canvas.SelectClipRgn(nullptr);
  EXPECT_EQ(Rect(0, 0, 10, 3), InkBounds(canvas, Rect(0, 0, 10, 10), clWhite));

  auto shifted = SolidBitmap(10, 10, clWhite);
  TCanvas& other = shifted->Canvas();
  other.SetWindowOrg({2, 0});
  SetGraphicsMode(&other, GM_ADVANCED);
  SetWorldTransform(&other, {-1, 0, 0, 1, 10, 0});  // page x = 10 - x, device x = page x - 2
  other.Brush().SetColor(clRed);
  // Logical x 0 to 3 becomes page x 7 to 10, and taking off the origin of 2 gives device x 5 to 8.
  // Applying the origin before the mirror would give another place.
  other.FillRect(Rect(0, 0, 3, 1));
  ModifyWorldTransform(&other, nullptr, MWT_IDENTITY);
  // The origin goes back too, as reads are shifted by it just as drawing is.
  other.SetWindowOrg({0, 0});
  EXPECT_EQ(Rect(5, 0, 8, 1), InkBounds(other, Rect(0, 0, 10, 10), clWhite));
}

TEST_F(TCanvasTransform, TurnedCaptionMatrixFillsTheCaptionsRectangle) {
  // A caption turned counter-clockwise is laid out in a working rectangle of the rectangle's height by its
  // width at the same top-left; the turn must put that rectangle back onto the caption's rectangle.
  const TRect target = Rect(3, 2, 11, 22);  // 8 wide, 20 high
  // The sides are exchanged: 20 wide and 8 high, at the target's top left corner.
  const TRect working = Rect(3, 2, 3 + 20, 2 + 8);
  auto bitmap = SolidBitmap(kSide, kSide, clWhite);
  TCanvas& canvas = bitmap->Canvas();
  SetGraphicsMode(&canvas, GM_ADVANCED);
  // Gives x' = y + 1 and y' = 25 - x, from 3 - 2 and 23 + 2. The working x of 3 to 23 becomes y'
  // 22 down to 2, and the working y of 2 to 10 becomes x' 3 to 11, which is the target.
  XFORM turn{0, -1, 1, 0, static_cast<float>(working.Left - working.Top),
             static_cast<float>(working.Right + working.Top)};
  ASSERT_TRUE(SetWorldTransform(&canvas, turn));
  canvas.Brush().SetColor(clBlue);
  canvas.FillRect(working);
  canvas.Brush().SetColor(clRed);
  // One column at the left, where the text would begin. The turn makes it the bottom row of the
  // target, y = 21.
  canvas.FillRect(Rect(working.Left, working.Top, working.Left + 1, working.Bottom));  // the text's start
  ModifyWorldTransform(&canvas, nullptr, MWT_IDENTITY);
  EXPECT_EQ(target, InkBounds(canvas, Rect(0, 0, kSide, kSide), clWhite));
  // Counter-clockwise text starts at the bottom and reads upwards.
  EXPECT_EQ(clRed, canvas.Pixel(target.Left, target.Bottom - 1));
  EXPECT_EQ(clRed, canvas.Pixel(target.Right - 1, target.Bottom - 1));
  // One row higher is already blue, so the start column has kept its thickness of one pixel.
  EXPECT_EQ(clBlue, canvas.Pixel(target.Left, target.Bottom - 2));
}

TEST_F(TCanvasTransform, ModesAndMatricesFollowTheDeviceRules) {
  auto bitmap = SolidBitmap(4, 4, clWhite);
  HDC dc = &bitmap->Canvas();
  const XFORM mirror{-1, 0, 0, 1, 4, 0};
  // As a mapping this is (x, y) -> (4 - y, x), and the mirror above is (x, y) -> (4 - x, y). The
  // products below follow from these two.
  const XFORM turn{0, 1, -1, 0, 4, 0};

  EXPECT_FALSE(SetWorldTransform(dc, mirror)) << "compatible mode";
  EXPECT_EQ(GM_COMPATIBLE, SetGraphicsMode(dc, GM_ADVANCED));
  // What the canvas accepts keeps pixels whole: quarter turns and mirrors with whole offsets. The
  // four matrices here each break that in a different way.
  EXPECT_FALSE(SetWorldTransform(dc, {0.5f, 0, 0, 0.5f, 0, 0})) << "scaling";
  EXPECT_FALSE(SetWorldTransform(dc, {0.7071f, 0.7071f, -0.7071f, 0.7071f, 0, 0})) << "45 degrees";
  EXPECT_FALSE(SetWorldTransform(dc, {1, 0, 0, 1, 0.5f, 0})) << "half-pixel offset";
  EXPECT_FALSE(SetWorldTransform(dc, {1, 1, 0, 1, 0, 0})) << "shear";
  ASSERT_TRUE(SetWorldTransform(dc, mirror));
  // The matrix has to be the identity before the mode can go back; until then the call returns 0
  // and the advanced mode stays.
  EXPECT_EQ(0, SetGraphicsMode(dc, GM_COMPATIBLE)) << "a transform is set";

  // Left-multiplying applies the new matrix first: (x, y) -> (4 - y, x) -> (y, x).
  ASSERT_TRUE(ModifyWorldTransform(dc, &turn, MWT_LEFTMULTIPLY));
  XFORM got;
  GetWorldTransform(dc, got);
  // The two offsets cancel, as 4 - (4 - y) = y, so what is left is a plain exchange of x and y.
  // Arrays let the six values be compared at once.
  EXPECT_EQ((std::array<float, 6>{0, 1, 1, 0, 0, 0}),
            (std::array<float, 6>{got.eM11, got.eM12, got.eM21, got.eM22, got.eDx, got.eDy}));
  // The previous call replaced the matrix by the product, so the mirror is set again before the
  // other order is tried.
  SetWorldTransform(dc, mirror);
  ASSERT_TRUE(ModifyWorldTransform(dc, &turn, MWT_RIGHTMULTIPLY));  // (x, y) -> (4 - x, y) -> (4 - y, 4 - x)
  GetWorldTransform(dc, got);
  // x' = 4 - y gives eM21 = -1 with an offset of 4, and y' = 4 - x gives eM12 = -1 with an offset
  // of 4.
  EXPECT_EQ((std::array<float, 6>{0, -1, -1, 0, 4, 4}),
            (std::array<float, 6>{got.eM11, got.eM12, got.eM21, got.eM22, got.eDx, got.eDy}));

  // Saved states keep the transform.
  int saved = dc->SaveDC();
  // Put to the identity after saving, so the -1 read below can come only from RestoreDC.
  ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
  dc->RestoreDC(saved);
  GetWorldTransform(dc, got);
  EXPECT_EQ(-1, got.eM12);
  ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
  // Succeeds now that the matrix is the identity again, and returns the mode it replaces.
  EXPECT_EQ(GM_ADVANCED, SetGraphicsMode(dc, GM_COMPATIBLE));
}

// A row of grey pixels stretched into a row of `to` pixels: the grey levels that come out.
std::vector<int> StretchRow(std::vector<int> greys, int to, int mode) {
  // One pixel high, so only the horizontal stretch plays a part.
  auto source = SolidBitmap(static_cast<int>(greys.size()), 1, clWhite);
  for (std::size_t i = 0; i < greys.size(); ++i)
    source->Canvas().SetPixel(static_cast<int>(i), 0, RGB(greys[i], greys[i], greys[i]));
  auto dest = SolidBitmap(to, 1, clWhite);
  // Mode 0 means that the call is left out, which tests the mode a new canvas starts with.
  if (mode) SetStretchBltMode(&dest->Canvas(), mode);
  dest->Canvas().StretchBlt(0, 0, to, 1, &source->Canvas(), 0, 0, static_cast<int>(greys.size()), 1, SRCCOPY);
  std::vector<int> result;
  // The pixels are grey, so the red channel stands for all three.
  for (int x = 0; x < to; ++x) result.push_back(GetRValue(dest->Canvas().Pixel(x, 0)));
  return result;
}

TEST(TCanvasHalftone, StretchingAveragesTheAreaEachPixelCovers) {
  struct Case {
    const char* name;
    std::vector<int> source;
    int to;
    int mode;
    std::vector<int> expected;
  };
  // Worked by overlap: three pixels into two gives each 1.5 source pixels, so (0 + 90 / 2) / 1.5 =
  // 30 and (90 / 2 + 180) / 1.5 = 150. The pair 200 and 51 averages 125.5 and comes out as 126.
  // The nearest modes take source pixel x * from / to rounded down: for 2 into 3 that is 0, 0 and
  // 1.
  const Case cases[] = {
      {"halves average pairs", {0, 100, 200, 51}, 2, HALFTONE, {50, 126}},
      {"two of three weigh by overlap", {0, 90, 180}, 2, HALFTONE, {30, 150}},
      {"whole growth replicates", {10, 200}, 6, HALFTONE, {10, 10, 10, 200, 200, 200}},
      {"uneven growth blends at the seams", {0, 90}, 3, HALFTONE, {0, 45, 90}},
      {"all into one", {0, 30, 60, 90, 120}, 1, HALFTONE, {60}},
      {"default takes the nearest", {0, 100, 200, 51}, 2, 0, {0, 200}},
      {"colour on colour takes the nearest", {0, 90}, 3, COLORONCOLOR, {0, 0, 90}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, StretchRow(c.source, c.to, c.mode)) << c.name;
}

TEST(TCanvasHalftone, AveragesBothAxesAndPremultipliedAlpha) {
  auto source = std::make_unique<TBitmap>();
  source->SetPixelFormat(pf32bit);
  source->SetAlphaFormat(afPremultiplied);
  source->SetSize(2, 2);
  // Two of the four pixels are set and the others count as zero, so each sum is divided by four:
  // blue 200 / 4 = 50, green 100 / 4 = 25, alpha 300 / 4 = 75.
  quenor::test::SetPixelBytes(*source, 0, 0, {200, 0, 0, 200});
  quenor::test::SetPixelBytes(*source, 1, 1, {0, 100, 0, 100});
  auto dest = SolidBitmap(1, 1, clWhite);
  EXPECT_EQ(COLORONCOLOR, SetStretchBltMode(&dest->Canvas(), HALFTONE));
  // 7 is not a stretch mode: the call returns 0 and HALFTONE stays, as the next line confirms.
  EXPECT_EQ(0, SetStretchBltMode(&dest->Canvas(), 7));
  EXPECT_EQ(HALFTONE, GetStretchBltMode(&dest->Canvas()));
  // Average (50, 25, 0, alpha 75) over white: 50 + 255 x 180 / 255 etc.
  ASSERT_TRUE(dest->Canvas().AlphaBlend(0, 0, 1, 1, source->Canvas(), 0, 0, 2, 2, 255, true));
  // White contributes 255 - 75 = 180 to each channel: 50 + 180 = 230, 25 + 180 = 205 and 0 + 180 =
  // 180.
  EXPECT_EQ((TBgra{230, 205, 180, 255}), quenor::test::PixelBytes(*dest, 0, 0));
}

TEST(TCanvasPattern, CheckerBitmapsAreSharedAndTileFromTheBrushOrigin) {
  // The same pair of colours gives the same bitmap back, and the order of the colours counts. As
  // the pointer is shared, the test does not delete it.
  TBitmap* checker = AllocPatternBitmap(clWhite, clBlack);
  EXPECT_EQ(checker, AllocPatternBitmap(clWhite, clBlack));
  EXPECT_NE(checker, AllocPatternBitmap(clBlack, clWhite));
  ASSERT_EQ(8, checker->Width());
  ASSERT_EQ(8, checker->Height());

  auto bitmap = SolidBitmap(12, 12, clRed);
  TCanvas& canvas = bitmap->Canvas();
  canvas.Brush().SetBitmap(checker);
  EXPECT_EQ(checker, canvas.Brush().Bitmap());
  canvas.FillRect(Rect(2, 2, 10, 10));
  EXPECT_EQ(clRed, canvas.Pixel(1, 2));
  // The second colour, black, lies where x + y is even and the first where it is odd. The pixels
  // at x = 9 come from the second tile, where the pattern has started again at 8.
  for (auto [x, y] : {std::pair{2, 2}, {3, 3}, {9, 5}, {9, 9}}) EXPECT_EQ(clBlack, canvas.Pixel(x, y)) << x << "," << y;
  for (auto [x, y] : {std::pair{3, 2}, {2, 9}, {9, 8}}) EXPECT_EQ(clWhite, canvas.Pixel(x, y)) << x << "," << y;

  // Starts at a value the call would not give, so that (0, 0) shows that the old origin was really
  // written.
  TPoint previous{-1, -1};
  SetBrushOrgEx(&canvas, 1, 0, &previous);
  EXPECT_EQ((TPoint{0, 0}), previous);
  canvas.FillRect(Rect(2, 2, 10, 10));
  // The origin moved one to the right, so pixel (2, 2) now shows pattern pixel (1, 2), whose sum
  // is odd. The colours have changed places.
  EXPECT_EQ(clWhite, canvas.Pixel(2, 2));
  EXPECT_EQ(clBlack, canvas.Pixel(3, 2));
}

TEST(TCanvasPattern, PatternsTileAnySizeAndOutliveTheirBitmap) {
  auto bitmap = SolidBitmap(9, 4, clWhite);
  TCanvas& canvas = bitmap->Canvas();
  {
    auto pattern = SolidBitmap(3, 2, clBlue);
    pattern->Canvas().SetPixel(0, 0, clYellow);
    // The brush takes a copy of the pixels here. Both the later SetPixel and the end of the
    // pattern's scope leave the fill below unchanged.
    canvas.Brush().SetBitmap(pattern.get());
    pattern->Canvas().SetPixel(1, 0, clYellow);  // taken when set: no effect
  }
  // Pattern pixel (0, 0), the yellow one, now falls on x = 1, 4, 7 and y = 1, 3, which is the
  // condition in the loop. A 3 x 2 pattern also shows that tiles need not be 8 x 8.
  SetBrushOrgEx(&canvas, 1, 1, nullptr);
  // Choosing the solid style keeps the bitmap; the fill still comes out patterned.
  canvas.Brush().SetStyle(bsSolid);
  canvas.FillRect(Rect(0, 0, 9, 4));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 9; ++x)
      EXPECT_EQ((x % 3 == 1 && y % 2 == 1) ? clYellow : clBlue, canvas.Pixel(x, y)) << x << "," << y;

  // A clear brush fills nothing; no bitmap is a plain brush again.
  auto empty = SolidBitmap(2, 2, clWhite);
  // Assign brings the pattern along, so the white pixel below is due to the clear style and not to
  // a missing bitmap.
  empty->Canvas().Brush().Assign(canvas.Brush());
  empty->Canvas().Brush().SetStyle(bsClear);
  empty->Canvas().FillRect(Rect(0, 0, 2, 2));
  EXPECT_EQ(clWhite, empty->Canvas().Pixel(0, 0));
  empty->Canvas().Brush().SetStyle(bsSolid);
  // The bitmap has to go for the colour to be used: a brush with a pattern fills with the pattern.
  empty->Canvas().Brush().SetBitmap(nullptr);
  empty->Canvas().Brush().SetColor(clGreen);
  empty->Canvas().FillRect(Rect(0, 0, 2, 2));
  EXPECT_EQ(clGreen, empty->Canvas().Pixel(1, 1));
}

TEST(TCanvasPattern, PatternInvertingTwiceLeavesNoTrace) {
  auto bitmap = SolidBitmap(16, 4, RGB(10, 20, 30));
  TCanvas& canvas = bitmap->Canvas();
  // Black comes first here, so it lies where x + y is odd. XOR with black changes nothing, and XOR
  // with white inverts.
  canvas.Brush().SetBitmap(AllocPatternBitmap(clBlack, clWhite));
  ASSERT_TRUE(canvas.PatBlt(0, 0, 16, 4, PATINVERT));
  EXPECT_EQ(RGB(245, 235, 225), canvas.Pixel(0, 0));  // white where x + y is even
  EXPECT_EQ(RGB(10, 20, 30), canvas.Pixel(1, 0));
  // The same XOR again undoes the first: 10 became 245, and 245 becomes 10.
  canvas.PatBlt(0, 0, 16, 4, PATINVERT);
  // Samples rows 1 to 3 in turn, so that both odd and even sums are covered.
  for (int x = 0; x < 16; ++x) EXPECT_EQ(RGB(10, 20, 30), canvas.Pixel(x, 1 + x % 3));
  // Shapes fill with the pattern, too.
  canvas.Pen().SetStyle(psClear);
  // With a clear pen there is no outline, so the checked pixels show the brush alone: 2 + 2 is
  // even and white, 2 + 1 is odd and black.
  canvas.Rectangle(0, 0, 5, 5);
  EXPECT_EQ(clWhite, canvas.Pixel(2, 2));
  EXPECT_EQ(clBlack, canvas.Pixel(2, 1));
}

}  // namespace
}  // namespace vcl
