/*
 * Keeps one set of download preferences per process, loaded from the current user's registry when
 * it is made and saved back when it is destroyed. The interface's methods run their bodies through
 * SafeCall, which turns an exception into a failure code and leaves its text on the calling
 * thread, where SafeCallCheck raises it again. The password stays protected between the registry
 * and the field, and only its getter unprotects it. Save writes the login but not the proxy server
 * and port, which Load takes from the system.
 */
#include "wizard/download/Downloader_Preferences.h"

#include <algorithm>
#include <charconv>
#include <strings.h>
#include <vector>

#include "platform/core/files/Files.h"
#include "platform/core/settings/InternetOptions.h"
#include "platform/core/settings/TRegistry.h"
#include "platform/core/text/Text.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/ProductLayout.h"
#include "runtime/text/StringScrambler.h"
#include "wizard/utils/InstallerUtils.h"

namespace quenor::wizard {

namespace {

// One per thread, so that a failure elsewhere cannot replace the text before SafeCallCheck reads
// it. Success does not clear it: it means something only right after a failure code.
thread_local std::string lastFailure;

// A body that returns early counts as success, as when Save has no Run entry to touch.
template <class F>
rt::HRESULT SafeCall(F body) {
  try {
    body();
    return rt::S_OK;
  } catch (const std::exception& e) {
    lastFailure = e.what();
    return rt::E_FAIL;
  }
}

// Cuts at each single character of `separators` and drops empty parts: "a::b c" with ": " gives a,
// b and c.
std::vector<std::string> Split(const std::string& text, const char* separators) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(separators, start);
    if (end == std::string::npos) end = text.size();
    if (end > start) parts.push_back(text.substr(start, end - start));
    // After the last part this is size + 1, which ends the loop.
    start = end + 1;
  }
  return parts;
}

// The scrambler's stored form is Base64 (line breaks and blanks aside); anything else was not made by it.
bool IsScrambledForm(const std::string& text) {
  // The count includes the padding: "QQ==" has four characters, two of them padding, and passes,
  // while "QQ=" has three and fails. A blank text passes with a count of zero and is left to
  // UnscrambleText.
  std::size_t count = 0, padding = 0;
  for (char c : text) {
    if (c == ' ' || c == '\r' || c == '\n' || c == '\t') continue;
    bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
    if (c == '=') ++padding;
    else if (!alphabet || padding > 0) return false;
    ++count;
  }
  return count % 4 == 0 && padding <= 2;
}

// A password that cannot be protected is not kept rather than kept in the clear.
std::vector<std::uint8_t> ProtectedPassword(std::string_view plain) {
  // An empty vector stands for "no password" throughout, so an empty text is never protected.
  if (plain.empty()) return {};
  return ProtectText(plain).value_or(std::vector<std::uint8_t>());
}

// The stored password in its protected form; the older scrambled text form is taken over, protected,
// and so written protected by the next Save. Anything else reads as no password.
std::vector<std::uint8_t> ReadStoredPassword(win::TRegistry& registry) {
  constexpr const char* name = "ProxyServerPassword";
  if (!registry.ValueExists(name)) return {};
  if (registry.GetDataType(name) == win::TRegDataType::rdBinary) {
    // A negative size is raised to 0 first, since the cast would turn it into a huge length.
    std::vector<std::uint8_t> data(static_cast<std::size_t>(std::max(registry.GetDataSize(name), 0)));
    if (registry.ReadBinaryData(name, data) < static_cast<int>(data.size())) return {};
    return data;
  }
  const std::string scrambled = registry.ReadString(name);
  std::string plain;
  // The form is checked first, so that UnscrambleText only gets text in the Base64 alphabet.
  if (!IsScrambledForm(scrambled) || !rt::UnscrambleText(scrambled, 0, plain)) return {};
  return ProtectedPassword(win::AnsiToUtf8(plain));
}

// Guards the pointer in Instance(), not the fields of the object it points to; those have
// FCriticalSection.
std::mutex instanceLock;
rt::ComPtr<IDownloaderPreferences>& Instance() {
  static rt::ComPtr<IDownloaderPreferences> instance;
  return instance;
}

}  // namespace

void SafeCallCheck(rt::HRESULT result) {
  if (rt::Failed(result)) throw rt::Exception(lastFailure.empty() ? "Operation failed" : lastFailure);
}

// "ftp=a:21 http=b:8080" gives b and 8080. `server` and `port` are left as they were when the
// answer is false.
bool ParseProxyList(const std::string& list, std::string& server, std::int32_t& port) {
  std::vector<std::string> entries = Split(list, " ");
  if (entries.empty()) return false;
  std::string taken = list;
  for (const std::string& entry : entries) {
    std::size_t equals = entry.find('=');
    // The position must be exactly 4, so an "https=" entry is not taken for the HTTP one.
    if (equals == 4 && ::strncasecmp(entry.c_str(), "http", 4) == 0) {
      taken = entry.substr(equals + 1);
      break;
    }
  }
  // Blanks separate here too, so that a whole list "a:81 b:82" gives a, 81, b, 82, of which the
  // first two count.
  std::vector<std::string> parts = Split(taken, ": ");
  if (parts.empty()) return false;
  server = parts[0];
  port = 80;
  if (parts.size() > 1) {
    std::int32_t number = 0;
    const std::string& text = parts[1];
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must fill the whole part: "8080x", or a value too large for 32 bits, leaves the
    // port at 80.
    if (error == std::errc() && end == text.data() + text.size()) port = number;
  }
  return true;
}

rt::ComPtr<IDownloaderPreferences> TDownloaderPreferences::GetPreferences() {
  // Held while the instance is made and loaded, so that two threads asking at once get the same
  // one.
  std::lock_guard lock(instanceLock);
  rt::ComPtr<IDownloaderPreferences>& instance = Instance();
  if (!instance) instance = rt::CreateInterfaced<TDownloaderPreferences>();
  return instance;
}

void TDownloaderPreferences::ReleasePreferences() {
  std::lock_guard lock(instanceLock);
  Instance().Reset();
}

TDownloaderPreferences::TDownloaderPreferences() { Load(); }

// The result is dropped here; a caller that must know whether the values were written calls Save
// itself, as StoreLogin does.
TDownloaderPreferences::~TDownloaderPreferences() { Save(); }

bool TDownloaderPreferences::PlatformInstalled() {
  // Looks two folders above the module's own: for C:\A\B\C\x.exe that is C:\A\qzv.exe. The joined
  // path relies on the folder ending in a separator.
  std::string folder = rt::ExtractFilePath(rt::GetModulePath());
  return win::FileExists(folder + "..\\..\\qzv.exe");
}

// Load calls this with the lock held. A failed query keeps the present server and port, while a
// list without entries clears them.
void TDownloaderPreferences::ReadSystemProxy() {
  std::string list;
  if (!win::InternetQueryProxyList(list)) return;
  std::string server;
  std::int32_t port = 0;
  if (ParseProxyList(list, server, port)) {
    FProxyServer = server;
    FProxyServerPort = port;
  } else {
    FProxyServer.clear();
    FProxyServerPort = 0;
  }
}

rt::HRESULT TDownloaderPreferences::Load() {
  return SafeCall([&] {
    std::lock_guard lock(FCriticalSection);
    win::TRegistry registry(win::KEY_READ);
    registry.SetRootKey(win::HKEY_CURRENT_USER);
    if (!registry.OpenKeyReadOnly(kDownloaderKey)) return;
    FProxyServerUsername = registry.ReadString("ProxyServerUserName");
    FProxyServerPassword = ReadStoredPassword(registry);
    // This flag and the next become false when their value is missing; the settings below them
    // keep what the field already holds.
    FProxyAuthentification = registry.ValueExists("ProxyAuthentification") && registry.ReadBool("ProxyAuthentification");
    FOverrideRetries = registry.ValueExists("OverrideRetries") && registry.ReadBool("OverrideRetries");
    // Read back what Save writes, so that saving keeps the download tool's own settings.
    if (registry.ValueExists("LastNotificationMD5")) FLastNotificationMD5 = registry.ReadString("LastNotificationMD5");
    if (registry.ValueExists("AutoRun")) FAutoStart = registry.ReadBool("AutoRun");
    if (registry.ValueExists("ShowNotifications")) FShowNotifications = registry.ReadBool("ShowNotifications");
    if (registry.ValueExists("CheckInterval")) FCheckInterval = registry.ReadInteger("CheckInterval");
    ReadSystemProxy();
  });
}

rt::HRESULT TDownloaderPreferences::Save() {
  return SafeCall([&] {
    std::lock_guard lock(FCriticalSection);
    bool platform = PlatformInstalled();
    std::string program = rt::GetModulePath();
    {
      win::TRegistry registry;
      registry.SetRootKey(win::HKEY_CURRENT_USER);
      if (registry.OpenKey(kDownloaderKey, true)) {
        // Without the platform the tool's own values stay untouched in the registry, and only the
        // proxy login is written.
        if (platform) {
          if (FAutoStartSet) registry.WriteString("", program);
          registry.WriteString("LastNotificationMD5", FLastNotificationMD5);
          registry.WriteBool("AutoRun", FAutoStart);
          registry.WriteBool("ShowNotifications", FShowNotifications);
          registry.WriteInteger("CheckInterval", FCheckInterval);
        }
        registry.WriteString("ProxyServerUserName", FProxyServerUsername);
        // Written even when empty, so that a cleared password replaces the stored one.
        registry.WriteBinaryData("ProxyServerPassword", FProxyServerPassword);
        registry.WriteBool("ProxyAuthentification", FProxyAuthentification);
      }
    }
    if (!platform || !FAutoStartSet) return;
    win::TRegistry run;
    run.SetRootKey(win::HKEY_CURRENT_USER);
    if (!run.OpenKey(kRunKey, true)) return;
    // The path is quoted because it may hold blanks, which would otherwise split the command. With
    // autostart off the entry is removed.
    if (FAutoStart)
      run.WriteString(kRunValue, "\"" + program + "\"");
    else if (run.ValueExists(kRunValue))
      run.DeleteValue(kRunValue);
  });
}

rt::HRESULT TDownloaderPreferences::IsPlatformInstalled(bool& Value) {
  return SafeCall([&] { Value = PlatformInstalled(); });
}

// Only Load fills this: it has no setter, and Save does not write it.
rt::HRESULT TDownloaderPreferences::GetOverrideRetries(bool& Value) {
  return SafeCall([&] { Value = FOverrideRetries; });
}

rt::HRESULT TDownloaderPreferences::GetLastNotificationMD5(std::string& Value) {
  return SafeCall([&] { Value = FLastNotificationMD5; });
}

rt::HRESULT TDownloaderPreferences::SetLastNotificationMD5(const std::string& Value) {
  return SafeCall([&] { FLastNotificationMD5 = Value; });
}

rt::HRESULT TDownloaderPreferences::GetAutoStart(bool& Value) {
  return SafeCall([&] { Value = FAutoStart; });
}

rt::HRESULT TDownloaderPreferences::SetAutoStart(bool Value) {
  return SafeCall([&] {
    FAutoStart = Value;
    // Nothing resets this, so even setting the value it already had makes the next Save write or
    // delete the Run entry. Load changes FAutoStart without setting it.
    FAutoStartSet = true;
  });
}

rt::HRESULT TDownloaderPreferences::GetShowNotifications(bool& Value) {
  return SafeCall([&] { Value = FShowNotifications; });
}

rt::HRESULT TDownloaderPreferences::SetShowNotifications(bool Value) {
  return SafeCall([&] { FShowNotifications = Value; });
}

rt::HRESULT TDownloaderPreferences::GetCheckInterval(std::int32_t& Value) {
  return SafeCall([&] { Value = FCheckInterval; });
}

rt::HRESULT TDownloaderPreferences::SetCheckInterval(std::int32_t Value) {
  return SafeCall([&] { FCheckInterval = Value; });
}

rt::HRESULT TDownloaderPreferences::GetProxyServer(std::string& Value) {
  return SafeCall([&] {
    std::lock_guard lock(FCriticalSection);
    Value = FProxyServer;
  });
}

// Lasts in memory only, until a Load reads the system's list again.
rt::HRESULT TDownloaderPreferences::SetProxyServer(const std::string& Value) {
  return SafeCall([&] {
    std::lock_guard lock(FCriticalSection);
    FProxyServer = Value;
  });
}

rt::HRESULT TDownloaderPreferences::GetProxyServerPort(std::int32_t& Value) {
  return SafeCall([&] {
    std::lock_guard lock(FCriticalSection);
    Value = FProxyServerPort;
  });
}

rt::HRESULT TDownloaderPreferences::SetProxyServerPort(std::int32_t Value) {
  return SafeCall([&] {
    std::lock_guard lock(FCriticalSection);
    FProxyServerPort = Value;
  });
}

rt::HRESULT TDownloaderPreferences::GetProxyServerUsername(std::string& Value) {
  return SafeCall([&] {
    std::lock_guard lock(FCriticalSection);
    Value = FProxyServerUsername;
  });
}

rt::HRESULT TDownloaderPreferences::SetProxyServerUsername(const std::string& Value) {
  return SafeCall([&] {
    std::lock_guard lock(FCriticalSection);
    FProxyServerUsername = Value;
  });
}

rt::HRESULT TDownloaderPreferences::GetProxyServerPassword(std::string& Value) {
  return SafeCall([&] {
    std::lock_guard lock(FCriticalSection);
    // The plain text goes to the caller's string alone; the field keeps its protected form.
    Value = FProxyServerPassword.empty() ? std::string() : UnprotectText(FProxyServerPassword);
  });
}

// Protects at once, so the field never holds plain text. If the text cannot be protected the field
// ends up empty, which later reads as no password.
rt::HRESULT TDownloaderPreferences::SetProxyServerPassword(const std::string& Value) {
  return SafeCall([&] {
    std::lock_guard lock(FCriticalSection);
    FProxyServerPassword = ProtectedPassword(Value);
  });
}

rt::HRESULT TDownloaderPreferences::GetProxyAuthentification(bool& Value) {
  return SafeCall([&] {
    std::lock_guard lock(FCriticalSection);
    Value = FProxyAuthentification;
  });
}

// Like the other setters it changes memory only; StoreLogin sets name, password and this flag,
// then calls Save once for all three.
rt::HRESULT TDownloaderPreferences::SetProxyAuthentification(bool Value) {
  return SafeCall([&] {
    std::lock_guard lock(FCriticalSection);
    FProxyAuthentification = Value;
  });
}

}  // namespace quenor::wizard
