/*
 * Lays out the frames of the welcome, install and finish pages. Each constructor makes one outer
 * panel that fills the space below the title and places its controls inside, largely by alignment,
 * where Top values serve to settle the stacking order rather than a final position.
 * InitializeControls runs the base class first, so that the frame's own fonts and layout are
 * applied last. The outer panel also hosts the main window's status line.
 */
#include "wizard/pages/PageFrames.h"

#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "controls/basic/simple/XPLabels.h"
#include "controls/basic/simple/XPProgress.h"
#include "platform/vcl/controls/standard/TImage.h"
#include "wizard/mainwindow/InstallerFormControls.h"
#include "wizard/theme/TControlThemeManager.h"

namespace quenor::wizard {

namespace {

// Owner creates the component and Parent is where it sits: Group passes the frame for the one and
// its group panel for the other.
xp::TXPExtPanel& InnerPanel(vcl::TComponent& Owner, vcl::TWinControl& Parent, const char* Name) {
  auto& panel = Owner.NewComponent<xp::TXPExtPanel>();
  panel.SetName(Name);
  panel.SetParent(&Parent);
  panel.SetAlign(vcl::alTop);
  panel.SetAutoSize(true);
  MakeRoundedPanel(panel, 64, 0x484848);
  panel.SetCaption("");
  return panel;
}

}  // namespace

// --- Welcome ---

TPageFrame_Welcome::TPageFrame_Welcome() {
  SetName("PageFrame_Welcome");
  Panel_Welcome = &OuterPanel("Panel_Welcome");
  Label_Welcome1 = &TopLabel(*Panel_Welcome, "Label_Welcome1",
                             "Click Next to continue, or Cancel to exit the installer.", 32, 16, 32, 24);
  Label_Welcome4 = &TopLabel(*Panel_Welcome, "Label_Welcome4",
                             "Unauthorized reproduction or distribution of this program, or any portion of it, may "
                             "result in severe civil and criminal penalties, and will be prosecuted to the maximum "
                             "extent possible under the law.",
                             32, 8, 32, 32);
  // TopLabel aligns to the top; this moves the notice to the foot of the panel, where
  // Panel_Welcome1 with the warning line is held as well.
  Label_Welcome4->SetAlign(vcl::alBottom);
  // Holds two labels on one line: the first starts at 0 and is 68 wide, the second starts at 72,
  // which leaves a gap of 4.
  Panel_Welcome1 = &NewComponent<xp::TXPExtPanel>();
  Panel_Welcome1->SetName("Panel_Welcome1");
  Panel_Welcome1->SetParent(Panel_Welcome);
  Panel_Welcome1->SetAlign(vcl::alBottom);
  Panel_Welcome1->SetAlignWithMargins(true);
  Panel_Welcome1->Margins().SetBounds(32, 0, 32, 0);
  Panel_Welcome1->SetHeight(18);
  Panel_Welcome1->SetAutoSize(true);
  Panel_Welcome1->SetKind(xp::epkSimple);
  Panel_Welcome1->SetTransparent(true);
  Panel_Welcome1->SetCaption("");
  Label_Welcome1->SetTop(0);
  Label_Welcome2 = &NewComponent<xp::TXPLabel>();
  Label_Welcome2->SetName("Label_Welcome2");
  Label_Welcome2->SetParent(Panel_Welcome1);
  Label_Welcome2->SetBounds(0, 0, 68, 18);
  Label_Welcome2->SetAutoSize(true);
  Label_Welcome2->SetCaption("WARNING:");
  Label_Welcome3 = &NewComponent<xp::TXPLabel>();
  Label_Welcome3->SetName("Label_Welcome3");
  Label_Welcome3->SetParent(Panel_Welcome1);
  Label_Welcome3->SetBounds(72, 0, 400, 18);
  // One line as long as its text: a fixed width clipped the notice.
  Label_Welcome3->SetAutoSize(true);
  Label_Welcome3->SetCaption("Protected by copyright law and international treaties.");
}

void TPageFrame_Welcome::InitializeControls() {
  TPageFrame_Abstract::InitializeControls();
  TControlThemeManager::SetGroupFont(*Label_Welcome2);
  TControlThemeManager::LoadLayout(*this, "Frame_Welcome");
}

vcl::TWinControl* TPageFrame_Welcome::StatusControlParent() { return Panel_Welcome; }

// --- Install ---

void TPageFrame_Install::Group(xp::TXPExtPanel*& GroupPanel, xp::TXPLabel*& Caption, xp::TXPExtPanel*& Inner,
                               xp::TXPLabel*& Status, xp::TXPLabel*& SubStatus, xp::TXPProgressBar*& Bar,
                               const char* Name, const char* CaptionText, const char* StatusText,
                               const char* SubStatusText, int Top, int Bottom) {
  // The control names come from Name: "Download" gives Panel_DownloadGroup, Label_Download,
  // Panel_Download, Label_DownloadStatus, Label_DownloadSubStatus and ProgressBar_Download. The
  // pointer parameters are references to the frame's members and are filled in here.
  const std::string name(Name);
  GroupPanel = &NewComponent<xp::TXPExtPanel>();
  GroupPanel->SetName("Panel_" + name + "Group");
  GroupPanel->SetParent(Panel_InstallMain);
  GroupPanel->SetAlign(vcl::alTop);
  GroupPanel->SetAlignWithMargins(true);
  GroupPanel->Margins().SetBounds(20, Top, 20, Bottom);
  GroupPanel->SetAutoSize(true);
  GroupPanel->SetKind(xp::epkSimple);
  GroupPanel->SetTransparent(true);
  GroupPanel->SetCaption("");
  Caption = &TopLabel(*GroupPanel, ("Label_" + name).c_str(), CaptionText, 0, 0, 0, 6);
  Inner = &InnerPanel(*this, *GroupPanel, ("Panel_" + name).c_str());
  // A large Top keeps the inner panel below the caption in the stacking order of top-aligned
  // controls.
  Inner->SetTop(100);
  Status = &TopLabel(*Inner, ("Label_" + name + "Status").c_str(), StatusText, 12, 10, 12, 2);
  SubStatus = &TopLabel(*Inner, ("Label_" + name + "SubStatus").c_str(), SubStatusText, 12, 2, 12, 6);
  SubStatus->SetTop(100);
  // One row of fixed height 16, so a long or empty text does not change the height of the
  // auto-sized panel while the status changes.
  SubStatus->SetWordWrap(false);
  SubStatus->SetAutoSize(false);
  SubStatus->SetHeight(16);
  Bar = &NewComponent<xp::TXPProgressBar>();
  Bar->SetName("ProgressBar_" + name);
  Bar->SetParent(Inner);
  // Top 200 stacks the bar below the substatus, which was put at 100; the width of 440 gives way
  // to the alignment, which stretches the bar between its margins.
  Bar->SetBounds(12, 200, 440, 17);
  Bar->SetAlign(vcl::alTop);
  Bar->SetAlignWithMargins(true);
  Bar->Margins().SetBounds(12, 4, 12, 12);
}

TPageFrame_Install::TPageFrame_Install() {
  SetName("PageFrame_Install");
  Panel_InstallMain = &OuterPanel("Panel_InstallMain");
  // The bottom margin of 0 here and the top margin of 12 of the next group leave 12 between them,
  // where 12 on both would leave 24.
  Group(Panel_DownloadGroup, Label_Download, Panel_Download, Label_DownloadStatus, Label_DownloadSubStatus,
        ProgressBar_Download, "Download", "Download", "Downloading files", "", 12, 0);
  Group(Panel_InstallGroup, Label_Install, Panel_Install, Label_InstallStatus, Label_InstallSubStatus,
        ProgressBar_Install, "Install", "Install", "Preparing install", "Waiting for downloads to finish", 12, 12);
  // Far beyond the download group's position, so the install group stacks below it.
  Panel_InstallGroup->SetTop(1000);
}

void TPageFrame_Install::InitializeControls() {
  TPageFrame_Abstract::InitializeControls();
  TControlThemeManager::SetGroupFont(*Label_Download);
  TControlThemeManager::SetGroupFont(*Label_Install);
  TControlThemeManager::LoadLayout(*this, "Frame_Install");
}

vcl::TWinControl* TPageFrame_Install::StatusControlParent() { return Panel_InstallMain; }

// --- Finish ---

TPageFrame_Finish::TPageFrame_Finish() {
  SetName("PageFrame_Finish");
  Panel_Finish = &OuterPanel("Panel_Finish");
  Label_Finish = &TopLabel(*Panel_Finish, "Label_Finish", "Click Finish to exit the installation wizard.", 32, 24, 32, 24);
  Check_LaunchApp = &NewComponent<xp::TXPCheckBox>();
  Check_LaunchApp->SetName("Check_LaunchApp");
  Check_LaunchApp->SetParent(Panel_Finish);
  // Top 100 stacks the box below Label_Finish; the alignment then takes over position and width.
  Check_LaunchApp->SetBounds(32, 100, 300, 20);
  Check_LaunchApp->SetAlign(vcl::alTop);
  Check_LaunchApp->SetAlignWithMargins(true);
  Check_LaunchApp->Margins().SetBounds(32, 8, 32, 8);
  Check_LaunchApp->SetCursor(vcl::crHandPoint);
  Check_LaunchApp->SetChecked(true);
  Image_Finish = &NewComponent<vcl::TImage>();
  Image_Finish->SetName("Image_Finish");
  Image_Finish->SetParent(Panel_Finish);
  // Takes what the label and the check box leave free; it starts out hidden.
  Image_Finish->SetAlign(vcl::alClient);
  Image_Finish->SetCenter(true);
  Image_Finish->SetTransparent(true);
  Image_Finish->SetVisible(false);
}

void TPageFrame_Finish::InitializeControls() {
  TPageFrame_Abstract::InitializeControls();
  TControlThemeManager::LoadLayout(*this, "Frame_Finish");
}

vcl::TWinControl* TPageFrame_Finish::StatusControlParent() { return Panel_Finish; }

}  // namespace quenor::wizard
