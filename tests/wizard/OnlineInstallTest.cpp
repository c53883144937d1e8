// The demo product made with --online, installed in this process through the main window: the features
// page asks for an account over the dimmed window, the engine signs in at the registry, the packages come
// from the vault with the download's speed shown on the way, and the installation ends on the theme choice.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <thread>

#include "controls/basic/edits/XPEdits.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "controls/basic/simple/XPLabels.h"
#include "engine/installation/WizardServices.h"
#include "engine/shared/InstallerHelpers.h"
#include "engine/locators/VaultInstance.h"
#include "platform/app/EventLoop.h"
#include "platform/core/settings/InternetOptions.h"
#include "platform/core/settings/TRegistry.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/TScreen.h"
#include "tests/support/TinyProxy.h"
#include "tests/webservices/LoopbackProxy.h"
#include "tests/wizard/ChoicePagesSupport.h"
#include "tests/wizard/OnlineProduct.h"
#include "tests/wizard/WizardTestSupport.h"
#include "vault/client/ReleaseClient.h"
#include "wizard/download/Downloader_Preferences.h"
#include "wizard/download/ProxyLoginSetup.h"
#include "wizard/forms/Form_ProxyLogin.h"
#include "wizard/forms/InstallerWizardServices.h"
#include "wizard/mainwindow/InstallerForm.h"
#include "wizard/mainwindow/InstallerFormControls.h"
#include "wizard/pages/PageFrames.h"
#include "wizard/pages/PageRegistration.h"
#include "wizard/pages/TextPageFrame.h"
#include "wizard/pages/WizardPage.h"
#include "wizard/signin/Form_SignIn.h"
#include "wizard/utils/VeilWindow.h"

namespace quenor::wizard::test {
namespace {

using ::testing::Contains;
using ::testing::ContainsRegex;

class OnlineInstallTest : public WizardTest {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    RegisterInstallerPages();
    quenor::vault::StartVaultClient();
    engine::SetWizardServices(&services_);
    OnlineProduct().Paced().Reset();
  }
  void TearDown() override {
    if (proxied_) {
      RemoveProxyLogin();
      TProxyLoginForm::SetShowHook(nullptr);
      TDownloaderPreferences::ReleasePreferences();
      proxy_.reset();
    }
    OnlineProduct().Paced().Open();
    form_.reset();
    engine::SetWizardServices(nullptr);
    engine::SetReleaserVaultConnector(nullptr);
    WizardTest::TearDown();
  }
  TInstallerForm& Start(const std::vector<std::string>& Switches = {}) {
    form_.reset();
    std::vector<std::string> arguments{"-RunAsInvoker", "-DebugSetup:" + OnlineProduct().Setup()};
    arguments.insert(arguments.end(), Switches.begin(), Switches.end());
    form_ = std::make_unique<TInstallerForm>(TInstallerStart{arguments, "QuenorInstaller", false, true});
    services_.SetParentWindow(form_.get());
    form_->FormCreate();
    form_->StartWizard();
    form_->UpdateControls();
    form_->Show();
    return *form_;
  }
  // Runs the loop, the clock moving on in small steps while nothing is due, until done holds.
  bool Await(const std::function<bool()>& done) {
    for (int round = 0; round < 30000; ++round) {
      app::EventLoop::ProcessMessages();
      if (done()) return true;
      clock.Advance(10);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  // Tinyproxy on the loopback, demanding ann's password, named by the Internet options; its prompt shows the
  // dialog to the hook. False when tinyproxy is missing.
  bool BehindAProxy() {
    if (!quenor::test::TinyProxy::Installed()) return false;
    proxy_ = std::make_unique<quenor::test::TinyProxy>("ann", "pr0xy-pass");
    EXPECT_TRUE(proxy_->Running());
    UseProxy(proxy_->Address());
    return true;
  }
  // The proxy at Address named by the Internet options; its prompt shows the dialog to the hook.
  void UseProxy(const std::string& Address) {
    win::TRegistry registry;
    EXPECT_TRUE(registry.OpenKey(win::kInternetSettingsKey, true));
    registry.WriteInteger("ProxyEnable", 1);
    registry.WriteString("ProxyServer", Address);
    InstallProxyLogin();
    proxied_ = true;
  }
  // Signs in through the proxy, answering its prompt with ann's password (stored then); ChangePassword
  // makes the proxy take another; the install's downloads meet its prompt, which is cancelled.
  void CancelDuringTheDownloads(const std::string& Proxy, const std::function<void()>& ChangePassword);
  // Next on the welcome page, the licence agreed to, Next, and ann's account in the sign-in dialog.
  void AgreeAndSignIn(TInstallerForm& form) {
    form.Controls().Button_Next->Click();
    ASSERT_EQ(PageIndex(), 1);
    dynamic_cast<TPageFrame_Text&>(*Frame()).Radio_Agree->SetChecked(true);
    form.UpdateControls();  // the status timer's next tick
    WhenShown<TSignInForm>([](TSignInForm& dialog) {
      dialog.Edit_UserName.SetText("ann@example.com");
      dialog.Edit_Password.SetText("s3cret");
      dialog.Button_Login.Click();
    });
    form.Controls().Button_Next->Click();
  }
  int PageIndex() const { return form_->Page() ? form_->Page()->PageIndex() : -1; }
  TPageFrame_Abstract* Frame() const {
    auto* page = dynamic_cast<TWizardPageAbstract*>(form_->Page());
    return page ? page->Frame() : nullptr;
  }
  // The action runs inside the modal loop of the first form of class T to show.
  template <class T>
  static void WhenShown(std::function<void(T&)> action) {
    app::EventLoop::Queue([action] {
      for (int i = 0; i < vcl::Screen().FormCount(); ++i)
        if (auto* form = dynamic_cast<T*>(vcl::Screen().Forms(i)); form && form->Visible()) return action(*form);
      WhenShown<T>(action);
    });
  }
  // Whether a veil covers the control.
  static bool Veiled(const vcl::TControl& control) {
    for (int i = 0; i < vcl::Screen().FormCount(); ++i)
      if (auto* veil = dynamic_cast<TVeilWindow*>(vcl::Screen().Forms(i));
          veil && veil->Visible() && veil->ControlToVeil() == &control)
        return true;
    return false;
  }
  std::string DownloadText() const {
    auto* frame = dynamic_cast<TPageFrame_Install*>(Frame());
    return frame ? frame->Label_DownloadSubStatus->Caption() : std::string();
  }

  TInstallerWizardServices services_;
  std::unique_ptr<TInstallerForm> form_;
  std::unique_ptr<quenor::test::TinyProxy> proxy_;
  bool proxied_ = false;
};

void OnlineInstallTest::CancelDuringTheDownloads(const std::string& Proxy, const std::function<void()>& ChangePassword) {
  TRecordingDialogs dialogs;
  dialogs.Answer = false;  // a retry question, should one come, ends the run
  SetPageDialogs(&dialogs);
  struct TRestore {
    ~TRestore() { SetPageDialogs(nullptr); }
  } restore;
  int asked = 0;
  bool cancel = false;
  TProxyLoginForm::SetShowHook([&](TProxyLoginForm& prompt) {
    ++asked;
    app::EventLoop::Queue([&prompt, cancel] {
      if (cancel) return prompt.Button_Cancel.Click();
      prompt.Edit_UserName.SetText("ann");
      prompt.Edit_Password.SetText("pr0xy-pass");
      prompt.Button_OK.Click();
    });
  });
  auto& product = OnlineProduct();
  product.Paced().Open();
  auto& form = Start();
  auto& c = form.Controls();
  AgreeAndSignIn(form);
  ASSERT_EQ(PageIndex(), 3);
  ASSERT_EQ(asked, 1);

  ChangePassword();
  asked = 0;
  cancel = true;
  const auto filesAsked = [&product] {
    const auto requests = product.Vault.Server.Requests();
    return std::count_if(requests.begin(), requests.end(), [](const auto& r) { return r.Path.starts_with("/files/"); });
  };
  const auto filesBefore = filesAsked();
  for (int expected : {5, 5, 6, 7}) {
    c.Button_Next->Click();
    ASSERT_EQ(PageIndex(), expected);
  }
  ASSERT_TRUE(Await([] { return vcl::Application().Terminated(); }));
  app::EventLoop::Run();  // takes the end of the run back
  EXPECT_EQ(asked, 1);
  EXPECT_THAT(dialogs.Asked, ::testing::ElementsAre("The sign-in to the proxy server " + Proxy +
                                                    " was cancelled. The installation stops; start the installer "
                                                    "again to sign in to the proxy server."));
  EXPECT_NE(form.Data()->ExitCode(), 0);
  EXPECT_FALSE(std::filesystem::exists(Host("C:\\Program Files\\Quenor Studio\\QuenorStudio.exe")));
  // The proxy let no file through.
  EXPECT_EQ(filesAsked(), filesBefore);
}

TEST_F(OnlineInstallTest, SignsInOnTheFeaturesPageAndInstallsFromTheVault) {
  auto& product = OnlineProduct();
  auto& form = Start();
  auto& c = form.Controls();
  ASSERT_EQ(PageIndex(), 0);
  c.Button_Next->Click();
  ASSERT_EQ(PageIndex(), 1);
  dynamic_cast<TPageFrame_Text&>(*Frame()).Radio_Agree->SetChecked(true);
  form.UpdateControls();  // the status timer's next tick

  // The features page needs the account first.
  bool dimmed = false;
  WhenShown<TSignInForm>([&](TSignInForm& dialog) {
    dimmed = Veiled(form);
    dialog.Edit_UserName.SetText(" ann@example.com ");
    dialog.Edit_Password.SetText("s3cret");
    dialog.Button_Login.Click();
  });
  c.Button_Next->Click();
  ASSERT_EQ(PageIndex(), 3);
  EXPECT_TRUE(dimmed);
  EXPECT_TRUE(form.Data()->InstallManager().SignedIn());
  const auto logins = product.Registry.Requests("Login");
  ASSERT_FALSE(logins.empty());
  EXPECT_THAT(logins.back(), ContainsRegex("ann@example.com</"));

  for (int expected : {5, 5, 6, 7}) {  // destination, improvement, ready, install
    c.Button_Next->Click();
    ASSERT_EQ(PageIndex(), expected);
  }
  const std::int64_t total = form.Data()->InstallManager().GetTotalDownloadSize();
  ASSERT_GT(total, 0);
  // Mid-download: once time has passed between two parts, the speed and what remains are shown.
  // The server counts a part on its own thread, possibly after the client has shown it.
  ASSERT_TRUE(Await([&] {
    return DownloadText().find("remaining") != std::string::npos && product.Paced().PartsSent() >= 1;
  }));
  EXPECT_EQ(product.Paced().PartsSent(), 1);
  clock.Advance(2000);
  product.Paced().Release();
  ASSERT_TRUE(Await([&] { return DownloadText().find("unknown") == std::string::npos; })) << DownloadText();
  EXPECT_THAT(DownloadText(),
              ContainsRegex("^[0-9.]+ [A-Za-z]+/s, [0-9.]+ [A-Za-z]+ remaining, estimated download time .+$"));
  product.Paced().Open();

  ASSERT_TRUE(Await([&] { return PageIndex() > 7 || !form.Visible(); }));
  EXPECT_EQ(PageIndex(), 8);
  EXPECT_TRUE(std::filesystem::exists(Host("C:\\Program Files\\Quenor Studio\\QuenorStudio.exe")));
  for (const auto& line : Logged()) EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
  // Every byte that arrived counts, also those after the client's last whole step of a package.
  EXPECT_THAT(Logged(), Contains("Total downloaded: " + engine::FormatByteSize(total)));
}

// Behind a proxy that demands a password (tinyproxy on the loopback, named by the Internet options): the
// first call asks for it once, and every later call and download goes through with it.
TEST_F(OnlineInstallTest, BehindAProxyThatDemandsAPasswordItIsAskedOnceAndTheInstallSucceeds) {
  if (!BehindAProxy()) GTEST_SKIP() << quenor::test::TinyProxy::kProgram << " is missing: run scripts/install-deps.sh";
  const quenor::test::TinyProxy& proxy = *proxy_;
  int asked = 0;
  TProxyLoginForm::SetShowHook([&asked](TProxyLoginForm& dialog) {
    ++asked;
    app::EventLoop::Queue([&dialog] {
      dialog.Edit_UserName.SetText("ann");
      dialog.Edit_Password.SetText("pr0xy-pass");
      dialog.Button_OK.Click();
    });
  });
  auto& product = OnlineProduct();
  product.Paced().Open();
  const std::size_t loginsBefore = product.Registry.Requests("Login").size();
  auto& form = Start();
  auto& c = form.Controls();
  AgreeAndSignIn(form);
  ASSERT_EQ(PageIndex(), 3) << proxy.Log();
  for (int expected : {5, 5, 6, 7}) {
    c.Button_Next->Click();
    ASSERT_EQ(PageIndex(), expected);
  }
  ASSERT_TRUE(Await([&] { return PageIndex() > 7 || !form.Visible(); }));
  EXPECT_EQ(PageIndex(), 8);
  EXPECT_TRUE(std::filesystem::exists(Host("C:\\Program Files\\Quenor Studio\\QuenorStudio.exe")));
  EXPECT_EQ(asked, 1);
  EXPECT_GT(product.Registry.Requests("Login").size(), loginsBefore);
  // The calls and the downloads went through the proxy.
  const std::string log = proxy.Log();
  EXPECT_NE(log.find("POST " + product.Registry.Url()), std::string::npos) << log;
  EXPECT_NE(log.find("GET " + product.Vault.Server.Url("/files/")), std::string::npos) << log;
  for (const auto& line : Logged()) EXPECT_EQ(line.find("pr0xy-pass"), std::string::npos) << line;
}

// Cancel at the proxy's prompt ends the sign-in, whichever of its calls met the proxy first: the sign-in
// dialog's question to the portal, or the engine's sign-in with a session given on the command line (no
// dialog). Nothing asks again, no retry is offered, and one message says what happened.
TEST_F(OnlineInstallTest, CancelAtTheProxysPromptEndsTheSignInWithOneMessage) {
  if (!BehindAProxy()) GTEST_SKIP() << quenor::test::TinyProxy::kProgram << " is missing: run scripts/install-deps.sh";
  TRecordingDialogs dialogs;
  SetPageDialogs(&dialogs);
  struct TRestore {
    ~TRestore() { SetPageDialogs(nullptr); }
  } restore;
  int asked = 0;
  TProxyLoginForm::SetShowHook([&asked](TProxyLoginForm& prompt) {
    ++asked;
    app::EventLoop::Queue([&prompt] { prompt.Button_Cancel.Click(); });
  });
  struct TCase {
    const char* Name;
    std::vector<std::string> Switches;
    bool Dialog;  // whether the sign-in dialog shows
  };
  const std::size_t loginsBefore = OnlineProduct().Registry.Requests("Login").size();
  for (const TCase& signIn : {TCase{"the sign-in dialog's call", {}, true},
                              TCase{"the engine's call", {"-SessionID:S-1"}, false}}) {
    SCOPED_TRACE(signIn.Name);
    asked = 0;
    dialogs.Asked.clear();
    auto& form = Start(signIn.Switches);
    auto& c = form.Controls();
    c.Button_Next->Click();
    ASSERT_EQ(PageIndex(), 1) << signIn.Name;
    dynamic_cast<TPageFrame_Text&>(*Frame()).Radio_Agree->SetChecked(true);
    form.UpdateControls();
    if (signIn.Dialog)
      WhenShown<TSignInForm>([](TSignInForm& dialog) {
        dialog.Edit_UserName.SetText("ann@example.com");
        dialog.Edit_Password.SetText("s3cret");
        dialog.Button_Login.Click();
      });
    c.Button_Next->Click();
    EXPECT_EQ(PageIndex(), 1);
    EXPECT_FALSE(form.Data()->InstallManager().SignedIn());
    EXPECT_EQ(asked, 1);
    EXPECT_THAT(dialogs.Asked, ::testing::ElementsAre("The sign-in to the proxy server " + proxy_->Address() +
                                                      " was cancelled. Click Next to sign in again."));
  }
  EXPECT_EQ(OnlineProduct().Registry.Requests("Login").size(), loginsBefore);
}

// The proxy's password changes after the sign-in: the downloads meet the proxy's refusal of the kept one
// and the prompt asks again. Cancel there ends every download with one message that says what happens
// next; nothing asks again or offers a retry, and the run ends without installing.
TEST_F(OnlineInstallTest, CancelAtTheProxysPromptDuringTheDownloadsEndsThemWithOneMessage) {
  if (!BehindAProxy()) GTEST_SKIP() << quenor::test::TinyProxy::kProgram << " is missing: run scripts/install-deps.sh";
  CancelDuringTheDownloads(proxy_->Address(), [this] { proxy_->ChangePassword("n3w-pass"); });
}

// The same behind a proxy that refuses a wrong password with 407, as most do, and changes it when the first
// file is asked for, after the vault named it: the file's own request meets the prompt.
TEST_F(OnlineInstallTest, CancelAtThePromptOfAProxyThatRefusesWith407EndsTheDownloads) {
  ws::test::LoopbackProxy proxy("ann", "pr0xy-pass");
  UseProxy(proxy.Address());
  CancelDuringTheDownloads(proxy.Address(), [&] { proxy.ChangePasswordAt(OnlineProduct().Vault.Server.Url("/files/"), "n3w-pass"); });
  EXPECT_GT(proxy.Refused(), 0);
}

TEST_F(OnlineInstallTest, ACancelledSignInRefusesTheFeaturesPage) {
  auto& form = Start();
  auto& c = form.Controls();
  c.Button_Next->Click();
  dynamic_cast<TPageFrame_Text&>(*Frame()).Radio_Agree->SetChecked(true);
  form.UpdateControls();  // the status timer's next tick
  WhenShown<TSignInForm>([](TSignInForm& dialog) { dialog.Button_Cancel.Click(); });
  c.Button_Next->Click();
  EXPECT_EQ(PageIndex(), 1);
  EXPECT_FALSE(form.Data()->InstallManager().SignedIn());
  EXPECT_THAT(Logged(), ::testing::Contains("SignIn: False"));
}

}  // namespace
}  // namespace quenor::wizard::test
