/*
 * Exercises TServerDialog through a small dialog built in code: its help keywords, its frame,
 * colours and scaling, the placement it remembers, the fit to the work area and the way it shows
 * itself. TOptionsDialog lays out its controls in the constructor and then calls FinishCreate, so
 * whatever a test wants in force at creation, such as the screen's resolution, must be set before
 * the dialog is built. Several tests change state that belongs to the whole program (the placement
 * registry, the form hooks, the application's exception handler) and clear or restore it
 * themselves. The modal case runs in a child process, because it is expected to end the program.
 */
#include "theming/forms/ServerDialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

#include "platform/core/settings/TRegistryIniFile.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/standard/TPanel.h"
#include "platform/vcl/controls/standard/TScrollBox.h"
#include "platform/vcl/desktop/SystemMetrics.h"
#include "platform/vcl/forms/TApplication.h"
#include "runtime/forms/BaseForms.h"
#include "runtime/diagnostics/TestMode.h"
#include "runtime/forms/FormPlacement.h"
#include "tests/theming/ThemedFormsTestSupport.h"

namespace theming {
namespace {

// A dialog laid out in code at 96 pixels per inch, as the framework's dialogs are.
class TOptionsDialog : public TServerDialog {
  // The class name is visible in results: it is the registry section for the placement, part of
  // the test mode message and, without its T, the help name of a form that has no name.
  VCL_CLASS(TOptionsDialog, TServerDialog)

  explicit TOptionsDialog(vcl::TFormBorderStyle border = vcl::bsDialog) {
    SetBorderStyle(border);
    SetCaption("Options");
    SetClientWidth(400);
    SetClientHeight(200);
    panel.SetName("Panel2");
    panel.SetParent(this);
    check.SetName("CheckBox1");
    check.SetParent(&panel);
    // This comes last, once the border, the client size and the named controls are in place.
    FinishCreate();
  }
  // The member unnamed has neither a name nor a parent until a test gives it a parent.
  vcl::TWinControl panel, check, unnamed;
};

VCL_DEFINE_CLASS(TOptionsDialog) {}

// Counts the theme updates each component gets.
class TCountingDialog : public TOptionsDialog {
  VCL_CLASS(TCountingDialog, TOptionsDialog)

 public:
  // The base constructor runs before the map exists, and virtual calls made during it reach
  // TOptionsDialog's version. Updates from creation are therefore not counted, only those made
  // once this object is complete.
  void UpdateTheme(vcl::TComponent& component) override {
    ++updates[&component];
    TOptionsDialog::UpdateTheme(component);
  }
  std::map<vcl::TComponent*, int> updates;
};

VCL_DEFINE_CLASS(TCountingDialog) {}

using ServerDialogTest = test::ThemedFormsTest;

TEST_F(ServerDialogTest, HelpKeywordsWithoutAHost) {
  TOptionsDialog dialog;
  dialog.SetName("Dialog_Options");
  EXPECT_EQ(dialog.GetHelpKeyword(nullptr), ".Dlg.Dialog_Options");
  // The keyword is the path of names from the form down through the parents to the control.
  EXPECT_EQ(dialog.GetHelpKeyword(&dialog.check), ".Dlg.Dialog_Options.Panel2.CheckBox1");
  dialog.unnamed.SetParent(&dialog.panel);
  // A control without a name stands in the path under its class name without the T.
  EXPECT_EQ(dialog.GetHelpKeyword(&dialog.unnamed), ".Dlg.Dialog_Options.Panel2.WinControl");
  std::string topic = "unchanged";
  EXPECT_FALSE(dialog.GetHelpTopic(&dialog.check, topic));
  EXPECT_EQ(topic, "unchanged");

  struct Case {
    const char* formName;
    const char* helpName;
  } cases[] = {{"OptionsDialog_2", "OptionsDialog"}, {"OptionsDialog2", "OptionsDialog2"}, {"", "OptionsDialog"}};
  // A number is cut off only behind an underscore: OptionsDialog_2 loses its ending,
  // OptionsDialog2 keeps it. An empty name falls back to the class name without its T.
  for (const auto& c : cases) {
    dialog.SetName(c.formName);
    EXPECT_EQ(dialog.GetHelpComponentName(dialog), c.helpName) << c.formName;
  }
}

TEST_F(ServerDialogTest, WithoutAHostTheDialogIsUnframedCentredAndUnthemed) {
  TOptionsDialog dialog;
  EXPECT_FALSE(dialog.CanUseCustomFrame());
  EXPECT_FALSE(dialog.WindowCustomFrameCreated());
  EXPECT_EQ(dialog.BorderIcons(), vcl::TBorderIcons{vcl::biSystemMenu});
  EXPECT_EQ(dialog.ClientWidth(), 400);
  EXPECT_EQ(dialog.Color(), vcl::clBtnFace);
  EXPECT_TRUE(dialog.ShowHint());
}

TEST_F(ServerDialogTest, ALayoutScalesToTheScreen) {
  // The resolution is set before the dialog is built. The layout is made for 96, so a client width
  // of 400 becomes 400 x 144 / 96 = 600.
  SetScreen(144);
  TOptionsDialog dialog;
  EXPECT_EQ(dialog.ClientWidth(), 600);
  EXPECT_EQ(dialog.PixelsPerInch(), 144);
}

TEST_F(ServerDialogTest, AResizableDialogRemembersItsPlacementAFixedOneNever) {
  {
    TOptionsDialog dialog(vcl::bsSizeable);
    EXPECT_TRUE(dialog.SizeableDialog());
    EXPECT_EQ(dialog.BorderStyle(), vcl::bsDialog);  // the resizing border comes back through its parameters
    dialog.SetBounds(200, 150, 520, 330);
    // The first dialog is asked to close and then destroyed at the end of the block, so the second
    // can get these bounds only from what was stored.
    EXPECT_TRUE(dialog.CloseQuery());
  }
  TOptionsDialog restored(vcl::bsSizeable);
  EXPECT_EQ(restored.BoundsRect(), vcl::Bounds(200, 150, 520, 330));

  win::TRegistryIniFile ini(rt::GetFormsRegistryKey());
  // Both kinds of dialog share one section, named after the class. What the resizable one stored
  // must go first, or the check below would find it.
  ini.EraseSection("TOptionsDialog");
  TOptionsDialog fixed;
  fixed.CloseQuery();
  EXPECT_FALSE(ini.SectionExists("TOptionsDialog"));
}

// The work area here is 1920 by 1040. A width of 2500 is cut to 1920, which forces the left edge
// to 0, and a top of -20 moves to 0. The minimum width of 3000 has to come down too, as it would
// not allow the cut.
TEST_F(ServerDialogTest, FitToWorkAreaCutsMovesAndWidensConstraints) {
  TOptionsDialog dialog;
  dialog.Constraints().SetMinWidth(3000);
  dialog.SetBounds(1500, -20, 2500, 500);
  FitToWorkArea(dialog);
  EXPECT_EQ(dialog.BoundsRect(), vcl::Bounds(0, 0, 1920, 500));
  EXPECT_EQ(dialog.Constraints().MinWidth(), 1920);
  dialog.Constraints().SetMinWidth(0);
  dialog.SetBounds(1700, 900, 400, 300);
  FitToWorkArea(dialog);
  // The size fits, so only the position changes: 1920 - 400 = 1520 and 1040 - 300 = 740.
  EXPECT_EQ(dialog.BoundsRect(), vcl::Bounds(1520, 740, 400, 300));
}

TEST_F(ServerDialogTest, FitToWorkAreaMakesRoomForTheScrollBarsTheContentNeeds) {
  // The bar sizes come from the themed metrics, so the expected bounds hold whatever those sizes
  // are.
  const int bar = GetThemedSystemMetrics(vcl::SM_CXVSCROLL), barHeight = GetThemedSystemMetrics(vcl::SM_CYHSCROLL);
  TOptionsDialog dialog;
  vcl::TScrollBox box;
  box.SetParent(&dialog);
  box.SetBounds(0, 0, 200, 100);
  vcl::TPanel content;
  content.SetParent(&box);
  content.SetBounds(0, 0, 150, 400);  // taller than the box: the vertical bar shows
  dialog.SetBounds(100, 100, 400, 300);
  FitToWorkArea(dialog, &box);
  EXPECT_EQ(dialog.BoundsRect(), vcl::Bounds(100, 100, 400 + bar, 300));
  content.SetWidth(500);  // now wider too
  // The previous call widened the dialog, so the bounds are set afresh; otherwise its extra width
  // would count twice.
  dialog.SetBounds(100, 100, 400, 300);
  FitToWorkArea(dialog, &box);
  EXPECT_EQ(dialog.BoundsRect(), vcl::Bounds(100, 100, 400 + bar, 300 + barHeight));
  // A dialog as wide as the work area has no room for the bar; a bar switched off needs none.
  dialog.SetBounds(0, 100, 1920, 300);
  FitToWorkArea(dialog, &box);
  EXPECT_EQ(dialog.Width(), 1920);
  box.VertScrollBar().SetVisible(false);
  box.HorzScrollBar().SetVisible(false);
  dialog.SetBounds(100, 100, 400, 300);
  FitToWorkArea(dialog, &box);
  EXPECT_EQ(dialog.BoundsRect(), vcl::Bounds(100, 100, 400, 300));
}

TEST_F(ServerDialogTest, AControlPutInLaterTakesTheThemeWhoeverOwnsIt) {
  // The dialog's own handling, without the framework's insertion hook.
  rt::RemoveBaseFormHooks();
  TCountingDialog dialog;
  vcl::TWinControl stray;  // owned by no one
  // With no owner and no hook, becoming a child of the dialog is the one event that can bring the
  // theme to this control.
  stray.SetParent(&dialog);
  EXPECT_EQ(dialog.updates[&stray], 1);
  stray.SetParent(nullptr);
  // The hooks serve the whole program. The check above is a non-fatal one, so this line is reached
  // even when it fails.
  rt::InstallBaseFormHooks();
}

TEST_F(ServerDialogTest, ShowingLeavesTheCentredDialogWhereItIsAndSurvivesAFailingOnShow) {
  TOptionsDialog dialog;
  dialog.SetPosition(vcl::poScreenCenter);
  // A position away from the centre, set after poScreenCenter: if Show centred the dialog again,
  // the last check would see it move.
  dialog.SetBounds(30, 40, dialog.Width(), dialog.Height());
  std::vector<std::string> handled;
  auto saved = vcl::Application().OnException;
  // The handler refers to a local vector, so the saved one must be back before the test ends.
  vcl::Application().OnException = [&handled](vcl::TObject*, const std::exception& e) { handled.push_back(e.what()); };
  dialog.OnShow = [](vcl::TObject*) { throw std::runtime_error("no data"); };
  dialog.Show();
  vcl::Application().OnException = saved;
  EXPECT_TRUE(dialog.Showing());
  EXPECT_EQ(handled, std::vector<std::string>{"no data"});
  EXPECT_EQ(dialog.BoundsRect(), vcl::Bounds(30, 40, dialog.Width(), dialog.Height()));
  dialog.Hide();
}

// The child (this test program started again) writes its standard output to a file named after the
// parent's process id, which the parent reads.
std::string ChildOutputFile(pid_t parent) {
  return ::testing::TempDir() + "/quenor-testmode-" + std::to_string(parent) + ".txt";
}

TEST_F(ServerDialogTest, TestModeEndsTheProgramInsteadOfShowingAModalDialog) {
  // In this style the child starts the program anew and runs this test from its beginning, so its
  // own copy of output carries the child's process id. That is why the child's block builds the
  // name from getppid().
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string output = ChildOutputFile(getpid());
  // The exit codes tell the outcomes apart: 1 is test mode ending the program, 0 would mean
  // ShowModal returned, and 3 that the output could not be redirected.
  EXPECT_EXIT(
      {
        if (!std::freopen(ChildOutputFile(getppid()).c_str(), "w", stdout)) std::_Exit(3);
        rt::TTestMode::Initialize({"Setup.exe", "-TestMode"});
        TOptionsDialog dialog;
        dialog.ShowModal();
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(1), "");
  std::ifstream in(output);
  std::stringstream text;
  text << in.rdbuf();
  std::remove(output.c_str());
  EXPECT_EQ(text.str(), "TFormWithHelp.ShowModal - Running modal dialog TOptionsDialog Options\n");
}

}  // namespace
}  // namespace theming
