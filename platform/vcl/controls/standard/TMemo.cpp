/*
 * Turns one string into displayed lines and typed keys back into that string. The text is the only
 * store: Lines splits it, DisplayLines wraps the result for the present font and width, and Paint
 * draws those pieces from the top. KeyPress edits a copy of the text and hands it back through
 * SetText. Nothing is cached, so each paint splits and wraps anew.
 */
#include "platform/vcl/controls/standard/TMemo.h"

#include "platform/core/text/Text.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/ClassicPainter.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace vcl {

namespace {

constexpr int kTextMargin = 2;

// The last UTF-8 character of the text taken off.
void DropLastCharacter(std::string& text) {
  // A line break counts as one character, so both bytes go together.
  if (text.ends_with("\r\n")) {
    text.resize(text.size() - 2);
    return;
  }
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text.back());
    text.pop_back();
    // Bytes of the form 10xxxxxx continue a character, so removal runs on to its lead byte: for C3
    // A9 first A9 goes, then C3, and the loop ends.
    if ((byte & 0xC0) != 0x80) return;
  }
}

// The line broken at blanks so that each piece fits Width; a word longer than Width stands alone.
void WrapLine(TCanvas& canvas, std::string_view line, int width, std::vector<std::string>& out) {
  // Words gather in current until the next one would exceed the width. If five characters fit, "aa
  // bb cc" gives "aa bb" and "cc". An empty line still yields one empty piece and so keeps its
  // row.
  std::string current;
  std::size_t start = 0;
  while (start <= line.size()) {
    const std::size_t blank = line.find(' ', start);
    const std::string_view word = line.substr(start, blank == std::string_view::npos ? std::string_view::npos
                                                                                   : blank - start);
    const std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
    if (!current.empty() && canvas.TextWidth(candidate) > width) {
      out.push_back(current);
      current = std::string(word);
    } else {
      current = candidate;
    }
    if (blank == std::string_view::npos) break;
    start = blank + 1;
  }
  out.push_back(current);
}

}  // namespace

VCL_DEFINE_CLASS(TMemo) {
  c.Boolean("ReadOnly", &TMemo::ReadOnly, &TMemo::SetReadOnly);
  c.Boolean("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap);
  c.Enumeration("BorderStyle", &TMemo::BorderStyle, &TMemo::SetBorderStyle);
}

TMemo::TMemo() {
  SetControlStyle(ControlStyle().Include(csSetCaption).Include(csOpaque));
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  SetBounds(0, 0, 185, 89);
}

std::vector<std::string> TMemo::Lines() const {
  std::vector<std::string> lines;
  const std::string text = Text();
  // Empty text has no lines, while text ending in a line break has an empty last one: "a" with CR
  // LF gives "a" and "".
  if (text.empty()) return lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (line.ends_with('\r')) line.pop_back();
    lines.push_back(std::move(line));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

void TMemo::SetLines(const std::vector<std::string>& lines) {
  std::string text;
  // The break goes between lines, not after the last. A single empty line therefore becomes empty
  // text, which Lines reads back as no lines.
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
  SetText(text);
}

void TMemo::SetBorderStyle(TPanelBorderStyle value) {
  borderStyle_ = value;
  Invalidate();
}

void TMemo::SetWordWrap(bool value) {
  wordWrap_ = value;
  Invalidate();
}

std::vector<std::string> TMemo::DisplayLines() {
  TCanvas& canvas = Canvas();
  canvas.Font().Assign(Font());
  // Each side loses the margin of 2 and, with a border, 2 more for the edge: a client width of 185
  // leaves 177. The font must be set before WrapLine measures.
  const int width = ClientWidth() - 2 * (kTextMargin + (borderStyle_ == pbsSingle ? 2 : 0));
  std::vector<std::string> shown;
  for (const auto& line : Lines()) {
    if (wordWrap_) WrapLine(canvas, line, width, shown);
    else shown.push_back(line);
  }
  return shown;
}

void TMemo::Paint() {
  TCanvas& canvas = Canvas();
  TRect box = ClientRect();
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(Color());
  canvas.FillRect(box);
  // BF_ADJUST shrinks box to the inside of the edge, so the text is placed and clipped there.
  if (borderStyle_ == pbsSingle) DrawEdge(canvas.Handle(), box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  const std::vector<std::string> lines = DisplayLines();
  canvas.Font().Assign(Font());
  if (!Enabled()) canvas.Font().SetColor(clGrayText);
  canvas.Brush().SetStyle(bsClear);
  const int lineHeight = canvas.TextHeight("Wg");
  int y = box.Top + 1;
  for (const auto& line : lines) {
    if (y >= box.Bottom) break;
    canvas.TextRect(box, box.Left + kTextMargin, y, line);
    y += lineHeight;
  }
}

void TMemo::KeyPress(char32_t& key) {
  TCustomControl::KeyPress(key);
  // The inherited call comes first and takes the key by reference; a key set to zero there is
  // dropped.
  if (!key || readOnly_) return;
  std::string text = Text();
  if (key == '\r') {
    text += "\r\n";
  } else if (key == 8) {
    DropLastCharacter(text);
  } else if (key >= 0x20) {
    // Characters above 0xFFFF need a surrogate pair: 0x1F600 less 0x10000 is 0xF600, which gives
    // 0xD83D and 0xDE00.
    text += win::Utf16ToUtf8(key > 0xFFFF ? std::u16string{static_cast<char16_t>(0xD800 + ((key - 0x10000) >> 10)),
                                                            static_cast<char16_t>(0xDC00 + ((key - 0x10000) & 0x3FF))}
                                          : std::u16string{static_cast<char16_t>(key)});
  } else {
    // Other control characters leave the text untouched.
    return;
  }
  SetText(text);
  Invalidate();
}

void TMemo::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseDown(button, shift, x, y);
  if (button == mbLeft && !Focused() && CanFocus()) SetFocus();
}

}  // namespace vcl
