#include "wizard/entry/ProgramEntry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>

#include "controls/basic/dialogs/BasicControlsStartup.h"
#include "controls/containers/ContainersStartup.h"
#include "platform/app/EventLoop.h"
#include "platform/core/files/Files.h"
#include "platform/core/process/CommandLine.h"
#include "platform/core/process/Job.h"
#include "platform/core/process/ShellExecute.h"
#include "platform/core/system/LastError.h"
#include "platform/core/text/Text.h"
#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/forms/MessageBox.h"
#include "platform/vcl/forms/TApplication.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/ProductLayout.h"
#include "runtime/host/MessageBoxes.h"
#include "runtime/forms/SystemHooks.h"
#include "runtime/text/Format.h"
#include "vault/client/OutsideLibraries.h"
#include "vault/client/ReleaseClient.h"
#include "wizard/download/ProxyLoginSetup.h"
#include "wizard/forms/Form_LinkNotOpened.h"
#include "wizard/mainwindow/CommandLineSwitches.h"
#include "wizard/utils/ConsoleError.h"
#include "wizard/entry/FrameworkMessageBox.h"
#include "wizard/mainwindow/InstallerForm.h"
#include "wizard/pages/PageRegistration.h"
#include "wizard/forms/InstallerWizardServices.h"
#include "wizard/utils/ScaleToScreen.h"

namespace quenor::wizard {

namespace {

constexpr std::string_view kBlanks = " \t";

std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(kBlanks) - first + 1));
}

bool HasArgument(const std::vector<std::string>& Arguments, std::string_view Argument) {
  return std::any_of(Arguments.begin(), Arguments.end(), [&](const auto& a) { return win::SameText(a, Argument); });
}

// What the user's environment offers: a desktop session, or a window system they chose for Qt.
bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    if (const char* value = std::getenv(name); value && *value) return true;
  return false;
}

// Whether the installer may yet run without a display: "-UI:None" is the last UI switch, or there is none
// and a configuration file (the "-Config:" one or the ".cfg" beside the program) may choose no UI.
bool MayRunWithoutDisplay(const std::vector<std::string>& Arguments) {
  std::optional<std::string> ui;
  const std::string beside = ConfigurationBesideProgram(Arguments);
  bool configured = !beside.empty() && win::FileExists(beside);
  for (const auto& argument : Arguments) {
    if (win::StartsText("-UI:", argument)) ui = argument.substr(4);
    if (win::StartsText("-Config:", argument)) configured = true;
  }
  return ui ? win::SameText(*ui, "None") : configured;
}

void AssignToKillOnCloseJob() {
  if (win::IsProcessInJob()) return;
  // Never closed: it ends with the launcher, and the elevated copy with it.
  static win::Job job(win::JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | win::JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION);
  job.AssignCurrentProcess();
}

// The copy's whole run, in a fork of the launcher: the installer role on the copy's own arguments.
int RunRole(const std::vector<std::string>& Arguments);

std::uint32_t RunInstallerCopy(const std::vector<std::string>& Arguments) {
  const int code = RunRole({Arguments.begin() + 1, Arguments.end()});
  app::EventLoop::Destroy();
  return static_cast<std::uint32_t>(code);
}

// This host asks no one for elevation, so the copy has the launcher's rights either way. A forked copy
// shares the libraries the launcher has loaded already, which otherwise took the copy's start as long
// again; the program is started anew only when the launcher cannot be forked.
std::unique_ptr<win::Process> StartElevatedCopy(const std::string& FileName, const std::string& Parameters) {
  if (FileName == rt::GetModulePath()) {
    std::vector<std::string> arguments{FileName};
    for (auto& argument : win::SplitArguments(Parameters)) arguments.push_back(std::move(argument));
    if (auto copy = win::Process::StartCopy(arguments, [arguments] { return RunInstallerCopy(arguments); }))
      return copy;
  }
  return win::ShellExecuteEx({.verb = "runas", .file = FileName, .parameters = Parameters});
}

std::uint32_t RunElevatedAndWait(const std::string& FileName, const std::string& Parameters, bool ToConsole) {
  AssignToKillOnCloseJob();
  auto process = StartElevatedCopy(FileName, Parameters);
  if (!process) {
    const auto code = win::GetLastError();
    ReportStartupError(win::SysErrorMessage(code), ToConsole, "Error", vcl::MB_ICONERROR);
    return code;
  }
  process->Wait();
  return process->ExitCode().value_or(1);
}

std::uint32_t RelaunchElevated(const std::vector<std::string>& Arguments, bool ToConsole) {
  return RunElevatedAndWait(rt::GetModulePath(), RelaunchParameters(Arguments), ToConsole);
}

int Launcher(const std::vector<std::string>& Arguments, bool ToConsole) {
  const std::uint32_t code = RelaunchElevated(Arguments, ToConsole);
  if (code <= 255) return static_cast<int>(code);
  std::fprintf(stderr, "Exit code: %u\n", code);
  return 255;
}

// The main window's whole life: its creation, the message loop and its destruction.
int RunInstallerForm(const std::vector<std::string>& Arguments, bool Headless, bool ToConsole) {
  TInstallerWizardServices services;
  engine::SetWizardServices(&services);
  // The services go with this frame, also when the start fails.
  struct TServicesReset {
    ~TServicesReset() { engine::SetWizardServices(nullptr); }
  } reset;
  auto& application = vcl::Application();
  TInstallerStart start{Arguments, win::GetCommandLine(), Headless, ToConsole};
  // Before any window or theme picture is made at the screen's density.
  FitScreenDensity(TInstallerForm::kDesignClientWidth, TInstallerForm::kDesignClientHeight);
  auto& form = application.CreateForm<TInstallerForm>(std::move(start));
  // The window's handling stands in front of the framework's while the window lives.
  const vcl::TExceptionEvent framework = application.OnException;
  application.OnException = [&form](vcl::TObject*, const std::exception& e) { form.ApplicationException(e); };
  services.SetParentWindow(&form);
  form.FormCreate();
  application.Run();
  form.FormDestroy();
  const int code = form.ProcessExitCode();
  services.SetParentWindow(nullptr);
  application.OnException = framework;
  // Before the event loop's timers go at exit.
  form.Free();
  return code;
}

int Installer(const std::vector<std::string>& Arguments, bool Headless, bool ToConsole) {
  // The log comes first, so that whatever ends the start is written there.
  rt::StartLogger(rt::Path::Combine(rt::GetCommonDocumentsFolder(), "Quenor\\Logs"));
  int code = 1;
  try {
    // The framework's units start as they would when linked in, in their order, on the desktop
    // application they hook into: the runtime's hooks (library loads, control insertion, dialogs,
    // exception handling, the forms key), then the controls'.
    vcl::EnsureGuiApplication();
    rt::InitializeRuntimeForms();
    xp::InitializeBasicControls();
    xp::InitializeContainers();
    rt::CreateMessageDialogProc = &ShowFrameworkMessageBox;
    RegisterInstallerPages();
    // The application-registry locator reaches the vault through its client.
    quenor::vault::StartVaultClient();
    // A proxy that asks for a password is answered for the SOAP calls and the downloads alike.
    InstallProxyLogin();
    // A link that finds no browser says so, with the address to copy.
    InstallLinkNotOpened();
    code = RunInstallerForm(Arguments, Headless, ToConsole);
  } catch (const std::exception& e) {
    // Outside the main window's own handling: still an ending with an exit code, never an abort.
    rt::LogException("InstallerMain", rt::kLogLevelError);
    ReportStartupError(e.what(), ToConsole, "Warning", vcl::MB_ICONWARNING);
    rt::LogFmt("Exit code: %d", {code});
  }
  RemoveLinkNotOpened();
  RemoveProxyLogin();
  rt::CreateMessageDialogProc = rt::HeadlessMessageDialog;
  xp::FinalizeBasicControls();
  rt::FinalizeRuntimeForms();
  quenor::vault::RemoveUnusedPortalTableCache();
  rt::StopLogger();
  return code;
}

// The launcher or the installer, as the arguments (without the program name) say.
int RunRole(const std::vector<std::string>& arguments) {
  // Decided from the user's own environment, in each role alike; Qt hears of it from the platform layer,
  // and a copy decides again from the same environment.
  const bool headless = !HasDisplay();
  const bool toConsole = headless || HasArgument(arguments, "-UI:None");
  try {
    if (IsInstallerRole(arguments)) return Installer(arguments, headless, toConsole);
    if (headless && !MayRunWithoutDisplay(arguments)) {
      // A copy could not show its window either: it would only be started to say so.
      ReportStartupError(kNoDisplayMessage, true, "Warning", vcl::MB_ICONWARNING);
      return 1;
    }
    return Launcher(arguments, toConsole);
  } catch (const std::exception& e) {
    // A user who started the program is told why it ended, in either role; an abort tells nobody.
    ReportStartupError(e.what(), toConsole, "Error", vcl::MB_ICONERROR);
    return 1;
  }
}

}  // namespace

std::string SkipProgramName(std::string_view CommandLine) {
  const std::string text = Trim(CommandLine);
  if (text.empty()) return {};
  const std::size_t end = text[0] == '"' ? text.find('"', 1) : text.find(' ');
  if (end == std::string::npos) return {};
  return Trim(std::string_view(text).substr(end + 1));
}

std::vector<std::string> ArgumentsWithoutElevationSwitches(const std::vector<std::string>& Arguments) {
  std::vector<std::string> kept;
  std::copy_if(Arguments.begin(), Arguments.end(), std::back_inserter(kept),
               [](const auto& argument) { return !IsElevationSwitch(argument); });
  return kept;
}

std::string RelaunchParameters(const std::vector<std::string>& Arguments) {
  // Quoted by the rules the copy splits its parameters with, so that a value holding quotes,
  // backslashes or a switch's name reaches it as one argument, byte for byte.
  return "-RunAsInvoker " + win::JoinArguments(ArgumentsWithoutElevationSwitches(Arguments));
}

bool IsElevationSwitch(std::string_view Argument) {
  for (std::string_view sw : {"-RunAsInvoker", "-RunAsAdmin", "/RunAsInvoker", "/RunAsAdmin"})
    if (win::SameText(Argument, sw)) return true;
  return false;
}

bool IsInstallerRole(const std::vector<std::string>& Arguments) {
  return HasArgument(Arguments, "-RunAsInvoker") || HasArgument(Arguments, "/RunAsInvoker");
}

void ReportStartupError(std::string_view Message, bool ToConsole, std::string_view Caption, std::uint32_t Icon) {
  if (!ToConsole) vcl::EnsureGuiApplication();
  // Offscreen nobody could answer a box.
  if (ToConsole || !vcl::HasDisplay()) return ReportErrorOnConsole(Message);
  rt::LogFmt("ERROR: %s", {Message});
  vcl::MessageBox(Message, Caption, vcl::MB_OK | Icon);
}

int InstallerMain(int argc, char** argv) { return RunRole({argv + std::min(argc, 1), argv + argc}); }

}  // namespace quenor::wizard
