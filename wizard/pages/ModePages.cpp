/*
 * Runs two wizard pages that settle the kind of run. The install mode page lists the installed
 * builds in a combo box whose items carry pointers to them, works out a starting choice in Enter,
 * and then lets ModeClick and UpdateChange keep FInstallMode, FChosen and the path labels in step
 * with the controls. Leave writes the outcome to the shared wizard data and loads the schemes. The
 * uninstall page maps its radio buttons to modes through a small table that its Leave walks.
 */
#include "wizard/pages/ModePages.h"

#include <stdexcept>

#include "controls/basic/lists/XPCombo.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "runtime/text/Format.h"
#include "wizard/pages/ChoiceFrames.h"
#include "wizard/theme/TControlThemeManager.h"
#include "wizard/utils/InstallerUtils.h"

namespace quenor::wizard {

namespace {

// A null frame fails the cast as well as one of the wrong type, so a View() call before the frame
// exists throws instead of returning a bad reference.
template <class TFrame>
TFrame& FrameOf(TPageFrame_Abstract* frame, const char* unit) {
  auto* typed = dynamic_cast<TFrame*>(frame);
  if (!typed) throw std::logic_error(std::string("Assertion failure: no frame (") + unit + ")");
  return *typed;
}

}  // namespace

// --- Install mode ---

std::unique_ptr<TPageFrame_Abstract> TWizardPageInstallMode::CreateFrame(vcl::TCustomForm*) {
  return std::make_unique<TPageFrame_InstallMode>();
}

TPageFrame_InstallMode& TWizardPageInstallMode::View() const {
  return FrameOf<TPageFrame_InstallMode>(FFrame.get(), "Frame_InstallMode");
}

IWizardPage* TWizardPageInstallMode::GoBack() { return CreateWizardPage("TWizardPageEULA", FData); }

IWizardPage* TWizardPageInstallMode::GoForward() {
  // An update skips the feature and destination pages and goes straight to the ready page.
  if (FInstallMode == TInstallMode::imUpdate) return CreateWizardPage("TWizardPageReady", FData);
  return CreateWizardPage(
      FData->InstallManager().HasSelectableFeatures() ? "TWizardPageFeatures" : "TWizardPageDestination", FData);
}

void TWizardPageInstallMode::FillInstallations() {
  auto& combo = *View().Combo_Update;
  combo.Items().Clear();
  auto& installations = FData->InstallManager().Installations();
  for (int i = 0; i < installations.Count(); ++i) {
    const engine::TQuenorProductInstallation* build = installations[i];
    // The item keeps the plain pointer, so the engine's builds must outlive the combo box's
    // entries; the readers any_cast to this exact const pointer type, and any_cast throws on
    // another one.
    combo.Items().AddObject(rt::Format("  %s %s", {build->DisplayName, build->ApplicationVersion}), build);
  }
}

void TWizardPageInstallMode::SelectInstallation(const engine::TQuenorProductInstallation* Build) {
  auto& combo = *View().Combo_Update;
  for (int i = 0; i < combo.Items().Count(); ++i) {
    const auto* build = std::any_cast<const engine::TQuenorProductInstallation*>(combo.Items().GetObject(i));
    // Compared by EqualTo rather than by address, so an equal build held in another object matches
    // too. Without a match the selection stays as it was, which lets Enter preselect item 0 first.
    if (build->EqualTo(Build)) {
      combo.SetItemIndex(i);
      return;
    }
  }
}

const engine::TQuenorProductInstallation* TWizardPageInstallMode::SelectedInstallation() const {
  auto& combo = *View().Combo_Update;
  if (combo.ItemIndex() < 0) return nullptr;
  return std::any_cast<const engine::TQuenorProductInstallation*>(combo.Items().GetObject(combo.ItemIndex()));
}

void TWizardPageInstallMode::ModeClick() {
  auto& v = View();
  // With neither button checked FInstallMode still turns to imUpdate, so it means nothing until
  // FChosen is true; Leave and CanGoForward go by FChosen for that reason.
  FChosen = v.Radio_Install->Checked() || v.Radio_Update->Checked();
  FInstallMode = v.Radio_Install->Checked() ? TInstallMode::imInstall : TInstallMode::imUpdate;
  // The build's folders read as the update's, greyed while it is not the way chosen.
  const vcl::TColor color = v.Radio_Update->Checked() ? (FForm ? FForm->Font().Color() : v.Font().Color())
                                                      : TControlThemeManager::DefaultColors().DisabledTextColor;
  v.Combo_Update->SetEnabled(v.Radio_Update->Checked());
  SetFontColor({v.Label_Programs, v.Label_ProgramsCaption, v.Label_Documents, v.Label_DocumentsCaption}, color);
}

void TWizardPageInstallMode::UpdateChange() {
  auto& v = View();
  const auto* build = SelectedInstallation();
  v.Label_Programs->SetCaption(build ? build->ProgramsInstallPath : "");
  v.Label_Documents->SetCaption(build ? build->DocumentsInstallPath : "");
}

void TWizardPageInstallMode::GetStatus(std::string& AStatus, TStatusLink& ALink) {
  TWizardPageAbstract::GetStatus(AStatus, ALink);
  // The base status stands for a new installation or a build that is not newer; only the update,
  // or no choice yet, over a later build gets the warning.
  if (!FFrame || View().Radio_Install->Checked()) return;
  auto& engine = FData->InstallManager();
  const auto* build = SelectedInstallation();
  if (!build || !engine.IsNewerThanThisSetup(*build)) return;
  const std::string own = FData->ProductFullVersion();
  AStatus = engine.NewerBuildText(*build) + " " +
            (FChosen ? rt::Format("Updating it puts the older version %s in its place.", {own})
                     : rt::Format("Choose a new installation of %s beside it, or its update to the older version.",
                                  {own}));
}

bool TWizardPageInstallMode::Enter(IWizardPage* AFrom) {
  auto& v = View();
  auto& engine = FData->InstallManager();
  FillInstallations();
  FInstallMode = FData->InstallMode();
  bool choose = true;
  // Three starts: nothing to update forces a new installation and disables the other button; a
  // first visit proposes the update unless the selected build is newer; a return visit keeps the
  // stored mode and, for an update, its build.
  if (!engine.HasInstallationsAvailableForUpdate()) {
    FInstallMode = TInstallMode::imInstall;
    v.Radio_Update->SetEnabled(false);
    SetFontColor({v.Label_Update}, TControlThemeManager::DefaultColors().DisabledTextColor);
  } else if (!FData->InstallModeSelected()) {
    FInstallMode = TInstallMode::imUpdate;
    // The build the setup was started over, else the first.
    v.Combo_Update->SetItemIndex(0);
    if (FData->Installation()) SelectInstallation(FData->Installation());
    // Neither way is the person's unasked over a later build: the update would put the older version in its
    // place, and a new installation finds the build's folder taken.
    const auto* build = SelectedInstallation();
    choose = !build || !engine.IsNewerThanThisSetup(*build);
  } else if (FInstallMode == TInstallMode::imUpdate) {
    SelectInstallation(FData->Installation());
  }
  // The click events come only afterwards, so that this choice runs ModeClick once, below.
  v.Radio_Install->SetChecked(false);
  v.Radio_Update->SetChecked(false);
  if (choose) (FInstallMode == TInstallMode::imInstall ? v.Radio_Install : v.Radio_Update)->SetChecked(true);
  // Keys reach a group without a checked button at its first, as the desktop's dialogs do.
  else v.Radio_Install->SetTabStop(true);
  v.Radio_Install->OnClick = [this](vcl::TObject*) { ModeClick(); };
  v.Radio_Update->OnClick = [this](vcl::TObject*) { ModeClick(); };
  v.Combo_Update->OnChange = [this](vcl::TObject*) { UpdateChange(); };
  ModeClick();
  UpdateChange();
  return TWizardPageAbstract::Enter(AFrom);
}

bool TWizardPageInstallMode::Leave(IWizardPage* ATo) {
  // Back before a way was chosen leaves the choice to the next visit.
  if (!ATo || !FChosen) return true;
  FData->SetInstallMode(FInstallMode);
  FData->SetInstallModeSelected(true);
  // A new installation stores a null build, so a build from an earlier visit does not linger.
  // FFrame is tested because SelectedInstallation throws without a frame.
  FData->SetInstallation(FInstallMode == TInstallMode::imUpdate && FFrame ? SelectedInstallation() : nullptr);
  // Lives until the return, so it spans the loading of the schemes.
  TBusyCursor busy;
  FData->InstallManager().LoadSchemes();
  return true;
}

// --- Uninstall start ---

namespace {

// Ties a radio button, given as a pointer to member so that the table needs no frame, to the mode
// it stands for.
struct TUninstallChoice {
  xp::TXPRadioButton* TPageFrame_UninstallStart::*Radio;
  TUninstallMode Mode;
};

// A new removal mode needs its button and a row here, or Leave passes it by.
constexpr TUninstallChoice kUninstallChoices[] = {
    {&TPageFrame_UninstallStart::Radio_Uninstall, TUninstallMode::umUninstall},
    {&TPageFrame_UninstallStart::Radio_RemovePreferences, TUninstallMode::umRemovePreferences},
    {&TPageFrame_UninstallStart::Radio_RemoveCompletely, TUninstallMode::umUninstallCompletely},
};

}  // namespace

std::string TWizardPageUninstallStart::GetTitle() { return rt::Format("%s Uninstaller", {FData->ProductName()}); }

std::string TWizardPageUninstallStart::GetSubTitle() {
  return rt::Format("This wizard will uninstall %s from your computer.", {FData->ProductName()});
}

std::unique_ptr<TPageFrame_Abstract> TWizardPageUninstallStart::CreateFrame(vcl::TCustomForm*) {
  return std::make_unique<TPageFrame_UninstallStart>();
}

TPageFrame_UninstallStart& TWizardPageUninstallStart::View() const {
  return FrameOf<TPageFrame_UninstallStart>(FFrame.get(), "Frame_UninstallStart");
}

IWizardPage* TWizardPageUninstallStart::GoForward() { return CreateWizardPage("TWizardPageInstall", FData); }

bool TWizardPageUninstallStart::Enter(IWizardPage* AFrom) {
  // Checked afresh on every visit: an earlier pick of another removal is not carried over.
  View().Radio_Uninstall->SetChecked(true);
  return TWizardPageAbstract::Enter(AFrom);
}

bool TWizardPageUninstallStart::Leave(IWizardPage*) {
  if (!FFrame) return true;
  auto& v = View();
  // With no button checked the stored mode is left unchanged.
  for (const auto& choice : kUninstallChoices)
    if ((v.*choice.Radio)->Checked()) FData->SetUninstallMode(choice.Mode);
  return true;
}

}  // namespace quenor::wizard
