// The proxy login dialog and the program's answer to a proxy's demand: the stored credentials first,
// without a question; then the dialog, whose answer is stored with the password protected; nobody asked
// in a run without a window. The dialog's pictures at 96 and 192 pixels per inch.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "controls/basic/edits/XPEdits.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/app/EventLoop.h"
#include "platform/core/settings/TRegistry.h"
#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/desktop/Messages.h"
#include "platform/vcl/forms/FormInput.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/formats/TPngImage.h"
#include "runtime/files/ProductLayout.h"
#include "tests/wizard/WizardTestSupport.h"
#include "webservices/http/ProxyLogin.h"
#include "wizard/download/Downloader_Preferences.h"
#include "wizard/download/ProxyLoginSetup.h"
#include "wizard/forms/Form_ProxyLogin.h"
#include "wizard/theme/TControlThemeManager.h"

namespace quenor::wizard::test {
namespace {

namespace fs = std::filesystem;
using TLoginStep = std::function<void(TProxyLoginForm&)>;

// Puts a proxy's demand to the wizard's answer procedure and scripts the dialog that may open in
// reply. Drive installs a show hook that queues the steps on the event loop, Ask calls the answer
// procedure the way a connection would, and Store writes credentials through the shared
// preferences. The hook, the installed login, the show-main-form flag, the preferences and the
// module path all live outside the fixture, so a script has to be installed before the call that
// opens the dialog, and TearDown puts them back.
class ProxyLoginDialogTest : public WizardTest {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    rt::SetModulePathForTesting("C:\\Users\\User\\Downloads\\QuenorInstaller.exe");
  }
  void TearDown() override {
    RemoveProxyLogin();
    vcl::Application().SetShowMainForm(true);
    // Steps capture locals of a test by reference, so a hook left in place would write to dead
    // variables when a later dialog shows.
    TProxyLoginForm::SetShowHook(nullptr);
    TDownloaderPreferences::ReleasePreferences();
    rt::SetModulePathForTesting("");
    // Read before the base class tears down, so each test here also proves that the password it
    // used reached no log line.
    for (const auto& line : Logged()) EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
    WizardTest::TearDown();
  }
  // Runs the steps one after another inside the dialog's modal loop, each once the one before has run.
  static void Drive(std::vector<TLoginStep> steps) {
    // The hook fires after Drive has returned, which is why it holds its own copy of the steps.
    TProxyLoginForm::SetShowHook([steps](TProxyLoginForm& form) { Next(form, steps, 0); });
  }
  // Queues one step and goes on to the next from inside it: two steps give the indexes 0, 1 and 2,
  // and 2 queues nothing. The form is held by reference, so a step that ends the dialog belongs
  // last; the size check then returns without touching the form.
  static void Next(TProxyLoginForm& form, std::vector<TLoginStep> steps, std::size_t index) {
    if (index == steps.size()) return;
    app::EventLoop::Queue([&form, steps, index] {
      steps[index](form);
      Next(form, steps, index + 1);
    });
  }
  static void Key(TProxyLoginForm& form, vcl::WORD key) {
    vcl::detail::DispatchKey(form, vcl::WM_KEYDOWN, key);
    vcl::detail::DispatchKey(form, vcl::WM_KEYUP, key);
  }
  // The program's answer to the proxy, as the internet layer asks for it; the proxy list names the proxy
  // with credentials of its own, which no line shows.
  static ws::TProxyLoginAnswer Ask(std::string& userName, std::string& password, bool refused = false) {
    // Both strings go by reference: they carry what the caller holds into the call and bring the
    // answer back.
    return ws::ProxyLoginDialogProc("ann:s3cret@127.0.0.1:3128", "Basic realm=\"Office\"", refused, userName,
                                    password);
  }
  // Asks as the internet layer does, the dialog (if any) cancelled; whether it showed.
  static bool DialogShownOnAsking() {
    // Stays false when no dialog opens, because the step then never runs.
    bool shown = false;
    Drive({[&shown](TProxyLoginForm& form) {
      shown = true;
      form.Button_Cancel.Click();
    }});
    std::string userName;
    std::string password;
    // A cancelled dialog and a run with nobody to ask both pass here; a caller that needs the
    // exact answer asks again itself.
    EXPECT_NE(Ask(userName, password), ws::TProxyLoginAnswer::Given);
    TProxyLoginForm::SetShowHook(nullptr);
    return shown;
  }
  static void Store(const char* userName, const char* password, bool authentication) {
    auto preferences = TDownloaderPreferences::GetPreferences();
    SafeCallCheck(preferences->SetProxyServerUsername(userName));
    SafeCallCheck(preferences->SetProxyServerPassword(password));
    SafeCallCheck(preferences->SetProxyAuthentification(authentication));
    SafeCallCheck(preferences->Save());
  }
};

// The parameter name is matched in either case, its value quoted or bare, and only as a whole
// name, so "myrealm" does not count. A challenge without a realm gives an empty string.
TEST(ChallengeRealm, TheRealmOfAChallenge) {
  struct Case {
    const char* challenge;
    const char* realm;
  } cases[] = {
      {"Basic realm=\"Tinyproxy\"", "Tinyproxy"},
      {"Basic charset=\"UTF-8\", REALM=\"Head Office\"", "Head Office"},
      {"Basic realm=plain", "plain"},
      {"Basic myrealm=\"no\"", ""},
      {"Negotiate", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ChallengeRealm(c.challenge), c.realm) << c.challenge;
}

TEST_F(ProxyLoginDialogTest, OkGivesBothTextsAndCancelEscapeOrTheWindowSystemsCloseNothing) {
  std::string userName = "ann";
  std::string password;
  Drive({[](TProxyLoginForm& form) {
           EXPECT_EQ(form.Label_Message.Caption(),
                     "The proxy server 127.0.0.1:3128 asks for your user name and password. It reports that it is "
                     "from \"Office\".");
           EXPECT_EQ(form.Edit_UserName.Text(), "ann");
           // With the name already filled in, the focus starts on the password; the loop below
           // starts with no name and finds it on the name instead.
           EXPECT_EQ(form.ActiveControl(), &form.Edit_Password);
           form.Edit_UserName.SetText(" ann.b ");
           form.Edit_Password.SetText(" s3cret ");
           Key(form, vcl::VK_RETURN);
         }});
  // Returns only once the dialog has closed, so the steps must be installed before it. The name
  // comes back trimmed, " ann.b " as "ann.b", while the password keeps its spaces.
  ASSERT_TRUE(ShowProxyLogin(nullptr, "127.0.0.1:3128", "Basic realm=\"Office\"", false, userName, password));
  EXPECT_EQ(userName, "ann.b");
  EXPECT_EQ(password, " s3cret ");

  // Each lambda has a type of its own, so they are wrapped in TLoginStep to share one list.
  for (const TLoginStep& leave : {TLoginStep([](TProxyLoginForm& form) { form.Button_Cancel.Click(); }),
                                  TLoginStep([](TProxyLoginForm& form) { Key(form, vcl::VK_ESCAPE); }),
                                  TLoginStep([](TProxyLoginForm& form) { form.Close(); })}) {  // Alt+F4's close
    Drive({[](TProxyLoginForm& form) {
             EXPECT_EQ(form.ActiveControl(), &form.Edit_UserName);
             form.Edit_UserName.SetText("x");
           },
           leave});
    std::string none;
    std::string nothing;
    EXPECT_FALSE(ShowProxyLogin(nullptr, "proxy", "Basic", false, none, nothing));
    // The first step typed "x", so an empty string shows that a dialog left without OK does not
    // hand its text to the caller.
    EXPECT_EQ(none, "");
  }
}

TEST_F(ProxyLoginDialogTest, TheStoredLoginFirstThenTheDialogWhoseAnswerIsStoredProtected) {
  Store("jane", "old pass", true);
  InstallProxyLogin();
  int shown = 0;
  // Installed before the first ask, although that one must not open the dialog: the count would
  // give away a question asked too early.
  Drive({[&shown](TProxyLoginForm& form) {
    ++shown;
    EXPECT_EQ(form.Label_Message.Caption().find("s3cret"), std::string::npos) << form.Label_Message.Caption();
    EXPECT_EQ(form.Edit_UserName.Text(), "jane");
    // The stored ones were turned down: the dialog says so instead of asking as if for the first time.
    EXPECT_EQ(form.Label_Message.Caption(),
              "The proxy server ***@127.0.0.1:3128 refused the user name or password. Type them again. It reports that "
              "it is from \"Office\".");
    form.Edit_Password.SetText("s3cret");
    form.Button_OK.Click();
  }});
  std::string userName;
  std::string password;
  ASSERT_EQ(Ask(userName, password), ws::TProxyLoginAnswer::Given);
  EXPECT_EQ(userName, "jane");
  EXPECT_EQ(password, "old pass");
  EXPECT_EQ(shown, 0);

  // Refused: the internet layer asks again, with the name it sent.
  ASSERT_EQ(Ask(userName, password, true), ws::TProxyLoginAnswer::Given);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(password, "s3cret");
  // Drops the preferences held in memory, so that the password below is read back from what was
  // saved.
  TDownloaderPreferences::ReleasePreferences();
  auto preferences = TDownloaderPreferences::GetPreferences();
  std::string stored;
  SafeCallCheck(preferences->GetProxyServerPassword(stored));
  EXPECT_EQ(stored, "s3cret");
  // Reads the raw value past the preferences, which would hand back the password unprotected.
  win::TRegistry registry(win::KEY_READ);
  ASSERT_TRUE(registry.OpenKeyReadOnly(kDownloaderKey));
  EXPECT_EQ(registry.GetDataType("ProxyServerPassword"), win::TRegDataType::rdBinary);
  std::vector<win::BYTE> data(static_cast<std::size_t>(registry.GetDataSize("ProxyServerPassword")));
  registry.ReadBinaryData("ProxyServerPassword", data);
  const std::string bytes(data.begin(), data.end());
  EXPECT_EQ(bytes.find("s3cret"), std::string::npos);
  // Looks for the start of the password as two-byte characters too. The length 7 is given because
  // the string holds zero bytes, at the first of which a plain C string would end.
  EXPECT_EQ(bytes.find(std::string("s\0003\000c\000r", 7)), std::string::npos);
}

// The stored name and password are complete here; the switched-off authentication flag alone makes
// the dialog open.
TEST_F(ProxyLoginDialogTest, StoredCredentialsWithAuthenticationOffAreNotOffered) {
  Store("jane", "old pass", false);
  InstallProxyLogin();
  EXPECT_TRUE(DialogShownOnAsking());
}

TEST_F(ProxyLoginDialogTest, ARunWithoutAWindowAsksNobodyAndSaysSo) {
  InstallProxyLogin();
  vcl::Application().SetShowMainForm(false);  // as -UI:None does
  // Asks once with a hook that would notice a dialog, then again below for the exact answer.
  EXPECT_FALSE(DialogShownOnAsking());
  std::string userName;
  std::string password;
  EXPECT_EQ(Ask(userName, password), ws::TProxyLoginAnswer::NobodyToAsk);
  const auto logged = Logged();
  EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [](const std::string& line) {
    return line.find("Proxy ***@127.0.0.1:3128 asks for a user name and password; nobody can be asked in a run without "
                     "a window") != std::string::npos;
  }));
}

TEST_F(ProxyLoginDialogTest, Pictures) {
  MakeTheme({{"Theme.ini", "[Form]\nColor=clBlack\nFontColor=clWhite\n[Edit]\nColor=$383838\nFontColor=clWhite\n"}});
  TControlThemeManager::Initialize("C:\\Payload\\Theme");
  // The folder is found from the test program's own path, so the pictures land beside it whatever
  // the working directory is.
  const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path() / "wizard" / "screenshots";
  fs::create_directories(folder);
  for (const bool refused : {false, true}) {
    for (int ppi : {96, 192}) {
      // Set before the form is created, so that the form is built at this density.
      vcl::Screen().SetPixelsPerInch(ppi);
      auto form = TPopupForm::Create<TProxyLoginForm>();
      form->SetProxy("proxy.example.com:3128", "Basic realm=\"Head Office\"", refused);
      form->Edit_UserName.SetText("ann");
      form->Edit_Password.SetText("password");
      form->Show();
      // Everything sits inside the form.
      SCOPED_TRACE(ppi);
      ExpectInsideForm(*form, {&form->Edit_Password, &form->Button_Cancel});
      // The longer text after a refusal is shown whole too.
      ExpectWholeText(form->Label_Message);
      vcl::TPngImage png;
      png.Assign(*form->GetFormImage());
      const std::string name = (refused ? "proxy-login-refused-" : "proxy-login-") + std::to_string(ppi) + ".png";
      png.SaveToFile((folder / name).string());
      form->Hide();
    }
  }
  // The density belongs to the shared screen, so it goes back to 96 for the tests that follow.
  vcl::Screen().SetPixelsPerInch(96);
}

}  // namespace
}  // namespace quenor::wizard::test
