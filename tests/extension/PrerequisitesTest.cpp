/*
 * Tests the check that decides whether this Windows can take the product. A test poses a Windows
 * version, puts a fake wmic.exe with fixed output in its system folder, and calls
 * CheckPrerequisites. The outcome is then read from four places: the return value, the installer's
 * record of what was shown and logged, the links passed to the fake xdg-open, and the TLS values
 * in the registry. The fakes must exist before the call, since they are looked up as programs.
 */
#include <gtest/gtest.h>

#include "platform/core/settings/TRegistry.h"
#include "tests/extension/ExtensionTestSupport.h"
#include "tests/support/FakeProgram.h"

namespace quenor::extension {
namespace {

using test::FakeProgram;

constexpr const char* kWbem = "C:\\Windows\\System32\\wbem";
constexpr const char* kInternetSettings = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
constexpr const char* kTooOld = "Error: This application requires Windows 7 SP1 or Windows Server 2008 R2 SP1 or higher.";

class PrerequisitesTest : public test::ExtensionTest {
 protected:
  void SetUp() override {
    test::ExtensionTest::SetUp();
    // Takes the place of the desktop's link opener, so that a link meant for the browser is
    // recorded as a call.
    opener_ = std::make_unique<FakeProgram>("xdg-open");
  }
  // -1 when the value is missing.
  static int ReadDword(win::HKEY root, const std::string& key, const char* name) {
    win::TRegistry registry(win::KEY_READ);
    registry.SetRootKey(root);
    if (!registry.OpenKeyReadOnly(key) || !registry.ValueExists(name)) return -1;
    return registry.ReadInteger(name);
  }
  // Under DisabledByDefault 0 means that the protocol is offered by default; -1 here means that
  // the check wrote nothing.
  static int TlsValue(const char* protocol) {
    return ReadDword(win::HKEY_LOCAL_MACHINE,
                     std::string("SYSTEM\\CurrentControlSet\\Control\\SecurityProviders\\SCHANNEL\\Protocols\\") +
                         protocol + "\\Client",
                     "DisabledByDefault");
  }
  std::vector<std::string> Opened() const { return Flatten(opener_->Calls()); }
  static std::vector<std::string> Flatten(const std::vector<std::vector<std::string>>& calls) {
    std::vector<std::string> result;
    // Keeps the first argument of a call, which is the link. A call without arguments becomes an
    // empty string, so the number of calls is still right.
    for (const auto& call : calls) result.push_back(call.empty() ? "" : call[0]);
    return result;
  }

  // Made once the test's machine exists.
  std::unique_ptr<FakeProgram> opener_;
};

TEST_F(PrerequisitesTest, VersionsWithoutHotfixChecks) {
  struct Case {
    const char* version;
    int servicePack;
    bool result;
  };
  // Version 6.1 is refused without a service pack and accepted with the second one. The row "10.0"
  // guards against comparing versions as text, where it would sort before "6.1". Versions 6.1 with
  // service pack 1 and 6.3 need hotfixes and have tests of their own.
  const Case cases[] = {{"6.0", 2, false}, {"6.1", 0, false}, {"6.1", 2, true}, {"6.2", 0, true}, {"10.0", 0, true}};
  // The list holds nothing but its heading, so any hotfix looked for would be missing; the empty
  // call record below proves that none was.
  FakeProgram wmic("wmic.exe", 0, "HotFixID\r\n", kWbem);
  for (const auto& c : cases) {
    installer_->shown.clear();
    PoseWindows(c.version, c.servicePack);
    EXPECT_EQ(extension_->CheckPrerequisites(), c.result) << c.version;
    EXPECT_EQ(installer_->shown, c.result ? std::vector<std::string>{} : std::vector<std::string>{kTooOld});
  }
  EXPECT_TRUE(wmic.Calls().empty());
  EXPECT_EQ(TlsValue("TLS 1.2"), -1);
}

TEST_F(PrerequisitesTest, Windows7SP1WithBothHotfixesSwitchesTlsOn) {
  PoseWindows("6.1", 1);
  {
    win::TRegistry registry;
    registry.SetRootKey(win::HKEY_LOCAL_MACHINE);
    registry.OpenKey(kInternetSettings, true);
    // This bit must survive. 2688 is 2048 + 512 + 128 and does not contain 32, so the machine's
    // value has to become 2720, while the user's value, absent before, becomes plain 2688.
    registry.WriteInteger("SecureProtocols", 0x20);  // a protocol the machine's policy keeps on
  }
  // The output is deliberately untidy: doubled carriage returns, blanks on both sides and one name
  // in lower case. Lines must be trimmed and compared without regard to case.
  FakeProgram wmic("wmic.exe", 0, "HotFixID  \r\r\n KB2670838  \r\r\nkb3140245\r\r\n", kWbem);
  EXPECT_TRUE(extension_->CheckPrerequisites());
  // The tool runs once per hotfix, which is also why the message is shown and hidden twice.
  ASSERT_EQ(wmic.Calls().size(), 2u);
  EXPECT_EQ(wmic.Calls()[0], (std::vector<std::string>{"qfe", "get", "hotfixid"}));
  EXPECT_EQ(installer_->shown, (std::vector<std::string>{"Message: Checking for prerequisites...", "HideMessage",
                                                         "Message: Checking for prerequisites...", "HideMessage"}));
  EXPECT_TRUE(installer_->Logged("Required hotfix KB2670838 is installed."));
  EXPECT_TRUE(installer_->Logged("Windows 7 SP1 or Windows Server 2008 R2 SP1 detected. Checking registry entries..."));
  EXPECT_EQ(TlsValue("TLS 1.1"), 0);
  EXPECT_EQ(TlsValue("TLS 1.2"), 0);
  EXPECT_EQ(ReadDword(win::HKEY_LOCAL_MACHINE, kInternetSettings, "SecureProtocols"), 2688 | 0x20);
  EXPECT_EQ(ReadDword(win::HKEY_CURRENT_USER, kInternetSettings, "SecureProtocols"), 2688);
  EXPECT_TRUE(Opened().empty());
}

TEST_F(PrerequisitesTest, Windows7SP1MissingHotfixes) {
  PoseWindows("6.1", 1);
  struct Case {
    const char* output;
    const char* missing;
    std::size_t runs;
  };
  // KB2670838 is looked for first. If it is missing the check stops after one run; if it is there,
  // a second run looks for KB3140245.
  const Case cases[] = {{"KB3140245\r\n", "2670838", 1}, {"KB2670838\r\n", "3140245", 2}};
  for (const auto& c : cases) {
    FakeProgram wmic("wmic.exe", 0, c.output, kWbem);
    installer_->shown.clear();
    EXPECT_FALSE(extension_->CheckPrerequisites());
    EXPECT_EQ(wmic.Calls().size(), c.runs);
    EXPECT_EQ(installer_->shown.back(), std::string("Error: This application requires Windows hotfix KB") + c.missing +
                                            ".\r\nPlease install it using Windows Update or using link opened in browser.");
    EXPECT_EQ(Opened().back(), std::string("https://support.microsoft.com/en-us/kb/") + c.missing);
    // The TLS values are written only when both hotfixes are found, so a refused machine stays
    // unchanged.
    EXPECT_EQ(TlsValue("TLS 1.1"), -1);
    // The call record is a file beside the fake tool. It is removed so that the next pass does not
    // count this pass's run as well.
    std::filesystem::remove(Host("C:\\Windows\\System32\\wbem\\wmic.exe.calls"));
  }
}

TEST_F(PrerequisitesTest, Windows7SP1ToolMissingOrFailing) {
  PoseWindows("6.1", 1);
  // No fake tool exists yet. An absent tool counts as a missing hotfix and refuses the machine,
  // whereas the failing tool further down lets it through.
  EXPECT_FALSE(extension_->CheckPrerequisites());
  EXPECT_TRUE(installer_->Logged("wmic.exe not found"));
  EXPECT_TRUE(installer_->Logged("Required hotfix KB2670838 is missing."));

  // A tool that fails does not block the installation.
  FakeProgram wmic("wmic.exe", 1, "ERROR:\r\n", kWbem);
  EXPECT_TRUE(extension_->CheckPrerequisites());
  EXPECT_TRUE(installer_->Logged("wmic.exe returned error code 1"));
  EXPECT_EQ(TlsValue("TLS 1.2"), 0);
}

TEST_F(PrerequisitesTest, AToolThatNeverEndsFailsTheCheck) {
  PoseWindows("6.1", 1);
  {
    win::TRegistry registry;
    registry.SetRootKey(win::HKEY_LOCAL_MACHINE);
    registry.OpenKey(kExtensionSettingsKey, true);
    // Shortens the wait so that it ends long before the tool's delay of 30 seconds.
    registry.WriteInteger(kHotfixListTimeoutValue, 200);
  }
  FakeProgram wmic("wmic.exe", 0, "KB2670838\r\n", kWbem);
  wmic.SetDelaySeconds(30);
  EXPECT_FALSE(extension_->CheckPrerequisites());
  EXPECT_EQ(installer_->shown.back(), "Error: Process is still active");
  // The entry just before the error: the waiting message is taken down even though the wait ended
  // with an exception.
  EXPECT_EQ(installer_->shown[installer_->shown.size() - 2], "HideMessage");
  EXPECT_TRUE(installer_->LoggedStarting("TQuenorStudioExt.CheckPrerequisites|Exception|<clRed>Process is still active"));
}

TEST_F(PrerequisitesTest, Windows81MissingHotfixAsksWhetherToGoOn) {
  PoseWindows("6.3");
  FakeProgram wmic("wmic.exe", 0, "KB1111111\r\n", kWbem);
  for (bool answer : {true, false}) {
    // One answer per pass, used up by one question. The result of the check is the answer itself.
    installer_->answers = {answer};
    EXPECT_EQ(extension_->CheckPrerequisites(), answer);
    EXPECT_EQ(installer_->shown.back(),
              "Query: This application requires Windows hotfix KB2919355.\r\nPlease install it using Windows Update or "
              "using link opened in browser.\r\n\r\nDo you want to continue (not recommended)?");
  }
  // The link is opened in both passes, whatever the answer was.
  EXPECT_EQ(Opened(), (std::vector<std::string>{"https://support.microsoft.com/en-us/kb/2919355",
                                                "https://support.microsoft.com/en-us/kb/2919355"}));
  FakeProgram present("wmic.exe", 0, "KB2919355\r\n", kWbem);
  installer_->shown.clear();
  // The answer queue is empty by now and would give No, so a result of true also shows that no
  // question decided it.
  EXPECT_TRUE(extension_->CheckPrerequisites());
  EXPECT_TRUE(installer_->Logged("Required hotfix KB2919355 is installed."));
}

}  // namespace
}  // namespace quenor::extension
