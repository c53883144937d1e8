/*
 * Paints an editor's lines onto its canvas, and its setters ask for a repaint. Paint lays down the
 * background, gutter, margin line, text and frame in that order. It hands each visible line to
 * PaintLine, which cuts it into tokens with the syntax parser, or takes it whole without one, and
 * then lays the found text and the selection over it through PaintStretch. The open-comment state
 * passes from line to line, so lines must be painted in order from the first. The parser is
 * borrowed: its OnChange is hooked to repaint the editor and unhooked before the editor lets go.
 */
#include "platform/vcl/packs/EasyEdit.h"

#include <algorithm>

#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/packs/EasySyntaxParser.h"

namespace vcl {

VCL_DEFINE_CLASS(TCustomEasyEdit) {}

namespace {

constexpr int kTextIndent = 4;

}  // namespace

TCustomEasyEdit::TCustomEasyEdit() {
  SetColor(clWindow);
  FGutter.Brush.SetColor(clBtnFace);
  FGutter.Pen.SetColor(clBtnShadow);
  FMargin.Pen.SetColor(clBtnShadow);
  FPageNumFont.SetColor(clWindowText);
  Font().SetName("Courier New");
  Font().SetSize(10);
  SetWidth(320);
  SetHeight(160);
}

TCustomEasyEdit::~TCustomEasyEdit() {
  // The hook captures this and the parser outlives the editor, so a later scheme change would call
  // into a destroyed editor if it stayed set.
  if (FSyntaxParser) FSyntaxParser->OnChange = nullptr;
}

void TCustomEasyEdit::SetLines(std::vector<std::string> value) {
  FLines = std::move(value);
  Invalidate();
}

void TCustomEasyEdit::SetSyntaxParser(TEasySyntaxParser* value) {
  // The old parser is unhooked while its pointer is still known. Null is accepted and leaves the
  // lines drawn in the plain font.
  if (FSyntaxParser) FSyntaxParser->OnChange = nullptr;
  FSyntaxParser = value;
  if (FSyntaxParser) FSyntaxParser->OnChange = [this] { Invalidate(); };
  Invalidate();
}

void TCustomEasyEdit::SetBorderColor(TColor value) {
  if (FBorderColor == value) return;
  FBorderColor = value;
  Invalidate();
}

void TCustomEasyEdit::SetReadOnly(bool value) {
  if (FReadOnly == value) return;
  FReadOnly = value;
  Invalidate();
}

void TCustomEasyEdit::SetSelection(TEasySelection value) {
  FSelection = value;
  Invalidate();
}

void TCustomEasyEdit::SetSearchMatch(TEasySelection value) {
  FSearchMatch = value;
  Invalidate();
}

TWinControl* TCustomEasyEdit::PopupListBox() {
  // The handler fills the owning pointer in place; if it leaves it null, the next call asks again.
  if (!FPopupListBox && OnCreatePopupListBox) OnCreatePopupListBox(this, FPopupListBox);
  return FPopupListBox.get();
}

int TCustomEasyEdit::GutterWidth() {
  if (!FGutter.Visible) return 0;
  Canvas().Font().Assign(Font());
  // At least two digits are reserved, so the text does not shift when the tenth line arrives: 5
  // lines measure "00", 120 lines "000". The one extra pixel holds the separator line.
  const std::string digits(std::max<std::size_t>(std::to_string(FLines.size()).size(), 2), '0');
  return Canvas().TextWidth(digits) + 2 * kTextIndent + 1;
}

void TCustomEasyEdit::Paint() {
  TCanvas& canvas = Canvas();
  const TRect client = ClientRect();
  // Disabled wins over read-only, and read-only over the control's own colour.
  const TColor back = !Enabled() ? FColors.DisabledColor : FReadOnly ? FColors.ReadOnlyColor : Color();
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(back);
  canvas.FillRect(client);
  const int gutter = GutterWidth();
  canvas.Font().Assign(Font());
  const int lineHeight = canvas.TextHeight("Wg") + 1;
  const int charWidth = canvas.TextWidth("W");
  const int textLeft = 1 + gutter + kTextIndent;
  if (gutter > 0) {
    canvas.Brush().Assign(FGutter.Brush);
    canvas.FillRect(TRect{1, 1, 1 + gutter, client.Bottom - 1});
    canvas.Pen().Assign(FGutter.Pen);
    canvas.MoveTo(gutter, 1);
    canvas.LineTo(gutter, client.Bottom - 1);
  }
  if (FMargin.Visible) {
    // Position counts widths of "W", so it matches a column only in a fixed-pitch font. With
    // 8-pixel characters and text starting at 28, position 80 puts the line at 668.
    const int x = textLeft + FMargin.Position * charWidth;
    canvas.Pen().Assign(FMargin.Pen);
    canvas.MoveTo(x, 1);
    canvas.LineTo(x, client.Bottom - 1);
  }
  bool inComment = false;
  // Stops at the first line that would start at or below the bottom edge, so a partly visible last
  // line is still painted.
  for (int i = 0; i < static_cast<int>(FLines.size()) && 1 + i * lineHeight < client.Bottom; ++i) {
    const int top = 1 + i * lineHeight;
    if (gutter > 0 && FLineNumbers.Visible) {
      canvas.Brush().SetStyle(bsClear);
      canvas.Font().Assign(Font());
      canvas.Font().SetColor(FLineNumbers.Color);
      const std::string number = std::to_string(i + 1);
      // Right-aligned, ending kTextIndent before the separator: with a gutter of 23 and a number 7
      // wide it starts at 12.
      canvas.TextOut(gutter - kTextIndent - canvas.TextWidth(number), top, number);
    }
    PaintLine(i, top, lineHeight, textLeft, inComment);
  }
  // The clear brush makes Rectangle draw only the outline; a solid one would cover the text just
  // painted.
  canvas.Brush().SetStyle(bsClear);
  canvas.Pen().SetColor(FBorderColor);
  canvas.Rectangle(client);
}

void TCustomEasyEdit::PaintLine(int index, int top, int lineHeight, int textLeft, bool& inComment) {
  TCanvas& canvas = Canvas();
  const std::string& line = FLines[static_cast<std::size_t>(index)];
  std::vector<TEasyToken> tokens;
  if (FSyntaxParser) tokens = FSyntaxParser->Parse(line, inComment);
  else tokens.push_back({0, line.size(), nullptr});
  int x = textLeft;
  for (const TEasyToken& token : tokens) {
    const std::string_view text = std::string_view(line).substr(token.Start, token.Length);
    // Starts each token from the editor's font, or the previous token's style and colour would
    // carry over. Only style and colour come from the item, so face and size stay those the line
    // height was measured with.
    canvas.Font().Assign(Font());
    if (token.Attr) {
      canvas.Font().SetStyle(token.Attr->Font().Style());
      canvas.Font().SetColor(token.Attr->Font().Color());
    }
    const TColor back = token.Attr ? token.Attr->BackColor() : clNone;
    if (back != clNone) {
      canvas.Brush().SetStyle(bsSolid);
      canvas.Brush().SetColor(back);
      canvas.FillRect(TRect{x, top, x + canvas.TextWidth(text), top + lineHeight});
    }
    canvas.Brush().SetStyle(bsClear);
    canvas.TextOut(x, top, text);
    x += canvas.TextWidth(text);
  }
  const bool active = Focused();
  // The selection comes second, so it lies on top where the two overlap. A negative Line matches
  // no index and draws nothing.
  if (FSearchMatch.Line == index)
    PaintStretch(FSearchMatch, index, top, lineHeight, textLeft, line, FColors.SearchMatchColor,
                 FColors.SearchMatchBackColor);
  if (FSelection.Line == index)
    PaintStretch(FSelection, index, top, lineHeight, textLeft, line, active ? FColors.SelColor : FColors.InActiveSelColor,
                 active ? FColors.SelBackColor : FColors.InActiveSelBackColor);
}

void TCustomEasyEdit::PaintStretch(const TEasySelection& stretch, int, int top, int lineHeight, int textLeft,
                                   std::string_view line, TColor text, TColor back) {
  TCanvas& canvas = Canvas();
  canvas.Font().Assign(Font());
  // Out-of-range ends are pulled into the line: on 10 characters, 3 to 50 draws characters 3 to 9,
  // while an end before the start gives an empty stretch.
  const std::size_t start = std::min<std::size_t>(static_cast<std::size_t>(std::max(stretch.StartChar, 0)), line.size());
  const std::size_t end = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(stretch.EndChar, 0)), start, line.size());
  const int left = textLeft + canvas.TextWidth(line.substr(0, start));
  const std::string_view part = line.substr(start, end - start);
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(back);
  canvas.FillRect(TRect{left, top, left + canvas.TextWidth(part), top + lineHeight});
  canvas.Brush().SetStyle(bsClear);
  canvas.Font().SetColor(text);
  canvas.TextOut(left, top, part);
}

}  // namespace vcl
