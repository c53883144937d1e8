/*
 * Checks the drawing helpers by what they leave in small in-memory bitmaps: clipping, nine-grid
 * stretching, blits, bitmap filters, gradients, captions, image lists and glyph layout. A pixel
 * test fills a bitmap with a known background, calls a helper on the bitmap or its device context,
 * then reads back single pixels or the bounds of the ink, which is whatever differs from the
 * background colour passed in. TBgra values list blue first, while a TColor number keeps red in
 * its lowest byte, so the same colour looks reversed between the two. Text is compared with sizes
 * that CalcControlTextSize measures at run time, so the expectations do not depend on the font's
 * exact metrics.
 */
#include <gtest/gtest.h>

#include "controls/basic/drawing/AddImageFunctions.h"
#include "controls/basic/drawing/BitmapUtils.h"
#include "controls/basic/drawing/Blits.h"
#include "controls/basic/drawing/CaptionDrawing.h"
#include "controls/basic/drawing/ClipRegion.h"
#include "controls/basic/drawing/DrawingUtils.h"
#include "controls/basic/drawing/Gradients.h"
#include "controls/basic/core/XPControlManager.h"
#include "platform/vcl/graphics/DeviceContext.h"
#include "platform/vcl/classes/Exceptions.h"
#include "platform/vcl/graphics/TCustomImageList.h"
#include "tests/platform/vcl/GraphicsTestSupport.h"

namespace xp {
namespace {

using namespace vcl;
using quenor::test::InkBounds;
using quenor::test::InkCount;
using quenor::test::PixelBytes;
using quenor::test::SetPixelBytes;
using quenor::test::SolidBitmap;

class DrawingTest : public quenor::test::GuiTest {};

TEST_F(DrawingTest, ClipSaveAndRestore) {
  auto bitmap = SolidBitmap(20, 20, clWhite);
  HDC dc = bitmap->Canvas().Handle();
  TSavedClip saved;
  SaveAndClipRect(dc, Rect(0, 0, 10, 10), saved, false);
  EXPECT_FALSE(saved.has_value());  // nothing clipped before
  EXPECT_EQ(dc->ClipRect(), Rect(0, 0, 10, 10));
  // An empty `saved` means there was no clip before, so restoring has to remove the clip
  // altogether rather than leave the 10 x 10 one or set an empty one.
  RestoreClipRegion(dc, saved);
  EXPECT_FALSE(dc->GetClipRgn().has_value());

  dc->IntersectClipRect(Rect(2, 2, 18, 18));
  {
    // The last argument makes the scope cut its rectangle out of the current clip instead of
    // narrowing the clip to it. The red fill therefore reaches 3,3, but neither 6,6 inside the
    // hole nor 1,1 outside the outer clip. The closing brace ends the scope, and the checks after
    // it rely on that.
    TClipScope scope(dc, Rect(5, 5, 8, 8), true);
    dc->Brush().SetColor(clRed);
    dc->FillRect(Rect(0, 0, 20, 20));
  }
  EXPECT_EQ(dc->Pixel(6, 6), clWhite);  // excluded
  EXPECT_EQ(dc->Pixel(3, 3), clRed);
  EXPECT_EQ(PixelBytes(*bitmap, 1, 1), (TBgra{255, 255, 255, 255}));  // the outer clip came back
  EXPECT_EQ(dc->ClipRect(), Rect(2, 2, 18, 18));
}

TEST_F(DrawingTest, NineGridCopiesCornersAndStretchesTheMiddle) {
  // A 20 x 20 source: 4-pixel corners in four colours, edges and centre in a fifth.
  auto source = SolidBitmap(20, 20, clGray);
  TCanvas& s = source->Canvas();
  s.Brush().SetColor(clRed), s.FillRect(Rect(0, 0, 4, 4));
  s.Brush().SetColor(clLime), s.FillRect(Rect(16, 0, 20, 4));
  s.Brush().SetColor(clBlue), s.FillRect(Rect(0, 16, 4, 20));
  s.Brush().SetColor(clYellow), s.FillRect(Rect(16, 16, 20, 20));
  s.Brush().SetColor(clAqua), s.FillRect(Rect(4, 4, 16, 16));
  auto dest = SolidBitmap(120, 50, clWhite);
  // The second rectangle is the stretchable centre in source coordinates; what lies around it
  // gives the 4-pixel borders. The target is 100 x 30, so the left corners cover columns 10 to 13,
  // the right ones 106 to 109, and the 92 columns between are stretched from 12.
  DrawBitmapNineGrid(Rect(10, 10, 110, 40), Rect(4, 4, 16, 16), Rect(0, 0, 20, 20), dest->Canvas().Handle(), *source,
                     false, false);
  TCanvas& d = dest->Canvas();
  EXPECT_EQ(InkBounds(d, Rect(0, 0, 120, 50), clWhite), Rect(10, 10, 110, 40));
  struct Probe {
    int x, y;
    TColor color;
  };
  // The probes sit on both sides of the seams: 13 is the last column of the left corners and 14
  // the first stretched one, 105 the last stretched one and 106 the first of the right corners. An
  // error of one pixel in a border shows up as the neighbour's colour.
  for (const Probe& p : {Probe{10, 10, clRed}, Probe{13, 13, clRed}, Probe{14, 14, clAqua}, Probe{106, 10, clLime},
                         Probe{109, 13, clLime}, Probe{105, 13, clGray}, Probe{10, 36, clBlue}, Probe{13, 39, clBlue},
                         Probe{106, 36, clYellow}, Probe{109, 39, clYellow}, Probe{14, 35, clAqua},
                         Probe{105, 35, clAqua}, Probe{60, 25, clAqua}, Probe{60, 12, clGray}})
    EXPECT_EQ(d.Pixel(p.x, p.y), p.color) << p.x << "," << p.y;
  // Aqua is passed as the background here, so a count of zero means that the whole stretched
  // centre is aqua, with no grey blended in from the edges.
  EXPECT_EQ(InkCount(d, Rect(14, 14, 106, 36), clAqua), 0);  // the 12 x 12 centre became 92 x 22
}

TEST_F(DrawingTest, NineGridEdgesAndCentreAverageWhatTheyCover) {
  // A 5 x 4 grey source with one-pixel borders into 4 x 3: the top and bottom edges shrink 3 -> 2 (each
  // pixel covers one and a half source pixels), the side edges 2 -> 1 rows, the centre 3 x 2 -> 2 x 1.
  const int source[4][5] = {{250, 0, 90, 180, 240},
                            {20, 30, 60, 90, 200},
                            {40, 90, 120, 150, 220},
                            {230, 10, 40, 70, 220}};
  // Top: (0 + 90 / 2) / 1.5 = 30, (90 / 2 + 180) / 1.5 = 150. Sides: (20 + 40) / 2, (200 + 220) / 2.
  // Centre: (30 + 60 / 2 + 90 + 120 / 2) / 3 = 70, (60 / 2 + 90 + 120 / 2 + 150) / 3 = 110.
  // Bottom: (10 + 40 / 2) / 1.5 = 20, (40 / 2 + 70) / 1.5 = 60. Corners are copied.
  const int expected[3][4] = {{250, 30, 150, 240}, {30, 70, 110, 210}, {230, 20, 60, 220}};
  // The plain and the alpha path must give the same numbers; with every source pixel opaque,
  // blending has nothing to change.
  for (bool useAlpha : {false, true}) {
    SCOPED_TRACE(useAlpha ? "alpha" : "plain");
    auto bitmap = useAlpha ? CreateAlphaBitmap(5, 4) : SolidBitmap(5, 4, clWhite);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 5; ++x) {
        // The three colour bytes are equal, so one number in the tables describes a whole pixel.
        auto v = static_cast<std::uint8_t>(source[y][x]);
        SetPixelBytes(*bitmap, x, y, {v, v, v, 255});
      }
    // The target is one pixel larger on each side than the drawn rectangle, so anything painted
    // outside it would widen the ink bounds checked below.
    auto dest = SolidBitmap(6, 5, clRed);
    HDC dc = dest->Canvas().Handle();
    DrawBitmapNineGrid(Rect(1, 1, 5, 4), Rect(1, 1, 4, 3), Rect(0, 0, 5, 4), dc, *bitmap, useAlpha, false);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) {
        auto v = static_cast<std::uint8_t>(expected[y][x]);
        EXPECT_EQ(PixelBytes(*dest, x + 1, y + 1), (TBgra{v, v, v, 255})) << x << "," << y;
      }
    EXPECT_EQ(InkBounds(dest->Canvas(), Rect(0, 0, 6, 5), clRed), Rect(1, 1, 5, 4));
    // The averaging stretch mode is still selected in the device context after the call.
    EXPECT_EQ(HALFTONE, GetStretchBltMode(dc));
  }
}

TEST_F(DrawingTest, KeyedAndAlphaBlitsAreExactPerByte) {
  auto source = SolidBitmap(4, 1, clFuchsia);
  // As a TColor this is blue 0x12, green 0x34, red 0x56, which is why the bytes come out in the
  // same order as the digits.
  source->Canvas().SetPixel(1, 0, 0x123456);
  source->Canvas().SetPixel(3, 0, 0xFEFF00);  // one level off the key: kept
  auto dest = SolidBitmap(4, 1, 0x0A0B0C);
  // Pixels equal to the key leave the target as it was, so pixel 0 keeps 0x0A, 0x0B, 0x0C; other
  // colours are copied byte for byte.
  DrawTransparentBitmap(dest->Canvas().Handle(), 0, 0, 4, 1, source->Canvas().Handle(), 0, 0, clFuchsia);
  EXPECT_EQ(PixelBytes(*dest, 0, 0), (TBgra{0x0A, 0x0B, 0x0C, 255}));
  EXPECT_EQ(PixelBytes(*dest, 1, 0), (TBgra{0x12, 0x34, 0x56, 255}));
  EXPECT_EQ(PixelBytes(*dest, 3, 0), (TBgra{0xFE, 0xFF, 0x00, 255}));

  auto alpha = CreateAlphaBitmap(3, 1);
  SetPixelBytes(*alpha, 0, 0, {0, 0, 0, 0});
  SetPixelBytes(*alpha, 1, 0, {100, 50, 200, 255});
  // Premultiplied means that the colour bytes are already scaled by alpha, so none of them may
  // exceed 128 here.
  SetPixelBytes(*alpha, 2, 0, {64, 32, 0, 128});  // premultiplied half-transparent
  auto back = SolidBitmap(3, 1, RGB(200, 100, 50));
  AlphaBitBlt(back->Canvas().Handle(), 0, 0, 3, 1, alpha->Canvas().Handle(), 0, 0);
  EXPECT_EQ(PixelBytes(*back, 0, 0), (TBgra{50, 100, 200, 255}));
  EXPECT_EQ(PixelBytes(*back, 1, 0), (TBgra{100, 50, 200, 255}));
  // The expected value comes from AlphaBlendPixel itself, at full constant opacity. This ties the
  // blit to the single-pixel function, so a change of rounding has to be made in both.
  EXPECT_EQ(PixelBytes(*back, 2, 0), AlphaBlendPixel({50, 100, 200, 255}, {64, 32, 0, 128}, 255, true));
}

TEST_F(DrawingTest, BitmapOperations) {
  auto bitmap = CreateAlphaBitmap(3, 1);
  SetPixelBytes(*bitmap, 0, 0, {0, 0, 255, 255});          // exactly the key (red)
  SetPixelBytes(*bitmap, 1, 0, {100, 100, 155, 255});      // 300 levels away
  SetPixelBytes(*bitmap, 2, 0, {10, 0, 245, 255});         // 20 levels away
  // The new alpha is the sum of the channel distances from the key, capped at 255, and the colour
  // is then premultiplied by it. Pixel 2 is 10 + 0 + 10 = 20 away: its blue becomes 10 * 20 / 255,
  // rounded to 1, and its red 245 * 20 / 255, rounded to 19. Pixel 1 is 300 away, so it stays
  // opaque and unchanged.
  MakeColorTransparent(*bitmap, clRed);
  EXPECT_EQ(PixelBytes(*bitmap, 0, 0), (TBgra{0, 0, 0, 0}));
  EXPECT_EQ(PixelBytes(*bitmap, 1, 0), (TBgra{100, 100, 155, 255}));
  EXPECT_EQ(PixelBytes(*bitmap, 2, 0), (TBgra{1, 0, 19, 20}));

  auto white = CreateAlphaBitmap(9, 7);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x) SetPixelBytes(*white, x, y, {255, 255, 255, 255});
  // A uniform image has to survive the blur unchanged right up to its borders, where the kernel
  // reaches past the edge. Weights that did not add up to one there would darken or fade the rim.
  GaussianBlur(*white, 2.5);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x) EXPECT_EQ(PixelBytes(*white, x, y), (TBgra{255, 255, 255, 255}));

  auto dot = CreateAlphaBitmap(9, 9);
  SetPixelBytes(*dot, 4, 4, {255, 255, 255, 255});
  GaussianBlur(*dot, 1);
  EXPECT_LT(PixelBytes(*dot, 4, 4).A, 255);
  EXPECT_GT(PixelBytes(*dot, 5, 4).A, 0);
  EXPECT_EQ(PixelBytes(*dot, 5, 4), PixelBytes(*dot, 3, 4));  // symmetric
  EXPECT_EQ(PixelBytes(*dot, 4, 5), PixelBytes(*dot, 5, 4));

  auto grey = CreateAlphaBitmap(1, 1);
  SetPixelBytes(*grey, 0, 0, {0, 0, 255, 200});
  // Pure red becomes 0.299 * 255, about 76, in all three channels, and alpha is kept.
  GrayscaleBitmap(*grey);
  EXPECT_EQ(PixelBytes(*grey, 0, 0), (TBgra{76, 76, 76, 200}));
  // The opacity is a percentage and scales the colour bytes together with alpha, as premultiplied
  // pixels need: 76 becomes 38 and 200 becomes 100.
  ScaleBitmapOpacity(*grey, 50);
  EXPECT_EQ(PixelBytes(*grey, 0, 0), (TBgra{38, 38, 38, 100}));

  // The fourth byte does not make a pixel a system colour.
  auto wash = CreateAlphaBitmap(1, 1);
  // Read as a TColor, a top byte of 0xFF over zeros would be a system colour index and not black.
  // The result has to be that of black, 102 in each channel.
  SetPixelBytes(*wash, 0, 0, {0, 0, 0, 0xFF});
  WashOutBitmap(*wash);
  EXPECT_EQ(PixelBytes(*wash, 0, 0), (TBgra{102, 102, 102, 0}));

  auto plain = SolidBitmap(2, 2, clWhite);
  // Both filters need a bitmap with an alpha channel and assert on any other.
  EXPECT_THROW(GaussianBlur(*plain, 1), EAssertionFailed);
  EXPECT_THROW(MakeColorTransparent(*plain, clWhite), EAssertionFailed);
}

TEST_F(DrawingTest, GradientsOneAndManyPixelsAcross) {
  auto bitmap = SolidBitmap(10, 3, clWhite);
  HDC dc = bitmap->Canvas().Handle();
  // The last argument makes the colours run from left to right. A single column leaves no distance
  // to blend over, so it takes the start colour from top to bottom.
  DrawGradientRect(dc, Rect(0, 0, 1, 3), clRed, clBlue, true);
  EXPECT_EQ(dc->Pixel(0, 0), clRed);
  EXPECT_EQ(dc->Pixel(0, 2), clRed);
  // Over nine columns both ends must be exact: column 1 is pure black and column 9, the last
  // inside the rectangle, pure white.
  DrawGradientRect(dc, Rect(1, 0, 10, 3), clBlack, clWhite, true);
  EXPECT_EQ(dc->Pixel(1, 1), clBlack);
  EXPECT_EQ(dc->Pixel(9, 1), clWhite);
  // The four numbers are corner weights, row by row: 0 gives the first colour and 1 the second. In
  // a 2 x 2 rectangle each pixel is a corner, hence the chequered result.
  DrawBiGradient(dc, Rect(0, 0, 2, 2), clWhite, clBlack, 0, 1, 1, 0);
  EXPECT_EQ(dc->Pixel(0, 0), clWhite);
  EXPECT_EQ(dc->Pixel(1, 0), clBlack);
  EXPECT_EQ(dc->Pixel(0, 1), clBlack);
  EXPECT_EQ(dc->Pixel(1, 1), clWhite);
}

TEST_F(DrawingTest, CaptionsTakeTheFontColourAndTurn) {
  auto bitmap = SolidBitmap(120, 120, clWhite);
  TCanvas& canvas = bitmap->Canvas();
  TFont font;
  font.SetName("DejaVu Sans");
  font.SetHeight(-14);
  font.SetColor(clBlue);
  // Passing clDefault makes the text take the font's own colour, blue here; the later calls pass
  // clBlack, which overrides it.
  DrawControlText(canvas, Rect(0, 0, 120, 20), "Wide caption", font, clDefault, taLeftJustify, tlTop, {}, epNone);
  TRect ink = InkBounds(canvas, Rect(0, 0, 120, 20), clWhite);
  EXPECT_FALSE(ink.IsEmpty());
  // One pure blue pixel is enough, since smoothed letter edges may mix blue with the white
  // background.
  bool blue = false;
  for (int x = ink.Left; x < ink.Right; ++x)
    for (int y = ink.Top; y < ink.Bottom; ++y) blue |= canvas.Pixel(x, y) == clBlue;
  EXPECT_TRUE(blue);

  // Vertical: ink taller than wide; counter-clockwise text starts at the bottom, clockwise at the top.
  TSize size = CalcControlTextSize(canvas, Rect(0, 0, 100, 100), "Wide caption", 100, epNone, {dcfVertical}, font);
  EXPECT_GT(size.cy, size.cx);
  TSize flat = CalcControlTextSize(canvas, Rect(0, 0, 100, 100), "Wide caption", 100, epNone, {}, font);
  // Turning the text swaps its measured width and height and changes nothing else.
  EXPECT_EQ(size, (TSize{flat.cy, flat.cx}));
  // This brush also serves the later fills that wipe the bitmap between captions, so
  // DrawControlText has to leave the canvas brush as it found it.
  canvas.Brush().SetColor(clWhite);
  canvas.FillRect(Rect(0, 0, 120, 120));
  DrawControlText(canvas, Rect(0, 0, 30, 120), "Wide caption", font, clBlack, taLeftJustify, tlTop, {dcfVertical},
                  epNone);
  TRect ccw = InkBounds(canvas, Rect(0, 0, 120, 120), clWhite);
  EXPECT_GT(ccw.Height(), ccw.Width());
  EXPECT_GT(ccw.Bottom, 100);  // starts at the bottom
  canvas.FillRect(Rect(0, 0, 120, 120));
  DrawControlText(canvas, Rect(0, 0, 30, 120), "Wide caption", font, clBlack, taLeftJustify, tlTop,
                  {dcfVertical, dcfVertClockwise}, epNone);
  TRect cw = InkBounds(canvas, Rect(0, 0, 120, 120), clWhite);
  EXPECT_LT(cw.Top, 10);
  EXPECT_GT(cw.Right, 20);  // the top of the letters faces right
  // Clockwise without vertical draws horizontally.
  canvas.FillRect(Rect(0, 0, 120, 120));
  DrawControlText(canvas, Rect(0, 0, 120, 30), "Wide caption", font, clBlack, taLeftJustify, tlTop,
                  {dcfVertClockwise}, epNone);
  TRect horizontal = InkBounds(canvas, Rect(0, 0, 120, 120), clWhite);
  EXPECT_GT(horizontal.Width(), horizontal.Height());
}

TEST_F(DrawingTest, AVerticalCaptionsFocusRectangleTurnsWithItAndTheDeviceComesBack) {
  TFont font;
  font.SetName("DejaVu Sans");
  font.SetHeight(-14);
  for (bool clockwise : {false, true}) {
    SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
    auto bitmap = SolidBitmap(60, 140, clWhite);
    TCanvas& canvas = bitmap->Canvas();
    TXPDrawCaptionFlags flags{dcfVertical, dcfFocusRect};
    if (clockwise) flags.Include(dcfVertClockwise);
    const TRect rect = Rect(10, 10, 40, 130);
    DrawControlText(canvas, rect, "Turned", font, clBlack, taCenter, tlCenter, flags, epNone);
    // The dotted frame lies one pixel around the turned text's cell, centred in the caption's rectangle.
    TSize cell = CalcControlTextSize(canvas, rect, "Turned", 100, epNone, flags, font);
    TRect ink = InkBounds(canvas, Rect(0, 0, 60, 140), clWhite);
    // The frame adds one pixel on each side, so the ink is two wider and two taller than the
    // measured cell.
    EXPECT_NEAR(ink.Width(), cell.cx + 2, 1);
    EXPECT_NEAR(ink.Height(), cell.cy + 2, 1);
    // Left plus right is twice the centre, so a tolerance of 2 allows the frame to be one pixel
    // off centre. The caption's rectangle gives 10 + 40 = 50 across and 10 + 130 = 140 down.
    EXPECT_NEAR(ink.Left + ink.Right, rect.Left + rect.Right, 2);
    EXPECT_NEAR(ink.Top + ink.Bottom, rect.Top + rect.Bottom, 2);
    EXPECT_EQ(GM_COMPATIBLE, GetGraphicsMode(&canvas));
    // A rotation left behind in the device would send this one-pixel fill somewhere else, and the
    // corner would stay white.
    canvas.Brush().SetColor(clRed);
    canvas.FillRect(Rect(0, 0, 1, 1));
    EXPECT_EQ(clRed, canvas.Pixel(0, 0)) << "drawing afterwards is not turned";
  }
}

TEST_F(DrawingTest, ATallCaptionAtTheBottomStaysAtTheTop) {
  auto bitmap = SolidBitmap(100, 40, clWhite);
  TCanvas& canvas = bitmap->Canvas();
  TFont font;
  font.SetName("DejaVu Sans");
  font.SetHeight(-14);
  // The rectangle is only 6 pixels high, while the font height is 14. Plain bottom alignment would
  // start the line at 16 - 14 = 2 or above, so the top has to be held at 10. Clipping is off
  // because it would hide ink above the rectangle and let the check pass regardless.
  DrawControlText(canvas, Rect(0, 10, 100, 16), "Xy", font, clBlack, taLeftJustify, tlBottom, {dcfNoClipping}, epNone);
  EXPECT_GE(InkBounds(canvas, Rect(0, 0, 100, 40), clWhite).Top, 10);
}

TEST_F(DrawingTest, AlphaBitmapsSmallerThanTheListsImagesAreRefused) {
  vcl::TCustomImageList list;
  list.SetSize(16, 16);
  struct Case {
    int width, height;
    bool accepted;
  } cases[] = {{16, 16, true}, {32, 16, true}, {15, 16, false}, {16, 15, false}};
  for (const auto& c : cases) {
    vcl::TBitmap bitmap(c.width, c.height);
    bitmap.SetPixelFormat(vcl::pf32bit);
    // Read again for each case, because an accepted bitmap makes the list grow. The count before
    // the call is also the index that a successful call returns.
    int before = list.Count();
    if (c.accepted) {
      EXPECT_EQ(xp::ImageListAddAlphaBitmap(list, &bitmap), before);
    } else {
      // The exception is caught by hand so that its message can be checked too. A refused bitmap
      // must leave the list's count unchanged.
      try {
        xp::ImageListAddAlphaBitmap(list, &bitmap);
        ADD_FAILURE() << c.width << "x" << c.height;
      } catch (const vcl::EInvalidOperation& error) {
        EXPECT_STREQ(error.what(), "Invalid image size");
      }
      EXPECT_EQ(list.Count(), before);
    }
  }
}

TEST_F(DrawingTest, GlyphAndCaptionLayout) {
  auto bitmap = SolidBitmap(10, 10, clWhite);
  TFont font;
  font.SetName("DejaVu Sans");
  font.SetHeight(-12);
  TPoint total, glyph;
  TRect text;
  // With margin and spacing both -1 the free width is split into three equal parts: (100 - 16 - 0)
  // / 3 = 28 is the glyph's left edge, the empty caption taking no width. Vertically the glyph is
  // centred, (20 - 16) / 2 = 2.
  DrawGlyphAndCaption(bitmap->Canvas(), Rect(0, 0, 100, 20), font, "", {16, 16}, blGlyphLeft, -1, -1, total, glyph,
                      text, {});
  EXPECT_EQ(glyph, (TPoint{28, 2}));
  EXPECT_EQ(total, (TPoint{16, 16}));

  TSize caption = CalcControlTextSize(bitmap->Canvas(), Rect(0, 0, 100, 20), "OK", 100, epNone, {}, font);
  // A fixed margin counts from the rectangle's left edge, so the glyph starts at 10 + 4 = 14, and
  // the text follows after the 16-pixel glyph and the spacing of 3. The height of 30 leaves (30 -
  // 16) / 2 = 7 above the glyph.
  DrawGlyphAndCaption(bitmap->Canvas(), Rect(10, 5, 110, 35), font, "OK", {16, 16}, blGlyphLeft, 4, 3, total, glyph,
                      text, {});
  EXPECT_EQ(total.X, caption.cx + 6);  // text + 2 x spacing, without the glyph
  EXPECT_EQ(glyph, (TPoint{14, 5 + 7}));
  EXPECT_EQ(text.Left, 14 + 3 + 16);
  EXPECT_EQ(text.Width(), caption.cx);

  // With the glyph on top and only the margin -1, glyph, spacing and text are centred as one
  // block. A caption 14 pixels high, for example, would put the glyph at (60 - 32) / 2 = 14 and
  // the text at 32.
  DrawGlyphAndCaption(bitmap->Canvas(), Rect(0, 0, 60, 60), font, "OK", {16, 16}, blGlyphTop, -1, 2, total, glyph,
                      text, {});
  EXPECT_EQ(glyph.X, 22);
  EXPECT_EQ(text.Top, glyph.Y + 2 + 16);
  EXPECT_EQ(glyph.Y, (60 - (16 + 2 + caption.cy)) / 2);
}

}  // namespace
}  // namespace xp
