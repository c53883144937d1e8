#include "runtime/host/HostBinding.h"

#include <atomic>

namespace rt {

ComPtr<IClient> GetClient() { return nullptr; }

std::uintptr_t GetClientMainWindow() { return 0; }

void RunClientProcess(std::string_view, std::string_view) {}

std::string GetInternalOptionString(std::string_view, std::string_view) { return {}; }

bool GetInternalOptionBoolean(std::string_view, bool defaultValue) { return defaultValue; }

bool GetPrefUseLuna() { return false; }

bool GetUseExternalWebBrowser() { return true; }

bool GetUseSystemLocaleLanguage() { return false; }

namespace {
std::atomic<std::uint16_t> allowedNetworkAreas{1983};
}  // namespace

std::uint16_t GetCurrentAllowedNetworkAreas() { return allowedNetworkAreas.load(); }

void SetCurrentAllowedNetworkAreas(std::uint16_t areas) { allowedNetworkAreas.store(areas); }

bool GetHelpTopic(std::string_view, std::string& topic) {
  topic.clear();
  return false;
}

bool GetServerName(std::string_view, std::string& serverName) {
  serverName.clear();
  return false;
}

std::int16_t IsErrorInfoSet() { return 0; }

void SetErrorInfo(std::string_view, std::string_view, const void*) {}

void SetSoftErrorInfo(std::string_view) {}

void ClearErrorInfo() {}

void BeginExceptionHandling() {}

void EndExceptionHandling() {}

HRESULT LoadJqxSdk() { return E_FAIL; }

HRESULT LoadQzvSdk() { return E_FAIL; }

bool VFS_FileExists(std::string_view) { return false; }

std::string VFS_ExpandRelativePath(std::string_view, std::string_view) { return {}; }

std::string VFS_ExtractFilePath(std::string_view) { return {}; }

}  // namespace rt
