// The shared edit menu on the themed edits and the combo box, asked for by a right click and by
// Shift+F10 and chosen from by keys while it shows on an offscreen form.
#include <functional>

#include "controls/basic/edits/EditContextMenu.h"
#include "controls/basic/edits/XPEdits.h"
#include "controls/basic/lists/XPCombo.h"
#include "platform/app/EventLoop.h"
#include "platform/vcl/SimulatedInput.h"
#include "platform/vcl/controls/input/TClipboard.h"
#include "tests/controls/basic/OffscreenFormTest.h"
#include "tests/platform/vcl/MenuTestSupport.h"

namespace xp {
namespace {

using namespace vcl;
using M = TThemedEditResourceManager;

struct TItemStates {
  bool undo, cut, copy, paste, del, selectAll;
  bool operator==(const TItemStates&) const = default;
};

TItemStates ItemStates() {
  return {M::MenuItemUndo().Enabled(), M::MenuItemCut().Enabled(),    M::MenuItemCopy().Enabled(),
          M::MenuItemPaste().Enabled(), M::MenuItemDelete().Enabled(), M::MenuItemSelectAll().Enabled()};
}

class EditContextMenu : public test::OffscreenFormTest {
 protected:
  void SetUp() override {
    OffscreenFormTest::SetUp();
    form.SetBounds(50, 50, 300, 120);
    edit.SetBounds(10, 10, 200, 24);
    edit.SetParent(&form);
    combo.SetBounds(10, 50, 200, 24);
    combo.SetParent(&form);
    form.Show();
  }
  void TearDown() override {
    app::EventLoop::RemoveQueuedCalls(this);
    M::Free();
    OffscreenFormTest::TearDown();
  }

  void WhenMenuShows(std::function<void()> script) {
    app::EventLoop::RemoveQueuedCalls(this);
    vcl::test::WhenMenuShows(this, [script = std::move(script)](TMenuWindow&) { script(); }, shown);
  }

  TXPEdit edit;
  TXPComboBox combo;
  bool shown = false;
  TItemStates seen{};
};

TEST_F(EditContextMenu, ARightClickShowsTheSharedMenuAndItsItemsActOnTheEdit) {
  edit.SetText("hello world");
  Clipboard().SetAsText("");
  Clipboard().Clear();
  // A right click focuses the edit, which selects its text; nothing to undo, nothing to paste.
  WhenMenuShows([&] {
    seen = ItemStates();
    input::Key(VK_ESCAPE);
  });
  input::Click(edit, mbRight);
  ASSERT_TRUE(shown);
  EXPECT_EQ(seen, (TItemStates{false, true, true, false, true, false}));

  // Nothing selected: "Select All" by its accelerator.
  edit.SetSelLength(0);
  WhenMenuShows([&] {
    seen = ItemStates();
    input::Key('A');
  });
  input::Click(edit, mbRight);
  ASSERT_TRUE(shown);
  EXPECT_EQ(seen, (TItemStates{false, false, false, false, false, true}));
  EXPECT_EQ(edit.SelLength(), 11);

  // "Copy" by the arrow keys.
  WhenMenuShows([&] {
    for (WORD key : {VK_DOWN, VK_DOWN, VK_RETURN}) input::Key(key);
  });
  input::Click(edit, mbRight);
  ASSERT_TRUE(shown);
  EXPECT_EQ(Clipboard().AsText(), "hello world");
}

TEST_F(EditContextMenu, ShiftF10OnTheFocusedEditAndAReadOnlyEdit) {
  edit.SetText("abc");
  edit.SetFocus();
  edit.SetSelStart(3);
  Clipboard().SetAsText("XYZ");
  WhenMenuShows([&] { input::Key('P'); });
  input::Key(VK_F10, TShiftState{ssShift});
  ASSERT_TRUE(shown);
  EXPECT_EQ(edit.Text(), "abcXYZ");

  // Read-only: Paste, Cut and Delete are off, so their accelerators do nothing.
  edit.SetReadOnly(true);
  edit.SelectAll();
  WhenMenuShows([&] {
    seen = ItemStates();
    input::Key('P');
    input::Key('D');
    input::Key(VK_ESCAPE);
  });
  input::Key(VK_APPS);
  ASSERT_TRUE(shown);
  EXPECT_EQ(seen, (TItemStates{false, false, true, false, false, false}));
  EXPECT_EQ(edit.Text(), "abcXYZ");
}

TEST_F(EditContextMenu, TheComboAndAnEditWithItsOwnMenu) {
  TPopupMenu own;
  own.Items().Add("&Own");
  auto* ownItem = &own.Items().Items(0);
  bool ownChosen = false;
  ownItem->OnClick = [&](TObject*) { ownChosen = true; };

  // The drop-down style's edit shows the shared menu, pointed at the combo.
  combo.SetText("text");
  combo.SetFocus();
  combo.SetSelLength(0);
  WhenMenuShows([&] { input::Key('A'); });
  input::Click(combo, mbRight);
  ASSERT_TRUE(shown);
  EXPECT_EQ(combo.SelLength(), 4);
  // A list style shows only its own menu, or none.
  combo.SetStyle(csDropDownList);
  WhenMenuShows([&] { input::Key(VK_ESCAPE); });
  input::Click(combo, mbRight);
  EXPECT_FALSE(shown);
  combo.SetPopupMenu(&own);
  WhenMenuShows([&] { input::Key('O'); });
  input::Click(combo, mbRight);
  EXPECT_TRUE(ownChosen);

  // An edit with its own menu leaves the shared one's items alone.
  M::EnableItems({});
  const TItemStates before = ItemStates();
  edit.SetText("x");
  edit.SetPopupMenu(&own);
  ownChosen = false;
  WhenMenuShows([&] { input::Key('O'); });
  input::Click(edit, mbRight);
  EXPECT_TRUE(ownChosen);
  EXPECT_EQ(ItemStates(), before);
}

TEST_F(EditContextMenu, TheMenuForgetsAnEditThatIsGone) {
  {
    TXPEdit gone;
    gone.SetText("gone");
    gone.SetBounds(10, 80, 100, 24);
    gone.SetParent(&form);
    WhenMenuShows([&] { input::Key(VK_ESCAPE); });
    input::Click(gone, mbRight);
    ASSERT_TRUE(shown);
  }
  // The shared menu still points at it: its items do nothing.
  M::EnableItems({true, false, true, true, false});
  M::MenuItemSelectAll().Click();
  M::MenuItemUndo().Click();
}

}  // namespace
}  // namespace xp
