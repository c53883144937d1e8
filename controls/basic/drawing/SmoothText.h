#pragma once
// Anti-aliased captions drawn by the library itself: each character of a font is rendered once at 4, 8 or
// 16 times its size, box-filtered to a coverage map and kept in a process-wide glyph cache; a text is
// composed line by line from these maps and blended over the canvas. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "controls/basic/core/XPTypes.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TFont.h"

namespace xp {

class TSmoothTextRenderer {
 public:
  // A rendered character: coverage bytes, rows from the top, 255 where the paper is untouched.
  struct TGlyph {
    std::vector<std::uint8_t> Bits;
    int Height = -1;
    int Width = -1;
    int Advance = 0;
  };
  // The glyphs of one font, rendered on demand and keyed by code point (a surrogate pair is one glyph).
  struct TSmoothSymbolSet {
    vcl::TFont Font;
    std::unordered_map<char32_t, TGlyph> Chars;
  };

  static constexpr int kMaxSets = 1000;
  static constexpr std::size_t kGlyphBudget = 1000000;

  static int SmoothTextWidth(vcl::TCanvas& cv, std::string_view text, const vcl::TRect& rect, TXPDrawCaptionFlags flags);
  static int SmoothTextHeight(vcl::TCanvas& cv, std::string_view text, const vcl::TRect& rect,
                              TXPDrawCaptionFlags flags, int lineSpacing = 100);
  static void SmoothTextOut(vcl::TCanvas& cv, const vcl::TRect& rect, std::string_view text, vcl::TFont& font,
                            vcl::TColor fontColor, vcl::TAlignment alignment, vcl::TTextLayout layout,
                            TXPDrawCaptionFlags flags, vcl::TEllipsisPosition ellipsis, int lineSpacing = 100);
  // Without ellipsis; characters from the running position strikeOutStartPos (from 1, line breaks counting
  // two) on are struck out. A position of 0 or less draws as SmoothTextOut; vertical text cannot be struck out.
  // Accelerator markers, sunken drawing, focus rectangles and the soft underline are not drawn.
  static void SmoothTextOut_MakeStrikeOutAfter(vcl::TCanvas& cv, const vcl::TRect& rect, std::string_view text,
                                               int strikeOutStartPos, vcl::TFont& font, vcl::TColor fontColor,
                                               vcl::TAlignment alignment, vcl::TTextLayout layout,
                                               TXPDrawCaptionFlags flags, int lineSpacing = 100);
  // Takes one line off the front of rest; a word wider than the rectangle stands alone.
  static void GetNextLine(vcl::TCanvas& cv, const vcl::TRect& rect, std::string& line, bool& endsWithBreak,
                          std::string& rest);

  // The cache, for tests and measurements.
  static const TGlyph& Glyph(const vcl::TFont& font, char32_t ch);
  static int SetCount();
  static std::size_t CachedGlyphBytes();
  // The slot (1-based) holding the font's set; 0 when none.
  static int SlotOf(const vcl::TFont& font);
  // The supersampling factor for a font of that cell height.
  static int ScaleFor(int height) { return height <= 50 ? 16 : height <= 100 ? 8 : 4; }
  static void ClearCache();
  // Blends one coverage byte: 255 keeps the background, 0 gives the colour.
  static std::uint8_t Blend(std::uint8_t coverage, std::uint8_t background, std::uint8_t color) {
    if (coverage == 255) return background;
    if (coverage == 0) return color;
    return static_cast<std::uint8_t>((coverage * background + (255 - coverage) * color) >> 8);
  }

 private:
  static TSmoothSymbolSet& SymbolSet(const vcl::TFont& font);
};

bool SameSymbolFont(const vcl::TFont& a, const vcl::TFont& b);

}  // namespace xp
