// The sign-in dialog against loopback portal, identity and wait services: the password path, single sign-on,
// the browser sign-in and its cancellation, the sign-in step of the pages, and pictures of the views.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "controls/basic/edits/XPEdits.h"
#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPLabels.h"
#include "engine/installation/GUIConnector.h"
#include "platform/app/EventLoop.h"
#include "platform/vcl/SimulatedInput.h"
#include "platform/vcl/classes/ModalResult.h"
#include "platform/vcl/controls/standard/TImage.h"
#include "platform/vcl/forms/FormWindow.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/formats/TPngImage.h"
#include "runtime/host/Interfaces.h"
#include "controls/basic/drawing/TextContrast.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "tests/support/FakeProgram.h"
#include "tests/support/VirtualDisplay.h"
#include "tests/wizard/DrawnText.h"
#include "tests/wizard/SignInFakes.h"
#include "tests/wizard/WizardTestSupport.h"
#include "tools/demo-product/NetworkPictures.h"
#include "engine/installation/WizardServices.h"
#include "wizard/forms/InstallerWizardServices.h"
#include "wizard/pages/PageFrame.h"
#include "wizard/pages/WizardPage.h"
#include "wizard/signin/Form_SignIn.h"
#include "wizard/state/InstallationData.h"
#include "wizard/theme/TControlThemeManager.h"

namespace quenor::wizard::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The page as the dialog sees it: only the errors it is shown matter.
class TRecordingConnector : public rt::TInterfacedObject<engine::IGUIConnector> {
 public:
  void UpdateInstallStatus(std::string_view, std::string_view) override {}
  void UpdateInstallProgress(std::string_view, std::string_view, std::int64_t) override {}
  void UpdateDownloadStatus(std::string_view, std::string_view) override {}
  void UpdateDownloadProgress(std::int64_t) override {}
  // The hook runs inside the call, after the message is recorded, so a test can look at the dialog
  // in the very state in which it reported the error.
  void ShowError(std::string_view AMessage) override {
    Errors.emplace_back(AMessage);
    if (OnError) OnError();
  }
  // Both retry questions are answered No, so code that asks through this connector gives up
  // instead of trying again.
  void ConfirmRetry(std::string_view, bool& Retry, engine::TExtraOption) override { Retry = false; }
  void ConfirmRetryUnattended(std::string_view, bool& Retry, engine::TExtraOption, std::int32_t&) override {
    Retry = false;
  }
  void ShowMessage(std::string_view) override {}
  void HideMessage() override {}
  // Messages pile up over the whole test; one that runs several cases and checks each case's
  // errors has to clear the list itself.
  std::vector<std::string> Errors;
  std::function<void()> OnError;
};

// A refusal that carries this fault code sends the dialog to its e-mail view, while an ordinary
// refusal closes it with OK. The Message text becomes the heading of that view.
constexpr const char* SSORequired =
    "<Success>false</Success><Message>Your account uses single sign-on</Message>"
    "<FaultCode>client.ids.usersSOLOGINREQUIRED</FaultCode>";

class SignInTest : public WizardTest {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    // The fake must be in place before a dialog starts a browser sign-in, as its recorded calls
    // are where the tests read the opened address.
    opener.emplace("xdg-open");
    services.SetServiceURL("IdentityServiceURL", services.IdentityURL());
    services.SetServiceURL("ActionWaitServiceURL", services.WaitURL());
    services.SetServiceURL("SNLoginGoogle", "https://accounts.example.com/google?token=");
    services.SetServiceURL("SNLoginFacebook", "https://accounts.example.com/facebook/");
    // The dialog puts the settings GUID in place of {0} and the token in place of {1}, the first
    // time each occurs; the second pair is there to show that later ones stay as they are. The
    // value goes into the XML answer unescaped, hence &amp;amp; for a plain ampersand: with
    // SETTINGS-7 and token T the browser gets /SETTINGS-7/start?t=T&again={0}{1}.
    services.SetServiceURL("SNLoginSSO", "https://sso.example.com/{0}/start?t={1}&amp;again={0}{1}");
  }
  void TearDown() override {
    // Lets go the calls that a cancelled sign-in left held on the server, before the log is read
    // and the fixture is taken apart.
    services.Close();
    std::vector<std::string> secrets = services.PolledTokens();
    // The password and session used throughout this fixture join the tokens polled. The search is
    // for a substring, so the password is also found with the blanks that Dialog puts around it.
    secrets.insert(secrets.end(), {"s3cret", "SID-42"});
    for (const auto& line : Logged())
      for (const auto& secret : secrets) {
        // A poll whose body had no token is recorded as an empty string, and an empty string is
        // found in every line, which would fail the test on its first log line.
        if (secret.empty()) continue;
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
      }
    WizardTest::TearDown();
  }

  // The blanks around both values are deliberate: the name is expected back trimmed, the password
  // untouched. An empty portal address makes a dialog without the picture band, whose Login click
  // asks no service. The dialog gets a plain pointer to the connector, which as a fixture member
  // outlives the dialogs made in the tests.
  std::unique_ptr<TSignInForm> Dialog(bool withPortal = true) {
    auto dialog = TSignInForm::Create(nullptr, withPortal ? services.PortalURL() : "", &connector);
    dialog->SetUserName("  ann@example.com ");
    dialog->SetPassword(" s3cret ");
    return dialog;
  }
  // Shows the dialog modally with `drive` run inside its loop; the result it closed with.
  int Run(TSignInForm& dialog, std::function<void(TSignInForm&)> drive) {
    // Queued before ShowModal because that call returns only when the dialog has closed; the loop
    // it runs then picks the step up. A drive that neither closes the dialog nor starts something
    // that will leaves the test standing here.
    app::EventLoop::Queue([&dialog, drive] { drive(dialog); });
    return dialog.ShowModal();
  }
  // The address the browser was asked to open last.
  std::string OpenedAddress() {
    // The address is the first argument of the last call. With no call, or a call without
    // arguments, the result is empty, so a comparison fails instead of reading past the end.
    const auto calls = opener->Calls();
    return calls.empty() || calls.back().empty() ? std::string() : calls.back()[0];
  }
  // Checks for the text form of a GUID in lower case without braces, 36 characters long. The
  // length is tested first, which keeps the look at the ninth character in range.
  static bool IsToken(const std::string& text) {
    return text.size() == 36 && text.find_first_not_of("0123456789abcdef-") == std::string::npos && text[8] == '-';
  }
  // Writes the dialog at 96 and 192 pixels per inch as <name>-96.png and <name>-192.png.
  void Screenshots(const std::string& name, std::function<void(TSignInForm&)> pose) {
    // Found from the running test program, so the pictures land beside it whatever the working
    // directory is.
    const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path() / "wizard" / "screenshots";
    fs::create_directories(folder);
    for (int ppi : {96, 192}) {
      // Set before the dialog is made, so that it is built and laid out at this density.
      vcl::Screen().SetPixelsPerInch(ppi);
      auto dialog = Dialog();
      pose(*dialog);
      dialog->Show();
      auto image = dialog->GetFormImage();
      vcl::TPngImage png;
      png.Assign(*image);
      png.SaveToFile((folder / (name + "-" + std::to_string(ppi) + ".png")).string());
      dialog->Hide();
    }
    // The screen is shared by the whole process; without this, later tests would lay out their
    // dialogs at 192.
    vcl::Screen().SetPixelsPerInch(96);
  }

  // Declared first and so destroyed last of the three, after the connector and the fake opener.
  FakeSignInServices services;
  std::optional<quenor::test::FakeProgram> opener;
  TRecordingConnector connector;
};

// "Terms of Use" ran into the panel's right edge: the privacy line keeps the text's margin, on a second
// line where it must, and the panel holds all of it.
TEST_F(SignInTest, ThePrivacyLineStaysInsideThePanelsMargin) {
  for (int ppi : {96, 192}) {
    SCOPED_TRACE(ppi);
    vcl::Screen().SetPixelsPerInch(ppi);
    auto dialog = Dialog();
    dialog->Show();
    const vcl::TControl& line = dialog->Panel_PrivacyPolicy;
    const vcl::TControl& text = dialog->Label_Disclaimer;
    // The row of links may reach as far right as the disclaimer text above it, not as far as the
    // panel's own edge.
    EXPECT_LE(line.Left() + line.Width(), text.Left() + text.Width());
    for (const vcl::TControl* label : {&dialog->Label_PrivacyPolicyText, &dialog->Label_PrivacyPolicy,
                                       &dialog->Label_And, &dialog->Label_TermsOfUse}) {
      // A label's position counts from the row that holds it, so its right and bottom edges are
      // measured against the row's client area. The height matters when the labels wrap to a
      // second line.
      EXPECT_LE(label->Left() + label->Width(), line.ClientWidth()) << label->Name();
      EXPECT_LE(label->Top() + label->Height(), line.ClientHeight()) << label->Name();
    }
    dialog->Hide();
  }
  vcl::Screen().SetPixelsPerInch(96);
}

// In the plain look the links drew #0664C4 on the panel's #DFDFDF, 4.34:1: the colour the drawn strokes of
// "Privacy Policy" show most stands out from the face by 4.5:1 at either density.
TEST_F(SignInTest, ThePlainLooksLinksDrawReadably) {
  for (int ppi : {96, 192}) {
    SCOPED_TRACE(ppi);
    vcl::Screen().SetPixelsPerInch(ppi);
    // No theme is initialised in this test, so the dialog draws in the plain look; the links need
    // no portal.
    auto dialog = Dialog(false);
    dialog->Show();
    const TDrawnText link = DrawnTextOf(*dialog, dialog->Label_PrivacyPolicy);
    EXPECT_GE(link.Contrast(), xp::kReadableContrast) << std::hex << link.Stroke << " on " << link.Face;
    dialog->Hide();
  }
  vcl::Screen().SetPixelsPerInch(96);
}

// The dialog opened with the focus on Login, unmarked: typing went nowhere and Enter sent empty fields; Tab
// went Cancel, Login, User Name, Password.
TEST_F(SignInTest, TheFocusStartsInTheFirstEmptyFieldAndTabFollowsTheLayout) {
  struct Case {
    const char* user;
    const char* password;
    const char* focused;
  } cases[] = {{"", "", "Edit_UserName"}, {"ann", "", "Edit_Password"}, {"ann", "pw", "Button_Login"}};
  // These dialogs are created directly because Dialog() fills in both fields, and the starting
  // focus depends on which of them are empty.
  for (const Case& c : cases) {
    auto dialog = TSignInForm::Create(nullptr, "", &connector);
    dialog->SetUserName(c.user);
    dialog->SetPassword(c.password);
    std::vector<std::string> order;
    Run(*dialog, [&](TSignInForm& d) {
      // Four controls take part in the tab order, so the fifth entry shows that Tab wraps round to
      // the first. Each name is noted before the key is sent, which makes the first entry the
      // starting focus.
      for (int i = 0; i < 5 && d.ActiveControl(); ++i) {
        order.push_back(d.ActiveControl()->Name());
        vcl::input::Key(d, vcl::VK_TAB);
      }
      d.Button_Cancel.Click();
    });
    ASSERT_FALSE(order.empty()) << c.focused;
    EXPECT_EQ(order.front(), c.focused);
    // The whole round is compared for the case that starts at its top; the other cases enter the
    // same round further on.
    if (std::string(c.focused) == "Edit_UserName") {
      EXPECT_THAT(order, ElementsAre("Edit_UserName", "Edit_Password", "Button_Login", "Button_Cancel", "Edit_UserName"));
    }
  }
  // What is typed at once lands in the user name.
  auto dialog = TSignInForm::Create(nullptr, "", &connector);
  // No field is clicked first, so the text can only reach the control that has the focus when the
  // dialog opens.
  Run(*dialog, [](TSignInForm& d) {
    vcl::input::Type(d, "ann");
    d.Button_Cancel.Click();
  });
  EXPECT_EQ(dialog->UserName(), "ann");
}

// Login asks the portal, but a refusal, a failed connection and a missing portal all end in OK
// with an empty session, just as an accepted login does. The caller gets the name and password and
// no verdict on them; single sign-on is the answer that keeps the dialog open, and has its own
// test.
TEST_F(SignInTest, PasswordLoginClosesWithOkWhateverThePortalSays) {
  struct Case {
    const char* name;
    bool portal;
    const char* loginReply;
    bool unreachable;
  } cases[] = {
      {"accepted", true, "<Success>true</Success>", false},
      {"wrong password", true, "<Success>false</Success><FaultCode>Client.IDS.InvalidPassword</FaultCode>", false},
      {"unreachable portal", true, "", true},
      {"no portal", false, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    services.SetLoginReply(c.loginReply);
    auto dialog = c.unreachable ? TSignInForm::Create(nullptr, ws::test::LoopbackServer::RefusingUrl(""), &connector)
                                : Dialog(c.portal);
    // Repeated for the dialog created directly in the unreachable case, which did not go through
    // Dialog().
    dialog->SetUserName("  ann@example.com ");
    dialog->SetPassword(" s3cret ");
    EXPECT_EQ(Run(*dialog, [](TSignInForm& d) { d.Button_Login.Click(); }), vcl::mrOk);
    EXPECT_EQ(dialog->UserName(), "ann@example.com");
    EXPECT_EQ(dialog->Password(), " s3cret ");
    EXPECT_EQ(dialog->SessionId(), "");
  }
  EXPECT_THAT(connector.Errors, IsEmpty());
  // The probe sent the trimmed name.
  const auto requests = services.Requests();
  // Four cases but two requests: "accepted" and "wrong password" reach this server, the
  // unreachable one goes to another address and the last has no portal. It also shows that a wrong
  // password is neither sent twice nor followed by a question to the identity service.
  ASSERT_EQ(requests.size(), 2u);
  // The closing tag straight after the name proves that the trailing blank was gone before
  // sending.
  EXPECT_NE(requests[0].Body.find("ann@example.com</"), std::string::npos);
}

// A slow portal showed nothing: the dialog looked hung. While the Login click waits for the portal, the
// busy cursor stands over the dialog's window (as the desktop is told it, not only in the program's
// state), and the window's own cursor comes back with the answer.
TEST_F(SignInTest, TheBusyCursorStandsOverTheDialogWhileThePortalAnswers) {
  auto dialog = Dialog();
  std::vector<Qt::CursorShape> shown;
  std::vector<vcl::TCursor> screen;
  // Reads the cursor from the Qt window behind the form. A missing window gives the blank cursor,
  // which cannot pass for the busy one in the middle sample.
  const auto windowCursor = [&dialog] {
    const vcl::detail::FormWindow* window = vcl::detail::WindowOf(*dialog);
    return window ? window->cursor().shape() : Qt::BlankCursor;
  };
  // The main thread waits inside the click for this answer.
  services.OnLogin = [&] {
    shown.push_back(windowCursor());
    screen.push_back(vcl::Screen().Cursor());
  };
  // Three samples are taken in order: before the click, from the server's thread during it, and
  // after it. Click returns once the portal has answered, so the last one must already show the
  // window's own cursor.
  EXPECT_EQ(Run(*dialog,
                [&](TSignInForm& d) {
                  shown.push_back(windowCursor());
                  d.Button_Login.Click();
                  shown.push_back(windowCursor());
                }),
            vcl::mrOk);
  // The hook refers to this test's local variables while the services live on in the fixture, so
  // it is taken off before they go.
  services.OnLogin = nullptr;
  EXPECT_THAT(shown, ElementsAre(::testing::Ne(Qt::WaitCursor), Qt::WaitCursor, ::testing::Ne(Qt::WaitCursor)));
  EXPECT_THAT(screen, ElementsAre(vcl::crHourGlass));
  EXPECT_EQ(vcl::Screen().Cursor(), vcl::crDefault);
}

constexpr const char* kSignInXvfbChild = "QUENOR_SIGN_IN_XVFB_CHILD";

// Runs the cursor test again in a child process on a virtual X display. The environment variable
// marks that child, where this test skips itself so that runs do not nest. The filter holds the
// test's name as text and has to follow if the test is renamed.
TEST(SignInXvfb, TheBusyCursorReachesARealWindow) {
  if (std::getenv(kSignInXvfbChild)) GTEST_SKIP() << "the child's own run";
  if (quenor::test::FindProgram("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed";
  EXPECT_EQ(quenor::test::RunTestsOnXvfb("1024x768", "SignInTest.TheBusyCursorStandsOverTheDialogWhileThePortalAnswers",
                                         kSignInXvfbChild),
            0);
}

// The window system's close (Alt+F4) is Cancel.
TEST_F(SignInTest, TheWindowSystemsCloseIsCancel) {
  auto dialog = Dialog();
  EXPECT_EQ(Run(*dialog, [](TSignInForm& d) { d.Close(); }), vcl::mrCancel);
}

// The plain look has no pictures, and "OR" stood over an empty band: the band shows only with a portal
// and pictures, and the form is shorter by it otherwise.
TEST_F(SignInTest, WithoutAPortalOrPicturesTheBandIsHiddenAndTheFormShorter) {
  // The order of the steps makes the cases: the first two dialogs are built with the theme
  // complete, the next after its pictures are deleted, the last after the theme is finalised.
  // Moving a deletion or Finalize changes what the dialogs after it are made from.
  const std::string theme = MakeTheme(tools::NetworkPictures());
  TControlThemeManager::Initialize(theme);
  auto with = Dialog(true);
  ASSERT_TRUE(with->Panel_SNOptions.Visible());
  // Measured from the top of the band to the top of the disclaimer, so the space between the two
  // counts as part of what the shorter form must lose.
  const int band = with->Panel_Disclaimer.Top() - with->Panel_SNOptions.Top();
  auto noPortal = Dialog(false);
  for (const auto& [name, content] : tools::NetworkPictures()) fs::remove(Host(theme + "\\" + name));
  auto noPictures = Dialog(true);
  TControlThemeManager::Finalize();
  auto plainLook = Dialog(true);
  for (TSignInForm* without : {noPortal.get(), noPictures.get(), plainLook.get()}) {
    EXPECT_FALSE(without->Panel_SNOptions.Visible());
    EXPECT_FALSE(without->Panel_OR.Showing());
  }
  // Heights are compared among dialogs built under the same theme; the plain one was made without
  // it and is left out.
  for (TSignInForm* without : {noPortal.get(), noPictures.get()}) EXPECT_EQ(with->Height() - without->Height(), band);
}

TEST_F(SignInTest, SingleSignOnRequiredOpensTheEmailPanelHeadedByThePortalsMessage) {
  services.SetLoginReply(SSORequired);
  auto dialog = Dialog();
  std::string info;
  std::string email;
  std::vector<bool> okEnabled;
  dialog->SetUserName("ann@example.com");
  // The values are gathered inside the loop, while the view is up, and checked after the dialog
  // has closed. The e-mail field starts with the user name typed before.
  Run(*dialog, [&](TSignInForm& d) {
    d.Button_Login.Click();
    info = d.Label_SSOFrameEmailInfo.Caption();
    email = d.Edit_SSOFrameEmailAddress.Text();
    okEnabled.push_back(d.IsSSOMode() && d.Button_Login.Enabled());
    // An address without an @ disables the button, and putting the @ back enables it again.
    d.Edit_SSOFrameEmailAddress.SetText("ann.example.com");
    okEnabled.push_back(d.Button_Login.Enabled());
    d.Edit_SSOFrameEmailAddress.SetText("ann@example.com");
    okEnabled.push_back(d.Button_Login.Enabled());
    d.Button_Cancel.Click();
  });
  EXPECT_EQ(info,
            "Your account uses single sign-on\r\n\r\n"
            "After entering the email you will be redirected to your organization site.");
  EXPECT_EQ(email, "ann@example.com");
  EXPECT_THAT(okEnabled, ElementsAre(true, false, true));
  // The e-mail view has no button of its own: the Login button serves there under the caption OK,
  // which is why tests click Button_Login to send the address.
  EXPECT_EQ(dialog->Button_Login.Caption(), "OK");
}

// Settings are usable when their status is Exists and they have a GUID, so the cases are two other
// statuses and an empty GUID. None of them may open the browser or report an error, as the panel
// itself tells the user.
TEST_F(SignInTest, UnusableSettingsShowTheNotSupportedPanelAndBackKeepsTheEmail) {
  struct Case {
    const char* status;
    const char* guid;
  } cases[] = {{"NotFound", "SETTINGS-7"}, {"ExistsNotActive", "SETTINGS-7"}, {"Exists", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    services.SSOStatus = c.status;
    services.SSOSettingsGUID = c.guid;
    auto dialog = Dialog();
    std::vector<bool> shown;
    Run(*dialog, [&](TSignInForm& d) {
      d.Image_SSO.Click();
      d.Edit_SSOFrameEmailAddress.SetText("bob@example.com");
      d.Button_Login.Click();
      shown.push_back(d.Panel_SSOFrameNotSupported.Visible());
      shown.push_back(d.Button_Login.Enabled());
      // Going back takes two steps, each with its own control: from the notice to the e-mail view,
      // then from there to the main view.
      d.Label_SSOBack.Click();
      shown.push_back(d.Panel_SSOFrameEmail.Visible());
      d.Image_SSOBack.Click();
      shown.push_back(d.Panel_Main.Visible());
      d.Button_Cancel.Click();
    });
    EXPECT_THAT(shown, ElementsAre(true, false, true, true));
    EXPECT_EQ(dialog->Edit_SSOFrameEmailAddress.Text(), "bob@example.com");
  }
  EXPECT_THAT(opener->Calls(), IsEmpty());
  EXPECT_THAT(connector.Errors, IsEmpty());
}

// The dialog makes a token, opens the provider's page with it and polls the wait service with the
// same token until a session comes back. Each case releases its own poll and compares the opened
// address with the token the service received.
TEST_F(SignInTest, BrowserSignInsOpenTheirPageAndCloseWithTheSession) {
  struct Case {
    const char* name;
    std::function<void(TSignInForm&)> start;
    std::string (*expected)(const std::string& token);
  } cases[] = {
      {"Google", [](TSignInForm& d) { d.Image_Google.Click(); },
       [](const std::string& t) { return "https://accounts.example.com/google?token=" + t; }},
      {"Facebook", [](TSignInForm& d) { d.Image_Facebook.Click(); },
       [](const std::string& t) { return "https://accounts.example.com/facebook/" + t; }},
      {"SSO",
       [](TSignInForm& d) {
         d.Image_SSO.Click();
         d.Edit_SSOFrameEmailAddress.SetText("ann@example.com");
         d.Button_Login.Click();
       },
       [](const std::string& t) { return "https://sso.example.com/SETTINGS-7/start?t=" + t + "&again={0}{1}"; }},
  };
  // AwaitHeld counts held calls over the whole life of the services, so the cases wait for 1, 2
  // and 3. A fixed 1 would let the second case go on before its poll had arrived.
  int held = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh fake starts with no calls, so the address read below belongs to this case.
    opener.emplace("xdg-open");
    auto dialog = Dialog();
    ++held;
    std::string waiting;
    std::string address;
    EXPECT_EQ(Run(*dialog,
                  [&](TSignInForm& d) {
                    c.start(d);
                    waiting = d.Label_Waiting.Caption();
                    address = OpenedAddress();
                    // This blocks the main thread until the poll has arrived, which works because
                    // the dialog polls from another thread. The session then reaches the dialog
                    // through its modal loop after the step returns.
                    services.AwaitHeld(held);
                    const auto polled = services.PolledTokens();
                    services.Release(polled.empty() ? "" : polled.back(), "SID-42");
                  }),
              vcl::mrOk);
    EXPECT_EQ(waiting, std::string("Signing in with ") + c.name);
    const auto polled = services.PolledTokens();
    ASSERT_FALSE(polled.empty());
    EXPECT_TRUE(IsToken(polled.back())) << polled.back();
    EXPECT_EQ(address, c.expected(polled.back()));
    EXPECT_EQ(dialog->SessionId(), "SID-42");
    EXPECT_FALSE(dialog->Waiting());
  }
  EXPECT_THAT(connector.Errors, IsEmpty());
  // Each sign-in had a token of its own.
  const auto polled = services.PolledTokens();
  EXPECT_NE(polled[0], polled[1]);
}

TEST_F(SignInTest, TheServicesOwnWaitLimitIsAskedAgain) {
  // Status 408 means the service gave up waiting, not that the sign-in failed. The dialog polls
  // again and takes the session from the second answer, hence two tokens recorded.
  services.QueueWaitReply(408, "");
  services.QueueWaitReply(200, R"({"actionResult":"SID-42"})");
  auto dialog = Dialog();
  EXPECT_EQ(Run(*dialog, [](TSignInForm& d) { d.Image_Google.Click(); }), vcl::mrOk);
  EXPECT_EQ(dialog->SessionId(), "SID-42");
  EXPECT_EQ(services.PolledTokens().size(), 2u);
}

TEST_F(SignInTest, ABrowserSignInWithoutASessionReportsAndGoesBackToTheMainView) {
  struct Case {
    const char* name;
    std::function<void()> pose;
    std::string error;
  } cases[] = {
      {"empty result", [&] { services.QueueWaitReply(200, R"({"actionResult":""})"); },
       "Did not get login information in the allotted time"},
      {"not an object", [&] { services.QueueWaitReply(200, R"(["SID-42"])"); },
       "Did not get login information in the allotted time"},
      {"result not a string", [&] { services.QueueWaitReply(200, R"({"actionResult":42})"); },
       "Did not get login information in the allotted time"},
      {"unreachable", [&] { services.SetServiceURL("ActionWaitServiceURL", ws::test::LoopbackServer::RefusingUrl("/w")); },
       "Did not get login information in the allotted time"},
      {"server error", [&] { services.QueueWaitReply(201, "{}"); }, "Login via social network error: Http.ResponseCode = 201"},
      {"no wait address", [&] { services.SetServiceURL("ActionWaitServiceURL", ""); },
       "Login via social network error: ActionWaitServiceURLis not defined"},
      {"plain http page", [&] { services.SetServiceURL("SNLoginGoogle", "http://accounts.example.com/?t="); },
       "The sign-in address for Google is not an https address."},
      {"no page", [&] { services.SetServiceURL("SNLoginGoogle", ""); }, "Server does not support login via Google."},
  };
  // The case before may have emptied or replaced an address, so both are set back before the pose.
  // Otherwise the missing wait address, for example, would still be missing in the plain http
  // case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    connector.Errors.clear();
    services.SetServiceURL("ActionWaitServiceURL", services.WaitURL());
    services.SetServiceURL("SNLoginGoogle", "https://accounts.example.com/google?token=");
    c.pose();
    auto dialog = Dialog();
    const auto start = win::GetTickCount64();
    std::vector<bool> mainShown;
    connector.OnError = [&] {
      mainShown.push_back(dialog->Panel_Main.Visible());
      // Queued instead of clicked here, because this hook runs inside the dialog's own error
      // report; the click comes once that has returned. It is also what closes the dialog, since a
      // failed sign-in leaves it open.
      app::EventLoop::Queue([&] { dialog->Button_Cancel.Click(); });
    };
    EXPECT_EQ(Run(*dialog, [](TSignInForm& d) { d.Image_Google.Click(); }), vcl::mrCancel);
    // The hook refers to the dialog and list of this round, which are gone when the next one
    // begins.
    connector.OnError = nullptr;
    EXPECT_THAT(connector.Errors, ElementsAre(c.error));
    EXPECT_THAT(mainShown, ElementsAre(true));
    if (std::string(c.name) == "unreachable") {
      // A wait address that refuses connections does not end the sign-in at the first failure: the
      // dialog keeps at it for about two minutes by the tick count, then reports that the time is
      // up.
      const auto waited = win::GetTickCount64() - start;
      EXPECT_GE(waited, 117'000u);
      EXPECT_LE(waited, 120'000u);
    }
  }
  // Six of the eight cases open the page, the one without a wait address among them, so a missing
  // wait address does not keep the browser from being opened.
  EXPECT_THAT(opener->Calls().size(), 6u);  // never the plain http page, nor a missing one
}

// Cancel, or the window system's close (Alt+F4).
TEST_F(SignInTest, CancelDuringABrowserSignInClosesAtOnceWithoutAMessage) {
  struct TCase {
    const char* Name;
    bool HoldPortal;  // else the poll is held
    bool ByClose;
  };
  int held = 0;
  // The cases with the poll held must come first: HoldWaitAddress stays in force once set, and
  // after it no sign-in gets as far as polling.
  for (const TCase& c : {TCase{"poll held, Cancel", false, false}, TCase{"poll held, closed", false, true},
                         TCase{"portal call held, Cancel", true, false}, TCase{"portal call held, closed", true, true}}) {
    SCOPED_TRACE(c.Name);
    if (c.HoldPortal) services.HoldWaitAddress();
    auto dialog = Dialog();
    ++held;
    EXPECT_EQ(Run(*dialog,
                  [&](TSignInForm& d) {
                    d.Image_Facebook.Click();
                    // Makes sure the call is really under way when the dialog is closed. Nothing
                    // releases it before TearDown, so the dialog can close only by not waiting for
                    // the answer. Held polls and held portal calls share the count, which reaches
                    // 4.
                    services.AwaitHeld(held);
                    if (c.ByClose)
                      d.Close();
                    else
                      d.Button_Cancel.Click();
                  }),
              vcl::mrCancel);
    EXPECT_FALSE(dialog->Waiting());
    EXPECT_EQ(dialog->SessionId(), "");
  }
  EXPECT_THAT(connector.Errors, IsEmpty());
}

// A page that only signs in.
class TSigningPage : public TWizardPageAbstract {
 public:
  using TWizardPageAbstract::TWizardPageAbstract;
  std::string GetTitle() override { return ""; }
  std::string GetSubTitle() override { return ""; }
  // The sign-in step is called directly on the page, so there is no frame to show.
  std::unique_ptr<TPageFrame_Abstract> CreateFrame(vcl::TCustomForm*) override { return nullptr; }
};

TEST_F(SignInTest, TheSignInStepShowsTheRememberedValuesAndACancelEndsIt) {
  // The pictures are needed for the band to show, which is how the test sees that the portal
  // address reached the dialog.
  TControlThemeManager::Initialize(MakeTheme(tools::NetworkPictures()));
  TInstallerWizardServices wizardServices;
  engine::SetWizardServices(&wizardServices);
  // Clears the global pointer however the test is left. Declared after the services, it is
  // destroyed before them, so the pointer does not outlast what it points to.
  struct TRestore {
    ~TRestore() { engine::SetWizardServices(nullptr); }
  } restore;
  // Made first and freed last: a wizard's pages outlive the engine, which holds the last one as its connector.
  std::unique_ptr<TSigningPage> page;
  TInstallationData data;
  WriteFile("C:\\Payload\\Installation.Release",
            "<installation><Settings><productName>Quenor Studio</productName><productVersion>24.1.0</productVersion>"
            "<productBuild>1</productBuild><locatorType>Offline</locatorType><portalServiceUrl>" +
                services.PortalURL() + "</portalServiceUrl></Settings></installation>");
  // The page takes the portal address from the new schema, so this must be loaded before SignIn is
  // called.
  data.InstallManager().SchemaNew().LoadFromFile("C:\\Payload\\Installation.Release");
  data.SetUserName("ann");
  data.SetPassword("s3cret");
  data.SetSessionID("");
  page = std::make_unique<TSigningPage>(&data);
  std::vector<std::string> seen;
  // SignIn makes its dialog itself and returns after it closes, so the step is queued beforehand
  // and looks for the visible dialog among the screen's forms.
  app::EventLoop::Queue([&] {
    for (int i = 0; i < vcl::Screen().FormCount(); ++i)
      if (auto* dialog = dynamic_cast<TSignInForm*>(vcl::Screen().Forms(i)); dialog && dialog->Visible()) {
        seen = {dialog->UserName(), dialog->Password(), dialog->Panel_SNOptions.Visible() ? "pictures" : ""};
        dialog->Button_Cancel.Click();
      }
  });
  EXPECT_FALSE(page->SignIn());
  EXPECT_THAT(seen, ElementsAre("ann", "s3cret", "pictures"));
  EXPECT_FALSE(data.InstallManager().SignedIn());
}

TEST_F(SignInTest, ViewsAsPictures) {
  auto files = tools::NetworkPictures();
  files.emplace_back("Theme.ini", "[Form]\nColor=clBlack\nFontColor=clWhite\n[LinkLabel]\nFontColor=$F0B040\n"
                              "[Edit]\nColor=$383838\nFontColor=clWhite\n");
  MakeTheme(files);
  TControlThemeManager::Initialize("C:\\Payload\\Theme");
  Screenshots("signin-main", [](TSignInForm&) {});
  Screenshots("signin-email", [](TSignInForm& d) { d.Image_SSO.Click(); });
  // The click asks the identity service and shows the answer before it returns, so the view is
  // ready without a modal loop.
  Screenshots("signin-notsupported", [&](TSignInForm& d) {
    services.SSOStatus = "NotFound";
    d.Image_SSO.Click();
    d.Edit_SSOFrameEmailAddress.SetText("ann@example.com");
    d.Button_Login.Click();
  });
  // With the portal holding the wait address, the sign-in can neither finish nor fail, and the
  // waiting view stays still for its picture. It comes last because the hold is not lifted before
  // the services close.
  services.HoldWaitAddress();
  Screenshots("signin-waiting", [](TSignInForm& d) { d.Image_Google.Click(); });
  EXPECT_THAT(connector.Errors, IsEmpty());
}

}  // namespace
}  // namespace quenor::wizard::test
