// The installer's message forms: the unattended rule on several threads, the wait window's lifetime, and
// the boxes shown over a visible window and driven by the test clock and by keys, with screenshots.
#include <filesystem>
#include <thread>

#include "controls/basic/drawing/TextContrast.h"
#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPLabels.h"
#include "engine/installation/WizardServices.h"
#include "platform/app/EventLoop.h"
#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/forms/FormInput.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TBrush.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TPen.h"
#include "platform/vcl/graphics/formats/TPngImage.h"
#include "platform/core/system/TickCount.h"
#include "tests/wizard/WizardTestSupport.h"
#include "wizard/forms/Form_Message.h"
#include "wizard/forms/Form_MessageBox.h"
#include "wizard/forms/InstallerWizardServices.h"
#include "wizard/theme/TControlThemeManager.h"

namespace quenor::wizard::test {
namespace {

namespace fs = std::filesystem;
using engine::TExtraOption;

// Fixture for both kinds of message form. A box needs a visible owner, so tests that want one call
// `parent.Show()` first; over `hidden`, or an owner not yet shown, the unattended rule answers
// without a form. The show hook and the current wait window are static, so they are shared between
// tests and must be cleared after each one.
class MessageFormsTest : public WizardTest {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    parent.SetBounds(100, 100, 800, 570);
    hidden.SetVisible(false);
  }
  void TearDown() override {
    // The hook's closures can hold `this` or references to a test's locals, so it must be gone
    // before the fixture is. A test that stopped early may also have left a wait window up.
    TMessageBoxForm::SetShowHook(nullptr);
    TMessageForm::HideMessage();
    WizardTest::TearDown();
  }

  // Every box shown runs `drive` from inside its modal loop.
  void DriveBoxes(std::function<void(TMessageBoxForm&)> drive) {
    // The hook only queues `drive`; the box's own loop runs it later, while the box still exists,
    // which is why holding `&box` works. `drive` is copied, but what it captures by reference must
    // outlive the box call. It also has to end the box, by a result, a key, `Close` or the
    // countdown, or the modal call does not return. Setting a new hook replaces the last one.
    TMessageBoxForm::SetShowHook([drive](TMessageBoxForm& box) {
      app::EventLoop::Queue([drive, &box] { drive(box); });
    });
  }
  // Lets the countdown run out, noting the countdown button's caption after each second.
  void RunCountdown(xp::TXPBitBtn& (*button)(TMessageBoxForm&)) {
    // The first caption is taken before any time passes, then one after each second, so a full
    // countdown gives 1 + 30 = 31 entries. A box that closed early would stop the loop through
    // `Visible()` and leave fewer. Entries are appended, so a second run in one test needs
    // `captions.clear()` first.
    DriveBoxes([this, button](TMessageBoxForm& box) {
      captions.push_back(button(box).Caption());
      for (int second = 0; second < 30 && box.Visible(); ++second) {
        clock.Advance(1000);
        captions.push_back(button(box).Caption());
      }
    });
  }
  // A theme for the pictures: dark boxes with a button strip.
  void ScreenshotTheme(const std::string& extra = {}) {
    MakeTheme({{"Theme.ini", "[Form]\nColor=clBlack\nFontColor=clWhite\n[Button]\nImage=button.png\nFontColor=clWhite\n"
                             "[LinkLabel]\nFontColor=$F0B040\n[Panel]\nColor=$404040\nAlphaBlendValue=96\n" + extra}});
    // Six frames of 20 x 23: normal, hot, pressed, disabled, default, default hot.
    vcl::TBitmap strip(120, 23);
    // Each frame is 8 steps lighter than the one before, from 0x30 to 0x58 in red and green, so
    // the picture shows which button state was drawn.
    for (int frame = 0; frame < 6; ++frame) {
      strip.Canvas().Brush().SetColor(vcl::RGB(0x30 + 8 * frame, 0x30 + 8 * frame, 0x34 + 8 * frame));
      strip.Canvas().Pen().SetColor(vcl::RGB(0x70, 0x70, 0x78));
      strip.Canvas().Rectangle(vcl::TRect{frame * 20, 0, frame * 20 + 20, 23});
    }
    vcl::TPngImage png;
    png.Assign(strip);
    png.SaveToFile(Host("C:\\Payload\\Theme\\button.png").string());
    // Loaded last, once both Theme.ini and the button.png it names have been written.
    TControlThemeManager::Initialize("C:\\Payload\\Theme");
  }
  // Writes the box at 96 and 192 pixels per inch into <build>/tests/wizard/screenshots.
  static void Screenshot(vcl::TCustomForm& box, const std::string& name) {
    // Built from the running binary's own path, so the pictures land in the same place whatever
    // the working directory is. This relies on Linux's /proc.
    fs::path folder = fs::read_symlink("/proc/self/exe").parent_path() / "wizard" / "screenshots";
    fs::create_directories(folder);
    auto image = box.GetFormImage();
    vcl::TPngImage png;
    png.Assign(*image);
    // The suffix follows the screen's current resolution, so one name serves both passes of a loop
    // without the second overwriting the first.
    png.SaveToFile((folder / (name + (vcl::Screen().PixelsPerInch() > 96 ? "-192.png" : ".png"))).string());
  }

  vcl::TForm parent;
  vcl::TForm hidden;
  std::vector<std::string> captions;
};

// Plain functions, so that RunCountdown can be told which button to watch before the box that owns
// it has been made.
xp::TXPBitBtn& One(TMessageBoxForm& box) { return box.Button_One; }
xp::TXPBitBtn& Two(TMessageBoxForm& box) { return box.Button_Two; }
xp::TXPBitBtn& Three(TMessageBoxForm& box) { return box.Button_Three; }

// On each thread the eleventh question in a row is answered No and the count starts again, so 22
// questions give No at 11 and 22. A count shared by both threads would put the No answers
// elsewhere.
TEST_F(MessageFormsTest, UnattendedQuestionsCountPerThreadAndWarningsDoNot) {
  // Each vector is written by one thread and read only after both joins, so no lock is needed.
  std::vector<bool> first;
  std::vector<int> second;
  std::thread a([&] {
    for (int i = 1; i <= 22; ++i) {
      first.push_back(TMessageBoxForm::ConfirmNoYes(hidden, "Question " + std::to_string(i), true,
                                                    TExtraOption::xoOfflineInstaller));
      // Runs after questions 5, 10, 15 and 20. If warnings counted, the first No would already
      // come at question 10: ten questions and one warning make eleven.
      if (i % 5 == 0) TMessageBoxForm::Warning(hidden, "Careful", true);
    }
  });
  std::thread b([&] {
    for (int i = 1; i <= 11; ++i) second.push_back(TMessageBoxForm::ConfirmNoYesCancel(hidden, "Other", true));
  });
  a.join();
  b.join();
  for (int i = 1; i <= 22; ++i) EXPECT_EQ(first[i - 1], i != 11 && i != 22) << i;
  for (int i = 1; i <= 11; ++i) EXPECT_EQ(second[i - 1], i == 11 ? vcl::mrNo : vcl::mrYes) << i;
  // Each question waited a second; warnings did not.
  EXPECT_EQ(win::GetTickCount64(), 1'000'000u + 33 * 1000);

  std::vector<std::string> lines = Logged();
  // Lines are counted rather than compared in order, because the two threads may interleave their
  // log lines differently on each run.
  auto count = [&](const std::string& line) { return std::count(lines.begin(), lines.end(), line); };
  EXPECT_EQ(count("ConfirmNoYes: Question 1 [Yes]"), 1);
  EXPECT_EQ(count("ConfirmNoYes: Question 11 [No]"), 1);
  EXPECT_EQ(count("ConfirmNoYes: Question 12 [Yes]"), 1);
  EXPECT_EQ(count("ConfirmNoYes: Question 22 [No]"), 1);
  EXPECT_EQ(count("ConfirmNoYesCancel: Other [Yes]"), 10);
  EXPECT_EQ(count("ConfirmNoYesCancel: Other [No]"), 1);
  EXPECT_EQ(count("Warning: Careful"), 4);
  // With the counts above this leaves no room for any other line.
  EXPECT_EQ(lines.size(), 22u + 11u + 4u);
  EXPECT_EQ(vcl::Screen().FormCount(), 2);  // no box was made
}

TEST_F(MessageFormsTest, TheWaitWindowOverAHiddenWindowOnlyLogs) {
  TMessageForm::ShowMessage(hidden, "Downloading packages");
  EXPECT_EQ(TMessageForm::Current(), nullptr);
  EXPECT_EQ(Logged(), std::vector<std::string>{"Downloading packages"});
  TMessageForm::HideMessage();  // nothing to hide
  // No window was made, so there is no minimum second to wait out.
  EXPECT_EQ(win::GetTickCount64(), 1'000'000u);
}

TEST_F(MessageFormsTest, TheWaitWindowStaysUpOneSecondFromItsCreation) {
  parent.Show();
  TMessageForm::ShowMessage(parent, "Preparing");
  TMessageForm* window = TMessageForm::Current();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->Visible());
  clock.Advance(300);
  // The new text does not restart the second. Hiding at 300 ms waits the remaining 700 and ends at
  // 1,001,000; a restarted second would end at 1,001,300.
  TMessageForm::ShowMessage(parent, "Still preparing");
  EXPECT_EQ(TMessageForm::Current(), window);  // the same window, new text
  EXPECT_EQ(window->Label_Message.Caption(), "Still preparing");
  TMessageForm::HideMessage();
  EXPECT_EQ(win::GetTickCount64(), 1'001'000u);
  EXPECT_EQ(TMessageForm::Current(), nullptr);

  TMessageForm::ShowMessage(parent, "Again");
  clock.Advance(2500);
  TMessageForm::HideMessage();  // old enough: no wait
  // This window was made at 1,001,000 and is 2500 ms old, so the clock stands at 1,003,500 with
  // nothing added.
  EXPECT_EQ(win::GetTickCount64(), 1'003'500u);
}

TEST_F(MessageFormsTest, ConfirmNoYesCountsDownAndAnswersYes) {
  parent.Show();
  RunCountdown(&Two);
  EXPECT_TRUE(TMessageBoxForm::ConfirmNoYes(parent, "Continue anyway?", true));
  // Asserted before the entries are indexed. Entry n shows 30 - n seconds left; the last entry is
  // read after the box has closed, so its text is not checked.
  ASSERT_EQ(captions.size(), 31u);
  EXPECT_EQ(captions[0], "&Yes (30)");
  EXPECT_EQ(captions[1], "&Yes (29)");
  EXPECT_EQ(captions[29], "&Yes (1)");
}

TEST_F(MessageFormsTest, CountdownCaptionsFollowTheButtonTextOptions) {
  struct Case {
    const char* options;
    const char* first;
  } cases[] = {{"RemoveAccelerators=True\n", "Yes (30)"}, {"UpperCase=True\n", "&YES (30)"}};
  for (const auto& c : cases) {
    // Drops the theme of the previous turn, so that each option is tried alone: the first removes
    // the `&` and keeps the case, the second does the opposite.
    TControlThemeManager::Finalize();
    MakeTheme({{"Theme.ini", std::string("[Button]\n") + c.options}});
    TControlThemeManager::Initialize("C:\\Payload\\Theme");
    parent.Show();
    captions.clear();
    RunCountdown(&Two);
    EXPECT_TRUE(TMessageBoxForm::ConfirmNoYes(parent, "Continue?", true));
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ(captions[0], c.first);
  }
}

// The countdown sits on a different button in each kind of box: `Button_One` is Yes when there is
// a Cancel, `Button_Two` is Yes without one, and `Button_Three` is a warning's OK.
TEST_F(MessageFormsTest, YesNoCancelCountsDownToYesAndAWarningClosesItself) {
  parent.Show();
  RunCountdown(&One);
  EXPECT_EQ(TMessageBoxForm::ConfirmNoYesCancel(parent, "Keep the settings?", true), vcl::mrYes);
  EXPECT_EQ(captions[0], "&Yes (30)");
  captions.clear();
  RunCountdown(&Three);
  TMessageBoxForm::Warning(parent, "The download was interrupted.", true);
  EXPECT_EQ(captions[0], "&OK (30)");
  EXPECT_EQ(captions.size(), 31u);
}

TEST_F(MessageFormsTest, EscapeAnswersNoCancelsOrCloses) {
  parent.Show();
  // The same hook serves the next three boxes. None of them counts down, so the key alone ends
  // them, and for the warning the return of the call is itself the check.
  DriveBoxes([](TMessageBoxForm& box) { vcl::detail::DispatchKey(box, vcl::WM_KEYDOWN, vcl::VK_ESCAPE); });
  EXPECT_FALSE(TMessageBoxForm::ConfirmNoYes(parent, "Continue?", false));
  EXPECT_EQ(TMessageBoxForm::ConfirmNoYesCancel(parent, "Keep?", false), vcl::mrCancel);
  TMessageBoxForm::Warning(parent, "Closed by Escape", false);
  DriveBoxes([](TMessageBoxForm& box) { vcl::detail::DispatchKey(box, vcl::WM_KEYDOWN, vcl::VK_RETURN); });
  EXPECT_TRUE(TMessageBoxForm::ConfirmNoYes(parent, "Continue?", false));
  EXPECT_EQ(TMessageBoxForm::ConfirmNoYesCancel(parent, "Keep?", false), vcl::mrYes);
}

TEST_F(MessageFormsTest, TheLinkShowsOnlyForTheOfflineInstaller) {
  parent.Show();
  std::vector<std::pair<bool, std::string>> seen;
  DriveBoxes([&](TMessageBoxForm& box) {
    seen.emplace_back(box.Label_ExtraLink.Visible(), box.Label_ExtraLink.Caption());
    EXPECT_TRUE(box.Label_ExtraLink.HotTrack().TrackCursor);  // themed as a link in every case
    EXPECT_EQ(box.Label_Caption.Caption(), "Confirm");
    EXPECT_FALSE(box.Button_One.Visible());
    box.SetModalResult(vcl::mrNo);
  });
  for (TExtraOption option : {TExtraOption::xoNone, TExtraOption::xoForgottenPassword, TExtraOption::xoOfflineInstaller})
    EXPECT_FALSE(TMessageBoxForm::ConfirmNoYes(parent, "Download failed. Retry?", false, option));
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_FALSE(seen[0].first);
  // Compares visibility and caption together: a forgotten password option leaves this box exactly
  // as no option does.
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_TRUE(seen[2].first);
  EXPECT_EQ(seen[2].second, "Request Offline Installer");
}

TEST_F(MessageFormsTest, TheEnginesServicesReachTheSameBoxes) {
  TInstallerWizardServices services;
  // The engine keeps a pointer to a local object, so it is set back to null below before
  // `services` goes out of scope.
  engine::SetWizardServices(&services);
  // Without a window yet, as over a hidden one.
  engine::WizardServices().ShowWarning("Disk space is low");
  EXPECT_TRUE(engine::WizardServices().ConfirmNoYes("Do you want to continue anyway?"));
  parent.Show();
  // From here the same two calls show real boxes, where before they were answered and logged
  // without one.
  services.SetParentWindow(&parent);
  std::vector<std::string> shown;
  DriveBoxes([&](TMessageBoxForm& box) {
    shown.push_back(box.Label_Caption.Caption() + ": " + box.Label_Message.Caption());
    box.SetModalResult(vcl::mrYes);
  });
  EXPECT_TRUE(engine::WizardServices().ConfirmNoYes("Replace the file?"));
  engine::WizardServices().ShowWarning("Done");
  engine::WizardServices().SetLayoutSuffix(".Uninstall");
  engine::SetWizardServices(nullptr);
  EXPECT_EQ(shown, (std::vector<std::string>{"Confirm: Replace the file?", "Warning: Done"}));
  // Read after the services are detached: the suffix is held by the theme manager, not by the
  // services object.
  EXPECT_EQ(TControlThemeManager::LayoutSuffix(), ".Uninstall");
  std::vector<std::string> lines = Logged();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Warning: Disk space is low");
}

// The failure box cut its lines at the panel's edge at 96 pixels per inch, the log's path with them; its
// title read the form's name, then the main window's, so the desktop's window list could not tell the two
// apart; a dark question marked no button until Tab, yet Enter answered Yes.
TEST_F(MessageFormsTest, BoxesShowEveryLineWholeTheirOwnTitleAndTheDefaultButtonFocused) {
  const std::string failure =
      "The installation of Quenor Studio failed.\r\n\r\nPackage \"Examples\" is corrupted. Please check the "
      "installation medium. If you have antivirus installed, disable it and retry.\r\n\r\nDetails are in the log "
      "file \"C:\\Users\\Public\\Documents\\Quenor\\Logs\\QuenorInstaller_2026-12-15_07-50-14_1234.log\".";
  // The application object is shared by the whole process, so its title is put back at the end.
  // The title set meanwhile differs from both box captions, so a box that borrowed it would fail
  // the check.
  const std::string title = vcl::Application().Title();
  vcl::Application().SetTitle("Quenor Studio Installer");
  parent.Show();
  // Plain must come first, since ScreenshotTheme loads a theme that stays loaded for the turns
  // after it.
  for (bool themed : {false, true}) {
    if (themed) ScreenshotTheme();
    for (int ppi : {96, 192}) {
      SCOPED_TRACE(std::to_string(ppi) + (themed ? " dark" : " plain"));
      // Set before the box is made, so that the box is laid out at this resolution.
      vcl::Screen().SetPixelsPerInch(ppi);
      DriveBoxes([&](TMessageBoxForm& box) {
        ExpectWholeText(box.Label_Message);
        EXPECT_LE(box.Panel_Back.Left() + box.Panel_Back.Width(), box.ClientWidth());
        EXPECT_LE(box.Width(), vcl::Screen().WorkAreaRect().Width());
        EXPECT_EQ(box.Caption(), "Warning");
        EXPECT_EQ(box.ActiveControl(), &box.Button_Three);
        Screenshot(box, themed ? "box-failure" : "box-failure-plain");
        box.Close();
      });
      TMessageBoxForm::Warning(parent, failure, false);
      DriveBoxes([&](TMessageBoxForm& box) {
        EXPECT_EQ(box.Caption(), "Confirm");
        EXPECT_EQ(box.ActiveControl(), &box.Button_Two);  // Yes, which Enter answers
        Screenshot(box, themed ? "box-question" : "box-question-plain");
        box.SetModalResult(vcl::mrNo);
      });
      TMessageBoxForm::ConfirmNoYes(parent, "Exit Quenor Installer?", false);
    }
  }
  vcl::Application().SetTitle(title);
}

// Links were the desktop's blue on the dark panel, 2.28:1.
TEST_F(MessageFormsTest, TheLinkReadsOnTheDarkPanelItStandsOn) {
  // The theme has no [LinkLabel] section, so the link's colour is not given and has to be worked
  // out against the dark face. The colour is in blue, green, red order: red 0x16, green 0x1A, blue
  // 0x20.
  MakeTheme({{"Theme.ini", "[Form]\nColor=$00201A16\nFontColor=clWhite\n"}});
  TControlThemeManager::Initialize("C:\\Payload\\Theme");
  parent.Show();
  DriveBoxes([](TMessageBoxForm& box) {
    auto image = box.GetFormImage();
    // Goes through screen coordinates because the link may sit inside nested panels, while the
    // image is addressed from the form. The label's top left corner is taken as bare face, without
    // text.
    const vcl::TPoint corner = box.ScreenToClient(box.Label_ExtraLink.ClientToScreen({0, 0}));
    const vcl::TColor face = image->Canvas().Pixel(corner.X, corner.Y);
    // The face as painted may round a unit off the one the colour was made for.
    EXPECT_GE(xp::ContrastRatio(box.Label_ExtraLink.Font().Color(), face), xp::kReadableContrast - 0.05);
    EXPECT_GE(xp::ContrastRatio(box.Label_ExtraLink.HotTrack().HotFontColor, face), xp::kReadableContrast - 0.05);
    box.SetModalResult(vcl::mrNo);
  });
  TMessageBoxForm::ConfirmNoYes(parent, "Download failed. Retry?", false, TExtraOption::xoOfflineInstaller);
}

TEST_F(MessageFormsTest, ScreenshotsOfThemedBoxes) {
  ScreenshotTheme();
  parent.Show();
  for (int ppi : {96, 192}) {
    vcl::Screen().SetPixelsPerInch(ppi);
    DriveBoxes([](TMessageBoxForm& box) {
      Screenshot(box, "box-warning");
      // The width grows with the resolution: 403 pixels at 96, 806 at 192.
      EXPECT_EQ(box.Width(), vcl::MulDiv(403, vcl::Screen().PixelsPerInch(), 96));
      box.Close();
    });
    TMessageBoxForm::Warning(parent, "The installation could not be completed. Check the log for details.", false);
    DriveBoxes([this](TMessageBoxForm& box) {
      // Three seconds pass before the picture, so it shows a countdown under way, at 27. The box
      // is then ended by hand instead of running out.
      clock.Advance(3000);
      Screenshot(box, "box-confirm-countdown");
      box.SetModalResult(vcl::mrNo);
    });
    TMessageBoxForm::ConfirmNoYes(parent, "Not enough free disk space.\nDo you want to continue anyway?", true);
    DriveBoxes([](TMessageBoxForm& box) {
      Screenshot(box, "box-offline-link");
      box.SetModalResult(vcl::mrNo);
    });
    TMessageBoxForm::ConfirmNoYes(parent, "The download failed. Do you want to try again?", false,
                                  TExtraOption::xoOfflineInstaller);
  }
}

TEST_F(MessageFormsTest, ScreenshotsOfTheWaitWindowAndOfABoxWithoutTheme) {
  parent.Show();
  DriveBoxes([](TMessageBoxForm& box) {
    EXPECT_EQ(box.BorderStyle(), vcl::bsSingle);  // the system look
    // One, Two, Three from left to right at the right edge.
    EXPECT_LT(box.Button_One.Left(), box.Button_Two.Left());
    EXPECT_LT(box.Button_Two.Left(), box.Button_Three.Left());
    // The last button ends flush with the panel, with no margin on the right.
    EXPECT_EQ(box.Button_Three.Left() + box.Button_Three.Width(), box.Panel_Buttons.ClientWidth());
    Screenshot(box, "box-no-theme");
    box.SetModalResult(vcl::mrYes);
  });
  EXPECT_EQ(TMessageBoxForm::ConfirmNoYesCancel(parent, "Keep the downloaded packages?", false), vcl::mrYes);

  ScreenshotTheme();
  for (int ppi : {96, 192}) {
    vcl::Screen().SetPixelsPerInch(ppi);
    TMessageForm::ShowMessage(parent, "Checking installed products...");
    // The wait window is not modal: ShowMessage returns with it up, so the picture is taken
    // directly, without the hook.
    Screenshot(*TMessageForm::Current(), "wait-window");
    EXPECT_EQ(TMessageForm::Current()->Width(), vcl::MulDiv(320, ppi, 96));
    // Hidden in each turn because ShowMessage reuses a window that is still up; the second turn
    // needs a new one, 640 pixels wide instead of 320.
    TMessageForm::HideMessage();
  }
}

}  // namespace
}  // namespace quenor::wizard::test
