/*
 * Declares one frame class per choice page, all with the same shape. The constructor builds the
 * controls and fills the pointer fields, InitializeControls themes them afterwards, and
 * StatusControlParent hands out the outer panel. The fields are public, so other code can read a
 * choice or fill in texts straight through the controls; the frames keep no copy of a choice
 * themselves.
 */
#pragma once
// The frames of the pages where the user chooses: the install mode, the uninstall action, the features,
// the destination folders, and the ready page before the work starts.
#include "wizard/pages/PageFrame.h"

namespace xp {
// Names alone are enough, since these classes are used only through pointers here; code that
// touches a control needs the control's own header.
class TXPBitBtn;
class TXPComboBox;
class TXPDirectoryEdit;
class TXPRadioButton;
class TXPScrollBar;
class TXPTreeList;
}  // namespace xp

namespace quenor::wizard {

// The combo and the detail labels under it start empty, and this class neither fills them nor ties
// them to the radio buttons.
class TPageFrame_InstallMode : public TPageFrame_Abstract {
 public:
  TPageFrame_InstallMode();
  void InitializeControls() override;
  vcl::TWinControl* StatusControlParent() override;

  // Null only until the constructor has run, as are the other control pointers in these frames.
  xp::TXPExtPanel* Panel_InstallMode = nullptr;
  xp::TXPLabel* Label_InstallMode = nullptr;
  xp::TXPExtPanel* Panel_InstallModeActions = nullptr;
  xp::TXPRadioButton* Radio_Install = nullptr;
  xp::TXPLabel* Label_Install = nullptr;
  xp::TXPRadioButton* Radio_Update = nullptr;
  xp::TXPLabel* Label_Update = nullptr;
  xp::TXPExtPanel* Panel_Update = nullptr;
  xp::TXPComboBox* Combo_Update = nullptr;
  xp::TXPExtPanel* Panel_ProductDetails = nullptr;
  xp::TXPLabel* Label_ProgramsCaption = nullptr;
  xp::TXPLabel* Label_Programs = nullptr;
  xp::TXPLabel* Label_DocumentsCaption = nullptr;
  xp::TXPLabel* Label_Documents = nullptr;
};

class TPageFrame_UninstallStart : public TPageFrame_Abstract {
 public:
  TPageFrame_UninstallStart();
  void InitializeControls() override;
  vcl::TWinControl* StatusControlParent() override;

  xp::TXPExtPanel* Panel_Uninstall = nullptr;
  xp::TXPLabel* Label_Uninstall1 = nullptr;
  xp::TXPExtPanel* Panel_UninstallActions = nullptr;
  // The three buttons share Panel_UninstallActions as their parent, which is the scope in which
  // VCL radio buttons exclude one another.
  xp::TXPRadioButton* Radio_Uninstall = nullptr;
  xp::TXPLabel* Label_Uninstall = nullptr;
  xp::TXPRadioButton* Radio_RemovePreferences = nullptr;
  xp::TXPLabel* Label_RemovePreferences = nullptr;
  xp::TXPRadioButton* Radio_RemoveCompletely = nullptr;
  xp::TXPLabel* Label_RemoveCompletely = nullptr;
};

// The tree's colours depend on whether a theme is loaded, so InitializeControls does more here
// than in the other frames.
class TPageFrame_Features : public TPageFrame_Abstract {
 public:
  TPageFrame_Features();
  void InitializeControls() override;
  vcl::TWinControl* StatusControlParent() override;

  xp::TXPExtPanel* Panel_Features = nullptr;
  xp::TXPLabel* Label_Options = nullptr;
  xp::TXPLabel* Label_InstallSize = nullptr;
  xp::TXPExtPanel* Panel_FeaturesTree = nullptr;
  xp::TXPTreeList* Tree_Features = nullptr;
  xp::TXPExtPanel* Panel_FeatureDescription = nullptr;
  xp::TXPLabel* Label_FeatureDescription = nullptr;
  xp::TXPScrollBar* ScrollBar_Features = nullptr;
};

// Both folder rows come from the same private helper, so a change there alters programs and
// documents alike.
class TPageFrame_Destination : public TPageFrame_Abstract {
 public:
  TPageFrame_Destination();
  void InitializeControls() override;
  vcl::TWinControl* StatusControlParent() override;

  xp::TXPExtPanel* Panel_Destination = nullptr;
  xp::TXPLabel* Label_Destination = nullptr;
  xp::TXPLabel* Label_DestinationFolders = nullptr;
  xp::TXPExtPanel* Panel_DestinationFolders = nullptr;
  xp::TXPLabel* Label_TargetPrograms = nullptr;
  xp::TXPDirectoryEdit* Edit_TargetPrograms = nullptr;
  xp::TXPBitBtn* Button_InstallProgramsDefault = nullptr;
  xp::TXPLabel* Label_TargetDocuments = nullptr;
  xp::TXPDirectoryEdit* Edit_TargetDocuments = nullptr;
  xp::TXPBitBtn* Button_InstallDocumentsDefault = nullptr;

 private:
  // One row: its caption, the folder edit and its "Default" button.
  void FolderRow(xp::TXPLabel*& Caption, xp::TXPDirectoryEdit*& Edit, xp::TXPBitBtn*& Button, const char* Name,
                 const char* ButtonName, const char* CaptionText, int Top);
};

class TPageFrame_Ready : public TPageFrame_Abstract {
 public:
  TPageFrame_Ready();
  void InitializeControls() override;
  vcl::TWinControl* StatusControlParent() override;

  xp::TXPExtPanel* Panel_Ready = nullptr;
  xp::TXPLabel* Label_Ready = nullptr;
};

}  // namespace quenor::wizard
