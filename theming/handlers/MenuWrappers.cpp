/*
 * Lets the host draw and run a class-library popup menu through interfaces. ShowThemedPopupMenu
 * refreshes the items' actions, wraps the menu and hands the wrapper to the host's GUI manager,
 * which can then read items through child wrappers made on demand and click one through its invoke
 * object. The wrappers refer to the live menu, so a read gives the state at that moment. Their
 * methods report exceptions as a status, while the popup routine itself raises on a failed host
 * call.
 */
#include "theming/handlers/MenuWrappers.h"

#include "platform/vcl/classes/EAbort.h"
#include "platform/vcl/controls/menus/Menus.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "runtime/host/HostBinding.h"

namespace theming {

namespace {

// True is -1 with all bits set, as in COM's VARIANT_BOOL; on the way in, SetChecked takes any
// nonzero value as true.
constexpr std::int32_t Flag(bool value) { return value ? -1 : 0; }

// Runs the body; an exception becomes a failure status.
template <class Body>
rt::HRESULT Guard(Body&& body) {
  try {
    body();
    return rt::S_OK;
  } catch (...) {
    // The catch takes every type, so an item's handler that aborts during Invoke reaches the host
    // as E_FAIL too.
    return rt::E_FAIL;
  }
}

// The item is cleared and the index checked first: index 3 in a menu of three items answers E_FAIL
// with a null item. Each call makes a new wrapper, so two reads of one index give two objects over
// the same menu item.
rt::HRESULT ItemOf(vcl::TMenuItem& parent, std::int32_t index, rt::ComPtr<rt::IMenuItemWrapper>& item) {
  item = nullptr;
  if (index < 0 || index >= parent.Count()) return rt::E_FAIL;
  return Guard([&] { item = rt::CreateInterfaced<TMenuItemWrapper>(parent.Items(index)); });
}

// Goes depth first through all submenus, an item before its children. Count is read again on each
// pass because an update may change the items.
void UpdateActions(vcl::TMenuItem& item) {
  if (auto* action = item.Action()) action->Update();
  for (int i = 0; i < item.Count(); ++i) UpdateActions(item.Items(i));
}

}  // namespace

rt::HRESULT TMenuWrapper::GetCount(std::int32_t& count) {
  return Guard([&] { count = FMenu.Items().Count(); });
}

rt::HRESULT TMenuWrapper::GetItem(std::int32_t index, rt::ComPtr<rt::IMenuItemWrapper>& item) {
  return ItemOf(FMenu.Items(), index, item);
}

rt::HRESULT TMenuWrapper::GetImages(std::uintptr_t& images) {
  // The host gets the address of the library's image list object as a number; it carries no
  // reference count.
  return Guard([&] { images = reinterpret_cast<std::uintptr_t>(FMenu.Images()); });
}

rt::HRESULT TMenuItemWrapper::GetCount(std::int32_t& count) {
  return Guard([&] { count = FMenuItem.Count(); });
}

rt::HRESULT TMenuItemWrapper::GetItem(std::int32_t index, rt::ComPtr<rt::IMenuItemWrapper>& item) {
  return ItemOf(FMenuItem, index, item);
}

rt::HRESULT TMenuItemWrapper::GetCaption(std::string& caption) {
  return Guard([&] { caption = FMenuItem.Caption(); });
}

rt::HRESULT TMenuItemWrapper::GetEnabled(std::int32_t& enabled) {
  return Guard([&] { enabled = Flag(FMenuItem.Enabled()); });
}

rt::HRESULT TMenuItemWrapper::GetBitmap(std::uintptr_t& bitmap) {
  return Guard([&] {
    auto* image = FMenuItem.BitmapIfAny();
    // An empty bitmap answers 0 just as a missing one does; otherwise the number is the address of
    // the bitmap object.
    bitmap = image && !image->Empty() ? reinterpret_cast<std::uintptr_t>(image) : 0;
  });
}

rt::HRESULT TMenuItemWrapper::GetHint(std::string& hint) {
  return Guard([&] { hint = FMenuItem.Hint(); });
}

rt::HRESULT TMenuItemWrapper::GetImageIndex(std::int32_t& index) {
  return Guard([&] { index = FMenuItem.ImageIndex(); });
}

rt::HRESULT TMenuItemWrapper::GetShortCut(std::uint16_t& shortCut) {
  return Guard([&] { shortCut = FMenuItem.ShortCut(); });
}

rt::HRESULT TMenuItemWrapper::GetInvoke(rt::ComPtr<rt::IMenuItemInvoke>& invoke) {
  return Guard([&] { invoke = rt::CreateInterfaced<TMenuItemInvoke>(FMenuItem); });
}

rt::HRESULT TMenuItemWrapper::GetVisible(std::int32_t& visible) {
  return Guard([&] { visible = Flag(FMenuItem.Visible()); });
}

rt::HRESULT TMenuItemWrapper::GetAutoCheck(std::int32_t& autoCheck) {
  return Guard([&] { autoCheck = Flag(FMenuItem.AutoCheck()); });
}

rt::HRESULT TMenuItemWrapper::GetGroupIndex(std::int32_t& groupIndex) {
  return Guard([&] { groupIndex = FMenuItem.GroupIndex(); });
}

rt::HRESULT TMenuItemWrapper::GetChecked(std::int32_t& checked) {
  return Guard([&] { checked = Flag(FMenuItem.Checked()); });
}

rt::HRESULT TMenuItemWrapper::SetChecked(std::int32_t checked) {
  return Guard([&] { FMenuItem.SetChecked(checked != 0); });
}

rt::HRESULT TMenuItemInvoke::Invoke() {
  return Guard([&] {
    bool autoCheck = FMenuItem.AutoCheck();
    FMenuItem.SetAutoCheck(false);
    try {
      // Click runs the item's handlers, which may throw, so AutoCheck is restored on both ways
      // out; the rethrow leaves the status to Guard.
      FMenuItem.Click();
    } catch (...) {
      FMenuItem.SetAutoCheck(autoCheck);
      throw;
    }
    FMenuItem.SetAutoCheck(autoCheck);
  });
}

void ThemedMenuPopup(vcl::TObject* sender) {
  if (auto* menu = dynamic_cast<vcl::TPopupMenu*>(sender)) ShowThemedPopupMenu(*menu, menu->PopupPoint());
}

void ShowThemedPopupMenu(vcl::TMenu& menu, vcl::TPoint& popupPoint) {
  // Each check up to the current theme returns before anything in the menu is touched.
  auto client = rt::GetClient();
  if (!client) return;
  rt::ComPtr<rt::IGUIManager> manager;
  rt::OleCheck(client->GetGUIManager(manager));
  if (!manager) return;
  auto themeManager = rt::GetUIThemeManager();
  if (!themeManager) return;
  rt::ComPtr<rt::IUITheme> theme;
  rt::OleCheck(themeManager->GetCurrentTheme(theme));
  if (!theme) return;
  // Must come before the host reads the items, or it would show captions and states from before
  // the actions' update.
  UpdateActions(menu.Items());
  {
    auto wrapper = rt::CreateInterfaced<TMenuWrapper>(menu);
    rt::OleCheck(client->GetGUIManager(manager));
    std::int32_t x = popupPoint.X, y = popupPoint.Y;
    if (manager) rt::OleCheck(manager->ShowPopupMenu(wrapper.get(), x, y));
    // The coordinates go back to the caller's point, as the host's call may have changed them.
    popupPoint = {x, y};
  }
  // Abort throws, so code after this call in an OnPopup handler does not run once the menu was
  // themed; such a handler must do its own work first.
  vcl::Abort();
}

}  // namespace theming
