#include "platform/core/settings/InternetOptions.h"

#include "platform/core/settings/Registry.h"
#include "platform/core/settings/RegistryData.h"

namespace win {

bool InternetQueryProxyList(std::string& list) {
  list.clear();
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, kInternetSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return true;
  DWORD type = 0;
  std::string data;
  bool enabled = RegQueryValueData(key, "ProxyEnable", type, data) == ERROR_SUCCESS && type == REG_DWORD &&
                 RegDataNumber(data) == 1;
  std::string server;
  if (enabled && RegQueryStringValue(key, "ProxyServer", server) == ERROR_SUCCESS) list = server;
  RegCloseKey(key);
  return true;
}

}  // namespace win
