// The installer's dialogs opened over its dialogs, each answered by keys sent by the desktop's input route:
// the one on top is owned by the one beneath and centred on it, and takes the keys; the one beneath takes
// none (Escape there would close it) until the one on top closes. Offscreen, and again as real windows on
// a virtual X display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "controls/basic/dialogs/FolderDialog.h"
#include "controls/basic/edits/XPEdits.h"
#include "platform/app/EventLoop.h"
#include "platform/vcl/SimulatedInput.h"
#include "platform/vcl/forms/FormWindow.h"
#include "platform/vcl/forms/ModalState.h"
#include "platform/vcl/forms/TApplication.h"
#include "runtime/files/ProductLayout.h"
#include "tests/support/VirtualDisplay.h"
#include "tests/wizard/WizardTestSupport.h"
#include "webservices/http/ProxyLogin.h"
#include "wizard/download/Downloader_Preferences.h"
#include "wizard/download/ProxyLoginSetup.h"
#include "wizard/forms/Form_MessageBox.h"
#include "wizard/forms/Form_ProxyLogin.h"
#include "wizard/forms/Form_WelcomeSettings.h"
#include "wizard/signin/Form_SignIn.h"

namespace quenor::wizard::test {
namespace {

class NestedDialogsTest : public WizardTest {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    rt::SetModulePathForTesting("C:\\Users\\User\\Downloads\\QuenorInstaller.exe");
    main_.SetBounds(100, 100, 800, 570);
    main_.Show();
  }
  void TearDown() override {
    RemoveProxyLogin();
    TDownloaderPreferences::ReleasePreferences();
    rt::SetModulePathForTesting("");
    for (const auto& line : Logged()) EXPECT_EQ(line.find("pr0xy-pass"), std::string::npos) << line;
    WizardTest::TearDown();
  }
  static void Inside(std::function<void()> step) { app::EventLoop::Queue(std::move(step)); }

 public:
  // The window the dialogs are opened from.
  vcl::TForm main_;
};

TEST_F(NestedDialogsTest, TheDialogOnTopTakesTheKeysAndTheOneBeneathNone) {
  struct Case {
    const char* name;
    // Shows the outer dialog modally until it is answered.
    std::function<void(NestedDialogsTest&)> outer;
    // Shows the inner one, from inside the outer one's loop, until it is answered; checks its answer.
    std::function<void(NestedDialogsTest&)> inner;
    // The keys that answer the inner one, sent to it.
    std::function<void(vcl::TCustomForm&)> answer;
  } cases[] = {
      {"the proxy prompt over the sign-in dialog",
       [](NestedDialogsTest&) {
         auto dialog = TSignInForm::Create(nullptr, "", nullptr);
         dialog->ShowModal();
       },
       [](NestedDialogsTest&) {
         InstallProxyLogin();
         std::string userName, password;
         // As the transport asks on the sign-in's call.
         EXPECT_EQ(ws::ProxyLoginDialogProc("127.0.0.1:3128", "Basic realm=\"Office\"", false, userName, password),
                   ws::TProxyLoginAnswer::Given);
         EXPECT_EQ(userName, "ann");
         EXPECT_EQ(password, "pr0xy-pass");
       },
       [](vcl::TCustomForm& prompt) {
         vcl::input::Type(prompt, "ann");
         vcl::input::Key(prompt, vcl::VK_TAB);
         vcl::input::Type(prompt, "pr0xy-pass");
         vcl::input::Key(prompt, vcl::VK_RETURN);
       }},
      {"a message box over the folder picker",
       [](NestedDialogsTest&) {
         std::string folder = "C:\\Program Files";
         EXPECT_FALSE(xp::TFolderDialog::Execute("Choose the destination", folder));
       },
       [](NestedDialogsTest& test) {
         TMessageBoxForm::Warning(test.main_, "The folder cannot be used.", false);
       },
       [](vcl::TCustomForm& box) { vcl::input::Key(box, vcl::VK_RETURN); }},
      {"a question over the advanced settings",
       [](NestedDialogsTest& test) { EXPECT_FALSE(ShowProxySettings(test.main_, "Quenor Studio")); },
       [](NestedDialogsTest& test) {
         EXPECT_FALSE(TMessageBoxForm::ConfirmNoYes(test.main_, "Cancel current installation process?", false));
       },
       [](vcl::TCustomForm& question) { vcl::input::Key(question, vcl::VK_ESCAPE); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool answered = false;
    Inside([&] {
      vcl::TCustomForm* outer = vcl::TopModalForm();
      ASSERT_NE(outer, nullptr);
      Inside([&] {
        vcl::TCustomForm* inner = vcl::TopModalForm();
        ASSERT_NE(inner, outer);
        ASSERT_EQ(vcl::input::FormWithKeyboard(), inner);
        EXPECT_EQ(vcl::detail::WindowOf(*inner)->transientParent(), vcl::detail::WindowOf(*outer));
        // Centred on the dialog it is opened over.
        EXPECT_NEAR(inner->Left() + inner->Width() / 2, outer->Left() + outer->Width() / 2, 1);
        vcl::input::Key(*outer, vcl::VK_ESCAPE);
        vcl::input::Key(main_, vcl::VK_ESCAPE);
        EXPECT_TRUE(outer->Visible());
        c.answer(*inner);
      });
      c.inner(*this);
      answered = true;
      EXPECT_TRUE(outer->Visible());
      ASSERT_EQ(vcl::input::FormWithKeyboard(), outer);
      vcl::input::Key(*outer, vcl::VK_ESCAPE);
    });
    c.outer(*this);
    EXPECT_TRUE(answered);
    EXPECT_EQ(vcl::TopModalForm(), nullptr);
  }
}

constexpr const char* kNestedDialogsXvfbChild = "QUENOR_NESTED_DIALOGS_XVFB_CHILD";

TEST(NestedDialogsXvfb, TheSameAsRealWindows) {
  if (std::getenv(kNestedDialogsXvfbChild)) GTEST_SKIP() << "the child's own run";
  const std::string xvfb = quenor::test::FindProgram("Xvfb");
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
  quenor::test::VirtualDisplay display(xvfb, "1280x900");
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
  EXPECT_EQ(quenor::test::RunTestsOnDisplay(display.Name(), "NestedDialogsTest.*", kNestedDialogsXvfbChild), 0)
      << "the dialogs failed on the virtual display";
}

}  // namespace
}  // namespace quenor::wizard::test
