/*
 * Answers the host's services from one optional bound host, or with a fixed default when there is
 * none. The functions that consult it take their own reference through Host() and call the host's
 * callbacks after the lock is released. A host replaced meanwhile therefore stays alive until the
 * call ends, and a callback may call back into these functions. Other services, such as the
 * error-info calls and the dispatch libraries, ignore the host altogether.
 */
#include "runtime/host/HostBinding.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "runtime/diagnostics/Exception.h"

namespace rt {

namespace {
std::mutex hostLock;
std::shared_ptr<const THostForTesting> boundHost;

std::shared_ptr<const THostForTesting> Host() {
  std::lock_guard lock(hostLock);
  return boundHost;
}
}  // namespace

void SetHostForTesting(std::shared_ptr<const THostForTesting> host) {
  std::lock_guard lock(hostLock);
  // A previous host with no other owner is destroyed here while hostLock is held, so its
  // destruction must not call back into Host(): the mutex is not recursive.
  boundHost = std::move(host);
}

void OleCheck(HRESULT result) {
  if (Succeeded(result)) return;
  char text[64];
  // The cast prints the negative result as its bit pattern: E_FAIL gives "OLE error 80004005".
  std::snprintf(text, sizeof text, "OLE error %08X", static_cast<unsigned>(result));
  throw EOleSysError(text, result);
}

ComPtr<IClient> GetClient() {
  auto host = Host();
  return host ? host->Client : nullptr;
}

ComPtr<IUIThemeManager> GetUIThemeManager() { return GetClient().As<IUIThemeManager>(); }

std::uintptr_t GetClientMainWindow() {
  auto client = GetClient();
  if (!client) return 0;
  ComPtr<IGUIManager> manager;
  OleCheck(client->GetGUIManager(manager));
  std::uintptr_t handle = 0;
  // A client that succeeds but hands out no manager gives 0, like a missing host; a failing call
  // throws EOleSysError instead.
  if (manager) OleCheck(manager->GetMainWindowHandle(handle));
  return handle;
}

void RunClientProcess(std::string_view, std::string_view) {}

std::string GetInternalOptionString(std::string_view section, std::string_view name) {
  auto host = Host();
  if (!host || !host->InternalOptionString) return {};
  return host->InternalOptionString(section, name).value_or(std::string());
}

bool GetInternalOptionBoolean(std::string_view name, bool defaultValue) {
  auto host = Host();
  // The default covers three cases: no host, a host without this callback, and a callback that
  // does not know the name.
  if (!host || !host->InternalOptionBoolean) return defaultValue;
  return host->InternalOptionBoolean(name).value_or(defaultValue);
}

bool GetPrefUseLuna() { return false; }

bool GetUseExternalWebBrowser() {
  auto host = Host();
  if (!host || !host->UseExternalWebBrowser) return true;
  return host->UseExternalWebBrowser().value_or(true);
}

bool GetUseSystemLocaleLanguage() { return false; }

namespace {
// 1983 is 2047 less 64, so bits 0 to 10 are set except bit 6. The mask is separate from the bound
// host, and unbinding the host does not reset it.
std::atomic<std::uint16_t> allowedNetworkAreas{1983};
}  // namespace

std::uint16_t GetCurrentAllowedNetworkAreas() { return allowedNetworkAreas.load(); }

void SetCurrentAllowedNetworkAreas(std::uint16_t areas) { allowedNetworkAreas.store(areas); }

bool GetHelpTopic(std::string_view keyword, std::string& topic) {
  topic.clear();
  auto host = Host();
  if (!host || !host->HelpTopic) return false;
  auto answer = host->HelpTopic(keyword);
  // An empty topic counts as not found, whereas GetServerName accepts an empty name as an answer.
  if (!answer || answer->empty()) return false;
  topic = *answer;
  return true;
}

bool GetServerName(std::string_view moduleName, std::string& serverName) {
  serverName.clear();
  auto host = Host();
  if (!host || !host->ServerName) return false;
  auto answer = host->ServerName(moduleName);
  if (!answer) return false;
  serverName = *answer;
  return true;
}

std::int16_t IsErrorInfoSet() { return 0; }

void SetErrorInfo(std::string_view, std::string_view, const void*) {}

void SetSoftErrorInfo(std::string_view) {}

void ClearErrorInfo() {}

void BeginExceptionHandling() {}

void EndExceptionHandling() {}

// DispatchInvoke turns this failure into DISP_E_MEMBERNOTFOUND; a success code would make it
// answer E_UNEXPECTED.
HRESULT LoadJqxSdk() { return E_FAIL; }

HRESULT LoadQzvSdk() { return E_FAIL; }

bool VFS_FileExists(std::string_view name) {
  auto host = Host();
  return host && host->VfsFileExists && host->VfsFileExists(name);
}

std::string VFS_ExpandRelativePath(std::string_view base, std::string_view relative) {
  auto host = Host();
  if (!host || !host->VfsExpandRelativePath) return {};
  return host->VfsExpandRelativePath(base, relative);
}

std::string VFS_ExtractFilePath(std::string_view name) {
  auto host = Host();
  if (!host || !host->VfsExtractFilePath) return {};
  return host->VfsExtractFilePath(name);
}

}  // namespace rt
