// EngineDriver: the program of the demo setup files. Runs the product installation manager without a
// window (UI type None) on its own payload or "-DebugSetup:", with the wizard's switches "-Update",
// "-Modify", "-Uninstall", "-UniqueID:", "-Config:", "-Programs:", "-Documents:", "-Extracted:" and the
// "Quenor Cache" folder rule, and "-UninstallMode:" (Uninstall, RemovePreferences, UninstallCompletely).
// Prints each connector call; exits 0 on success, 1 on failure, 2 when the build to change is not found.
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/schema/InstallationConfig.h"
#include "engine/product/ProductInstallation.h"
#include "platform/app/EventLoop.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/FindFiles.h"
#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/files/ProductLayout.h"
#include "tools/engine-driver/HeadlessWizard.h"

namespace {

using namespace quenor::engine;
using quenor::tools::Print;

// A type of its own lets main tell a missing build (exit code 2) from every other failure (exit
// code 1).
class EProductNotFound : public rt::Exception {
 public:
  EProductNotFound() : rt::Exception("Product not found.") {}
};

struct TCommandLine {
  std::string SetupFile;
  TInstallMode Mode = TInstallMode::imInstall;
  TUninstallMode UninstallMode = TUninstallMode::umUninstall;
  std::string UniqueID, Config, Programs, Documents, Extracted;
};

// The value of a switch that starts the argument (letter case ignored), or nothing.
bool Valued(const std::string& argument, std::string_view name, std::string& value) {
  // On a mismatch value stays untouched, so a default set beforehand, such as the module path in
  // SetupFile, survives the attempts of other arguments.
  if (!win::StartsText(name, argument)) return false;
  value = argument.substr(name.size());
  return true;
}

// Defaults are a plain install from the running program itself. Arguments are taken in order: a
// later mode switch replaces an earlier one, and so does a repeated path or ID, while an argument
// that matches nothing is passed over without an error. The empty branches are deliberate, since
// Valued has already stored the value.
TCommandLine ParseCommandLine(int argc, char** argv) {
  TCommandLine line;
  line.SetupFile = rt::GetModulePath();
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    std::string value;
    if (win::SameText(argument, "-Modify")) line.Mode = TInstallMode::imModify;
    else if (win::SameText(argument, "-Update")) line.Mode = TInstallMode::imUpdate;
    else if (win::SameText(argument, "-Uninstall")) line.Mode = TInstallMode::imUninstall;
    else if (Valued(argument, "-UniqueID:", line.UniqueID)) {
    } else if (Valued(argument, "-DebugSetup:", line.SetupFile)) {
    } else if (Valued(argument, "-Programs:", line.Programs)) {
    } else if (Valued(argument, "-Documents:", line.Documents)) {
    } else if (Valued(argument, "-Extracted:", line.Extracted)) {
    } else if (Valued(argument, "-Config:", value)) {
      // Only the first one counts.
      if (line.Config.empty()) line.Config = value;
    } else if (Valued(argument, "-UninstallMode:", value)) {
      // Unlike an unknown switch, an unknown mode raises, so a misspelt value cannot fall back to
      // the plain uninstall.
      if (win::SameText(value, "Uninstall")) line.UninstallMode = TUninstallMode::umUninstall;
      else if (win::SameText(value, "RemovePreferences")) line.UninstallMode = TUninstallMode::umRemovePreferences;
      else if (win::SameText(value, "UninstallCompletely")) line.UninstallMode = TUninstallMode::umUninstallCompletely;
      else throw rt::Exception("Wrong uninstall mode value: " + value);
    }
  }
  return line;
}

// The build to change: by its unique ID, else the one whose programs folder is given.
std::unique_ptr<TQuenorProductInstallation> FindInstallation(const std::string& folder, std::string uniqueID) {
  // A given ID wins and the folder is then not read. Null means that no ID was found in the folder
  // or that the lookup by ID gave nothing.
  if (uniqueID.empty()) uniqueID = ReadInstallationUniqueID(folder);
  if (uniqueID.empty()) return nullptr;
  return FindInstallationByUniqueID(uniqueID);
}

// Drives one whole run in phases: settings, the build to change, the setup file's own files and
// schemes, checks, download, then the installation. The manager is configured before
// ExtractInstallerFiles and LoadSchemes. Returns 0 or 1 for outcomes the engine reports; a missing
// build or a wrong argument leaves by exception.
int Run(int argc, char** argv) {
  const TCommandLine line = ParseCommandLine(argc, argv);
  quenor::tools::THeadlessWizard wizard;
  SetWizardServices(&wizard);
  auto connector = rt::CreateInterfaced<quenor::tools::THeadlessConnector>();
  TProductInstallationManager manager;
  manager.SetGUIConnector(connector);

  TInstallationConfiguration config;
  if (!line.Config.empty()) config.LoadFromFile(line.Config);
  // The command line beats the configuration file. If both are empty the location is not set at
  // all, and the manager keeps its own.
  std::string programs = line.Programs.empty() ? config.Settings().ProgramsPath() : line.Programs;
  std::string documents = line.Documents.empty() ? config.Settings().DocumentsPath() : line.Documents;
  if (!programs.empty()) manager.SetTargetLocations(TFileBase::Programs, programs);
  if (!documents.empty()) manager.SetTargetLocations(TFileBase::Documents, documents);
  if (!line.Extracted.empty()) manager.SetExtractedPath(line.Extracted);
  manager.SetUninstallMode(line.UninstallMode);

  // A filled cache folder beside the setup file switches the run to offline; otherwise the locator
  // type is left as it was.
  if (const std::string cache = rt::Path::Combine(rt::ExtractFilePath(line.SetupFile), "Quenor Cache");
      TProductInstallationManager::FolderHoldsAnything(cache)) {
    manager.SetCacheFolder(cache);
    manager.SetLocatorType(TLocatorType::Offline);
  }
  if (!line.Extracted.empty()) manager.PrepareExtractedFilesMode();
  manager.SetInstallMode(line.Mode);
  if (line.Mode != TInstallMode::imInstall) {
    const std::string folder =
        programs.empty() ? rt::Path::Combine(rt::ExtractFilePath(line.SetupFile), "..\\..\\") : programs;
    auto found = FindInstallation(folder, line.UniqueID);
    if (!found) throw EProductNotFound();
    manager.SetInstallation(found.get());
  }

  manager.ExtractInstallerFiles(line.SetupFile);
  manager.LoadSchemes();
  if (!manager.IsWindowsVersionSupported()) {
    Print("ShowError: This Windows version is not supported.");
    return 1;
  }
  // Only a fresh install takes its features from the configuration; with an empty list
  // SelectFeatures is not called and the manager's own selection stands.
  if (line.Mode == TInstallMode::imInstall && !config.Features().empty()) {
    std::vector<std::string> names;
    for (const auto& feature : config.Features()) names.push_back(feature->Name());
    manager.SelectFeatures(names);
  }
  manager.LoadInstallations();
  // Modify and uninstall skip this check, as && evaluates CheckPrerequisites only for an install
  // or update.
  if ((line.Mode == TInstallMode::imInstall || line.Mode == TInstallMode::imUpdate) && !manager.CheckPrerequisites()) {
    Print("Prerequisites not met");
    return 1;
  }
  bool ok = true;
  // An uninstall needs neither the licence text nor a download, so it only prepares.
  if (line.Mode != TInstallMode::imUninstall) {
    manager.PrepareEULA();
    manager.PrepareInstallation();
    ok = manager.StartDownload();
    if (ok) {
      // StartDownload returning true is not yet success: the wait comes first, and only then is
      // the failure flag read.
      manager.WaitForDataDownload();
      ok = !manager.DataDownloadFailed();
    }
  } else {
    manager.PrepareInstallation();
  }
  // A failed download leaves ok false and nothing is installed. With "-Extracted:" the files are
  // unpacked to that folder in place of an installation.
  if (ok) ok = line.Extracted.empty() ? manager.StartInstall() : manager.ExtractFiles(line.Extracted, line.UniqueID);
  Print(ok ? "Succeeded" : "Failed");
  SetWizardServices(nullptr);
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  app::EventLoop::Create();
  rt::StartLogger(rt::Path::Combine(rt::GetCommonDocumentsFolder(), "Quenor\\Logs"));
  int code = 1;
  // Handlers are tried in order, so the one for the missing build stands before the general one.
  // Both print while the logger still runs, which puts the error in the log too.
  try {
    code = Run(argc, argv);
  } catch (const EProductNotFound& e) {
    Print(std::string("ShowError: ") + e.what());
    code = 2;
  } catch (const std::exception& e) {
    Print(std::string("ShowError: ") + e.what());
    code = 1;
  }
  rt::StopLogger();
  return code;
}
