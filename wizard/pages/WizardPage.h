#pragma once
// The wizard's pages: the contract through which the main window drives a page (IWizardPage), the one
// through which a page drives the main window (IInstallationWizard), and the base page, which is also
// the engine's window into the user interface. The page created last is the engine's connector.
//
// Pages are not reference-counted: the run-wide page list owns them until the end of the run, since the
// engine and the main window keep plain pointers to pages long after they were left.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/installation/GUIConnector.h"
#include "wizard/state/InstallationData.h"

namespace vcl {
class TCustomForm;
class TWinControl;
class TObject;
class TTimer;
}  // namespace vcl

namespace quenor::wizard {

class TPageFrame_Abstract;

using TStatusLink = std::function<void(vcl::TObject* Sender)>;

class IWizardPage {
 public:
  virtual ~IWizardPage() = default;
  virtual void CreateControls(vcl::TCustomForm* AForm, vcl::TWinControl* AParent) = 0;
  virtual void ReleaseControls() = 0;
  virtual bool Enter(IWizardPage* AFrom) = 0;
  // ATo is null when the window closes.
  virtual bool Leave(IWizardPage* ATo) = 0;
  virtual IWizardPage* InitialGoForward() = 0;
  virtual IWizardPage* GoForward() = 0;
  virtual IWizardPage* GoBack() = 0;
  virtual bool Cancel() = 0;
  virtual bool ShowSettings() = 0;
  virtual bool ShowTitle() = 0;
  virtual bool CanGoForward() = 0;
  virtual bool CanGoBack() = 0;
  virtual bool CanCancel() = 0;
  virtual bool CanFinish() = 0;
  virtual bool CanRun() = 0;
  virtual bool HasSettings() = 0;
  virtual void GetStatus(std::string& AStatus, TStatusLink& ALink) = 0;
  virtual std::string GetBackCaption() = 0;
  virtual std::string GetNextCaption() = 0;
  virtual std::string GetCancelCaption() = 0;
  virtual std::string GetFinishCaption() = 0;
  virtual std::string GetSettingsCaption() = 0;
  virtual std::string GetRunCaption() = 0;
  virtual void SetTitles() = 0;
  virtual int PageIndex() = 0;
  virtual vcl::TWinControl* StatusControlParent() = 0;
};

// Implemented by the main window.
class IInstallationWizard {
 public:
  virtual ~IInstallationWizard() = default;
  virtual void Next() = 0;
  virtual void Back() = 0;
  virtual void Terminate() = 0;
};

// The dialogs a page shows over its form; the themed message boxes answer here. Over a hidden form a
// warning is only logged and a question gets the unattended answer.
class IPageDialogs {
 public:
  virtual ~IPageDialogs() = default;
  virtual void Warning(vcl::TCustomForm* AParent, std::string_view AMessage, bool UseTimer) = 0;
  virtual bool ConfirmNoYes(vcl::TCustomForm* AParent, std::string_view AMessage, bool UseTimer,
                            engine::TExtraOption AExtraOption) = 0;
  // The question whose countdown answers Yes by itself; ByItself tells whether it did, nobody answering. Dialogs
  // without a countdown of their own answer as ConfirmNoYes with the timer, always as a person.
  virtual bool ConfirmNoYesCountingDown(vcl::TCustomForm* AParent, std::string_view AMessage,
                                        engine::TExtraOption AExtraOption, bool& ByItself);
  virtual void ShowMessage(vcl::TCustomForm* AParent, std::string_view MessageStr) = 0;
  virtual void HideMessage() = 0;
};
// The dialogs pages use; the run's entry replaces them, tests pose their own. Never null.
IPageDialogs& PageDialogs();
void SetPageDialogs(IPageDialogs* dialogs);

class TWizardPageAbstract : public IWizardPage, public engine::IGUIConnector {
 public:
  explicit TWizardPageAbstract(TInstallationData* AData);
  ~TWizardPageAbstract() override;

  // Pages are owned by the run's page list, never by their references.
  rt::HRESULT QueryInterface(const rt::IID& iid, void** object) override;
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }

  virtual std::string GetTitle() = 0;
  virtual std::string GetSubTitle() = 0;
  // The page's frame, made for AForm inside AParent; null for a page without controls.
  virtual std::unique_ptr<TPageFrame_Abstract> CreateFrame(vcl::TCustomForm* AForm) = 0;

  // IGUIConnector.
  void UpdateInstallStatus(std::string_view Status, std::string_view SubStatus) override;
  void UpdateInstallProgress(std::string_view Status, std::string_view SubStatus, std::int64_t Progress) override;
  void UpdateDownloadStatus(std::string_view Status, std::string_view SubStatus) override;
  void UpdateDownloadProgress(std::int64_t Delta) override;
  void ShowError(std::string_view AMessage) override;
  void ConfirmRetry(std::string_view AMessage, bool& Retry, engine::TExtraOption AExtraOption) override;
  void ConfirmRetryUnattended(std::string_view AMessage, bool& Retry, engine::TExtraOption AExtraOption,
                              std::int32_t& RetryCount) override;
  void ShowMessage(std::string_view MessageStr) override;
  void HideMessage() override;

  // IWizardPage.
  void CreateControls(vcl::TCustomForm* AForm, vcl::TWinControl* AParent) override;
  void ReleaseControls() override;
  bool Enter(IWizardPage* AFrom) override;
  bool Leave(IWizardPage* ATo) override;
  IWizardPage* InitialGoForward() override { return nullptr; }
  IWizardPage* GoForward() override { return nullptr; }
  IWizardPage* GoBack() override { return nullptr; }
  bool Cancel() override { return true; }
  bool ShowSettings() override { return true; }
  bool ShowTitle() override;
  bool CanGoForward() override { return true; }
  bool CanGoBack() override { return true; }
  bool CanCancel() override { return true; }
  bool CanFinish() override { return false; }
  bool CanRun() override { return false; }
  bool HasSettings() override { return false; }
  void GetStatus(std::string& AStatus, TStatusLink& ALink) override;
  std::string GetBackCaption() override { return "&Back"; }
  std::string GetNextCaption() override { return "&Next"; }
  std::string GetCancelCaption() override { return "&Cancel"; }
  std::string GetFinishCaption() override { return "&Finish"; }
  std::string GetSettingsCaption() override { return "&Advanced..."; }
  std::string GetRunCaption() override;
  void SetTitles() override;
  int PageIndex() override { return 0; }
  vcl::TWinControl* StatusControlParent() override;

  void SetTitleVisible(bool Value);
  // Signs the engine in before anything needs the application-registry session: with the sign-in dialog
  // unless the run is unattended, a session is set, or the description's own credentials are used; the
  // engine's retry question brings the dialog back. False when the user cancels or signing in failed.
  bool SignIn();
  TPageFrame_Abstract* Frame() const { return FFrame.get(); }
  vcl::TCustomForm* Form() const { return FForm; }
  TInstallationData& Data() const { return *FData; }

 protected:
  // The main window as a wizard; null while the page has no form that is one.
  IInstallationWizard* Wizard() const;
  bool IsUINone() const { return FData->UIType() == TUIType::uiNone; }
  // The question of the pages before the work starts: "Exit Quenor Installer?"; true on Yes.
  bool ConfirmExit();
  // The warning box over the page; unattended, nobody sees it and it becomes the run's failure reason.
  void ShowWarning(std::string_view AMessage);
  // The retry question nobody can answer: no retry, and the failure becomes the run's reason.
  void DeclineRetryUnattended(std::string_view AMessage, bool& Retry);
  // Brings the frame from the design's 96 pixels per inch to the screen's, once.
  void ScaleFrame();

  TInstallationData* FData;
  vcl::TCustomForm* FForm = nullptr;
  vcl::TWinControl* FParent = nullptr;
  std::unique_ptr<TPageFrame_Abstract> FFrame;
  // The frame has been brought from the design's 96 pixels per inch to the screen's.
  bool FFrameScaled = false;
};

// A page with a 100 ms heart beat, created disabled.
class TWizardPageWithHeartBeat : public TWizardPageAbstract {
 public:
  explicit TWizardPageWithHeartBeat(TInstallationData* AData);
  ~TWizardPageWithHeartBeat() override;
  virtual void HeartBeat() = 0;
  vcl::TTimer& HeartBeatTimer() { return *FHeartBeat; }

 protected:
  std::unique_ptr<vcl::TTimer> FHeartBeat;
};

// Page classes by name. A page list owns every page made; the factory adds to the one installed.
using TPageConstructor = std::function<std::unique_ptr<TWizardPageAbstract>(TInstallationData* AData)>;
void RegisterWizardPage(std::string_view ClassName, TPageConstructor Constructor);

class TWizardPageList {
 public:
  TWizardPageList();
  ~TWizardPageList();
  TWizardPageList(const TWizardPageList&) = delete;
  TWizardPageList& operator=(const TWizardPageList&) = delete;
  void Clear();
  std::size_t Count() const;

 private:
  friend IWizardPage* CreateWizardPage(std::string_view ClassName, TInstallationData* AData);
  TWizardPageList* FPrevious;
  std::vector<std::unique_ptr<TWizardPageAbstract>> FPages;
};

// A new page of the registered class; an unknown name raises the class-not-found error ("Class %s not
// found"). The page goes into the newest page list and becomes the engine's connector.
IWizardPage* CreateWizardPage(std::string_view ClassName, TInstallationData* AData);

}  // namespace quenor::wizard
