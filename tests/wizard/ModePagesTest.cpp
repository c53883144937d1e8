// The install-mode page (what it offers and preselects, the radio buttons by mouse and arrow keys, what
// Leave hands to the engine) and the uninstall start page.
#include <QCoreApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <filesystem>

#include "controls/basic/lists/XPCombo.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/desktop/Messages.h"
#include "platform/vcl/forms/FormWindow.h"
#include "platform/vcl/forms/TScreen.h"
#include "tests/wizard/ChoicePagesSupport.h"
#include "tests/wizard/DemoSetup.h"
#include "wizard/pages/ChoiceFrames.h"
#include "wizard/pages/ModePages.h"
#include "wizard/theme/TControlThemeManager.h"

namespace quenor::wizard::test {
namespace {

namespace fs = std::filesystem;

// Drives the install-mode and uninstall start pages as a user would and checks the result in the
// controls, the run's data and the engine. A test sets up the builds and the run's mode first,
// then opens a page with OpenAs, reaches its controls through View or a cast of its frame, acts on
// them, and calls GoForward and Leave. The order matters: what a page preselects is checked
// straight after it opens, so the state it depends on has to be in place by then.
class ModePagesTest : public ChoicePagesTest {
 protected:
  void SetUp() override {
    ChoicePagesTest::SetUp();
    LoadDescription(kEditorFeature);
  }
  // The order counts: the tests take {B1} to be item 0 of the list and {B2} item 1, and tell them
  // apart by folder, C:\Q1 and C:\D1 against C:\Q2 and C:\D2.
  void AddTwoBuilds() {
    AddInstalledBuild("{B1}", "24.1.0.1", "C:\\Q1", "C:\\D1");
    AddInstalledBuild("{B2}", "24.1.0.2", "C:\\Q2", "C:\\D2");
  }
  // The outer cast is to a reference, so a page with another kind of frame throws std::bad_cast
  // instead of yielding a null pointer.
  static TPageFrame_InstallMode& View(IWizardPage& page) {
    return dynamic_cast<TPageFrame_InstallMode&>(*dynamic_cast<TWizardPageAbstract&>(page).Frame());
  }
  // The messages go straight to the control, with no window in between, so this also works before
  // the form is shown. The release carries no MK_LBUTTON because the button is no longer down by
  // then.
  static void ClickOn(vcl::TControl& control) {
    control.Perform(vcl::WM_LBUTTONDOWN, vcl::MK_LBUTTON, vcl::MAKELPARAM(5, 5));
    control.Perform(vcl::WM_LBUTTONUP, 0, vcl::MAKELPARAM(5, 5));
  }
  // The events go to the form's window, not to a control, so the form's own focus handling decides
  // who gets the key. sendEvent delivers before it returns, so a test can check the outcome on the
  // next line.
  void Key(Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(vcl::detail::WindowOf(*form_), &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(vcl::detail::WindowOf(*form_), &release);
  }
};

TEST_F(ModePagesTest, TheInstallModePageOffersWhatTheMachineHas) {
  const vcl::TColor disabled = TControlThemeManager::DefaultColors().DisabledTextColor;
  struct TCase {
    const char* Name;
    bool Builds;
    // Tells two otherwise equal rows apart: with builds, imInstall and no build set, false
    // preselects the update, while true keeps the new installation chosen earlier.
    bool SelectedBefore;
    TInstallMode Mode;
    const char* Build;  // the run's build before the page
    bool UpdateChecked;
    int ComboIndex;
    const char* Programs;
  };
  const TCase cases[] = {
      {"no builds", false, false, TInstallMode::imInstall, nullptr, false, -1, ""},
      {"first visit", true, false, TInstallMode::imInstall, nullptr, true, 0, "C:\\Q1"},
      // A setup started over the build in its folder updates that one.
      {"first visit over a build", true, false, TInstallMode::imUpdate, "{B2}", true, 1, "C:\\Q2"},
      {"back to an update", true, true, TInstallMode::imUpdate, "{B2}", true, 1, "C:\\Q2"},
      // The themed list shows its first item as soon as it has one; greyed, it is no choice.
      {"back to a new installation", true, true, TInstallMode::imInstall, nullptr, false, 0, "C:\\Q1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The framework has already run SetUp once for the test, so each row first undoes the previous
    // state and then builds its own. The framework's closing TearDown pairs with the last row's
    // SetUp.
    TearDown();
    SetUp();
    if (c.Builds) AddTwoBuilds();
    Data().SetInstallModeSelected(c.SelectedBefore);
    auto& builds = Data().InstallManager().Installations();
    // A null Build ends the loop at once, so UniqueID is never compared with a null pointer. For
    // "{B2}" the match comes at i = 1.
    for (int i = 0; c.Build && i < builds.Count(); ++i)
      if (builds[i]->UniqueID == c.Build) Data().SetInstallation(builds[i]);
    Data().SetInstallMode(c.Mode);
    auto& page = OpenAs<TWizardPageInstallMode>("TWizardPageInstallMode");
    auto& v = View(page);
    EXPECT_EQ(v.Radio_Update->Enabled(), c.Builds);
    EXPECT_EQ(v.Radio_Update->Checked(), c.UpdateChecked);
    EXPECT_EQ(v.Radio_Install->Checked(), !c.UpdateChecked);
    EXPECT_EQ(page.InstallMode(), c.UpdateChecked ? TInstallMode::imUpdate : TInstallMode::imInstall);
    EXPECT_EQ(v.Combo_Update->Enabled(), c.UpdateChecked);
    EXPECT_EQ(v.Combo_Update->ItemIndex(), c.ComboIndex);
    EXPECT_EQ(v.Combo_Update->Items().Count(), c.Builds ? 2 : 0);
    if (c.Builds) {
      EXPECT_EQ(v.Combo_Update->Items()[1], "  Quenor Studio 24.1.0.2");
    }
    EXPECT_EQ(v.Label_Programs->Caption(), c.Programs);
    // The two captions grey for different reasons. In "back to a new installation" the folder
    // caption is greyed because the update is not checked, while Label_Update keeps its colour
    // because builds exist.
    EXPECT_EQ(v.Label_ProgramsCaption->Font().Color(), c.UpdateChecked ? form_->Font().Color() : disabled);
    EXPECT_EQ(v.Label_Update->Font().Color() == disabled, !c.Builds);
  }
}

TEST_F(ModePagesTest, TheRadioButtonsChooseTheModeAndTheNextPage) {
  AddTwoBuilds();
  auto& page = OpenAs<TWizardPageInstallMode>("TWizardPageInstallMode");
  auto& v = View(page);
  // With builds present a first visit preselects the update, which goes straight to page 6; a new
  // installation goes to page 3 instead.
  EXPECT_EQ(page.GoForward()->PageIndex(), 6);
  ClickOn(*v.Radio_Install);
  EXPECT_EQ(page.InstallMode(), TInstallMode::imInstall);
  EXPECT_FALSE(v.Combo_Update->Enabled());
  EXPECT_EQ(page.GoForward()->PageIndex(), 3);
  ClickOn(*v.Radio_Update);
  v.Combo_Update->SetItemIndex(1);
  EXPECT_EQ(v.Label_Documents->Caption(), "C:\\D2");
  // Without a choice of features the destination follows a new installation.
  LoadDescription(kEditorFeature, false);
  // The update was checked just above, so the new installation has to be chosen again before its
  // next page is asked for.
  ClickOn(*v.Radio_Install);
  EXPECT_EQ(page.GoForward()->PageIndex(), 5);
  EXPECT_EQ(page.GoBack()->PageIndex(), 1);

  // The checked button is the group's tab stop, and the arrow keys move the check.
  form_->Show();
  // The click above left Radio_Install checked, so the arrow keys start from there: Down must move
  // both check and focus to Radio_Update.
  v.Radio_Install->SetFocus();
  EXPECT_TRUE(v.Radio_Install->TabStop());
  EXPECT_FALSE(v.Radio_Update->TabStop());
  Key(Qt::Key_Down);
  EXPECT_TRUE(v.Radio_Update->Checked());
  EXPECT_TRUE(v.Radio_Update->Focused());
  EXPECT_EQ(page.InstallMode(), TInstallMode::imUpdate);
  EXPECT_TRUE(v.Radio_Update->TabStop());
  EXPECT_FALSE(v.Radio_Install->TabStop());
  Key(Qt::Key_Up);
  EXPECT_TRUE(v.Radio_Install->Checked());
  EXPECT_EQ(page.InstallMode(), TInstallMode::imInstall);
}

TEST_F(ModePagesTest, LeaveHandsTheChoiceToTheEngine) {
  auto& engine = Data().InstallManager();
  // Has to run before the copy below, which takes Installation.Release from the engine's files
  // folder.
  engine.ExtractInstallerFiles(DemoSetup(1));
  AddTwoBuilds();
  // The installed build 2's own description.
  fs::create_directories(Host("C:\\Q2\\System\\Installation"));
  // Leaving for an update needs this description in the chosen build's folder; without one, Leave
  // throws, as the next test shows.
  fs::copy_file(Host(engine.FilesFolder() + "\\Installation.Release"),
                Host("C:\\Q2\\System\\Installation\\Installation.Release"));
  auto& page = OpenAs<TWizardPageInstallMode>("TWizardPageInstallMode");
  View(page).Combo_Update->SetItemIndex(1);
  // Closing the window hands nothing over.
  EXPECT_TRUE(page.Leave(nullptr));
  // Leave agreed to the null page, yet the choice is still unrecorded; only the call with a real
  // next page records it.
  EXPECT_FALSE(Data().InstallModeSelected());
  ASSERT_TRUE(page.Leave(page.GoForward()));
  EXPECT_TRUE(Data().InstallModeSelected());
  EXPECT_EQ(Data().InstallMode(), TInstallMode::imUpdate);
  ASSERT_NE(Data().Installation(), nullptr);
  EXPECT_EQ(Data().Installation()->UniqueID, "{B2}");
  EXPECT_EQ(engine.GetTargetLocations(engine::TFileBase::Programs), "C:\\Q2");
  // Features in the old schema show that the installed build's description was really read, not
  // just its folder taken over.
  EXPECT_GT(engine.SchemaOld().Features().Count(), 0);

  // A new installation forgets the build and goes back to the default folders.
  auto& again = OpenAs<TWizardPageInstallMode>("TWizardPageInstallMode");
  // The page reopens on {B2}, the build recorded by the first Leave, rather than on item 0.
  EXPECT_EQ(View(again).Combo_Update->ItemIndex(), 1);
  ClickOn(*View(again).Radio_Install);
  ASSERT_TRUE(again.Leave(again.GoForward()));
  EXPECT_EQ(Data().InstallMode(), TInstallMode::imInstall);
  EXPECT_EQ(Data().Installation(), nullptr);
  EXPECT_EQ(engine.GetTargetLocations(engine::TFileBase::Programs), engine.DefaultLocation(engine::TFileBase::Programs));
}

TEST_F(ModePagesTest, ADescriptionThatDoesNotLoadReleasesTheBusyCursor) {
  AddTwoBuilds();
  auto& page = OpenAs<TWizardPageInstallMode>("TWizardPageInstallMode");
  // No installed description under C:\Q1.
  EXPECT_ANY_THROW(page.Leave(page.GoForward()));
  // The cursor is global to the screen, so it must be restored on the way out of the exception
  // too.
  EXPECT_EQ(vcl::Screen().Cursor(), vcl::crDefault);
}

TEST_F(ModePagesTest, TheUninstallStartPageChoosesWhatToRemove) {
  LoadDescription(kEditorFeature);
  struct TCase {
    // A pointer to member, so the table can name a button before any page exists; v.*c.Radio picks
    // it from the current visit's frame.
    xp::TXPRadioButton* TPageFrame_UninstallStart::*Radio;
    TUninstallMode Expected;
  };
  const TCase cases[] = {
      {&TPageFrame_UninstallStart::Radio_Uninstall, TUninstallMode::umUninstall},
      {&TPageFrame_UninstallStart::Radio_RemovePreferences, TUninstallMode::umRemovePreferences},
      {&TPageFrame_UninstallStart::Radio_RemoveCompletely, TUninstallMode::umUninstallCompletely},
  };
  Data().SetInstallMode(TInstallMode::imUninstall);
  for (const auto& c : cases) {
    // Every visit opens on "Uninstall", whatever was chosen before.
    auto& page = OpenAs<TWizardPageUninstallStart>("TWizardPageUninstallStart");
    auto& v = dynamic_cast<TPageFrame_UninstallStart&>(*page.Frame());
    EXPECT_TRUE(v.Radio_Uninstall->Checked());
    EXPECT_FALSE(page.CanGoBack());
    EXPECT_EQ(page.GetTitle(), "Quenor Studio Uninstaller");
    EXPECT_EQ(page.GetSubTitle(), "This wizard will uninstall Quenor Studio from your computer.");
    ClickOn(*(v.*c.Radio));
    IWizardPage* next = page.GoForward();
    // All three choices lead to the same page; they differ only in the mode that Leave stores.
    EXPECT_EQ(next->PageIndex(), 7);
    EXPECT_TRUE(page.Leave(next));
    EXPECT_EQ(Data().UninstallMode(), c.Expected);
    page.ReleaseControls();
  }
}

}  // namespace
}  // namespace quenor::wizard::test
