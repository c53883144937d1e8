/*
 * Supplies what the wizard's pages share: a registry from class names to constructors, lists that
 * own the pages made, and a base page that handles the engine's GUI calls. CreateControls builds a
 * page's frame hidden, Enter releases the former page's controls and shows the new frame, and
 * ReleaseControls frees the frame while the page object stays in its list. Messages and questions
 * go through PageDialogs, whose implementation can be replaced; in a run without UI, errors and
 * retry questions are noted in FData's UnattendedFailure instead.
 */
#include "wizard/pages/WizardPage.h"

#include <map>

#include "platform/vcl/classes/Exceptions.h"
#include "platform/vcl/controls/TTimer.h"
#include "platform/vcl/desktop/Messages.h"
#include "controls/basic/panels/XPPanels.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/text/Format.h"
#include "wizard/forms/Form_Message.h"
#include "wizard/forms/Form_MessageBox.h"
#include "wizard/pages/PageFrame.h"
#include "wizard/utils/ScaleToScreen.h"
#include "wizard/utils/WizardTiming.h"

namespace quenor::wizard {

namespace {

// The themed boxes over the page's form; a page without one uses a window that is never shown, so that
// the boxes' rule for a hidden window applies.
class TThemedDialogs : public IPageDialogs {
 public:
  void Warning(vcl::TCustomForm* AParent, std::string_view AMessage, bool UseTimer) override {
    TMessageBoxForm::Warning(Parent(AParent), AMessage, UseTimer);
  }
  bool ConfirmNoYes(vcl::TCustomForm* AParent, std::string_view AMessage, bool UseTimer,
                    engine::TExtraOption AExtraOption) override {
    return TMessageBoxForm::ConfirmNoYes(Parent(AParent), AMessage, UseTimer, AExtraOption);
  }
  bool ConfirmNoYesCountingDown(vcl::TCustomForm* AParent, std::string_view AMessage,
                                engine::TExtraOption AExtraOption, bool& ByItself) override {
    return TMessageBoxForm::ConfirmNoYes(Parent(AParent), AMessage, true, AExtraOption, &ByItself);
  }
  void ShowMessage(vcl::TCustomForm* AParent, std::string_view MessageStr) override {
    TMessageForm::ShowMessage(Parent(AParent), MessageStr);
  }
  void HideMessage() override { TMessageForm::HideMessage(); }

 private:
  vcl::TWinControl& Parent(vcl::TCustomForm* AParent) {
    if (AParent) return *AParent;
    // Made at the first call without a form and kept for later ones.
    if (!FHidden) FHidden = std::make_unique<vcl::TForm>();
    return *FHidden;
  }
  std::unique_ptr<vcl::TForm> FHidden;
};

TThemedDialogs& ThemedDialogs() {
  static TThemedDialogs dialogs;
  return dialogs;
}

// Not owned: an object set here must live until another is set. Null selects the themed boxes.
IPageDialogs* gDialogs = nullptr;

// A local static exists from its first use, so registration works even during static
// initialisation.
std::map<std::string, TPageConstructor, win::TextLessNoCase>& Registry() {
  static std::map<std::string, TPageConstructor, win::TextLessNoCase> registry;
  return registry;
}

// The top of a stack of lists linked through FPrevious; new pages go to this one.
TWizardPageList* gNewestList = nullptr;

}  // namespace

// The default for dialogs that do not override it: it asks with the timer on and reports ByItself
// as false, however the question ended.
bool IPageDialogs::ConfirmNoYesCountingDown(vcl::TCustomForm* AParent, std::string_view AMessage,
                                            engine::TExtraOption AExtraOption, bool& ByItself) {
  ByItself = false;
  return ConfirmNoYes(AParent, AMessage, true, AExtraOption);
}

IPageDialogs& PageDialogs() { return gDialogs ? *gDialogs : ThemedDialogs(); }
void SetPageDialogs(IPageDialogs* dialogs) { gDialogs = dialogs; }

// --- Page factory and list ---

void RegisterWizardPage(std::string_view ClassName, TPageConstructor Constructor) {
  // A name registered again takes the new constructor; no second entry is made.
  Registry()[std::string(ClassName)] = std::move(Constructor);
}

TWizardPageList::TWizardPageList() : FPrevious(std::exchange(gNewestList, this)) {}

TWizardPageList::~TWizardPageList() {
  Clear();
  // Lists must be destroyed in the reverse order of their creation: if A is made before B but goes
  // first, B's destructor would put the dead A back on top.
  gNewestList = FPrevious;
}

void TWizardPageList::Clear() { FPages.clear(); }

std::size_t TWizardPageList::Count() const { return FPages.size(); }

// Makes a new page at each call, also on the way back, so whatever must last between pages belongs
// in AData. The newest list owns the page: the caller must not delete it, and the pointer is valid
// until that list is cleared or destroyed. An unknown name or the lack of a list throws before
// anything is built.
IWizardPage* CreateWizardPage(std::string_view ClassName, TInstallationData* AData) {
  const auto found = Registry().find(std::string(ClassName));
  if (found == Registry().end()) throw vcl::EClassNotFound(rt::Format("Class %s not found", {ClassName}));
  if (!gNewestList) throw std::logic_error("No wizard page list");
  auto page = found->second(AData);
  // Taken before the move below, which leaves page empty.
  TWizardPageAbstract* result = page.get();
  gNewestList->FPages.push_back(std::move(page));
  return result;
}

// --- Base page ---

TWizardPageAbstract::TWizardPageAbstract(TInstallationData* AData) : FData(AData) {
  // Each new page hands itself to the engine as its GUI connector, so creating a page also
  // redirects the engine's calls.
  if (FData) FData->InstallManager().SetGUIConnector(rt::ComPtr<engine::IGUIConnector>(this));
}

// Pages outlive the engine, which may call the last one until it is freed.
TWizardPageAbstract::~TWizardPageAbstract() = default;

rt::HRESULT TWizardPageAbstract::QueryInterface(const rt::IID& iid, void** object) {
  if (!object) return rt::E_POINTER;
  if (iid == rt::IInterface::Iid || iid == engine::IGUIConnector::Iid) {
    *object = static_cast<engine::IGUIConnector*>(this);
    return rt::S_OK;
  }
  *object = nullptr;
  return rt::E_NOINTERFACE;
}

// Null when there is no form or when the form does not implement IInstallationWizard, so callers
// have to test the result.
IInstallationWizard* TWizardPageAbstract::Wizard() const { return dynamic_cast<IInstallationWizard*>(FForm); }

// These four do nothing here, so that a page without progress display need not override them.
void TWizardPageAbstract::UpdateInstallStatus(std::string_view, std::string_view) {}
void TWizardPageAbstract::UpdateInstallProgress(std::string_view, std::string_view, std::int64_t) {}
void TWizardPageAbstract::UpdateDownloadStatus(std::string_view, std::string_view) {}
void TWizardPageAbstract::UpdateDownloadProgress(std::int64_t) {}

void TWizardPageAbstract::ShowError(std::string_view AMessage) {
  // Unattended, whoever started the run reads it on the console when the run ends.
  if (IsUINone()) return FData->UnattendedFailure().Note(AMessage);
  PageDialogs().Warning(FForm, AMessage, false);
}

void TWizardPageAbstract::ShowWarning(std::string_view AMessage) {
  if (IsUINone()) FData->UnattendedFailure().Note(AMessage);
  // Over the hidden window of an unattended run the box is only logged.
  PageDialogs().Warning(FForm, AMessage, false);
}

void TWizardPageAbstract::DeclineRetryUnattended(std::string_view AMessage, bool& Retry) {
  Retry = false;
  FData->UnattendedFailure().Note(AMessage);
}

// Without UI nobody can answer, so the answer is no and the message is noted; otherwise the user
// decides.
void TWizardPageAbstract::ConfirmRetry(std::string_view AMessage, bool& Retry, engine::TExtraOption AExtraOption) {
  if (IsUINone()) return DeclineRetryUnattended(AMessage, Retry);
  Retry = PageDialogs().ConfirmNoYes(FForm, std::string(AMessage) + "\r\n\r\nDo you want to retry?", false, AExtraOption);
  rt::Log(Retry ? "Retry operation" : "Installation aborted");
}

// Adds automatic retries to ConfirmRetry for runs without UI. With RetryCount = 2 the first two
// failures each wait, lower the count and set Retry, and the third finds 0 and keeps the refusal.
// With a UI the user's answer stands and the count is not touched.
void TWizardPageAbstract::ConfirmRetryUnattended(std::string_view AMessage, bool& Retry,
                                                 engine::TExtraOption AExtraOption, std::int32_t& RetryCount) {
  ConfirmRetry(AMessage, Retry, AExtraOption);
  if (IsUINone() && RetryCount >= 1 && !Retry) {
    const std::uint32_t delay = UnattendedRetryPause();
    rt::LogFmt("Delay %d ms before retry", {static_cast<int>(delay)});
    WizardTiming().Sleep(delay);
    --RetryCount;
    Retry = true;
    // Takes back the note ConfirmRetry has just made, since the run goes on; the note of the last
    // failure stays.
    FData->UnattendedFailure().Withdraw(AMessage);
    rt::LogFmt("Retry operation (%d attempts left)", {RetryCount});
  }
}

void TWizardPageAbstract::ShowMessage(std::string_view MessageStr) {
  if (!IsUINone()) PageDialogs().ShowMessage(FForm, MessageStr);
}

void TWizardPageAbstract::HideMessage() {
  if (!IsUINone()) PageDialogs().HideMessage();
}

// Without a parent only the form is remembered and no frame is made; a frame that already exists
// is kept, so a second call does not build the controls again.
void TWizardPageAbstract::CreateControls(vcl::TCustomForm* AForm, vcl::TWinControl* AParent) {
  FForm = AForm;
  FParent = AParent;
  if (FFrame || !AParent) return;
  FFrame = CreateFrame(AForm);
  if (!FFrame) return;
  // Stays hidden while it is built; Enter makes it visible.
  FFrame->SetVisible(false);
  FFrame->SetParent(AParent);
  FFrame->SetAlign(vcl::alClient);
  FFrame->SetParentColor(true);
  FFrame->SetParentFont(true);
  FFrame->InitializeControls();
  // Scaled before the title's height changes the window, which already has the screen's size.
  ScaleFrame();
  SetTitleVisible(ShowTitle());
}

void TWizardPageAbstract::ReleaseControls() {
  // Perform returns only after the form has handled the message, so the frame still exists at that
  // time.
  if (FForm) FForm->Perform(vcl::WM_USER, 0, 0);
  if (FFrame) {
    FFrame->SetVisible(false);
    FFrame.reset();
    // A frame built later starts unscaled, so ScaleFrame has to act again.
    FFrameScaled = false;
  }
  FParent = nullptr;
}

bool TWizardPageAbstract::Enter(IWizardPage* AFrom) {
  // The former page's frame goes before this one appears, so the two are not shown in the same
  // parent together.
  if (AFrom) AFrom->ReleaseControls();
  if (FFrame) FFrame->SetVisible(true);
  SetTitles();
  ScaleFrame();
  if (FParent) FParent->Invalidate();
  return true;
}

bool TWizardPageAbstract::Leave(IWizardPage*) { return true; }

void TWizardPageAbstract::ScaleFrame() {
  if (!FFrame || FFrameScaled) return;
  ScaleToScreenDPI(*FFrame);
  // CreateControls and Enter both call this; the flag keeps one frame from being scaled twice.
  FFrameScaled = true;
}

bool TWizardPageAbstract::ConfirmExit() {
  return PageDialogs().ConfirmNoYes(FForm, "Exit Quenor Installer?", false, engine::TExtraOption::xoNone);
}

bool TWizardPageAbstract::ShowTitle() { return FData->UIType() == TUIType::uiFull; }

// Both outputs are reset, so a page without a status leaves nothing of the former one behind.
void TWizardPageAbstract::GetStatus(std::string& AStatus, TStatusLink& ALink) {
  AStatus.clear();
  ALink = nullptr;
}

std::string TWizardPageAbstract::GetRunCaption() { return "&Run " + FData->ProductName(); }

void TWizardPageAbstract::SetTitles() {
  if (!FFrame) return;
  // Without the title panel the title becomes the window's caption, and the subtitle is left out.
  if (ShowTitle()) FFrame->SetTitles(GetTitle(), GetSubTitle());
  else if (FForm) FForm->SetCaption(GetTitle());
}

vcl::TWinControl* TWizardPageAbstract::StatusControlParent() {
  return FFrame ? FFrame->StatusControlParent() : nullptr;
}

void TWizardPageAbstract::SetTitleVisible(bool Value) {
  vcl::TControl* panel = FFrame ? static_cast<vcl::TControl*>(FFrame->TitlePanel()) : nullptr;
  if (panel) panel->SetVisible(Value);
  // The flag in FData is shared by the pages, so the window is resized only when the value
  // changes, not once per page.
  if (Value == FData->TitleVisible()) return;
  FData->SetTitleVisible(Value);
  if (!panel || !FForm) return;
  const int height = panel->Height() + panel->Margins().Top() + panel->Margins().Bottom();
  // The window shrinks or grows by the space the panel takes. For a panel 60 high with margins of
  // 0 and 10, hiding it turns a client height of 400 into 330, and showing it again restores 400.
  FForm->SetClientHeight(FForm->ClientHeight() + (Value ? height : -height));
}

TWizardPageWithHeartBeat::TWizardPageWithHeartBeat(TInstallationData* AData)
    : TWizardPageAbstract(AData), FHeartBeat(std::make_unique<vcl::TTimer>()) {
  // The timer starts disabled and calls HeartBeat every 100 ms once it is enabled. The handler
  // holds a bare this, which works because the page owns the timer and destroys it with itself.
  FHeartBeat->SetEnabled(false);
  FHeartBeat->SetInterval(100);
  FHeartBeat->SetOnTimer([this](vcl::TObject*) { HeartBeat(); });
}

TWizardPageWithHeartBeat::~TWizardPageWithHeartBeat() = default;

}  // namespace quenor::wizard
