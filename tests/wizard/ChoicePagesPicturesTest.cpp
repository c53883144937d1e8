// Pictures of the pages where the user chooses, in the main window on the demo setup at 96 and 192 pixels
// per inch, for a person to look at; the demo's feature tree as the page shows it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "controls/basic/edits/XPExtEdits.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "controls/containers/tree/XPTreeList.h"
#include "engine/installation/WizardServices.h"
#include "platform/core/files/WinPath.h"
#include "platform/vcl/controls/standard/TImage.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/formats/TPngImage.h"
#include "runtime/files/Images.h"
#include "tests/wizard/DemoSetup.h"
#include "tests/wizard/FinishLayout.h"
#include "tests/wizard/WizardTestSupport.h"
#include "wizard/forms/InstallerWizardServices.h"
#include "wizard/mainwindow/InstallerForm.h"
#include "wizard/pages/ChoiceFrames.h"
#include "wizard/pages/FeaturesPage.h"
#include "wizard/pages/PageFrames.h"
#include "wizard/pages/PageRegistration.h"
#include "wizard/theme/TControlThemeManager.h"
#include "wizard/theme/TTheme.h"

namespace quenor::wizard::test {
namespace {

namespace fs = std::filesystem;

class ChoicePagesPicturesTest : public WizardTest {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    // Images follow the screen's density, as the program sets it up.
    savedPixelsPerInchProc_ = rt::ScreenPixelsPerInchProc;
    rt::ScreenPixelsPerInchProc = [] { return vcl::Screen().PixelsPerInch(); };
    RegisterInstallerPages();
    engine::SetWizardServices(&services_);
    ClearFeatureStates();
  }
  void TearDown() override {
    form_.reset();
    engine::SetWizardServices(nullptr);
    ClearFeatureStates();
    rt::ScreenPixelsPerInchProc = savedPixelsPerInchProc_;
    WizardTest::TearDown();
  }
  TInstallerForm& Start(int ppi) {
    vcl::Screen().SetPixelsPerInch(ppi);
    form_ = std::make_unique<TInstallerForm>(
        TInstallerStart{{"-RunAsInvoker", "-DebugSetup:" + DemoSetup(1)}, "QuenorInstaller", false, true});
    services_.SetParentWindow(form_.get());
    form_->FormCreate();
    form_->StartWizard();
    form_->Show();
    return *form_;
  }
  // The page of the class, or the page shown with null.
  void Show(const char* ClassName, const std::string& name, int ppi) {
    if (ClassName) form_->SwitchPage(CreateWizardPage(ClassName, form_->Data()));
    form_->UpdateControls();
    const fs::path folder = fs::path(QUENOR_SCREENSHOTS);
    fs::create_directories(folder);
    vcl::TPngImage png;
    png.Assign(*form_->GetFormImage());
    png.SaveToFile((folder / (name + (ppi == 96 ? ".png" : "-192.png"))).string());
  }

  TInstallerWizardServices services_;
  std::unique_ptr<TInstallerForm> form_;
  std::function<int()> savedPixelsPerInchProc_;
};

TEST_F(ChoicePagesPicturesTest, TheChoicePagesInTheMainWindow) {
  for (int ppi : {96, 192}) {
    SCOPED_TRACE(ppi);
    auto& form = Start(ppi);
    AddPosedInstalledBuild(*form.Data());
    Show("TWizardPageInstallMode", "page-install-mode", ppi);
    // On with a new installation: the posed build has no description to load.
    dynamic_cast<TPageFrame_InstallMode&>(*dynamic_cast<TWizardPageAbstract&>(*form.Page()).Frame())
        .Radio_Install->SetChecked(true);
    Show("TWizardPageInstallMode", "page-install-mode-new", ppi);
    // A build later than this setup, met first: neither way is chosen, and the status line names both versions.
    auto& posed = *form.Data()->InstallManager().Installations()[0];
    posed.ApplicationVersion = posed.VersionDisplayString = "24.1.0.2";
    // The page met first: from the next page, with the choice not yet made.
    form_->SwitchPage(CreateWizardPage("TWizardPageFeatures", form_->Data()));
    form.Data()->SetInstallModeSelected(false);
    Show("TWizardPageInstallMode", "page-install-mode-newer", ppi);
    auto& newer = dynamic_cast<TPageFrame_InstallMode&>(*dynamic_cast<TWizardPageAbstract&>(*form.Page()).Frame());
    EXPECT_FALSE(newer.Radio_Install->Checked() || newer.Radio_Update->Checked());
    newer.Radio_Update->SetChecked(true);
    Show(nullptr, "page-install-mode-older-chosen", ppi);
    // On with a new installation again.
    newer.Radio_Install->SetChecked(true);
    posed.ApplicationVersion = "24.1.0.1";
    posed.VersionDisplayString.clear();
    Show("TWizardPageFeatures", "page-features", ppi);
    // The demo's tree: the hidden feature is left out, the required child is greyed.
    auto* page = dynamic_cast<TWizardPageFeatures*>(form.Page());
    ASSERT_NE(page, nullptr);
    auto& tree = *dynamic_cast<TPageFrame_Features&>(*page->Frame()).Tree_Features;
    ASSERT_EQ(tree.AbsoluteCount(), 4);
    EXPECT_EQ(tree.AbsoluteItems(1)->Text(), " Settings");
    EXPECT_EQ(tree.AbsoluteItems(1)->StateIndex(), fnsGrayed);
    tree.FullExpand();
    tree.SetFocusedNode(tree.AbsoluteItems(2));
    page->FeaturesController()->ToggleFocusedFeature();
    Show("TWizardPageFeatures", "page-features-changed", ppi);
    Show("TWizardPageDestination", "page-destination", ppi);
    // A program folder whose real path leads out of the machine: the status line says where.
    fs::create_directory_symlink(Outside(), Host("C:\\Linked"));
    auto& destination = dynamic_cast<TPageFrame_Destination&>(*dynamic_cast<TWizardPageAbstract&>(*form.Page()).Frame());
    destination.Edit_TargetPrograms->SetText("C:\\Linked\\Quenor Studio");
    Show(nullptr, "page-destination-leads-out", ppi);
    destination.Edit_TargetPrograms->SetText("C:\\Program Files\\Quenor Studio");
    // A disk without room for what the install writes.
    setenv("QUENOR_DISK_FREE_BYTES", "12288", 1);
    Show(nullptr, "page-destination-no-room", ppi);
    unsetenv("QUENOR_DISK_FREE_BYTES");
    Show("TWizardPageReady", "page-ready", ppi);
    form.Data()->SetInstallMode(TInstallMode::imUninstall);
    Show("TWizardPageUninstallStart", "page-uninstall-start", ppi);
    form_.reset();
    TearDown();
    SetUp();
  }
}

TEST_F(ChoicePagesPicturesTest, TheFinishPictureTheThemeShows) {
  for (int ppi : {96, 192}) {
    SCOPED_TRACE(ppi);
    auto& form = Start(ppi);
    const std::string layout = JoinThemePath(TControlThemeManager::ThemeFolder(), "Frame_Finish.layout");
    std::ofstream(win::ToHostPath(layout), std::ios::binary) << FinishLayoutWithPicture(120, 90, vcl::RGB(0x30, 0x70, 0xC0));
    Show("TWizardPageFinished", "page-finish-picture", ppi);
    auto& frame = dynamic_cast<TPageFrame_Finish&>(*dynamic_cast<TWizardPageAbstract&>(*form.Page()).Frame());
    EXPECT_TRUE(frame.Image_Finish->Visible());
    EXPECT_EQ(frame.Image_Finish->Picture().Width(), 120 * ppi / 96);
    form_.reset();
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace quenor::wizard::test
