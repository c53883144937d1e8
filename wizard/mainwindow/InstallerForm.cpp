#include "wizard/mainwindow/InstallerForm.h"

#include <algorithm>

#include "controls/basic/dialogs/DialogLayout.h"
#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPLabels.h"
#include "engine/shared/InfoUtils.h"
#include "engine/shared/InstallerHelpers.h"
#include "platform/app/EventLoop.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/WinPath.h"
#include "platform/core/text/Text.h"
#include "platform/vcl/controls/standard/TImage.h"
#include "platform/vcl/controls/TMargins.h"
#include "platform/vcl/controls/TSizeConstraints.h"
#include "platform/vcl/controls/TTimer.h"
#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/desktop/Messages.h"
#include "platform/vcl/graphics/TPicture.h"
#include "platform/vcl/graphics/formats/TPngImage.h"
#include "platform/vcl/forms/MessageBox.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/forms/WindowLoss.h"
#include "runtime/diagnostics/ExceptionReporting.h"
#include "runtime/diagnostics/FaultPoint.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/PathContainment.h"
#include "runtime/files/ProductLayout.h"
#include "runtime/files/ResourceScale.h"
#include "runtime/forms/SystemHooks.h"
#include "runtime/text/Format.h"
#include "runtime/text/ShownName.h"
#include "vault/client/OutsideLibraries.h"
#include "wizard/entry/ProgramEntry.h"
#include "wizard/mainwindow/CommandLineSwitches.h"
#include "wizard/mainwindow/InstallerFormControls.h"
#include "wizard/mainwindow/StatusLineStop.h"
#include "wizard/pages/FinishPage.h"
#include "wizard/mainwindow/PageNavigator.h"
#include "wizard/theme/TControlThemeManager.h"
#include "wizard/theme/TTheme.h"
#include "wizard/utils/InstallerUtils.h"
#include "wizard/utils/ScaleToScreen.h"

namespace quenor::wizard {

namespace {

// A PNG resource drawn for the screen's density ("_x2" at large fonts).
std::unique_ptr<vcl::TPicture> LoadPngResource(const std::string& Name) {
  vcl::TPngImage png;
  png.LoadFromResourceName(Name + rt::GetResourceSuffix());
  auto picture = std::make_unique<vcl::TPicture>();
  picture->Assign(png);
  return picture;
}

// The height the status line may take on its page: what the page's controls above it leave, so that a long
// text never covers them. Strips that take the rest (client, left, right) give way to it instead.
int StatusLineRoom(const vcl::TControl& Label) {
  const vcl::TWinControl& parent = *Label.Parent();
  int above = parent.Padding().Top(), below = parent.Padding().Bottom();
  for (int i = 0; i < parent.ControlCount(); ++i) {
    const vcl::TControl& other = *parent.Controls(i);
    if (&other == &Label || !other.Visible()) continue;
    const int marginBottom = other.AlignWithMargins() ? other.Margins().Bottom() : 0;
    if (other.Align() == vcl::alTop || other.Align() == vcl::alNone)
      above = std::max(above, other.Top() + other.Height() + marginBottom);
    else if (other.Align() == vcl::alBottom)
      below += other.Height() + marginBottom + (other.AlignWithMargins() ? other.Margins().Top() : 0);
  }
  return std::max(parent.ClientHeight() - above - below - Label.Margins().Top() - Label.Margins().Bottom(), 1);
}

std::string SizeWithBytes(std::uint64_t bytes) {
  return rt::Format("%s (%d bytes)", {engine::FormatByteSize(static_cast<std::int64_t>(bytes)),
                                      static_cast<std::int64_t>(bytes)});
}

// A removal enters no folder that leads out of the machine, so what lies behind one stays: whoever ran it
// without a window is told so, since the run itself succeeded.
void TellFoldersLeftOutside(engine::TProductInstallationManager& Engine) {
  for (auto base : {engine::TFileBase::Programs, engine::TFileBase::Documents, engine::TFileBase::CommonSettings}) {
    const std::string folder = Engine.GetTargetLocations(base);
    if (folder.empty() || !win::DirectoryExists(folder)) continue;
    if (const std::string host = rt::WhereItLeadsOut(folder); !host.empty())
      ReportWarningOnConsole(rt::Format("%s was left as it is: it leads out of the machine, to %s.",
                                        {rt::ShownName(folder), rt::ShownName(host)}));
  }
}

}  // namespace

TInstallerForm::TInstallerForm(TInstallerStart Start)
    : FStart(std::move(Start)), FPages(std::make_unique<TWizardPageList>()),
      FControls(std::make_unique<TInstallerFormControls>()) {
  CreateControls();
}

TInstallerForm::~TInstallerForm() { FormDestroy(); }

void TInstallerForm::CreateControls() {
  SetBorderStyle(vcl::bsNone);
  SetBorderIcons({vcl::biSystemMenu, vcl::biMinimize});
  SetPosition(vcl::poScreenCenter);
  SetScaled(false);
  SetColor(vcl::clBlack);
  SetClientSize(kDesignClientWidth, kDesignClientHeight);
  SetCaption("Quenor Platform Installer");
  CreateInstallerFormControls(*this, *FControls);
  auto& c = *FControls;
  c.Button_Back->OnClick = [this](vcl::TObject*) { Back(); };
  c.Button_Next->OnClick = [this](vcl::TObject*) { Next(); };
  c.Button_Cancel->OnClick = [this](vcl::TObject*) { Close(); };
  c.Button_Finish->OnClick = [this](vcl::TObject*) { Close(); };
  c.Button_Run->OnClick = [this](vcl::TObject*) {
    FData->SetLaunchAppUponFinish(true);
    Close();
  };
  c.Button_Settings->OnClick = [this](vcl::TObject*) {
    if (FPage && FPage->HasSettings()) FPage->ShowSettings();
  };
}

void TInstallerForm::FormCreate() {
  try {
    // Before the first line is logged: the logger, finding its place refused first, would say so beside the
    // refusal that already names it.
    engine::TProductInstallationManager::RefuseRunFoldersOutsideTheMachine();
    rt::Log("================= Installer started =================");
    LogSystemInformation();
    engine::TProductInstallationManager::RemoveFoldersOfStoppedRuns();
    if (const std::string without = quenor::vault::CreatePortalTableCache(); !without.empty())
      ReportWarningOnConsole(without);
    FData = std::make_unique<TInstallationData>();
    if (const std::string beside = ConfigurationBesideProgram(FStart.Arguments); !beside.empty())
      FData->LoadConfiguration(beside);
    else
      rt::Log("The removal's copy reads no configuration from its folder");
    rt::Log("Processing command line parameters");
    ProcessCommandLine(*FData, FStart.Arguments, FStart.CommandLine);
    if (FStart.Headless && FData->UIType() != TUIType::uiNone)
      throw rt::Exception("No display available; run with -UI:None");
    if (FData->UIType() == TUIType::uiNone) vcl::Application().SetShowMainForm(false);
    auto& engine = FData->InstallManager();
    rt::Log("Extracting installer files");
    engine.ExtractInstallerFiles(FData->SetupFile());
    engine.LoadSchemes();
    if (engine.GetUseExtractedFiles()) engine.PrepareExtractedFilesMode();
    rt::LogFmt("Product: %s", {FData->ProductName()});
    rt::LogFmt("Version: %s", {FData->ProductFullVersion()});
    const auto mode = FData->InstallMode();
    // A person at the window chooses another folder on the destination page, which refuses these.
    if (mode == TInstallMode::imInstall && FData->AutoInstall()) RefuseUnusableTargets(engine);
    if ((mode == TInstallMode::imInstall || mode == TInstallMode::imUpdate) && !engine.IsWindowsVersionSupported())
      throw rt::Exception("This Windows version not supported.");
    if (mode == TInstallMode::imInstall) SettleInstallTarget();
    InitializeUI();
    RequireProductsBuild();

    auto mutex = CreateSingleInstanceGuard(FData->ProductName());
    if (mutex->Wait(1000) != win::WAIT_OBJECT_0)
      throw rt::Exception(rt::Format("Another copy of %s installation is running.", {FData->ProductName()}));
    FMutex = std::move(mutex);
    // Until now another installer of the product may have run: what it installed, changed or removed is
    // what this run works on, never a stranger's files in the way.
    if (FData->InstallMode() == TInstallMode::imInstall) SettleInstallTarget();
    else if (FData->FindInstallationAgain()) engine.LoadSchemes();
    RequireProductsBuild();

    if (FData->InstallMode() == TInstallMode::imUninstall && IsRunningFromInstallation()) {
      FMutex->Release();
      FMutex.reset();
      // Whoever started the removal is told why along with it.
      if (std::string why; !StartUninstallerCopy(why))
        throw rt::Exception(why.empty() ? "Cannot start uninstaller." : "Cannot start uninstaller. " + why);
      FData->SetExitCode(0);
      HideAndTerminate();
      return;
    }
    if (FData->InstallMode() == TInstallMode::imInstall) {
      if (FData->InstallAll()) {
        engine.SelectAllFeatures();
      } else if (FData->InstallConfig().Loaded()) {
        const auto& names = FData->FeaturesToSelect();
        engine.SelectFeatures(std::vector<std::string>(names.begin(), names.end()));
      }
      // What the chosen features write is what the folders' disks must have room for.
      if (FData->InstallAll() || FData->InstallConfig().Loaded()) engine.PreparePackages(true);
    }
    engine.LoadInstallations();
    UpdateControls();
    FStatusUpdater = std::make_unique<vcl::TTimer>();
    FStatusUpdater->SetInterval(300);
    FStatusUpdater->SetOnTimer([this](vcl::TObject*) {
      rt::FaultPoint("wizard-status");
      UpdateControls();
    });
    FStatusUpdater->SetEnabled(true);
    rt::Log("Starting wizard");
    FPage = nullptr;
    SwitchPage(CreateWizardPage("TWizardPageMain", FData.get()));
    app::EventLoop::Queue([this] { StartWizard(); }, this);
  } catch (const std::exception& e) {
    rt::LogException("TInstallerForm.FormCreate", rt::kLogLevelError);
    ShowErrorAndTerminate(e.what(), dynamic_cast<const EConfigurationUnreadable*>(&e) != nullptr);
  }
}

void TInstallerForm::SettleInstallTarget() {
  auto& engine = FData->InstallManager();
  const std::string programs = engine.GetTargetLocations(engine::TFileBase::Programs);
  // What a killed run left there is finished or undone first. A setup started again over the build it
  // installed works on that build, with a window as without one, never on its files as a stranger's.
  const auto found = FData->InstalledBuildIn(programs);
  if (!found) return;
  if (!win::SameText(found->DisplayName, FData->ProductName())) {
    if (FData->AutoInstall())
      throw rt::Exception(rt::Format("Cannot update %s installation.", {found->DisplayName}));
    // A person chooses another folder on the destination page, which names the build in this one.
    return;
  }
  // A later build is never replaced by an older one unasked: with a window the person may choose it.
  if (FData->AutoInstall() && engine.IsNewerThanThisSetup(*found))
    throw rt::Exception(engine.NewerBuildText(*found) +
                        " It stays installed: an older version replaces it only when chosen in the setup's window.");
  FData->SetInstallation(found.get());
  FData->SetInstallMode(TInstallMode::imUpdate);
  engine.LoadSchemes();
}

void TInstallerForm::RequireProductsBuild() {
  if (FData->Installation() && !win::SameText(FData->Installation()->DisplayName, FData->ProductName()))
    FData->SetInstallation(nullptr);
  if (FData->InstallMode() != TInstallMode::imInstall && !FData->Installation())
    throw rt::Exception(rt::Format("Cannot find %s installation.", {FData->ProductName()}));
}

void TInstallerForm::RefuseUnusableTargets(engine::TProductInstallationManager& Engine) {
  // Nothing is written before the folders from the command line and the configurations are known to work.
  for (auto base : {engine::TFileBase::Programs, engine::TFileBase::Documents})
    if (std::string message = UnusableFolderMessage(Engine.GetTargetLocations(base)); !message.empty())
      throw rt::Exception(message);
}

void TInstallerForm::StartWizard() {
  for (IWizardPage* page = FPage ? FPage->InitialGoForward() : nullptr; page; page = page->InitialGoForward()) {
    SwitchPage(page);
    if (FPage != page) break;
  }
  auto& engine = FData->InstallManager();
  const auto mode = FData->InstallMode();
  if (mode == TInstallMode::imInstall || mode == TInstallMode::imUpdate) {
    engine.SuspendInstallation();
    bool ok = false;
    try {
      ok = engine.CheckPrerequisites();
    } catch (...) {
      engine.ResumeInstallation();
      throw;
    }
    engine.ResumeInstallation();
    if (!ok)
      ShowErrorAndTerminate(
          "Application cannot continue and will terminate. Check installation log file for details.");
  }
  engine.PrepareEULA();
}

void TInstallerForm::LogSystemInformation() {
  try {
    engine::TWindowsSystemInfo info;
    rt::LogFmt("Operating system: %s", {info.WindowsPlatformAndVersion()});
    rt::LogFmt("CPU architecture: %s", {info.ProcessorArchitectureName()});
    rt::LogFmt("CPU count: %d", {static_cast<std::int64_t>(info.NumberOfProcessors())});
    rt::LogFmt("Physical memory total: %s", {SizeWithBytes(engine::TWindowsSystemInfo::TotalPhysicalMemory())});
    rt::LogFmt("Physical memory available: %s", {SizeWithBytes(engine::TWindowsSystemInfo::AvailablePhysicalMemory())});
    rt::LogFmt("Virtual memory total: %s", {SizeWithBytes(engine::TWindowsSystemInfo::TotalVirtualMemory())});
    rt::LogFmt("Virtual memory available: %s", {SizeWithBytes(engine::TWindowsSystemInfo::AvailableVirtualMemory())});
  } catch (const std::exception&) {
    rt::LogException("TInstallerForm.LogSystemInformation", rt::kLogLevelError);
  }
}

void TInstallerForm::InitializeUI() {
  rt::Log("Initializing user interface");
  auto& c = *FControls;
  TControlThemeManager::Initialize(rt::Path::Combine(FData->InstallManager().FilesFolder(), "Theme"));
  TControlThemeManager::InitializeContainer(*this);
  // The folder picker of the destination page and the other library dialogs look like the wizard's own.
  xp::DialogShowModalRoutine = [this](vcl::TCustomForm& dialog) {
    vcl::TCustomForm* over = dialog.PopupParent() ? dialog.PopupParent() : this;
    return static_cast<vcl::TModalResult>(TControlThemeManager::ShowLibraryDialogWithDimOut(dialog, over));
  };
  const auto mode = FData->InstallMode();
  const bool navigator = TControlThemeManager::Options().ShowPageNavigator &&
                         (mode == TInstallMode::imInstall || mode == TInstallMode::imUpdate) &&
                         FData->UIType() == TUIType::uiFull;
  if (navigator) {
    TControlThemeManager::InitPageNavigator(*c.Panel_PageNavigator);
    c.Panel_PageNavigator->OnPaint = [this](vcl::TObject*) {
      // Nothing to mark before the first page is current.
      if (FPage) PaintPageNavigator(*FControls->Panel_PageNavigator, FData->PageNavigator(), FPage->PageIndex());
    };
  }
  c.Panel_PageNavigator->SetVisible(navigator);
  TControlThemeManager::LoadLayout(*this, "Form_InstallManager");
  if (FData->UIType() != TUIType::uiFull) {
    c.Image_Background->SetVisible(false);
    c.Label_BuildNumber->SetVisible(false);
    const int d = c.Panel_FrameHolder->Margins().Left() - c.Panel_FrameHolder->Margins().Right();
    c.Panel_FrameHolder->Margins().SetLeft(c.Panel_FrameHolder->Margins().Left() - d);
    c.Panel_Buttons->Margins().SetLeft(c.Panel_Buttons->Margins().Left() - d);
    SetClientWidth(ClientWidth() - d);
    if (!c.Panel_Buttons->Visible())
      SetClientHeight(ClientHeight() - c.Panel_Buttons->Height() - c.Panel_Buttons->Margins().Top() -
                      c.Panel_Buttons->Margins().Bottom());
  } else {
    c.Image_Background->SetAlign(vcl::alClient);
    c.Image_Background->SetStretch(true);
    if (auto* theme = TControlThemeManager::Theme()) c.Image_Background->Picture().Assign(theme->Form().Background());
    c.Image_Background->SendToBack();
    c.Label_BuildNumber->SetCaption(
        rt::Format("%s (Build %d)", {FData->ProductVersion(), static_cast<std::int64_t>(FData->ProductBuild())}));
  }
  if (const int own = vcl::Screen().PrimaryMonitor().PixelsPerInch; own > vcl::Screen().PixelsPerInch())
    rt::LogFmt("The screen's %d pixels per inch are too many for the window to fit; it is laid out at %d",
               {static_cast<std::int64_t>(own), static_cast<std::int64_t>(vcl::Screen().PixelsPerInch())});
  ScaleToScreenDPI(*this);
  // The status line waits without a parent until a page shows it, out of reach of the window's scaling.
  if (!c.Label_InstallError->Parent()) ScaleControlBounds(*c.Label_InstallError, vcl::Screen().PixelsPerInch(), 96);
  FWarningIcon = LoadPngResource("WARNING_ICON");
  FDownloaderIcon = LoadPngResource("DOWNLOADER_SMALL");
  // The resources are drawn for the density already.
  c.Label_InstallError->SetScaleGlyph(false);
  SetApplicationTitle();
  FUIInitialized = true;
}

void TInstallerForm::SetApplicationTitle() {
  std::string title = FData->ProductName();
  const int major = FData->InstallManager().GetSchemaAnyNotEmpty().Settings().GetProductVersionMajor();
  if (major > 1) title = rt::Format("%s %u", {title, static_cast<std::int64_t>(major)});
  vcl::Application().SetTitle(rt::Format("%s Installer", {title}));
  SetCaption(vcl::Application().Title());
}

bool TInstallerForm::IsRunningFromInstallation() {
  const auto* installation = FData->Installation();
  if (!installation) return false;
  // The setup file may be named by its host path.
  const std::string program = win::ToWindowsPath(win::ToHostPath(FData->SetupFile()));
  return win::StartsText(rt::IncludeTrailingPathDelimiter(installation->ProgramsInstallPath), program);
}

void TInstallerForm::ShowErrorAndTerminate(std::string_view Message, bool NoWindow) {
  if (FData && FData->UIType() == TUIType::uiNone) {
    FData->UnattendedFailure().Note(Message);
  } else if (NoWindow) {
    ReportErrorOnConsole(Message);
  } else if (FUIInitialized) {
    PageDialogs().Warning(this, Message, false);
  } else {
    ReportStartupError(Message, FStart.ErrorsToConsole, "Warning", vcl::MB_ICONWARNING);
  }
  HideAndTerminate();
}

void TInstallerForm::HideAndTerminate() {
  vcl::Application().SetShowMainForm(false);
  vcl::Application().Terminate();
}

void TInstallerForm::Next() {
  rt::FaultPoint("wizard-next");
  if (FPage && FPage->CanGoForward()) SwitchPage(FPage->GoForward());
}

void TInstallerForm::Back() {
  if (FPage && FPage->CanGoBack()) SwitchPage(FPage->GoBack());
}

void TInstallerForm::Terminate() { vcl::Application().Terminate(); }

void TInstallerForm::ApplicationException(const std::exception& Error) {
  // Called while the application's handler holds the exception.
  const std::exception_ptr error = std::current_exception();
  const bool unattended = FData && FData->UIType() == TUIType::uiNone;
  if (unattended) {
    // The end of the run tells it, unless an earlier failure led here.
    rt::LogException("TInstallerForm.ApplicationException");
    FData->UnattendedFailure().Note(Error.what());
  } else {
    rt::LogFmt("ERROR: %s", {Error.what()});
  }
  if (!FData || unattended) {
    // Nobody could answer or go on from the page: the run ends with its exit code.
    rt::FirstChanceException(error);
    Terminate();
    return;
  }
  rt::HandleApplicationException(error);
}

void TInstallerForm::SwitchPage(IWizardPage* NewPage) {
  if (NewPage == FPage) return;
  const bool none = FData->UIType() == TUIType::uiNone;
  if (FPage && !FPage->Leave(NewPage)) {
    if (none) Terminate();
    return;
  }
  if (NewPage) {
    NewPage->CreateControls(this, FControls->Panel_FrameHolder);
    if (!NewPage->Enter(FPage)) {
      NewPage->ReleaseControls();
      if (none) Terminate();
      return;
    }
  }
  FPage = NewPage;
  if (FControls->Panel_PageNavigator->Visible()) FControls->Panel_PageNavigator->Invalidate();
  // The status timer would catch up only at its next tick, showing the new page with the old page's choices.
  UpdateControls();
}

bool TInstallerForm::CloseQuery() {
  if (!FPage) return true;
  const bool allowed = FPage->CanFinish() || (FPage->CanCancel() && FPage->Cancel());
  if (allowed) FPage->Leave(nullptr);
  return allowed;
}

void TInstallerForm::UpdateControls() {
  if (FWindowLost && !vcl::Application().Terminated()) app::EventLoop::Queue([this] { CloseLostWindow(); }, this);
  auto& c = *FControls;
  if (!FPage) {
    c.Button_Settings->SetVisible(false);
    for (auto* button : {c.Button_Back, c.Button_Next, c.Button_Cancel, c.Button_Finish}) button->SetEnabled(false);
    c.Label_InstallError->SetParent(nullptr);
    c.Label_InstallError->SetVisible(false);
    c.StatusLineStop->Follow();
    return;
  }
  const auto options = TControlThemeManager::Options();
  const bool centerFinish = FPage->CanFinish() && options.CenterFinishButton;
  const bool showRun = FPage->CanRun() && options.ShowRunButton;
  c.Button_Settings->SetVisible(FPage->HasSettings() && !centerFinish);
  c.Button_Settings->SetCaption(FPage->GetSettingsCaption());
  c.Button_Back->SetVisible(!centerFinish);
  c.Button_Back->SetEnabled(FPage->CanGoBack());
  c.Button_Back->SetCaption(FPage->GetBackCaption());
  c.Button_Next->SetVisible(!centerFinish);
  EnableNext(FPage->CanGoForward());
  c.Button_Next->SetCaption(FPage->GetNextCaption());
  c.Button_Cancel->SetVisible(!FPage->CanFinish());
  c.Button_Cancel->SetEnabled(FPage->CanCancel());
  c.Button_Cancel->SetCaption(FPage->GetCancelCaption());
  c.Button_Run->SetVisible(showRun);
  c.Button_Run->SetEnabled(FPage->CanRun());
  c.Button_Run->SetCaption(FPage->GetRunCaption());
  c.Button_Finish->SetVisible(FPage->CanFinish());
  c.Button_Finish->SetEnabled(FPage->CanFinish());
  c.Button_Finish->SetCaption(FPage->GetFinishCaption());
  c.Button_Finish->SetLeft(10000);
  if (centerFinish) {
    int d = c.Panel_Buttons->Width() - c.Button_Finish->Width();
    if (showRun)
      d -= c.Button_Run->Width() + c.Button_Run->Margins().Right() + c.Button_Finish->Margins().Left();
    c.Button_Finish->Margins().SetRight(d / 2);
  }
  for (auto* button : {c.Button_Settings, c.Button_Back, c.Button_Next, c.Button_Cancel, c.Button_Run, c.Button_Finish})
    TControlThemeManager::InitButtonText(*button);
  UpdateStatusLabel();
}

void TInstallerForm::EnableNext(bool Enabled) {
  vcl::TWinControl& next = *FControls->Button_Next;
  // A disabled button gives up the keys, and a run that starts on a refused page never gave them to anyone:
  // when Next comes back on its own on the same page (its folders cleared meanwhile) it takes them, and
  // shows its focus frame, unless another control took them since.
  const bool comesBack = Enabled && !next.Enabled() && FNextDisabledOn == FPage;
  next.SetEnabled(Enabled);
  FNextDisabledOn = Enabled ? nullptr : FPage;
  if (comesBack && !ActiveControl() && next.CanFocus()) SetActiveControl(&next);
}

void TInstallerForm::WndProc(vcl::TMessage& Message) {
  if (Message.Msg == vcl::WM_USER) {
    FControls->Label_InstallError->SetParent(nullptr);
    FControls->Label_InstallError->SetVisible(false);
    FControls->StatusLineStop->Follow();
    return;
  }
  if (Message.Msg == vcl::WM_ENDSESSION) {
    if (Message.WParam) WindowLost();
    return;
  }
  if (Message.Msg == vcl::WM_NCHITTEST) {
    Message.Result = vcl::HTCAPTION;
    return;
  }
  vcl::TForm::WndProc(Message);
}

bool TInstallerForm::ShouldLaunchApplication() const {
  return !FLaunchDone && (FData->LaunchAppUponFinish() || FData->AutoInstall()) &&
         FData->UIType() != TUIType::uiNone && !FData->InstallConfig().Loaded();
}

bool TInstallerForm::LaunchApplication(std::string_view Context, std::string& Error) {
  FLaunchDone = true;
  try {
    FData->InstallManager().LaunchInstalledApplication();
    return true;
  } catch (const std::exception& e) {
    rt::LogException(Context, rt::kLogLevelError);
    Error = e.what();
    return false;
  }
}

void TInstallerForm::DoClose(vcl::TCloseAction& Action) {
  vcl::TForm::DoClose(Action);
  // An unattended run ends without a window to answer on; its start stays with the window's destruction.
  if (Action == vcl::caNone || !FData || FData->AutoInstall() || !ShouldLaunchApplication()) return;
  if (std::string error; !LaunchApplication("TInstallerForm.DoClose", error))
    PageDialogs().Warning(this, rt::Format("%s could not be started.\r\n\r\n%s", {FData->ProductName(), error}),
                          false);
}

void TInstallerForm::WindowLost() {
  if (FWindowLost) return;
  FWindowLost = true;
  rt::Log("The installer window was closed by the system");
  // Hidden, the window makes the message boxes answer by themselves, as in an unattended run.
  SetVisible(false);
  for (int i = 0; i < vcl::Screen().FormCount(); ++i)
    if (auto* form = vcl::Screen().Forms(i); form->FormState().Contains(vcl::fsModal))
      form->SetModalResult(vcl::mrCancel);
  // Tried from the loop, not from inside the question that may be open; the status timer tries again while
  // the page cannot close yet (a removal under way).
  app::EventLoop::Queue([this] { CloseLostWindow(); }, this);
}

void TInstallerForm::CloseLostWindow() {
  if (FClosingLostWindow) return;
  FClosingLostWindow = true;
  try {
    Close();
  } catch (...) {
    FClosingLostWindow = false;
    throw;
  }
  FClosingLostWindow = false;
}

void TInstallerForm::UpdateStatusLabel() {
  auto& label = *FControls->Label_InstallError;
  std::string status;
  TStatusLink link;
  FPage->GetStatus(status, link);
  label.SetCaption(std::string(win::Trim(status)));
  label.OnClick = link;
  label.SetCursor(link ? vcl::crHandPoint : vcl::crDefault);
  label.SetLayout(link ? vcl::tlBottom : vcl::tlCenter);
  // Before the user interface is set up there are no glyphs yet.
  const vcl::TPicture* glyph = link ? FDownloaderIcon.get() : FWarningIcon.get();
  if (glyph && glyph != FStatusGlyph) {
    label.SetGlyph(*glyph);
    FStatusGlyph = glyph;
  }
  label.SetTop(1000);
  label.SetParent(FPage->StatusControlParent());
  // A text higher than the room ends its last line there in an ellipsis and shows whole in a hint.
  if (label.Parent()) label.Constraints().SetMaxHeight(StatusLineRoom(label));
  label.SetVisible(!label.Caption().empty() && label.Parent());
  FControls->StatusLineStop->Follow();
}

void TInstallerForm::FormDestroy() {
  if (FDestroyed) return;
  FDestroyed = true;
  xp::DialogShowModalRoutine = nullptr;
  if (!FData) {
    rt::Log("================= Installer finished =================");
    return;
  }
  // The work is done: a product that does not start must not skip the exit code and the clean-up below.
  if (std::string error; ShouldLaunchApplication()) LaunchApplication("TInstallerForm.FormDestroy", error);
  const bool autoInstall = FData->AutoInstall();
  const bool selfRemove = FData->SelfRemove();
  const std::string program = FData->SetupFile();
  rt::LogFmt("SelfRemove: %s", {selfRemove ? "True" : "False"});
  const bool needReboot = FData->InstallManager().NeedReboot();
  rt::LogFmt("NeedReboot: %s", {needReboot ? "True" : "False"});
  FProcessExitCode = FData->ExitCode();
  if (FProcessExitCode == TInstallationData::kExitFilesNotChecked && FData->UIType() == TUIType::uiNone)
    ReportWarningOnConsole(FilesNotCheckedText(FData->InstallManager().FilesNotChecked(),
                                               FData->ProductName() + " " + FData->ProductFullVersion()));
  // Whatever road the failure took, whoever started the run without a window is told why, once.
  else if (FProcessExitCode != 0 && FData->UIType() == TUIType::uiNone) {
    auto& failure = FData->UnattendedFailure();
    // A road that named no reason still tells something: the error a step of the extension showed, else the
    // run's failure; it runs past the start, so the product is known.
    if (failure.Reason().empty()) failure.Note(FData->InstallManager().ExtensionError());
    if (failure.Reason().empty()) failure.Note(FData->FailedRunText());
    failure.Add(FData->InstallManager().RecordNotTakenBack());
    failure.Tell();
  }
  if (FProcessExitCode == 0 && FData->UIType() == TUIType::uiNone && FData->InstallMode() == TInstallMode::imUninstall)
    TellFoldersLeftOutside(FData->InstallManager());
  rt::LogFmt("Exit code: %d", {FProcessExitCode});
  FStatusUpdater.reset();
  FStatusGlyph = nullptr;
  FDownloaderIcon.reset();
  FWarningIcon.reset();
  FPage = nullptr;
  FData.reset();
  // The pages go after the engine, which may still call the last one.
  FPages.reset();
  if (FMutex) {
    FMutex->Release();
    FMutex.reset();
  }
  rt::Log("================= Installer finished =================");
  if (selfRemove) StartSelfRemoval(program);
  // A window the system took away has nobody left to have answered the restart question.
  if (needReboot && !autoInstall && !FWindowLost) {
    rt::Log("Reboot requested");
    RebootComputer();
  }
}

}  // namespace quenor::wizard
