/*
 * Builds the closing pages' texts from the install mode and, for an update, from how the build
 * found compares with the product's own. The common page's Enter holds the shared ending: an
 * unattended run terminates there, while any other flashes the taskbar button and may ask about a
 * restart. The finished page first fills its frame with the report of files put back and the
 * launch check box, then hands over to that shared ending. Its Leave stores the state of the check
 * box in the installation data.
 */
#include "wizard/pages/FinishPage.h"

#include "platform/vcl/forms/FlashWindow.h"
#include "engine/shared/InstallerHelpers.h"
#include "runtime/text/Format.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "controls/basic/simple/XPLabels.h"
#include "wizard/theme/TControlThemeManager.h"
#include "wizard/pages/PageFrames.h"

namespace quenor::wizard {

namespace {

// What an update did to the build it found: the same build put back whole, an older one in place of a newer,
// or an update proper.
enum class TUpdateKind { Repair, Downgrade, Update };

// Equal version texts are settled first, so only differing ones reach the ordering test. With an
// own version of 5.1, a found 5.2 gives Downgrade and a found 5.0 gives Update. An empty found
// version counts as a plain update.
TUpdateKind UpdateKind(TInstallationData& Data) {
  const std::string& from = Data.UpdatedFrom();
  if (from.empty()) return TUpdateKind::Update;
  const std::string own = Data.ProductFullVersion();
  if (from == own) return TUpdateKind::Repair;
  return engine::VersionGreater(from, own) ? TUpdateKind::Downgrade : TUpdateKind::Update;
}

}  // namespace

std::string TWizardPageCommonFinished::GetTitle() {
  switch (FData->InstallMode()) {
    case TInstallMode::imUpdate:
      switch (UpdateKind(*FData)) {
        case TUpdateKind::Repair: return "Repair Complete";
        case TUpdateKind::Downgrade: return "Installation Complete";
        case TUpdateKind::Update: return "Update Complete";
      }
      // Keeps the outer switch from falling through into the uninstall case should the inner one
      // match nothing.
      return "Update Complete";
    case TInstallMode::imUninstall:
      return FData->UninstallMode() == TUninstallMode::umRemovePreferences ? "Preferences Removed"
                                                                           : "Uninstallation Complete";
    default: return "Installation Complete";
  }
}

std::string TWizardPageCommonFinished::GetSubTitle() {
  const std::string product = FData->ProductName();
  switch (FData->InstallMode()) {
    case TInstallMode::imUpdate:
      switch (UpdateKind(*FData)) {
        case TUpdateKind::Repair: return rt::Format("You have successfully %s %s.", {"repaired", product});
        case TUpdateKind::Downgrade:
          return rt::Format("You have successfully %s %s %s in place of the newer %s.",
                            {"installed", product, FData->ProductFullVersion(), FData->UpdatedFrom()});
        // Leaves the inner switch only; the sentence below it is the one for a plain update.
        case TUpdateKind::Update: break;
      }
      return rt::Format("You have successfully %s %s.", {"updated", product});
    case TInstallMode::imUninstall:
      if (FData->UninstallMode() == TUninstallMode::umRemovePreferences)
        return rt::Format("%s preferences were successfully removed.", {product});
      return rt::Format("You have successfully %s %s.", {"uninstalled", product});
    default: return rt::Format("You have successfully %s %s.", {"installed", product});
  }
}

void TWizardPageCommonFinished::GetStatus(std::string& AStatus, TStatusLink& ALink) {
  TWizardPageAbstract::GetStatus(AStatus, ALink);
  // Overwrites whatever status the base gave, but keeps the base's link.
  if (FNeedReboot) AStatus = "Please reboot your computer to complete installation.";
}

bool TWizardPageCommonFinished::Enter(IWizardPage* AFrom) {
  const bool result = TWizardPageAbstract::Enter(AFrom);
  auto& engine = FData->InstallManager();
  // Read before the question below, whose answer goes to SetNeedReboot: the status line keeps
  // asking for a restart even after the user has answered No.
  FNeedReboot = engine.NeedReboot();
  // An unattended run stops here, before the flash and the question, so the reboot flag stays as
  // the engine left it.
  if (FData->AutoInstall()) {
    if (auto* wizard = Wizard()) wizard->Terminate();
    return result;
  }
  FlashUntilForeground(FForm);
  if (engine.NeedReboot()) {
    const bool yes = PageDialogs().ConfirmNoYes(
        FForm, "Reboot is required to complete installation. Do you want to reboot your computer now?", false,
        engine::TExtraOption::xoNone);
    engine.SetNeedReboot(yes);
    if (yes)
      if (auto* wizard = Wizard()) wizard->Terminate();
  }
  return result;
}

std::unique_ptr<TPageFrame_Abstract> TWizardPageFinished::CreateFrame(vcl::TCustomForm*) {
  return std::make_unique<TPageFrame_Finish>();
}

// A count of 0 with nothing unchecked gives the "found whole" sentence. A count of 0 with two
// unchecked files gives only the text about those two, and a count of 3 with two unchecked gives
// both texts, joined by a space.
std::string FilesPutBackText(int Count, const std::vector<std::string>& NotChecked, std::string_view Product) {
  if (Count == 0 && NotChecked.empty())
    return rt::Format("Every file of %s was checked and found whole: none needed putting back.", {Product});
  std::string text;
  if (Count == 1) text = rt::Format("1 file of %s was missing or changed and has been put back.", {Product});
  if (Count > 1) text = rt::Format("%d files of %s were missing or changed and have been put back.", {Count, Product});
  if (NotChecked.empty()) return text;
  if (!text.empty()) text += " ";
  return text + FilesNotCheckedText(NotChecked, Product);
}

// Names five files at most: seven unchecked ones give five names and "and 2 more". An empty list
// would read as "0 files", so the caller above returns before it gets here with one.
std::string FilesNotCheckedText(const std::vector<std::string>& NotChecked, std::string_view Product) {
  constexpr std::size_t kNamed = 5;
  std::string names;
  for (std::size_t i = 0; i < NotChecked.size() && i < kNamed; ++i) names += (i ? ", " : "") + NotChecked[i];
  if (NotChecked.size() > kNamed)
    names += rt::Format(" and %d more (the log names each)", {static_cast<int>(NotChecked.size() - kNamed)});
  if (NotChecked.size() == 1)
    return rt::Format("1 file of %s could not be checked: neither its package nor a checksum of it is at hand. "
                      "Not checked: %s. A setup of this build that holds its full packages checks it.",
                      {Product, names});
  return rt::Format("%d files of %s could not be checked: neither their package nor a checksum of them is at hand. "
                    "Not checked: %s. A setup of this build that holds its full packages checks them.",
                    {static_cast<int>(NotChecked.size()), Product, names});
}

bool TWizardPageFinished::Enter(IWizardPage* AFrom) {
  // Without a frame the texts and the check box are skipped, but the launch setting is still
  // cleared when the page cannot run the product. A negative put-back count leaves the caption as
  // it was.
  auto* frame = FFrame ? &static_cast<TPageFrame_Finish&>(*FFrame) : nullptr;
  // A run over its own build says what it mended, before the way out.
  if (const int putBack = FData->InstallManager().FilesPutBack(); frame && putBack >= 0)
    frame->Label_Finish->SetCaption(FilesPutBackText(putBack, FData->InstallManager().FilesNotChecked(),
                                                     FData->ProductName() + " " + FData->ProductFullVersion()) +
                                    "\r\n\r\n" + frame->Label_Finish->Caption());
  auto* check = frame ? frame->Check_LaunchApp : nullptr;
  if (CanRun()) {
    if (check) check->SetCaption(TControlThemeManager::CheckCaption(GetRunCaption()));
  } else {
    if (check) {
      // Hidden as well as unchecked, because Leave reads the box only while it is visible; the
      // false stored below then stands.
      check->SetVisible(false);
      check->SetChecked(false);
    }
    FData->SetLaunchAppUponFinish(false);
  }
  // Comes last because it may terminate the wizard: the caption and the launch setting have to be
  // settled by then.
  return TWizardPageCommonFinished::Enter(AFrom);
}

bool TWizardPageFinished::Leave(IWizardPage*) {
  auto* check = FFrame ? static_cast<TPageFrame_Finish&>(*FFrame).Check_LaunchApp : nullptr;
  if (check && check->Visible()) FData->SetLaunchAppUponFinish(check->Checked());
  return true;
}

void FlashUntilForeground(vcl::TCustomForm* AForm) {
  if (AForm) vcl::FlashUntilForeground(*AForm);
}

}  // namespace quenor::wizard
