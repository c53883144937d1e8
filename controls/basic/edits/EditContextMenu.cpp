/*
 * Builds a single popup menu on first use and lends it to whichever editor is the current target.
 * The accessors all go through Menu(), so any of them may come first. SetTarget and EnableItems
 * prepare the menu for one editor; a click then asks the stored target for IEditControl and calls
 * the method bound to that item.
 */
#include "controls/basic/edits/EditContextMenu.h"

#include <memory>

namespace xp {

vcl::TNotifyEvent EditPopupMenuHook;

namespace {

struct TEditMenu {
  vcl::TPopupMenu menu;
  vcl::TMenuItem* undo = nullptr;
  vcl::TMenuItem* cut = nullptr;
  vcl::TMenuItem* copy = nullptr;
  vcl::TMenuItem* paste = nullptr;
  vcl::TMenuItem* del = nullptr;
  vcl::TMenuItem* selectAll = nullptr;
  // Stays set after a click, until SetTarget replaces it or Free drops the whole menu.
  rt::ComPtr<rt::IInterface> target;
};

std::unique_ptr<TEditMenu>& Instance() {
  static std::unique_ptr<TEditMenu> instance;
  return instance;
}

TEditMenu& Menu() {
  auto& instance = Instance();
  if (instance) return *instance;
  instance = std::make_unique<TEditMenu>();
  // The handlers below keep this reference, which holds because the menu lives on the heap and is
  // never moved.
  TEditMenu& m = *instance;
  auto command = [&m](const char* caption, rt::HRESULT (IEditControl::*action)()) {
    vcl::TMenuItem& item = m.menu.Items().Add(caption);
    // The method pointer is copied into the handler, since the parameter is gone once command
    // returns.
    item.OnClick = [&m, action](vcl::TObject*) {
      if (auto edit = m.target.As<IEditControl>()) ((*edit).*action)();
    };
    return &item;
  };
  m.undo = command("&Undo", &IEditControl::Undo);
  m.menu.Items().Add("-");
  m.cut = command("Cu&t", &IEditControl::CutToClipboard);
  m.copy = command("&Copy", &IEditControl::CopyToClipboard);
  m.paste = command("&Paste", &IEditControl::PasteFromClipboard);
  m.del = command("&Delete", &IEditControl::DeleteSelection);
  m.menu.Items().Add("-");
  m.selectAll = command("Select &All", &IEditControl::SelectAll);
  m.menu.OnPopup = [](vcl::TObject* sender) {
    // Looked up at each popup, so a hook set after the menu was built still takes effect.
    if (EditPopupMenuHook) EditPopupMenuHook(sender);
  };
  return m;
}

}  // namespace

vcl::TPopupMenu& TThemedEditResourceManager::StandardEditPopupMenu() { return Menu().menu; }
vcl::TMenuItem& TThemedEditResourceManager::MenuItemUndo() { return *Menu().undo; }
vcl::TMenuItem& TThemedEditResourceManager::MenuItemCut() { return *Menu().cut; }
vcl::TMenuItem& TThemedEditResourceManager::MenuItemCopy() { return *Menu().copy; }
vcl::TMenuItem& TThemedEditResourceManager::MenuItemPaste() { return *Menu().paste; }
vcl::TMenuItem& TThemedEditResourceManager::MenuItemDelete() { return *Menu().del; }
vcl::TMenuItem& TThemedEditResourceManager::MenuItemSelectAll() { return *Menu().selectAll; }

void TThemedEditResourceManager::SetTarget(rt::ComPtr<rt::IInterface> target) { Menu().target = std::move(target); }

// In a read-only editor with a selection, Copy stays enabled while Cut, Delete and Paste are
// greyed.
void TThemedEditResourceManager::EnableItems(const TEditMenuState& s) {
  TEditMenu& m = Menu();
  m.undo->SetEnabled(s.CanUndo);
  m.cut->SetEnabled(!s.ReadOnly && s.HasSelection);
  m.del->SetEnabled(!s.ReadOnly && s.HasSelection);
  m.copy->SetEnabled(s.HasSelection);
  m.paste->SetEnabled(!s.ReadOnly && s.ClipboardHasText);
  m.selectAll->SetEnabled(!s.AllSelected);
}

// References handed out earlier end here; the next accessor call builds a new menu without a
// target.
void TThemedEditResourceManager::Free() { Instance().reset(); }

}  // namespace xp
