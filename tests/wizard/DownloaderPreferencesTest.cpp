// The download tools' shared preferences: the system proxy list, the protected proxy password, what Save
// writes with and without the platform program, and that an installer run from inside a product keeps
// the download tool's own settings.
#include <algorithm>
#include <functional>
#include <memory>

#include "platform/core/settings/InternetOptions.h"
#include "platform/core/settings/TRegistry.h"
#include "platform/core/text/Text.h"
#include "runtime/files/ProductLayout.h"
#include "runtime/text/StringScrambler.h"
#include "tests/wizard/WizardTestSupport.h"
#include "wizard/download/Downloader_Preferences.h"

namespace quenor::wizard::test {
namespace {

// Drives the preferences object against registry keys: a test seeds values, calls Load or Save,
// then reads the raw values back through its own registry access. The object is shared across the
// process, so teardown has to release it or its state would run into the next test. Where the
// running program sits decides how Save behaves, so tests that need another place set the module
// path before they first ask for the preferences.
class DownloaderPreferencesTest : public WizardTest {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    rt::SetModulePathForTesting("C:\\Users\\User\\Downloads\\QuenorInstaller.exe");
  }
  void TearDown() override {
    // Releasing comes first because it saves once more; that write must happen while the test's
    // module path and base environment still stand.
    TDownloaderPreferences::ReleasePreferences();
    rt::SetModulePathForTesting("");
    WizardTest::TearDown();
  }
  static void SystemProxy(bool enabled, const std::string& list) {
    win::TRegistry registry;
    // A failed ASSERT_TRUE leaves only this helper, not the test that called it.
    ASSERT_TRUE(registry.OpenKey(win::kInternetSettingsKey, true));
    registry.WriteInteger("ProxyEnable", enabled ? 1 : 0);
    registry.WriteString("ProxyServer", list);
  }
  // The key of the current user, opened (made when missing).
  static std::unique_ptr<win::TRegistry> Key(const char* key) {
    auto registry = std::make_unique<win::TRegistry>();
    // Creating the key matters to callers too: a later Load behaves differently once the key
    // exists.
    registry->OpenKey(key, true);
    return registry;
  }
  // Any readable trace of the password in the stored bytes (plain, or as UTF-16).
  static std::string ProtectedForm(const std::vector<win::BYTE>& data) {
    const std::string bytes(data.begin(), data.end());
    // The UTF-16 trace holds zero bytes, so its length of 7 is given; without it the string would
    // end after the "s". An octal escape takes at most three digits, so \0003 is a zero byte
    // followed by the character 3.
    for (const std::string& trace : {std::string("s3cr"), std::string("s\0003\000c\000r", 7)})
      if (bytes.find(trace) != std::string::npos) return trace;
    return "";
  }
  // The string getters share one signature, so a member pointer lets this helper call whichever is
  // asked for and check its result before the value is used. The port is an integer and is read
  // directly.
  static std::string Get(IDownloaderPreferences& preferences,
                         rt::HRESULT (IDownloaderPreferences::*getter)(std::string&)) {
    std::string value;
    SafeCallCheck((preferences.*getter)(value));
    return value;
  }
};

// An http entry wins wherever it stands and in either case: "ftp=other:21 HTTP=myproxy:3128" gives
// myproxy and 3128. An address without a scheme is taken as it is, and a missing or unreadable
// port becomes 80.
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
    // Fresh variables for each row, so a row that finds nothing cannot pass or fail on the
    // previous row's server and port.
    std::string server;
    std::int32_t port = 0;
    EXPECT_EQ(ParseProxyList(c.list, server, port), c.found) << c.list;
    EXPECT_EQ(server, c.server) << c.list;
    EXPECT_EQ(port, c.port) << c.list;
  }
}

TEST_F(DownloaderPreferencesTest, TheProxyComesFromTheSystemOnlyWhenTheKeyExists) {
  // The system proxy is on from the start, so the empty server below comes from the missing key
  // alone.
  SystemProxy(true, "http=myproxy:3128 ftp=other:21");
  auto preferences = TDownloaderPreferences::GetPreferences();
  EXPECT_EQ(Get(*preferences, &IDownloaderPreferences::GetProxyServer), "");  // no key yet

  // Writing just a user name creates the key. Server and port are still not stored there, so the
  // values after Load come from the system list.
  Key(kDownloaderKey)->WriteString("ProxyServerUserName", "jane");
  SafeCallCheck(preferences->Load());
  std::int32_t port = 0;
  SafeCallCheck(preferences->GetProxyServerPort(port));
  EXPECT_EQ(Get(*preferences, &IDownloaderPreferences::GetProxyServer), "myproxy");
  EXPECT_EQ(port, 3128);
  EXPECT_EQ(Get(*preferences, &IDownloaderPreferences::GetProxyServerUsername), "jane");

  // The list still names a server, so the empty result and port 0 show that the switch decides,
  // and that Load clears the earlier myproxy and 3128.
  SystemProxy(false, "myproxy:8080");  // switched off: no proxy
  SafeCallCheck(preferences->Load());
  SafeCallCheck(preferences->GetProxyServerPort(port));
  EXPECT_EQ(Get(*preferences, &IDownloaderPreferences::GetProxyServer), "");
  EXPECT_EQ(port, 0);
  EXPECT_EQ(TDownloaderPreferences::GetPreferences(), preferences);  // one per process
}

TEST_F(DownloaderPreferencesTest, ThePasswordIsStoredProtectedAndAnOlderScrambledOneTakenOver) {
  auto preferences = TDownloaderPreferences::GetPreferences();
  // The euro sign lies outside ASCII, so the round trip also checks the text encoding.
  SafeCallCheck(preferences->SetProxyServerPassword("s3cr€t pass"));
  EXPECT_EQ(Get(*preferences, &IDownloaderPreferences::GetProxyServerPassword), "s3cr€t pass");
  SafeCallCheck(preferences->Save());
  auto key = Key(kDownloaderKey);
  // An ASSERT, because the size and the bytes read next make sense only for a binary value.
  ASSERT_EQ(key->GetDataType("ProxyServerPassword"), win::TRegDataType::rdBinary);
  std::vector<win::BYTE> data(static_cast<std::size_t>(key->GetDataSize("ProxyServerPassword")));
  key->ReadBinaryData("ProxyServerPassword", data);
  // Empty data would also pass the trace check below, which returns an empty string when it finds
  // nothing.
  EXPECT_FALSE(data.empty());
  EXPECT_EQ(ProtectedForm(data), "");
  // Load replaces the password held in memory, so the next check proves that the stored form can
  // be read back.
  SafeCallCheck(preferences->Load());
  EXPECT_EQ(Get(*preferences, &IDownloaderPreferences::GetProxyServerPassword), "s3cr€t pass");

  struct Case {
    const char* name;
    std::function<void(win::TRegistry&)> stored;
    const char* password;
  } cases[] = {
      {"scrambled by the download tool", [](win::TRegistry& k) {
         // The text is turned into ANSI before scrambling, so Load has to undo both steps to give
         // the euro sign back.
         k.WriteString("ProxyServerPassword", rt::ScrambleText(win::Utf8ToAnsi("old €"), 0));
       }, "old €"},
      {"not scrambled", [](win::TRegistry& k) { k.WriteString("ProxyServerPassword", "not scrambled!"); }, ""},
      {"protected for nobody", [](win::TRegistry& k) {
         // Arbitrary bytes of the right registry type that the protection never produced: Load
         // must succeed with an empty password.
         const win::BYTE junk[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                                   25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40};
         k.WriteBinaryData("ProxyServerPassword", junk);
       }, ""},
      {"missing", [](win::TRegistry& k) { k.DeleteValue("ProxyServerPassword"); }, ""},
  };
  // The cases share one key and one preferences object. Each Save leaves a binary value behind,
  // which the next case overwrites or deletes before loading.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.stored(*key);
    SafeCallCheck(preferences->Load());
    EXPECT_EQ(Get(*preferences, &IDownloaderPreferences::GetProxyServerPassword), c.password);
    // The next Save writes what it read in the protected form.
    SafeCallCheck(preferences->Save());
    // This holds for the empty passwords too: Save writes a binary value even when there is
    // nothing to protect.
    EXPECT_EQ(key->GetDataType("ProxyServerPassword"), win::TRegDataType::rdBinary);
  }
}

TEST_F(DownloaderPreferencesTest, WithoutThePlatformProgramSaveWritesTheThreeProxyValuesOnly) {
  // An entry for another program, there to show that Save leaves it alone.
  Key(kRunKey)->WriteString(kRunValue, "\"C:\\Tool\\qdm.exe\"");
  auto preferences = TDownloaderPreferences::GetPreferences();
  // Starts as the opposite of the expected answer, so the getter must really write it.
  bool installed = true;
  SafeCallCheck(preferences->IsPlatformInstalled(installed));
  EXPECT_FALSE(installed);
  // With the platform program present, this setting makes Save delete the run entry; here the
  // entry must survive.
  SafeCallCheck(preferences->SetAutoStart(false));
  SafeCallCheck(preferences->SetProxyServerUsername("jane"));
  SafeCallCheck(preferences->SetProxyAuthentification(true));
  SafeCallCheck(preferences->Save());
  auto key = Key(kDownloaderKey);
  std::vector<std::string> names = key->GetValueNames();
  // The registry promises no order of value names, so they are sorted before the comparison.
  std::sort(names.begin(), names.end());
  // The password was never set, yet its value is among those written.
  EXPECT_EQ(names, (std::vector<std::string>{"ProxyAuthentification", "ProxyServerPassword", "ProxyServerUserName"}));
  EXPECT_TRUE(key->ReadBool("ProxyAuthentification"));
  EXPECT_EQ(Key(kRunKey)->ReadString(kRunValue), "\"C:\\Tool\\qdm.exe\"");
}

TEST_F(DownloaderPreferencesTest, AnInstallerInsideAProductKeepsTheToolsSettingsAndItsAutostart) {
  WriteFile("C:\\Program Files\\Quenor\\qzv.exe", "");
  rt::SetModulePathForTesting("C:\\Program Files\\Quenor\\Setup\\Installer\\QuenorInstaller.exe");
  {
    // The block closes this key before the preferences are first used.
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
  // Changes a proxy value only, so the tool's own settings have no reason to differ afterwards.
  SafeCallCheck(preferences->SetProxyAuthentification(true));
  SafeCallCheck(preferences->Save());
  TDownloaderPreferences::ReleasePreferences();  // program end saves again

  auto key = Key(kDownloaderKey);
  EXPECT_EQ(key->ReadString(""), "C:\\Tool\\qdm.exe");
  EXPECT_EQ(key->ReadString("LastNotificationMD5"), "0123abcd");
  EXPECT_TRUE(key->ReadBool("AutoRun"));
  EXPECT_FALSE(key->ReadBool("ShowNotifications"));
  EXPECT_EQ(key->ReadInteger("CheckInterval"), 7);
  // Shows that Save did write, so the kept values above are not just the result of a skipped save.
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
  // The path contains blanks, so the run entry needs quotes, while the tool's own key holds the
  // bare path.
  EXPECT_EQ(Key(kRunKey)->ReadString(kRunValue), "\"" + program + "\"");
  EXPECT_EQ(Key(kDownloaderKey)->ReadString(""), program);
  SafeCallCheck(preferences->SetAutoStart(false));
  SafeCallCheck(preferences->Save());
  // Switching off removes the value instead of leaving it empty.
  EXPECT_FALSE(Key(kRunKey)->ValueExists(kRunValue));
}

TEST_F(DownloaderPreferencesTest, ProgramEndWritesTheProxyValuesEvenUnchanged) {
  TDownloaderPreferences::GetPreferences();
  TDownloaderPreferences::ReleasePreferences();
  // Key creates a missing key, so it is the value's presence that proves the write.
  EXPECT_TRUE(Key(kDownloaderKey)->ValueExists("ProxyServerUserName"));
  EXPECT_FALSE(Key(kDownloaderKey)->ReadBool("ProxyAuthentification"));
}

}  // namespace
}  // namespace quenor::wizard::test
