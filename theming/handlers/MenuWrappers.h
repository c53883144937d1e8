#pragma once
// The class library's menus as the host reads them: small reference-counted wrappers over a menu, its
// items and an item's click. They own nothing, so the host may keep them only while the popup lasts.
// Exceptions never cross them: a failure becomes E_FAIL.
#include "platform/vcl/classes/Geometry.h"
#include "runtime/host/HostInterfaces.h"

namespace vcl {
class TMenu;
class TObject;
class TMenuItem;
}  // namespace vcl

namespace theming {

class TMenuWrapper : public rt::TInterfacedObject<rt::IMenuWrapper> {
 public:
  explicit TMenuWrapper(vcl::TMenu& menu) : FMenu(menu) {}

  rt::HRESULT GetCount(std::int32_t& count) override;
  rt::HRESULT GetItem(std::int32_t index, rt::ComPtr<rt::IMenuItemWrapper>& item) override;
  rt::HRESULT GetImages(std::uintptr_t& images) override;

 private:
  vcl::TMenu& FMenu;
};

class TMenuItemWrapper : public rt::TInterfacedObject<rt::IMenuItemWrapper> {
 public:
  explicit TMenuItemWrapper(vcl::TMenuItem& item) : FMenuItem(item) {}

  rt::HRESULT GetCount(std::int32_t& count) override;
  rt::HRESULT GetItem(std::int32_t index, rt::ComPtr<rt::IMenuItemWrapper>& item) override;
  rt::HRESULT GetCaption(std::string& caption) override;
  rt::HRESULT GetEnabled(std::int32_t& enabled) override;
  rt::HRESULT GetBitmap(std::uintptr_t& bitmap) override;
  rt::HRESULT GetHint(std::string& hint) override;
  rt::HRESULT GetImageIndex(std::int32_t& index) override;
  rt::HRESULT GetShortCut(std::uint16_t& shortCut) override;
  rt::HRESULT GetInvoke(rt::ComPtr<rt::IMenuItemInvoke>& invoke) override;
  rt::HRESULT GetVisible(std::int32_t& visible) override;
  rt::HRESULT GetAutoCheck(std::int32_t& autoCheck) override;
  rt::HRESULT GetGroupIndex(std::int32_t& groupIndex) override;
  rt::HRESULT GetChecked(std::int32_t& checked) override;
  rt::HRESULT SetChecked(std::int32_t checked) override;

 private:
  vcl::TMenuItem& FMenuItem;
};

class TMenuItemInvoke : public rt::TInterfacedObject<rt::IMenuItemInvoke> {
 public:
  explicit TMenuItemInvoke(vcl::TMenuItem& item) : FMenuItem(item) {}

  // Clicks the item without its AutoCheck toggling Checked; AutoCheck is back afterwards, also on failure.
  rt::HRESULT Invoke() override;

 private:
  vcl::TMenuItem& FMenuItem;
};

// Called from a popup menu's OnPopup with its popup point: under a host theme the host's GUI manager
// shows the menu in the host's style and the routine ends with EAbort, so the library's own popup does
// not appear; otherwise it returns and the library's popup shows.
void ShowThemedPopupMenu(vcl::TMenu& menu, vcl::TPoint& popupPoint);
// A popup hook: a popup menu sender is shown themed at its popup point; any other sender is ignored.
void ThemedMenuPopup(vcl::TObject* sender);

}  // namespace theming
