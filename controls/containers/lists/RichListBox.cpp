/*
 * Draws list items whose text carries embedded codes for bold, italic, underline, colour, reset
 * and tabs. Paint first derives one tab width from all items, then the inherited painting draws
 * the rows. DrawOwnerItem fills a row and paints the segments that LayoutItem cut from its text.
 * LayoutItem reads FTabSize, so a layout made after the items or font change is current only once
 * UpdateTabSize has run.
 */
#include "controls/containers/lists/RichListBox.h"

#include <algorithm>
#include <charconv>

#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/drawing/CaptionDrawing.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace xp {

using namespace vcl;

VCL_DEFINE_CLASS(TXPRichListBox) {}

namespace {

// The test relies on the codes from rlcReset to rlcColor being consecutive; a code outside that
// range would be drawn as text.
bool IsCode(char c) { return (c >= rlcReset && c <= rlcColor) || c == rlcTab; }

}  // namespace

TXPRichListBox::TXPRichListBox() : FHighlightColor(XPHighlightColor), FHighlightTextColor(XPHighlightTextColor) {
  SetScrollBars(pssAutoVertical);
  SetStyle(lbOwnerDrawFixed);
  SetBorderStyle(bsNone);
}

void TXPRichListBox::SetHighlightColor(TColor value) {
  if (FHighlightColor == value) return;
  FHighlightColor = value;
  Invalidate();
}

void TXPRichListBox::SetHighlightTextColor(TColor value) {
  if (FHighlightTextColor == value) return;
  FHighlightTextColor = value;
  Invalidate();
}

void TXPRichListBox::UpdateTabSize() {
  std::size_t furthest = 0;
  for (int i = 0; i < Count(); ++i) {
    const std::string& text = Items().Get(i);
    std::size_t tab = text.find(rlcTab);
    // Storing the position plus one lets 0 mean that no item has a tab. Only the first tab of each
    // item counts.
    if (tab != std::string::npos) furthest = std::max(furthest, tab + 1);
  }
  TCanvas& canvas = Canvas();
  canvas.Font().Assign(Font());
  const int average = canvas.GetTextMetrics().tmAveCharWidth;
  // A furthest tab at offset 10 with an average width of 6 gives 10 * 6 * 9 / 10 = 54.
  const int size = furthest ? MulDiv(static_cast<int>(furthest - 1) * average, 9, 10) : 0;
  // The size never falls below 1, because LayoutItem divides by it.
  FTabSize = size < 2 ? 1 : size;
}

std::vector<TRichSegment> TXPRichListBox::LayoutItem(int index, const TRect& rect, bool selected) {
  std::vector<TRichSegment> segments;
  if (index < 0 || index >= Count()) return segments;
  const std::string& text = Items().Get(index);
  const TColor plainColor = selected ? FHighlightTextColor : Font().Color();
  TFontStyles style = Font().Style();
  TColor color = plainColor;
  int x = rect.Left + XPListTextMargin();
  TCanvas& canvas = Canvas();
  std::size_t i = 0;
  while (i < text.size()) {
    // Codes in a row are all applied before the next run of text starts, so their effects add up
    // until a reset.
    for (; i < text.size() && IsCode(text[i]); ++i) {
      switch (text[i]) {
        case rlcReset:
          style = Font().Style();
          color = plainColor;
          break;
        case rlcBold: style.Include(fsBold); break;
        case rlcItalic: style.Include(fsItalic); break;
        case rlcUnderline: style.Include(fsUnderline); break;
        case rlcColor: {
          const std::string_view digits = std::string_view(text).substr(i + 1, 6);
          unsigned value = 0;
          auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
          // The selection keeps its own text colour.
          if (!selected && digits.size() == 6 && error == std::errc() && end == digits.data() + 6)
            color = static_cast<TColor>(value);
          // The digits are skipped even when they are invalid or the row is selected, so they
          // never show as text. The loop's own step skips the code itself.
          i += digits.size();
          break;
        }
        case rlcTab: {
          const int offset = x - rect.Left;
          // Rounds up to the next tab stop. With a size of 54, an offset of 57 moves to 108, while
          // an offset of exactly 54 stays.
          x = rect.Left + (offset + FTabSize - 1) / FTabSize * FTabSize;
          break;
        }
      }
    }
    const std::size_t start = i;
    while (i < text.size() && !IsCode(text[i])) ++i;
    // Codes at the end of the text leave no run to draw.
    if (i == start) continue;
    TRichSegment segment{text.substr(start, i - start), x, style, color};
    // The width must be measured in the font that DrawOwnerItem will use, or later segments would
    // overlap or leave gaps.
    canvas.Font().Assign(Font());
    canvas.Font().SetStyle(style);
    x += canvas.TextWidth(segment.Text);
    segments.push_back(std::move(segment));
  }
  return segments;
}

void TXPRichListBox::Paint() {
  UpdateTabSize();
  TXPListBox::Paint();
}

void TXPRichListBox::DrawOwnerItem(int index) {
  const TRect rect = ItemRect(index);
  if (rect.IsEmpty()) return;
  const bool selected = Selected(index);
  TCanvas& canvas = Canvas();
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(selected ? FHighlightColor : GetBackgroundColor());
  canvas.FillRect(rect);
  for (const TRichSegment& segment : LayoutItem(index, rect, selected)) {
    canvas.Font().Assign(Font());
    canvas.Font().SetStyle(segment.Style);
    // Without dcfNoPrefix an ampersand in the text would be taken as an accelerator mark.
    DrawControlText(canvas, {segment.X, rect.Top, rect.Right, rect.Bottom}, segment.Text, canvas.Font(), segment.Color,
                    taLeftJustify, tlCenter, {dcfNoPrefix}, epNone);
  }
}

}  // namespace xp
