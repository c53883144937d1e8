/*
 * Builds the page where the user reads the agreement in a chosen language and accepts or declines
 * it. Creating the controls has the engine fetch the agreement, then fills the combo box and, in
 * parallel, FLanguageFiles, so that one index serves both. Picking an entry loads that file into
 * the text frame. Enter sets the radio buttons from the shared wizard data, and Leave writes the
 * answer and the language index back for a later visit.
 */
#include "wizard/pages/LicencePage.h"

#include <exception>

#include "controls/basic/lists/XPCombo.h"
#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/files/FSUtils.h"
#include "wizard/forms/Form_WelcomeSettings.h"
#include "wizard/mainwindow/InstallerFormControls.h"
#include "wizard/pages/LicenceLanguages.h"
#include "wizard/theme/TControlThemeManager.h"

namespace quenor::wizard {

// --- Frame ---

TPageFrame_EULA::TPageFrame_EULA()
    : TPageFrame_Text("EULA", 18, "I do not accept the agreement", "I accept the agreement") {
  SetName("PageFrame_EULA");
  Panel_EULA_Language = &NewComponent<xp::TXPExtPanel>();
  Panel_EULA_Language->SetName("Panel_EULA_Language");
  Panel_EULA_Language->SetParent(this);
  Panel_EULA_Language->SetBounds(0, 200, Width(), 95);
  Panel_EULA_Language->SetAlign(vcl::alTop);
  Panel_EULA_Language->SetAlignWithMargins(true);
  Panel_EULA_Language->Margins().SetBounds(0, 0, 0, 12);
  MakeRoundedPanel(*Panel_EULA_Language, 72, 0x909090);
  Panel_EULA_Language->SetColor(vcl::clGray);
  Panel_EULA_Language->SetCaption("");
  Label_EULA_Language1 =
      &TopLabel(*Panel_EULA_Language, "Label_EULA_Language1",
                "Please select the language you would like to use to read the agreement.", 32, 16, 32, 8);
  Label_EULA_Language2 = &NewComponent<xp::TXPLabel>();
  Label_EULA_Language2->SetName("Label_EULA_Language2");
  Label_EULA_Language2->SetParent(Panel_EULA_Language);
  Label_EULA_Language2->SetBounds(32, 52, 100, 23);
  Label_EULA_Language2->SetLayout(vcl::tlCenter);
  Label_EULA_Language2->SetCaption("Select language:");
  Combo_EULA_Language = &NewComponent<xp::TXPComboBox>();
  Combo_EULA_Language->SetName("Combo_EULA_Language");
  Combo_EULA_Language->SetParent(Panel_EULA_Language);
  Combo_EULA_Language->SetBounds(140, 52, 145, 23);
  Combo_EULA_Language->SetStyle(xp::csDropDownList);
  // The language comes first for Tab too, as it stands above the text.
  Panel_EULA_Language->SetTabOrder(Panel_Text->TabOrder());
}

void TPageFrame_EULA::InitializeControls() {
  TPageFrame_Text::InitializeControls();
  TControlThemeManager::InitTransPanel(*Panel_EULA_Language, false);
  TControlThemeManager::LoadLayout(*this, "Frame_EULA");
}

// --- Page ---

std::unique_ptr<TPageFrame_Abstract> TWizardPageEULA::CreateFrame(vcl::TCustomForm*) {
  return std::make_unique<TPageFrame_EULA>();
}

// The cast is unchecked and relies on CreateFrame making this very type; FFrame must not be null
// here, which is why ClearLanguages, Enter, Leave and CanGoForward test it first.
TPageFrame_EULA& TWizardPageEULA::EULAFrame() const { return static_cast<TPageFrame_EULA&>(*FFrame); }

void TWizardPageEULA::CreateControls(vcl::TCustomForm* AForm, vcl::TWinControl* AParent) {
  // The base call comes first because FillLanguages needs the frame's combo box to exist.
  TWizardPageAbstract::CreateControls(AForm, AParent);
  LoadEULAs();
}

void TWizardPageEULA::ReleaseControls() {
  ClearLanguages();
  TWizardPageAbstract::ReleaseControls();
}

void TWizardPageEULA::LoadEULAs() {
  auto& engine = FData->InstallManager();
  try {
    engine.EnsureEULADownloaded();
  } catch (const std::exception& e) {
    rt::LogException("TWizardPageEULA.LoadEULAs", rt::kLogLevelError);
    ShowError(e.what());
    vcl::Application().Terminate();
  }
  FillLanguages(rt::Path::Combine(engine.FilesFolder(), "EULA"));
}

void TWizardPageEULA::FillLanguages(std::string_view Folder) {
  ClearLanguages();
  auto& combo = *EULAFrame().Combo_EULA_Language;
  for (const TLicenceLanguage& language : ReadLicenceLanguages(Folder)) {
    // Each language adds one item and one path in the same pass; LanguageChange indexes
    // FLanguageFiles with the item's position, so neither list may be sorted or filtered alone.
    combo.Items().Add("  " + language.Language);
    FLanguageFiles.push_back(language.FileName);
  }
  TControlThemeManager::InitComboItems(combo);
  // Clearing the selection before the handler is attached keeps LanguageChange out of the reset,
  // while the stored index is set with the handler already in place.
  combo.SetItemIndex(-1);
  combo.OnChange = [this](vcl::TObject*) { LanguageChange(); };
  combo.SetItemIndex(FData->LanguageIndex());
}

void TWizardPageEULA::ClearLanguages() {
  FLanguageFiles.clear();
  if (!FFrame) return;
  auto& combo = *EULAFrame().Combo_EULA_Language;
  // Detached first, so that emptying the combo box cannot call LanguageChange.
  combo.OnChange = nullptr;
  if (combo.Items().Count() > 0) combo.Clear();
}

void TWizardPageEULA::LanguageChange() {
  const int index = EULAFrame().Combo_EULA_Language->ItemIndex();
  // An index of -1 means no selection, and the upper bound stops an index such as 3 with two
  // files; the text then stays as it was.
  if (index >= 0 && index < static_cast<int>(FLanguageFiles.size()))
    EULAFrame().LoadTextFile(FLanguageFiles[static_cast<std::size_t>(index)]);
}

bool TWizardPageEULA::Enter(IWizardPage* AFrom) {
  if (FFrame) {
    auto& frame = EULAFrame();
    // With the accept buttons hidden the answer is taken as yes at once, and the hidden button is
    // checked too because CanGoForward and Leave read it rather than the stored flag.
    if (!TControlThemeManager::Options().ShowLicenseAgreeButtons) {
      FData->SetAgreed(true);
      frame.Radio_Agree->SetChecked(true);
      frame.Panel_Checks->SetVisible(false);
    } else if (FData->Agreed()) {
      frame.Radio_Agree->SetChecked(true);
    } else {
      frame.Radio_NotAgree->SetChecked(true);
    }
  }
  return TWizardPageAbstract::Enter(AFrom);
}

bool TWizardPageEULA::Leave(IWizardPage* ATo) {
  // Going back needs no consent, going forward does: with this page at 1, a target at 2 passes
  // only when CanGoForward holds, one at 0 passes regardless. A null target is refused.
  if (!ATo || !(ATo->PageIndex() < PageIndex() || CanGoForward())) return false;
  if (FFrame) {
    FData->SetAgreed(EULAFrame().Radio_Agree->Checked());
    FData->SetLanguageIndex(EULAFrame().Combo_EULA_Language->ItemIndex());
  }
  return true;
}

bool TWizardPageEULA::CanGoForward() { return FFrame ? EULAFrame().Radio_Agree->Checked() : FData->Agreed(); }

IWizardPage* TWizardPageEULA::GoForward() {
  auto& engine = FData->InstallManager();
  if (engine.HasInstallationsAvailableForUpdate()) return CreateWizardPage("TWizardPageInstallMode", FData);
  if (engine.HasSelectableFeatures()) return CreateWizardPage("TWizardPageFeatures", FData);
  return CreateWizardPage("TWizardPageDestination", FData);
}

IWizardPage* TWizardPageEULA::GoBack() { return CreateWizardPage("TWizardPageMain", FData); }

std::string TWizardPageEULA::GetNextCaption() {
  // Without the accept buttons, pressing this button is the act of consent, so its caption says
  // so.
  return TControlThemeManager::Options().ShowLicenseAgreeButtons ? TWizardPageAbstract::GetNextCaption() : "I Agree";
}

bool TWizardPageEULA::HasSettings() { return TControlThemeManager::Options().ShowSettings; }

bool TWizardPageEULA::ShowSettings() { return ShowProxySettings(*FForm, FData->ProductName()); }

}  // namespace quenor::wizard
