#pragma once
// The installer's main window. Its creation prepares the whole run (configuration, switches, payload,
// product description, single-instance guard, hand-over of a removal to a temporary copy, features,
// first page); its destruction sets the exit code, tells an unattended run's failure on the console and
// does what is left (starting the product, self-removal, restart). It switches the pages and keeps its
// buttons in step with the current one.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/process/NamedMutex.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "wizard/pages/WizardPage.h"
#include "wizard/state/InstallationData.h"

namespace vcl {
class TPicture;
class TTimer;
}

namespace quenor::wizard {

struct TInstallerFormControls;

// How the run was started: the arguments after the program name and the raw command line.
struct TInstallerStart {
  std::vector<std::string> Arguments;
  std::string CommandLine;
  // No display: every UI type but None ends the start-up.
  bool Headless = false;
  // Errors before the user interface go to standard error and the log, never into a box.
  bool ErrorsToConsole = false;
};

class TInstallerForm : public vcl::TForm, public IInstallationWizard {
 public:
  // The client size the window is laid out in at 96 pixels per inch.
  static constexpr int kDesignClientWidth = 800, kDesignClientHeight = 570;

  explicit TInstallerForm(TInstallerStart Start);
  ~TInstallerForm() override;

  void FormCreate();
  void FormDestroy();
  // The start-wizard message: initial jumps, the prerequisites check, the licence preparation.
  void StartWizard();

  void Next() override;
  void Back() override;
  void Terminate() override;
  // The application's handling of an error nobody caught (a page going Next or Back, the install's
  // start): an unattended run ends, telling it as its failure unless an earlier one led to it; else it is
  // logged as "ERROR: %s", the framework's handling takes it (an ordinary failure in the "Error" box, an
  // internal fault only in the log) and the page stays.
  void ApplicationException(const std::exception& Error);

  IWizardPage* Page() const { return FPage; }
  // Leaves the current page for NewPage, which becomes current when it accepts; the buttons follow at once.
  void SwitchPage(IWizardPage* NewPage);
  TInstallationData* Data() const { return FData.get(); }
  // The exit code taken in FormDestroy.
  int ProcessExitCode() const { return FProcessExitCode; }
  bool CloseQuery() override;
  void UpdateControls();
  TInstallerFormControls& Controls() { return *FControls; }

 protected:
  // The product chosen on the finish page starts while the window still shows, so that a start that fails
  // can be told.
  void DoClose(vcl::TCloseAction& Action) override;
  // WM_USER: a page's frame is about to go; the status line leaves it first. WM_ENDSESSION: the window
  // is gone.
  void WndProc(vcl::TMessage& Message) override;

 private:
  void CreateControls();
  void LogSystemInformation();
  void InitializeUI();
  void RefuseUnusableTargets(engine::TProductInstallationManager& Engine);
  // An installation's target folder as the machine has it: an unfinished run there recovered; a build of the
  // product there makes the run its update.
  void SettleInstallTarget();
  // A build of another product is no build of this run; every mode but install needs one.
  void RequireProductsBuild();
  void SetApplicationTitle();
  bool IsRunningFromInstallation();
  bool StartUninstallerCopy();
  // The error in a box, or on the console where nobody sees a window or none may be shown (NoWindow); then the
  // run ends.
  void ShowErrorAndTerminate(std::string_view Message, bool NoWindow = false);
  void HideAndTerminate();
  void UpdateStatusLabel();
  void EnableNext(bool Enabled);
  // The desktop destroyed the window: nobody can answer a question any more, so the run ends as closing
  // would end it, with the questions that are open answered as their Cancel button would.
  void WindowLost();
  void CloseLostWindow();
  bool ShouldLaunchApplication() const;
  // Starts the installed product; false (with the error logged under Context) when that fails.
  bool LaunchApplication(std::string_view Context, std::string& Error);

  TInstallerStart FStart;
  std::unique_ptr<TWizardPageList> FPages;
  std::unique_ptr<TInstallationData> FData;
  std::unique_ptr<TInstallerFormControls> FControls;
  IWizardPage* FPage = nullptr;
  IWizardPage* FNextDisabledOn = nullptr;  // the page on which Next was disabled last
  std::unique_ptr<vcl::TTimer> FStatusUpdater;
  std::unique_ptr<win::NamedMutex> FMutex;
  // The status line's glyphs: a warning, or the download manager's sign beside a link.
  std::unique_ptr<vcl::TPicture> FWarningIcon;
  std::unique_ptr<vcl::TPicture> FDownloaderIcon;
  const vcl::TPicture* FStatusGlyph = nullptr;
  bool FUIInitialized = false;
  bool FDestroyed = false;
  bool FWindowLost = false;
  bool FClosingLostWindow = false;
  bool FLaunchDone = false;
  int FProcessExitCode = 1;
};

// Deletes the program's own file, then its folder when empty; errors are ignored.
void StartSelfRemoval(const std::string& Program);

}  // namespace quenor::wizard
