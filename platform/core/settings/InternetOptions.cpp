/*
 * Reads the current user's proxy setting through the registry API and picks out of its text the
 * one entry that serves a given scheme.
 */
#include "platform/core/settings/InternetOptions.h"

#include "platform/core/settings/Registry.h"
#include "platform/core/settings/RegistryData.h"
#include "platform/core/text/Text.h"

namespace win {

bool InternetQueryProxyList(std::string& list) {
  list.clear();
  HKEY key = nullptr;
  // A key that cannot be opened gives an empty list, the same result as a proxy that is switched
  // off.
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

std::string InternetProxyForScheme(std::string_view list, std::string_view scheme) {
  std::string_view unnamed;
  while (!list.empty()) {
    const std::size_t end = list.find_first_of(" ;");
    const std::string_view entry = list.substr(0, end);
    list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
    // Separators in a row, such as "; ", leave empty entries between them.
    if (entry.empty()) continue;
    const std::size_t equals = entry.find('=');
    if (equals == std::string_view::npos) {
      // Only a fallback, so the scan goes on: for "http", "a:1 http=b:2" gives "b:2".
      if (unnamed.empty()) unnamed = entry;
    } else if (SameText(entry.substr(0, equals), scheme)) {
      return std::string(entry.substr(equals + 1));
    }
  }
  return std::string(unnamed);
}

}  // namespace win
