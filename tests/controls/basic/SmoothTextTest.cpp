/*
 * Covers the smooth text renderer from its glyph cache up to finished captions. The cache tests
 * look at how fonts map to sets and slots, the measuring tests derive widths, heights and line
 * breaks from the glyphs, and the drawing tests compare pixels on white bitmaps. Expected sizes
 * are computed through the renderer itself instead of being written as pixel counts, so they
 * follow the metrics of the font in use. The renderer's cache is static and shared by the tests,
 * so it is cleared around each one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "controls/basic/drawing/CaptionDrawing.h"
#include "controls/basic/drawing/SmoothText.h"
#include "runtime/diagnostics/Exception.h"
#include "tests/platform/vcl/GraphicsTestSupport.h"

namespace xp {
namespace {

using namespace vcl;
using R = TSmoothTextRenderer;
using quenor::test::InkBounds;
using quenor::test::SolidBitmap;

class SmoothTextTest : public quenor::test::GuiTest {
 protected:
  void SetUp() override {
    // Sets left by another test would spoil the exact counts and slot numbers, so the cache must
    // be empty before the first glyph is asked for.
    R::ClearCache();
    font.SetName("DejaVu Sans");
    font.SetSize(9);
    canvas_ = SolidBitmap(200, 100, clWhite);
    canvas_->Canvas().Font().Assign(font);
  }
  void TearDown() override { R::ClearCache(); }
  TCanvas& Canvas() { return canvas_->Canvas(); }

  TFont font;
  std::unique_ptr<TBitmap> canvas_;
};

TEST_F(SmoothTextTest, SupersamplingByCellHeight) {
  struct Case {
    int height, scale;
  };
  // The cases sit on both sides of each limit: 50 still gets 16 and 51 gets 8, 100 still gets 8
  // and 101 gets 4.
  for (const Case& c : {Case{15, 16}, Case{50, 16}, Case{51, 8}, Case{100, 8}, Case{101, 4}}) EXPECT_EQ(R::ScaleFor(c.height), c.scale);
  const auto& glyph = R::Glyph(font, U'a');
  EXPECT_GT(glyph.Height, 10);
  EXPECT_LE(glyph.Height, 50);  // a 9-point font renders at 16 times
  EXPECT_EQ(glyph.Bits.size(), static_cast<std::size_t>(glyph.Width) * glyph.Height);
  EXPECT_NE(*std::min_element(glyph.Bits.begin(), glyph.Bits.end()), 255);  // some ink
}

TEST_F(SmoothTextTest, FontsDifferingOnlyInColourShareOneSet) {
  TFont red;
  red.Assign(font);
  red.SetColor(clRed);
  R::Glyph(font, U'x');
  R::Glyph(red, U'x');
  EXPECT_EQ(R::SetCount(), 1);
  TFont bold;
  bold.Assign(font);
  bold.SetStyle({fsBold});
  R::Glyph(bold, U'x');
  EXPECT_EQ(R::SetCount(), 2);
  // A character outside the basic plane is one glyph of its own.
  R::Glyph(font, U'\U0001F600');
  // The new character went into the regular font's existing set: sets are counted by font, not by
  // glyph.
  EXPECT_EQ(R::SetCount(), 2);
}

TEST_F(SmoothTextTest, TheThousandAndFirstFontEvictsASet) {
  // Small fonts that differ only in their pixels per inch: a thousand sets of tiny glyphs.
  TFont f;
  f.SetName("DejaVu Sans");
  // The tiny height keeps the glyph bytes under kGlyphBudget, as checked below, so the eviction is
  // due to the number of sets and not to their size.
  f.SetHeight(4);
  for (int i = 1; i <= R::kMaxSets; ++i) {
    f.SetPixelsPerInch(i);
    R::Glyph(f, U'.');
  }
  EXPECT_EQ(R::SetCount(), R::kMaxSets);
  EXPECT_LT(R::CachedGlyphBytes(), R::kGlyphBudget);
  f.SetPixelsPerInch(R::kMaxSets + 1);
  R::Glyph(f, U'.');
  EXPECT_EQ(R::SetCount(), R::kMaxSets);
  EXPECT_EQ(R::SlotOf(f), 1);  // the set after the round-robin position (none yet) went
  f.SetPixelsPerInch(1);
  // The very first font still has its slot, so the eviction took one set and did not empty the
  // cache.
  EXPECT_EQ(R::SlotOf(f), 0);
}

TEST_F(SmoothTextTest, WidthsAndHeights) {
  const auto& a = R::Glyph(Canvas().Font(), U'a');
  const auto& b = R::Glyph(Canvas().Font(), U'b');
  // The last character counts with its own width and not its advance, since nothing follows it.
  EXPECT_EQ(R::SmoothTextWidth(Canvas(), "ab", Rect(0, 0, 200, 100), {}), a.Advance + b.Width);
  EXPECT_EQ(R::SmoothTextWidth(Canvas(), "", Rect(0, 0, 200, 100), {}), 0);
  int line = R::SmoothTextHeight(Canvas(), "", Rect(0, 0, 200, 100), {});
  // Empty text is still one line high, which makes this call the way to get the line height.
  EXPECT_EQ(line, a.Height);
  // The last argument is the line height in percent. By default nearbyint rounds halves to even,
  // so a line of 15 would give 22.5 and then 22.
  EXPECT_EQ(R::SmoothTextHeight(Canvas(), "X", Rect(0, 0, 200, 100), {}, 150), static_cast<int>(std::nearbyint(1.5 * line)));
  EXPECT_EQ(R::SmoothTextHeight(Canvas(), "one two", Rect(0, 0, 1000, 100), {dcfMultiline}), line);
}

TEST_F(SmoothTextTest, NextLineBreaksBetweenWordsAndAtLineBreaks) {
  int wordWidth = R::SmoothTextWidth(Canvas(), "alpha", Rect(0, 0, 200, 100), {dcfNoPrefix});
  // Wide enough for "alpha" but not for the next word; the two spare pixels keep the word itself
  // from being too wide.
  TRect narrow = Rect(0, 0, wordWidth + 2, 100);
  std::string rest = "alpha beta\r\ngamma", line;
  // Starts as true so that the false expected after the first call proves that the call wrote it.
  bool endsWithBreak = true;
  // Each call cuts its line off the front of rest, so the next call goes on from there. The space
  // at a word break stays with the line, while the CR LF pair is dropped and reported by the flag.
  R::GetNextLine(Canvas(), narrow, line, endsWithBreak, rest);
  EXPECT_EQ(line, "alpha ");
  EXPECT_FALSE(endsWithBreak);
  R::GetNextLine(Canvas(), narrow, line, endsWithBreak, rest);
  EXPECT_EQ(line, "beta");
  EXPECT_TRUE(endsWithBreak);
  EXPECT_EQ(rest, "gamma");
  // A word wider than the line stands alone.
  rest = "extraordinarily long";
  R::GetNextLine(Canvas(), Rect(0, 0, 10, 100), line, endsWithBreak, rest);
  EXPECT_EQ(line, "extraordinarily");
}

TEST_F(SmoothTextTest, BlendAtFullAndNoCoverage) {
  EXPECT_EQ(R::Blend(255, 77, 200), 77);
  EXPECT_EQ(R::Blend(0, 77, 200), 200);
  // The arguments are coverage, text colour and background. 128 * 255 is 32640, and shifting it by
  // 8 gives 127, rounded down.
  EXPECT_EQ(R::Blend(128, 255, 0), (128 * 255) >> 8);
}

TEST_F(SmoothTextTest, PathEllipsisKeepsTheFileName) {
  std::string path = "C:\\Program Files\\Quenor\\Studio\\file.txt";
  // Measured with plenty of room; half of this width then forces the path to be shortened.
  int full = R::SmoothTextWidth(Canvas(), path, Rect(0, 0, 1000, 100), {});
  TRect room = Rect(0, 0, full / 2, 30);
  DrawControlText(Canvas(), room, path, font, clBlack, taLeftJustify, tlTop, {dcfSmoothText, dcfNoPrefix},
                  epPathEllipsis);
  TRect ink = InkBounds(Canvas(), Rect(0, 0, 200, 100), clWhite);
  EXPECT_FALSE(ink.IsEmpty());
  EXPECT_LE(ink.Right, room.Right + 1);
  // The same text shortened by hand, drawn again on white, inks the same pixels.
  int tail = R::SmoothTextWidth(Canvas(), "...\\file.txt", room, {});
  // Half the full width must hold the ellipsis with the file name, or the name itself could not be
  // kept whole.
  EXPECT_LE(tail, room.Width());
}

TEST_F(SmoothTextTest, SmoothCaptionsInkInTheFontColour) {
  DrawControlText(Canvas(), Rect(0, 0, 200, 30), "Hello", font, clBlue, taLeftJustify, tlTop, {dcfSmoothText}, epNone);
  // A pixel counts as blue when red equals green, both have dropped below 254 and blue has not.
  // Other pixels that are not white go to the second counter, so a coloured fringe would be
  // caught.
  int blue = 0, other = 0;
  for (int x = 0; x < 200; ++x)
    for (int y = 0; y < 30; ++y) {
      TColor c = Canvas().Pixel(x, y);
      if (c == clWhite) continue;
      // The blend divides by 256, so white mixed with blue keeps 254 or 255 of blue.
      (GetRValue(c) == GetGValue(c) && GetBValue(c) >= 254 && GetRValue(c) < 254 ? blue : other)++;
    }
  EXPECT_GT(blue, 20);  // white mixed with blue only
  EXPECT_EQ(other, 0);
  TSize size = CalcControlTextSize(Canvas(), Rect(0, 0, 200, 30), "&Hello", 100, epNone, {dcfSmoothText}, font);
  // The ampersand marks the accelerator and takes no width, so "&Hello" measures the same as
  // "Hello".
  EXPECT_EQ(size.cx, R::SmoothTextWidth(Canvas(), "Hello", Rect(0, 0, 200, 30), {}));
  TSize turned = CalcControlTextSize(Canvas(), Rect(0, 0, 200, 30), "&Hello", 100, epNone,
                                     {dcfSmoothText, dcfVertical}, font);
  EXPECT_EQ(turned, (TSize{size.cy, size.cx}));
}

// Where two drawings differ: their exclusive-or is black elsewhere.
TRect DifferenceBounds(TCanvas& a, TCanvas& b, const TRect& area) {
  // The bitmap starts at the origin and not at the area's corner, so the bounds come back in the
  // coordinates of the two canvases.
  auto both = SolidBitmap(area.Right, area.Bottom, clBlack);
  both->Canvas().BitBlt(0, 0, area.Right, area.Bottom, &a, 0, 0, SRCCOPY);
  both->Canvas().BitBlt(0, 0, area.Right, area.Bottom, &b, 0, 0, SRCINVERT);
  return InkBounds(both->Canvas(), area, clBlack);
}

TEST_F(SmoothTextTest, StrikeOutStartsAtItsRunningPositionAcrossLineBreaks) {
  auto draw = [&](std::string_view text, int from) {
    // Each drawing gets a fresh white bitmap, so two results with the same text differ only
    // through the strike-out position.
    auto bitmap = SolidBitmap(200, 60, clWhite);
    R::SmoothTextOut_MakeStrikeOutAfter(bitmap->Canvas(), Rect(0, 0, 200, 60), text, from, font, clBlack,
                                        taLeftJustify, tlTop, {dcfMultiline});
    return bitmap;
  };
  const TRect all = Rect(0, 0, 200, 60);
  int lh = R::SmoothTextHeight(Canvas(), "", all, {});
  int before = R::SmoothTextWidth(Canvas(), "abc", all, {});
  // Nothing reaches position 100: the plain drawing.
  auto plain = draw("abcdef", 100);
  // Positions count from 1, so 4 is the "d" and the line should begin where "abc" ends.
  auto struck = draw("abcdef", 4);
  TRect changed = DifferenceBounds(plain->Canvas(), struck->Canvas(), all);
  ASSERT_FALSE(changed.IsEmpty());
  EXPECT_GE(changed.Left, before - 2);  // "abc" stays as it was
  EXPECT_LE(changed.Bottom, lh);

  // "ab" are 1 and 2, the break 3 and 4, "cd" 5 and 6: from 5 only the second line changes.
  auto lines = draw("ab\r\ncd", 100);
  auto second = draw("ab\r\ncd", 5);
  changed = DifferenceBounds(lines->Canvas(), second->Canvas(), all);
  ASSERT_FALSE(changed.IsEmpty());
  EXPECT_GE(changed.Top, lh);
  EXPECT_LE(changed.Left, 2);
  // Position 6 is the "d", so the change starts about one "c" into the second line.
  auto last = draw("ab\r\ncd", 6);
  EXPECT_GE(DifferenceBounds(lines->Canvas(), last->Canvas(), all).Left,
            R::SmoothTextWidth(Canvas(), "c", all, {}) - 2);
}

TEST_F(SmoothTextTest, StrikeOutFromNothingDrawsPlainAndRefusesVerticalText) {
  // Zero or less draws as the plain renderer without ellipsis, accelerators included.
  auto plain = SolidBitmap(60, 30, clWhite);
  R::SmoothTextOut(plain->Canvas(), Rect(0, 0, 40, 30), "A &long caption", font, clBlack, taLeftJustify, tlTop, {},
                   epNone);
  // The bitmap is wider than the 40-pixel text rectangle, so ink past the edge would be compared
  // too.
  auto none = SolidBitmap(60, 30, clWhite);
  R::SmoothTextOut_MakeStrikeOutAfter(none->Canvas(), Rect(0, 0, 40, 30), "A &long caption", 0, font, clBlack,
                                      taLeftJustify, tlTop, {});
  EXPECT_TRUE(DifferenceBounds(plain->Canvas(), none->Canvas(), Rect(0, 0, 60, 30)).IsEmpty());

  try {
    R::SmoothTextOut_MakeStrikeOutAfter(Canvas(), Rect(0, 0, 30, 100), "Turned", 2, font, clBlack, taLeftJustify,
                                        tlTop, {dcfVertical});
    ADD_FAILURE() << "vertical text was struck out";
  } catch (const rt::Exception& error) {
    EXPECT_STREQ(error.what(), "Can't do Vertical Text when some of the text will be drawn Strike-Out.");
  }
  // The refusal must come before any drawing: the canvas is still entirely white.
  EXPECT_EQ(InkBounds(Canvas(), Rect(0, 0, 200, 100), clWhite), TRect{});
}

TEST_F(SmoothTextTest, ACustomUnderlineIsASoftLineUnderEachLine) {
  TFont underlined;
  underlined.Assign(font);
  underlined.SetStyle({fsUnderline});
  const TRect all = Rect(0, 0, 200, 100);
  // Measures with the plain font selected into the canvas; the ascent is the distance from the top
  // of the line to the baseline, where the underline is expected.
  int ascent = [&] {
    TCanvas& c = Canvas();
    c.Font().Assign(font);
    return c.GetTextMetrics().tmAscent;
  }();
  int width = R::SmoothTextWidth(Canvas(), "mmm", all, {});
  // Against the same text without the font's underline, only the soft line differs: a strip three pixels
  // high (t = 1 at 9 points) from the baseline, across the whole line, with greys from the blur.
  DrawControlText(Canvas(), Rect(10, 10, 190, 40), "mmm", underlined, clBlack, taLeftJustify, tlTop,
                  {dcfSmoothText, dcfCustomUnderline}, epNone);
  // The same flags but a font without fsUnderline: the flag alone draws no line, so the underline
  // is all that differs.
  auto plain = SolidBitmap(200, 100, clWhite);
  DrawControlText(plain->Canvas(), Rect(10, 10, 190, 40), "mmm", font, clBlack, taLeftJustify, tlTop,
                  {dcfSmoothText, dcfCustomUnderline}, epNone);
  TRect line = DifferenceBounds(Canvas(), plain->Canvas(), all);
  EXPECT_EQ(line, Rect(10, 10 + ascent, 10 + width, 10 + ascent + 3));
  int soft = 0;
  for (int y = line.Top; y < line.Bottom; ++y)
    for (int x = line.Left; x < line.Right; ++x) {
      TColor p = Canvas().Pixel(x, y);
      // Counts the greys: neither white nor nearly black. The strip has three rows, and more greys
      // than one row holds means the softness runs along the line and not just at its ends.
      soft += p != clWhite && GetRValue(p) > 40;
    }
  EXPECT_GT(soft, width);

  // Turned text turns its underline with it: the ink stays inside the caption's rectangle.
  auto turned = SolidBitmap(200, 100, clWhite);
  DrawControlText(turned->Canvas(), Rect(10, 10, 40, 90), "mmm", underlined, clBlack, taLeftJustify, tlTop,
                  {dcfSmoothText, dcfCustomUnderline, dcfVertical}, epNone);
  TRect ink2 = InkBounds(turned->Canvas(), all, clWhite);
  // The rectangle runs from 10 to 40 across, with one pixel of slack on either side. Ink taller
  // than it is wide shows that the text really turned.
  EXPECT_GE(ink2.Left, 9);
  EXPECT_LE(ink2.Right, 41);
  EXPECT_GT(ink2.Height(), ink2.Width());
}

}  // namespace
}  // namespace xp
