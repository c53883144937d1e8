#pragma once
// The services of the maker's desktop host program. No host exists on this platform and nothing is
// loaded from beside the executable, so every service answers its fixed default: the framework runs
// as the installer does, without a host.
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/host/Interfaces.h"

namespace rt {

// The host's client object; never present here.
class IClient : public IInterface {
 public:
  static constexpr IID Iid = win::MakeGUID("{4C11EF71-6297-4E2B-90D1-7F5F1A9E2ADE}");
};

ComPtr<IClient> GetClient();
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

// The virtual file system "Quenor.VFS.dll": absent, so false and empty texts.
bool VFS_FileExists(std::string_view name);
std::string VFS_ExpandRelativePath(std::string_view base, std::string_view relative);
std::string VFS_ExtractFilePath(std::string_view name);

}  // namespace rt
