/*
 * Turns a text into placed lines in stages: LayoutText splits it into paragraphs, expands tabs,
 * takes out the "&" markers, wraps, shortens lines with an ellipsis and finally aligns them. The
 * stages depend on their order, since underline offsets refer to the text as it stands after tabs
 * and markers are dealt with, and alignment uses the width measured after shortening. Offsets are
 * in bytes of UTF-8, and cuts are made between characters. Widths come from the caller's function,
 * so nothing here knows a font.
 */
#include "platform/vcl/graphics/TextLayout.h"

#include <algorithm>

namespace vcl {

namespace {

constexpr std::string_view kEllipsis = "...";
constexpr int kTabColumns = 8;

// In UTF-8 the bytes after a character's first have the form 10xxxxxx: in C3 A9, A9 & C0 is 80, so
// A9 continues the character.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Needs i > 0, since the first step back is taken unchecked; the callers test their cut for that.
std::size_t PreviousCharacter(std::string_view s, std::size_t i) {
  do --i;
  while (i > 0 && IsContinuationByte(s[i]));
  return i;
}

// A paragraph's text after the accelerator markers are taken out, with the characters they mark.
struct Marked {
  std::string text;
  std::vector<std::size_t> underlined;
};

// "&File" gives "File" with offset 0 underlined, and "a&&b" gives "a&b" with none. DT_HIDEPREFIX
// still removes the markers but records no offsets.
Marked StripPrefixes(std::string_view s, unsigned format) {
  if (format & DT_NOPREFIX) return {std::string(s), {}};
  bool show = !(format & DT_HIDEPREFIX);
  Marked marked;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '&') {
      marked.text += s[i];
      continue;
    }
    if (++i == s.size()) break;  // a marker at the end marks nothing
    if (s[i] != '&' && show) marked.underlined.push_back(marked.text.size());
    // Of a multi-byte character this adds the first byte only; the loop adds the rest as ordinary
    // text.
    marked.text += s[i];
  }
  return marked;
}

std::string ExpandTabs(std::string_view s) {
  std::string expanded;
  int column = 0;
  for (char c : s) {
    if (c == '\t') {
      // Adds one space at least: from column 3 it adds five to reach 8, and from column 8 eight
      // more to reach 16.
      do expanded += ' ';
      while (++column % kTabColumns != 0);
      continue;
    }
    expanded += c;
    // Columns count characters, so the later bytes of a multi-byte character do not advance them.
    if (!IsContinuationByte(c)) ++column;
  }
  return expanded;
}

// The results are views into `text`, which must outlive them. "a\r\n\r\nb" gives "a", "" and "b".
std::vector<std::string_view> Paragraphs(std::string_view text) {
  std::vector<std::string_view> paragraphs;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    paragraphs.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // A break at the very end starts no further paragraph: "a\n" gives just "a".
  if (start < text.size()) paragraphs.push_back(text.substr(start));
  return paragraphs;
}

std::string WithoutBreaks(std::string_view text) {
  std::string joined;
  for (char c : text)
    if (c != '\r' && c != '\n') joined += c;
  return joined;
}

TTextLine Slice(const Marked& paragraph, std::size_t begin, std::size_t end) {
  TTextLine line;
  line.Text = paragraph.text.substr(begin, end - begin);
  // Underline offsets are rebased to the slice, and those outside [begin, end) are dropped.
  for (std::size_t offset : paragraph.underlined)
    if (offset >= begin && offset < end) line.Underlined.push_back(offset - begin);
  return line;
}

// Where a word too wide for the line breaks: after the last path separator that leaves a part that fits,
// else after the last character that fits, and after one character at least.
std::size_t WordBreak(std::string_view s, std::size_t start, std::size_t end, int maxWidth, const TTextWidth& width) {
  auto nextCharacter = [&](std::size_t i) {
    do ++i;
    while (i < end && IsContinuationByte(s[i]));
    return i;
  };
  std::size_t fits = start;
  // Tries ever longer parts until one is too wide. Past the last character `next` becomes end + 1,
  // which ends the loop.
  for (std::size_t next = nextCharacter(start); next <= end && width(s.substr(start, next - start)) <= maxWidth;
       next = nextCharacter(next))
    fits = next;
  // The separator stays on the line: if nine bytes of "C:\dir\file" fit, the break comes at 7,
  // after "C:\dir\".
  for (std::size_t i = fits; i > start; --i)
    if (s[i - 1] == '\\' || s[i - 1] == '/') return i;
  // Going one character on even when none fits keeps Wrap moving; returning `start` would make it
  // loop forever.
  return fits > start ? fits : nextCharacter(start);
}

// Greedy word wrap: words join a line while it fits; the spaces at a break belong to no line. With
// `breakWords` a word wider than the line is broken (see WordBreak) instead of running past its edge.
void Wrap(const Marked& paragraph, int maxWidth, const TTextWidth& width, bool breakWords,
          std::vector<TTextLine>& lines) {
  const std::string& s = paragraph.text;
  // An empty paragraph still yields a line, so blank lines keep their height.
  if (s.empty()) {
    lines.push_back({});
    return;
  }
  std::size_t pos = 0;
  while (pos < s.size()) {
    std::size_t lineEnd = pos, i = pos;
    bool first = true;
    while (i < s.size()) {
      std::size_t wordStart = s.find_first_not_of(' ', i);
      // Only spaces are left: lineEnd stays where it is, which drops them, and moving i to the end
      // finishes the paragraph.
      if (wordStart == std::string::npos) {
        i = s.size();
        break;
      }
      std::size_t wordEnd = std::min(s.find(' ', wordStart), s.size());
      // The first word is exempt, so each line takes in something. At one unit per character and a
      // width of 5, "aa bb cc" becomes "aa bb" and "cc".
      if (!first && width(std::string_view(s).substr(pos, wordEnd - pos)) > maxWidth) break;
      if (first && breakWords && width(std::string_view(s).substr(wordStart, wordEnd - wordStart)) > maxWidth) {
        lineEnd = i = WordBreak(s, wordStart, wordEnd, maxWidth, width);
        break;
      }
      lineEnd = i = wordEnd;
      first = false;
    }
    lines.push_back(Slice(paragraph, pos, lineEnd));
    pos = i;
    while (pos < s.size() && s[pos] == ' ') ++pos;
  }
}

// Keeps the text before `cut`, then the ellipsis, then the text from `tailStart` on.
void Shorten(TTextLine& line, std::size_t cut, std::size_t tailStart) {
  std::vector<std::size_t> underlined;
  // Offsets behind the gap move with the tail: cutting "abcdefgh" at 2 with the tail from 6 gives
  // "ab...gh", and offset 7 becomes 7 - 6 + 5 = 6.
  std::size_t shift = cut + kEllipsis.size();
  for (std::size_t offset : line.Underlined) {
    if (offset < cut) underlined.push_back(offset);
    else if (offset >= tailStart) underlined.push_back(offset - tailStart + shift);
  }
  line.Text = line.Text.substr(0, cut) + std::string(kEllipsis) + line.Text.substr(tailStart);
  line.Underlined = std::move(underlined);
}

// Measures the joined string, because the width of a run need not be the sum of its parts' widths.
bool Fits(std::string_view head, std::string_view tail, int available, const TTextWidth& width) {
  return width(std::string(head) + std::string(kEllipsis) + std::string(tail)) <= available;
}

void EndEllipsis(TTextLine& line, int available, const TTextWidth& width) {
  // `s` views line.Text, which Shorten replaces, so it must not be read after that call.
  std::string_view s = line.Text;
  std::size_t cut = s.size();
  while (cut > 0 && !Fits(s.substr(0, cut), {}, available, width)) cut = PreviousCharacter(s, cut);
  Shorten(line, cut, s.size());
}

void PathEllipsis(TTextLine& line, int available, const TTextWidth& width) {
  std::string_view s = line.Text;
  std::size_t slash = s.rfind('\\');
  if (slash == std::string_view::npos) return EndEllipsis(line, available, width);
  // The part from the last "\" on is kept whole; only the text before it shrinks, down to nothing
  // if need be, even when the result is still too wide.
  std::size_t cut = slash;
  while (cut > 0 && !Fits(s.substr(0, cut), s.substr(slash), available, width)) cut = PreviousCharacter(s, cut);
  Shorten(line, cut, slash);
}

void WordEllipsis(TTextLine& line, int available, const TTextWidth& width) {
  std::string_view s = line.Text;
  // Tries word ends from the right, so the longest fitting one wins; if none fits, the cut falls
  // inside a word.
  for (std::size_t end = s.size(); end > 0; --end) {
    bool wordEnd = s[end - 1] != ' ' && (end == s.size() || s[end] == ' ');
    if (wordEnd && Fits(s.substr(0, end), {}, available, width)) return Shorten(line, end, s.size());
  }
  EndEllipsis(line, available, width);
}

}  // namespace

TTextPlacement LayoutText(std::string_view text, const TRect& rect, unsigned format, const TTextWidth& width,
                       int lineHeight) {
  TTextPlacement layout;
  if (text.empty()) {
    layout.Needed = {rect.Left, rect.Top, rect.Left, rect.Top};
    return layout;
  }
  bool singleLine = format & DT_SINGLELINE;
  std::vector<std::string_view> paragraphs;
  // Declared out here because `paragraphs` holds a view of it.
  std::string joined;
  if (singleLine) {
    joined = WithoutBreaks(text);
    paragraphs.push_back(joined);
  } else {
    paragraphs = Paragraphs(text);
  }
  for (std::string_view raw : paragraphs) {
    Marked paragraph = StripPrefixes(format & DT_EXPANDTABS ? ExpandTabs(raw) : std::string(raw), format);
    if ((format & DT_WORDBREAK) && !singleLine)
      Wrap(paragraph, rect.Width(), width, format & DT_EDITCONTROL, layout.Lines);
    else
      layout.Lines.push_back(Slice(paragraph, 0, paragraph.text.size()));
  }

  bool shorten = !(format & DT_CALCRECT) && (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS));
  // Wrapped as an edit control wraps, a text higher than the rectangle shows the lines it holds whole (one
  // at least), the last of them ending in the ellipsis, so that a reader sees it goes on.
  std::size_t cutAfter = layout.Lines.size();
  // With a height of 50 and lines of 16, 50 / 16 = 3 lines stay and cutAfter becomes 2. Otherwise
  // cutAfter equals the line count and matches no index.
  if (shorten && !singleLine && (format & DT_WORDBREAK) && (format & DT_EDITCONTROL) && lineHeight > 0) {
    const std::size_t whole = static_cast<std::size_t>(std::max(1, rect.Height() / lineHeight));
    if (layout.Lines.size() > whole) {
      layout.Lines.resize(whole);
      cutAfter = whole - 1;
    }
  }
  int widest = 0;
  for (std::size_t i = 0; i < layout.Lines.size(); ++i) {
    TTextLine& line = layout.Lines[i];
    line.Width = width(line.Text);
    if (shorten && (line.Width > rect.Width() || i == cutAfter)) {
      // The last kept line takes no path ellipsis: that would put the dots before the final "\"
      // and not at the end.
      if ((format & DT_PATH_ELLIPSIS) && i != cutAfter) PathEllipsis(line, rect.Width(), width);
      else if (format & DT_WORD_ELLIPSIS) WordEllipsis(line, rect.Width(), width);
      else EndEllipsis(line, rect.Width(), width);
      // Alignment and Needed below rely on the shortened width.
      line.Width = width(line.Text);
    }
    widest = std::max(widest, line.Width);
  }

  int top = rect.Top;
  if (singleLine && (format & DT_VCENTER)) top = rect.Top + (rect.Height() - lineHeight) / 2;
  else if (singleLine && (format & DT_BOTTOM)) top = rect.Bottom - lineHeight;
  for (TTextLine& line : layout.Lines) {
    line.Top = top;
    top += lineHeight;
    if (format & DT_CENTER) line.Left = rect.Left + (rect.Width() - line.Width) / 2;
    else if (format & DT_RIGHT) line.Left = rect.Right - line.Width;
    else line.Left = rect.Left;
  }
  int height = static_cast<int>(layout.Lines.size()) * lineHeight;
  layout.Needed = {rect.Left, rect.Top, rect.Left + widest, rect.Top + height};
  // `top` is now the bottom of the last line: a line of 16 centered in a height of 30 starts at 7,
  // so the answer is 23.
  layout.Height = singleLine && (format & (DT_VCENTER | DT_BOTTOM)) ? top - rect.Top : height;
  return layout;
}

}  // namespace vcl
