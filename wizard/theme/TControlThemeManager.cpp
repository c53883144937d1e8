/*
 * Keeps one theme for the whole process and offers static access to it. Initialize stores the
 * folder, and Theme() builds the TTheme from it on demand; the picture, dim-out and section
 * methods start by asking Theme() and fall back to plain behaviour when it answers null. Finalize
 * drops the state again, after which Initialize has to come first for a theme to appear.
 */
#include "wizard/theme/TControlThemeManager.h"

#include <memory>

#include "platform/core/files/Files.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/graphics/TPicture.h"
#include "wizard/utils/VeilWindow.h"

namespace quenor::wizard {

namespace {

struct TManagerState {
  std::string ThemeFolder;
  std::string LayoutSuffix;
  // Owned here; the raw pointers Theme() hands out stay valid until Finalize resets it.
  std::unique_ptr<TTheme> Theme;
  TThemeDefaultColors DefaultColors;
};

TManagerState& State() {
  static TManagerState state;
  return state;
}

}  // namespace

void TControlThemeManager::Initialize(std::string_view ThemeFolder) {
  State().ThemeFolder = ThemeFolder;
  // This call already builds the theme when the folder exists, so a malformed navigator or default
  // colour in the file raises out of Initialize.
  if (TTheme* theme = Theme()) {
    TThemeDefaultColors& colors = State().DefaultColors;
    colors.HighlightColor = theme->GetParamColor("Defaults", "DefaultHighlightColor", 0x808080);
    colors.HighlightTextColor = theme->GetParamColor("Defaults", "DefaultHighlightTextColor", 0xFFFFFF);
    colors.DisabledDarkColor = theme->GetParamColor("Defaults", "DefaultDisabledDarkColor", 0x606060);
    colors.DisabledLightColor = theme->GetParamColor("Defaults", "DefaultDisabledLightColor", 0x000000);
    colors.DisabledTextColor = theme->GetParamColor("Defaults", "DefaultDisabledTextColor", 0x808080);
  }
}

TTheme* TControlThemeManager::Theme() {
  TManagerState& state = State();
  // An existing theme is returned without touching the disk; until there is one, each call looks
  // for the directory again. If the constructor throws, the pointer stays null and the next call
  // retries.
  if (!state.Theme && !state.ThemeFolder.empty() && win::DirectoryExists(state.ThemeFolder))
    state.Theme = std::make_unique<TTheme>(state.ThemeFolder);
  return state.Theme.get();
}

// Only looks, never creates: false before the first successful Theme() call even if the folder is
// there.
bool TControlThemeManager::IsThemeLoaded() { return State().Theme != nullptr; }

const std::string& TControlThemeManager::ThemeFolder() { return State().ThemeFolder; }

TThemeOptions TControlThemeManager::Options() {
  TTheme* theme = Theme();
  return theme ? theme->Options() : TThemeOptions{};
}

const TThemeDefaultColors& TControlThemeManager::DefaultColors() { return State().DefaultColors; }

bool TControlThemeManager::LoadPicture(vcl::TPicture& APicture, std::string_view AFileName) {
  if (!Theme()) return false;
  // Takes the name as given: no "_x2" variant is looked for, and a rooted name is used outside the
  // theme folder.
  std::string fileName = JoinThemePath(State().ThemeFolder, AFileName);
  if (!win::FileExists(fileName)) return false;
  APicture.LoadFromFile(fileName);
  return true;
}

void TControlThemeManager::SetLayoutSuffix(std::string_view LayoutSuffix) { State().LayoutSuffix = LayoutSuffix; }

const std::string& TControlThemeManager::LayoutSuffix() { return State().LayoutSuffix; }

namespace {

TDimOutLook DimOutLook(TTheme& theme) {
  TDimOutLook look;
  // Both alphas keep only the low byte of the number: 300 becomes 44 and -1 becomes 255.
  look.DimAlpha = static_cast<std::uint8_t>(theme.GetParamInt("DimOut", "DimAlpha", look.DimAlpha) & 0xFF);
  look.ShowFrame = theme.GetParamBool("DimOut", "ShowFrame", look.ShowFrame);
  look.FrameColor = theme.GetParamColor("DimOut", "FrameColor", look.FrameColor);
  look.FrameAlpha = static_cast<std::uint8_t>(theme.GetParamInt("DimOut", "FrameAlpha", look.FrameAlpha) & 0xFF);
  look.FrameSize = theme.GetParamInt("DimOut", "FrameSize", look.FrameSize);
  look.DimColor = theme.GetParamColor("DimOut", "DimColor", look.DimColor);
  return look;
}

}  // namespace

int TControlThemeManager::ShowModalWithDimOut(vcl::TCustomForm& AModalForm, vcl::TControl* ADimmedControl) {
  TTheme* theme = Theme();
  if (!theme) return AModalForm.ShowModal();
  return ShowModalWithVeil(&AModalForm, ADimmedControl, DimOutLook(*theme));
}

void TControlThemeManager::ShowWithDimOut(vcl::TCustomForm& AForm, vcl::TControl* ADimmedControl) {
  TTheme* theme = Theme();
  if (!theme) return AForm.Show();
  ShowWithVeil(&AForm, ADimmedControl, DimOutLook(*theme));
}

int TControlThemeManager::ShowLibraryDialogWithDimOut(vcl::TCustomForm& ADialog, vcl::TControl* ADimmedControl) {
  // The dialog's own colour, used when no control is dimmed, is read before InitLibraryDialog
  // starts changing the dialog.
  InitLibraryDialog(ADialog, ADimmedControl ? ADimmedControl->Font().Color() : ADialog.Font().Color());
  return ShowModalWithDimOut(ADialog, ADimmedControl);
}

void TControlThemeManager::HideWithDimOut(vcl::TCustomForm& AForm) {
  if (!Theme()) return AForm.Close();
  HideWithVeil(&AForm);
}

// For base "Button", owner "Main" and control "Next" it tries "Button.Main.Next", then
// "Button.Next", and answers "Button" without checking that this section exists.
std::string TControlThemeManager::GetControlSection(const vcl::TControl& Control, std::string_view Base) {
  TTheme* theme = Theme();
  std::string base(Base);
  if (!theme) return base;
  if (Control.Owner()) {
    std::string section = base + "." + Control.Owner()->Name() + "." + Control.Name();
    if (theme->SectionExists(section)) return section;
  }
  std::string section = base + "." + Control.Name();
  return theme->SectionExists(section) ? section : base;
}

void TControlThemeManager::Finalize() {
  TManagerState& state = State();
  state.ThemeFolder.clear();
  state.LayoutSuffix.clear();
  state.Theme.reset();
  state.DefaultColors = {};
}

}  // namespace quenor::wizard
