/*
 * Carries out the download and the installation and shows how far they are. Enter makes the checks
 * that can refuse the run, then starts the timer; the first HeartBeat starts the download, and a
 * beat that finds it over runs the installation. The status and progress methods write into FView,
 * which ShowView copies to the controls, so they also work without a frame. Success moves the
 * wizard on, while failure goes through EndFailedRun, which terminates it. ShowError, ConfirmRetry
 * and Cancel suspend the engine while their dialogs are open.
 */
#include "wizard/pages/InstallPage.h"

#include <algorithm>
#include <cmath>

#include "engine/shared/InstallerHelpers.h"
#include "platform/app/EventLoop.h"
#include "platform/core/process/Process.h"
#include "platform/vcl/controls/TTimer.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/diagnostics/LogFileName.h"
#include "runtime/text/Format.h"
#include "runtime/text/Trim.h"
#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/XPLabels.h"
#include "controls/basic/simple/XPProgress.h"
#include "wizard/pages/PageFrames.h"
#include "wizard/theme/TControlThemeManager.h"
#include "wizard/utils/ConsoleError.h"
#include "wizard/utils/InstallerUtils.h"
#include "wizard/utils/WizardTiming.h"

namespace quenor::wizard {

namespace {

// The countdown's Yes answers one failure's retry question gets before the run takes the road of No.
constexpr int kUnansweredRetries = 3;

// Halves go to the even neighbour, as the bars' positions are rounded.
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// Gives hours, minutes, seconds and milliseconds: 3723045 becomes 01:02:03.045. The hours are not
// wrapped at 24.
std::string ElapsedText(std::uint32_t ms) {
  return rt::Format("%.2d:%.2d:%.2d.%.3d", {static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60),
                                              static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000)});
}

}  // namespace

std::string TWizardPageInstall::GetTitle() {
  // Indexed by the numeric value of the install mode, so the order has to follow the enumeration,
  // and a new mode needs its own verb here.
  static constexpr const char* kVerbs[] = {"Installing", "Modifying", "Updating", "Uninstalling"};
  return rt::Format("%s %s", {kVerbs[static_cast<int>(FData->InstallMode())], FData->ProductName()});
}

std::string TWizardPageInstall::GetSubTitle() {
  switch (FData->InstallMode()) {
    case TInstallMode::imUpdate: return "The product is being updated.";
    case TInstallMode::imUninstall: return "The product is being uninstalled.";
    default: return "The features you selected are being installed.";
  }
}

std::unique_ptr<TPageFrame_Abstract> TWizardPageInstall::CreateFrame(vcl::TCustomForm*) {
  return std::make_unique<TPageFrame_Install>();
}

IWizardPage* TWizardPageInstall::GoBack() { return CreateWizardPage("TWizardPageReady", FData); }

IWizardPage* TWizardPageInstall::GoForward() {
  return CreateWizardPage(FData->InstallManager().NeedChooseUITheme() ? "TWizardPageChooseUITheme"
                                                                      : "TWizardPageFinished",
                          FData);
}

bool TWizardPageInstall::Offline() { return FData->InstallManager().LocatorType() == engine::TLocatorType::Offline; }

void TWizardPageInstall::SetTaskbarState(TtbpFlag Flags) { TWin7Taskbar::SetProgressState(FForm, Flags); }

// A negative position becomes 0 before the cast, which would turn it into a huge unsigned number,
// and a maximum of at least 1 avoids an empty range.
void TWizardPageInstall::SetTaskbarProgress(int Position, int Max) {
  TWin7Taskbar::SetProgressValue(FForm, static_cast<std::uint64_t>(std::max(Position, 0)),
                                 static_cast<std::uint64_t>(std::max(Max, 1)));
}

void TWizardPageInstall::ShowView() {
  if (!FFrame) return;
  auto& f = static_cast<TPageFrame_Install&>(*FFrame);
  // ShowView runs at every progress report, so a caption is set only when its text has changed.
  auto text = [](xp::TXPLabel* label, const std::string& caption) {
    if (label->Caption() != caption) label->SetCaption(caption);
  };
  text(f.Label_Download, FView.DownloadCaption);
  text(f.Label_DownloadStatus, FView.DownloadStatus);
  text(f.Label_DownloadSubStatus, FView.DownloadSubStatus);
  text(f.Label_Install, FView.InstallCaption);
  text(f.Label_InstallStatus, FView.InstallStatus);
  text(f.Label_InstallSubStatus, FView.InstallSubStatus);
  // The maximum goes first, so that the position is set against the range it was worked out for.
  f.ProgressBar_Download->SetMax(FView.DownloadMax);
  f.ProgressBar_Download->SetPosition(FView.DownloadPosition);
  f.ProgressBar_Install->SetMax(FView.InstallMax);
  f.ProgressBar_Install->SetPosition(FView.InstallPosition);
  if (!FView.DownloadGroupVisible && f.Panel_DownloadGroup->Visible()) {
    // The install group keeps its place.
    f.Panel_InstallGroup->Margins().SetTop(f.Panel_InstallGroup->Top());
    // Hidden only after the margin is set: the install group's top has to be read while the
    // download group still takes up its space.
    f.Panel_DownloadGroup->SetVisible(false);
  }
}

bool TWizardPageInstall::Enter(IWizardPage* AFrom) {
  auto& engine = FData->InstallManager();
  // An ID of 0 means there is no process to wait for. The wait precedes the engine's checks, so
  // they see the machine as that process leaves it.
  if (FData->QZVProcessID() != 0) WaitForProcess(FData->QZVProcessID());
  std::string error;
  // The refusals from here on all return before the timer is enabled, so none of them leaves a
  // beat running.
  if (!engine.CanInstall(error)) {
    ShowWarning(error);
    return false;
  }
  PrepareControls();
  // Noted before the installation can replace what was found. The finish page compares this
  // version with the product's own to tell a repair, a downgrade and an update apart.
  if (const auto* found = FData->Installation(); found && FData->InstallMode() == TInstallMode::imUpdate)
    FData->SetUpdatedFrom(found->VersionDisplayString);
  engine.PrepareInstallation();
  if (!engine.IsEnoughDiskSpace(error)) {
    // Nobody can choose to go on without room: an unattended run ends before it writes anything.
    if (IsUINone()) {
      ShowWarning(rt::Trim(error));
      return false;
    }
    // With a window, too little room is a question and not a refusal: Yes goes on with the
    // installation.
    if (!PageDialogs().ConfirmNoYes(FForm, error + "\r\nDo you want to continue anyway?", false,
                                    engine::TExtraOption::xoNone))
      return false;
  }
  if (FShowDownloadPanel) {
    UpdateDownloadStatus(FView.DownloadStatus, "");
    // Dims the install group while files are downloaded or prepared; RunInstallation later moves
    // the veil to the download group.
    if (FFrame) SetVeil(static_cast<TPageFrame_Install&>(*FFrame).Panel_Install->Parent());
    // Signing in is asked for only when there is something to fetch.
    if (engine.GetTotalDownloadSize() > 0 && FData->SignInRequired() && !SignIn()) {
      rt::Log("SignIn: False");
      return false;
    }
  }
  // Made anew at each Enter because Leave destroys it; the methods that use it test for null.
  FSpeedometer = std::make_unique<TSpeedometer>();
  FFirstHeartBeat = true;
  FHeartBeat->SetEnabled(true);
  // Unattended, nobody watches the page: its first beat comes at once instead of after a timer period.
  if (IsUINone())
    app::EventLoop::Queue(
        [this] {
          // The timer may have been turned off since the call was queued, as a first beat itself
          // does; the work must not start a second time.
          if (FHeartBeat->Enabled()) HeartBeat();
        },
        this);
  return TWizardPageWithHeartBeat::Enter(AFrom);
}

// The queued call holds a pointer to this page. Leave removes it too, but the page may be
// destroyed without having been left.
TWizardPageInstall::~TWizardPageInstall() { app::EventLoop::RemoveQueuedCalls(this); }

void TWizardPageInstall::PrepareControls() {
  // Decides more than what is seen: HeartBeat skips the download phase when this is false, so an
  // uninstall goes straight to its work.
  FShowDownloadPanel = FData->InstallMode() != TInstallMode::imUninstall;
  if (!FShowDownloadPanel) FView.DownloadGroupVisible = false;
  if (Offline()) {
    FView.DownloadCaption = "Prepare";
    UpdateDownloadStatus("Preparing files", "");
    UpdateInstallStatus("Preparing install", "Waiting for prepare files to finish");
  } else {
    UpdateDownloadStatus("Downloading files", "");
  }
  FView.InstallCaption = std::string(engine::InstallModeText(FData->InstallMode()));
  ShowView();
}

bool TWizardPageInstall::Leave(IWizardPage*) {
  // The queued call and the timer, both of which could start another beat, are stopped before the
  // speedometer is released.
  app::EventLoop::RemoveQueuedCalls(this);
  SetVeil(nullptr);
  FHeartBeat->SetEnabled(false);
  FSpeedometer.reset();
  return true;
}

void TWizardPageInstall::HeartBeat() {
  auto& engine = FData->InstallManager();
  // The timer may still beat while ShowError, ConfirmRetry or Cancel has its dialog open; nothing
  // moves on until that is answered.
  if (engine.InstallationSuspended()) return;
  FCanCancel = true;
  if (FFirstHeartBeat) {
    // Off while the download is being started, because the status updates on the way process
    // messages and could let in a nested beat. With nothing to download, this same beat goes on to
    // the installation.
    FHeartBeat->SetEnabled(false);
    FFirstHeartBeat = false;
    if (FShowDownloadPanel && engine.GetTotalDownloadSize() > 0) {
      if (engine.GetUseExtractedFiles()) rt::Log("Skip packages downloading");
      else StartDownloadPhase();
      // With a window the beat returns, and later beats look whether the download is over, which
      // leaves the thread free to serve the window.
      if (!IsUINone()) {
        FHeartBeat->SetEnabled(true);
        return;
      }
      // Unattended, the page waits for the workers, which wake it as they end, instead of looking again
      // a timer period later.
      engine.WaitForDataDownload();
      // The wait can also end because the application is closing, and then no installation may
      // begin.
      if (app::EventLoop::Terminated()) return;
    }
  }
  // The timer stays on here, so the next beat looks again.
  if (engine.DownloadInProgress()) return;
  // The download is over, so the rest runs once: without this, messages processed during the
  // installation could bring in another beat.
  FHeartBeat->SetEnabled(false);
  if (FSpeedometer) FSpeedometer->Stop();
  FView.DownloadSubStatus.clear();
  const std::int64_t total = FSpeedometer ? FSpeedometer->TotalBytes() : 0;
  const auto elapsed = static_cast<std::uint32_t>(FSpeedometer ? FSpeedometer->ElapsedTimeMs() : 0);
  rt::LogFmt("Total downloaded: %s", {engine::FormatByteSize(total)});
  rt::LogFmt("Download time: %s", {ElapsedText(elapsed)});
  rt::LogFmt("Average download speed: %s/s", {engine::FormatByteSize(FSpeedometer ? FSpeedometer->AverageSpeed() : 0)});
  if (engine.DataDownloadFailed()) {
    SetTaskbarState(TtbpFlag::tbpfError);
    FSuccessful = false;
  } else {
    SetTaskbarState(TtbpFlag::tbpfNoProgress);
    FSuccessful = RunInstallation();
    // A run that could not check some files still counts as successful and moves on; the exit code
    // tells it apart for whoever started the process.
    if (FSuccessful)
      FData->SetExitCode(engine.FilesNotChecked().empty() ? 0 : TInstallationData::kExitFilesNotChecked);
  }
  if (FSuccessful) {
    if (auto* wizard = Wizard()) wizard->Next();
  } else {
    EndFailedRun();
  }
}

void TWizardPageInstall::EndFailedRun() {
  // Without a window, or after the user has cancelled, there is nothing to explain and the wizard
  // just ends. Otherwise the text grows from the general to the particular, and parts that are
  // empty are left out.
  if (!IsUINone() && !FData->InstallManager().Cancelled()) {
    std::string text = FData->FailedRunText();
    if (!FLastError.empty()) text += "\r\n\r\n" + FLastError;
    if (const std::string& record = FData->InstallManager().RecordNotTakenBack(); !record.empty())
      text += "\r\n\r\n" + record;
    if (FNobodyAnswered)
      text += rt::Format("\r\n\r\nNobody answered whether to retry: the countdown answered Yes %d times.",
                         {kUnansweredRetries});
    if (const std::string log = rt::LogFileName(); !log.empty())
      text += rt::Format("\r\n\r\nDetails are in the log file \"%s\".", {log});
    // Written out before the warning opens, so that the log file it names can be read while the
    // warning is on the screen.
    rt::FlushLog();
    // The questions nobody answered end here, the work taken back; what stays is the reason, on the screen
    // for whoever comes back to it (and on the console), until it is closed.
    if (FNobodyAnswered) ReportErrorOnConsole(text);
    PageDialogs().Warning(FForm, text, false);
  }
  if (auto* wizard = Wizard()) wizard->Terminate();
}

void TWizardPageInstall::StartDownloadPhase() {
  auto& engine = FData->InstallManager();
  if (!FData->NoPatch()) engine.SearchForPatch();
  UpdateDownloadStatus(Offline() ? "Preparing files" : "Downloading files", "");
  // Read after the search for a patch, so that any change the search makes to the size is counted.
  FTotalDownloadSize = engine.GetTotalDownloadSize();
  FTotalDownloaded = 0;
  rt::LogFmt("Total download size will be %d", {FTotalDownloadSize});
  FView.DownloadMax = 1000;
  // Bytes for each of the bar's 1000 steps: a total of 50000000 gives 50000, so 12500000 bytes
  // downloaded put the bar at 250.
  FProgressDownloadFactor = static_cast<double>(FTotalDownloadSize) / 1000;
  // Zero marks that no bytes have been reported yet; the first UpdateDownloadProgress sets both
  // tick values.
  FStartTicks = 0;
  FLastUpdateSummary = 0;
  SetTaskbarState(TtbpFlag::tbpfNormal);
  if (FSpeedometer) FSpeedometer->Start();
  ShowView();
  if (!engine.StartDownload()) EndFailedRun();
}

bool TWizardPageInstall::RunInstallation() {
  auto& engine = FData->InstallManager();
  // Filled outright, since a download that was skipped or brought fewer bytes than announced would
  // leave the bar short.
  FView.DownloadPosition = FView.DownloadMax;
  if (FShowDownloadPanel && FFrame) SetVeil(static_cast<TPageFrame_Install&>(*FFrame).Panel_Download->Parent());
  // HeartBeat has just set this to true; for an uninstall it is taken back before the work begins.
  FCanCancel = FData->InstallMode() != TInstallMode::imUninstall;
  FView.InstallMax = 1000;
  FProgressInstallFactor = static_cast<double>(engine.InstallationProgressMax()) / 1000;
  SetTaskbarState(TtbpFlag::tbpfNormal);
  ShowView();
  // A destructor takes the veil away on each way out, also when StartInstall throws.
  struct VeilRemover {
    TWizardPageInstall& page;
    ~VeilRemover() { page.SetVeil(nullptr); }
  } removeVeil{*this};
  bool result = false;
  try {
    result = engine.StartInstall();
  } catch (...) {
    // Only marks the failure on the taskbar; the exception itself goes on to the caller.
    SetTaskbarState(TtbpFlag::tbpfError);
    throw;
  }
  if (result) {
    SetTaskbarState(TtbpFlag::tbpfNoProgress);
    if ((FData->InstallMode() == TInstallMode::imInstall || FData->InstallMode() == TInstallMode::imUpdate) &&
        !FData->StartedByQZV())
      engine.TrackInstallation();
  } else {
    SetTaskbarState(TtbpFlag::tbpfError);
  }
  return result;
}

bool TWizardPageInstall::Cancel() {
  auto& engine = FData->InstallManager();
  bool result = true;
  // The question is asked only while there is work left to stop. An idle or failed run is given up
  // without it.
  if ((engine.DownloadInProgress() || engine.InstallationInProgress()) && !engine.DataDownloadFailed() &&
      !engine.InstallationFailed()) {
    engine.SuspendInstallation();
    SetTaskbarState(TtbpFlag::tbpfPaused);
    result = PageDialogs().ConfirmNoYes(FForm, "Cancel current installation process?", false,
                                        engine::TExtraOption::xoNone);
    SetTaskbarState(TtbpFlag::tbpfNormal);
    // Resumed on either answer, and before the cancel, so that the wait below is not for work that
    // is still suspended.
    engine.ResumeInstallation();
    if (result) engine.CancelInstallation();
  }
  // The page may go only once the work has ended; the event loop keeps running in the meantime.
  if (result)
    app::EventLoop::RunUntil([&] { return !engine.DownloadInProgress() && !engine.InstallationInProgress(); });
  return result;
}

void TWizardPageInstall::WaitForProcess(std::uint32_t ProcessID) {
  auto process = win::Process::Open(ProcessID);
  // A process that cannot be opened is not waited for.
  if (!process) return;
  PageDialogs().ShowMessage(FForm, rt::Format("Waiting for %s termination...", {FData->ProductName()}));
  const std::uint64_t start = WizardTiming().TickCount();
  bool ended = false;
  for (;;) {
    // Waits in slices of 100 ms with messages handled in between, so that the window stays
    // responsive. After 30 seconds the wait is given up and the process is terminated.
    ended = process->Wait(100) == win::WAIT_OBJECT_0;
    app::EventLoop::ProcessMessages();
    if (ended || WizardTiming().TickCount() - start > 30000) break;
  }
  if (!ended) process->Terminate(0);
  PageDialogs().HideMessage();
}

// --- Connector ---

void TWizardPageInstall::UpdateInstallStatus(std::string_view Status, std::string_view SubStatus) {
  if (FView.InstallStatus == Status && FView.InstallSubStatus == SubStatus) return;
  FView.InstallStatus = Status;
  FView.InstallSubStatus = SubStatus;
  ShowView();
  // The installation runs inside HeartBeat, which does not return to the event loop until it is
  // done. Handling messages here lets the window repaint and take clicks, so other handlers may
  // run before this call returns.
  app::EventLoop::ProcessMessages();
}

void TWizardPageInstall::UpdateInstallProgress(std::string_view Status, std::string_view SubStatus,
                                               std::int64_t Progress) {
  // A run with nothing to write (a modify that only changes settings) has no span to measure against.
  const double share = FProgressInstallFactor > 0 ? static_cast<double>(Progress) / FProgressInstallFactor : 0;
  // Progress is the total so far, not a step. With a span of 2000000 the factor is 2000, so a
  // progress of 500000 gives position 250; anything past the span stays at the maximum.
  const int position = RoundHalfEven(std::clamp(share, 0.0, static_cast<double>(FView.InstallMax)));
  if (FView.InstallStatus == Status && FView.InstallSubStatus == SubStatus && position == FView.InstallPosition) return;
  FView.InstallStatus = Status;
  FView.InstallSubStatus = SubStatus;
  // The bar moves only forward, except after a failure, when it may follow the progress back down.
  if (FView.InstallPosition < position || FData->InstallManager().InstallationFailed()) {
    FView.InstallPosition = position;
    SetTaskbarProgress(position, FView.InstallMax);
  }
  ShowView();
  app::EventLoop::ProcessMessages();
}

void TWizardPageInstall::UpdateDownloadStatus(std::string_view Status, std::string_view SubStatus) {
  if (FView.DownloadStatus == Status && FView.DownloadSubStatus == SubStatus) return;
  FView.DownloadStatus = Status;
  FView.DownloadSubStatus = SubStatus;
  ShowView();
  app::EventLoop::ProcessMessages();
}

void TWizardPageInstall::UpdateDownloadProgress(std::int64_t Delta) {
  // Delta is only what has come since the last report, unlike the running total that
  // UpdateInstallProgress gets.
  FTotalDownloaded += Delta;
  if (FSpeedometer) FSpeedometer->AddBytes(Delta);
  const int position = RoundHalfEven(static_cast<double>(FTotalDownloaded) / FProgressDownloadFactor);
  if (position > FView.DownloadPosition) {
    FView.DownloadPosition = position;
    SetTaskbarProgress(position, FView.DownloadMax);
  }
  const std::uint64_t now = WizardTiming().TickCount();
  const bool offline = Offline();
  // The first report starts the clock and, unless offline, shows the full size with an unknown
  // time, since there is no speed to reckon with yet.
  if (FStartTicks == 0) {
    FStartTicks = now;
    FLastUpdateSummary = now;
    if (!offline)
      FView.DownloadSubStatus = rt::Format("%s/s, %s remaining, estimated download time %s",
                                           {engine::FormatByteSize(0), engine::FormatByteSize(FTotalDownloadSize),
                                            "unknown"});
  }
  // The text changes at most twice a second, while the bar still follows every report. On the
  // first report the difference is 0, so its text stays for half a second.
  if (now - FLastUpdateSummary < 500) {
    ShowView();
    return;
  }
  FLastUpdateSummary = now;
  const std::int64_t speed = FSpeedometer ? FSpeedometer->ActualSpeed() : 0;
  // Held at 0 in case more bytes come in than were announced.
  const std::int64_t remaining = std::max<std::int64_t>(0, FTotalDownloadSize - FTotalDownloaded);
  if (!offline)
    FView.DownloadSubStatus =
        rt::Format("%s/s, %s remaining, estimated download time %s",
                   {engine::FormatByteSize(speed), engine::FormatByteSize(remaining), EstimatedTimeText(remaining, speed)});
  ShowView();
}

void TWizardPageInstall::ShowError(std::string_view AMessage) {
  if (IsUINone()) return FData->UnattendedFailure().Note(AMessage);
  auto& engine = FData->InstallManager();
  // Kept for EndFailedRun, which repeats the last error in its closing message.
  FLastError = AMessage;
  engine.SuspendInstallation();
  if (engine.DownloadInProgress() || engine.InstallationInProgress()) SetTaskbarState(TtbpFlag::tbpfError);
  PageDialogs().Warning(FForm, AMessage, false);
  engine.ResumeInstallation();
}

void TWizardPageInstall::ConfirmRetry(std::string_view AMessage, bool& Retry, engine::TExtraOption AExtraOption) {
  if (IsUINone()) return DeclineRetryUnattended(AMessage, Retry);
  FLastError = AMessage;
  // The countdown's answers in a row take the counter through 1, 2 and 3; the fourth question is
  // then answered No without a dialog. A person's answer in between sets the counter back to 0.
  if (FUnansweredRetries >= kUnansweredRetries) {
    // Nobody is there: asked again, the question would only answer Yes by itself again, for ever.
    Retry = false;
    FNobodyAnswered = true;
    rt::LogFmt("Retry not asked again: the countdown answered it %d times", {kUnansweredRetries});
    rt::Log("Installation aborted");
    return;
  }
  auto& engine = FData->InstallManager();
  engine.SuspendInstallation();
  // Evaluated afresh after the dialog too, because the work may have ended while the question was
  // open.
  const auto working = [&] { return engine.DownloadInProgress() || engine.InstallationInProgress(); };
  if (working()) SetTaskbarState(TtbpFlag::tbpfError);
  bool byItself = false;
  Retry = PageDialogs().ConfirmNoYesCountingDown(FForm, std::string(AMessage) + "\r\n\r\nDo you want to retry?",
                                                 AExtraOption, byItself);
  // A person's answer is theirs and makes them present: the countdown's answers count again from none.
  FUnansweredRetries = byItself ? FUnansweredRetries + 1 : 0;
  if (Retry && working()) SetTaskbarState(TtbpFlag::tbpfNormal);
  engine.ResumeInstallation();
  if (byItself) rt::Log("Retry question answered by its countdown");
  rt::Log(Retry ? "Retry operation" : "Installation aborted");
}

// A null control takes the veil away; any other moves it there, using the existing veil window if
// there is one. A run without a window has no veil at all.
void TWizardPageInstall::SetVeil(vcl::TControl* AControl) {
  if (FData->UIType() == engine::TUIType::uiNone) return;
  if (!AControl) {
    if (FVeil) FVeil->Finalize();
    FVeil.reset();
    return;
  }
  if (!FVeil) {
    // Dim enough to show the group waits, not so much that its text drops below a 3:1 contrast.
    FVeil = std::make_unique<TVeilWindow>(FForm, 0x242424, 150, false);
    TControlThemeManager::InitVeilWindow(*FVeil);
  }
  // What the control's children on the frame take; a side still 0 is not yet set.
  vcl::TRect used{};
  if (FFrame)
    for (int i = 0; i < FFrame->ComponentCount(); ++i) {
      auto* control = dynamic_cast<vcl::TControl*>(FFrame->Components(i));
      if (!control || control->Parent() != AControl) continue;
      // Finds the smallest box around the children. Children at left 10, 100 wide, and at left 30,
      // 200 wide, give a left of 10 and a right of 230.
      if (used.Left == 0 || control->Left() < used.Left) used.Left = control->Left();
      if (used.Top == 0 || control->Top() < used.Top) used.Top = control->Top();
      used.Right = std::max(used.Right, control->Left() + control->Width());
      used.Bottom = std::max(used.Bottom, control->Top() + control->Height());
    }
  // The rectangle holds margins, not corners: in a control 300 wide, a used right edge of 230
  // gives a right margin of 70.
  FVeil->Initialize(*AControl, vcl::Rect(used.Left, used.Top, AControl->Width() - used.Right,
                                          AControl->Height() - used.Bottom));
}

}  // namespace quenor::wizard
