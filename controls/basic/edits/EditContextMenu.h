#pragma once
// The one edit menu all text editors share. Its command items act on the editor last set on them,
// through IEditControl; an editor that has no IEditControl is left alone.
#include <functional>

#include "controls/basic/edits/EditTypes.h"
#include "platform/vcl/classes/Events.h"
#include "platform/vcl/controls/menus/Menus.h"

namespace xp {

// Called with the menu when it pops up; set by the theming to theme the menu.
extern vcl::TNotifyEvent EditPopupMenuHook;

// The state an editor reports for enabling the items.
struct TEditMenuState {
  bool CanUndo = false;
  bool ReadOnly = false;
  bool HasSelection = false;
  bool ClipboardHasText = false;
  bool AllSelected = false;
};

class TThemedEditResourceManager {
 public:
  static vcl::TPopupMenu& StandardEditPopupMenu();
  static vcl::TMenuItem& MenuItemUndo();
  static vcl::TMenuItem& MenuItemCut();
  static vcl::TMenuItem& MenuItemCopy();
  static vcl::TMenuItem& MenuItemPaste();
  static vcl::TMenuItem& MenuItemDelete();
  static vcl::TMenuItem& MenuItemSelectAll();
  // Sets the editor the six command items act on (null: none).
  static void SetTarget(rt::ComPtr<rt::IInterface> target);
  // Enables the items by the themed edit's rules.
  static void EnableItems(const TEditMenuState& state);
  // Frees the menu (the program's end; tests).
  static void Free();
};

}  // namespace xp
