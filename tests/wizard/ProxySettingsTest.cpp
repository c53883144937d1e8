// The advanced-settings dialog over a window: what it shows of the system proxy, and what OK keeps and
// Cancel, Escape and the window system's close (Alt+F4) do not.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/app/EventLoop.h"
#include "platform/core/settings/InternetOptions.h"
#include "platform/core/settings/TRegistry.h"
#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/desktop/Messages.h"
#include "platform/vcl/forms/FormInput.h"
#include "runtime/files/ProductLayout.h"
#include "tests/wizard/WizardTestSupport.h"
#include "wizard/download/Downloader_Preferences.h"
#include "wizard/forms/Form_WelcomeSettings.h"

namespace quenor::wizard::test {
namespace {

using TSettingsStep = std::function<void(TWelcomeSettingsForm&)>;

// Opens the advanced-settings dialog over a real owner window and compares the registry before and
// after it. Pose writes the system proxy and, if asked, the download tool's key; Run installs the
// steps as a show hook and blocks until the dialog closes; ToolValues then lists what the tool's
// key holds. The order matters: the registry must be posed before Run, since the dialog shows what
// it finds there. TearDown clears the hook and releases the preferences, so that neither carries
// over to the next test.
class ProxySettingsTest : public WizardTest {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    rt::SetModulePathForTesting("C:\\Users\\User\\Downloads\\QuenorInstaller.exe");
    owner_.SetBounds(100, 100, 800, 570);
    owner_.Show();
  }
  void TearDown() override {
    TWelcomeSettingsForm::SetShowHook(nullptr);
    TDownloaderPreferences::ReleasePreferences();
    rt::SetModulePathForTesting("");
    WizardTest::TearDown();
  }
  static void Pose(const char* systemProxy, bool toolKey) {
    win::TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(win::kInternetSettingsKey, true));
    registry.WriteInteger("ProxyEnable", 1);
    registry.WriteString("ProxyServer", systemProxy);
    // Without the tool's key the dialog treats the proxy as not set up, even though the system
    // proxy above is enabled.
    if (!toolKey) return;
    win::TRegistry tool;
    ASSERT_TRUE(tool.OpenKey(kDownloaderKey, true));
    tool.WriteString("ProxyServerUserName", "jane");
  }
  // The names and values under the download tool's key, and whether the Run key holds anything.
  static std::vector<std::string> ToolValues() {
    // A missing key gives an empty list. The password is listed by its size alone, as in
    // "ProxyServerPassword=0 bytes", and the flag as a number.
    std::vector<std::string> values;
    win::TRegistry registry(win::KEY_READ);
    if (!registry.OpenKeyReadOnly(kDownloaderKey)) return values;
    for (const std::string& name : registry.GetValueNames())
      values.push_back(name + "=" + (name == "ProxyAuthentification" ? std::to_string(registry.ReadInteger(name))
                                     : name == "ProxyServerPassword"   ? std::to_string(registry.GetDataSize(name)) + " bytes"
                                                                       : registry.ReadString(name)));
    // Sorted so that comparisons do not depend on the order in which the registry gives the names.
    std::sort(values.begin(), values.end());
    return values;
  }
  // Runs the steps one after another inside the dialog's modal loop; answers the dialog's result.
  bool Run(std::vector<TSettingsStep> steps) {
    TWelcomeSettingsForm::SetShowHook([this, steps](TWelcomeSettingsForm& form) { Next(form, steps, 0); });
    return ShowProxySettings(owner_, "Quenor Studio");
  }
  // The next step is queued only after this one has run. A step that closes the dialog must be the
  // last, since the form is held by reference.
  void Next(TWelcomeSettingsForm& form, std::vector<TSettingsStep> steps, std::size_t index) {
    if (index == steps.size()) return;
    app::EventLoop::Queue([this, &form, steps, index] {
      steps[index](form);
      Next(form, steps, index + 1);
    });
  }
  static void Key(TWelcomeSettingsForm& form, vcl::WORD key) {
    vcl::detail::DispatchKey(form, vcl::WM_KEYDOWN, key);
    vcl::detail::DispatchKey(form, vcl::WM_KEYUP, key);
  }

  vcl::TForm owner_;
};

// The system proxy is a list by protocol, and only its http entry, myproxy:3128, is expected in
// the text.
TEST_F(ProxySettingsTest, TheSystemProxyIsShownAndOkKeepsOnlyTheProxyValues) {
  Pose("http=myproxy:3128 ftp=other:21", true);
  // A foreign value under the Run key shows that OK neither removes it nor adds one beside it.
  win::TRegistry run;
  ASSERT_TRUE(run.OpenKey(kRunKey, true));
  run.WriteString("Other", "other.exe");
  const bool ok = Run({
      [](TWelcomeSettingsForm& form) {
        EXPECT_NE(form.Label_ProxyServerDetails.Caption().find("You're using HTTP proxy server at myproxy:3128"),
                  std::string::npos);
        EXPECT_EQ(form.Label_ProxyServerDetails.Caption().find("Quenor Studio, Quenor Installer and Quenor Download "
                                                               "Manager can use HTTP proxy settings"),
                  0u);
        EXPECT_TRUE(form.CheckBox_BasicAuthetification.Enabled());
        EXPECT_FALSE(form.CheckBox_BasicAuthetification.Checked());
        // The box starts unchecked, so this click turns it on and OK saves
        // ProxyAuthentification=1. No password was typed, yet its value is written, with 0 bytes.
        form.CheckBox_BasicAuthetification.Click();
        form.Button_OK.Click();
      },
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(ToolValues(), (std::vector<std::string>{"ProxyAuthentification=1", "ProxyServerPassword=0 bytes",
                                                    "ProxyServerUserName=jane"}));
  win::TRegistry check(win::KEY_READ);
  ASSERT_TRUE(check.OpenKeyReadOnly(kRunKey));
  EXPECT_EQ(check.GetValueNames(), std::vector<std::string>{"Other"});
}

TEST_F(ProxySettingsTest, CancelEscapeAndTheWindowSystemsCloseKeepNothing) {
  struct TCase {
    const char* Name;
    TSettingsStep Leave;
  };
  const TCase cases[] = {
      {"Cancel", [](TWelcomeSettingsForm& form) { form.Button_Cancel.Click(); }},
      {"Escape", [](TWelcomeSettingsForm& form) { Key(form, vcl::VK_ESCAPE); }},
      {"the window system's close (Alt+F4)", [](TWelcomeSettingsForm& form) { form.Close(); }},
  };
  // An address without a port is shown with port 80, as "myproxy:80".
  Pose("myproxy", true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Taken anew for each way of leaving, so that a case which did save something fails under its
    // own name.
    const std::vector<std::string> before = ToolValues();
    EXPECT_FALSE(Run({[](TWelcomeSettingsForm& form) {
                        EXPECT_NE(form.Label_ProxyServerDetails.Caption().find("at myproxy:80"), std::string::npos);
                        // Changes the box first, so that there is something to lose when the
                        // dialog is left.
                        form.CheckBox_BasicAuthetification.Click();
                        EXPECT_TRUE(form.CheckBox_BasicAuthetification.Checked());
                      },
                      c.Leave}));
    EXPECT_EQ(ToolValues(), before);
  }
}

TEST_F(ProxySettingsTest, WithoutTheToolsKeyNoProxyIsShownAndTheBoxIsOff) {
  Pose("http=myproxy:3128", false);
  EXPECT_TRUE(Run({[](TWelcomeSettingsForm& form) {
    EXPECT_NE(form.Label_ProxyServerDetails.Caption().find("\r\n\r\nCurrently, you don't have a proxy set up."),
              std::string::npos);
    EXPECT_FALSE(form.CheckBox_BasicAuthetification.Enabled());
    // Enter acts as OK here, which is why Run is expected to answer true.
    Key(form, vcl::VK_RETURN);
  }}));
  // OK saves, which makes the key.
  EXPECT_EQ(ToolValues(), (std::vector<std::string>{"ProxyAuthentification=0", "ProxyServerPassword=0 bytes",
                                                    "ProxyServerUserName="}));
}

}  // namespace
}  // namespace quenor::wizard::test
