// The themed tree list: ranges, sweeps, clipboard, paste tiling, vetoes, saving, auto-pan and sorting.
#include <QMouseEvent>

#include <fstream>
#include <sstream>

#include "controls/basic/core/StringHelpers.h"
#include "controls/containers/tree/AlphaSorter.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/core/files/ShellFolders.h"
#include "platform/core/files/WinPath.h"
#include "platform/vcl/controls/input/TClipboard.h"
#include "platform/vcl/forms/TOpenDialog.h"
#include "tests/controls/containers/TreeListTestSupport.h"

namespace xp {
namespace {

using namespace vcl;

// Checks how a themed tree list selects, paints, copies, pastes, deletes, saves, scrolls and sorts
// its cells. Many tests fill the list with AddRows, whose cells read "r0c0" by row and column, set
// a range with SelectRange or mouse events, and read the result back from the cells, the clipboard
// or a file. The clipboard is shared state, so a test puts its own text there before it pastes.
// Where a test moves the focused node itself, it does so before it sets the range.
class XPTreeListTest : public test::TreeListTest {};

// Reads the four cells of one row into a vector, so that a test can compare the whole row at once.
// The row must exist, because its node is dereferenced unchecked.
std::vector<std::string> Row(TXPTreeList& list, int row) {
  std::vector<std::string> cells;
  for (int j = 0; j < 4; ++j) cells.push_back(list.Items(row)->Strings(j));
  return cells;
}

TEST_F(XPTreeListTest, StreamSelectionRunsInReadingOrder) {
  // The first column belongs to the first row and the last column to the last row, so first 3 and
  // last 1 is a valid range. Row 1 counts from column 3 on, row 2 in full, and row 3 up to column
  // 1. The list has no rows here, so the answer rests on these four fields alone.
  list.RowSelectionFirst = 1;
  list.ColumnSelectionFirst = 3;
  list.RowSelectionLast = 3;
  list.ColumnSelectionLast = 1;
  const struct {
    int row, column;
    bool inside;
  } cases[] = {{0, 3, false}, {1, 2, false}, {1, 3, true}, {2, 0, true},
               {2, 3, true},  {3, 0, true},  {3, 1, true}, {3, 2, false}};
  for (const auto& c : cases) EXPECT_EQ(list.InStreamSelection(c.row, c.column), c.inside) << c.row << "," << c.column;
}

TEST_F(XPTreeListTest, RectangularAndStreamHighlightsDiffer) {
  AddRows(4);
  form.Show();
  list.SetFocus();
  // The arguments are first row, last row, first column, last column. This call selects the rows
  // themselves; the fields set below only move the range within them.
  SelectRange(1, 3, 1, 3);
  list.RowSelectionFirst = 1;
  list.RowSelectionLast = 3;
  list.ColumnSelectionFirst = 3;
  list.ColumnSelectionLast = 1;
  // Paints the list afresh on each call, so a change to the range fields shows without a repaint
  // of the form. The sample lies one pixel inside the cell's left edge, away from the centre,
  // where text may cover the background.
  auto colourAt = [&](int row, int column) {
    TBitmap bitmap;
    PaintControlToBitmap(list, bitmap);
    TPoint p = CellCentre(row, column);
    return bitmap.Canvas().Pixel(list.CellRect(list.Items(row), column).Left + 1, p.Y);
  };
  // Rectangular: only the range's columns of the selected rows; stream: row 2 in full.
  list.ColumnSelectionFirst = 1;
  list.ColumnSelectionLast = 3;
  // clHighlight is a system colour index, so it must be resolved to RGB before it can equal a
  // painted pixel.
  TColor highlight = ColorToRGB(clHighlight);
  EXPECT_EQ(colourAt(2, 2), highlight);
  EXPECT_NE(colourAt(2, 0), highlight);
  // The selected rows stay as they were; only the meaning of the columns changes. With 3 as first
  // and 1 as last column, row 1 is lit from column 3, row 2 in full and row 3 up to column 1.
  list.SetRectangularSelection(false);
  list.ColumnSelectionFirst = 3;
  list.ColumnSelectionLast = 1;
  EXPECT_EQ(colourAt(2, 0), highlight);
  EXPECT_NE(colourAt(1, 2), highlight);
  EXPECT_EQ(colourAt(3, 1), highlight);
  EXPECT_NE(colourAt(3, 2), highlight);
}

TEST_F(XPTreeListTest, AMouseSweepSelectsTheArea) {
  AddRows(4);
  form.Show();
  TPoint a = CellCentre(0, 1), b = CellCentre(2, 3);
  // The last argument gives the buttons still held, which is why the release passes none. Without
  // the held button the move would not be a drag.
  Mouse(form, QEvent::MouseButtonPress, a.X, a.Y, Qt::LeftButton);
  Mouse(form, QEvent::MouseMove, b.X, b.Y, Qt::LeftButton);
  Mouse(form, QEvent::MouseButtonRelease, b.X, b.Y, Qt::NoButton);
  EXPECT_EQ(list.SelectedCount(), 3);
  EXPECT_EQ(list.ColumnSelectionFirst, 1);
  EXPECT_EQ(list.ColumnSelectionLast, 3);
  EXPECT_TRUE(list.AreaSelected);
  // After the release the sweep is no longer in progress, yet its area stays selected and the
  // focus rests on the row where it ended.
  EXPECT_FALSE(list.SelectingArea);
  EXPECT_EQ(list.FocusedNode(), list.Items(2));
  EXPECT_FALSE(list.SameNodeClicked());
  // The rows come back in list order, so row 0 leads although row 2 has the focus.
  EXPECT_EQ(list.GetOrderedSelectedRows().front(), list.Items(0));

  // Sweeping back left of the start turns the column range around its anchor.
  TPoint c = CellCentre(1, 0);
  Mouse(form, QEvent::MouseButtonPress, b.X, b.Y, Qt::LeftButton);
  Mouse(form, QEvent::MouseMove, c.X, c.Y, Qt::LeftButton);
  Mouse(form, QEvent::MouseButtonRelease, c.X, c.Y, Qt::NoButton);
  // The sweep ran from row 2, column 3 to row 1, column 0, so the columns are stored in ascending
  // order as 0 to 3. Two selected rows also show that row 0 of the first sweep was dropped.
  EXPECT_EQ(list.ColumnSelectionFirst, 0);
  EXPECT_EQ(list.ColumnSelectionLast, 3);
  EXPECT_EQ(list.SelectedCount(), 2);
}

TEST_F(XPTreeListTest, CopyPutsTabSeparatedRowsAndAPicture) {
  AddRows(3);
  SelectRange(0, 1, 1, 2);
  ASSERT_TRUE(list.CopyToClipboard());
  // Tabs stand between cells only, while each row ends in CR LF, the last one included.
  EXPECT_EQ(Clipboard().AsText(), "r0c1\tr0c2\r\nr1c1\tr1c2\r\n");
  EXPECT_TRUE(Clipboard().HasFormat(CF_BITMAP));
  TBitmap picture;
  ASSERT_TRUE(Clipboard().GetImage(picture));
  // The number rests on the fixture's column widths: two of its columns together take 120 pixels.
  EXPECT_EQ(picture.Width(), 120);  // only the two selected columns

  // A parent row gives its first column's text and a tab, whatever is selected.
  list.Items(0)->AddChild()->SetStrings(0, "child");
  SelectRange(0, 0, 1, 2);
  ASSERT_TRUE(list.CopyToClipboard());
  EXPECT_EQ(Clipboard().AsText(), "r0c0\t\r\n");

  // With nothing selected the copy reports failure.
  list.ClearSelection();
  EXPECT_FALSE(list.CopyToClipboard());
}

TEST_F(XPTreeListTest, ReadCellDataChangesWhatIsCopied) {
  AddRows(1);
  SelectRange(0, 0, 0, 0);
  // The handler gets the text by reference and may change it. The copied text and both cell
  // readers below pass through it.
  list.OnReadCellData = [](TObject*, TdxTreeListNode*, TdxTreeListColumn*, std::string& text) { text += "!"; };
  ASSERT_TRUE(list.CopyToClipboard());
  EXPECT_EQ(Clipboard().AsText(), "r0c0!\r\n");
  EXPECT_EQ(list.GetSelectedCellText(0, 0), "r0c0!");
  // This reader takes the column first and the row second. Column 9 does not exist and gives an
  // empty text without the "!", so the handler is not applied there.
  EXPECT_EQ(list.GetCellTextProp(1, 0), "r0c1!");
  EXPECT_EQ(list.GetCellTextProp(9, 0), "");
}

TEST(XPTreeListFields, TabsEndFieldsAndATrailingTabAddsNone) {
  const struct {
    const char* data;
    std::vector<std::string> fields;
  } cases[] = {{"a", {"a"}},           {"a\tb\t", {"a", "b"}}, {"a\t\tb", {"a", "", "b"}},
               {"", {}},               {"\t", {""}},           {"\tx", {"", "x"}}};
  // A tab closes the field before it, and text after the last tab makes one more field only if it
  // is not empty. So "\tx" gives an empty field and "x", a lone tab gives one empty field, and an
  // empty string gives none.
  for (const auto& c : cases) {
    win::TStringList items;
    TXPTreeList::GetColumnItemsFromString(items, c.data);
    std::vector<std::string> got;
    for (int i = 0; i < items.Count(); ++i) got.push_back(items.Get(i));
    EXPECT_EQ(got, c.fields) << c.data;
  }
}

TEST_F(XPTreeListTest, PasteTilesTheBlockOverMultiplesOfItsSize) {
  const struct {
    int columns;                     // selected columns 0..columns-1 of rows 0..2
    std::vector<std::string> row;    // what each of the three rows holds afterwards
  } cases[] = {{4, {"x", "y", "x", "y"}}, {3, {"x", "y", "", ""}}};
  // The block is one row by two columns. Four selected columns are twice its width, so it repeats
  // across; three are no multiple of two, so it is written once and the third cell stays empty.
  // Three rows are a multiple of one, so it repeats downwards in both cases.
  for (const auto& c : cases) {
    list.ClearNodes();
    AddRows(4);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) list.Items(i)->SetStrings(j, "");
    list.SetFocusedNode(list.Items(0));
    SelectRange(0, 2, 0, c.columns - 1);
    Clipboard().SetAsText("x\ty");
    ASSERT_TRUE(list.PasteFromClipboard(false));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Row(list, i), c.row) << c.columns << " columns, row " << i;
    EXPECT_EQ(Row(list, 3), (std::vector<std::string>{"", "", "", ""}));
  }
}

TEST_F(XPTreeListTest, PasteContinuesBelowTheSelectionAndStopsAtTheEnd) {
  AddRows(4);
  list.SetFocusedNode(list.Items(2));
  SelectRange(2, 2, 1, 1);
  Clipboard().SetAsText("p\r\nq\r\nr\r\n");
  // Three lines start at row 2 of a four-row list: "p" and "q" fit and "r" is dropped. The
  // selection then covers the two rows that were written.
  ASSERT_TRUE(list.PasteFromClipboard(false));
  EXPECT_EQ(list.Items(2)->Strings(1), "p");
  EXPECT_EQ(list.Items(3)->Strings(1), "q");
  EXPECT_EQ(list.Items(1)->Strings(1), "r1c1");
  EXPECT_EQ(list.SelectedCount(), 2);
  EXPECT_EQ(list.ColumnSelectionFirst, 1);
  EXPECT_EQ(list.ColumnSelectionLast, 1);

  // Two tabs in a row empty the cell between them.
  SelectRange(0, 0, 0, 0);
  // One selected cell does not limit the paste: the three fields fill columns 0 to 2, and column 3
  // keeps its text.
  Clipboard().SetAsText("k\t\tm");
  ASSERT_TRUE(list.PasteFromClipboard(false));
  EXPECT_EQ(Row(list, 0), (std::vector<std::string>{"k", "", "m", "r0c3"}));
}

TEST_F(XPTreeListTest, ConfirmationAndVetoesGuardTheCells) {
  AddRows(2);
  int asked = 0;
  bool answer = false;
  // Stands in for the question box. It captures by reference, so a later change of the answer
  // takes effect, and it expects the same wording for a paste and for a delete.
  TreeListConfirmHook = [&](std::string_view question) {
    ++asked;
    EXPECT_EQ(question, "Do you want to replace the contents of the destination cells?");
    return answer;
  };
  list.SetFocusedNode(list.Items(0));
  SelectRange(0, 0, 0, 0);
  Clipboard().SetAsText("new");
  // True asks for confirmation before filled cells are replaced. The refusal makes the paste
  // return false and leaves the cell alone.
  EXPECT_FALSE(list.PasteFromClipboard(true));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(list.Items(0)->Strings(0), "r0c0");

  // Over an empty cell nothing is asked.
  list.Items(0)->SetStrings(0, "");
  SelectRange(0, 0, 0, 0);
  EXPECT_TRUE(list.PasteFromClipboard(true));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(list.Items(0)->Strings(0), "new");

  // The overwrite and delete events can refuse.
  bool allow = false;
  list.OnCanOverwriteSelection = [&](TObject*, bool& a) { a = allow; };
  // Both handlers read the flag when they are called, so one assignment further down lifts both
  // refusals.
  list.OnCanDeleteSelection = [&](TObject*, bool& a) { a = allow; };
  SelectRange(1, 1, 0, 1);
  Clipboard().SetAsText("z");
  EXPECT_FALSE(list.PasteFromClipboard(false));
  EXPECT_FALSE(list.DeleteSelected(false));
  EXPECT_EQ(list.Items(1)->Strings(0), "r1c0");
  answer = true;
  // The question is put and answered with yes, as the count of 2 shows, but the delete event still
  // refuses.
  EXPECT_FALSE(list.DeleteSelected(true));
  EXPECT_EQ(asked, 2);
  allow = true;
  // Deleting empties the cells of the range and keeps the row. The range is still columns 0 and 1,
  // because the refused calls left it in place.
  EXPECT_TRUE(list.DeleteSelected(false));
  EXPECT_EQ(Row(list, 1), (std::vector<std::string>{"", "", "r1c2", "r1c3"}));

  // A refused cell keeps its text.
  list.OnCanChangeCellContents = [](TObject*, TdxTreeListNode*, TdxTreeListColumn* column, bool& a) {
    a = column->Index() != 3;
  };
  SelectRange(1, 1, 2, 3);
  // One refused cell does not fail the whole delete: column 2 is emptied, column 3 keeps its text,
  // and the call returns true.
  EXPECT_TRUE(list.DeleteSelected(false));
  EXPECT_EQ(Row(list, 1), (std::vector<std::string>{"", "", "", "r1c3"}));
}

TEST_F(XPTreeListTest, SavedTextHasAHeaderAnEmptyLineAndCrLf) {
  AddRows(2);
  // A hidden column is left out of the header and of each row, so "B" and its cells are missing
  // from the file.
  list.Columns(1)->SetVisible(false);
  std::string documents = win::SHGetSpecialFolderPath(win::CSIDL_PERSONAL, true);
  std::string initialDir, title, filter;
  // Replaces the file dialog: it records what the dialog was set up with, picks a name and accepts
  // by returning true. It refers to locals of this test, so it is cleared once the save is done.
  FileDialogRoutine = [&](TOpenDialog& dialog) {
    initialDir = dialog.InitialDir();
    title = dialog.Title();
    filter = dialog.Filter();
    EXPECT_EQ(dialog.FileName(), "GridContents.Txt");
    dialog.SetFileName(documents + "\\grid.txt");
    return true;
  };
  list.Items(1)->SetStrings(0, "\xC3\xA9t\xC3\xA9");
  list.SaveAll();
  FileDialogRoutine = nullptr;
  EXPECT_EQ(initialDir, documents);
  EXPECT_EQ(title, "Save Grid Contents To File");
  EXPECT_EQ(filter, "Message list files (*.txt)|*.TXT|All files (*.*)|*.*|");
  // Binary mode keeps the CR LF pairs as written, so the comparison sees the exact bytes,
  // including the two-byte UTF-8 letters of row 1.
  std::ifstream in(win::ToHostPath(documents + "\\grid.txt"), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "A\tC\tD\r\n\r\nr0c0\tr0c2\tr0c3\r\n\xC3\xA9t\xC3\xA9\tr1c2\tr1c3\r\n");

  // Only the selected rows.
  list.Items(1)->SetSelected(true);
  auto lines = list.TextFileLines(true);
  // The selected row follows a single leading entry, and row 0 is left out.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "\xC3\xA9t\xC3\xA9\tr1c2\tr1c3");
}

TEST(XPTreeListAutoPan, FartherOutScrollsFaster) {
  const struct {
    int distance;
    unsigned interval;
  } cases[] = {{0, 199}, {1, 195}, {10, 150}, {39, 5}, {40, 0}, {500, 0}};
  // The table fits 200 minus 5 times the distance, held between 0 and 199: distance 10 gives 150
  // and distance 0 gives 199. The lower limit matters because the interval is unsigned, and 500
  // would otherwise fall below zero.
  for (const auto& c : cases) EXPECT_EQ(TXPTreeList::AutoPanInterval(c.distance), c.interval) << c.distance;
}

TEST_F(XPTreeListTest, DraggingBelowTheListScrollsDown) {
  AddRows(30);
  form.Show();
  TPoint a = CellCentre(0, 0);
  Mouse(form, QEvent::MouseButtonPress, a.X, a.Y, Qt::LeftButton);
  // The last pixel row inside the list is its height minus 1, so this point lies 10 pixels below
  // it, which gives the interval of 150 expected further down. The list has already moved on by
  // one row after this single move.
  Mouse(form, QEvent::MouseMove, a.X, list.Height() + 9, Qt::LeftButton);
  EXPECT_EQ(list.TopIndex(), 1);
  EXPECT_EQ(list.AutoPanTimer, 99u);
  EXPECT_EQ(list.AutoPanTimerInterval(), 150u);
  // Coming back inside stops the timer although the button is still down.
  Mouse(form, QEvent::MouseMove, a.X, a.Y, Qt::LeftButton);
  EXPECT_EQ(list.AutoPanTimer, 0u);
  Mouse(form, QEvent::MouseButtonRelease, a.X, a.Y, Qt::NoButton);
}

TEST_F(XPTreeListTest, SortingUsesNaturalOrderThenTheOtherColumns) {
  const char* rows[][2] = {{"item10", "a"}, {"item2", "b"}, {"Item2", "A"}, {"item1", "z"}};
  for (auto& r : rows) {
    TdxTreeListNode* node = list.Add();
    node->SetStrings(0, r[0]);
    node->SetStrings(1, r[1]);
  }
  // Digits compare as numbers, so "item2" precedes "item10". Case is ignored, so "Item2" and
  // "item2" tie and the second column decides, "A" before "b".
  list.Columns(0)->SetSorted(csUp);
  std::vector<std::string> order;
  for (int i = 0; i < list.Count(); ++i) order.push_back(list.Items(i)->Strings(0) + list.Items(i)->Strings(1));
  EXPECT_EQ(order, (std::vector<std::string>{"item1z", "Item2A", "item2b", "item10a"}));
  list.Columns(0)->SetSorted(csDown);
  EXPECT_EQ(list.Items(0)->Strings(0), "item10");
  EXPECT_LT(NaturalCompareText("item2", "item10"), 0);
}

TEST_F(XPTreeListTest, ClipboardKeysAreLeftToTheForm) {
  AddRows(3);
  int handled = 0;
  // The copy and paste happen in this handler, which counts them. A total of 2 after both keys
  // shows that each shortcut acted once.
  list.OnKeyDown = [&](TObject*, WORD& key, TShiftState shift) {
    if (shift.Contains(ssCtrl) && key == 'C') list.CopyToClipboard(), ++handled;
    if (shift.Contains(ssCtrl) && key == 'V') list.PasteFromClipboard(false), ++handled;
  };
  char32_t seen = 0;
  list.OnKeyPress = [&](TObject*, char32_t& key) { seen = key; };
  form.Show();
  list.SetFocus();
  list.SetFocusedNode(list.Items(0));
  SelectRange(0, 0, 0, 1);
  // Ctrl+C arrives with character 3 and Ctrl+V with 22, as from a keyboard. Neither may reach the
  // key press event or open the cell editor.
  Key(Qt::Key_C, Qt::ControlModifier, QString(QChar(3)));
  EXPECT_EQ(Clipboard().AsText(), "r0c0\tr0c1\r\n");
  list.SetFocusedNode(list.Items(2));
  SelectRange(2, 2, 0, 1);
  Key(Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
  EXPECT_EQ(Row(list, 2), (std::vector<std::string>{"r0c0", "r0c1", "r2c2", "r2c3"}));
  EXPECT_EQ(handled, 2);
  EXPECT_EQ(seen, 0u);  // the control characters go no further
  EXPECT_FALSE(list.Editing());
  // Delete counts without a modifier, and Insert with Shift but not alone. With the last argument
  // true, even Ctrl+C does not count.
  EXPECT_TRUE(TXPTreeList::IsStandardClipboardKey(VK_DELETE, {}, false));
  EXPECT_TRUE(TXPTreeList::IsStandardClipboardKey(VK_INSERT, {ssShift}, false));
  EXPECT_FALSE(TXPTreeList::IsStandardClipboardKey(VK_INSERT, {}, false));
  EXPECT_FALSE(TXPTreeList::IsStandardClipboardKey('C', {ssCtrl}, true));
}

}  // namespace
}  // namespace xp
