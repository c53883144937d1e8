// Text through real fonts: checked by relations between measures and where the ink lands, not by any
// font's exact widths.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/vcl/graphics/DeviceContext.h"
#include "platform/vcl/graphics/QtFont.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/formats/TPngImage.h"
#include "tests/platform/vcl/GraphicsTestSupport.h"

namespace vcl {
namespace {

using quenor::test::InkBounds;
using quenor::test::InkCount;
using quenor::test::SolidBitmap;

// Gives a test a new 200 x 60 white bitmap, black text and a clear brush, so a pixel that is not
// white is ink the test itself drew. The helpers work on the bitmap's own canvas, so bitmap_ has
// to exist before canvas() is called.
class TCanvasText : public quenor::test::GuiTest {
 protected:
  void SetUp() override {
    bitmap_ = SolidBitmap(200, 60, clWhite);
    canvas().Font().SetColor(clBlack);
    canvas().Brush().SetStyle(bsClear);
  }
  TCanvas& canvas() { return bitmap_->Canvas(); }
  // White again, with the brush left clear for transparent text.
  void Clear() {
    // Setting the colour also turns the clear brush solid again. Without that FillRect would paint
    // nothing, and ink from the previous drawing would be counted in the next one.
    canvas().Brush().SetColor(clWhite);
    canvas().FillRect(All());
    canvas().Brush().SetStyle(bsClear);
  }
  TRect All() const { return Rect(0, 0, 200, 60); }

  std::unique_ptr<TBitmap> bitmap_;
};

TEST_F(TCanvasText, FacesMapOntoThePinnedFamilies) {
  struct Case {
    const char* name;
    TFontPitch pitch;
    const char* family;
  };
  // The pitch can overrule the name: "Tahoma" asked for as fpFixed gives the monospaced family.
  // Case is ignored in "courier new", and an unknown face falls back to the sans family.
  const Case cases[] = {
      {"Tahoma", fpDefault, "DejaVu Sans"},         {"Segoe UI", fpDefault, "DejaVu Sans"},
      {"courier new", fpDefault, "DejaVu Sans Mono"}, {"Tahoma", fpFixed, "DejaVu Sans Mono"},
      {"Times New Roman", fpDefault, "DejaVu Serif"}, {"DejaVu Serif", fpDefault, "DejaVu Serif"},
      {"No Such Face", fpVariable, "DejaVu Sans"},
  };
  for (const Case& c : cases) EXPECT_EQ(detail::PinnedFamily(c.name, c.pitch), c.family) << c.name;
  TFont font;
  // A negative height is the size of the characters without the leading above them, so -20 becomes
  // a pixel size of 20.
  font.SetHeight(-20);
  EXPECT_EQ(detail::ToQFont(font).pixelSize(), 20);
}

TEST_F(TCanvasText, MeasuresGrowWithTextSizeAndWeight) {
  // Measured in the font's starting size and weight. Both the bold and the large text are compared
  // with this.
  TSize small = canvas().TextExtent("Hello");
  EXPECT_GT(canvas().TextWidth("Hello world"), small.cx);
  EXPECT_EQ(canvas().TextWidth(""), 0);
  canvas().Font().SetStyle({fsBold});
  EXPECT_GT(canvas().TextWidth("Hello"), small.cx);
  // Bold goes off first, so that the growth checked next comes from the height alone.
  canvas().Font().SetStyle({});
  canvas().Font().SetHeight(-22);
  TSize large = canvas().TextExtent("Hello");
  EXPECT_GT(large.cx, small.cx);
  EXPECT_GT(large.cy, small.cy);

  // Read while the height is still -22, so it must agree with the large extent and not with the
  // small one.
  TTextMetric metrics = canvas().GetTextMetrics();
  EXPECT_EQ(metrics.tmHeight, large.cy);
  EXPECT_EQ(metrics.tmAscent + metrics.tmDescent, metrics.tmHeight);
  EXPECT_GT(metrics.tmAveCharWidth, 0);
  // A and C are the spaces before and after the glyph and B is the glyph itself. A or C may be
  // negative where a glyph overhangs, yet the three still add up to the advance.
  TABC w = canvas().GetCharABCWidths(U'W');
  EXPECT_EQ(w.abcA + w.abcB + w.abcC, canvas().TextWidth("W"));
}

TEST_F(TCanvasText, TextOutInksOnlyInsideItsCellAndMovesThePen) {
  canvas().Font().SetColor(clRed);
  canvas().TextOut(10, 10, "Hxg");
  // The font is unchanged since TextOut, so this is the size of the cell just drawn: x from 10 to
  // 10 + cx, y from 10 to 10 + cy.
  TSize extent = canvas().TextExtent("Hxg");
  TRect ink = InkBounds(canvas(), All(), clWhite);
  ASSERT_FALSE(ink.IsEmpty());
  EXPECT_GE(ink.Left, 10);
  EXPECT_GE(ink.Top, 10);
  // The right and bottom of the ink's bounds lie one past the last inked pixel, so they may equal
  // the cell's edge.
  EXPECT_LE(ink.Right, 10 + extent.cx);
  EXPECT_LE(ink.Bottom, 10 + extent.cy);
  // The pen ends at the right edge of the cell with y unchanged, ready for the next piece of text
  // on the same line.
  EXPECT_EQ(canvas().PenPos(), (TPoint{10 + extent.cx, 10}));
  // The darkest ink is the font's colour.
  bool red = false;
  // Smoothed edges mix red with white, so one pixel of pure red is enough.
  for (int y = ink.Top; y < ink.Bottom; ++y)
    for (int x = ink.Left; x < ink.Right; ++x) red = red || canvas().Pixel(x, y) == clRed;
  EXPECT_TRUE(red);
}

TEST_F(TCanvasText, SolidBrushPaintsTheTextBackground) {
  // The fixture left the brush clear. Giving it a colour makes it solid, and that is what fills
  // the cell behind the letters.
  canvas().Brush().SetColor(clYellow);
  canvas().TextOut(0, 0, "ab");
  TSize extent = canvas().TextExtent("ab");
  // The cell's bottom right corner lies below the letters, as neither has a descender, so it shows
  // pure background. The pixel at extent.cx is the first one outside the cell.
  EXPECT_EQ(canvas().Pixel(extent.cx - 1, extent.cy - 1), clYellow);
  EXPECT_EQ(canvas().Pixel(extent.cx, 0), clWhite);
}

TEST_F(TCanvasText, HandleColoursLastUntilTheFontOrBrushChanges) {
  HDC dc = canvas().Handle();
  EXPECT_EQ(TRANSPARENT, GetBkMode(dc));  // the fixture's clear brush
  // The setters return the value they replace: first the font's black, then the mode that came
  // from the clear brush.
  EXPECT_EQ(clBlack, SetTextColor(dc, clRed));
  EXPECT_EQ(TRANSPARENT, SetBkMode(dc, OPAQUE));
  SetBkColor(dc, clLime);
  // 3 is neither TRANSPARENT nor OPAQUE, so the call returns 0 and OPAQUE stays in force, as the
  // filled cell below shows.
  EXPECT_EQ(0, SetBkMode(dc, 3));
  canvas().TextOut(0, 0, "Hm");
  TSize extent = canvas().TextExtent("Hm");
  TRect cell = Rect(0, 0, extent.cx, extent.cy);
  EXPECT_EQ(cell, InkBounds(canvas(), All(), clWhite)) << "opaque: the cell is filled";
  int area = extent.cx * extent.cy;
  // InkCount counts the pixels that differ from the colour given. Fewer than the whole area means
  // that some pixels have exactly that colour; the whole area, as with black, means none has.
  EXPECT_LT(InkCount(canvas(), cell, clRed), area) << "red ink";
  EXPECT_LT(InkCount(canvas(), cell, clLime), area) << "lime background";
  EXPECT_EQ(InkCount(canvas(), cell, clBlack), area) << "not the font's colour";

  // Changing the font brings its colour back; changing the brush its colour and mode.
  Clear();
  canvas().Font().SetColor(clBlue);
  // Clear() changed the brush and so brought back its mode. OPAQUE is set again here so that the
  // Assign below has something to undo.
  SetBkMode(dc, OPAQUE);
  TBrush clear;
  clear.SetStyle(bsClear);
  canvas().Brush().Assign(clear);
  EXPECT_EQ(clBlue, GetTextColor(dc));
  EXPECT_EQ(TRANSPARENT, GetBkMode(dc));
  canvas().TextOut(0, 0, "Hm");
  // The top right corner stays white because no background was painted, although the handle had
  // asked for OPAQUE before the brush changed.
  EXPECT_EQ(clWhite, canvas().Pixel(extent.cx - 1, 0));
  EXPECT_LT(InkCount(canvas(), cell, clBlue), area);
}

TEST_F(TCanvasText, TheScreenContextMeasuresAndIsGivenBack) {
  HDC screen = GetDC(nullptr);
  ASSERT_NE(nullptr, screen);
  // The screen context has a font of its own, so the measures can agree only after the canvas's
  // font is copied to it.
  screen->Font().Assign(canvas().Font());
  EXPECT_EQ(canvas().TextExtent("Measure"), screen->TextExtent("Measure"));
  screen->TextOut(0, 0, "nowhere");  // drawing is harmless
  HDC other = GetDC(nullptr);
  EXPECT_NE(screen, other) << "each caller gets its own state";
  EXPECT_EQ(1, ReleaseDC(nullptr, other));
  EXPECT_EQ(1, ReleaseDC(nullptr, screen));
  // A context can be given back once; the second release returns 0. So does a canvas's handle,
  // which did not come from GetDC.
  EXPECT_EQ(0, ReleaseDC(nullptr, screen));
  EXPECT_EQ(0, ReleaseDC(nullptr, canvas().Handle()));
}

TEST_F(TCanvasText, DrawTextAlignsAndClipsToItsRectangle) {
  // DrawText takes its rectangle by reference, so each alignment gets its own copy.
  TRect left = Rect(0, 0, 200, 30), centred = left, right = left;
  canvas().DrawText("Mid", left, DT_SINGLELINE);
  TRect leftInk = InkBounds(canvas(), All(), clWhite);
  Clear();
  canvas().DrawText("Mid", centred, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  TRect centreInk = InkBounds(canvas(), All(), clWhite);
  Clear();
  canvas().DrawText("Mid", right, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);
  TRect rightInk = InkBounds(canvas(), All(), clWhite);

  int width = canvas().TextWidth("Mid");
  // Comparing ink with ink cancels the blank space before the M. A text 30 wide would move by (200
  // - 30) / 2 = 85 when centred and by 170 at the right; the 1 allows for rounding.
  EXPECT_NEAR(centreInk.Left - leftInk.Left, (200 - width) / 2, 1);
  EXPECT_NEAR(rightInk.Left - leftInk.Left, 200 - width, 1);
  EXPECT_GT(centreInk.Top, leftInk.Top);
  EXPECT_GT(rightInk.Top, centreInk.Top);

  // Clipped to a rectangle smaller than the text, unless told not to.
  Clear();
  // Ten pixels wide, so the text runs past x = 20. The counts look only at columns from 20 on, so
  // ink the first call leaves inside the rectangle does not disturb the second.
  TRect narrow = Rect(10, 10, 20, 40);
  canvas().DrawText("Wide text", narrow, DT_SINGLELINE);
  EXPECT_EQ(InkCount(canvas(), Rect(20, 0, 200, 60), clWhite), 0);
  canvas().DrawText("Wide text", narrow, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_GT(InkCount(canvas(), Rect(20, 0, 200, 60), clWhite), 0);
}

TEST_F(TCanvasText, CalcRectMatchesTheMeasures) {
  // Deliberately too small at 1 x 1: measuring keeps the top left corner and moves the right and
  // bottom out to fit the text.
  TRect single = Rect(5, 5, 6, 6);
  int height = canvas().DrawText("Some text", single, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_EQ(single, Bounds(5, 5, canvas().TextWidth("Some text"), canvas().TextHeight("Some text")));
  EXPECT_EQ(height, single.Height());
  EXPECT_EQ(InkCount(canvas(), All(), clWhite), 0);  // measuring draws nothing

  int wordWidth = canvas().TextWidth("Some");
  // Wide enough for "Some" but not for "Some text", so the text breaks at the space into two
  // lines. The height starts at 0 and is filled in by the call.
  TRect wrapped = Rect(0, 0, wordWidth + 2, 0);
  canvas().DrawText("Some text", wrapped, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(wrapped.Height(), 2 * canvas().TextHeight("S"));
  EXPECT_LE(wrapped.Width(), wordWidth + 2);
}

TEST_F(TCanvasText, AcceleratorIsUnderlinedUnlessHidden) {
  TRect rect = Rect(0, 0, 100, 30);
  canvas().DrawText("M", rect, DT_SINGLELINE);
  TRect plain = InkBounds(canvas(), All(), clWhite);
  Clear();
  canvas().DrawText("&M", rect, DT_SINGLELINE);
  TRect marked = InkBounds(canvas(), All(), clWhite);
  EXPECT_GT(marked.Bottom, plain.Bottom);  // the underline lies below the letter
  Clear();
  // The ampersand is still taken as a prefix and not drawn, and just the underline goes, so the
  // ink equals that of a plain "M".
  canvas().DrawText("&M", rect, DT_SINGLELINE | DT_HIDEPREFIX);
  EXPECT_EQ(InkBounds(canvas(), All(), clWhite), plain);
}

TEST_F(TCanvasText, MarlettCharactersAreSquareVectorGlyphs) {
  canvas().Font().SetName("Marlett");
  canvas().Font().SetSize(12);
  // Measured once at this size and then used as the cell of each glyph in the loop, since the
  // characters share one advance.
  const TSize cell = canvas().TextExtent("3");
  EXPECT_EQ(cell.cx, cell.cy);
  EXPECT_EQ(canvas().TextExtent("34").cx, 2 * cell.cx);
  // Every glyph programs use inks inside its own cell; other characters leave it blank.
  for (const char* glyph : {"0", "1", "2", "3", "4", "r", "x"}) {
    Clear();
    canvas().TextOut(10, 10, glyph);
    const bool blank = std::string_view(glyph) == "x";
    // An "x" takes part in the loop to show that an unsupported character draws nothing.
    EXPECT_EQ(InkCount(canvas(), All(), clWhite) == 0, blank) << glyph;
    if (!blank) {
      TRect ink = InkBounds(canvas(), All(), clWhite);
      EXPECT_GE(ink.Left, 10) << glyph;
      EXPECT_GE(ink.Top, 10) << glyph;
      EXPECT_LE(ink.Right, 10 + cell.cx) << glyph;
      EXPECT_LE(ink.Bottom, 10 + cell.cy) << glyph;
    }
  }
  // The arrows point away from each other: the left one's leftmost column is its one-pixel tip, the right
  // one's its tall base.
  auto leftmostColumnInk = [this](const char* glyph) {
    // Without clearing, the bounds would also take in the glyph drawn before, and the leftmost
    // column could belong to that one.
    Clear();
    canvas().TextOut(10, 10, glyph);
    TRect ink = InkBounds(canvas(), All(), clWhite);
    return InkCount(canvas(), Rect(ink.Left, 0, ink.Left + 1, 60), clWhite);
  };
  EXPECT_EQ(leftmostColumnInk("3"), 1);
  EXPECT_GT(leftmostColumnInk("4"), 1);
}

TEST_F(TCanvasText, ARenderingSurvivesAPngFile) {
  canvas().Font().SetHeight(-16);
  canvas().TextOut(4, 4, "PNG");
  TPngImage png;
  // Assign hands the bitmap's pixels to the PNG, whose compression is lossless, so the comparison
  // at the end can ask for equal pixels with no tolerance.
  png.Assign(*bitmap_);
  // Beside the test program: the host's other folders are read-only to it.
  std::string file = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "canvas-text.png").string();
  png.SaveToFile(file);
  TPngImage loaded;
  loaded.LoadFromFile(file);
  TBitmap back;
  back.Assign(loaded);
  // Asserted before the loop, which reads 200 columns from the loaded picture.
  ASSERT_EQ(back.Width(), 200);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x) ASSERT_EQ(back.Canvas().Pixel(x, y), canvas().Pixel(x, y)) << x << "," << y;
}

}  // namespace
}  // namespace vcl
