#pragma once
// The install page: waits for the product that started the installer, checks and prepares, runs the
// download phase and then the operation through the engine, showing both phases, and moves the wizard
// on by itself when the operation ends.
#include <map>
#include <memory>
#include <string>

#include "wizard/download/Speedometer.h"
#include "wizard/download/Win7Taskbar.h"
#include "wizard/pages/WizardPage.h"
#include "wizard/utils/VeilWindow.h"

namespace quenor::wizard {

class TWizardPageInstall : public TWizardPageWithHeartBeat {
 public:
  using TWizardPageWithHeartBeat::TWizardPageWithHeartBeat;
  ~TWizardPageInstall() override;
  std::string GetTitle() override;
  std::string GetSubTitle() override;
  std::unique_ptr<TPageFrame_Abstract> CreateFrame(vcl::TCustomForm* AForm) override;
  int PageIndex() override { return 7; }
  bool CanGoBack() override { return false; }
  bool CanGoForward() override { return FSuccessful; }
  bool CanCancel() override { return FCanCancel; }
  IWizardPage* GoBack() override;
  IWizardPage* GoForward() override;
  bool Cancel() override;
  bool Enter(IWizardPage* AFrom) override;
  bool Leave(IWizardPage* ATo) override;
  void HeartBeat() override;

  void UpdateInstallStatus(std::string_view Status, std::string_view SubStatus) override;
  void UpdateInstallProgress(std::string_view Status, std::string_view SubStatus, std::int64_t Progress) override;
  void UpdateDownloadStatus(std::string_view Status, std::string_view SubStatus) override;
  void UpdateDownloadProgress(std::int64_t Delta) override;
  void ShowError(std::string_view AMessage) override;
  void ConfirmRetry(std::string_view AMessage, bool& Retry, engine::TExtraOption AExtraOption) override;

  // What the page shows, also without a frame.
  struct TView {
    std::string DownloadCaption = "Download", DownloadStatus = "Downloading files", DownloadSubStatus;
    std::string InstallCaption = "Install", InstallStatus = "Preparing install",
                InstallSubStatus = "Waiting for downloads to finish";
    int DownloadPosition = 0, DownloadMax = 100, InstallPosition = 0, InstallMax = 100;
    bool DownloadGroupVisible = true;
  };
  const TView& View() const { return FView; }
  // Sets up the groups for the install mode and package source (a step of Enter).
  void PrepareControls();
  // Ends a process still running after 30 s.
  void WaitForProcess(std::uint32_t ProcessID);
  // Lays a plain veil over the part of the control its frame children take (null: removes the veil);
  // nothing without a user interface.
  void SetVeil(vcl::TControl* AControl);
  TVeilWindow* Veil() const { return FVeil.get(); }
  // The download's measurement, from Enter to Leave.
  TSpeedometer* Speedometer() const { return FSpeedometer.get(); }

 private:
  void StartDownloadPhase();
  bool RunInstallation();
  // A run that failed says so with its last error and the log's place before the program ends, in a box that
  // stays until closed, also when nobody answered its retry questions; a cancelled one, or one without a
  // window, does not.
  void EndFailedRun();
  void ShowView();
  bool Offline();
  void SetTaskbarState(TtbpFlag Flags);
  void SetTaskbarProgress(int Position, int Max);

  bool FSuccessful = false;
  bool FCanCancel = false;
  std::uint64_t FStartTicks = 0;
  std::uint64_t FLastUpdateSummary = 0;
  bool FShowDownloadPanel = true;
  double FProgressDownloadFactor = 1;
  double FProgressInstallFactor = 1;
  std::int64_t FTotalDownloaded = 0;
  std::int64_t FTotalDownloadSize = 0;
  bool FFirstHeartBeat = false;
  // The last error the engine showed or asked about.
  std::string FLastError;
  // How often the countdown answered Yes since a person last answered a question, whatever failed (four
  // packages failing at once must not give four times the waits); and whether the run ended a retry nobody
  // answers.
  int FUnansweredRetries = 0;
  bool FNobodyAnswered = false;
  TView FView;
  std::unique_ptr<TVeilWindow> FVeil;
  std::unique_ptr<TSpeedometer> FSpeedometer;
};

}  // namespace quenor::wizard
