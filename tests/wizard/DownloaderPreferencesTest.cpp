// The download tools' shared preferences: the system proxy list, the scrambled proxy password, what Save
// writes with and without the platform program, and that an installer run from inside a product keeps
// the download tool's own settings.
#include <algorithm>
#include <memory>

#include "platform/core/settings/InternetOptions.h"
#include "platform/core/settings/TRegistry.h"
#include "runtime/files/ProductLayout.h"
#include "tests/wizard/WizardTestSupport.h"
#include "wizard/download/Downloader_Preferences.h"

namespace quenor::wizard::test {
namespace {

class DownloaderPreferencesTest : public WizardTest {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    rt::SetModulePathForTesting("C:\\Users\\User\\Downloads\\QuenorInstaller.exe");
  }
  void TearDown() override {
    TDownloaderPreferences::ReleasePreferences();
    rt::SetModulePathForTesting("");
    WizardTest::TearDown();
  }
  static void SystemProxy(bool enabled, const std::string& list) {
    win::TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(win::kInternetSettingsKey, true));
    registry.WriteInteger("ProxyEnable", enabled ? 1 : 0);
    registry.WriteString("ProxyServer", list);
  }
  // The key of the current user, opened (made when missing).
  static std::unique_ptr<win::TRegistry> Key(const char* key) {
    auto registry = std::make_unique<win::TRegistry>();
    registry->OpenKey(key, true);
    return registry;
  }
  static std::string Get(IDownloaderPreferences& preferences,
                         rt::HRESULT (IDownloaderPreferences::*getter)(std::string&)) {
    std::string value;
    SafeCallCheck((preferences.*getter)(value));
    return value;
  }
};

TEST(ProxyList, TheHttpEntryOrTheWholeList) {
  struct Case {
    const char* list;
    bool found;
    const char* server;
    int port;
  } cases[] = {
      {"myproxy:8080", true, "myproxy", 8080},
      {"http=myproxy:3128 ftp=other:21", true, "myproxy", 3128},
      {"ftp=other:21 HTTP=myproxy:3128", true, "myproxy", 3128},
      {"myproxy", true, "myproxy", 80},
      {"myproxy:port", true, "myproxy", 80},
      {"myproxy:$50", true, "myproxy", 80},  // decimal only
      {"", false, "", 0},
      {"   ", false, "", 0},
  };
  for (const auto& c : cases) {
    std::string server;
    std::int32_t port = 0;
    EXPECT_EQ(ParseProxyList(c.list, server, port), c.found) << c.list;
    EXPECT_EQ(server, c.server) << c.list;
    EXPECT_EQ(port, c.port) << c.list;
  }
}

TEST_F(DownloaderPreferencesTest, TheProxyComesFromTheSystemOnlyWhenTheKeyExists) {
  SystemProxy(true, "http=myproxy:3128 ftp=other:21");
  auto preferences = TDownloaderPreferences::GetPreferences();
  EXPECT_EQ(Get(*preferences, &IDownloaderPreferences::GetProxyServer), "");  // no key yet

  Key(kDownloaderKey)->WriteString("ProxyServerUserName", "jane");
  SafeCallCheck(preferences->Load());
  std::int32_t port = 0;
  SafeCallCheck(preferences->GetProxyServerPort(port));
  EXPECT_EQ(Get(*preferences, &IDownloaderPreferences::GetProxyServer), "myproxy");
  EXPECT_EQ(port, 3128);
  EXPECT_EQ(Get(*preferences, &IDownloaderPreferences::GetProxyServerUsername), "jane");

  SystemProxy(false, "myproxy:8080");  // switched off: no proxy
  SafeCallCheck(preferences->Load());
  SafeCallCheck(preferences->GetProxyServerPort(port));
  EXPECT_EQ(Get(*preferences, &IDownloaderPreferences::GetProxyServer), "");
  EXPECT_EQ(port, 0);
  EXPECT_EQ(TDownloaderPreferences::GetPreferences(), preferences);  // one per process
}

TEST_F(DownloaderPreferencesTest, ThePasswordRoundTripsScrambledAndABadFormReadsEmpty) {
  auto preferences = TDownloaderPreferences::GetPreferences();
  SafeCallCheck(preferences->SetProxyServerPassword("s3cr€t pass"));
  EXPECT_EQ(Get(*preferences, &IDownloaderPreferences::GetProxyServerPassword), "s3cr€t pass");
  SafeCallCheck(preferences->Save());
  std::string stored = Key(kDownloaderKey)->ReadString("ProxyServerPassword");
  EXPECT_FALSE(stored.empty());
  EXPECT_EQ(stored.find("s3cr"), std::string::npos);

  Key(kDownloaderKey)->WriteString("ProxyServerPassword", "not scrambled!");
  SafeCallCheck(preferences->Load());
  EXPECT_EQ(Get(*preferences, &IDownloaderPreferences::GetProxyServerPassword), "");
}

TEST_F(DownloaderPreferencesTest, WithoutThePlatformProgramSaveWritesTheThreeProxyValuesOnly) {
  Key(kRunKey)->WriteString(kRunValue, "\"C:\\Tool\\qdm.exe\"");
  auto preferences = TDownloaderPreferences::GetPreferences();
  bool installed = true;
  SafeCallCheck(preferences->IsPlatformInstalled(installed));
  EXPECT_FALSE(installed);
  SafeCallCheck(preferences->SetAutoStart(false));
  SafeCallCheck(preferences->SetProxyServerUsername("jane"));
  SafeCallCheck(preferences->SetProxyAuthentification(true));
  SafeCallCheck(preferences->Save());
  auto key = Key(kDownloaderKey);
  std::vector<std::string> names = key->GetValueNames();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"ProxyAuthentification", "ProxyServerPassword", "ProxyServerUserName"}));
  EXPECT_TRUE(key->ReadBool("ProxyAuthentification"));
  EXPECT_EQ(Key(kRunKey)->ReadString(kRunValue), "\"C:\\Tool\\qdm.exe\"");
}

TEST_F(DownloaderPreferencesTest, AnInstallerInsideAProductKeepsTheToolsSettingsAndItsAutostart) {
  WriteFile("C:\\Program Files\\Quenor\\qzv.exe", "");
  rt::SetModulePathForTesting("C:\\Program Files\\Quenor\\Setup\\Installer\\QuenorInstaller.exe");
  {
    auto key = Key(kDownloaderKey);
    key->WriteString("", "C:\\Tool\\qdm.exe");
    key->WriteString("LastNotificationMD5", "0123abcd");
    key->WriteBool("AutoRun", true);
    key->WriteBool("ShowNotifications", false);
    key->WriteInteger("CheckInterval", 7);
  }
  Key(kRunKey)->WriteString(kRunValue, "\"C:\\Tool\\qdm.exe\"");

  auto preferences = TDownloaderPreferences::GetPreferences();
  bool installed = false;
  SafeCallCheck(preferences->IsPlatformInstalled(installed));
  EXPECT_TRUE(installed);
  SafeCallCheck(preferences->SetProxyAuthentification(true));
  SafeCallCheck(preferences->Save());
  TDownloaderPreferences::ReleasePreferences();  // program end saves again

  auto key = Key(kDownloaderKey);
  EXPECT_EQ(key->ReadString(""), "C:\\Tool\\qdm.exe");
  EXPECT_EQ(key->ReadString("LastNotificationMD5"), "0123abcd");
  EXPECT_TRUE(key->ReadBool("AutoRun"));
  EXPECT_FALSE(key->ReadBool("ShowNotifications"));
  EXPECT_EQ(key->ReadInteger("CheckInterval"), 7);
  EXPECT_TRUE(key->ReadBool("ProxyAuthentification"));
  EXPECT_EQ(Key(kRunKey)->ReadString(kRunValue), "\"C:\\Tool\\qdm.exe\"");
}

TEST_F(DownloaderPreferencesTest, SettingTheAutostartPointsTheRunEntryAtThisProgram) {
  WriteFile("C:\\Program Files\\Quenor\\qzv.exe", "");
  const std::string program = "C:\\Program Files\\Quenor\\Tools\\Downloader\\qdm.exe";
  rt::SetModulePathForTesting(program);
  auto preferences = TDownloaderPreferences::GetPreferences();
  SafeCallCheck(preferences->SetAutoStart(true));
  SafeCallCheck(preferences->Save());
  EXPECT_EQ(Key(kRunKey)->ReadString(kRunValue), "\"" + program + "\"");
  EXPECT_EQ(Key(kDownloaderKey)->ReadString(""), program);
  SafeCallCheck(preferences->SetAutoStart(false));
  SafeCallCheck(preferences->Save());
  EXPECT_FALSE(Key(kRunKey)->ValueExists(kRunValue));
}

TEST_F(DownloaderPreferencesTest, ProgramEndWritesTheProxyValuesEvenUnchanged) {
  TDownloaderPreferences::GetPreferences();
  TDownloaderPreferences::ReleasePreferences();
  EXPECT_TRUE(Key(kDownloaderKey)->ValueExists("ProxyServerUserName"));
  EXPECT_FALSE(Key(kDownloaderKey)->ReadBool("ProxyAuthentification"));
}

}  // namespace
}  // namespace quenor::wizard::test
