// The online walks: the demo product made with --online installs from the loopback registry and vault. The
// features page asks for the account in the sign-in dialog over the dimmed window, the password signs the
// engine in, and the install page shows the download's speed and what remains while one package is held
// half-way; the walk ends on the theme choice. Two more walks cancel while that package is held, by the
// Cancel button and by the desktop taking the window. Behind a proxy that asks for a password, on a desktop
// with a window manager, the proxy's prompt over the sign-in dialog takes the typed user name and password;
// another walk there cancels the prompt and closes the dialogs by the window manager.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "controls/basic/edits/XPEdits.h"
#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/core/settings/InternetOptions.h"
#include "platform/core/settings/TRegistry.h"
#include "platform/vcl/SimulatedInput.h"
#include "platform/vcl/forms/ModalState.h"
#include "platform/vcl/forms/WindowLoss.h"
#include "platform/vcl/forms/TScreen.h"
#include "runtime/diagnostics/LogFileName.h"
#include "tests/support/TinyProxy.h"
#include "tests/wizard/OnlineProduct.h"
#include "tests/wizard/WalkSupport.h"
#include "wizard/forms/Form_MessageBox.h"
#include "wizard/forms/Form_ProxyLogin.h"
#include "wizard/mainwindow/InstallerForm.h"
#include "wizard/pages/PageFrames.h"
#include "wizard/pages/TextPageFrame.h"
#include "wizard/signin/Form_SignIn.h"
#include "wizard/state/InstallationData.h"
#include "wizard/utils/VeilWindow.h"
#include "wizard/utils/WizardTiming.h"

namespace quenor::wizard::test {
namespace {

using B = TWalkButton;

// The system's timing whose tick count the walk moves on at will, so the download's speed can be worked
// out between two parts without waiting.
class TLeapingTiming : public TWizardTiming {
 public:
  explicit TLeapingTiming(TWizardTiming& System) : system_(System) {}
  std::uint64_t TickCount() override { return system_.TickCount() + leap_; }
  win::TDateTime Now() override { return system_.Now(); }
  void Sleep(std::uint32_t milliseconds) override { system_.Sleep(milliseconds); }
  bool Pause(std::uint32_t milliseconds, std::stop_token stop) override { return system_.Pause(milliseconds, stop); }
  int Random(int range) override { return system_.Random(range); }
  void Leap(std::uint64_t milliseconds) { leap_ += milliseconds; }

 private:
  TWizardTiming& system_;
  std::atomic<std::uint64_t> leap_{0};
};

TLeapingTiming& Timing() {
  static TLeapingTiming timing([]() -> TWizardTiming& {
    SetWizardTiming(nullptr);
    return WizardTiming();
  }());
  return timing;
}

bool Dimmed(TWalkRun& run) {
  for (int i = 0; i < vcl::Screen().FormCount(); ++i)
    if (auto* veil = dynamic_cast<TVeilWindow*>(vcl::Screen().Forms(i));
        veil && veil->Visible() && veil->ControlToVeil() == &run.Window())
      return true;
  return false;
}

std::string DownloadText(TWalkRun& run) {
  return run.PageFrame<TPageFrame_Install>().Label_DownloadSubStatus->Caption();
}

// The sign-in dialog's Login with the account typed in.
void TypeAccountAndLogIn(TWalkRun& run) {
  auto& dialog = dynamic_cast<TSignInForm&>(*run.Dialog());
  vcl::input::Click(dialog.Edit_UserName);
  vcl::input::Type(dialog, "ann@example.com");
  vcl::input::Click(dialog.Edit_Password);
  vcl::input::Type(dialog, "s3cret");
  run.Click(dialog.Button_Login);
}

// From the welcome page to the install page, signing in on the way.
std::vector<TWalkStep> StepsToInstall() {
  return {
      Press("welcome", "TWizardPageMain", B::Next),
      {"licence", "TWizardPageEULA", nullptr,
       [](TWalkRun& run) { run.Click(*run.PageFrame<TPageFrame_Text>().Radio_Agree); }},
      Press("licence-accepted", "TWizardPageEULA", B::Next),
      {"signin", "TSignInForm", Dimmed,
       [](TWalkRun& run) {
         EXPECT_TRUE(dynamic_cast<TSignInForm&>(*run.Dialog()).Panel_SNOptions.Visible());
         TypeAccountAndLogIn(run);
       }},
      {"features", "TWizardPageFeatures", [](TWalkRun& run) { return ButtonEnabled(run, B::Next); },
       [](TWalkRun& run) {
         EXPECT_TRUE(run.Window().Data()->InstallManager().SignedIn());
         EXPECT_FALSE(Dimmed(run));
         const auto logins = OnlineProduct().Registry.Requests("Login");
         ASSERT_FALSE(logins.empty());
         EXPECT_THAT(logins.back(), ::testing::HasSubstr("ann@example.com</"));
         run.Click(Button(run, B::Next));
       }},
      Press("destination", "TWizardPageDestination", B::Next),
      Press("improvement", "TWizardPageProductImprovement", B::Next),
      Press("ready", "TWizardPageReady", B::Next),
  };
}

TWizardWalk MakeOnlineWalk() {
  TWizardWalk walk;
  walk.Name = "online";
  walk.Start = [](const TWalkMachine&) {
    OnlineProduct().Paced().Reset();
    SetWizardTiming(&Timing());
    return std::vector<std::string>{"-DebugSetup:" + OnlineProduct().Setup()};
  };
  walk.Steps = StepsToInstall();
  walk.Steps.insert(walk.Steps.end(), {
      // The first part of the held package is in: a speed needs time between two reports.
      {"install-started", "TWizardPageInstall",
       [](TWalkRun& run) {
         return OnlineProduct().Paced().PartsSent() == 1 && DownloadText(run).find("remaining") != std::string::npos;
       },
       [](TWalkRun&) {
         Timing().Leap(2000);
         OnlineProduct().Paced().Release();
       }},
      {"install-downloading", "TWizardPageInstall",
       [](TWalkRun& run) { return DownloadText(run).find("unknown") == std::string::npos; },
       [](TWalkRun& run) {
         EXPECT_THAT(DownloadText(run),
                     ::testing::MatchesRegex("[0-9.]+ [A-Za-z]+/s, [0-9.]+ [A-Za-z]+ remaining, estimated download "
                                             "time .+"));
         OnlineProduct().Paced().Open();
       }},
      Press("finish", "TWizardPageChooseUITheme", B::Finish),
  });
  walk.Ended = [](const TWalkMachine& machine, int exitCode) {
    SetWizardTiming(nullptr);
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(machine.Exists("C:\\Program Files\\Quenor Studio\\QuenorStudio.exe"));
    EXPECT_TRUE(machine.Exists("C:\\Users\\Public\\Documents\\Quenor Studio\\Examples\\Router Board.PcbDoc"));
  };
  return walk;
}

REGISTER_WIZARD_WALK(MakeOnlineWalk());

// The log file of the program a cancel walk runs, named while it runs.
std::string& CancelWalkLog() {
  static std::string fileName;
  return fileName;
}

// The held package's transfer stops with the cancel, though the server sends nothing more: the run ends as a
// cancelled run does, with no retry of the transfer and no retry question. Cancel asks its question by the
// visible window's box; a window the desktop took answers it by itself.
TWizardWalk MakeOnlineCancelWalk(std::string Name, std::vector<TWalkStep> Cancel) {
  TWizardWalk walk;
  walk.Name = std::move(Name);
  walk.AtBothDensities = false;
  walk.Start = [](const TWalkMachine&) {
    OnlineProduct().Paced().Reset();
    return std::vector<std::string>{"-DebugSetup:" + OnlineProduct().Setup()};
  };
  Cancel.front().Act = [cancel = Cancel.front().Act](TWalkRun& run) {
    CancelWalkLog() = rt::LogFileName();
    cancel(run);
  };
  walk.Steps = StepsToInstall();
  walk.Steps.insert(walk.Steps.end(), Cancel.begin(), Cancel.end());
  walk.Ended = [](const TWalkMachine& machine, int exitCode) {
    // The server's thread that still holds the broken-off transfer goes.
    OnlineProduct().Paced().Open();
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(OnlineProduct().Paced().Requests(), 1);
    const std::string log = machine.ReadFile(CancelWalkLog());
    EXPECT_THAT(log, ::testing::HasSubstr("Cancel installation"));
    EXPECT_THAT(log, ::testing::HasSubstr("Exit code: 1"));
    for (const char* retried : {"Retrying...", "Retry operation", "Installation aborted", "Unable to download package"})
      EXPECT_THAT(log, ::testing::Not(::testing::HasSubstr(retried)));
    EXPECT_FALSE(machine.Exists("C:\\Program Files\\Quenor Studio\\QuenorStudio.exe"));
  };
  return walk;
}

// The install page once the held package's first part is in and Cancel can be pressed.
bool Held(TWalkRun& run) { return OnlineProduct().Paced().PartsSent() == 1 && ButtonEnabled(run, B::Cancel); }

REGISTER_WIZARD_WALK(MakeOnlineCancelWalk(
    "online-cancel",
    {{"install-held", "TWizardPageInstall", Held, [](TWalkRun& run) { run.Click(Button(run, B::Cancel)); }},
     {"cancel-question", "TMessageBoxForm", VeilShows, [](TWalkRun& run) {
        auto* box = dynamic_cast<TMessageBoxForm*>(run.Dialog());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Label_Message.Caption(), "Cancel current installation process?");
        ClickDialogButton(run, "Yes");
      }}}));

REGISTER_WIZARD_WALK(MakeOnlineCancelWalk(
    "online-window-lost", {{"install-held", "TWizardPageInstall", Held,
                            [](TWalkRun& run) { run.Window().Perform(vcl::WM_ENDSESSION, 1, 0); }}}));

// The proxy of the walk behind one, and the program's log, named while it runs.
std::unique_ptr<quenor::test::TinyProxy>& WalkProxy() {
  static std::unique_ptr<quenor::test::TinyProxy> proxy;
  return proxy;
}

std::string& ProxyWalkLog() {
  static std::string fileName;
  return fileName;
}

constexpr const char* kProxyPassword = "pr0xy-pass";

// The online product behind the walk's proxy, named by the Internet options.
std::vector<std::string> StartBehindTheProxy(const TWalkMachine&) {
  if (!quenor::test::TinyProxy::Installed()) ADD_FAILURE() << quenor::test::TinyProxy::kProgram << " is missing";
  WalkProxy() = std::make_unique<quenor::test::TinyProxy>("ann", kProxyPassword);
  win::TRegistry registry;
  EXPECT_TRUE(registry.OpenKey(win::kInternetSettingsKey, true));
  registry.WriteInteger("ProxyEnable", 1);
  registry.WriteString("ProxyServer", WalkProxy()->Address());
  OnlineProduct().Paced().Reset();
  OnlineProduct().Paced().Open();
  return std::vector<std::string>{"-DebugSetup:" + OnlineProduct().Setup()};
}

// The sign-in's call meets the proxy: its prompt shows over the sign-in dialog, which takes no keys
// meanwhile, and takes the user name and password typed into it; the install goes through the proxy.
TWizardWalk MakeProxyWalk() {
  TWizardWalk walk;
  walk.Name = "online-proxy";
  walk.AtBothDensities = false;
  walk.OnDesktop = true;
  walk.Start = StartBehindTheProxy;
  walk.Steps = StepsToInstall();
  auto signIn = std::find_if(walk.Steps.begin(), walk.Steps.end(), [](const TWalkStep& step) { return step.Name == "signin"; });
  walk.Steps.insert(signIn + 1, {"proxy-prompt", "TProxyLoginForm", nullptr, [](TWalkRun& run) {
    ProxyWalkLog() = rt::LogFileName();
    auto& prompt = dynamic_cast<TProxyLoginForm&>(*run.Dialog());
    vcl::TCustomForm* dialog = vcl::TopModalForm(&prompt);
    ASSERT_NE(dynamic_cast<TSignInForm*>(dialog), nullptr);
    EXPECT_EQ(prompt.ActiveControl(), &prompt.Edit_UserName);
    // The veils are owned by the windows they dim: the window manager raises a window together with the
    // dialogs standing on it, and an unowned veil ended beneath the window it was to dim.
    for (int i = 0; i < vcl::Screen().FormCount(); ++i)
      if (auto* veil = dynamic_cast<TVeilWindow*>(vcl::Screen().Forms(i)); veil && veil->Visible()) {
        EXPECT_NE(vcl::WindowOwner(*veil), nullptr);
      }
    // Escape to the sign-in dialog beneath would cancel it: it takes no keys while the prompt shows.
    vcl::input::Key(*dialog, vcl::VK_ESCAPE);
    EXPECT_TRUE(dialog->Visible());
    vcl::input::Type(prompt, "ann");
    run.Key(vcl::VK_TAB);
    vcl::input::Type(prompt, kProxyPassword);
    run.Key(vcl::VK_RETURN);
  }});
  walk.Steps.push_back(Press("finish", "TWizardPageChooseUITheme", B::Finish));
  walk.Ended = [](const TWalkMachine& machine, int exitCode) {
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(machine.Exists("C:\\Program Files\\Quenor Studio\\QuenorStudio.exe"));
    const std::string proxyLog = WalkProxy()->Log();
    EXPECT_THAT(proxyLog, ::testing::HasSubstr("POST " + OnlineProduct().Registry.Url()));
    EXPECT_THAT(proxyLog, ::testing::HasSubstr("GET " + OnlineProduct().Vault.Server.Url("/files/")));
    WalkProxy().reset();
    const std::string log = machine.ReadFile(ProxyWalkLog());
    for (const char* secret : {kProxyPassword, "s3cret"}) EXPECT_THAT(log, ::testing::Not(::testing::HasSubstr(secret)));
  };
  return walk;
}

REGISTER_WIZARD_WALK(MakeProxyWalk());

// The one message of a sign-in that the proxy's prompt ended, closed by Enter.
TWalkStep ProxySignInCancelled(std::string Name) {
  return {std::move(Name), "TMessageBoxForm", nullptr, [](TWalkRun& run) {
            auto* box = dynamic_cast<TMessageBoxForm*>(run.Dialog());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->Label_Message.Caption(), "The sign-in to the proxy server " + WalkProxy()->Address() +
                                                        " was cancelled. Click Next to sign in again.");
            run.Key(vcl::VK_RETURN);
          }};
}

// Back on the licence page, nothing dimmed: the account is not signed in.
TWalkStep LicenceNotSignedIn(std::string Name) {
  return {std::move(Name), "TWizardPageEULA", [](TWalkRun& run) { return !Dimmed(run) && ButtonEnabled(run, B::Next); },
          [](TWalkRun& run) {
            EXPECT_FALSE(run.Window().Data()->InstallManager().SignedIn());
            run.Click(Button(run, B::Next));
          }};
}

// Each dialog of the sign-in and the advanced settings closes as Cancel when the window manager closes it
// (Alt+F4); Escape or the window manager's close at the proxy's prompt ends that sign-in with one message
// and no second prompt, and the next sign-in asks again.
TWizardWalk MakeProxyCancelWalk() {
  TWizardWalk walk;
  walk.Name = "online-proxy-cancel";
  walk.AtBothDensities = false;
  walk.OnDesktop = true;
  static std::size_t loginsBefore = 0;
  walk.Start = [](const TWalkMachine& machine) {
    loginsBefore = OnlineProduct().Registry.Requests("Login").size();
    return StartBehindTheProxy(machine);
  };
  walk.Steps = {
      Press("welcome", "TWizardPageMain", B::Next),
      {"licence", "TWizardPageEULA", nullptr,
       [](TWalkRun& run) {
         ProxyWalkLog() = rt::LogFileName();
         run.Click(Button(run, B::Settings));
       }},
      {"advanced-settings", "TWelcomeSettingsForm", [](TWalkRun& run) { return VeilShows(run) && DesktopFocusIsOnDialog(run); },
       CloseByAltF4},
      {"licence-settings-closed", "TWizardPageEULA", [](TWalkRun& run) { return !VeilShows(run); },
       [](TWalkRun& run) { run.Click(*run.PageFrame<TPageFrame_Text>().Radio_Agree); }},
      Press("licence-accepted", "TWizardPageEULA", B::Next),
      {"signin", "TSignInForm", [](TWalkRun& run) { return Dimmed(run) && DesktopFocusIsOnDialog(run); }, CloseByAltF4},
      LicenceNotSignedIn("licence-signin-closed"),
      {"signin-again", "TSignInForm", Dimmed, TypeAccountAndLogIn},
      {"proxy-prompt", "TProxyLoginForm", nullptr, [](TWalkRun& run) { run.Key(vcl::VK_ESCAPE); }},
      ProxySignInCancelled("proxy-escaped"),
      LicenceNotSignedIn("licence-proxy-escaped"),
      {"signin-third", "TSignInForm", Dimmed, TypeAccountAndLogIn},
      {"proxy-prompt-again", "TProxyLoginForm", DesktopFocusIsOnDialog, CloseByAltF4},
      ProxySignInCancelled("proxy-closed"),
      {"licence-proxy-closed", "TWizardPageEULA", [](TWalkRun& run) { return !Dimmed(run); },
       [](TWalkRun& run) {
         EXPECT_FALSE(run.Window().Data()->InstallManager().SignedIn());
         run.Click(Button(run, B::Cancel));
       }},
  };
  walk.Ended = [](const TWalkMachine& machine, int) {
    WalkProxy().reset();
    EXPECT_EQ(OnlineProduct().Registry.Requests("Login").size(), loginsBefore);
    const std::string log = machine.ReadFile(ProxyWalkLog());
    // Two prompts, each cancelled once; the engine never started a sign-in of its own, nothing offered a retry.
    std::size_t cancels = 0;
    for (std::size_t at = 0; (at = log.find("the proxy login was cancelled", at)) != std::string::npos; ++at) ++cancels;
    EXPECT_EQ(cancels, 2u) << log;
    for (const char* never : {"Signing in as", "Do you want to retry?"})
      EXPECT_THAT(log, ::testing::Not(::testing::HasSubstr(never)));
  };
  return walk;
}

REGISTER_WIZARD_WALK(MakeProxyCancelWalk());

}  // namespace
}  // namespace quenor::wizard::test
