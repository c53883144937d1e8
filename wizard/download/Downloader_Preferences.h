#pragma once
// The preferences the maker's download tools share in the current user's registry: proxy credentials
// (the password protected for the user, never in the clear), the download tool's autostart and news
// settings. The proxy server and port come from the system's
// Internet options on every Load. One instance per process (GetPreferences).
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/host/Interfaces.h"

namespace quenor::wizard {

inline constexpr const char* kDownloaderKey = "Software\\Quenor\\Quenor Download Manager";
inline constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const char* kRunValue = "QuenorDownloadManager";

// Every method catches its own exceptions and answers a failure code; SafeCallCheck raises it again.
class IDownloaderPreferences : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{8F665AA2-A6CA-4080-81A3-1E303E101D18}");

  virtual rt::HRESULT Load() = 0;
  virtual rt::HRESULT Save() = 0;
  virtual rt::HRESULT IsPlatformInstalled(bool& Value) = 0;
  virtual rt::HRESULT GetOverrideRetries(bool& Value) = 0;
  virtual rt::HRESULT GetLastNotificationMD5(std::string& Value) = 0;
  virtual rt::HRESULT SetLastNotificationMD5(const std::string& Value) = 0;
  virtual rt::HRESULT GetAutoStart(bool& Value) = 0;
  virtual rt::HRESULT SetAutoStart(bool Value) = 0;
  virtual rt::HRESULT GetShowNotifications(bool& Value) = 0;
  virtual rt::HRESULT SetShowNotifications(bool Value) = 0;
  virtual rt::HRESULT GetCheckInterval(std::int32_t& Value) = 0;
  virtual rt::HRESULT SetCheckInterval(std::int32_t Value) = 0;
  virtual rt::HRESULT GetProxyServer(std::string& Value) = 0;
  virtual rt::HRESULT SetProxyServer(const std::string& Value) = 0;
  virtual rt::HRESULT GetProxyServerPort(std::int32_t& Value) = 0;
  virtual rt::HRESULT SetProxyServerPort(std::int32_t Value) = 0;
  virtual rt::HRESULT GetProxyServerUsername(std::string& Value) = 0;
  virtual rt::HRESULT SetProxyServerUsername(const std::string& Value) = 0;
  // Empty when the stored form does not unprotect (or, in the older scrambled form, unscramble).
  virtual rt::HRESULT GetProxyServerPassword(std::string& Value) = 0;
  virtual rt::HRESULT SetProxyServerPassword(const std::string& Value) = 0;
  virtual rt::HRESULT GetProxyAuthentification(bool& Value) = 0;
  virtual rt::HRESULT SetProxyAuthentification(bool Value) = 0;

 protected:
  ~IDownloaderPreferences() = default;
};

// Raises the failure a preferences method caught on this thread when `result` reports one.
void SafeCallCheck(rt::HRESULT result);

// The proxy list's HTTP entry: the "http=" entry, else the whole list; the port 80 when missing or no number.
// False for an empty list.
bool ParseProxyList(const std::string& list, std::string& server, std::int32_t& port);

class TDownloaderPreferences : public rt::TInterfacedObject<IDownloaderPreferences> {
 public:
  // The process's instance, made (and loaded) on first use.
  static rt::ComPtr<IDownloaderPreferences> GetPreferences();
  // Saves and drops the process's instance (program end).
  static void ReleasePreferences();

  TDownloaderPreferences();
  ~TDownloaderPreferences() override;

  rt::HRESULT Load() override;
  rt::HRESULT Save() override;
  rt::HRESULT IsPlatformInstalled(bool& Value) override;
  rt::HRESULT GetOverrideRetries(bool& Value) override;
  rt::HRESULT GetLastNotificationMD5(std::string& Value) override;
  rt::HRESULT SetLastNotificationMD5(const std::string& Value) override;
  rt::HRESULT GetAutoStart(bool& Value) override;
  rt::HRESULT SetAutoStart(bool Value) override;
  rt::HRESULT GetShowNotifications(bool& Value) override;
  rt::HRESULT SetShowNotifications(bool Value) override;
  rt::HRESULT GetCheckInterval(std::int32_t& Value) override;
  rt::HRESULT SetCheckInterval(std::int32_t Value) override;
  rt::HRESULT GetProxyServer(std::string& Value) override;
  rt::HRESULT SetProxyServer(const std::string& Value) override;
  rt::HRESULT GetProxyServerPort(std::int32_t& Value) override;
  rt::HRESULT SetProxyServerPort(std::int32_t Value) override;
  rt::HRESULT GetProxyServerUsername(std::string& Value) override;
  rt::HRESULT SetProxyServerUsername(const std::string& Value) override;
  rt::HRESULT GetProxyServerPassword(std::string& Value) override;
  rt::HRESULT SetProxyServerPassword(const std::string& Value) override;
  rt::HRESULT GetProxyAuthentification(bool& Value) override;
  rt::HRESULT SetProxyAuthentification(bool Value) override;

 private:
  bool PlatformInstalled();
  void ReadSystemProxy();

  std::recursive_mutex FCriticalSection;
  bool FAutoStart = false;
  // Only a process that set the autostart owns the tool's Run entry and the key's program path.
  bool FAutoStartSet = false;
  std::string FLastNotificationMD5;
  bool FShowNotifications = true;
  std::int32_t FCheckInterval = 2;
  std::string FProxyServer;
  std::int32_t FProxyServerPort = 0;
  std::string FProxyServerUsername;
  // Protected for the current user, as stored; empty for no password.
  std::vector<std::uint8_t> FProxyServerPassword;
  bool FProxyAuthentification = false;
  bool FOverrideRetries = false;
};

}  // namespace quenor::wizard
