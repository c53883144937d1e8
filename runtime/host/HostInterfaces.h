#pragma once
// The host program's client, theme, GUI-manager and menu interfaces. Every method returns a status and
// hands its results back through out parameters (the COM error convention); texts are UTF-8, Booleans
// 32-bit with -1 for true. A host implements them; the framework only calls them, and OleCheck turns a failure
// status into an exception.
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/host/Interfaces.h"
#include "runtime/host/ServerInterfaces.h"

namespace rt {

// Raises EOleSysError for a failure status.
void OleCheck(HRESULT result);

// One UI theme's values under dotted keys ("Button.Body") in named states ("normal", "hover"); the
// empty state means no state. Colours are 32-bit values whose top byte may carry an alpha.
class IUITheme : public IInterface {
 public:
  static constexpr IID Iid = win::MakeGUID("{EEDF1126-175A-4A5E-98EB-C84BC5222FAF}");

  virtual HRESULT GetHRID(std::string& hrid) = 0;
  virtual HRESULT GetCommonColor(std::string_view key, std::uint32_t& color, std::int32_t& found) = 0;
  virtual HRESULT GetColor(std::string_view key, std::string_view state, std::uint32_t& color,
                           std::int32_t& found) = 0;
  virtual HRESULT GetInteger(std::string_view key, std::string_view state, std::int32_t& value,
                             std::int32_t& found) = 0;
  // The default comes back when the theme has no such key.
  virtual HRESULT GetBoolean(std::string_view key, std::string_view state, std::int32_t defaultValue,
                             std::int32_t& value) = 0;
  virtual HRESULT GetAttribute(std::string_view key, std::string_view state, std::string_view attribute,
                               std::string& value, std::int32_t& found) = 0;
  // The name that chooses the layout generator.
  virtual HRESULT GetName(std::string& name) = 0;
};

// The host's theme service, reached by casting the host's client; it also keeps the skin cache.
class IUIThemeManager : public IInterface {
 public:
  static constexpr IID Iid = win::MakeGUID("{A2CC8DB8-CECA-4C88-B988-9A4E2DEC11EE}");

  // Null when the host has no current theme.
  virtual HRESULT GetCurrentTheme(ComPtr<IUITheme>& theme) = 0;
  virtual HRESULT FindCachedFile(std::string_view name, std::string& fileName, std::int32_t& found) = 0;
  // The host keeps a copy of its own: the caller deletes its file right after the call.
  virtual HRESULT AddCachedFile(std::string_view name, std::string_view fileName) = 0;
};

class IMenuItemInvoke : public IInterface {
 public:
  static constexpr IID Iid = win::MakeGUID("{C6A5F7BE-461F-4273-94F1-A10C53754710}");

  virtual HRESULT Invoke() = 0;
};

class IMenuItemWrapper : public IInterface {
 public:
  static constexpr IID Iid = win::MakeGUID("{47A7EF92-FCE0-4C37-9CE2-5ED530B6ED92}");

  virtual HRESULT GetCount(std::int32_t& count) = 0;
  virtual HRESULT GetItem(std::int32_t index, ComPtr<IMenuItemWrapper>& item) = 0;
  virtual HRESULT GetCaption(std::string& caption) = 0;
  virtual HRESULT GetEnabled(std::int32_t& enabled) = 0;
  virtual HRESULT GetBitmap(std::uintptr_t& bitmap) = 0;
  virtual HRESULT GetHint(std::string& hint) = 0;
  virtual HRESULT GetImageIndex(std::int32_t& index) = 0;
  virtual HRESULT GetShortCut(std::uint16_t& shortCut) = 0;
  virtual HRESULT GetInvoke(ComPtr<IMenuItemInvoke>& invoke) = 0;
  virtual HRESULT GetVisible(std::int32_t& visible) = 0;
  virtual HRESULT GetAutoCheck(std::int32_t& autoCheck) = 0;
  virtual HRESULT GetGroupIndex(std::int32_t& groupIndex) = 0;
  virtual HRESULT GetChecked(std::int32_t& checked) = 0;
  virtual HRESULT SetChecked(std::int32_t checked) = 0;
};

class IMenuWrapper : public IInterface {
 public:
  static constexpr IID Iid = win::MakeGUID("{2CFECD79-B935-42FF-B2AC-61978EC64A8B}");

  virtual HRESULT GetCount(std::int32_t& count) = 0;
  virtual HRESULT GetItem(std::int32_t index, ComPtr<IMenuItemWrapper>& item) = 0;
  // The image-list handle, 0 without images.
  virtual HRESULT GetImages(std::uintptr_t& images) = 0;
};

// The host's main window, status bar, shortcuts and themed menus.
class IGUIManager : public IInterface {
 public:
  static constexpr IID Iid = win::MakeGUID("{9B3D5A1E-6C2F-4E8A-A1D4-2F7C8E5B3A61}");

  virtual HRESULT NotifyShortcutProcessed() = 0;
  // The states are 32-bit Booleans; taken is non-zero when the host used the key as its shortcut.
  virtual HRESULT ProcessShortcutKey(std::int32_t key, std::int32_t alt, std::int32_t shift, std::int32_t ctrl,
                                     std::int32_t& taken) = 0;
  virtual HRESULT SetStatusText(std::int32_t panel, std::string_view text) = 0;
  virtual HRESULT GetMainWindowHandle(std::uintptr_t& handle) = 0;
  // Shows the menu in the host's style at the screen point, which the host may move.
  virtual HRESULT ShowPopupMenu(IMenuWrapper* menu, std::int32_t& x, std::int32_t& y) = 0;
};

// The host's dialog font as GetDialogFont answers it; copied only when found.
struct THostFont {
  std::string Name;
  std::int32_t Size = 0;
  std::uint8_t Style = 0;
  std::uint32_t Color = 0;
  std::uint8_t Charset = 0;
};

// The host's client object.
class IClient : public IInterface {
 public:
  static constexpr IID Iid = win::MakeGUID("{4C11EF71-6297-4E2B-90D1-7F5F1A9E2ADE}");

  // Null when the host has none.
  virtual HRESULT GetGUIManager(ComPtr<IGUIManager>& manager) = 0;
  // Selector 0 is the dialog font.
  virtual HRESULT GetDialogFont(std::int32_t selector, bool& found, THostFont& font) = 0;
  // Gives back a process that StartServerProcess made and nobody used.
  virtual HRESULT ReleaseServerProcess(IServerProcess* process) = 0;
  virtual HRESULT GetServerModuleCount(std::int32_t& count) = 0;
  // Null when no view has the focus.
  virtual HRESULT GetFocusedView(ComPtr<IServerView>& view) = 0;
  virtual HRESULT GetServerModule(std::int32_t index, ComPtr<IServerModule>& module) = 0;
  virtual HRESULT StartServerProcess(std::string_view processName, std::string_view parameters,
                                     ComPtr<IServerProcess>& process) = 0;
  // Brings a process or a document forward.
  virtual HRESULT ShowServerObject(IInterface* object) = 0;
  virtual HRESULT GetLinkService(ComPtr<ILinkService>& service) = 0;
  virtual HRESULT GetProcessRegistry(ComPtr<IProcessRegistry>& registry) = 0;
  virtual HRESULT GetProductName(std::string& name) = 0;
};

}  // namespace rt
