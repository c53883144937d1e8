#pragma once
// The Internet options of the current user as the system keeps them: the key
// HKCU\Software\Microsoft\Windows\CurrentVersion\Internet Settings of the emulated registry, never the
// host's environment.
#include <string>

namespace win {

inline constexpr const char* kInternetSettingsKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

// The proxy list text ("myproxy:8080" or "http=myproxy:3128 ftp=other:21"): "ProxyServer" when
// "ProxyEnable" is 1, else empty. False when the options cannot be read.
bool InternetQueryProxyList(std::string& list);

}  // namespace win
