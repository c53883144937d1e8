/*
 * Draws smooth text by rendering each character enlarged, averaging it down to a coverage map and
 * blending that onto the canvas. The maps stay in a process-wide cache with one slot per font,
 * which measuring and drawing share. The drawing calls set the canvas's font and options and go to
 * DrawCore, which shortens, wraps, composes and blends. Measuring reads the canvas's font, so that
 * must be set first. In coverage, 255 means no ink and 0 full ink.
 */
#include "controls/basic/drawing/SmoothText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "controls/basic/drawing/BitmapUtils.h"
#include "controls/basic/drawing/ClipRegion.h"
#include "controls/basic/drawing/DrawingUtils.h"
#include "controls/basic/core/StringHelpers.h"
#include "platform/core/text/Text.h"
#include "platform/vcl/graphics/DeviceContext.h"
#include "runtime/diagnostics/Exception.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"

namespace xp {

using namespace vcl;

namespace {

// Slots run from 1 to kMaxSets and slot 0 stays empty, so that index 0 can mean no slot in
// lastEvicted, lastFound and SlotOf.
struct TCache {
  std::array<std::unique_ptr<TSmoothTextRenderer::TSmoothSymbolSet>, TSmoothTextRenderer::kMaxSets + 1> slots;
  int lastEvicted = 0;
  int lastFound = 0;  // the slot the last lookup found: texts ask for one font many times in a row
};
TCache& Cache() {
  static TCache cache;
  return cache;
}

// Code points of UTF-8 text with the byte offset each starts at.
struct TChar {
  char32_t code;
  std::size_t offset;
};
// Takes the sequence length from the lead byte and adds six bits from each following byte: C3 A9
// gives 3, then 3 x 64 + 41 = 233. A byte that cannot start a sequence, or a sequence cut off by
// the end of the text, yields one byte as a character, so the loop always advances.
std::vector<TChar> Decode(std::string_view text) {
  std::vector<TChar> chars;
  std::u32string wide;
  for (std::size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + static_cast<std::size_t>(length) > text.size()) length = 1;
    char32_t code = length == 1 ? c : c & (0xFF >> (length + 1));
    for (int k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    chars.push_back({code, i});
    i += static_cast<std::size_t>(length);
  }
  return chars;
}

std::string Encode(char32_t c) {
  std::string out;
  if (c < 0x80) out += static_cast<char>(c);
  else if (c < 0x800) out += static_cast<char>(0xC0 | (c >> 6)), out += static_cast<char>(0x80 | (c & 0x3F));
  else if (c < 0x10000)
    out += static_cast<char>(0xE0 | (c >> 12)), out += static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
        out += static_cast<char>(0x80 | (c & 0x3F));
  else
    out += static_cast<char>(0xF0 | (c >> 18)), out += static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F)), out += static_cast<char>(0x80 | (c & 0x3F));
  return out;
}

// Everything from U+00C0 up counts as part of a word, so a run of such characters wraps as a
// whole, while U+0080 to U+00BF break like punctuation.
bool IsWordChar(char32_t c) {
  return c == U'_' || (c < 0x80 && std::isalnum(static_cast<int>(c))) || c >= 0xC0;
}

// Draws one character in black on white, q times enlarged, and averages each q x q square into one
// byte. With q = 2, one black pixel out of four gives 3 x 255 / 4 = 191. An all-white square gives
// exactly 255, which DrawCore skips.
void RenderGlyph(TSmoothTextRenderer::TSmoothSymbolSet& set, char32_t ch, TSmoothTextRenderer::TGlyph& glyph) {
  TBitmap work(1, 1);
  work.SetPixelFormat(pf24bit);
  TCanvas& c = work.Canvas();
  c.Font().Assign(set.Font);
  TTextMetric metric = c.GetTextMetrics();
  int h = std::max(1, metric.tmHeight + metric.tmDescent);
  int q = TSmoothTextRenderer::ScaleFor(h);
  c.Font().SetColor(clBlack);
  if (c.Font().Size() >= 1) c.Font().SetSize(c.Font().Size() * q);
  else c.Font().SetHeight(c.Font().Height() * q);
  std::string text = Encode(ch);
  int extent = c.TextExtent(text).cx;
  TABC abc = c.GetCharABCWidths(ch);
  // Slanted glyphs can ink past their advance, so the cell takes the wider of the two and rounds
  // up: 33 pixels at q = 4 need 9.
  int d = std::max(extent, abc.abcA + abc.abcB);
  int w = std::max(1, (d + q - 1) / q);
  work.SetSize(w * q, h * q);
  c.Brush().SetStyle(bsSolid);
  c.Brush().SetColor(clWhite);
  c.FillRect(Rect(0, 0, w * q, h * q));
  c.Brush().SetStyle(bsClear);
  // Rounding up can make the cell wider than the character; an underlined space across the right
  // edge carries the line to the cell's end, so that neighbours join.
  if (c.Font().Style().Contains(fsUnderline)) c.TextOut(w * q - c.TextWidth(" ") / 2, 0, " ");
  c.TextOut(0, 0, text);
  glyph.Width = w;
  glyph.Height = h;
  glyph.Advance = (extent + q - 1) / q;
  glyph.Bits.assign(static_cast<std::size_t>(w) * h, 255);
  int area = q * q;
  for (int y = 0; y < h; ++y) {
    std::vector<int> sums(static_cast<std::size_t>(w) * 3, 0);
    for (int sy = 0; sy < q; ++sy) {
      const auto* row = static_cast<const std::uint8_t*>(work.ScanLine(y * q + sy));
      for (int x = 0; x < w * q; ++x)
        for (int k = 0; k < 3; ++k) sums[static_cast<std::size_t>(x / q) * 3 + k] += row[3 * x + k];
    }
    for (int x = 0; x < w; ++x) {
      int b = sums[3 * x] / area, g = sums[3 * x + 1] / area, r = sums[3 * x + 2] / area;
      glyph.Bits[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>((b + g + r) / 3);
    }
  }
}

}  // namespace

// Colour is left out because glyphs are rendered in black and coloured only when blended, so one
// set serves every colour. A positive height is compared as such; otherwise the point size
// decides.
bool SameSymbolFont(const TFont& a, const TFont& b) {
  bool size = a.Height() > 0 ? a.Height() == b.Height() : a.Size() == b.Size();
  return size && a.Name() == b.Name() && a.Pitch() == b.Pitch() && a.PixelsPerInch() == b.PixelsPerInch() &&
         a.Style() == b.Style();
}

std::size_t TSmoothTextRenderer::CachedGlyphBytes() {
  std::size_t total = 0;
  for (const auto& set : Cache().slots)
    if (set)
      for (const auto& [code, glyph] : set->Chars) total += glyph.Bits.size();
  return total;
}

int TSmoothTextRenderer::SetCount() {
  int count = 0;
  for (const auto& set : Cache().slots) count += set != nullptr;
  return count;
}

int TSmoothTextRenderer::SlotOf(const TFont& font) {
  auto& slots = Cache().slots;
  for (int i = 1; i <= kMaxSets; ++i)
    if (slots[i] && SameSymbolFont(slots[i]->Font, font)) return i;
  return 0;
}

void TSmoothTextRenderer::ClearCache() {
  for (auto& set : Cache().slots) set.reset();
  Cache().lastEvicted = 0;
  Cache().lastFound = 0;
}

// Tries the slot found last, then all slots, and otherwise makes an empty set for Glyph to fill.
// The reference is valid until that set is evicted or the cache cleared.
TSmoothTextRenderer::TSmoothSymbolSet& TSmoothTextRenderer::SymbolSet(const TFont& font) {
  TCache& cache = Cache();
  if (cache.lastFound && cache.slots[cache.lastFound] && SameSymbolFont(cache.slots[cache.lastFound]->Font, font))
    return *cache.slots[cache.lastFound];
  if (int slot = SlotOf(font)) {
    cache.lastFound = slot;
    return *cache.slots[slot];
  }
  std::size_t total = CachedGlyphBytes();
  // Evicts in rotation: starts after the last evicted slot, wraps from kMaxSets to 1 and passes
  // empty slots. It needs a filled slot to end, and the loop below calls it only after meeting
  // one.
  auto evict = [&] {
    int position = cache.lastEvicted;
    do {
      position = position >= kMaxSets ? 1 : position + 1;
    } while (!cache.slots[position]);
    cache.slots[position].reset();
    cache.lastEvicted = position;
    return position;
  };
  // Takes the first empty slot. If all are filled, or the glyph bytes are over budget when the
  // scan reaches the slot after the last evicted one (at once if none was evicted yet), one set is
  // evicted and its slot used.
  int i = 1;
  while (i <= kMaxSets && cache.slots[i]) {
    ++i;
    bool afterLast = cache.lastEvicted == 0 || i == cache.lastEvicted + 1;
    if (i > kMaxSets || (total > kGlyphBudget && afterLast)) {
      i = evict();
      break;
    }
  }
  auto set = std::make_unique<TSmoothSymbolSet>();
  set->Font.SetPixelsPerInch(font.PixelsPerInch());
  set->Font.SetName(font.Name());
  if (font.Height() > 0) set->Font.SetHeight(font.Height());
  else set->Font.SetSize(font.Size());
  set->Font.SetColor(font.Color());
  set->Font.SetPitch(font.Pitch());
  set->Font.SetStyle(font.Style());
  cache.slots[i] = std::move(set);
  cache.lastFound = i;
  return *cache.slots[i];
}

// A negative Width marks an entry not rendered yet; RenderGlyph sets at least 1, so a character is
// rendered once while its set stays cached.
const TSmoothTextRenderer::TGlyph& TSmoothTextRenderer::Glyph(const TFont& font, char32_t ch) {
  TSmoothSymbolSet& set = SymbolSet(font);
  TGlyph& glyph = set.Chars[ch];
  if (glyph.Width < 0) RenderGlyph(set, ch, glyph);
  return glyph;
}

namespace {

// The last character counts with its full cell, so that its overhang is not cut off: three
// characters with Advance 7 and Width 9 give 7 + 7 + 9 = 23.
int LineWidth(const TFont& font, std::string_view line) {
  auto chars = Decode(line);
  int width = 0;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const auto& glyph = TSmoothTextRenderer::Glyph(font, chars[i].code);
    width += i + 1 < chars.size() ? glyph.Advance : glyph.Width;
  }
  return width;
}

TRect Turned(const TRect& r, TXPDrawCaptionFlags flags) {
  return flags.Contains(dcfVertical) ? Bounds(r.Left, r.Top, r.Height(), r.Width()) : r;
}

// Without dcfMultiline the text is one line, even when empty; with it, empty text gives no lines
// and a final break adds no empty one. The breaks entries run in step with the lines.
std::vector<std::string> Lines(TCanvas& cv, std::string_view text, const TRect& rect, TXPDrawCaptionFlags flags,
                               std::vector<bool>* breaks = nullptr) {
  std::vector<std::string> lines;
  if (!flags.Contains(dcfMultiline)) {
    lines.emplace_back(text);
    if (breaks) breaks->push_back(false);
    return lines;
  }
  std::string rest(text);
  while (!rest.empty()) {
    std::string line;
    bool endsWithBreak = false;
    std::size_t before = rest.size();
    TSmoothTextRenderer::GetNextLine(cv, rect, line, endsWithBreak, rest);
    lines.push_back(line);
    if (breaks) breaks->push_back(endsWithBreak);
    if (rest.size() == before) break;  // nothing taken: stop rather than loop
  }
  return lines;
}

}  // namespace

int TSmoothTextRenderer::SmoothTextWidth(TCanvas& cv, std::string_view text, const TRect& rect,
                                         TXPDrawCaptionFlags flags) {
  int width = 0;
  for (const auto& line : Lines(cv, text, Turned(rect, flags), flags)) width = std::max(width, LineWidth(cv.Font(), line));
  return width;
}

// Averages the glyph heights and applies the spacing in per cent: height 20 at 150 gives 30. Empty
// text is measured as X, which gives DrawCore its line height, but with dcfMultiline the result is
// 0.
int TSmoothTextRenderer::SmoothTextHeight(TCanvas& cv, std::string_view text, const TRect& rect,
                                          TXPDrawCaptionFlags flags, int lineSpacing) {
  std::string_view measured = text.empty() ? std::string_view("X") : text;
  auto chars = Decode(measured);
  long long sum = 0;
  for (const auto& c : chars) sum += Glyph(cv.Font(), c.code).Height;
  int h = static_cast<int>(std::nearbyint(static_cast<double>(lineSpacing) * sum / (static_cast<double>(chars.size()) * 100)));
  if (!flags.Contains(dcfMultiline)) return h;
  return h * static_cast<int>(Lines(cv, text, Turned(rect, flags), flags).size());
}

// Moves one line from rest to line, adding a word or a single other character at a time while the
// width fits. If "ab cd" is too wide but "ab" fits, the space goes along, since trailing spaces
// are not measured: line becomes "ab " and rest "cd". A CR LF break is removed from rest and left
// out of line.
void TSmoothTextRenderer::GetNextLine(TCanvas& cv, const TRect& rect, std::string& line, bool& endsWithBreak,
                                      std::string& rest) {
  line.clear();
  endsWithBreak = false;
  if (rest.empty()) return;
  if (rect.Width() <= 0) {
    std::size_t found = rest.find("\r\n");
    if (found == std::string::npos) {
      line = rest;
      rest.clear();
    } else {
      line = rest.substr(0, found);
      rest.erase(0, found + 2);
    }
    return;
  }
  std::size_t pos = 0;
  for (;;) {
    if (pos >= rest.size()) {
      line = rest;
      rest.clear();
      return;
    }
    std::size_t end = pos;
    if (rest.compare(pos, 2, "\r\n") == 0) {
      line = rest.substr(0, pos);
      rest.erase(0, pos + 2);
      endsWithBreak = true;
      return;
    }
    auto chars = Decode(std::string_view(rest).substr(pos));
    if (IsWordChar(chars[0].code)) {
      std::size_t k = 0;
      while (k < chars.size() && IsWordChar(chars[k].code)) ++k;
      end = pos + (k < chars.size() ? chars[k].offset : rest.size() - pos);
    } else {
      end = pos + (chars.size() > 1 ? chars[1].offset : rest.size() - pos);
    }
    std::string candidate = rest.substr(0, end);
    std::string trimmed = candidate;
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    // Measured without dcfMultiline, so SmoothTextWidth takes it as one line and does not call
    // back into this method.
    if (SmoothTextWidth(cv, trimmed, rect, {dcfNoPrefix}) > rect.Width()) {
      // A first word wider than the rectangle is taken whole, so that each call makes progress.
      line = pos == 0 ? candidate : rest.substr(0, pos);
      rest.erase(0, line.size());
      return;
    }
    pos = end;
  }
}

namespace {

// What a caller of the core asks beyond rectangle, colour and flags.
struct TCoreOptions {
  TAlignment alignment = taLeftJustify;
  TTextLayout layout = tlTop;
  TEllipsisPosition ellipsis = epNone;
  int lineSpacing = 100;
  bool accelerators = true;      // strip "&" markers and underline the marked character
  bool customUnderline = true;   // dcfCustomUnderline draws a soft underline in place of the glyphs' own
  bool focusRect = true;
  int strikeOutFrom = 0;         // characters from this running position (from 1) on are struck out; 0: none
};

// The soft underline of one line: a line t thick across a 3t-high strip on a contrasting ground, blurred,
// the ground keyed out, blended at (x, y) of the horizontal block's coordinates.
void DrawCustomUnderline(TCanvas& cv, int x, int y, int width, TColor color) {
  if (width <= 0) return;
  int t = std::max(1, (std::abs(cv.Font().Size()) + 10) / 20 + 1);
  TColor rgb = ColorToRGB(color);
  // The ground must differ from the line, or keying it out would remove the line as well; white
  // text therefore gets black.
  TColor ground = rgb == 0xFFFFFF ? clBlack : clWhite;
  auto bitmap = CreateAlphaBitmap(width, 3 * t);
  TBitmap& strip = *bitmap;
  TCanvas& sc = strip.Canvas();
  sc.Brush().SetStyle(bsSolid);
  sc.Brush().SetColor(ground);
  sc.FillRect(Rect(0, 0, width, 3 * t));
  sc.Pen().SetStyle(psSolid);
  sc.Pen().SetColor(rgb);
  sc.Pen().SetWidth(t);
  sc.MoveTo(0, (3 * t + 1) / 2);
  sc.LineTo(width, (3 * t + 1) / 2);
  GaussianBlur(strip, 1);
  MakeColorTransparent(strip, ground);
  cv.AlphaBlend(x, y, width, 3 * t, sc, 0, 0, width, 3 * t, 255, true);
}

// Lays the text out as a horizontal block of tw x th coverage bytes, whatever its direction, and
// turns it only on the way to the canvas. Accelerator markers go before measuring, and shortening
// comes before placement.
void DrawCore(TCanvas& cv, const TRect& r, std::string_view text, TColor color, TXPDrawCaptionFlags flags,
              const TCoreOptions& options) {
  HDC dc = cv.Handle();
  // One pixel more on each side leaves room for the focus rectangle, which is drawn that far
  // outside the text.
  TRect clipRect{r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1};
  TClipScope clip(dc, flags.Contains(dcfNoClipping) ? nullptr : &clipRect);
  std::string s(text);
  int accel = 0;
  if (options.accelerators && !flags.Contains(dcfNoPrefix)) accel = StripAccelChars(s);
  bool vertical = IsVerticalText(flags), clockwise = IsClockwiseText(flags);
  TAlignment alignment = options.alignment;
  TTextLayout blockLayout = options.layout;
  TAlignment blockAlignment = alignment;
  if (vertical) {
    // Alignment along the text becomes vertical placement, and layout becomes horizontal:
    // left-aligned counter-clockwise text starts at the bottom, clockwise at the top. The tables
    // are indexed by enum value and depend on that order.
    const TTextLayout ccwLayouts[] = {tlBottom, tlTop, tlCenter};  // by alignment
    const TAlignment ccwAligns[] = {taLeftJustify, taCenter, taRightJustify};  // by layout
    const TTextLayout cwLayouts[] = {tlTop, tlBottom, tlCenter};
    const TAlignment cwAligns[] = {taRightJustify, taCenter, taLeftJustify};
    blockLayout = (clockwise ? cwLayouts : ccwLayouts)[static_cast<int>(alignment)];
    blockAlignment = (clockwise ? cwAligns : ccwAligns)[static_cast<int>(options.layout)];
  }
  using R = TSmoothTextRenderer;
  int th = s.empty() ? 0 : R::SmoothTextHeight(cv, s, r, flags, options.lineSpacing);
  int tw = R::SmoothTextWidth(cv, s, r, flags);
  int available = vertical ? r.Height() : r.Width();
  TEllipsisPosition ellipsis = options.ellipsis;
  if (available < tw && ellipsis != epNone) {
    std::string base = s, candidate = s;
    // Path shortening keeps the last backslash and what follows: C:\docs\a.txt tries
    // C:\docs...\a.txt first and ends at ...\a.txt. Without a backslash the text is cut at its
    // end. If nothing fits, the shortest candidate is used.
    int p = ellipsis == epPathEllipsis ? ReversePos("\\", base, static_cast<int>(base.size())) : 0;
    if (p > 0) {
      std::string tail = base.substr(static_cast<std::size_t>(p - 1));
      for (int n = p - 1; n >= 0; --n) {
        candidate = base.substr(0, static_cast<std::size_t>(n)) + "..." + tail;
        if (R::SmoothTextWidth(cv, candidate, r, flags) <= available) break;
      }
    } else {
      for (int n = static_cast<int>(base.size()); n >= 1; --n) {
        candidate = base.substr(0, static_cast<std::size_t>(n)) + "...";
        if (R::SmoothTextWidth(cv, candidate, r, flags) <= available) break;
      }
    }
    s = candidate;
    tw = R::SmoothTextWidth(cv, s, r, flags);
    if (accel > static_cast<int>(s.size())) accel = 0;
  }
  if (tw <= 0 || th <= 0) return;
  int bw = vertical ? th : tw, bh = vertical ? tw : th;
  int x = blockAlignment == taLeftJustify ? r.Left : blockAlignment == taRightJustify ? r.Right - bw : (r.Left + r.Right - bw) / 2;
  int y = blockLayout == tlTop ? r.Top : blockLayout == tlCenter ? (r.Top + r.Bottom - bh) / 2 : r.Bottom - bh;
  bool customUnderline = options.customUnderline && flags.Contains(dcfCustomUnderline);
  // Compose the coverage of the horizontal block.
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(tw) * th, 255);
  int lh = R::SmoothTextHeight(cv, "", r, {}, options.lineSpacing);
  std::vector<bool> breaks;
  auto lines = Lines(cv, s, Turned(r, flags), flags, &breaks);
  std::vector<int> offsets;
  int running = 0;
  TFont glyphFont;
  glyphFont.Assign(cv.Font());
  TFontStyles baseStyle = glyphFont.Style();
  for (std::size_t n = 0; n < lines.size(); ++n) {
    std::string trimmed = lines[n];
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    int width = LineWidth(glyphFont, trimmed);
    // With tw = 100 and a line of 60, right alignment starts at 40 and centring at 20; trailing
    // spaces do not count.
    int pen = alignment == taRightJustify ? tw - width : alignment == taCenter ? (tw - width) / 2 : 0;
    offsets.push_back(pen);
    for (const auto& c : Decode(lines[n])) {
      ++running;
      TFontStyles style = baseStyle;
      // The accelerator keeps its glyph underline even where the soft one replaces the rest. Style
      // is part of the cache key, so each combination uses its own symbol set.
      if (accel > 0 && running == accel) style.Include(fsUnderline);
      else if (customUnderline) style.Exclude(fsUnderline);
      if (options.strikeOutFrom > 0 && running >= options.strikeOutFrom) style.Include(fsStrikeOut);
      glyphFont.SetStyle(style);
      const R::TGlyph& glyph = R::Glyph(glyphFont, c.code);
      for (int gy = 0; gy < glyph.Height; ++gy) {
        int by = static_cast<int>(n) * lh + gy;
        if (by < 0 || by >= th) continue;
        for (int gx = 0; gx < glyph.Width; ++gx) {
          int bx = pen + gx;
          std::uint8_t value = glyph.Bits[static_cast<std::size_t>(gy) * glyph.Width + gx];
          // Cells may overlap, so only inked pixels are written; a blank part would otherwise wipe
          // the overhang of the character before.
          if (value != 255 && bx >= 0 && bx < tw) coverage[static_cast<std::size_t>(by) * tw + bx] = value;
        }
      }
      pen += glyph.Advance;
    }
    // GetNextLine took out the two break characters; counting them keeps positions relative to the
    // whole text: in "ab", CR LF, "cd" the c is number 5.
    if (breaks[n]) running += 2;
  }
  if (customUnderline && baseStyle.Contains(fsUnderline)) {
    // The strips are laid out on the horizontal block; vertical text turns them onto the canvas.
    if (vertical) {
      SetGraphicsMode(dc, GM_ADVANCED);
      auto f = [](int v) { return static_cast<float>(v); };
      // Clockwise, block point (bx, by) goes to (x + bw - by, y + bx); counter-clockwise, to (x +
      // by, y + bh - bx), the same turn the pixel loop below makes.
      SetWorldTransform(dc, clockwise ? XFORM{0, 1, -1, 0, f(x + bw), f(y)} : XFORM{0, -1, 1, 0, f(x), f(y + bh)});
    }
    int ascent = cv.GetTextMetrics().tmAscent;
    for (std::size_t n = 0; n < lines.size(); ++n)
      DrawCustomUnderline(cv, (vertical ? 0 : x) + offsets[n], (vertical ? 0 : y) + static_cast<int>(n) * lh + ascent,
                          LineWidth(cv.Font(), lines[n]), color);
    if (vertical) {
      // GDI accepts the return to compatible mode only with an identity transform, and the copies
      // below count on unturned coordinates.
      ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
      SetGraphicsMode(dc, GM_COMPATIBLE);
    }
  }
  // Blend onto a copy of the canvas area, then copy it back; the buffer is reused and only grows.
  static TBitmap background;
  // 32-bit like the windows' back buffers, so the copies go row by row.
  if (background.PixelFormat() != pf32bit) background.SetPixelFormat(pf32bit);
  // Each side grows on its own: 100 x 20 and then a need of 40 x 50 gives 100 x 50. Pixels beyond
  // bw x bh are stale but not copied back.
  if (background.Width() < bw || background.Height() < bh)
    background.SetSize(std::max(background.Width(), bw), std::max(background.Height(), bh));
  // Taken after the soft underlines are drawn, since the copy back overwrites the whole block and
  // would otherwise erase them.
  background.Canvas().BitBlt(0, 0, bw, bh, dc, x, y, SRCCOPY);
  TColor rgb = ColorToRGB(color);
  std::uint8_t cr = GetRValue(rgb), cg = GetGValue(rgb), cb = GetBValue(rgb);
  for (int by = 0; by < th; ++by)
    for (int bx = 0; bx < tw; ++bx) {
      std::uint8_t cov = coverage[static_cast<std::size_t>(by) * tw + bx];
      if (cov == 255) continue;
      // Counter-clockwise text reads upwards, its top to the left; clockwise downwards, its top right.
      int px = vertical ? (clockwise ? bw - 1 - by : by) : bx;
      // In a block 20 wide and 100 high, text pixel (0, 0) lands at (0, 99) counter-clockwise and
      // at (19, 0) clockwise.
      int py = vertical ? (clockwise ? bx : bh - 1 - bx) : by;
      auto* p = static_cast<std::uint8_t*>(background.ScanLine(py)) + 4 * px;
      p[0] = R::Blend(cov, p[0], cb);
      p[1] = R::Blend(cov, p[1], cg);
      p[2] = R::Blend(cov, p[2], cr);
    }
  dc->BitBlt(x, y, bw, bh, background.Canvas().Handle(), 0, 0, SRCCOPY);
  if (options.focusRect && flags.Contains(dcfFocusRect)) {
    TRect focus = IntersectRect(r, Bounds(x, y, bw, bh));
    cv.Font().SetColor(clWindowFrame);
    cv.Brush().SetColor(clBtnFace);
    cv.DrawFocusRect({focus.Left - 1, focus.Top - 1, focus.Right + 1, focus.Bottom + 1});
  }
}

}  // namespace

void TSmoothTextRenderer::SmoothTextOut(TCanvas& cv, const TRect& rect, std::string_view text, TFont& font,
                                        TColor fontColor, TAlignment alignment, TTextLayout layout,
                                        TXPDrawCaptionFlags flags, TEllipsisPosition ellipsis, int lineSpacing) {
  cv.Font().Assign(font);
  const TCoreOptions options{.alignment = alignment, .layout = layout, .ellipsis = ellipsis, .lineSpacing = lineSpacing};
  // Disabled text is drawn twice, a highlight copy one pixel down and right and then the shadow
  // copy over it; fontColor is not used.
  if (flags.Contains(dcfSunkenDisabled)) {
    DrawCore(cv, {rect.Left + 1, rect.Top + 1, rect.Right + 1, rect.Bottom + 1}, text, clBtnHighlight, flags, options);
    DrawCore(cv, rect, text, clBtnShadow, flags, options);
  } else {
    DrawCore(cv, rect, text, fontColor, flags, options);
  }
}

void TSmoothTextRenderer::SmoothTextOut_MakeStrikeOutAfter(TCanvas& cv, const TRect& rect, std::string_view text,
                                                           int strikeOutStartPos, TFont& font, TColor fontColor,
                                                           TAlignment alignment, TTextLayout layout,
                                                           TXPDrawCaptionFlags flags, int lineSpacing) {
  // With nothing to strike out, the normal path applies, which also takes vertical text and &
  // markers.
  if (strikeOutStartPos <= 0) {
    SmoothTextOut(cv, rect, text, font, fontColor, alignment, layout, flags, epNone, lineSpacing);
    return;
  }
  if (IsVerticalText(flags))
    throw rt::Exception("Can't do Vertical Text when some of the text will be drawn Strike-Out.");
  cv.Font().Assign(font);
  // With accelerators off, & characters are drawn and counted, so positions match the text as
  // passed: 4 in "abcdef" strikes out d, e and f.
  const TCoreOptions options{.alignment = alignment,
                             .layout = layout,
                             .lineSpacing = lineSpacing,
                             .accelerators = false,
                             .customUnderline = false,
                             .focusRect = false,
                             .strikeOutFrom = strikeOutStartPos};
  DrawCore(cv, rect, text, fontColor, flags, options);
}

}  // namespace xp
