#pragma once
// A host program for the tests that need one: while a FakeHost lives, GetClient answers its client, which
// is also the theme manager with a skin cache (files kept in the machine root's "HostSkinCache" folder,
// apart per resource scale), and whose GUI manager records status texts and shows popup menus through a
// test's callback. Internal options, help topics and server names come from maps the test fills. Its
// server modules, focused view, task processes and link service record what they are asked to do in
// Calls (FakeHostServers.h); its virtual file system is the machine root's.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/host/HostBinding.h"
#include "runtime/host/HostInterfaces.h"
#include "tests/support/FakeHostServers.h"
#include "tests/support/FakeUITheme.h"

namespace quenor::test {

class FakeGUIManager : public rt::TInterfacedObject<rt::IGUIManager> {
 public:
  FakeGUIManager() = default;

  rt::HRESULT NotifyShortcutProcessed() override;
  rt::HRESULT ProcessShortcutKey(std::int32_t key, std::int32_t alt, std::int32_t shift, std::int32_t ctrl,
                                 std::int32_t& taken) override;
  rt::HRESULT SetStatusText(std::int32_t panel, std::string_view text) override;
  rt::HRESULT GetMainWindowHandle(std::uintptr_t& handle) override;
  rt::HRESULT ShowPopupMenu(rt::IMenuWrapper* menu, std::int32_t& x, std::int32_t& y) override;

  // Runs for each ShowPopupMenu with the wrapper and the point.
  std::function<void(rt::IMenuWrapper& menu, std::int32_t x, std::int32_t y)> OnShowPopupMenu;
  // Virtual key codes the host takes as its shortcuts.
  std::vector<std::int32_t> Shortcuts;
  std::map<std::int32_t, std::string> StatusTexts;
  std::uintptr_t MainWindow = 0;
  int PopupCount = 0;
  int ShortcutsProcessed = 0;
};

class FakeHostClient : public rt::TInterfacedObject<rt::IClient, rt::IUIThemeManager> {
 public:
  explicit FakeHostClient(std::filesystem::path cacheFolder) : cacheFolder_(std::move(cacheFolder)) {}

  rt::HRESULT GetGUIManager(rt::ComPtr<rt::IGUIManager>& manager) override;
  rt::HRESULT GetDialogFont(std::int32_t selector, bool& found, rt::THostFont& font) override;
  rt::HRESULT ReleaseServerProcess(rt::IServerProcess* process) override;
  rt::HRESULT GetServerModuleCount(std::int32_t& count) override;
  rt::HRESULT GetFocusedView(rt::ComPtr<rt::IServerView>& view) override;
  rt::HRESULT GetServerModule(std::int32_t index, rt::ComPtr<rt::IServerModule>& module) override;
  rt::HRESULT StartServerProcess(std::string_view processName, std::string_view parameters,
                                 rt::ComPtr<rt::IServerProcess>& process) override;
  rt::HRESULT ShowServerObject(rt::IInterface* object) override;
  rt::HRESULT GetLinkService(rt::ComPtr<rt::ILinkService>& service) override;
  rt::HRESULT GetProcessRegistry(rt::ComPtr<rt::IProcessRegistry>& registry) override;
  rt::HRESULT GetProductName(std::string& name) override;
  rt::HRESULT GetCurrentTheme(rt::ComPtr<rt::IUITheme>& theme) override;
  rt::HRESULT FindCachedFile(std::string_view name, std::string& fileName, std::int32_t& found) override;
  rt::HRESULT AddCachedFile(std::string_view name, std::string_view fileName) override;

  rt::ComPtr<rt::IUITheme> Theme;
  rt::ComPtr<FakeGUIManager> GUIManager = rt::CreateInterfaced<FakeGUIManager>();
  std::optional<rt::THostFont> DialogFont;
  std::string ProductName = "Quenor Studio";
  // The cache accepts files but never finds them afterwards.
  bool ForgetCachedFiles = false;
  int FindCount = 0;
  int AddCount = 0;
  // The cached name and the file that was handed over, in order.
  std::vector<std::pair<std::string, std::string>> Added;
  // The permissions of each handed-over file at the moment of the call.
  std::vector<std::filesystem::perms> AddedModes;

  FakeServerModule& AddServerModule();

  std::shared_ptr<HostCallLog> Calls = std::make_shared<HostCallLog>();
  std::vector<rt::ComPtr<FakeServerModule>> Modules;
  rt::ComPtr<FakeServerView> FocusedView;
  rt::ComPtr<FakeLinkService> Links = rt::CreateInterfaced<FakeLinkService>(Calls);
  rt::ComPtr<FakeProcessRegistry> Registry = rt::CreateInterfaced<FakeProcessRegistry>();
  // Whether the task processes StartServerProcess makes offer ILinkHandler, and their answer.
  bool TaskProcessHandlesLinks = true;
  bool TaskProcessLinkHandled = true;

 private:
  std::filesystem::path CachePath(std::string_view name) const;
  std::filesystem::path cacheFolder_;
};

class FakeHost {
 public:
  // Binds a host whose skin cache lives under the machine root (a MachineRootTest sets it).
  FakeHost();
  ~FakeHost();
  FakeHost(const FakeHost&) = delete;
  FakeHost& operator=(const FakeHost&) = delete;

  FakeHostClient& Client() { return *client_; }
  FakeGUIManager& GUIManager() { return *client_->GUIManager; }
  // Makes the theme of a test file the host's current theme and answers it.
  FakeUITheme& UseTheme(const std::filesystem::path& file);
  // Removes the theme service's current theme; the client stays.
  void ClearTheme() { client_->Theme = nullptr; }

  std::map<std::string, std::string> StringOptions;  // "section/name" -> text
  std::map<std::string, bool> BooleanOptions;
  std::map<std::string, std::string> HelpTopics;
  std::map<std::string, std::string> ServerNames;
  // The host's browser preference; unset, the host offers none.
  std::optional<bool> UseExternalWebBrowser;

 private:
  rt::ComPtr<FakeHostClient> client_;
};

}  // namespace quenor::test
