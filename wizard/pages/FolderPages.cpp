/*
 * Lets the user set the programs and documents folders, then holds the run at a ready page until
 * nothing stands in its way. Both pages ask the same CanInstall from CanGoForward, which leaves
 * the reason in FErrorStr for GetStatus to show. The destination page hands each edit to the
 * engine as a draft and sets the folders for good in Leave. The ready page changes its label and
 * subtitle while the run is refused, and in an unattended run its timer moves it on without a
 * click.
 */
#include "wizard/pages/FolderPages.h"

#include <stdexcept>
#include <utility>

#include "controls/basic/edits/XPExtEdits.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/core/files/Files.h"
#include "platform/vcl/controls/TTimer.h"
#include "runtime/text/Format.h"
#include "runtime/text/Trim.h"
#include "wizard/pages/ChoiceFrames.h"
#include "wizard/utils/InstallerUtils.h"

namespace quenor::wizard {

namespace {

bool HasImprovementFile(TInstallationData& Data) { return win::FileExists(Data.ProductImprovementFile()); }

// The refusal tells everything wrong with the folders now, one line for each problem: what makes a
// folder unusable, then the engine's own tests; folders it takes must have room for what it writes there.
bool CanInstall(TInstallationData& Data, std::string& ErrorStr) {
  auto& engine = Data.InstallManager();
  std::string problems;
  for (auto base : {engine::TFileBase::Programs, engine::TFileBase::Documents})
    if (std::string message = UnusableFolderMessage(engine.GetTargetLocations(base)); !message.empty())
      problems += (problems.empty() ? "" : "\r\n") + message;
  // Asked even when a folder has already been found unusable, so that the user sees all these
  // problems at once. Only the space check waits until there are none.
  if (!engine.CanInstall(ErrorStr)) problems += (problems.empty() ? "" : "\r\n") + ErrorStr;
  // Asked at every look of the page: the install page logs its own look.
  if (problems.empty() && !engine.IsEnoughDiskSpace(ErrorStr, false)) {
    problems = rt::Trim(ErrorStr);
    // A new installation can still change its folders, whereas the ready page's Back takes modify
    // and update runs to other pages.
    if (Data.InstallMode() == TInstallMode::imInstall)
      problems += "\r\nChoose a folder on a disk with more free space, or make room on that disk.";
  }
  // Replaces any text left by an earlier call or by the checks above, so the text and the result
  // agree: empty means the run may go on.
  ErrorStr = std::move(problems);
  return ErrorStr.empty();
}

// The engine keeps the folder as Windows would take it, so the install and its records name one folder.
std::string TakenFolder(std::string_view Typed) { return NormalizePath(rt::Trim(Typed)); }

// An empty error leaves the status that the base method gave.
void StatusOrError(const std::string& ErrorStr, std::string& AStatus) {
  if (!ErrorStr.empty()) AStatus = ErrorStr;
}

}  // namespace

// --- Destination ---

std::unique_ptr<TPageFrame_Abstract> TWizardPageDestination::CreateFrame(vcl::TCustomForm*) {
  return std::make_unique<TPageFrame_Destination>();
}

// Throws when the frame is missing or of another type, so callers can use the reference unchecked.
// Leave tests FFrame before it calls this.
TPageFrame_Destination& TWizardPageDestination::View() const {
  auto* frame = dynamic_cast<TPageFrame_Destination*>(FFrame.get());
  if (!frame) throw std::logic_error("Assertion failure: no frame (Frame_Destination)");
  return *frame;
}

bool TWizardPageDestination::CanGoForward() { return CanInstall(*FData, FErrorStr); }

void TWizardPageDestination::GetStatus(std::string& AStatus, TStatusLink& ALink) {
  TWizardPageAbstract::GetStatus(AStatus, ALink);
  StatusOrError(FErrorStr, AStatus);
}

// Tries the closest page first: the features, then the install mode, then the licence, which needs
// no condition.
IWizardPage* TWizardPageDestination::GoBack() {
  auto& engine = FData->InstallManager();
  if (engine.HasSelectableFeatures()) return CreateWizardPage("TWizardPageFeatures", FData);
  if (engine.HasInstallationsAvailableForUpdate()) return CreateWizardPage("TWizardPageInstallMode", FData);
  return CreateWizardPage("TWizardPageEULA", FData);
}

IWizardPage* TWizardPageDestination::GoForward() {
  return CreateWizardPage(HasImprovementFile(*FData) ? "TWizardPageProductImprovement" : "TWizardPageReady", FData);
}

void TWizardPageDestination::AttachEvents(bool Attach) {
  auto& v = View();
  auto& engine = FData->InstallManager();
  // With the handlers cleared, later changes of the edits no longer reach the engine as drafts.
  if (!Attach) {
    v.Edit_TargetPrograms->OnChange = nullptr;
    v.Edit_TargetDocuments->OnChange = nullptr;
    v.Button_InstallProgramsDefault->OnClick = nullptr;
    v.Button_InstallDocumentsDefault->OnClick = nullptr;
    return;
  }
  const struct {
    xp::TXPDirectoryEdit* Edit;
    xp::TXPBitBtn* Button;
    engine::TFileBase Base;
  } rows[] = {{v.Edit_TargetPrograms, v.Button_InstallProgramsDefault, engine::TFileBase::Programs},
              {v.Edit_TargetDocuments, v.Button_InstallDocumentsDefault, engine::TFileBase::Documents}};
  // The handlers copy the edit pointer and the base, since the rows end with this call. The engine
  // is held by reference and has to outlive the handlers.
  for (const auto& row : rows) {
    // Followed at every keystroke, logged only once taken (Leave).
    row.Edit->OnChange = [&engine, edit = row.Edit, base = row.Base](vcl::TObject*) {
      engine.DraftTargetLocations(base, TakenFolder(edit->Text()));
    };
    // The edit's change event hands the default on to the engine.
    row.Button->OnClick = [&engine, edit = row.Edit, base = row.Base](vcl::TObject*) {
      edit->SetText(engine.DefaultLocation(base));
    };
  }
}

bool TWizardPageDestination::Enter(IWizardPage* AFrom) {
  auto& v = View();
  auto& engine = FData->InstallManager();
  // Filled before the handlers are attached, so that showing the engine's own folders does not
  // come back to it as a draft.
  v.Edit_TargetPrograms->SetText(engine.GetTargetLocations(engine::TFileBase::Programs));
  v.Edit_TargetDocuments->SetText(engine.GetTargetLocations(engine::TFileBase::Documents));
  AttachEvents(true);
  // Clicked only after the handlers are attached: the button's handler sets the edit, and the
  // edit's handler passes the folder to the engine.
  if (v.Edit_TargetPrograms->Text().empty()) v.Button_InstallProgramsDefault->Click();
  if (v.Edit_TargetDocuments->Text().empty()) v.Button_InstallDocumentsDefault->Click();
  return TWizardPageAbstract::Enter(AFrom);
}

bool TWizardPageDestination::Leave(IWizardPage* ATo) {
  // Going back is free, going on needs folders that can be used. Page 3 may be entered with a
  // refused folder, page 6 may not, and a null target gives false.
  const bool result = ATo && (ATo->PageIndex() < 5 || CanGoForward());
  if (FFrame) {
    AttachEvents(false);
    auto& v = View();
    auto& engine = FData->InstallManager();
    // Trimmed and normalised in the same way as the drafts, so the engine is given the folder it
    // already checked.
    engine.SetTargetLocations(engine::TFileBase::Programs, TakenFolder(v.Edit_TargetPrograms->Text()));
    engine.SetTargetLocations(engine::TFileBase::Documents, TakenFolder(v.Edit_TargetDocuments->Text()));
  }
  return result;
}

// --- Ready ---

namespace {

struct TReadyTexts {
  const char* Verb;
  const char* Action;
};

TReadyTexts ReadyTexts(TInstallMode Mode) {
  switch (Mode) {
    case TInstallMode::imModify: return {"Modify", "begin installation"};
    case TInstallMode::imUpdate: return {"Update", "update application"};
    case TInstallMode::imUninstall: return {"Uninstall", "uninstall application"};
    default: return {"Install", "begin installation"};
  }
}

}  // namespace

std::string TWizardPageReady::GetTitle() { return rt::Format("Ready To %s", {ReadyTexts(FData->InstallMode()).Verb}); }

std::string TWizardPageReady::GetSubTitle() {
  if (FRefused) return "What is shown below keeps the installation from beginning.";
  return rt::Format("Click Next to %s.", {ReadyTexts(FData->InstallMode()).Action});
}

// CanGoForward calls this each time it is asked, so only a change does any work. Without a frame
// FRefused stays as it is, and a later call with a frame still makes the change.
void TWizardPageReady::ShowRefused(bool Refused) {
  if (Refused == FRefused || !FFrame) return;
  FRefused = Refused;
  auto* label = static_cast<TPageFrame_Ready&>(*FFrame).Label_Ready;
  // Saved before the first overwrite, since the ordinary caption is held only by the label; it
  // comes back once the refusal is over.
  if (FReadyText.empty()) FReadyText = label->Caption();
  label->SetCaption(Refused ? "You are not ready to begin installation yet: what is shown below stands in the "
                              "way.\r\n\r\nTo change your installation settings, click Back.\r\nClick Cancel "
                              "to exit the wizard."
                            : FReadyText);
  // GetSubTitle depends on FRefused, so the titles are set again once the flag has changed.
  SetTitles();
}

std::unique_ptr<TPageFrame_Abstract> TWizardPageReady::CreateFrame(vcl::TCustomForm*) {
  return std::make_unique<TPageFrame_Ready>();
}

// Asking also refreshes the page: FErrorStr for the status line and, through ShowRefused, the
// label and the titles.
bool TWizardPageReady::CanGoForward() {
  const bool can = CanInstall(*FData, FErrorStr);
  ShowRefused(!can);
  return can;
}

void TWizardPageReady::GetStatus(std::string& AStatus, TStatusLink& ALink) {
  TWizardPageAbstract::GetStatus(AStatus, ALink);
  StatusOrError(FErrorStr, AStatus);
}

IWizardPage* TWizardPageReady::GoBack() {
  // CanGoBack bars an uninstall, which leaves the default branch to a new installation.
  switch (FData->InstallMode()) {
    case TInstallMode::imModify: return CreateWizardPage("TWizardPageFeatures", FData);
    case TInstallMode::imUpdate: return CreateWizardPage("TWizardPageInstallMode", FData);
    default:
      return CreateWizardPage(HasImprovementFile(*FData) ? "TWizardPageProductImprovement" : "TWizardPageDestination",
                              FData);
  }
}

IWizardPage* TWizardPageReady::GoForward() { return CreateWizardPage("TWizardPageInstall", FData); }

bool TWizardPageReady::Enter(IWizardPage* AFrom) {
  // A refusal from an earlier stay must not show in the status line before the folders are asked
  // about again.
  FErrorStr.clear();
  const bool result = TWizardPageAbstract::Enter(AFrom);
  // Only an unattended run starts the timer here; otherwise the page waits for the user.
  if (FData->AutoInstall()) FHeartBeat->SetEnabled(true);
  return result;
}

void TWizardPageReady::HeartBeat() {
  // One beat is enough: the timer stops before the wizard is moved on or ended, so neither can
  // happen twice.
  FHeartBeat->SetEnabled(false);
  if (!FData->AutoInstall()) return;
  auto* wizard = Wizard();
  if (!wizard) return;
  // Without a window nobody could mend the folders: the run ends with the refusal on the console.
  if (IsUINone() && !CanGoForward()) {
    // The CanGoForward call in the condition has just filled FErrorStr with the reason noted here.
    FData->UnattendedFailure().Note(FErrorStr);
    wizard->Terminate();
    return;
  }
  wizard->Next();
}

}  // namespace quenor::wizard
