/*
 * Declares three page frames that keep raw pointers to their controls in public fields, null until
 * set, so that code outside a frame can reach them directly. A wizard page makes its frame in
 * CreateFrame; the page's CreateControls then gives the frame a parent and calls
 * InitializeControls before scaling it to the screen. StatusControlParent is what the page passes
 * on when it is asked for the parent of the status control. The control classes named here are
 * only forward declared, so code that uses them needs their own headers.
 */
#pragma once
// The frames of the welcome, install and finish pages.
#include "wizard/pages/PageFrame.h"

namespace vcl {
class TImage;
}  // namespace vcl

namespace xp {
class TXPCheckBox;
class TXPProgressBar;
}  // namespace xp

namespace quenor::wizard {

class TPageFrame_Welcome : public TPageFrame_Abstract {
 public:
  TPageFrame_Welcome();
  void InitializeControls() override;
  vcl::TWinControl* StatusControlParent() override;

  xp::TXPExtPanel* Panel_Welcome = nullptr;
  xp::TXPLabel* Label_Welcome1 = nullptr;
  xp::TXPExtPanel* Panel_Welcome1 = nullptr;
  xp::TXPLabel* Label_Welcome2 = nullptr;
  xp::TXPLabel* Label_Welcome3 = nullptr;
  xp::TXPLabel* Label_Welcome4 = nullptr;
};

class TPageFrame_Install : public TPageFrame_Abstract {
 public:
  TPageFrame_Install();
  void InitializeControls() override;
  vcl::TWinControl* StatusControlParent() override;

  xp::TXPExtPanel* Panel_InstallMain = nullptr;
  // The download fields and the install fields from Panel_InstallGroup on are two sets of the same
  // parts; Group takes references to such pointers, so one routine can fill either set.
  xp::TXPExtPanel* Panel_DownloadGroup = nullptr;
  xp::TXPLabel* Label_Download = nullptr;
  xp::TXPExtPanel* Panel_Download = nullptr;
  xp::TXPLabel* Label_DownloadStatus = nullptr;
  xp::TXPLabel* Label_DownloadSubStatus = nullptr;
  xp::TXPProgressBar* ProgressBar_Download = nullptr;
  xp::TXPExtPanel* Panel_InstallGroup = nullptr;
  xp::TXPLabel* Label_Install = nullptr;
  xp::TXPExtPanel* Panel_Install = nullptr;
  xp::TXPLabel* Label_InstallStatus = nullptr;
  xp::TXPLabel* Label_InstallSubStatus = nullptr;
  xp::TXPProgressBar* ProgressBar_Install = nullptr;

 private:
  // A group: its caption above an inner rounded panel with two status lines and a bar.
  void Group(xp::TXPExtPanel*& GroupPanel, xp::TXPLabel*& Caption, xp::TXPExtPanel*& Inner, xp::TXPLabel*& Status,
             xp::TXPLabel*& SubStatus, xp::TXPProgressBar*& Bar, const char* Name, const char* CaptionText,
             const char* StatusText, const char* SubStatusText, int Top, int Bottom);
};

class TPageFrame_Finish : public TPageFrame_Abstract {
 public:
  TPageFrame_Finish();
  void InitializeControls() override;
  vcl::TWinControl* StatusControlParent() override;

  xp::TXPExtPanel* Panel_Finish = nullptr;
  xp::TXPLabel* Label_Finish = nullptr;
  xp::TXPCheckBox* Check_LaunchApp = nullptr;
  // Hidden until a theme's layout shows it with its picture.
  vcl::TImage* Image_Finish = nullptr;
};

}  // namespace quenor::wizard
