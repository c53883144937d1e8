#pragma once
// The Internet options of the current user as the system keeps them: the key
// HKCU\Software\Microsoft\Windows\CurrentVersion\Internet Settings of the emulated registry, never the
// host's environment.
#include <string>
#include <string_view>

namespace win {

inline constexpr const char* kInternetSettingsKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

// The proxy list text ("myproxy:8080" or "http=myproxy:3128 ftp=other:21"): "ProxyServer" when
// "ProxyEnable" is 1, else empty. False when the options cannot be read.
bool InternetQueryProxyList(std::string& list);

// The proxy of the list for addresses of the scheme ("http", "https") as "host[:port]": the entry named
// "<scheme>=", else an entry without a name; empty when there is none. Entries are apart by blanks or ";".
std::string InternetProxyForScheme(std::string_view list, std::string_view scheme);

}  // namespace win
