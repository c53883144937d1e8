#pragma once
// The services of the maker's desktop host program. No host exists on this platform and nothing is
// loaded from beside the executable, so every service answers its fixed default: the framework runs
// as the installer does, without a host. Tests alone pose a host (SetHostForTesting).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/host/HostInterfaces.h"
#include "runtime/host/Interfaces.h"

namespace rt {

// Null without a host.
ComPtr<IClient> GetClient();
// The host client cast to its theme service; null without a host.
ComPtr<IUIThemeManager> GetUIThemeManager();
// The host's main window handle, the owner of dialogs; 0 without a host.
std::uintptr_t GetClientMainWindow();
// Asks the host to run one of its server processes; nothing without a host.
void RunClientProcess(std::string_view processName, std::string_view parameters);
std::string GetInternalOptionString(std::string_view section, std::string_view name);
bool GetInternalOptionBoolean(std::string_view name, bool defaultValue);

// The wrappers of the host's exports, each with its default.
bool GetPrefUseLuna();
bool GetUseExternalWebBrowser();
bool GetUseSystemLocaleLanguage();
// The allowed network areas as a 16-bit mask: 1983 (0x07BF), every area but one, until set.
std::uint16_t GetCurrentAllowedNetworkAreas();
// Stands in for the host's network preferences (a test refusing one area, say).
void SetCurrentAllowedNetworkAreas(std::uint16_t areas);
// False with an empty topic.
bool GetHelpTopic(std::string_view keyword, std::string& topic);
bool GetServerName(std::string_view moduleName, std::string& serverName);
// Error-info service of the crash reporting: nothing is held, nothing is taken.
std::int16_t IsErrorInfoSet();
void SetErrorInfo(std::string_view message, std::string_view report, const void* address);
void SetSoftErrorInfo(std::string_view message);
void ClearErrorInfo();
void BeginExceptionHandling();
void EndExceptionHandling();

// The platform's dispatch libraries "JQXSDK.dll" and "QZVSDK.dll": absent, so E_FAIL.
HRESULT LoadJqxSdk();
HRESULT LoadQzvSdk();

// The host's virtual file system "Quenor.VFS.dll": without it false and empty texts.
bool VFS_FileExists(std::string_view name);
std::string VFS_ExpandRelativePath(std::string_view base, std::string_view relative);
std::string VFS_ExtractFilePath(std::string_view name);

// The host as a test poses it. An empty answer stands for a host that does not know the option or topic.
struct THostForTesting {
  ComPtr<IClient> Client;
  std::function<std::optional<std::string>(std::string_view section, std::string_view name)> InternalOptionString;
  std::function<std::optional<bool>(std::string_view name)> InternalOptionBoolean;
  std::function<std::optional<std::string>(std::string_view keyword)> HelpTopic;
  std::function<std::optional<std::string>(std::string_view moduleName)> ServerName;
  // The host's browser preference; unset stands for a host that does not offer it.
  std::function<std::optional<bool>()> UseExternalWebBrowser;
  // The host's virtual file system; unset stands for the library not being bound.
  std::function<bool(std::string_view name)> VfsFileExists;
  std::function<std::string(std::string_view base, std::string_view relative)> VfsExpandRelativePath;
  std::function<std::string(std::string_view name)> VfsExtractFilePath;
};
// Binds the host for the tests that need one; null unbinds it. Product code never calls it.
void SetHostForTesting(std::shared_ptr<const THostForTesting> host);

}  // namespace rt
