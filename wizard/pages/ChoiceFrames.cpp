/*
 * Builds the controls of the five choice pages in code and then hands them to the theming. Each
 * constructor makes one outer panel, hangs labels, radio buttons, edits and nested panels below
 * it, and stores the pointers in the frame's fields. Creation order matters, because top-aligned
 * siblings stack in that order and children need their parent first. InitializeControls works on
 * those pointers later: the base class goes first, then transparency and fonts, then the layout.
 * The features frame also chooses tree colours for the plain look and tests the contrast of the
 * text.
 */
#include "wizard/pages/ChoiceFrames.h"

#include "controls/basic/drawing/TextContrast.h"
#include "controls/basic/edits/XPExtEdits.h"
#include "controls/basic/lists/XPCombo.h"
#include "controls/basic/lists/XPScrolls.h"
#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "controls/basic/simple/XPLabels.h"
#include "controls/containers/tree/XPTreeList.h"
#include "wizard/mainwindow/InstallerFormControls.h"
#include "wizard/theme/TControlThemeManager.h"
#include "wizard/utils/ScaleToScreen.h"

namespace quenor::wizard {

namespace {

// Controls aligned to the top keep the order of their creation: each new one goes below the others.
template <class T>
T& Below(T& control) {
  // 10000 lies far below the tops of the siblings here, so when the parent next aligns its
  // children this one sorts last and gets its real position from that pass.
  control.SetTop(10000);
  return control;
}

// Owner creates the component and Parent is the window it is shown in; the two differ for nested
// panels. The result has no bounds or alignment yet, so each caller sets them.
xp::TXPExtPanel& PlainPanel(vcl::TComponent& Owner, vcl::TWinControl& Parent, const char* Name) {
  auto& panel = Owner.NewComponent<xp::TXPExtPanel>();
  panel.SetName(Name);
  panel.SetParent(&Parent);
  panel.SetKind(xp::epkSimple);
  panel.SetTransparent(true);
  panel.SetCaption("");
  return panel;
}

// A radio button of a choice list: the group font is set by the frame's theming.
xp::TXPRadioButton& ChoiceRadio(vcl::TComponent& Owner, vcl::TWinControl& Parent, const char* Name,
                                std::string_view Caption) {
  auto& radio = Owner.NewComponent<xp::TXPRadioButton>();
  radio.SetName(Name);
  radio.SetParent(&Parent);
  // The top of 10000 is in place before SetAlign, so the first alignment already puts the button
  // after its siblings. Below repeats it at the end, since an earlier pass may have moved the
  // control.
  radio.SetBounds(0, 10000, 400, 20);
  radio.SetAlign(vcl::alTop);
  radio.SetAlignWithMargins(true);
  radio.Margins().SetBounds(0, 8, 0, 0);
  radio.SetCaption(Caption);
  radio.SetCursor(vcl::crHandPoint);
  // The checked one is a Tab stop, so it marks the focus as the licence page's choices do.
  radio.SetTabStop(false);
  // Its own font, so the window's white and face are set here too.
  radio.Font().SetName("Segoe UI");
  radio.Font().SetColor(vcl::clWhite);
  SetDesignFontHeight(radio.Font(), -13);
  Below(radio);
  return radio;
}

}  // namespace

// --- Install mode ---

TPageFrame_InstallMode::TPageFrame_InstallMode() {
  SetName("PageFrame_InstallMode");
  Panel_InstallMode = &OuterPanel("Panel_InstallMode");
  Label_InstallMode = &TopLabel(*Panel_InstallMode, "Label_InstallMode",
                                "Choose installation mode, and press Next to install or update.", 32, 16, 32, 8);
  Panel_InstallModeActions = &PlainPanel(*this, *Panel_InstallMode, "Panel_InstallModeActions");
  // Takes the space that the top label leaves, so this panel is the one that gives way when the
  // frame is resized.
  Panel_InstallModeActions->SetAlign(vcl::alClient);
  Panel_InstallModeActions->SetAlignWithMargins(true);
  Panel_InstallModeActions->Margins().SetBounds(32, 0, 32, 8);
  auto& actions = *Panel_InstallModeActions;
  Radio_Install = &ChoiceRadio(*this, actions, "Radio_Install", "New installation");
  Label_Install = &Below(TopLabel(actions, "Label_Install", "Install new instance of the product.", 50, 2, 0, 8));
  Radio_Update = &ChoiceRadio(*this, actions, "Radio_Update", "Update existing version");
  Label_Update = &Below(TopLabel(actions, "Label_Update", "Choose product instance for update.", 50, 2, 0, 8));
  Panel_Update = &PlainPanel(*this, actions, "Panel_Update");
  // With top alignment the parent and the margins decide left, top and width, while the height of
  // 84 is kept. It has room for the combo, 12 + 21, and the details panel, 6 + 40, which makes 79.
  Panel_Update->SetBounds(50, 10000, 380, 84);
  Panel_Update->SetAlign(vcl::alTop);
  Panel_Update->SetAlignWithMargins(true);
  Panel_Update->Margins().SetBounds(50, 4, 0, 0);
  MakeRoundedPanel(*Panel_Update, 64, 0x484848);
  Below(*Panel_Update);
  Combo_Update = &NewComponent<xp::TXPComboBox>();
  Combo_Update->SetName("Combo_Update");
  Combo_Update->SetParent(Panel_Update);
  Combo_Update->SetStyle(xp::csDropDownList);
  Combo_Update->SetBounds(12, 12, 356, 21);
  Combo_Update->SetAlign(vcl::alTop);
  Combo_Update->SetAlignWithMargins(true);
  Combo_Update->Margins().SetBounds(12, 12, 12, 0);
  Panel_ProductDetails = &PlainPanel(*this, *Panel_Update, "Panel_ProductDetails");
  Panel_ProductDetails->SetBounds(12, 10000, 356, 40);
  Panel_ProductDetails->SetAlign(vcl::alTop);
  Panel_ProductDetails->SetAlignWithMargins(true);
  Panel_ProductDetails->Margins().SetBounds(12, 6, 12, 6);
  Below(*Panel_ProductDetails);
  // The first parameter is a reference to the field's pointer, so the assignment inside fills the
  // frame's member. Value labels start at 84 and are 272 wide, which ends them at 356, the design
  // width of the details panel; their right anchor lets them stretch with it. Captions start at 0
  // and keep their width.
  auto detail = [&](xp::TXPLabel*& label, const char* name, std::string_view caption, int left, int top, int width) {
    label = &NewComponent<xp::TXPLabel>();
    label->SetName(name);
    label->SetParent(Panel_ProductDetails);
    label->SetBounds(left, top, width, 16);
    label->SetCaption(caption);
    if (left > 0) label->SetAnchors({vcl::akLeft, vcl::akTop, vcl::akRight});
  };
  detail(Label_ProgramsCaption, "Label_ProgramsCaption", "Programs:", 0, 2, 80);
  detail(Label_Programs, "Label_Programs", "", 84, 2, 272);
  detail(Label_DocumentsCaption, "Label_DocumentsCaption", "Documents:", 0, 20, 80);
  detail(Label_Documents, "Label_Documents", "", 84, 20, 272);
}

// Needs the constructor's pointers, which it dereferences. The outer panel is passed with false
// and the nested ones with true. LoadLayout goes last, so that whatever it sets isn't overwritten
// by the steps above; its key is "Frame_InstallMode", not the component name
// "PageFrame_InstallMode".
void TPageFrame_InstallMode::InitializeControls() {
  TPageFrame_Abstract::InitializeControls();
  TControlThemeManager::InitTransPanel(*Panel_InstallMode, false);
  TControlThemeManager::InitTransPanel(*Panel_InstallModeActions, true);
  TControlThemeManager::InitTransPanel(*Panel_Update, true);
  TControlThemeManager::SetGroupFont(*Radio_Install);
  TControlThemeManager::SetGroupFont(*Radio_Update);
  TControlThemeManager::LoadLayout(*this, "Frame_InstallMode");
}

vcl::TWinControl* TPageFrame_InstallMode::StatusControlParent() { return Panel_InstallMode; }

// --- Uninstall start ---

TPageFrame_UninstallStart::TPageFrame_UninstallStart() {
  SetName("PageFrame_UninstallStart");
  Panel_Uninstall = &OuterPanel("Panel_Uninstall");
  Label_Uninstall1 =
      &TopLabel(*Panel_Uninstall, "Label_Uninstall1",
                "Choose action and click Next to continue, or Cancel to exit the uninstaller.", 32, 16, 32, 0);
  Panel_UninstallActions = &PlainPanel(*this, *Panel_Uninstall, "Panel_UninstallActions");
  // Placed by hand instead of aligned: the four anchors keep the distance to each edge of the
  // outer panel, so this panel grows and shrinks with it.
  Panel_UninstallActions->SetBounds(32, 64, 480, 240);
  Panel_UninstallActions->SetAnchors({vcl::akLeft, vcl::akTop, vcl::akRight, vcl::akBottom});
  auto& actions = *Panel_UninstallActions;
  // Each row ties a pair of fields to the names and texts of their controls. Radio and Label are
  // references to the frame's pointers, so the loop can write through them although the rows are
  // const: the first row fills Radio_Uninstall and Label_Uninstall. The four strings must keep the
  // order of the struct's fields, as swapped ones would go unnoticed.
  const struct {
    xp::TXPRadioButton*& Radio;
    xp::TXPLabel*& Label;
    const char *RadioName, *LabelName, *Caption, *Explanation;
  } rows[] = {
      {Radio_Uninstall, Label_Uninstall, "Radio_Uninstall", "Label_Uninstall", "Uninstall",
       "Removes product files and folders from your computer. Preferences will remain on the computer."},
      {Radio_RemovePreferences, Label_RemovePreferences, "Radio_RemovePreferences", "Label_RemovePreferences",
       "Remove Preferences", "Removes product preferences. Product files will remain on the computer."},
      {Radio_RemoveCompletely, Label_RemoveCompletely, "Radio_RemoveCompletely", "Label_RemoveCompletely",
       "Remove Completely",
       "Completely removes product files and folders from your computer. Preferences will be removed too."},
  };
  for (const auto& row : rows) {
    // The radio button must come before its explanation, and the rows in page order, because each
    // control is added at the bottom.
    row.Radio = &ChoiceRadio(*this, actions, row.RadioName, row.Caption);
    row.Label = &Below(TopLabel(actions, row.LabelName, row.Explanation, 50, 2, 0, 8));
  }
}

void TPageFrame_UninstallStart::InitializeControls() {
  TPageFrame_Abstract::InitializeControls();
  TControlThemeManager::InitTransPanel(*Panel_Uninstall, false);
  TControlThemeManager::InitTransPanel(*Panel_UninstallActions, true);
  for (auto* radio : {Radio_Uninstall, Radio_RemovePreferences, Radio_RemoveCompletely})
    TControlThemeManager::SetGroupFont(*radio);
  TControlThemeManager::LoadLayout(*this, "Frame_UninstallStart");
}

vcl::TWinControl* TPageFrame_UninstallStart::StatusControlParent() { return Panel_Uninstall; }

// --- Features ---

TPageFrame_Features::TPageFrame_Features() {
  SetName("PageFrame_Features");
  Panel_Features = &OuterPanel("Panel_Features");
  Label_Options = &TopLabel(*Panel_Features, "Label_Options",
                            "Choose what type of features you want to be installed initially. You can add or remove "
                            "features after you have finished installing the product.",
                            32, 16, 32, 8);
  Label_InstallSize = &TopLabel(*Panel_Features, "Label_InstallSize", "", 32, 8, 32, 48);
  // The new alignment moves this label to the bottom edge, and the tree panel then gets what lies
  // between the two labels.
  Label_InstallSize->SetAlign(vcl::alBottom);
  Panel_FeaturesTree = &PlainPanel(*this, *Panel_Features, "Panel_FeaturesTree");
  Panel_FeaturesTree->SetAlign(vcl::alClient);
  Panel_FeaturesTree->SetAlignWithMargins(true);
  Panel_FeaturesTree->Margins().SetBounds(32, 4, 32, 0);
  Panel_FeatureDescription = &PlainPanel(*this, *Panel_FeaturesTree, "Panel_FeatureDescription");
  Panel_FeatureDescription->SetBounds(300, 0, 180, 200);
  Panel_FeatureDescription->SetAlign(vcl::alRight);
  Panel_FeatureDescription->SetAlignWithMargins(true);
  Panel_FeatureDescription->Margins().SetBounds(8, 0, 0, 0);
  MakeRoundedPanel(*Panel_FeatureDescription, 64, 0x484848);
  Label_FeatureDescription = &TopLabel(*Panel_FeatureDescription, "Label_FeatureDescription", "", 8, 8, 8, 8);
  ScrollBar_Features = &NewComponent<xp::TXPScrollBar>();
  ScrollBar_Features->SetName("ScrollBar_Features");
  // The scroll bar is a sibling of the tree. Both right-aligned controls get their widths first,
  // and the tree, aligned to the client area, takes the rest.
  ScrollBar_Features->SetParent(Panel_FeaturesTree);
  ScrollBar_Features->SetKind(vcl::sbVertical);
  ScrollBar_Features->SetBounds(280, 0, 17, 200);
  ScrollBar_Features->SetAlign(vcl::alRight);
  Tree_Features = &NewComponent<xp::TXPTreeList>();
  Tree_Features->SetName("Tree_Features");
  Tree_Features->SetParent(Panel_FeaturesTree);
  Tree_Features->SetAlign(vcl::alClient);
  // The tree keeps its own dark colours under every theme; the plain look gives it light ones.
  Tree_Features->SetColor(0x302820);
  Tree_Features->SetBorderColor(0x606060);
  Tree_Features->SetHighlightColor(0x605040);
  Tree_Features->SetHighlightTextColor(vcl::clWhite);
  Tree_Features->SetHideSelectionColor(0x504030);
  Tree_Features->SetHideSelectionTextColor(vcl::clWhite);
}

// The tree's colours are settled in steps: the constructor gave it the dark set, the plain look
// replaces that set when there is no theme, and the contrast test has the last word on the text
// colour.
void TPageFrame_Features::InitializeControls() {
  TPageFrame_Abstract::InitializeControls();
  TControlThemeManager::InitTransPanel(*Panel_Features, false);
  TControlThemeManager::InitTransPanel(*Panel_FeatureDescription, true);
  Tree_Features->SetUseLocalColor(true);
  if (!TControlThemeManager::Theme()) {
    // The plain look is one light window: its tree takes the desktop's field colours, not the dark face.
    Tree_Features->SetColor(vcl::clWindow);
    Tree_Features->Font().SetColor(vcl::clWindowText);
    Tree_Features->SetBorderColor(vcl::clBtnShadow);
    Tree_Features->SetHighlightColor(vcl::clHighlight);
    // The desktop's white on its selection blue falls just short of 4.5:1.
    Tree_Features->SetHighlightTextColor(xp::ReadableTextColor(vcl::clHighlightText, vcl::clHighlight));
    Tree_Features->SetHideSelectionColor(vcl::clBtnFace);
    Tree_Features->SetHideSelectionTextColor(vcl::clWindowText);
  }
  // Stays ahead of the contrast test, so that a text colour changed by the layout is tested too.
  // On the dark face 0x302820, black text reaches only about 1.4:1 by the WCAG formula and gives
  // way to the selection's text colour; white reaches about 15:1 and is kept.
  TControlThemeManager::LoadLayout(*this, "Frame_Features");
  // Under a theme the tree keeps its dark face; where the look's text would not read on it, the names take
  // the tree's own text colour, the one its selection is drawn in.
  if (xp::ContrastRatio(Tree_Features->Font().Color(), Tree_Features->Color()) < xp::kReadableContrast)
    Tree_Features->Font().SetColor(Tree_Features->HighlightTextColor());
}

vcl::TWinControl* TPageFrame_Features::StatusControlParent() { return Panel_Features; }

// --- Destination ---

void TPageFrame_Destination::FolderRow(xp::TXPLabel*& Caption, xp::TXPDirectoryEdit*& Edit, xp::TXPBitBtn*& Button,
                                       const char* Name, const char* ButtonName, const char* CaptionText, int Top) {
  // The three reference parameters are the frame's own pointers, which this fills. Name yields two
  // component names, such as "Label_TargetPrograms" and "Edit_TargetPrograms"; the button's name
  // has another pattern and is passed whole. Panel_DestinationFolders must exist already, as it
  // becomes the parent of all three.
  const std::string name(Name);
  Caption = &NewComponent<xp::TXPLabel>();
  Caption->SetName("Label_" + name);
  Caption->SetParent(Panel_DestinationFolders);
  Caption->SetBounds(12, Top, 300, 16);
  Caption->SetCaption(CaptionText);
  Edit = &NewComponent<xp::TXPDirectoryEdit>();
  Edit->SetName("Edit_" + name);
  Edit->SetParent(Panel_DestinationFolders);
  // For a Top of 8 the caption covers 8 to 24 and the edit 28 to 51. Across, the edit ends at 377,
  // the button runs from 385 to 460, and 12 pixels remain of the panel's design width of 472.
  Edit->SetBounds(12, Top + 20, 365, 23);
  // The edit is tied to both sides and stretches, while the button is tied to the right only and
  // moves, so the gap of 8 between them stays.
  Edit->SetAnchors({vcl::akLeft, vcl::akTop, vcl::akRight});
  Edit->SetOptions({xp::sdNewFolder, xp::sdNewUI});
  Button = &NewComponent<xp::TXPBitBtn>();
  Button->SetName(ButtonName);
  Button->SetParent(Panel_DestinationFolders);
  Button->SetBounds(385, Top + 19, 75, 25);
  Button->SetAnchors({vcl::akTop, vcl::akRight});
  Button->SetCaption("Default");
}

TPageFrame_Destination::TPageFrame_Destination() {
  SetName("PageFrame_Destination");
  Panel_Destination = &OuterPanel("Panel_Destination");
  Label_Destination = &TopLabel(*Panel_Destination, "Label_Destination",
                                "Choose where to install the program files for the software, as well as the shared "
                                "documents that are accessed and used by the software.",
                                32, 16, 32, 8);
  Label_DestinationFolders =
      &Below(TopLabel(*Panel_Destination, "Label_DestinationFolders", "Destination Folders", 32, 8, 32, 6));
  Panel_DestinationFolders = &PlainPanel(*this, *Panel_Destination, "Panel_DestinationFolders");
  // The height of 112 holds both rows: the second starts at 58, so its button reaches from 77 to
  // 102.
  Panel_DestinationFolders->SetBounds(32, 10000, 472, 112);
  Panel_DestinationFolders->SetAlign(vcl::alTop);
  Panel_DestinationFolders->SetAlignWithMargins(true);
  Panel_DestinationFolders->Margins().SetBounds(32, 0, 32, 0);
  MakeRoundedPanel(*Panel_DestinationFolders, 64, 0x484848);
  Below(*Panel_DestinationFolders);
  FolderRow(Label_TargetPrograms, Edit_TargetPrograms, Button_InstallProgramsDefault, "TargetPrograms",
            "Button_InstallProgramsDefault", "Program Files:", 8);
  FolderRow(Label_TargetDocuments, Edit_TargetDocuments, Button_InstallDocumentsDefault, "TargetDocuments",
            "Button_InstallDocumentsDefault", "Shared Documents:", 58);
}

void TPageFrame_Destination::InitializeControls() {
  TPageFrame_Abstract::InitializeControls();
  TControlThemeManager::InitTransPanel(*Panel_Destination, false);
  TControlThemeManager::InitTransPanel(*Panel_DestinationFolders, true);
  TControlThemeManager::SetGroupFont(*Label_DestinationFolders);
  TControlThemeManager::LoadLayout(*this, "Frame_Destination");
}

vcl::TWinControl* TPageFrame_Destination::StatusControlParent() { return Panel_Destination; }

// --- Ready ---

TPageFrame_Ready::TPageFrame_Ready() {
  SetName("PageFrame_Ready");
  Panel_Ready = &OuterPanel("Panel_Ready");
  Label_Ready = &TopLabel(*Panel_Ready, "Label_Ready",
                          "You are now ready to begin installation.\r\n\r\nIf you want to review or change any of "
                          "your installation settings, click Back.\r\nClick Cancel to exit the wizard.\r\n\r\nClick "
                          "Next to begin the installation.",
                          32, 16, 32, 16);
}

// There are no nested panels and no group font here, so only the outer panel is prepared before
// the layout is loaded.
void TPageFrame_Ready::InitializeControls() {
  TPageFrame_Abstract::InitializeControls();
  TControlThemeManager::InitTransPanel(*Panel_Ready, false);
  TControlThemeManager::LoadLayout(*this, "Frame_Ready");
}

vcl::TWinControl* TPageFrame_Ready::StatusControlParent() { return Panel_Ready; }

}  // namespace quenor::wizard
