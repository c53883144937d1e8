// The main window made by the installer's start-up in this process, offscreen, on the demo setup: its
// size and buttons on the welcome page, the simple UI's install and finish pages, and pictures of them at
// 96 and 192 pixels per inch for a person to look at.
#include <gmock/gmock.h>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPLabels.h"
#include "engine/installation/WizardServices.h"
#include "platform/app/EventLoop.h"
#include "platform/vcl/forms/FormWindow.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/THintWindow.h"
#include "platform/vcl/forms/WindowStacking.h"
#include "platform/vcl/SimulatedInput.h"
#include "platform/vcl/controls/TMargins.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/formats/TPngImage.h"
#include "tests/wizard/DemoSetup.h"
#include "tests/wizard/InstallerFormTest.h"
#include "tests/wizard/WizardTestSupport.h"
#include "wizard/mainwindow/InstallerForm.h"
#include "wizard/mainwindow/InstallerFormControls.h"
#include "controls/basic/edits/XPExtEdits.h"
#include "wizard/pages/ChoiceFrames.h"
#include "wizard/pages/FolderPages.h"
#include "wizard/pages/PageFrame.h"
#include "wizard/pages/PageFrames.h"
#include "wizard/pages/PageRegistration.h"
#include "wizard/forms/Form_WelcomeSettings.h"
#include "wizard/pages/LicencePage.h"
#include "controls/basic/lists/XPScrolls.h"
#include "platform/vcl/richedit/TRichEdit.h"
#include "engine/shared/QuenorInstallation.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "wizard/pages/WizardPage.h"
#include "wizard/theme/TControlThemeManager.h"
#include "wizard/forms/InstallerWizardServices.h"
#include "platform/vcl/controls/standard/StdCtrls.h"
#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/forms/MessageBox.h"
#include "runtime/diagnostics/Exception.h"
#include "tests/support/VirtualDisplay.h"
#include "wizard/entry/FrameworkMessageBox.h"
#include "wizard/entry/ProgramEntry.h"
#include "runtime/forms/SystemHooks.h"
#include "runtime/host/MessageBoxes.h"
#include "wizard/utils/ScaleToScreen.h"
#include "wizard/mainwindow/PageNavigator.h"
#include "wizard/mainwindow/StatusLineStop.h"
#include "wizard/theme/ControlThemes.h"
#include "wizard/theme/TTheme.h"
#include "controls/basic/drawing/TextContrast.h"

namespace quenor::wizard::test {
namespace {

namespace fs = std::filesystem;

class MainWindowTest : public InstallerFormTest {
 protected:
  TInstallerForm& Start(std::vector<std::string> arguments, int ppi) {
    vcl::Screen().SetPixelsPerInch(ppi);
    // A setup given here replaces the demo's: with two the program took the first.
    if (std::none_of(arguments.begin(), arguments.end(), [](const std::string& a) { return a.starts_with("-DebugSetup:"); }))
      arguments.insert(arguments.begin(), "-DebugSetup:" + DemoSetup(1));
    arguments.insert(arguments.begin(), "-RunAsInvoker");
    form_ = std::make_unique<TInstallerForm>(TInstallerStart{arguments, "QuenorInstaller", false, true});
    services_.SetParentWindow(form_.get());
    form_->FormCreate();
    form_->StartWizard();
    form_->UpdateControls();
    form_->Show();
    return *form_;
  }
  static void Save(vcl::TBitmap& image, const std::string& name) {
    const fs::path folder = fs::path(QUENOR_SCREENSHOTS);
    fs::create_directories(folder);
    vcl::TPngImage png;
    png.Assign(image);
    png.SaveToFile((folder / name).string());
  }
  static void Save(vcl::TCustomForm& form, const std::string& name) { Save(*form.GetFormImage(), name); }
  // Presses Tab until the control has the focus, at most once round the window's tab stops; whether it came.
  static bool TabUntil(TInstallerForm& form, const vcl::TWinControl& control) {
    for (int presses = 0; presses < 40; ++presses) {
      vcl::input::Key(form, vcl::VK_TAB);
      if (form.ActiveControl() == &control) return true;
    }
    return false;
  }
  // The status line's hint shows its whole text in the line's own face and size, on the screen's work area; the
  // screen around the line is saved with it (the hint painted over it where the screen is a composed picture).
  static void ExpectWholeTextInHint(xp::TXPLabel& status, const std::string& text, const std::string& picture) {
    vcl::THintWindow* hint = status.RevealHintWindow();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->Showing());
    EXPECT_EQ(hint->Caption(), text);
    EXPECT_EQ(hint->Font().Name(), status.Font().Name());
    EXPECT_EQ(hint->Font().PixelsPerInch(), status.Font().PixelsPerInch());
    EXPECT_EQ(hint->Font().Height(), status.Font().Height());
    const vcl::TPoint at = hint->ClientOrigin();
    const vcl::TRect shown = vcl::Bounds(at.X, at.Y, hint->Width(), hint->Height());
    const vcl::TRect work = vcl::Screen().MonitorFromPoint(status.ClientOrigin()).WorkareaRect;
    EXPECT_GE(shown.Left, work.Left);
    EXPECT_GE(shown.Top, work.Top);
    EXPECT_LE(shown.Right, work.Right);
    EXPECT_LE(shown.Bottom, work.Bottom);
    const vcl::TPoint line = status.ClientOrigin();
    const vcl::TRect around{std::max(work.Left, std::min(shown.Left, line.X) - 16),
                            std::max(work.Top, std::min(shown.Top, line.Y) - 16),
                            std::min(work.Right, std::max(shown.Right, line.X + status.Width()) + 16),
                            std::min(work.Bottom, std::max(shown.Bottom, line.Y + status.Height()) + 16)};
    auto image = vcl::GetScreenArea(around);
    if (QGuiApplication::platformName() == "offscreen")
      hint->PaintTo(image->Canvas(), shown.Left - around.Left, shown.Top - around.Top);
    Save(*image, picture);
  }

  // The classes of the controls Tab visits on the window's page, once round, and the names of those that
  // look the same with the focus as once Tab has moved on.
  struct TTabWalk {
    std::vector<std::string> Visited, Unmarked;
  };
  // With Pictures, the window is saved as "<Pictures>-<control>.png" while each control has the focus.
  // One picture of the window per Tab serves both the control that lost the focus and the one that took it.
  // The control's pixels in a picture of the window.
  static std::vector<vcl::TColor> Look(TInstallerForm& form, vcl::TBitmap& image, const vcl::TControl& control) {
    const vcl::TPoint at = control.ClientToScreen({0, 0}), origin = form.ClientToScreen({0, 0});
    std::vector<vcl::TColor> pixels;
    for (int y = at.Y - origin.Y; y < at.Y - origin.Y + control.Height(); ++y)
      for (int x = at.X - origin.X; x < at.X - origin.X + control.Width(); ++x)
        pixels.push_back(image.Canvas().Pixel(x, y));
    return pixels;
  }
  // Whether the pixels that differ between two looks of a control (Width pixels a row) make a frame: the first
  // and the last rows that differ run along the width between its first and last columns that do.
  static bool DifferAsAFrame(const std::vector<vcl::TColor>& a, const std::vector<vcl::TColor>& b, int Width) {
    std::vector<int> rows;
    int left = Width, right = -1;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i] == b[i]) continue;
      const int row = static_cast<int>(i) / Width, column = static_cast<int>(i) % Width;
      if (rows.empty() || rows.back() != row) rows.push_back(row);
      left = std::min(left, column), right = std::max(right, column);
    }
    if (rows.size() < 2) return false;
    auto differing = [&](int row) {
      int count = 0;
      for (int x = left; x <= right; ++x) count += a[row * Width + x] != b[row * Width + x];
      return count;
    };
    // A dotted line changes every other pixel.
    const int along = (right - left + 1) / 3;
    return differing(rows.front()) >= along && differing(rows.back()) >= along;
  }
  static TTabWalk WalkTabStops(TInstallerForm& form, const std::string& Pictures = {}) {
    auto look = [&form](vcl::TBitmap& image, vcl::TWinControl& control) { return Look(form, image, control); };
    TTabWalk walk;
    form.SelectNext(nullptr, true, true);
    vcl::TWinControl* first = form.ActiveControl();
    if (!first) return walk;
    auto image = form.GetFormImage();
    for (vcl::TWinControl* control = first; walk.Visited.empty() || control != first; control = form.ActiveControl()) {
      if (walk.Visited.size() >= 20) {
        ADD_FAILURE() << "Tab never came back to " << first->Name();
        break;
      }
      walk.Visited.push_back(control->ClassName());
      const auto focused = look(*image, *control);
      if (!Pictures.empty()) Save(*image, Pictures + "-" + control->Name() + ".png");
      form.SelectNext(control, true, true);
      image = form.GetFormImage();
      if (look(*image, *control) == focused) walk.Unmarked.push_back(control->Name());
    }
    return walk;
  }

  // The demo setup without its theme: the plain look.
  static std::string LightSetup() {
    return DemoSetupWithPayload("no-theme", [](const fs::path& Payload) { fs::remove_all(Payload / "Theme"); });
  }

  // The full window's height, less the button panel when the window hides it.
  static int FullHeightWithoutButtons(TInstallerForm& form, int ppi) {
    const vcl::TControl& buttons = *form.Controls().Panel_Buttons;
    return 570 * ppi / 96 -
           (buttons.Visible() ? 0 : buttons.Height() + buttons.Margins().Top() + buttons.Margins().Bottom());
  }
};

TEST_F(MainWindowTest, TheWelcomePageInTheFullWindow) {
  for (int ppi : {96, 192}) {
    SCOPED_TRACE(ppi);
    auto& form = Start({}, ppi);
    ASSERT_NE(form.Page(), nullptr);
    EXPECT_EQ(form.Page()->PageIndex(), 0);
    EXPECT_EQ(form.ClientWidth(), 800 * ppi / 96);
    EXPECT_EQ(form.ClientHeight(), 570 * ppi / 96);
    EXPECT_FALSE(form.Controls().Button_Back->Enabled());
    EXPECT_TRUE(form.Controls().Button_Next->Enabled());
    EXPECT_TRUE(form.Controls().Panel_PageNavigator->Visible());
    EXPECT_EQ(form.Caption(), "Quenor Studio 24 Installer");
    Save(form, ppi == 96 ? "main-full-welcome.png" : "main-full-welcome-192.png");
    form_.reset();
  }
}

// Doubled, the window was 1140 rows high on a 1080-row screen and hung over both edges: it takes a density
// at which it fits, and shows inside the work area.
TEST_F(MainWindowTest, ATooHighDensityForTheScreenStillFitsTheWindowInItsWorkArea) {
  vcl::Screen().SetPixelsPerInch(192);
  FitScreenDensity(TInstallerForm::kDesignClientWidth, TInstallerForm::kDesignClientHeight);
  const int ppi = vcl::Screen().PixelsPerInch();
  const vcl::TRect work = vcl::Screen().WorkAreaRect();
  ASSERT_LE(work.Height(), 1080) << "a screen as high as the fault's";
  EXPECT_GT(ppi, 96);
  EXPECT_LT(ppi, 192);
  auto& form = Start({}, ppi);
  app::EventLoop::ProcessMessages();
  EXPECT_EQ(form.ClientWidth(), vcl::MulDiv(800, ppi, 96));
  const vcl::TRect bounds = form.BoundsRect();
  EXPECT_TRUE(bounds.Left >= work.Left && bounds.Top >= work.Top && bounds.Right <= work.Right &&
              bounds.Bottom <= work.Bottom)
      << bounds.Left << "," << bounds.Top << " " << bounds.Width() << " x " << bounds.Height();
  Save(form, "main-fitted-1920x1080.png");
  form_.reset();
  vcl::Screen().SetPixelsPerInch(96);
}

// The groups ahead were drawn in the theme's grey, at 4.42:1 on the window's dark face: as drawn, the
// text's brightest pixels stand out from the face's darkest by enough to read.
TEST_F(MainWindowTest, TheNavigatorsGroupsReadAsText) {
  for (int ppi : {96, 192}) {
    SCOPED_TRACE(ppi);
    auto& form = Start({}, ppi);
    app::EventLoop::ProcessMessages();
    const auto image = form.GetFormImage();
    const vcl::TControl& panel = *form.Controls().Panel_PageNavigator;
    const int itemHeight = vcl::MulDiv(TControlThemeManager::Theme()->PageNavigator().ItemHeight(), ppi, 96);
    const auto looks = LayOutPageNavigator(form.Data()->PageNavigator(), form.Page()->PageIndex(), panel.Width(),
                                           panel.Height(), itemHeight);
    ASSERT_FALSE(looks.empty());
    for (const TNavigatorGroupLook& look : looks) {
      double brightest = 0, darkest = 1;
      vcl::TColor text = vcl::clBlack, face = vcl::clWhite;
      for (int y = look.Rect.Top; y < look.Rect.Bottom; ++y) {
        for (int x = look.Rect.Left; x < look.Rect.Right; ++x) {
          const vcl::TColor color = image->Canvas().Pixel(panel.Left() + x, panel.Top() + y);
          const double luminance = xp::RelativeLuminance(color);
          if (luminance > brightest) brightest = luminance, text = color;
          if (luminance < darkest) darkest = luminance, face = color;
        }
      }
      EXPECT_GE(xp::ContrastRatio(text, face), xp::kReadableContrast) << "group at " << look.Rect.Top;
    }
    form_.reset();
  }
}

// Of the licence page's tab stops only the radio buttons showed the focus: every control Tab reaches looks
// different while it has the focus than once Tab has moved on, in the dark look and the light one (the
// setup without a theme), at both densities. The text's scroll bar, marked only by a faint frame, is no
// stop: the text itself scrolls by keys.
TEST_F(MainWindowTest, EveryTabStopOfTheLicencePageShowsTheFocus) {
  for (const std::string& setup : {DemoSetup(1), LightSetup()}) {
    for (int ppi : {96, 192}) {
      SCOPED_TRACE(ppi);
      SCOPED_TRACE(setup == DemoSetup(1) ? "dark" : "light");
      TControlThemeManager::Finalize();  // the program's one theme, left by the run before
      auto& form = Start({"-DebugSetup:" + setup}, ppi);
      form.Next();
      app::EventLoop::ProcessMessages();
      ASSERT_NE(dynamic_cast<TWizardPageEULA*>(form.Page()), nullptr);
      const TTabWalk walk =
          WalkTabStops(form, "focus-licence-" + std::string(setup == DemoSetup(1) ? "dark-" : "light-") + std::to_string(ppi));
      for (const char* kind : {"TXPBitBtn", "TXPComboBox", "TRichEdit", "TXPRadioButton"})
        EXPECT_NE(std::find(walk.Visited.begin(), walk.Visited.end(), kind), walk.Visited.end()) << kind;
      EXPECT_EQ(std::count(walk.Visited.begin(), walk.Visited.end(), "TXPScrollBar"), 0);
      EXPECT_EQ(walk.Unmarked, std::vector<std::string>{});
      form_.reset();
    }
  }
}

// The install-mode page's choices took the focus with no mark, and Next's default frame looked like the
// focus instead: they mark it as the licence page's do.
TEST_F(MainWindowTest, EveryTabStopOfTheInstallModePageShowsTheFocus) {
  for (const std::string& setup : {DemoSetup(1), LightSetup()}) {
    for (int ppi : {96, 192}) {
      SCOPED_TRACE(ppi);
      SCOPED_TRACE(setup == DemoSetup(1) ? "dark" : "light");
      TControlThemeManager::Finalize();  // the program's one theme, left by the run before
      auto& form = Start({"-DebugSetup:" + setup}, ppi);
      AddPosedInstalledBuild(*form.Data());
      form.SwitchPage(CreateWizardPage("TWizardPageInstallMode", form.Data()));
      form.UpdateControls();
      app::EventLoop::ProcessMessages();
      const TTabWalk walk = WalkTabStops(
          form, "focus-install-mode-" + std::string(setup == DemoSetup(1) ? "dark-" : "light-") + std::to_string(ppi));
      for (const char* kind : {"TXPBitBtn", "TXPComboBox", "TXPRadioButton"})
        EXPECT_NE(std::find(walk.Visited.begin(), walk.Visited.end(), kind), walk.Visited.end()) << kind;
      EXPECT_EQ(walk.Unmarked, std::vector<std::string>{});
      form_.reset();
    }
  }
}

// The theme has no scroll bar pictures, and the licence text's bar was drawn in the desktop's light
// colours beside the dark text: it takes the shades of the look's edits.
TEST_F(MainWindowTest, TheLicenceTextsScrollBarIsDarkInTheDarkLook) {
  auto& form = Start({}, 96);
  form.Next();
  app::EventLoop::ProcessMessages();
  auto* page = dynamic_cast<TWizardPageAbstract*>(form.Page());
  ASSERT_NE(page, nullptr);
  auto* frame = dynamic_cast<TPageFrame_EULA*>(page->Frame());
  ASSERT_NE(frame, nullptr);
  const vcl::TControl& bar = *frame->ScrollBar_Text;
  const auto image = form.GetFormImage();
  const vcl::TPoint at = bar.ClientToScreen({0, 0}), origin = form.ClientToScreen({0, 0});
  double luminance = 0;
  for (int y = 0; y < bar.Height(); ++y)
    for (int x = 0; x < bar.Width(); ++x)
      luminance += xp::RelativeLuminance(image->Canvas().Pixel(at.X - origin.X + x, at.Y - origin.Y + y));
  luminance /= bar.Width() * bar.Height();
  EXPECT_LT(luminance, 0.1);
  const double text = xp::RelativeLuminance(frame->Memo_Text->Color());
  EXPECT_LT(std::abs(luminance - text), 0.1) << "as dark as the text it scrolls";
  form_.reset();
}

// The status line joins a page's frame only when the page has something to say.
TEST_F(MainWindowTest, TheStatusLineScalesWithTheWindow) {
  for (int ppi : {96, 192}) {
    SCOPED_TRACE(ppi);
    const vcl::TControl& status = *Start({}, ppi).Controls().Label_InstallError;
    EXPECT_EQ(status.Margins().Left(), 32 * ppi / 96);
    EXPECT_EQ(status.Margins().Bottom(), 8 * ppi / 96);
    form_.reset();
  }
}

// A refusal that names where a folder leads and the link to remove wraps to three lines, and both folders'
// refusals to more: the status line, first shown with such a text, stood over the folders above it. It takes
// the height its lines need below the page's controls, on the destination and the ready page alike; a text
// higher than that room ends at the room's edge, and shows whole in a hint while the mouse is over it, or while
// Tab has brought the focus to it. The hint's text reads as the line's, in its size at either density (it was
// drawn at the size of 96 pixels per inch), and the hint lies on the screen (a path's long name stretched it past
// the screen's edge).
TEST_F(MainWindowTest, TheStatusLineShowsALongRefusalBelowThePagesControls) {
  fs::create_directory_symlink(Outside(), Host("C:\\Linked"));
  fs::path far = Outside() / "far";
  for (char c : {'a', 'b', 'c', 'd'}) far /= std::string(200, c);
  fs::create_directories(far);
  fs::create_directory_symlink(far, Host("C:\\Far"));
  struct Case {
    const char* name;
    const char* page;
    const char* programs;
    const char* documents;
    bool whole;
  } cases[] = {
      {"programs", "TWizardPageDestination", "C:\\Linked\\Quenor Studio", "C:\\Shared", true},
      {"both", "TWizardPageDestination", "C:\\Linked\\Quenor Studio", "C:\\Linked\\Documents", true},
      {"ready", "TWizardPageReady", "C:\\Linked\\Quenor Studio", "C:\\Linked\\Documents", true},
      {"far", "TWizardPageDestination", "C:\\Far\\Quenor Studio", "C:\\Far\\Documents", false},
  };
  for (int ppi : {96, 192}) {
    auto& form = Start({}, ppi);
    auto& manager = form.Data()->InstallManager();
    auto& status = *form.Controls().Label_InstallError;
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(ppi));
      // Each page is entered with usable folders, as the buttons allow; the refusal comes while it shows.
      manager.SetTargetLocations(engine::TFileBase::Programs, "C:\\Apps\\Quenor Studio");
      manager.SetTargetLocations(engine::TFileBase::Documents, "C:\\Apps\\Documents");
      form.SwitchPage(CreateWizardPage(c.page, form.Data()));
      auto& page = dynamic_cast<TWizardPageAbstract&>(*form.Page());
      if (auto* destination = dynamic_cast<TPageFrame_Destination*>(page.Frame())) {
        destination->Edit_TargetPrograms->SetText(c.programs);
        destination->Edit_TargetDocuments->SetText(c.documents);
      } else {
        manager.SetTargetLocations(engine::TFileBase::Programs, c.programs);
        manager.SetTargetLocations(engine::TFileBase::Documents, c.documents);
      }
      EXPECT_FALSE(page.CanGoForward());
      form.UpdateControls();
      app::EventLoop::ProcessMessages();
      ASSERT_TRUE(status.Visible());
      std::string reason;
      TStatusLink link;
      page.GetStatus(reason, link);
      EXPECT_EQ(status.Caption(), reason);
      EXPECT_THAT(reason, ::testing::HasSubstr("leads out of the machine"));
      const vcl::TWinControl& parent = *status.Parent();
      for (int i = 0; i < parent.ControlCount(); ++i) {
        const vcl::TControl& other = *parent.Controls(i);
        if (&other == &status || !other.Visible()) continue;
        EXPECT_LE(other.Top() + other.Height(), status.Top() - status.Margins().Top()) << other.Name();
      }
      EXPECT_LE(status.Top() + status.Height() + status.Margins().Bottom(), parent.ClientHeight());
      if (c.whole) ExpectWholeText(status);
      const std::string picture = std::string("main-status-") + c.name + (ppi == 96 ? "" : "-192");
      vcl::input::MoveTo(status, {status.Width() / 2, status.Height() / 2});
      ASSERT_EQ(status.RevealHintWindow() != nullptr, !c.whole);
      if (!c.whole) ExpectWholeTextInHint(status, reason, picture + "-hint.png");
      Save(form, picture + ".png");
      vcl::input::MoveTo(*form.Controls().Button_Cancel, {1, 1});
      ASSERT_EQ(status.RevealHintWindow(), nullptr);
      // By keys: Tab goes round the window's controls, past the status line while its text is whole.
      EXPECT_EQ(TabUntil(form, *form.Controls().StatusLineStop), !c.whole);
      if (!c.whole) {
        ExpectWholeTextInHint(status, reason, picture + "-hint-by-tab.png");
        vcl::input::Key(form, vcl::VK_TAB);
        EXPECT_EQ(status.RevealHintWindow(), nullptr);
      }
    }
    form_.reset();
  }
}

// With the mouse resting on the status line, the folders mended by keys: the hint kept the old refusals over an
// empty line and an enabled Next for seconds. A hint goes with its text: the text that replaces it shows in it at
// the status timer's next look (or, whole in the line, in the line alone), and once the folders are right the
// hint goes with the line. Pictures of the line with and without its hint at both densities.
TEST_F(MainWindowTest, TheStatusLinesHintGoesWithItsText) {
  fs::path far = Outside() / "far";
  for (char c : {'a', 'b', 'c', 'd'}) far /= std::string(200, c);
  fs::create_directories(far);
  fs::create_directory_symlink(far, Host("C:\\Far"));
  const std::string prefix = vcl::HasDisplay() ? "xvfb-main-status-mended" : "main-status-mended";
  for (int ppi : {96, 192}) {
    SCOPED_TRACE(ppi);
    const std::string density = ppi == 96 ? "" : "-192";
    auto& form = Start({}, ppi);
    auto& manager = form.Data()->InstallManager();
    manager.SetTargetLocations(engine::TFileBase::Programs, "C:\\Apps\\Quenor Studio");
    manager.SetTargetLocations(engine::TFileBase::Documents, "C:\\Apps\\Documents");
    form.SwitchPage(CreateWizardPage("TWizardPageDestination", form.Data()));
    auto& destination = dynamic_cast<TPageFrame_Destination&>(*dynamic_cast<TWizardPageAbstract&>(*form.Page()).Frame());
    destination.Edit_TargetPrograms->SetText("C:\\Far\\Quenor Studio");
    destination.Edit_TargetDocuments->SetText("C:\\Far\\Documents");
    form.UpdateControls();
    app::EventLoop::ProcessMessages();
    auto& status = *form.Controls().Label_InstallError;
    ASSERT_TRUE(status.Visible());
    ASSERT_TRUE(status.CaptionCut());
    vcl::input::MoveTo(status, {status.Width() / 2, status.Height() / 2});
    app::EventLoop::ProcessMessages();  // drawn, on a display, before the screen is taken
    ExpectWholeTextInHint(status, status.Caption(), prefix + "-both-hint" + density + ".png");
    // Each folder mended by keys while the mouse rests; the status timer looks every 300 ms.
    const auto mend = [&](xp::TXPCustomButtonEdit& edit, const std::string& folder) {
      const std::string before = status.Caption();
      ASSERT_TRUE(TabUntil(form, edit));
      vcl::input::Key(form, 'A', vcl::TShiftState{vcl::ssCtrl});
      vcl::input::Type(form, folder);
      for (int waited = 0; waited < 1000 && status.Caption() == before; waited += 100) clock.Advance(100);
      ASSERT_NE(status.Caption(), before) << "the line kept its text a second";
      app::EventLoop::ProcessMessages();
    };
    mend(*destination.Edit_TargetPrograms, "C:\\Apps\\Quenor Studio");
    ASSERT_TRUE(status.Visible());
    EXPECT_THAT(status.Caption(), ::testing::Not(::testing::HasSubstr("Quenor Studio\"")));
    if (status.CaptionCut()) ExpectWholeTextInHint(status, status.Caption(), prefix + "-one-hint" + density + ".png");
    else EXPECT_EQ(status.RevealHintWindow(), nullptr);
    mend(*destination.Edit_TargetDocuments, "C:\\Apps\\Documents");
    EXPECT_EQ(status.Caption(), "");
    EXPECT_FALSE(status.Visible());
    EXPECT_EQ(status.RevealHintWindow(), nullptr);
    EXPECT_TRUE(form.Controls().Button_Next->Enabled());
    // On a display, the screen as it shows the window: no hint left over it.
    const vcl::TPoint origin = form.ClientToScreen({0, 0});
    auto image = vcl::HasDisplay()
                     ? vcl::GetScreenArea(vcl::Bounds(origin.X, origin.Y, form.ClientWidth(), form.ClientHeight()))
                     : form.GetFormImage();
    Save(*image, prefix + "-none" + density + ".png");
    form_.reset();
  }
}

// The destination page with usable folders, whose status line is a link that counts its clicks.
class TLinkedStatusPage : public TWizardPageDestination {
 public:
  using TWizardPageDestination::TWizardPageDestination;
  void GetStatus(std::string& AStatus, TStatusLink& ALink) override {
    AStatus = Status;
    ALink = [this](vcl::TObject*) { ++Clicks; };
  }
  std::string Status;
  int Clicks = 0;
};

// The status line's link was reached by the mouse only. Tab brings the focus to it after the page's controls,
// whether its text is whole or cut; the line then draws the focus frame around its text, and Enter or Space
// does what a click on it does, Enter no longer going on to Next.
TEST_F(MainWindowTest, TheStatusLinesLinkIsReachedAndUsedByKeys) {
  RegisterWizardPage("TLinkedStatusPage", [](TInstallationData* d) { return std::make_unique<TLinkedStatusPage>(d); });
  const std::string line = "The download goes on in the download manager. ";
  std::string longText;
  for (int i = 0; i < 30; ++i) longText += line;
  const struct Case {
    const char* name;
    std::string text;
    bool cut;
  } cases[] = {{"link", line, false}, {"link-cut", longText, true}};
  for (int ppi : {96, 192}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(ppi));
      auto& form = Start({}, ppi);
      auto& manager = form.Data()->InstallManager();
      manager.SetTargetLocations(engine::TFileBase::Programs, "C:\\Apps\\Quenor Studio");
      manager.SetTargetLocations(engine::TFileBase::Documents, "C:\\Apps\\Documents");
      auto& page = dynamic_cast<TLinkedStatusPage&>(*CreateWizardPage("TLinkedStatusPage", form.Data()));
      page.Status = c.text;
      form.SwitchPage(&page);
      app::EventLoop::ProcessMessages();
      ASSERT_TRUE(form.Controls().Button_Next->Enabled());
      auto& status = *form.Controls().Label_InstallError;
      const vcl::TWinControl& stop = *form.Controls().StatusLineStop;
      ASSERT_TRUE(status.Visible());
      ASSERT_EQ(status.CaptionCut(), c.cut);
      vcl::input::Click(status);
      ASSERT_EQ(page.Clicks, 1) << "the mouse's click, which the keys match";
      vcl::input::MoveTo(*form.Controls().Button_Cancel, {1, 1});
      app::EventLoop::ProcessMessages();
      const auto before = Look(form, *form.GetFormImage(), status);

      ASSERT_TRUE(TabUntil(form, stop));
      app::EventLoop::ProcessMessages();
      auto image = form.GetFormImage();
      EXPECT_TRUE(DifferAsAFrame(before, Look(form, *image, status), status.Width())) << "no whole focus frame";
      EXPECT_EQ(status.RevealHintWindow() != nullptr, c.cut);
      // On a display, the screen as it shows the window, with the hint of a cut text over it.
      const vcl::TPoint origin = form.ClientToScreen({0, 0});
      const vcl::TRect window = vcl::Bounds(origin.X, origin.Y, form.ClientWidth(), form.ClientHeight());
      Save(vcl::HasDisplay() ? *vcl::GetScreenArea(window) : *image,
           (vcl::HasDisplay() ? "xvfb-" : "") + std::string("main-status-") + c.name + "-focused" +
               (ppi == 96 ? "" : "-192") + ".png");
      vcl::input::Key(form, vcl::VK_RETURN);
      EXPECT_EQ(page.Clicks, 2);
      ASSERT_EQ(form.Page(), &page) << "Enter went on to Next";
      vcl::input::Key(form, vcl::VK_SPACE);
      EXPECT_EQ(page.Clicks, 3);
      EXPECT_EQ(form.ActiveControl(), &stop);

      // The page's controls come before it: Tab goes on out of the page, and the frame goes with the focus.
      vcl::input::Key(form, vcl::VK_TAB);
      EXPECT_FALSE(stop.Parent()->ContainsControl(form.ActiveControl()));
      EXPECT_EQ(Look(form, *form.GetFormImage(), status), before);
      EXPECT_EQ(status.RevealHintWindow(), nullptr);
      form_.reset();
    }
  }
}

// A window manager could shrink the window and cut off its controls ("Adva..."): the desktop hears that the
// window keeps the size of its layout at each density.
TEST_F(MainWindowTest, TheDesktopCannotShrinkTheWindowBelowItsLayout) {
  for (int ppi : {96, 192}) {
    SCOPED_TRACE(ppi);
    auto& form = Start({}, ppi);
    const auto* window = vcl::detail::WindowOf(form);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->minimumSize(), QSize(form.Width(), form.Height()));
    EXPECT_GE(form.ClientWidth(), 800 * ppi / 96);
    form_.reset();
  }
}

TEST_F(MainWindowTest, TheSimpleWindowOnTheInstallAndFinishPages) {
  for (int ppi : {96, 192}) {
    SCOPED_TRACE(ppi);
    auto& form = Start({"-UI:Simple"}, ppi);
    ASSERT_NE(form.Page(), nullptr);
    EXPECT_EQ(form.Page()->PageIndex(), 7);
    EXPECT_LT(form.ClientWidth(), 800 * ppi / 96);
    EXPECT_FALSE(form.Controls().Panel_PageNavigator->Visible());
    // No title panel: the window is lower by its height and the page's title is the caption.
    auto* frame = dynamic_cast<TWizardPageAbstract&>(*form.Page()).Frame();
    ASSERT_NE(frame, nullptr);
    const vcl::TControl& title = *frame->TitlePanel();
    EXPECT_FALSE(title.Visible());
    EXPECT_FALSE(form.Data()->TitleVisible());
    EXPECT_EQ(form.Caption(), "Installing Quenor Studio");
    EXPECT_EQ(form.ClientHeight(), FullHeightWithoutButtons(form, ppi) - title.Height() - title.Margins().Top() -
                                        title.Margins().Bottom());
    Save(form, ppi == 96 ? "main-simple-install.png" : "main-simple-install-192.png");
    // The page the install page moves on to after a success.
    form.SwitchPage(CreateWizardPage("TWizardPageFinished", form.Data()));
    ASSERT_EQ(form.Page()->PageIndex(), 8);
    form.UpdateControls();
    EXPECT_TRUE(form.Controls().Button_Finish->Visible());
    EXPECT_FALSE(form.Controls().Button_Cancel->Visible());
    // The run caption set on entering replaced the blanks that keep the themed glyph off the text, which
    // then nearly touched it.
    auto& finish = static_cast<TPageFrame_Finish&>(*dynamic_cast<TWizardPageAbstract&>(*form.Page()).Frame());
    EXPECT_EQ(finish.Check_LaunchApp->Caption(), TControlThemeManager::CheckCaption("&Run Quenor Studio"));
    EXPECT_TRUE(finish.Check_LaunchApp->Caption().starts_with(" "));
    Save(form, ppi == 96 ? "main-finish.png" : "main-finish-192.png");
    form_.reset();
    // A fresh machine for the next density.
    TearDown();
    SetUp();
  }
}

TEST_F(MainWindowTest, TheTextPagesTheThemeChoiceAndTheSettingsDialog) {
  for (int ppi : {96, 192}) {
    SCOPED_TRACE(ppi);
    const std::string suffix = ppi == 96 ? ".png" : "-192.png";
    auto& form = Start({}, ppi);
    form.SwitchPage(CreateWizardPage("TWizardPageEULA", form.Data()));
    ASSERT_EQ(form.Page()->PageIndex(), 1);
    form.UpdateControls();
    app::EventLoop::ProcessMessages();
    EXPECT_TRUE(form.Controls().Button_Settings->Visible());
    EXPECT_FALSE(form.Controls().Button_Next->Enabled());
    Save(form, "main-licence" + suffix);

    TWelcomeSettingsForm::SetShowHook([&](TWelcomeSettingsForm& dialog) {
      app::EventLoop::Queue([&] {
        EXPECT_EQ(dialog.ClientWidth(), 480 * ppi / 96);
        Save(dialog, "dialog-advanced-settings" + suffix);
        dialog.Button_Cancel.Click();
      });
    });
    EXPECT_FALSE(form.Page()->ShowSettings());
    TWelcomeSettingsForm::SetShowHook(nullptr);
    auto& licence = dynamic_cast<TPageFrame_EULA&>(*dynamic_cast<TWizardPageAbstract&>(*form.Page()).Frame());
    licence.Radio_Agree->SetChecked(true);

    form.SwitchPage(CreateWizardPage("TWizardPageProductImprovement", form.Data()));
    form.UpdateControls();
    app::EventLoop::ProcessMessages();
    Save(form, "main-improvement" + suffix);

    engine::TQuenorProductInstallation installed(true);
    installed.ProgramsInstallPath = "C:\\Q\\Application";
    WriteFile("C:\\Q\\Application\\System\\QuenorStudio.Merrow", "[Merrow]\r\nThemesFileName=Themes.xml\r\n");
    WriteFile("C:\\Q\\Application\\System\\Themes\\Themes.xml",
              "<themes><theme name=\"Light\"/><theme name=\"Dark\" default=\"True\"/></themes>");
    form.Data()->InstallManager().SetInstallation(&installed);
    form.SwitchPage(CreateWizardPage("TWizardPageChooseUITheme", form.Data()));
    form.UpdateControls();
    EXPECT_TRUE(form.Controls().Button_Finish->Visible());
    Save(form, "main-theme-choice" + suffix);
    form_.reset();
    TearDown();
    SetUp();
  }
}

// A page that only answers which buttons it allows.
class TButtonsPage : public TWizardPageAbstract {
 public:
  TButtonsPage(TInstallationData* AData, bool Finish, bool Run) : TWizardPageAbstract(AData), finish_(Finish), run_(Run) {}
  std::string GetTitle() override { return "Buttons"; }
  std::string GetSubTitle() override { return ""; }
  std::unique_ptr<TPageFrame_Abstract> CreateFrame(vcl::TCustomForm*) override { return nullptr; }
  bool CanFinish() override { return finish_; }
  bool CanRun() override { return run_; }
  bool HasSettings() override { return true; }

 private:
  bool finish_, run_;
};

// A page without controls that refuses to be entered or left, as told.
class TRefusingPage : public TWizardPageAbstract {
 public:
  TRefusingPage(TInstallationData* AData, bool Enters, bool Leaves)
      : TWizardPageAbstract(AData), FEnters(Enters), FLeaves(Leaves) {}
  std::string GetTitle() override { return "Refusing"; }
  std::string GetSubTitle() override { return ""; }
  std::unique_ptr<TPageFrame_Abstract> CreateFrame(vcl::TCustomForm*) override { return nullptr; }
  int PageIndex() override { return 5; }
  bool Enter(IWizardPage* AFrom) override { return FEnters && TWizardPageAbstract::Enter(AFrom); }
  bool Leave(IWizardPage*) override { return FLeaves; }

 private:
  bool FEnters, FLeaves;
};

TEST_F(MainWindowTest, ARefusedPageKeepsTheCurrentOneAndEndsAnUnattendedRun) {
  RegisterWizardPage("TRefusingEnter", [](TInstallationData* d) { return std::make_unique<TRefusingPage>(d, false, true); });
  RegisterWizardPage("TRefusingLeave", [](TInstallationData* d) { return std::make_unique<TRefusingPage>(d, true, false); });
  for (TUIType type : {TUIType::uiFull, TUIType::uiNone}) {
    SCOPED_TRACE(static_cast<int>(type));
    auto& form = Start({}, 96);
    form.Data()->SetUIType(type);
    IWizardPage* welcome = form.Page();
    form.SwitchPage(CreateWizardPage("TRefusingEnter", form.Data()));
    EXPECT_EQ(form.Page(), welcome);
    EXPECT_EQ(vcl::Application().Terminated(), type == TUIType::uiNone);
    if (vcl::Application().Terminated()) app::EventLoop::Run();  // takes the request back

    IWizardPage* leaving = CreateWizardPage("TRefusingLeave", form.Data());
    form.SwitchPage(leaving);
    ASSERT_EQ(form.Page(), leaving);
    form.SwitchPage(CreateWizardPage("TWizardPageMain", form.Data()));
    EXPECT_EQ(form.Page(), leaving);
    EXPECT_EQ(vcl::Application().Terminated(), type == TUIType::uiNone);
    if (vcl::Application().Terminated()) app::EventLoop::Run();
    form_.reset();
  }
}

TEST_F(MainWindowTest, UpdateControlsPlacesTheButtonsByPageAndTheme) {
  struct Case {
    bool canFinish, centerFinish, showRun;
    bool back, settings, cancel, run, finish;  // visible
  } cases[] = {
      // Back/Next and Settings go only when Finish is centred; Cancel goes whenever the page can finish.
      {false, false, false, true, true, true, false, false},
      {false, true, true, true, true, true, true, false},
      {true, false, false, true, true, false, false, true},
      {true, false, true, true, true, false, true, true},
      {true, true, false, false, false, false, false, true},
      {true, true, true, false, false, false, true, true},
  };
  // The engine keeps the last page as its connector, so the pages outlive the window.
  std::vector<std::unique_ptr<TButtonsPage>> pages;
  auto& form = Start({}, 96);
  auto& c = form.Controls();
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.canFinish << k.centerFinish << k.showRun);
    TControlThemeManager::Finalize();
    TControlThemeManager::Initialize(MakeTheme(
        {{"Theme.ini", std::string("[Options]\r\nCenterFinishButton=") + (k.centerFinish ? "True" : "False") +
                           "\r\nShowRunButton=" + (k.showRun ? "True" : "False") + "\r\n"}}));
    auto& page = *pages.emplace_back(std::make_unique<TButtonsPage>(form.Data(), k.canFinish, true));
    form.SwitchPage(&page);
    form.UpdateControls();
    EXPECT_EQ(c.Button_Back->Visible(), k.back);
    EXPECT_EQ(c.Button_Next->Visible(), k.back);
    EXPECT_EQ(c.Button_Settings->Visible(), k.settings);
    EXPECT_EQ(c.Button_Cancel->Visible(), k.cancel);
    EXPECT_EQ(c.Button_Run->Visible(), k.run);
    EXPECT_EQ(c.Button_Finish->Visible(), k.finish);
    if (k.canFinish && k.centerFinish) {
      // The Finish button, with Run beside it when shown, stands in the middle of the panel.
      const int left = k.showRun ? c.Button_Run->Left() : c.Button_Finish->Left();
      const int middle = (left + c.Button_Finish->Left() + c.Button_Finish->Width()) / 2;
      EXPECT_NEAR(middle, c.Panel_Buttons->ClientWidth() / 2, 4);
    }
    form.SwitchPage(nullptr);
  }
  form_.reset();
}

// A page that leads to Next and from Back, and counts its settings requests.
class TNavigationPage : public TButtonsPage {
 public:
  using TButtonsPage::TButtonsPage;
  IWizardPage* GoForward() override { return Next; }
  IWizardPage* GoBack() override { return Previous; }
  bool ShowSettings() override {
    ++SettingsShown;
    return true;
  }
  IWizardPage* Next = nullptr;
  IWizardPage* Previous = nullptr;
  int SettingsShown = 0;
};

TEST_F(MainWindowTest, TheButtonsGoForwardAndBackAndOpenThePagesSettings) {
  auto& form = Start({}, 96);
  auto& c = form.Controls();
  TNavigationPage first(form.Data(), false, false), second(form.Data(), true, false);
  first.Next = &second;
  second.Previous = &first;
  form.SwitchPage(&first);
  c.Button_Next->Click();
  EXPECT_EQ(form.Page(), &second);
  // The buttons follow the page at once, not at the status timer's next tick.
  EXPECT_TRUE(c.Button_Finish->Visible());
  EXPECT_FALSE(c.Button_Cancel->Visible());
  c.Button_Settings->Click();
  EXPECT_EQ(second.SettingsShown, 1);
  c.Button_Back->Click();
  EXPECT_EQ(form.Page(), &first);
  form.SwitchPage(nullptr);
  form_.reset();
}

// The plain box the test expects next: its caption and text, a picture of it, then OK, from inside its loop.
void AnswerBoxLater(const std::string& Caption, const std::string& Text, const std::string& Picture, bool& Seen) {
  app::EventLoop::Queue([=, &Seen] {
    // The newest form first: the main window may wear the same caption.
    for (int i = vcl::Screen().FormCount() - 1; i >= 0; --i) {
      vcl::TCustomForm& box = *vcl::Screen().Forms(i);
      if (!box.Visible() || box.Caption() != Caption) continue;
      Seen = true;
      vcl::TButton* ok = nullptr;
      bool textShown = false;
      for (int c = 0; c < box.ControlCount(); ++c) {
        if (auto* label = dynamic_cast<vcl::TLabel*>(box.Controls(c))) textShown |= label->Caption() == Text;
        if (auto* button = dynamic_cast<vcl::TButton*>(box.Controls(c))) ok = button;
      }
      EXPECT_TRUE(textShown) << Text;
      const fs::path folder = fs::path(QUENOR_SCREENSHOTS);
      fs::create_directories(folder);
      vcl::TPngImage png;
      png.Assign(*box.GetFormImage());
      png.SaveToFile((folder / ((vcl::HasDisplay() ? "xvfb-" : "") + Picture)).string());
      if (ok) ok->Click();
      return;
    }
  });
}

// A page whose Next fails, as the install's start may: with an ordinary failure, or with an internal
// fault of the class library's kinds.
template <class E>
class TFailingPage : public TNavigationPage {
 public:
  TFailingPage(TInstallationData* Data, std::string Message) : TNavigationPage(Data, false, false), message_(std::move(Message)) {}
  IWizardPage* GoForward() override { throw E(message_); }

 private:
  std::string message_;
};

// What the program's start-up makes of errors that reach the loop: the framework's handling behind the
// window's, and the framework's boxes in the system's plain box.
class MainWindowErrorsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    rt::InitializeRuntimeForms();
    rt::CreateMessageDialogProc = &ShowFrameworkMessageBox;
  }
  void TearDown() override {
    vcl::Application().OnException = nullptr;
    rt::CreateMessageDialogProc = rt::HeadlessMessageDialog;
    rt::FinalizeRuntimeForms();
    MainWindowTest::TearDown();
  }
  // Next on the page, from the loop as a click comes, with a box answered when one with the text shows on a
  // display (Seen); the console meanwhile.
  std::string ClickNext(TInstallerForm& Form, const std::string& Text, const std::string& Picture, bool& Seen) {
    ::testing::internal::CaptureStderr();
    app::EventLoop::Queue([&Form] { Form.Controls().Button_Next->Click(); });
    if (vcl::HasDisplay()) AnswerBoxLater("Error", Text, Picture, Seen);
    app::EventLoop::ProcessMessages();
    return ::testing::internal::GetCapturedStderr();
  }
};

// An ordinary failure shows in the framework's "Error" box over the page, which stays; an internal fault
// shows nowhere (the log has its report) and the page stays too; unattended, either ends the run.
TEST_F(MainWindowErrorsTest, AnErrorOnNextIsShownAndThePageStays) {
  auto& form = Start({}, 96);
  vcl::Application().SetTitle("Quenor Studio 24 Installer");
  vcl::Application().OnException = [&form](vcl::TObject*, const std::exception& e) { form.ApplicationException(e); };
  TFailingPage<rt::Exception> page(form.Data(), "The destination disk is full.");
  form.SwitchPage(&page);
  bool seen = false;
  std::string console = ClickNext(form, "The destination disk is full.", "next-error.png", seen);
  EXPECT_EQ(form.Page(), &page);
  EXPECT_FALSE(vcl::Application().Terminated());
  EXPECT_THAT(Logged(), ::testing::Contains(::testing::HasSubstr("ERROR: The destination disk is full.")));
  if (vcl::HasDisplay())
    EXPECT_TRUE(seen);
  else
    EXPECT_THAT(console, ::testing::HasSubstr("Error: The destination disk is full."));

  TFailingPage<rt::EListError> faulty(form.Data(), "List index out of bounds (7)");
  form.SwitchPage(&faulty);
  seen = false;
  console = ClickNext(form, "List index out of bounds (7)", "next-fault.png", seen);
  EXPECT_FALSE(seen);
  EXPECT_THAT(console, ::testing::Not(::testing::HasSubstr("List index out of bounds")));
  EXPECT_EQ(form.Page(), &faulty);
  EXPECT_FALSE(vcl::Application().Terminated());
  EXPECT_THAT(Logged(), ::testing::Contains(::testing::HasSubstr("Internal fault|List index out of bounds (7)")));

  form.Data()->SetUIType(TUIType::uiNone);
  ClickNext(form, "", "", seen);
  EXPECT_TRUE(vcl::Application().Terminated());
  app::EventLoop::Run();  // takes the request back
  form.SwitchPage(nullptr);
  form_.reset();
}

// A start-up error waits in the system's plain box captioned "Warning" until OK; offscreen nobody could
// answer it, so it goes to the console there.
TEST_F(MainWindowTest, AStartupErrorWaitsInAWarningBox) {
  const std::string text = "Wrong UI type value: Bogus";
  for (int ppi : {96, 192}) {
    SCOPED_TRACE(ppi);
    vcl::Screen().SetPixelsPerInch(ppi);
    bool seen = false;
    AnswerBoxLater("Warning", text, ppi == 96 ? "startup-warning.png" : "startup-warning-192.png", seen);
    if (vcl::HasDisplay()) {
      ReportStartupError(text, false, "Warning", vcl::MB_ICONWARNING);
    } else {
      ::testing::internal::CaptureStderr();
      ReportStartupError(text, false, "Warning", vcl::MB_ICONWARNING);
      EXPECT_THAT(::testing::internal::GetCapturedStderr(), ::testing::HasSubstr("ERROR: " + text));
      // The box itself, for its picture.
      vcl::MessageBox(text, "Warning", vcl::MB_ICONWARNING);
    }
    EXPECT_TRUE(seen);
  }
  vcl::Screen().SetPixelsPerInch(96);
}

constexpr const char* kMainWindowXvfbChild = "QUENOR_MAIN_WINDOW_XVFB_CHILD";

int RunOnXvfb(const std::string& Size, const std::string& Filter) {
  return quenor::test::RunTestsOnXvfb(Size, Filter, kMainWindowXvfbChild);
}

// The two boxes above on a real display: the same tests in a child program on a virtual X server.
TEST(MainWindowXvfb, ErrorsShowInRealWindows) {
  if (std::getenv(kMainWindowXvfbChild)) GTEST_SKIP() << "the child's own run";
  if (quenor::test::FindProgram("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed";
  EXPECT_EQ(RunOnXvfb("1800x1300",
                      "MainWindowErrorsTest.AnErrorOnNextIsShownAndThePageStays:MainWindowTest.AStartupErrorWaitsInAWarningBox"),
            0)
      << "the boxes failed on the virtual display";
}

// The status line's link by keys on a real display, with its pictures.
TEST(MainWindowXvfb, TheStatusLinesLinkTakesTheKeysInARealWindow) {
  if (std::getenv(kMainWindowXvfbChild)) GTEST_SKIP() << "the child's own run";
  if (quenor::test::FindProgram("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed";
  EXPECT_EQ(RunOnXvfb("1800x1300", "MainWindowTest.TheStatusLinesLinkIsReachedAndUsedByKeys"), 0)
      << "the link failed on the virtual display";
}

// The hint that goes with the status line's text, on a real display, with its pictures.
TEST(MainWindowXvfb, TheStatusLinesHintGoesWithItsTextInARealWindow) {
  if (std::getenv(kMainWindowXvfbChild)) GTEST_SKIP() << "the child's own run";
  if (quenor::test::FindProgram("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed";
  EXPECT_EQ(RunOnXvfb("1800x1300", "MainWindowTest.TheStatusLinesHintGoesWithItsText"), 0)
      << "the hint failed on the virtual display";
}

// The fit on a real 1920 x 1080 display, whose work area the X server reports.
TEST(MainWindowXvfb, TheWindowFitsAFullHdScreen) {
  if (std::getenv(kMainWindowXvfbChild)) GTEST_SKIP() << "the child's own run";
  if (quenor::test::FindProgram("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed";
  EXPECT_EQ(RunOnXvfb("1920x1080", "MainWindowTest.ATooHighDensityForTheScreenStillFitsTheWindowInItsWorkArea"), 0)
      << "the window did not fit the virtual display";
}

}  // namespace
}  // namespace quenor::wizard::test
