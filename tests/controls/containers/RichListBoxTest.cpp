// The rich list box: formatting codes turned into runs (styles, colours, tab stops), the tab size, the
// selection's colours, the codes' colour reaching the pixels, and the completion list's interface.
#include <gtest/gtest.h>

#include "controls/containers/lists/RichListBox.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "tests/controls/basic/OffscreenFormTest.h"

namespace xp {
namespace {

using namespace vcl;

// Sets the list's font and text colour itself, because the tests compare runs with clBlack and
// measure widths in this font.
class RichListBoxTest : public test::OffscreenFormTest {
 protected:
  void SetUp() override {
    OffscreenFormTest::SetUp();
    form.SetBounds(40, 40, 320, 200);
    list.SetParentFont(false);
    list.Font().SetName("DejaVu Sans");
    list.Font().SetHeight(-12);
    list.Font().SetColor(clBlack);
    list.SetParent(&form);
    list.SetBounds(0, 0, 300, 150);
  }
  // Makes the item the list's only one and lays it out. The tab size depends on the items, so it
  // is brought up to date after the item is added and before the layout reads it.
  std::vector<TRichSegment> Layout(const std::string& item, bool selected = false) {
    list.Items().Clear();
    list.AddItem(item);
    list.UpdateTabSize();
    return list.LayoutItem(0, list.ItemRect(0), selected);
  }
  int Margin() { return list.ItemRect(0).Left + XPListTextMargin(); }
  // The metrics are those of the canvas's current font, so the list's font is assigned first.
  int AverageWidth() {
    list.Canvas().Font().Assign(list.Font());
    return list.Canvas().GetTextMetrics().tmAveCharWidth;
  }

  TXPRichListBox list;
};

TEST_F(RichListBoxTest, CodesBecomeRunsOfStyleAndColour) {
  struct Run {
    std::string text;
    TFontStyles style;
    TColor color;
  };
  struct Case {
    std::string item;
    std::vector<Run> runs;
  };
  const TFontStyles none;
  // Codes 2, 3 and 4 add bold, italic and underline to what is already on; 1 returns to the plain
  // style and the list's colour; 5 takes the next six characters as a hexadecimal colour, lowest
  // byte red. A code makes no run by itself, so the last case has none. The literals are split
  // because a hexadecimal escape takes every hex digit after it: "\x02a" would be one character.
  const Case cases[] = {
      {"plain text", {{"plain text", none, clBlack}}},
      {"\x02" "Name\x01" "Value", {{"Name", {fsBold}, clBlack}, {"Value", none, clBlack}}},
      {"\x02" "a\x03" "b\x04" "c\x01" "d",
       {{"a", {fsBold}, clBlack}, {"b", {fsBold, fsItalic}, clBlack}, {"c", {fsBold, fsItalic, fsUnderline}, clBlack},
        {"d", none, clBlack}}},
      {"\x05" "0000FFred\x01" "black", {{"red", none, 0x0000FF}, {"black", none, clBlack}}},
      {"\x05" "FF8000" "\x05" "zz0000x", {{"x", none, 0xFF8000}}},  // a bad number keeps the colour
      {"tail\x05" "12", {{"tail", none, clBlack}}},                   // digits cut short
      {"\x01\x02\x01", {}},
  };
  for (const Case& c : cases) {
    auto segments = Layout(c.item);
    ASSERT_EQ(segments.size(), c.runs.size()) << c.item;
    for (std::size_t i = 0; i < segments.size(); ++i) {
      EXPECT_EQ(segments[i].Text, c.runs[i].text) << c.item;
      EXPECT_EQ(segments[i].Style, c.runs[i].style) << c.item << " " << i;
      EXPECT_EQ(segments[i].Color, c.runs[i].color) << c.item << " " << i;
    }
    if (!segments.empty()) {
      EXPECT_EQ(segments[0].X, Margin());
    }
    // Runs follow each other to the right, and none starts where the one before it did.
    for (std::size_t i = 1; i < segments.size(); ++i) EXPECT_GT(segments[i].X, segments[i - 1].X);
  }
}

TEST_F(RichListBoxTest, TabsGoToTheNextStopOfTheTabSize) {
  // The first tab of "\x02Name\x01\tValue" is its seventh character.
  auto segments = Layout("\x02" "Name\x01\tValue");
  const int tab = list.TabSize();
  // The codes count as characters here: 1 + 4 + 1 stand before the tab, which gives the 6. With an
  // average width of 7 that is 42 * 9 / 10 = 37.8, rounded to 38; the result is at least 2.
  EXPECT_EQ(tab, std::max(2, MulDiv(6 * AverageWidth(), 9, 10)));
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_EQ(segments[1].Style, TFontStyles{});
  const int left = list.ItemRect(0).Left;
  const int nameEnd = segments[0].X + list.Canvas().TextWidth("Name");
  // Stops are multiples of the tab size from the item's left edge, not from the text margin. The
  // next two checks say it is the nearest stop after the name: not before its end, give or take a
  // pixel, while the stop before is.
  EXPECT_EQ((segments[1].X - left) % tab, 0);
  EXPECT_GE(segments[1].X, nameEnd - 1);
  EXPECT_LT(segments[1].X - tab, nameEnd);

  // A tab at the start: to the first stop, or staying at the margin with a tab size of 1.
  list.Items().Clear();
  // One tab size serves the whole list: the second item, with ten characters before its tab,
  // decides how far the first item's leading tab goes.
  list.AddItem("\tlead");
  list.AddItem("abcdefghij\tfar");
  list.UpdateTabSize();
  auto lead = list.LayoutItem(0, list.ItemRect(0), false);
  ASSERT_EQ(lead.size(), 1u);
  EXPECT_EQ(lead[0].X, left + list.TabSize());
  // With no characters before a tab, or no tab at all, the size falls to 1 and the text keeps its
  // margin.
  for (const char* item : {"\tlead", "no tabs"}) {
    segments = Layout(item);
    EXPECT_EQ(list.TabSize(), 1) << item;
    EXPECT_EQ(segments[0].X, Margin()) << item;
  }
}

TEST_F(RichListBoxTest, ASelectedItemIgnoresColoursButKeepsStyles) {
  list.SetHighlightTextColor(clYellow);
  // The selected layout still reads past the colour's six digits, so they do not turn up in the
  // text; only their effect is dropped.
  auto segments = Layout("\x05" "0000FF\x02\x03\x04" "Red", true);
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0].Color, clYellow);
  EXPECT_EQ(segments[0].Style, (TFontStyles{fsBold, fsItalic, fsUnderline}));

  // On the pixels: red letters unselected, none selected.
  auto redPixels = [&](bool selected) {
    list.SetItemIndex(selected ? 0 : -1);
    list.SetSelected(0, selected);
    TBitmap bitmap;
    // Paints the real control, so this also covers the way from the runs to the drawing. Only
    // pixels of the exact red count, not the blends at the letters' edges.
    PaintControlToBitmap(list, bitmap);
    int red = 0;
    const TRect r = list.ItemRect(0);
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) red += bitmap.Canvas().Pixel(x, y) == 0x0000FF;
    return red;
  };
  // Called for what it leaves behind: the item in the list that both paintings below use.
  Layout("\x05" "0000FFWWWW");
  EXPECT_GT(redPixels(false), 0);
  EXPECT_EQ(redPixels(true), 0);
}

TEST_F(RichListBoxTest, TheCompletionListDrivesItThroughItsInterface) {
  // The calls go through the interface, and the list's own methods serve to compare. Adding an
  // item returns its index, from 0 to 29 here.
  IRichListBox& rich = list;
  for (int i = 0; i < 30; ++i) EXPECT_EQ(rich.AddItem("item " + std::to_string(i)), i);
  EXPECT_EQ(rich.GetItems().Count(), 30);
  EXPECT_EQ(rich.GetItemHeight(), list.UsedItemHeight());
  rich.SetItemIndex(12);
  EXPECT_EQ(rich.GetItemIndex(), 12);
  rich.SetTopIndex(5);
  EXPECT_EQ(rich.GetTopIndex(), 5);
  rich.Clear();
  EXPECT_EQ(rich.GetItems().Count(), 0);
  // Clear has just emptied the list, so ClearList needs an item to show that it removes anything.
  rich.AddItem("again");
  rich.ClearList();
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(RichListBoxTest, ItIsBorderlessWithAVerticalBarOnlyWhenNeeded) {
  EXPECT_EQ(list.BorderStyle(), bsNone);
  EXPECT_EQ(list.ScrollBars(), pssAutoVertical);
  EXPECT_EQ(list.Style(), lbOwnerDrawFixed);
  EXPECT_EQ(list.HighlightColor(), XPHighlightColor);
}

}  // namespace
}  // namespace xp
