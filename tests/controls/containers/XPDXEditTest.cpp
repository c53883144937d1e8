// The in-place editors: spin arithmetic, selection messages, the editor switches, cell editing and the
// drop-down and pick-list cells' combo editors with their border.
#include "controls/containers/combo/xpdxCombo.h"
#include "controls/containers/editors/xpdxEdit.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/grid/TdxTreeListStyle.h"
#include "platform/vcl/controls/input/TClipboard.h"
#include "tests/controls/containers/TreeListTestSupport.h"

namespace xp {
namespace {

using namespace vcl;

// Exercises the editors both alone and as the tree list opens them over a cell. Editors standing
// alone are driven by window messages or direct calls, and their text and selection are read back.
// In the list, the focused row and column decide the cell, typing changes only the editor, and
// Enter writes the text to the node while Escape drops it. Init handlers and the tree list style
// are global, so the tests that set them take them out again.
TEST(XPDXSpinEdit, ClampFollowsTheBounds) {
  // With both bounds 0 nothing is limited and -5 stays. A maximum of 0 sets no upper limit even
  // beside a minimum of -5, so 100 stays while -10 rises to -5. A minimum above the maximum still
  // counts: with 1 and 0, -5 becomes 1.
  const struct {
    int min, max, value, expected;
  } cases[] = {{0, 0, -5, -5},  {1, 0, -5, 1},   {0, 10, 11, 10}, {0, 10, -1, 0},
               {-5, 0, -10, -5}, {-5, 0, 100, 100}, {3, 7, 5, 5}};
  TXPDXSpinEdit spin;
  for (const auto& c : cases) {
    spin.SetMinValue(c.min);
    spin.SetMaxValue(c.max);
    EXPECT_EQ(spin.Clamp(c.value), c.expected) << c.min << ".." << c.max << " " << c.value;
  }
}

class XPDXEditTest : public test::TreeListTest {
 protected:
  // Opens the cell's editor with the list focused.
  void EditCell(int row, int column) {
    form.Show();
    list.SetFocus();
    // ShowEditor takes no cell, so the focused node and column must be set before it is called.
    list.SetFocusedNode(list.Items(row));
    list.SetFocusedColumn(column);
    list.ShowEditor();
  }
};

TEST_F(XPDXEditTest, EveryEditorGoesThroughTheInitHandlersOnceSetUpOverItsCell) {
  std::vector<std::string> seen;
  // Builds a handler that notes its name and whether the editor already has the list as parent and
  // container. "over" therefore proves that handlers run after the editor is set up. The handlers
  // refer to the local vector and must be removed before the test ends.
  auto record = [&](const char* name) {
    return [&seen, name, this](TdxInplaceEdit& editor) {
      seen.push_back(std::string(name) + (editor.Parent() == &list && editor.Container() == &list ? " over" : " loose"));
    };
  };
  AddRows(2);
  // Only the addresses of these two variables matter, as distinct keys for adding, replacing and
  // removing handlers.
  const char owner = 0, other = 0;
  AddInplaceEditorInitHandler(&owner, record("replaced"));
  AddInplaceEditorInitHandler(&other, record("second"));
  AddInplaceEditorInitHandler(&owner, record("first"));  // keeps its place
  EditCell(0, 2);
  ASSERT_TRUE(list.Editing());
  // The callback added last under the first key runs first, in the place of the one it replaced,
  // and "replaced" never appears.
  EXPECT_EQ(seen, (std::vector<std::string>{"first over", "second over"}));
  list.HideEditor(false);
  RemoveInplaceEditorInitHandler(&owner);
  RemoveInplaceEditorInitHandler(&other);
  EditCell(1, 2);
  // Still the two entries of the first edit, so the second editor opened without calling the
  // removed handlers.
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(XPDXEditTest, SpinStepsAreClampedAndReadOnlyRefusesThem) {
  TXPDXSpinEdit spin;
  spin.SetParent(&form);
  form.Show();
  spin.SetMinValue(0);
  spin.SetMaxValue(10);
  spin.SetText("10");
  WORD up = VK_UP;
  // The value is already at the maximum of 10, so the step is clamped back and the text stays.
  spin.Perform(WM_KEYDOWN, up, 0);
  EXPECT_EQ(spin.Text(), "10");
  // A text that is no number reads as the minimum, and stays until a step replaces it.
  spin.SetText("abc");
  EXPECT_EQ(spin.Text(), "abc");
  spin.SetIncrement(3);
  // "abc" counts as the minimum, 0, and one increment of 3 makes 3. The step down then returns to
  // 0.
  spin.Perform(WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(spin.Text(), "3");
  spin.Perform(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(spin.Text(), "0");
  spin.SetReadOnly(true);
  spin.Perform(WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(spin.Text(), "0");
  spin.SetReadOnly(false);
  // Unlike read-only, this switch leaves stepping alone, so 0 goes up to 3 again.
  spin.SetDisableEditor(true);  // stepping is not editing
  spin.Perform(WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(spin.Text(), "3");
}

TEST_F(XPDXEditTest, SelectionMessages) {
  TXPDXEdit edit;
  edit.SetParent(&form);
  edit.SetText("0123456789");
  form.Show();
  edit.SetFocus();
  // A selection made backwards from 5 to 2.
  edit.Perform(EM_SETSEL, 5, 5);
  // Three steps left with Shift move the caret from 5 to 2 while the other end stays at 5.
  for (int i = 0; i < 3; ++i) Key(Qt::Key_Left, Qt::ShiftModifier);
  int start = -1, end = -1;
  // The positions come back in ascending order whichever way the selection was made, both through
  // the pointers and packed into the low and high words of the result.
  LRESULT result = edit.Perform(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 2);
  EXPECT_EQ(end, 5);
  EXPECT_EQ(LOWORD(result), 2);
  EXPECT_EQ(HIWORD(result), 5);
  EXPECT_EQ(LOWORD(edit.Perform(EM_GETSEL, 0, 0)), 2);  // null pointers are skipped

  // An end of -1 selects to the end of the text, all 10 characters. A start of -1 removes the
  // selection and leaves the text alone.
  edit.Perform(EM_SETSEL, 0, -1);
  EXPECT_EQ(edit.SelLength(), 10);
  edit.Perform(EM_SETSEL, static_cast<WPARAM>(-1), 0);
  EXPECT_EQ(edit.SelLength(), 0);
  EXPECT_EQ(edit.Text(), "0123456789");
  edit.Perform(EM_SETSEL, 3, 6);
  EXPECT_EQ(edit.SelText(), "345");
  std::string replacement = "x";
  // Only the selected "345" is replaced, so "0123456789" becomes "012x6789".
  edit.Perform(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(replacement.c_str()));
  EXPECT_EQ(edit.Text(), "012x6789");
}

TEST_F(XPDXEditTest, DisableEditorRefusesEditsButCopies) {
  TXPDXEdit edit;
  edit.SetParent(&form);
  edit.SetText("keep");
  edit.SetDisableEditor(true);
  // With the whole text selected, a single edit that got through would change "keep" visibly.
  edit.Perform(EM_SETSEL, 0, -1);
  edit.EditKeyPress(U'x');
  edit.EditKeyDown(VK_DELETE, {});
  edit.EditKeyPress(8);
  Clipboard().SetAsText("pasted");
  edit.PasteFromClipboard();
  edit.Undo();
  EXPECT_EQ(edit.Text(), "keep");
  // Refused edits must leave no undo step behind either.
  EXPECT_FALSE(edit.CanUndo());
  edit.Perform(EM_SETSEL, 0, -1);
  EXPECT_EQ(edit.CopyToClipboard(), S_OK);
  EXPECT_EQ(Clipboard().AsText(), "keep");
}

TEST_F(XPDXEditTest, TheCustomLookMovesTheTextOnePixelRight) {
  TXPDXEdit edit;
  edit.SetParent(&list);
  edit.SetContainer(&list);
  int standard = edit.GetTextRect().Left;
  list.SetLookAndFeel(lfCustom);
  // Compared with the position measured in the standard look, so the test does not depend on the
  // absolute indent.
  EXPECT_EQ(edit.GetTextRect().Left, standard + 1);
  // The container is a fixture member and the editor a local, so the link is cut before the editor
  // is destroyed.
  edit.SetContainer(nullptr);
}

TEST_F(XPDXEditTest, CellsAreEditedInPlace) {
  AddRows(3);
  int changed = 0;
  list.OnEditedAndChanged = [&](TObject*, TdxTreeListNode*) { ++changed; };
  form.Show();
  list.SetFocus();
  list.SetFocusedNode(list.Items(1));
  list.SetFocusedColumn(2);
  Key(Qt::Key_Return);
  ASSERT_TRUE(list.Editing());
  auto* editor = dynamic_cast<TdxInplaceTreeListTextEditW*>(list.InplaceEditor());
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->Focused());
  EXPECT_EQ(editor->Text(), "r1c2");
  Key(Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));
  // The whole text is selected, so the first letter typed replaces "r1c2" and the second follows
  // it, giving "nw".
  editor->Perform(EM_SETSEL, 0, -1);
  Key(Qt::Key_unknown, {}, "n");
  Key(Qt::Key_unknown, {}, "w");
  Key(Qt::Key_Return);
  EXPECT_FALSE(list.Editing());
  EXPECT_EQ(list.Items(1)->Strings(2), "nw");
  EXPECT_EQ(changed, 1);
  EXPECT_TRUE(list.Focused());

  // Escape drops the edit.
  Key(Qt::Key_F2);
  ASSERT_TRUE(list.Editing());
  Key(Qt::Key_unknown, {}, "z");
  Key(Qt::Key_Escape);
  EXPECT_EQ(list.Items(1)->Strings(2), "nw");
  EXPECT_EQ(changed, 1);

  // One edit written to every selected cell.
  SelectRange(0, 2, 1, 2);
  // Opens one editor for a selection of rows 0 to 2 and columns 1 and 2. Enter writes its text to
  // these six cells, and column 0 outside the selection must keep its own.
  list.EditSelected();
  ASSERT_TRUE(list.Editing());
  list.InplaceEditor()->Perform(EM_SETSEL, 0, -1);
  Key(Qt::Key_unknown, {}, "q");
  Key(Qt::Key_Return);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(list.Items(i)->Strings(1), "q") << i;
    EXPECT_EQ(list.Items(i)->Strings(2), "q") << i;
    EXPECT_NE(list.Items(i)->Strings(0), "q") << i;
  }

  // A read-only column opens no editor.
  list.Columns(2)->SetReadOnly(true);
  Key(Qt::Key_F2);
  EXPECT_FALSE(list.Editing());
}

TEST_F(XPDXEditTest, SpinColumnsPassTheirBounds) {
  AddRows(1);
  list.Columns(3)->SetEditorKind(ekSpin);
  // The column's bounds are fractions and the spin editor's are whole numbers. They are rounded,
  // not cut off: 1.4 becomes 1 and 9.6 becomes 10.
  list.Columns(3)->MinValue = 1.4;
  list.Columns(3)->MaxValue = 9.6;
  list.Items(0)->SetStrings(3, "4");
  EditCell(0, 3);
  auto* spin = dynamic_cast<TdxInplaceTreeListSpinEditW*>(list.InplaceEditor());
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->MinValue(), 1);
  EXPECT_EQ(spin->MaxValue(), 10);
  // The wheel distance belongs in the high word of the parameter. One notch of 120 steps the value
  // once, from 4 to 5.
  spin->Perform(WM_MOUSEWHEEL, MAKELPARAM(0, 120) & 0xFFFF0000, 0);
  EXPECT_EQ(spin->Text(), "5");
  // The arrow steps the value to 6 instead of moving the list's focus to another row.
  Key(Qt::Key_Up);
  EXPECT_EQ(spin->Text(), "6");
  Key(Qt::Key_Return);
  EXPECT_EQ(list.Items(0)->Strings(3), "6");
}

TEST_F(XPDXEditTest, DropDownAndPickColumnsEditInAComboOfTheColumnsItems) {
  AddRows(1);
  const struct {
    TdxColumnEditorKind kind;
    bool pick;
  } cases[] = {{ekDropDown, false}, {ekPick, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pick ? "pick" : "drop-down");
    list.Columns(3)->SetEditorKind(c.kind);
    list.Columns(3)->Items = {"alpha", "beta", "gamma"};
    list.Items(0)->SetStrings(3, "beta");
    EditCell(0, 3);
    auto* combo = dynamic_cast<TdxInplaceTreeListDropDownEditW*>(list.InplaceEditor());
    ASSERT_NE(combo, nullptr);
    // The first cast succeeds for both kinds, so the pick editor is a kind of drop-down editor,
    // and only this second cast tells them apart.
    EXPECT_EQ(dynamic_cast<TdxInplaceTreeListPickEditW*>(combo) != nullptr, c.pick);
    EXPECT_EQ(combo->Items().Count(), 3);
    // The index follows from the cell's text: "beta" is the second item.
    EXPECT_EQ(combo->ItemIndex(), 1);
    // The arrows step the item instead of leaving the cell.
    Key(Qt::Key_Down);
    ASSERT_TRUE(list.Editing());
    EXPECT_EQ(combo->Text(), "gamma");
    // The open list takes the arrows while the editor keeps the focus; Enter takes the item, the next
    // Enter the cell's new text.
    combo->SetDroppedDown(true);
    Key(Qt::Key_Up);
    // The key went to the open list and moved back from "gamma". Its first Enter only closes the
    // list, so the cell stays in editing until the second.
    EXPECT_EQ(combo->Text(), "beta");
    Key(Qt::Key_Return);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_TRUE(list.Editing());
    Key(Qt::Key_Return);
    EXPECT_FALSE(list.Editing());
    EXPECT_EQ(list.Items(0)->Strings(3), "beta");
  }
}

// A style that leaves traces: it keeps the client rectangle it was given, draws in lime and
// shrinks the border by 2 pixels instead of 1, so its work cannot be mistaken for the editor's own
// frame.
class TMarkingStyle : public TdxTreeListStyle {
 public:
  void DrawInplaceBorder(HDC DC, TRect& ARect, const TRect& AClientRect) override {
    client = AClientRect;
    DC->Brush().SetColor(clLime);
    DC->FrameRect(ARect);
    ARect = Rect(ARect.Left + 2, ARect.Top + 2, ARect.Right - 2, ARect.Bottom - 2);
  }
  TRect client;
};

TEST(XPDXPickEdit, TheCustomLookLetsTheTreeListStyleDrawTheBorder) {
  TBitmap bitmap;
  bitmap.SetSize(30, 20);
  TdxEditViewData data;
  data.BorderStyle = xbsSingle;
  data.BorderColor = clRed;
  TRect border = Rect(0, 0, 30, 20);
  // Without the custom look the frame is drawn in BorderColor and the rectangle shrinks by one
  // pixel a side, to what is left inside the frame.
  TdxInplaceTreeListPickEditW::DrawBorder(bitmap.Canvas(), border, Rect(1, 1, 29, 19), data);
  EXPECT_EQ(bitmap.Canvas().Pixel(0, 0), clRed);
  EXPECT_EQ(border, Rect(1, 1, 29, 19));

  auto style = std::make_unique<TMarkingStyle>();
  // The reference is taken before ownership moves to the global style. It may be used only until
  // the style is replaced at the end of the test.
  TMarkingStyle& marking = *style;
  SetdxTreeListStyle(std::move(style));
  // This flag alone sends the drawing to the installed style; the border style and colour are
  // unchanged.
  data.IsCustomLook = true;
  border = Rect(0, 0, 30, 20);
  TdxInplaceTreeListPickEditW::DrawBorder(bitmap.Canvas(), border, Rect(1, 1, 29, 19), data);
  EXPECT_EQ(bitmap.Canvas().Pixel(0, 0), clLime);
  EXPECT_EQ(border, Rect(2, 2, 28, 18));
  EXPECT_EQ(marking.client, Rect(1, 1, 29, 19));
  SetdxTreeListStyle(nullptr);
}

}  // namespace
}  // namespace xp
