/*
 * Stands in for the host application, so that runtime code can be tested without one. FakeHost
 * creates a FakeHostClient, wraps it in a THostForTesting whose callbacks look up the fake's own
 * tables, and installs that for its lifetime. The client hands out the objects a test has placed
 * in its members and notes requests in counters or in a shared call log. The callbacks capture the
 * FakeHost itself, so it must outlive their use.
 */
#include "tests/support/FakeHost.h"

#include <algorithm>

#include "platform/core/files/Files.h"
#include "platform/core/files/WinPath.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/ResourceScale.h"

namespace quenor::test {

rt::HRESULT FakeGUIManager::NotifyShortcutProcessed() {
  ++ShortcutsProcessed;
  return rt::S_OK;
}

// Only the key code is compared; the three unnamed arguments are ignored. The result is S_OK
// either way, so the caller has to read taken.
rt::HRESULT FakeGUIManager::ProcessShortcutKey(std::int32_t key, std::int32_t, std::int32_t, std::int32_t,
                                               std::int32_t& taken) {
  taken = std::find(Shortcuts.begin(), Shortcuts.end(), key) != Shortcuts.end() ? 1 : 0;
  return rt::S_OK;
}

// Keeps just the latest text of a panel.
rt::HRESULT FakeGUIManager::SetStatusText(std::int32_t panel, std::string_view text) {
  StatusTexts[panel] = std::string(text);
  return rt::S_OK;
}

rt::HRESULT FakeGUIManager::GetMainWindowHandle(std::uintptr_t& handle) {
  handle = MainWindow;
  return rt::S_OK;
}

rt::HRESULT FakeGUIManager::ShowPopupMenu(rt::IMenuWrapper* menu, std::int32_t& x, std::int32_t& y) {
  // A null menu is refused before it is counted, so PopupCount covers real menus only.
  if (!menu) return rt::E_POINTER;
  ++PopupCount;
  if (OnShowPopupMenu) OnShowPopupMenu(*menu, x, y);
  return rt::S_OK;
}

rt::HRESULT FakeHostClient::GetGUIManager(rt::ComPtr<rt::IGUIManager>& manager) {
  manager = GUIManager;
  return rt::S_OK;
}

// Only selector 0 can have a font. In other cases found is false, font is left as it was, and the
// call still succeeds.
rt::HRESULT FakeHostClient::GetDialogFont(std::int32_t selector, bool& found, rt::THostFont& font) {
  found = selector == 0 && DialogFont.has_value();
  if (found) font = *DialogFont;
  return rt::S_OK;
}

// The module gets the client's own Calls log, so entries from both stand in one sequence. The
// returned reference stays good when Modules grows, because the list holds pointers to the
// modules.
FakeServerModule& FakeHostClient::AddServerModule() {
  Modules.push_back(rt::CreateInterfaced<FakeServerModule>(Calls));
  return *Modules.back();
}

namespace {
// The name a host object goes by in the call log.
std::string FakeName(rt::IInterface* object) {
  // A cast of a null pointer gives null, so a null object falls through both tests to "nil"; an
  // object of another kind becomes "?".
  if (auto* document = dynamic_cast<FakeServerDocument*>(object)) return document->FileName;
  if (auto* process = dynamic_cast<FakeServerProcess*>(object)) return process->Name;
  return object ? "?" : "nil";
}
}  // namespace

rt::HRESULT FakeHostClient::ReleaseServerProcess(rt::IServerProcess* process) {
  Calls->push_back("ReleaseServerProcess " + FakeName(process));
  return rt::S_OK;
}

rt::HRESULT FakeHostClient::GetServerModuleCount(std::int32_t& count) {
  count = static_cast<std::int32_t>(Modules.size());
  return rt::S_OK;
}

rt::HRESULT FakeHostClient::GetFocusedView(rt::ComPtr<rt::IServerView>& view) {
  view = FocusedView;
  return rt::S_OK;
}

rt::HRESULT FakeHostClient::GetServerModule(std::int32_t index, rt::ComPtr<rt::IServerModule>& module) {
  // The sign is tested before the cast, which would turn -1 into a huge index. On failure module
  // is left untouched.
  if (index < 0 || static_cast<std::size_t>(index) >= Modules.size()) return rt::E_FAIL;
  module = Modules[static_cast<std::size_t>(index)];
  return rt::S_OK;
}

rt::HRESULT FakeHostClient::StartServerProcess(std::string_view processName, std::string_view parameters,
                                               rt::ComPtr<rt::IServerProcess>& process) {
  Calls->push_back("StartServerProcess " + std::string(processName) + " " + std::string(parameters));
  auto started = rt::CreateInterfaced<FakeServerProcess>(Calls, std::string(processName));
  // Both settings are read at this moment, so a test must set them before the process is started.
  started->HandlesLinks = TaskProcessHandlesLinks;
  started->LinkHandled = TaskProcessLinkHandled;
  process = started;
  return rt::S_OK;
}

rt::HRESULT FakeHostClient::ShowServerObject(rt::IInterface* object) {
  Calls->push_back("ShowServerObject " + FakeName(object));
  return rt::S_OK;
}

rt::HRESULT FakeHostClient::GetLinkService(rt::ComPtr<rt::ILinkService>& service) {
  service = Links;
  return rt::S_OK;
}

rt::HRESULT FakeHostClient::GetProcessRegistry(rt::ComPtr<rt::IProcessRegistry>& registry) {
  registry = Registry;
  return rt::S_OK;
}

rt::HRESULT FakeHostClient::GetProductName(std::string& name) {
  name = ProductName;
  return rt::S_OK;
}

rt::HRESULT FakeHostClient::GetCurrentTheme(rt::ComPtr<rt::IUITheme>& theme) {
  theme = Theme;
  return rt::S_OK;
}

// A host keeps the skins of each screen resolution apart: skins are drawn for one.
std::filesystem::path FakeHostClient::CachePath(std::string_view name) const {
  // At scale 2 a skin named Button lies in x2/Button.bmp below the cache folder.
  return cacheFolder_ / ("x" + std::to_string(rt::GetResourceScale())) / (std::string(name) + ".bmp");
}

// Counts misses as well as hits. ForgetCachedFiles makes a lookup miss although the file exists,
// and a miss also clears fileName.
rt::HRESULT FakeHostClient::FindCachedFile(std::string_view name, std::string& fileName, std::int32_t& found) {
  ++FindCount;
  auto path = CachePath(name);
  found = !ForgetCachedFiles && std::filesystem::exists(path) ? 1 : 0;
  fileName = found ? win::ToWindowsPath(path) : std::string();
  return rt::S_OK;
}

rt::HRESULT FakeHostClient::AddCachedFile(std::string_view name, std::string_view fileName) {
  ++AddCount;
  Added.emplace_back(name, fileName);
  std::error_code error;
  // The source file's permissions are noted during the call, as the caller may delete the file
  // afterwards.
  AddedModes.push_back(std::filesystem::status(win::ToHostPath(fileName), error).permissions());
  std::filesystem::create_directories(CachePath(name).parent_path(), error);
  // This call resets error, so the copy alone decides the result; a folder that could not be
  // created shows up as a failed copy.
  std::filesystem::copy_file(win::ToHostPath(fileName), CachePath(name),
                             std::filesystem::copy_options::overwrite_existing, error);
  return error ? rt::E_FAIL : rt::S_OK;
}

FakeHost::FakeHost()
    : client_(rt::CreateInterfaced<FakeHostClient>(win::ToHostPath("C:\\ProgramData\\HostSkinCache"))) {
  auto host = std::make_shared<rt::THostForTesting>();
  host->Client = client_;
  host->InternalOptionString = [this](std::string_view section, std::string_view name) -> std::optional<std::string> {
    // The table key is section and name joined by a slash. An entry not in the table gives
    // nullopt, which the caller can tell from an empty string.
    auto found = StringOptions.find(std::string(section) + "/" + std::string(name));
    if (found == StringOptions.end()) return std::nullopt;
    return found->second;
  };
  host->InternalOptionBoolean = [this](std::string_view name) -> std::optional<bool> {
    auto found = BooleanOptions.find(std::string(name));
    if (found == BooleanOptions.end()) return std::nullopt;
    return found->second;
  };
  host->HelpTopic = [this](std::string_view keyword) -> std::optional<std::string> {
    auto found = HelpTopics.find(std::string(keyword));
    if (found == HelpTopics.end()) return std::nullopt;
    return found->second;
  };
  host->ServerName = [this](std::string_view module) -> std::optional<std::string> {
    auto found = ServerNames.find(std::string(module));
    if (found == ServerNames.end()) return std::nullopt;
    return found->second;
  };
  // The member is read at each call, so a test may change it after the host is installed.
  host->UseExternalWebBrowser = [this] { return UseExternalWebBrowser; };
  host->VfsFileExists = [](std::string_view name) { return win::FileExists(name); };
  host->VfsExtractFilePath = [](std::string_view name) { return rt::ExtractFilePath(name); };
  host->VfsExpandRelativePath = [](std::string_view base, std::string_view relative) {
    // The two parts are joined as plain text, so base must end in a separator: "C:\A\B\" with
    // "..\x.txt" gives "C:\A\x.txt". The dots are resolved in the text alone, without looking at
    // the disk.
    return win::ToWindowsPath(win::ToHostPath(std::string(base) + std::string(relative)).lexically_normal());
  };
  rt::SetHostForTesting(std::move(host));
}

// Removes whichever host is installed, so the lifetimes of two FakeHosts must not overlap.
FakeHost::~FakeHost() { rt::SetHostForTesting(nullptr); }

// The client holds the theme, so the returned reference is good until another theme takes its
// place, unless the test keeps its own hold on it.
FakeUITheme& FakeHost::UseTheme(const std::filesystem::path& file) {
  auto theme = FakeUITheme::Load(file);
  client_->Theme = theme;
  return *theme;
}

}  // namespace quenor::test
