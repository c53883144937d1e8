// The product's work around installing a build: .NET, the CAD package, shortcuts, document types,
// the preference-location file and folder permissions; and the address of the application registry.
#include "extension/DotNetFrameworkUtils.h"
#include "extension/Manage_FileTypes.h"
#include "extension/Manage_Security.h"
#include "extension/Manage_Shortcuts.h"
#include "extension/QuenorStudioExt.h"
#include "platform/core/files/Files.h"
#include "platform/core/settings/TMemIniFile.h"
#include "platform/core/process/ShellExecute.h"
#include "platform/core/process/Wait.h"
#include "runtime/text/ClassNames.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/diagnostics/StopPoint.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/MachineWall.h"

namespace quenor::extension {

namespace {

constexpr const char* kNetInstaller = "System\\Installation\\ndp48-x86-x64-allos-enu.exe";
constexpr const char* kPreferenceLocationFile = "System\\PrefFolder.ini";
constexpr const char* kPreferenceLocationSection = "Preference Location";

// Runs one set-up attempt; a failure is raised again with the redistributable's line added, the wall's
// refusal still as one.
void WithRedistributable(std::string_view label, std::string_view path, const std::function<void()>& attempt) {
  const auto withLine = [&](const std::exception& error) {
    return rt::Format("%s\r\n\r\n%s: %s", {error.what(), label, path});
  };
  try {
    attempt();
  } catch (const rt::EWallRefusal& refusal) {
    throw rt::EWallRefusal(withLine(refusal));
  } catch (const std::exception& error) {
    throw rt::Exception(withLine(error));
  }
}

// A message's lines as one, for a line of the console.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  std::string line;
  for (char c : text)
    if (c != ' ' || line.empty() || line.back() != ' ') line += c;
  return line;
}

}  // namespace

bool IsSuccessExitCode(std::uint32_t exitCode, bool& restartNeeded) {
  restartNeeded = exitCode == 1641 || exitCode == win::ERROR_SUCCESS_REBOOT_REQUIRED;
  return exitCode == 0 || restartNeeded;
}

const engine::TQuenorProductInstallation& TQuenorStudioExt::Install() const {
  if (!FInstall) throw rt::Exception("Installation not registered.");
  return *FInstall;
}

std::string TQuenorStudioExt::SetupLogBase(std::string_view setupFile) const {
  return rt::GetTempFolder() + rt::ChangeFileExt(rt::ExtractFileName(setupFile), "") + "_" + Install().UniqueID;
}

std::string TQuenorStudioExt::DoGetGlobalServiceURL() { return engine::kGlobalServiceURL; }

bool TQuenorStudioExt::DoAfterInstall() {
  return RunStep("TQuenorStudioExt.AfterInstall", [&] {
    InstallNetFramework();
    InstallTeighaX();
    CreateShortcuts();
    RegisterFileAssociations();
    UpdatePreferencesAndPermissions();
    return true;
  });
}

void TQuenorStudioExt::RetryOrIgnore(std::string_view stage, std::string_view what,
                                     const std::function<void()>& attempt) {
  // One flag serves as "done" and as "ignore all".
  bool done = false;
  // Whether to go on after a failure: true to try again or, with done set, without the step.
  const auto goOn = [&](bool mayRetry) {
    LogLastExceptionError(stage);
    const std::string message = rt::ExceptionMessageOf(std::current_exception());
    if (!QueryRetryOrIgnore(done, message, mayRetry)) return false;
    // Ignored: the run goes on without it, and whoever reads its end learns what it left out.
    if (done) ShowWarning(rt::Format("%s was not installed: %s", {what, OneLine(message)}));
    return true;
  };
  do {
    try {
      attempt();
      return;
    } catch (const rt::EWallRefusal&) {
      // It stands until someone removes the link: offered for ignoring, never tried again.
      if (!goOn(false)) throw;
    } catch (...) {
      if (!goOn(true)) throw;
    }
  } while (!done);
}

void TQuenorStudioExt::InstallNetFramework() {
  UpdateStatus("Installing Microsoft .NET 4.8. Please wait.");
  LogMsg("Installing Microsoft .NET 4.8");
  if (IsNetFramework48Installed()) {
    LogMsg("Microsoft .NET 4.8 already installed, skipping");
    return;
  }
  const std::string setup = rt::Path::Combine(Install().ProgramsInstallPath, kNetInstaller);
  RetryOrIgnore("TQuenorStudioExt.InstallNetFramework", "Microsoft .NET Framework 4.8", [&] {
    WithRedistributable("Framework redistributable", setup, [&] {
      if (!win::FileExists(setup)) throw rt::Exception("Microsoft .NET Framework installation not found.");
      const std::string logBase = SetupLogBase(setup);
      win::DWORD exitCode = 0;
      rt::RunProcess(setup, rt::Format("/norestart /q /log \"%s\"", {logBase}), {}, win::INFINITE, exitCode, true);
      bool restartNeeded = false;
      if (!IsSuccessExitCode(exitCode, restartNeeded)) {
        if (win::FileExists(logBase + ".html")) OpenURL(logBase + ".html");
        throw rt::Exception(rt::Format(
            "Microsoft .NET Framework installation failed with exit code %u. See log file for details.", {exitCode}));
      }
      if (restartNeeded) SetNeedReboot(true);
      LogFmt("Microsoft .NET Framework installed successfully (exit code: %d)", {static_cast<int>(exitCode)});
    });
  });
}

void TQuenorStudioExt::InstallTeighaX() {
  const std::string package = rt::Path::Combine(
      Install().ProgramsInstallPath, "System\\Installation\\",
      Install().IsWin64 ? "TeighaX_Setup_x64_4.0.0.msi" : "TeighaX_Setup_3.9.0.msi");
  if (!win::FileExists(package)) return;
  UpdateStatus("Installing TeighaX. Please wait.");
  LogMsg("Installing TeighaX: " + package);
  RetryOrIgnore("TQuenorStudioExt.InstallTeighaX", "TeighaX", [&] {
    WithRedistributable("Teigha redistributable", package, [&] {
      // By full path: the installer runs elevated, and a program planted on the search path would too.
      const std::string msiexec = rt::Path::Combine(rt::GetSystemFolder(), "msiexec.exe");
      win::DWORD exitCode = 0;
      rt::RunProcess(msiexec,
                     rt::Format("/i \"%s\" /norestart /q /log \"%s\"", {package, SetupLogBase(package)}), {},
                     win::INFINITE, exitCode, true);
      bool restartNeeded = false;
      if (!IsSuccessExitCode(exitCode, restartNeeded))
        throw rt::Exception(rt::Format("TeighaX installation failed with exit code %u.", {exitCode}));
      if (restartNeeded) SetNeedReboot(true);
    });
  });
}

void TQuenorStudioExt::CreateShortcuts() {
  UpdateStatus("Creating Start menu entries");
  LogMsg("Creating Start menu entries");
  CreateStartMenuShortcuts(Install(), FMainExe);
}

void TQuenorStudioExt::RegisterFileAssociations() {
  UpdateStatus("Registering file associations");
  LogMsg("Registering file associations");
  RegisterDocumentFileTypes(Install(), FMainExe);
  RegisterURLProtocols(Install(), rt::Path::Combine(Install().ProgramsInstallPath, FMainExe));
}

void TQuenorStudioExt::UpdatePreferencesAndPermissions() {
  UpdatePreferenceLocation();
  SetPermissions();
}

void TQuenorStudioExt::UpdatePreferenceLocation() {
  UpdateStatus("Updating preferences");
  LogMsg("Updating preferences");
  const auto& install = Install();
  const std::string file = rt::Path::Combine(install.ProgramsInstallPath, kPreferenceLocationFile);
  rt::ForceFolders(rt::ExtractFilePath(file));
  // One rewrite of the whole file, so that the product never finds the section half written.
  win::TMemIniFile ini(file);
  ini.EraseSection(kPreferenceLocationSection);
  auto write = [&](std::string_view key, std::string_view value) { ini.WriteString(kPreferenceLocationSection, key, value); };
  write("DocumentsInstallPath", install.DocumentsInstallPath);
  write("Name", install.ApplicationName);
  write("Version", install.ApplicationVersion);
  write("Application", install.ApplicationSettingsLocation);
  write("Security", install.SecuritySettingsLocation);
  write("Build", install.Version);
  write("FullBuild", install.VersionDisplayString);
  write("UniqueID", install.UniqueID);
  // Always "." as decimal separator: the file must read the same under every locale.
  write("ReleaseDate", rt::FloatToStr(install.ReleaseDate));
  rt::StopPoint("extension-preferences");
  ini.UpdateFile();
}

void TQuenorStudioExt::SetPermissions() {
  if (!IsWindowsXPOrLater() || !IsUserAdmin()) return;
  UpdateStatus("Setting permissions");
  LogMsg("Setting permissions");
  const auto& install = Install();
  SetFolderPermissions(rt::Path::Combine(rt::GetCommonDocumentsFolder(), "Quenor\\"));
  SetFolderPermissions(install.DocumentsInstallPath);
  SetFolderPermissions(rt::Path::Combine(rt::GetCommonAppDataFolder(), install.ApplicationSettingsLocation));
  SetFolderPermissions(rt::Path::Combine(rt::GetCommonAppDataFolder(), install.SecuritySettingsLocation));
}

}  // namespace quenor::extension
