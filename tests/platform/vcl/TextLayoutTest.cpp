/*
 * Checks how LayoutText breaks, shortens, marks and places text, using a fixed-width measure
 * instead of a font so that expected pixels can be worked out by hand. Layout passes that measure
 * and the line height along, and Texts reduces a placement to its strings for comparison. The
 * tests run tables of text, rectangle and DT_ flags through these two helpers and share no state,
 * so a row can be added without touching the others.
 */
#include "platform/vcl/graphics/TextLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace vcl {
namespace {

// Every character is 10 pixels wide, every line 16 high.
int Width(std::string_view text) {
  // UTF-8 continuation bytes (10xxxxxx) are not counted, so the two bytes of "\xC3\xA9" measure 10
  // pixels, not 20.
  int characters = 0;
  for (char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return 10 * characters;
}

TTextPlacement Layout(std::string_view text, TRect rect, unsigned format) {
  return LayoutText(text, rect, format, Width, 16);
}

std::vector<std::string> Texts(const TTextPlacement& layout) {
  std::vector<std::string> texts;
  for (const auto& line : layout.Lines) texts.push_back(line.Text);
  return texts;
}

using Lines = std::vector<std::string>;

// "abc" measures 30 by 16 in a rectangle of 100 by 40. Centred it starts at (100 - 30) / 2 = 35,
// right-aligned at 70; vertically centred at (40 - 16) / 2 = 12, at the bottom at 24. Height runs
// from the rectangle's top to the text's lower edge, hence 12 + 16 = 28 and 24 + 16 = 40.
TEST(TextLayout, PlacementOfASingleLine) {
  struct Case {
    unsigned format;
    int left, top, height;
  };
  const Case cases[] = {
      {DT_SINGLELINE, 0, 0, 16},
      {DT_SINGLELINE | DT_CENTER, 35, 0, 16},
      {DT_SINGLELINE | DT_RIGHT, 70, 0, 16},
      {DT_SINGLELINE | DT_VCENTER, 0, 12, 28},
      {DT_SINGLELINE | DT_BOTTOM, 0, 24, 40},
      {DT_VCENTER, 0, 0, 16},  // vertical placement needs a single line
      {DT_SINGLELINE | DT_CENTER | DT_VCENTER, 35, 12, 28},
  };
  for (const Case& c : cases) {
    TTextPlacement layout = Layout("abc", Rect(0, 0, 100, 40), c.format);
    // An assertion, since the lines below index Lines[0].
    ASSERT_EQ(layout.Lines.size(), 1u);
    EXPECT_EQ(layout.Lines[0].Left, c.left) << std::hex << c.format;
    EXPECT_EQ(layout.Lines[0].Top, c.top) << std::hex << c.format;
    EXPECT_EQ(layout.Height, c.height) << std::hex << c.format;
  }
}

TEST(TextLayout, LineBreaksAndWordWrapping) {
  struct Case {
    const char* text;
    int width;
    unsigned format;
    Lines lines;
  };
  // CR LF, LF and CR each end one line, and a break at the very end adds no empty line. At 75
  // pixels "aaa bbb" (70) fits but a third word does not. With DT_EDITCONTROL "verylongword" is
  // cut after five characters at 50 pixels, and its rest "rd" shares a line with "b". A width of 5
  // holds no character, yet each line still takes one. Spaces at a wrap disappear, leading ones
  // stay, and a tab fills up to column 8.
  const Case cases[] = {
      {"a\r\nbb\ncc\rd", 100, 0, {"a", "bb", "cc", "d"}},
      {"a\r\n\r\nb\r\n", 100, 0, {"a", "", "b"}},
      {"a\r\nb", 100, DT_SINGLELINE, {"ab"}},
      {"aaa bbb ccc", 75, DT_WORDBREAK, {"aaa bbb", "ccc"}},
      {"aaa bbb ccc", 30, DT_WORDBREAK, {"aaa", "bbb", "ccc"}},
      {"a verylongword b", 50, DT_WORDBREAK, {"a", "verylongword", "b"}},
      // As an edit control shows it, a word too wide breaks, a path after a separator where one fits.
      {"a verylongword b", 50, DT_WORDBREAK | DT_EDITCONTROL, {"a", "veryl", "ongwo", "rd b"}},
      {"in C:\\Users\\Public\\QuenorInstaller.log.", 100, DT_WORDBREAK | DT_EDITCONTROL,
       {"in", "C:\\Users\\", "Public\\", "QuenorInst", "aller.log."}},
      {"at https://host/a/b", 100, DT_WORDBREAK | DT_EDITCONTROL, {"at", "https://", "host/a/b"}},
      {"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\xA4", 25, DT_WORDBREAK | DT_EDITCONTROL, {"\xC3\xA4\xC3\xB6", "\xC3\xBC\xC3\xA4"}},
      {"ab", 5, DT_WORDBREAK | DT_EDITCONTROL, {"a", "b"}},
      {"aaa   bbb", 40, DT_WORDBREAK, {"aaa", "bbb"}},
      {"  aaa bbb", 50, DT_WORDBREAK, {"  aaa", "bbb"}},
      {"one two\r\nthree four", 90, DT_WORDBREAK, {"one two", "three", "four"}},
      {"aaa bbb ccc", 75, DT_WORDBREAK | DT_SINGLELINE, {"aaa bbb ccc"}},
      {"a\tb", 200, DT_EXPANDTABS, {"a       b"}},
  };
  for (const Case& c : cases) {
    // The longest case has five lines, 80 pixels, so a height of 100 holds them all.
    TTextPlacement layout = Layout(c.text, Rect(0, 0, c.width, 100), c.format);
    EXPECT_EQ(Texts(layout), c.lines) << c.text;
    // Without vertical flags the lines stack from the rectangle's top: 0, 16, 32 and so on.
    for (std::size_t i = 0; i < layout.Lines.size(); ++i) EXPECT_EQ(layout.Lines[i].Top, 16 * static_cast<int>(i));
    EXPECT_EQ(layout.Height, 16 * static_cast<int>(c.lines.size())) << c.text;
  }
}

TEST(TextLayout, Ellipses) {
  struct Case {
    const char* text;
    int width;
    unsigned format;
    const char* shown;
  };
  // The dots take 30 pixels, so a width of 60 leaves room for three letters. Text exactly as wide
  // as the rectangle stays whole, and the dots appear even where they do not fit themselves. The
  // shortened path is 15 characters, exactly 150 pixels. DT_WORD_ELLIPSIS cuts after a whole word,
  // but within a word when there is only one. Cuts fall between characters, not inside a UTF-8
  // sequence.
  const Case cases[] = {
      {"abcdefghij", 60, DT_SINGLELINE | DT_END_ELLIPSIS, "abc..."},
      {"abcdefghij", 100, DT_SINGLELINE | DT_END_ELLIPSIS, "abcdefghij"},
      {"abcdefghij", 20, DT_SINGLELINE | DT_END_ELLIPSIS, "..."},
      {"C:\\dir\\sub\\file.txt", 150, DT_SINGLELINE | DT_PATH_ELLIPSIS, "C:\\...\\file.txt"},
      // The file name stays even when not even it fits.
      {"C:\\dir\\sub\\file.txt", 50, DT_SINGLELINE | DT_PATH_ELLIPSIS, "...\\file.txt"},
      {"no-backslash-here", 60, DT_SINGLELINE | DT_PATH_ELLIPSIS, "no-..."},
      {"one two three", 100, DT_SINGLELINE | DT_WORD_ELLIPSIS, "one two..."},
      {"onetwothree", 60, DT_SINGLELINE | DT_WORD_ELLIPSIS, "one..."},
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 40, DT_SINGLELINE | DT_END_ELLIPSIS, "\xC3\xA9..."},
      // Word-wrapped text shortens only the lines that are still too wide.
      {"ab verylongword", 60, DT_WORDBREAK | DT_END_ELLIPSIS, nullptr},
  };
  for (const Case& c : cases) {
    TTextPlacement layout = Layout(c.text, Rect(0, 0, c.width, 20), c.format);
    // A null `shown` marks the one row that yields two lines, which a single string cannot
    // describe.
    if (!c.shown) {
      EXPECT_EQ(Texts(layout), (Lines{"ab", "ver..."}));
      continue;
    }
    ASSERT_EQ(layout.Lines.size(), 1u) << c.text;
    EXPECT_EQ(layout.Lines[0].Text, c.shown) << c.text;
    // Width belongs to the shortened text with its dots, not to the original.
    EXPECT_EQ(layout.Lines[0].Width, Width(c.shown));
  }
}

// A wrapped label's text higher than the label ran past its edges, lines cut through: it shows the lines the
// rectangle holds whole, and the last ends in the ellipsis.
TEST(TextLayout, AWrappedTextHigherThanItsRectangleShowsItsWholeLinesAndTheCut) {
  const unsigned wrapped = DT_WORDBREAK | DT_EDITCONTROL;
  struct Case {
    int height;
    unsigned format;
    Lines shown;
  };
  // Three lines need 48 pixels, so a height of 40 holds two. "three four" already fills the 100
  // pixels, so the dots displace its last three letters. At a height of 10 no line fits whole, yet
  // the first is still shown.
  const Case cases[] = {
      {40, wrapped | DT_END_ELLIPSIS, {"one two", "three f..."}},
      {40, wrapped | DT_WORD_ELLIPSIS, {"one two", "three..."}},
      {40, wrapped | DT_PATH_ELLIPSIS, {"one two", "three f..."}},
      {10, wrapped | DT_END_ELLIPSIS, {"one two..."}},
      {48, wrapped | DT_END_ELLIPSIS, {"one two", "three four", "five six"}},
      // Without an ellipsis, or without the edit control's wrapping, the lines stay as they were.
      {40, wrapped, {"one two", "three four", "five six"}},
      {40, DT_WORDBREAK | DT_END_ELLIPSIS, {"one two", "three four", "five six"}},
      {40, wrapped | DT_END_ELLIPSIS | DT_CALCRECT, {"one two", "three four", "five six"}},
  };
  for (const Case& c : cases) {
    TTextPlacement layout = Layout("one two three four five six", Rect(0, 0, 100, c.height), c.format);
    EXPECT_EQ(Texts(layout), c.shown) << c.height << " " << c.format;
    for (const auto& line : layout.Lines) EXPECT_EQ(line.Width, Width(line.Text)) << line.Text;
  }
}

TEST(TextLayout, AcceleratorMarkers) {
  struct Case {
    const char* text;
    unsigned format;
    const char* shown;
    std::vector<std::size_t> underlined;
  };
  // Underlined holds indexes into the shown text, after markers are removed: "Save &as" gives 5. A
  // doubled ampersand shows as one, so "&&&x" becomes "&x" with the mark at 1, and a marker at the
  // end vanishes. DT_NOPREFIX keeps the ampersand as text, while DT_HIDEPREFIX removes it without
  // underlining.
  const Case cases[] = {
      {"&File", 0, "File", {0}},
      {"Save &as", 0, "Save as", {5}},
      {"A&&B", 0, "A&B", {}},
      {"&&&x", 0, "&x", {1}},
      {"ab&", 0, "ab", {}},
      {"&File", DT_NOPREFIX, "&File", {}},
      {"&File", DT_HIDEPREFIX, "File", {}},
      {"&\xC3\xA9t\xC3\xA9", 0, "\xC3\xA9t\xC3\xA9", {0}},
  };
  for (const Case& c : cases) {
    TTextPlacement layout = Layout(c.text, Rect(0, 0, 200, 20), DT_SINGLELINE | c.format);
    ASSERT_EQ(layout.Lines.size(), 1u);
    EXPECT_EQ(layout.Lines[0].Text, c.shown) << c.text;
    EXPECT_EQ(layout.Lines[0].Underlined, c.underlined) << c.text;
  }
  // Markers are taken out before measuring, and a shortened line keeps only the marks it still shows.
  TTextPlacement kept = Layout("&abcdefghij", Rect(0, 0, 60, 20), DT_SINGLELINE | DT_END_ELLIPSIS);
  EXPECT_EQ(kept.Lines[0].Text, "abc...");
  EXPECT_EQ(kept.Lines[0].Underlined, std::vector<std::size_t>{0});
  // The mark would be at index 7, but only three letters remain before the dots.
  TTextPlacement dropped = Layout("abcdefg&hij", Rect(0, 0, 60, 20), DT_SINGLELINE | DT_END_ELLIPSIS);
  EXPECT_TRUE(dropped.Lines[0].Underlined.empty());
  TTextPlacement wrapped = Layout("one t&wo", Rect(0, 0, 40, 40), DT_WORDBREAK);
  EXPECT_EQ(Texts(wrapped), (Lines{"one", "two"}));
  // Indexes start anew on each line: the "w" is at 5 in "one two" but at 1 in "two".
  EXPECT_EQ(wrapped.Lines[1].Underlined, std::vector<std::size_t>{1});
}

TEST(TextLayout, CalcRectReportsWhatTheTextNeeds) {
  TTextPlacement wrapped = Layout("aaa bbb ccc", Rect(5, 7, 80, 100), DT_WORDBREAK | DT_CALCRECT);
  // Needed keeps the rectangle's left and top. The widest line, "aaa bbb", is 70 pixels, giving a
  // right edge of 5 + 70 = 75, and two lines give a bottom of 7 + 32 = 39.
  EXPECT_EQ(wrapped.Needed, Rect(5, 7, 75, 39));
  EXPECT_EQ(wrapped.Height, 32);
  // A single line grows past the rectangle; ellipses do not shorten what is measured.
  TTextPlacement single = Layout("abcdefghij", Rect(0, 0, 60, 20), DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
  EXPECT_EQ(single.Needed, Rect(0, 0, 100, 16));
  // A long word widens the wrapped block.
  TTextPlacement word = Layout("a verylongword", Rect(0, 0, 50, 100), DT_WORDBREAK | DT_CALCRECT);
  // "verylongword" is 12 characters, 120 pixels, and is not broken without DT_EDITCONTROL.
  EXPECT_EQ(word.Needed, Rect(0, 0, 120, 32));
  TTextPlacement empty = Layout("", Rect(3, 4, 50, 100), DT_CALCRECT);
  // Empty text has no lines at all, so the rectangle collapses to its top left corner.
  EXPECT_EQ(empty.Needed, Rect(3, 4, 3, 4));
  EXPECT_EQ(empty.Height, 0);
  EXPECT_TRUE(empty.Lines.empty());
}

}  // namespace
}  // namespace vcl
