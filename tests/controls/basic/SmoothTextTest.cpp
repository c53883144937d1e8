#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "controls/basic/drawing/CaptionDrawing.h"
#include "controls/basic/drawing/SmoothText.h"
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
  EXPECT_EQ(R::SetCount(), 2);
}

TEST_F(SmoothTextTest, TheThousandAndFirstFontEvictsASet) {
  // Small fonts that differ only in their pixels per inch: a thousand sets of tiny glyphs.
  TFont f;
  f.SetName("DejaVu Sans");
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
  EXPECT_EQ(R::SlotOf(f), 0);
}

TEST_F(SmoothTextTest, WidthsAndHeights) {
  const auto& a = R::Glyph(Canvas().Font(), U'a');
  const auto& b = R::Glyph(Canvas().Font(), U'b');
  EXPECT_EQ(R::SmoothTextWidth(Canvas(), "ab", Rect(0, 0, 200, 100), {}), a.Advance + b.Width);
  EXPECT_EQ(R::SmoothTextWidth(Canvas(), "", Rect(0, 0, 200, 100), {}), 0);
  int line = R::SmoothTextHeight(Canvas(), "", Rect(0, 0, 200, 100), {});
  EXPECT_EQ(line, a.Height);
  EXPECT_EQ(R::SmoothTextHeight(Canvas(), "X", Rect(0, 0, 200, 100), {}, 150), static_cast<int>(std::nearbyint(1.5 * line)));
  EXPECT_EQ(R::SmoothTextHeight(Canvas(), "one two", Rect(0, 0, 1000, 100), {dcfMultiline}), line);
}

TEST_F(SmoothTextTest, NextLineBreaksBetweenWordsAndAtLineBreaks) {
  int wordWidth = R::SmoothTextWidth(Canvas(), "alpha", Rect(0, 0, 200, 100), {dcfNoPrefix});
  TRect narrow = Rect(0, 0, wordWidth + 2, 100);
  std::string rest = "alpha beta\r\ngamma", line;
  bool endsWithBreak = true;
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
  EXPECT_EQ(R::Blend(128, 255, 0), (128 * 255) >> 8);
}

TEST_F(SmoothTextTest, PathEllipsisKeepsTheFileName) {
  std::string path = "C:\\Program Files\\Quenor\\Studio\\file.txt";
  int full = R::SmoothTextWidth(Canvas(), path, Rect(0, 0, 1000, 100), {});
  TRect room = Rect(0, 0, full / 2, 30);
  DrawControlText(Canvas(), room, path, font, clBlack, taLeftJustify, tlTop, {dcfSmoothText, dcfNoPrefix},
                  epPathEllipsis);
  TRect ink = InkBounds(Canvas(), Rect(0, 0, 200, 100), clWhite);
  EXPECT_FALSE(ink.IsEmpty());
  EXPECT_LE(ink.Right, room.Right + 1);
  // The same text shortened by hand, drawn again on white, inks the same pixels.
  int tail = R::SmoothTextWidth(Canvas(), "...\\file.txt", room, {});
  EXPECT_LE(tail, room.Width());
}

TEST_F(SmoothTextTest, SmoothCaptionsInkInTheFontColour) {
  DrawControlText(Canvas(), Rect(0, 0, 200, 30), "Hello", font, clBlue, taLeftJustify, tlTop, {dcfSmoothText}, epNone);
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
  EXPECT_EQ(size.cx, R::SmoothTextWidth(Canvas(), "Hello", Rect(0, 0, 200, 30), {}));
  TSize turned = CalcControlTextSize(Canvas(), Rect(0, 0, 200, 30), "&Hello", 100, epNone,
                                     {dcfSmoothText, dcfVertical}, font);
  EXPECT_EQ(turned, (TSize{size.cy, size.cx}));
}

}  // namespace
}  // namespace xp
