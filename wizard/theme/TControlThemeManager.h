#pragma once
// Applies the installer theme to the installer's forms and controls (class-level state only): the theme
// of the folder given to Initialize, created on first use when that folder exists, the form layouts
// with their suffix, and the dim-out around modal windows. Without a theme every control takes the
// ordinary system look.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/graphics/Colors.h"
#include "wizard/theme/TTheme.h"

namespace vcl {
class TCanvas;
class TMaskEdit;
class TRichEdit;
class TComponent;
class TFont;
class TControl;
class TCustomForm;
}  // namespace vcl

namespace xp {
class TXPBitBtn;
class TXPCheckBox;
class TXPComboBox;
class TXPCustomLabel;
class TXPDirectoryEdit;
class TXPExtPanel;
class TCustomXPEdit;
class TCustomXPListBox;
class TCustomXPScrollBar;
class TXPLabel;
class TXPProgressBar;
class TXPRadioButton;
class TVistaSpeedButton;
}  // namespace xp

namespace quenor::wizard {

class TVeilWindow;

// The themed controls' five default colours as the theme's "Defaults" section gives them.
struct TThemeDefaultColors {
  vcl::TColor HighlightColor = 0x808080;
  vcl::TColor HighlightTextColor = 0xFFFFFF;
  vcl::TColor DisabledDarkColor = 0x606060;
  vcl::TColor DisabledLightColor = 0x000000;
  vcl::TColor DisabledTextColor = 0x808080;
};

// The name of the title label a themed library dialog gets.
inline constexpr std::string_view kLibraryDialogTitle = "Label_Title";

// The colours one combo item is drawn in, from the combo and its theme section.
struct TComboItemColors {
  vcl::TColor Unselected, UnselectedText, Separator, Selected, SelectedText;
};

class TControlThemeManager {
 public:
  static void Initialize(std::string_view ThemeFolder);
  // Null while the folder does not exist as a directory (a folder made later is still found).
  static TTheme* Theme();
  static bool IsThemeLoaded();
  // The folder of the last Initialize; layouts and LoadPicture look there.
  static const std::string& ThemeFolder();
  // The theme's options, or their defaults without a theme.
  static TThemeOptions Options();
  static const TThemeDefaultColors& DefaultColors();
  // False without a theme or when the file does not exist in the theme folder.
  static bool LoadPicture(vcl::TPicture& APicture, std::string_view AFileName);

  // True when at least one of the layout files (plain, then with the suffix) was applied.
  static bool LoadLayout(vcl::TComponent& Instance, std::string_view LayoutName);
  static void SetLayoutSuffix(std::string_view LayoutSuffix);
  static const std::string& LayoutSuffix();

  // Without a theme: the form's plain modal show, show and close; with one, the same between a veil over
  // the dimmed control and a frame behind the form, in the look of section "DimOut".
  static int ShowModalWithDimOut(vcl::TCustomForm& AModalForm, vcl::TControl* ADimmedControl);
  static void ShowWithDimOut(vcl::TCustomForm& AForm, vcl::TControl* ADimmedControl);
  static void HideWithDimOut(vcl::TCustomForm& AForm);
  // A folder or file dialog of the controls library, themed (InitLibraryDialog) to write in the dimmed
  // control's text colour, shown modally with the dim-out.
  static int ShowLibraryDialogWithDimOut(vcl::TCustomForm& ADialog, vcl::TControl* ADimmedControl);

  static void InitializeContainer(vcl::TComponent& AContainer);
  // A folder or file dialog of the controls library, under a theme: its colours, fonts and border as the
  // wizard's forms have them, its text in the colour given, its title written inside at the top (the label
  // kLibraryDialogTitle).
  static void InitLibraryDialog(vcl::TCustomForm& ADialog, vcl::TColor ATextColor);
  static void InitListBox(xp::TCustomXPListBox& AList);
  static void InitForm(vcl::TCustomForm& AForm);
  static void InitLabel(xp::TXPCustomLabel& ALabel);
  static void InitLinkLabel(xp::TXPCustomLabel& ALabel);
  static void InitButton(xp::TXPBitBtn& AButton);
  static void InitButtonText(xp::TXPBitBtn& AButton);
  static void InitCheck(xp::TXPCheckBox& ACheck);
  // A check control's caption as the look shows it: the themed glyph keeps its distance from the text
  // by leading blanks, which a caption set later must keep too.
  static std::string CheckCaption(std::string_view ACaption);
  static void InitRadio(xp::TXPRadioButton& ARadio);
  static void InitCombo(xp::TXPComboBox& ACombo);
  static void InitComboItems(xp::TXPComboBox& ACombo);
  static void InitEdit(xp::TCustomXPEdit& AEdit);
  static void InitDirEdit(xp::TXPDirectoryEdit& AEdit);
  static void InitProgress(xp::TXPProgressBar& AProgress);
  static void InitScrollBar(xp::TCustomXPScrollBar& AScrollBar);
  static void InitVistaButton(xp::TVistaSpeedButton& AButton);
  static void InitRichEdit(vcl::TRichEdit& AEdit);
  static void InitMaskEdit(vcl::TMaskEdit& AEdit);
  // Without a theme the veil is the plain window's face at this opacity.
  static constexpr std::uint8_t kPlainVeilAlpha = 110;
  static void InitVeilWindow(TVeilWindow& AVeil);
  // The inner panel's alpha and border come from InnerAlphaBlendValue and InnerBorderColor.
  static void InitTransPanel(xp::TXPExtPanel& AControl, bool AInner);
  static void InitPageNavigator(xp::TXPExtPanel& AControl);
  static void SetGroupFont(vcl::TControl& AControl);
  static void SetTitleFont(xp::TXPLabel& ALabel);
  static void SetSubTitleFont(xp::TXPLabel& ALabel);

  // The section of a button ("Button") or link label ("LinkLabel"): Base.Owner.Control, else
  // Base.Control, else Base, the first the theme file has.
  static std::string GetControlSection(const vcl::TControl& Control, std::string_view Base);
  // The colours of a themed combo box's items: section "Combo" with the combo's own as defaults.
  static TComboItemColors ComboItemColors(xp::TXPComboBox& ACombo);
  // One item of a themed combo box's list; index 0 has no separator line.
  static void DrawComboItem(vcl::TCanvas& ACanvas, std::string_view AText, vcl::TFont& AFont, int Index,
                            const vcl::TRect& Rect, bool Selected, const TComboItemColors& Colors);

  // Forgets the folder, the suffix and the theme (program end; tests).
  static void Finalize();
};

}  // namespace quenor::wizard
