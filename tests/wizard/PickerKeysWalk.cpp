// The dark folder picker by keys pressed on a desktop with a window manager: New Folder opened by Alt+N,
// a name it refuses typed and entered, then Escape, again and again. Each time the desktop's active window
// is the picker once New Folder closed, so that the keys reach it; Escape then closes it. On the way the
// dialogs show the window manager titles of their own, and the veils behind them the main window's.
#include <gtest/gtest.h>

#include "controls/basic/dialogs/NewFolderDialog.h"
#include "controls/basic/edits/XPExtEdits.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "platform/vcl/forms/FormWindow.h"
#include "platform/vcl/forms/TScreen.h"
#include "tests/wizard/DemoSetup.h"
#include "tests/wizard/DesktopKeys.h"
#include "tests/wizard/KeyWalkSupport.h"
#include "tests/wizard/WalkSupport.h"
#include "wizard/mainwindow/InstallerForm.h"
#include "wizard/pages/ChoiceFrames.h"
#include "wizard/pages/TextPageFrame.h"
#include "wizard/utils/VeilWindow.h"

namespace quenor::wizard::test {
namespace {

using B = TWalkButton;

// Enough rounds to catch a fault that shows once in three.
constexpr int kRounds = 10;

// The veils over the main window behind the dialog: named as the main window, a utility window transient for
// the main window, so that no nameless "quenor" entry shows in a task bar, and skipped by the task bar and the
// pager, so that the main window's name stands there once, not once more for each veil.
void ExpectVeilsNamedAndOutOfTheTaskBar(TWalkRun& run) {
  const auto main = static_cast<uint32_t>(vcl::detail::WindowOf(run.Window())->winId());
  int veils = 0;
  for (int i = 0; i < vcl::Screen().FormCount(); ++i) {
    auto* veil = dynamic_cast<TVeilWindow*>(vcl::Screen().Forms(i));
    const vcl::detail::FormWindow* window = veil && veil->Visible() ? vcl::detail::WindowOf(*veil) : nullptr;
    if (!window) continue;
    ++veils;
    const auto id = static_cast<uint32_t>(window->winId());
    EXPECT_EQ(DesktopWindowTitle(id), run.Window().Caption());
    EXPECT_TRUE(DesktopWindowHasType(id, "_NET_WM_WINDOW_TYPE_UTILITY"));
    EXPECT_EQ(DesktopTransientFor(id), main);
    EXPECT_TRUE(DesktopWindowHasState(id, "_NET_WM_STATE_SKIP_TASKBAR"));
    EXPECT_TRUE(DesktopWindowHasState(id, "_NET_WM_STATE_SKIP_PAGER"));
  }
  EXPECT_FALSE(DesktopWindowHasState(main, "_NET_WM_STATE_SKIP_TASKBAR"));
  if (run.Dialog()) {
    EXPECT_FALSE(DesktopWindowHasState(static_cast<uint32_t>(vcl::detail::WindowOf(*run.Dialog())->winId()),
                                       "_NET_WM_STATE_SKIP_TASKBAR"));
  }
  EXPECT_GE(veils, 1);
}

// The title the desktop shows for the dialog with the keyboard.
std::string DialogTitle(TWalkRun& run) {
  const vcl::detail::FormWindow* window = run.Dialog() ? vcl::detail::WindowOf(*run.Dialog()) : nullptr;
  return window ? DesktopWindowTitle(static_cast<uint32_t>(window->winId())) : std::string();
}

void TypeOnDesktop(const std::string& Text) {
  for (char c : Text) {
    if (c == '*')
      PressOnDesktop({kKeysymShiftL, KeysymOf('8')});  // the US layout the virtual display has
    else
      PressOnDesktop({KeysymOf(c)});
  }
}

xp::TNewFolderDialog& NewFolder(TWalkRun& run) { return dynamic_cast<xp::TNewFolderDialog&>(*run.Dialog()); }

TWizardWalk MakePickerKeysWalk() {
  TWizardWalk walk;
  walk.Name = "picker-keys";
  walk.AtBothDensities = false;
  walk.OnDesktop = true;
  walk.Start = [](const TWalkMachine&) { return std::vector<std::string>{"-DebugSetup:" + DemoSetup(1)}; };
  walk.Steps = {
      Press("welcome", "TWizardPageMain", B::Next),
      Press("licence", "TWizardPageEULA", B::Settings),
      {"advanced-settings", "TWelcomeSettingsForm", DesktopFocusIsOnDialog,
       [](TWalkRun& run) {
         EXPECT_EQ(DialogTitle(run), "Advanced Settings");
         ExpectVeilsNamedAndOutOfTheTaskBar(run);
         PressOnDesktop({kKeysymEscape});
       }},
      {"licence-again", "TWizardPageEULA", [](TWalkRun& run) { return !VeilShows(run); },
       [](TWalkRun& run) { run.Click(*run.PageFrame<TPageFrame_Text>().Radio_Agree); }},
      Press("licence-accepted", "TWizardPageEULA", B::Next),
      Press("features", "TWizardPageFeatures", B::Next),
      {"destination", "TWizardPageDestination", nullptr,
       [](TWalkRun& run) {
         TabTo(run, *Destination(run).Edit_TargetPrograms);
         run.Key(vcl::VK_RETURN, {vcl::ssCtrl});
       }},
  };
  for (int round = 1; round <= kRounds; ++round) {
    const std::string n = std::to_string(round);
    walk.Steps.push_back({"picker-" + n, "TFolderDialog", DesktopFocusIsOnDialog, [](TWalkRun& run) {
                            EXPECT_EQ(DialogTitle(run), run.Dialog()->Caption());
                            ExpectVeilsNamedAndOutOfTheTaskBar(run);
                            PressOnDesktop({kKeysymAltL, KeysymOf('n')});
                          }});
    walk.Steps.push_back({"new-folder-" + n, "TNewFolderDialog", DesktopFocusIsOnDialog, [](TWalkRun& run) {
                            EXPECT_EQ(DialogTitle(run), "New Folder");
                            TypeOnDesktop("a*b");
                            PressOnDesktop({kKeysymReturn});
                          }});
    walk.Steps.push_back({"new-folder-refused-" + n, "TNewFolderDialog",
                          [](TWalkRun& run) { return !NewFolder(run).Label_Message.Caption().empty(); },
                          [](TWalkRun&) { PressOnDesktop({kKeysymEscape}); }});
  }
  walk.Steps.push_back({"picker-escaped", "TFolderDialog", DesktopFocusIsOnDialog,
                        [](TWalkRun&) { PressOnDesktop({kKeysymEscape}); }});
  walk.Steps.push_back(Press("destination-again", "TWizardPageDestination", B::Cancel));
  walk.Steps.push_back({"exit-question", "TMessageBoxForm", DesktopFocusIsOnDialog, [](TWalkRun& run) {
                          EXPECT_EQ(DialogTitle(run), "Confirm");
                          ClickDialogButton(run, "Yes");
                        }});
  return walk;
}

REGISTER_WIZARD_WALK(MakePickerKeysWalk());

}  // namespace
}  // namespace quenor::wizard::test
