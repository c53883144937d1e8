// The rich-text viewer: display lines and scrolling by messages, wheel and keys; selection, copying and
// the selection's format; the text limit; which keys it leaves to the dialog.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/vcl/controls/input/Cursors.h"
#include "platform/vcl/controls/input/TClipboard.h"
#include "platform/vcl/desktop/SystemParameters.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/richedit/TRichEdit.h"
#include "tests/platform/vcl/FormTestSupport.h"

namespace vcl::test {
namespace {

std::string Lines(int count) {
  std::string rtf = R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs20 )";
  // The paragraph mark ends a line and does not begin another after the last, so the count equals
  // the number of lines shown.
  for (int i = 0; i < count; ++i) rtf += "Line " + std::to_string(i) + "\\par\n";
  return rtf + "}";
}

// The edit sits at (10, 10) on the form, which is why mouse positions below are written as 10 plus
// a place inside the edit.
class RichEditTest : public FormTest {
 protected:
  void SetUp() override {
    form.SetBounds(0, 0, 400, 300);
    edit.SetParent(&form);
    edit.SetBounds(10, 10, 300, 200);
    edit.SetReadOnly(true);
  }
  void Load(const std::string& data) { edit.SetDocument(ReadRichText(data)); }
  int FirstLine() { return static_cast<int>(edit.Perform(EM_GETFIRSTVISIBLELINE)); }

  TForm form;
  TRichEdit edit;
};

TEST_F(RichEditTest, ThousandParagraphsScrollByLinesAndStopWithTheLastAtTheBottom) {
  Load(Lines(1000));
  EXPECT_EQ(edit.Perform(EM_GETLINECOUNT), 1000);
  EXPECT_EQ(edit.Perform(EM_GETLINECOUNT) / 4, 250);  // the page the viewer's scroll bars use
  int visible = 0;
  // Far more than there is, so the scroll stops with the last line at the bottom. The lines from
  // the first visible one to the end are then the number that fit.
  edit.Perform(EM_LINESCROLL, 0, 100000);
  visible = 1000 - FirstLine();
  EXPECT_GT(visible, 5);
  EXPECT_LT(visible, 20);
  struct Case {
    int scroll, expected;
  };
  // Each step starts where the last one ended: 0, then 10, then 7, and -20 stops at 0 again. 995
  // is past the last possible first line, so it ends at 1000 - visible.
  const Case cases[] = {{-100000, 0}, {10, 10}, {-3, 7}, {-20, 0}, {995, 1000 - visible}};
  for (const Case& c : cases) {
    EXPECT_EQ(edit.Perform(EM_LINESCROLL, 0, c.scroll), 1);
    EXPECT_EQ(FirstLine(), c.expected) << c.scroll;
  }
  // Wrapping at a narrower width makes more display lines of the same paragraphs.
  std::string words;
  for (int i = 0; i < 40; ++i) words += "word ";
  // One paragraph without breaks, so more than one line can come only from wrapping.
  Load(R"({\rtf1 )" + words + "}");
  LRESULT wide = edit.Perform(EM_GETLINECOUNT);
  EXPECT_GT(wide, 1);
  // The count has to follow the new width at once, with no reload.
  edit.SetWidth(60);
  EXPECT_GT(edit.Perform(EM_GETLINECOUNT), wide);
}

TEST_F(RichEditTest, TheWheelScrollsUnlessTheEventHandlesIt) {
  Load(Lines(200));
  form.Show();
  unsigned perNotch = 3;
  // The lines per notch come from the system setting, so the expected positions are multiples of
  // it and not fixed numbers.
  SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0);
  struct Case {
    int delta;
    bool handled;
    int expected;
  };
  // A notch is 120 and positions carry over: one notch down, two more to 3, one up to 2. The
  // handled one moves nothing. A first -60 is kept as half a notch and moves nothing either; the
  // second completes it and reaches 3. Ten notches up stop at the top.
  const Case cases[] = {{-120, false, int(perNotch)},     {-240, false, 3 * int(perNotch)},
                        {120, false, 2 * int(perNotch)},  {-120, true, 2 * int(perNotch)},
                        {-60, false, 2 * int(perNotch)},  {-60, false, 3 * int(perNotch)},
                        {1200, false, 0}};
  std::vector<int> seen;
  for (const Case& c : cases) {
    edit.OnMouseWheel = [&](TObject*, TShiftState, int delta, TPoint, bool& handled) {
      seen.push_back(delta);
      // Setting this true tells the edit to leave the scrolling alone.
      handled = c.handled;
    };
    Wheel(form, 50, 50, c.delta);
    EXPECT_EQ(FirstLine(), c.expected) << c.delta << (c.handled ? " handled" : "");
  }
  // The event comes for each wheel message, including the half notches that do not scroll by
  // themselves.
  EXPECT_EQ(seen.size(), std::size(cases));
}

TEST_F(RichEditTest, KeysScrollSelectAndCopyButEnterTabAndEscapeStayWithTheDialog) {
  // Taking off the first character removes the opening brace of the generated text, so it
  // continues the group begun here and its last brace closes that group.
  Load(R"({\rtf1 First {\b line}\par Second\line half\par)" + Lines(100).substr(1));
  form.Show();
  edit.SetFocus();
  std::vector<std::string> events;
  // The handlers record the key but leave it unchanged, so the edit still acts on it.
  edit.OnKeyDown = [&](TObject*, WORD& key, TShiftState) { events.push_back("down " + std::to_string(key)); };
  edit.OnKeyUp = [&](TObject*, WORD& key, TShiftState) { events.push_back("up " + std::to_string(key)); };
  Key(form, Qt::Key_Down);
  Key(form, Qt::Key_Down);
  // The arrow keys scroll the view a line at a time; they do not move a caret inside it.
  EXPECT_EQ(FirstLine(), 2);
  Key(form, Qt::Key_Up);
  EXPECT_EQ(FirstLine(), 1);
  Key(form, Qt::Key_PageDown);
  int page = FirstLine() - 1;
  EXPECT_GT(page, 5);
  Key(form, Qt::Key_End, {}, Qt::ControlModifier);
  EXPECT_GT(FirstLine(), 90);
  Key(form, Qt::Key_Home, {}, Qt::ControlModifier);
  EXPECT_EQ(FirstLine(), 0);
  EXPECT_EQ(events.front(), "down " + std::to_string(VK_DOWN));
  // Each press is followed by its release before the next key, so down and up alternate in the
  // record.
  EXPECT_EQ(events[1], "up " + std::to_string(VK_DOWN));

  Key(form, Qt::Key_A, "a", Qt::ControlModifier);
  EXPECT_EQ(edit.SelStart(), 0);
  EXPECT_EQ(edit.SelLength(), RichTextLength(edit.Document()));
  // Counts a paragraph end or a line break as one position: 10 + 1 + 6 + 1 + 4 + 1 + 4 = 27, which
  // ends just after "Line". On the clipboard each of those breaks becomes two characters.
  edit.Perform(EM_SETSEL, 0, 27);
  Key(form, Qt::Key_C, "c", Qt::ControlModifier);
  EXPECT_EQ(Clipboard().AsText(), "First line\r\nSecond\r\nhalf\r\nLine");

  // The edit is asked about the key in question. With neither flag set the dialog handles it, so
  // Enter and Escape can press its buttons and Tab can move on.
  for (WORD key : {VK_RETURN, VK_TAB, VK_ESCAPE})
    EXPECT_FALSE(edit.Perform(WM_GETDLGCODE, key) & (DLGC_WANTALLKEYS | DLGC_WANTTAB)) << key;
  EXPECT_TRUE(edit.Perform(WM_GETDLGCODE, VK_DOWN) & DLGC_WANTARROWS);
}

// Without a caret the viewer showed nothing when Tab reached it: a keyboard user could not tell it had the
// focus.
TEST_F(RichEditTest, TheFocusShowsAsADottedFrameInsideTheEdge) {
  Load(Lines(3));
  // A second control is needed to take the focus away again.
  TRichEdit other;
  other.SetParent(&form);
  other.SetBounds(10, 220, 300, 50);
  form.Show();
  // The column just inside the right edge, where the short lines never reach.
  auto frameInk = [&] {
    auto image = form.GetFormImage();
    const TColor face = ColorToRGB(edit.Color());
    // The second column from the right, just inside the outermost one.
    const int x = edit.Left() + edit.Width() - 2;
    int ink = 0;
    for (int y = edit.Top() + 1; y < edit.Top() + edit.Height() - 1; ++y) ink += image->Canvas().Pixel(x, y) != face;
    return ink;
  };
  // The first columns inside the left edge, where the frame runs: the frame covered the first column of
  // every line's first letter.
  auto textInkAtLeft = [&] {
    auto image = form.GetFormImage();
    const TColor face = ColorToRGB(edit.Color());
    int ink = 0;
    for (int x = edit.Left(); x < edit.Left() + 3; ++x)
      for (int y = edit.Top() + 1; y < edit.Top() + edit.Height() - 1; ++y) ink += image->Canvas().Pixel(x, y) != face;
    return ink;
  };
  // Taken before the focus arrives, so the ink that would be found here is text and not the frame.
  EXPECT_EQ(textInkAtLeft(), 0);
  edit.SetFocus();
  // A dotted line colours only part of the column, so a third of the height is asked for and not
  // all of it.
  EXPECT_GT(frameInk(), edit.Height() / 3);
  other.SetFocus();
  EXPECT_EQ(frameInk(), 0);
}

// The frame ran through a half-shown last line, which read as struck through: only whole lines show, and
// none reaches the rows where the frame runs, whatever height cuts the text.
TEST_F(RichEditTest, OnlyWholeLinesShowClearOfTheFocusFramesRows) {
  Load(Lines(100));
  form.Show();
  // Steps of 3 pixels cut the text at different places within a line, so a height that happens to
  // fit whole lines cannot hide a half-shown one.
  for (int height = 190; height < 210; height += 3) {
    SCOPED_TRACE(height);
    edit.SetHeight(height);
    const auto image = form.GetFormImage();
    const TColor face = ColorToRGB(edit.Color());
    int ink = 0;
    // The two outermost rows at the top and at the bottom. The edit is not given the focus here,
    // so ink in them would be text.
    for (int y : {0, 1, height - 2, height - 1})
      for (int x = 0; x < edit.Width(); ++x) ink += image->Canvas().Pixel(edit.Left() + x, edit.Top() + y) != face;
    EXPECT_EQ(ink, 0);
  }
  // Scrolled to the end, the last line is whole above the bottom.
  edit.Perform(EM_LINESCROLL, 0, 1000);
  const auto image = form.GetFormImage();
  int lowest = -1;
  for (int y = 0; y < edit.Height(); ++y)
    for (int x = 0; x < edit.Width(); ++x)
      if (image->Canvas().Pixel(edit.Left() + x, edit.Top() + y) != ColorToRGB(edit.Color())) lowest = y;
  // The lowest ink lies within the last 25 rows but above the bottom two: the last line is near
  // the edge and still clear of the frame.
  EXPECT_GT(lowest, edit.Height() - 25);
  EXPECT_LT(lowest, edit.Height() - 2);
}

// The licence's underlined web address did nothing when clicked.
TEST_F(RichEditTest, AClickOnALinkReportsItsAddressButADragOrPlainTextDoNot) {
  // The field's instruction holds the address and its result holds the words on screen, so what is
  // clicked and what is reported differ.
  Load(R"({\rtf1 Read {\field{\*\fldinst HYPERLINK "https://x.invalid/terms"}{\fldrslt {\ul the terms}}} here.})");
  form.Show();
  std::vector<std::string> clicked;
  edit.OnLinkClick = [&](TObject*, const std::string& address) { clicked.push_back(address); };
  // Finds the link's first column by asking at a height inside the first line, since the width of
  // "Read " depends on the font.
  int linkX = -1;
  for (int x = 0; x < edit.Width() && linkX < 0; ++x)
    if (!edit.LinkAt(x, 5).empty()) linkX = x;
  ASSERT_GT(linkX, 5);
  EXPECT_EQ(edit.LinkAt(2, 5), "");
  EXPECT_EQ(edit.LinkAt(linkX + 3, 100), "");  // below the text
  // Kept to show that the hand goes away again when the mouse leaves the link.
  const TCursor textCursor = edit.Cursor();
  Move(form, 10 + linkX + 3, 10 + 5);
  EXPECT_EQ(edit.Cursor(), crHandPoint);
  Press(form, 10 + linkX + 3, 10 + 5);
  Release(form, 10 + linkX + 3, 10 + 5);
  EXPECT_EQ(clicked, std::vector<std::string>{"https://x.invalid/terms"});
  Move(form, 10 + 2, 10 + 5);
  EXPECT_EQ(edit.Cursor(), textCursor);
  Press(form, 10 + 2, 10 + 5);
  Release(form, 10 + 2, 10 + 5);
  // Pressed on the link but released far to the right, so it counts as a drag. Together with the
  // click on plain text before it, the number of reports must still be one.
  Press(form, 10 + linkX + 3, 10 + 5);
  Move(form, 10 + 290, 10 + 5, Qt::LeftButton);
  Release(form, 10 + 290, 10 + 5);
  EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(RichEditTest, MouseDragSelects) {
  Load(R"({\rtf1 Alpha beta gamma\par Delta})");
  form.Show();
  // Starts at the left edge and ends right of the last letter. The drag takes the whole line but
  // not its paragraph end.
  Press(form, 10 + 1, 10 + 3);
  Move(form, 10 + 290, 10 + 3, Qt::LeftButton);
  Release(form, 10 + 290, 10 + 3);
  EXPECT_EQ(edit.SelText(), "Alpha beta gamma");
  EXPECT_TRUE(edit.Focused());
  // Shift keeps the earlier start and moves the other end. A point below the text stands for the
  // end of the text, so the break and the second paragraph join the selection.
  Press(form, 10 + 290, 10 + 195, Qt::ShiftModifier);
  Release(form, 10 + 290, 10 + 195, Qt::ShiftModifier);
  EXPECT_EQ(edit.SelText(), "Alpha beta gamma\r\nDelta");
}

TEST_F(RichEditTest, SelAttributesRecolourAndResizeTheSelectionOnly) {
  Load(R"({\rtf1{\fonttbl{\f0 Arial;}}\f0\fs20 one {\b two}\par three})");
  // Positions 4 to 6 are "two", 7 is the paragraph end and 8 to 10 are "thr"; the end, 11, is not
  // included.
  edit.Perform(EM_SETSEL, 4, 11);  // "two", the end, "thr"
  edit.SelAttributes().SetColor(clRed);
  edit.SelAttributes().SetSize(14);
  edit.SelAttributes().SetName("Tahoma");
  const TRichTextDocument& document = edit.Document();
  ASSERT_EQ(document.size(), 2u);
  // The selection begins exactly between two runs here, so the first paragraph keeps its two; in
  // the second, "three" has to be split into "thr" and "ee".
  ASSERT_EQ(document[0].Runs.size(), 2u);
  EXPECT_EQ(document[0].Runs[0].Text, "one ");
  EXPECT_FALSE(document[0].Runs[0].Color);
  EXPECT_EQ(document[0].Runs[1].Text, "two");
  // Bold survives, because setting a colour, size or name changes nothing else in a run.
  EXPECT_TRUE(document[0].Runs[1].Bold);
  ASSERT_EQ(document[1].Runs.size(), 2u);
  EXPECT_EQ(document[1].Runs[0].Text, "thr");
  EXPECT_EQ(document[1].Runs[0].Color, clRed);
  // Sizes are stored in half points: 14 becomes 28, and the untouched "ee" keeps the 20 from the
  // loaded text.
  EXPECT_EQ(document[1].Runs[0].HalfPoints, 28);
  EXPECT_EQ(document[1].Runs[1].HalfPoints, 20);
  EXPECT_EQ(edit.SelAttributes().Name(), "Tahoma");
  EXPECT_EQ(edit.SelAttributes().Size(), 14);

  // All text in one look, as a theme gives it, drawn in that colour.
  edit.SelectAll();
  edit.SelAttributes().SetColor(clLime);
  edit.SetColor(clBlack);
  // Drops the selection, so that the highlight does not change the colours that are counted.
  edit.SetSelStart(0);
  std::unique_ptr<TBitmap> image = form.GetFormImage();
  TRect area = Rect(10, 10, 310, 210);
  EXPECT_GT(quenor::test::InkCount(image->Canvas(), area, clBlack), 50);
  // Counts pure lime alone; the smoothed edges of the letters are mixed with black.
  int lime = 0;
  for (int y = area.Top; y < area.Bottom; ++y)
    for (int x = area.Left; x < area.Right; ++x) lime += image->Canvas().Pixel(x, y) == clLime;
  EXPECT_GT(lime, 10);
}

TEST_F(RichEditTest, LoadingKeepsToTheLimitAndMissingFilesRaise) {
  std::filesystem::path file = std::filesystem::temp_directory_path() / "quenor-richedit-limit.rtf";
  std::ofstream(file) << Lines(1000);
  // The limit applies to loading as well: the file is far longer, and the text is cut at exactly
  // 100 positions.
  edit.SetLimitText(100);
  edit.Lines().LoadFromFile(file.string());
  EXPECT_EQ(RichTextLength(edit.Document()), 100);
  // The message carries the new limit in its second parameter. At 524288 it is far above this
  // text, so the next load replaces the cut text with all 1000 lines.
  edit.Perform(EM_EXLIMITTEXT, 0, 0x80000);
  edit.Lines().LoadFromFile(file.string());
  EXPECT_EQ(edit.Lines().Count(), 1000);
  std::filesystem::remove(file);
  // The file was removed just before, so loading it must raise an exception.
  EXPECT_ANY_THROW(edit.Lines().LoadFromFile(file.string()));
  edit.Clear();
  EXPECT_EQ(edit.Lines().Count(), 0);
  // Empty text has no lines in the list, yet the display still counts one empty line.
  EXPECT_EQ(edit.Perform(EM_GETLINECOUNT), 1);
}

}  // namespace
}  // namespace vcl::test
