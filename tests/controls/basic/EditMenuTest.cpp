/*
 * Tests the edit controls' shared popup menu without a window: its items, which of them are
 * enabled, and how a click reaches the target. The menu, its target and the popup hook are static
 * or global, so the fixture resets them after each test. Recording objects stand in for real
 * edits, and clicks are made directly on the items.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/basic/edits/EditContextMenu.h"

namespace xp {
namespace {

// Notes the name of each editing call in order, so a test can compare the whole sequence.
class TRecordingEdit : public rt::TInterfacedObject<IEditControl> {
 public:
  std::vector<std::string> calls;
  rt::HRESULT Undo() override { return Log("undo"); }
  rt::HRESULT CutToClipboard() override { return Log("cut"); }
  rt::HRESULT CopyToClipboard() override { return Log("copy"); }
  rt::HRESULT PasteFromClipboard() override { return Log("paste"); }
  rt::HRESULT DeleteSelection() override { return Log("delete"); }
  rt::HRESULT SelectAll() override { return Log("selectall"); }

 private:
  rt::HRESULT Log(const char* what) {
    calls.push_back(what);
    return rt::S_OK;
  }
};

// A valid interface object that is no IEditControl, used to show that the menu ignores such a
// target.
class TNotAnEdit : public rt::TInterfacedObject<ISpinEditControl> {
 public:
  bool CanStepUp() override { return true; }
  bool CanStepDown() override { return true; }
};

class EditMenuTest : public ::testing::Test {
 protected:
  void TearDown() override {
    TThemedEditResourceManager::Free();
    EditPopupMenuHook = nullptr;
  }
  using M = TThemedEditResourceManager;
};

TEST_F(EditMenuTest, ItemsInOrderWithTheirCaptions) {
  auto& items = M::StandardEditPopupMenu().Items();
  std::vector<std::string> captions;
  for (int i = 0; i < items.Count(); ++i) captions.push_back(items.Items(i).Caption());
  EXPECT_EQ(captions, (std::vector<std::string>{"&Undo", "-", "Cu&t", "&Copy", "&Paste", "&Delete", "-", "Select &All"}));
}

TEST_F(EditMenuTest, ItemsActOnTheTargetOnlyWhenItIsAnEditor) {
  auto edit = rt::CreateInterfaced<TRecordingEdit>();
  M::SetTarget(rt::ComPtr<rt::IInterface>(static_cast<IEditControl*>(edit.get())));
  M::MenuItemPaste().Click();
  M::MenuItemSelectAll().Click();
  EXPECT_EQ(edit->calls, (std::vector<std::string>{"paste", "selectall"}));
  auto other = rt::CreateInterfaced<TNotAnEdit>();
  M::SetTarget(rt::ComPtr<rt::IInterface>(static_cast<ISpinEditControl*>(other.get())));
  M::MenuItemPaste().Click();  // nothing happens
  // The count is still two, so the click did not reach the earlier target either.
  EXPECT_EQ(edit->calls.size(), 2u);
}

TEST_F(EditMenuTest, EnableTable) {
  struct Case {
    TEditMenuState state;
    bool undo, cut, copy, paste, del, selectAll;
  };
  // Judging by the rows, the flags are: can undo, read-only, has a selection, can paste,
  // everything selected. Row three is read-only with a selection and something to paste, and only
  // Copy and Select All stay on.
  const Case cases[] = {
      {{false, false, false, false, false}, false, false, false, false, false, true},
      {{true, false, true, true, false}, true, true, true, true, true, true},
      {{false, true, true, true, false}, false, false, true, false, false, true},
      {{false, false, false, true, true}, false, false, false, true, false, false},
  };
  for (const auto& c : cases) {
    M::EnableItems(c.state);
    EXPECT_EQ(M::MenuItemUndo().Enabled(), c.undo);
    EXPECT_EQ(M::MenuItemCut().Enabled(), c.cut);
    EXPECT_EQ(M::MenuItemCopy().Enabled(), c.copy);
    EXPECT_EQ(M::MenuItemPaste().Enabled(), c.paste);
    EXPECT_EQ(M::MenuItemDelete().Enabled(), c.del);
    EXPECT_EQ(M::MenuItemSelectAll().Enabled(), c.selectAll);
  }
}

TEST_F(EditMenuTest, PopupCallsTheHookWhenSet) {
  auto saved = vcl::MenuPresenter;
  // This presenter shows nothing and chooses nothing, so Popup returns at once.
  vcl::MenuPresenter = [](vcl::TPopupMenu&, vcl::TPoint) -> vcl::TMenuItem* { return nullptr; };
  // Puts the presenter back however the test ends, as later tests share the global.
  struct Restore {
    vcl::TMenuPresenter& presenter;
    vcl::TMenuPresenter saved;
    ~Restore() { presenter = saved; }
  } restore{vcl::MenuPresenter, saved};
  auto& menu = M::StandardEditPopupMenu();
  menu.Popup(10, 10);  // unassigned: nothing extra
  vcl::TObject* seen = nullptr;
  // The hook refers to a local variable and must not outlive this test; TearDown clears it.
  EditPopupMenuHook = [&](vcl::TObject* sender) { seen = sender; };
  menu.Popup(10, 10);
  EXPECT_EQ(seen, &menu);
}

}  // namespace
}  // namespace xp
