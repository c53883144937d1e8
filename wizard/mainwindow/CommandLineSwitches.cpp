#include "wizard/mainwindow/CommandLineSwitches.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "platform/core/files/WinPath.h"
#include "platform/core/process/CommandLine.h"
#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/DisplayPath.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/ProductLayout.h"
#include "runtime/text/CommandLineSwitches.h"
#include "runtime/text/Format.h"
#include "wizard/entry/ProgramEntry.h"
#include "wizard/utils/InstallerUtils.h"

namespace quenor::wizard {

namespace {

bool Valued(const std::string& argument, std::string_view name, std::string& value) {
  if (argument.size() < name.size() || !win::StartsText(name, argument)) return false;
  value = argument.substr(name.size());
  return true;
}

std::uint32_t ProcessIdValue(const std::string& text) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// The setup's path as the system names a running program: whole, so the package folder beside it is still
// found once the run's current folder is another.
std::string WholeSetupPath(const std::string& value) {
  if (value.empty() || win::IsWindowsAbsolutePath(value)) return value;
  const std::filesystem::path host = win::ToHostPath(value);
  return host.is_absolute() ? value : win::ToWindowsPath(std::filesystem::absolute(host).lexically_normal());
}

// The valued switches whose values are no secret: the log keeps them whole, so that a run can be followed.
constexpr std::string_view kHarmlessValued[] = {"-Config:",   "-UniqueID:", "-DebugSetup:", "-Schema:",
                                               "-UI:",       "-ProcessID:", "-Programs:",  "-Documents:",
                                               "-Extracted:", "-User:"};

bool IsPlainSwitch(std::string_view argument) {
  for (std::string_view name : {"-AutoInstall", "-Modify", "-Update", "-Uninstall", "-NoPatch", "-InstallAll",
                                "-SelfRemove", "-NGenDisable", "-NGenWait"})
    if (win::SameText(argument, name)) return true;
  const std::vector<std::string> one{std::string(argument)};
  return IsElevationSwitch(argument) || rt::FindCmdLineSwitch(one, "TestMode") ||
         rt::FindCmdLineSwitch(one, "IgnoreGlobalTestMode");
}

// Where the name of a switch ends and its value begins, however the two are joined ("-Name:value",
// "/Name:value", "-Name=value"); npos for an argument that is a name alone or no switch at all.
std::size_t ValueStart(std::string_view argument) {
  if (!argument.starts_with('-') && !argument.starts_with('/')) return std::string_view::npos;
  const std::size_t separator = argument.find_first_of(":=");
  return separator == std::string_view::npos || separator < 2 ? std::string_view::npos : separator + 1;
}

// Where the log's "***" stands in for the rest of an argument; npos when it keeps the argument whole: a known
// switch with a harmless value and a switch's name alone. Of any other switch the name and separator stay,
// whatever the spelling ("-Pasword:", "/Password:", "-Password="); nothing of an argument that is no switch,
// which may be the value of the one before it ("-Password secret"). A harmless value masked costs nothing; a
// secret shown cannot be taken back.
std::size_t MaskedFrom(std::string_view argument) {
  if (IsPlainSwitch(argument)) return std::string_view::npos;
  for (std::string_view name : kHarmlessValued)
    if (argument.size() >= name.size() && win::StartsText(name, argument)) return std::string_view::npos;
  if (const std::size_t value = ValueStart(argument); value != std::string_view::npos) return value;
  return argument.starts_with('-') || argument.starts_with('/') ? std::string_view::npos : 0;
}

// An argument as a warning names it: as the log keeps it ("-Pasword:***"); one that is no switch at all,
// which may be the value of the one before it, by its place alone.
std::string ShownArgument(std::string_view argument, std::size_t place) {
  const std::size_t masked = MaskedFrom(argument);
  if (masked == 0)
    return rt::Format("number %d (its text left out: it may be a secret)", {static_cast<std::int64_t>(place)});
  if (masked == std::string_view::npos) return "\"" + std::string(argument) + "\"";
  return "\"" + std::string(argument.substr(0, masked)) + "***\"";
}

}  // namespace

std::string MaskCommandLine(std::string_view CommandLine) {
  // Each argument is read as the program reads it, so a value ends where its argument ends however it
  // is quoted; the program name is never a switch.
  const auto arguments = win::LocateCommandLine(CommandLine);
  std::string masked;
  std::size_t copied = 0;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const auto& argument = arguments[i];
    const std::size_t kept = MaskedFrom(argument.value);
    if (kept == std::string_view::npos) continue;
    const bool quoted = CommandLine[argument.begin] == '"';
    masked.append(CommandLine.substr(copied, argument.begin - copied));
    masked += quoted ? "\"" + argument.value.substr(0, kept) + "***\"" : argument.value.substr(0, kept) + "***";
    copied = argument.end;
  }
  masked.append(CommandLine.substr(copied));
  return masked;
}

std::string ConfigurationBesideProgram(const std::vector<std::string>& Arguments) {
  if (std::any_of(Arguments.begin(), Arguments.end(),
                  [](const std::string& Argument) { return win::SameText(Argument, "-SelfRemove"); }))
    return {};
  return rt::ChangeFileExt(rt::GetModulePath(), ".cfg");
}

void ProcessCommandLine(TInstallationData& Data, const std::vector<std::string>& Arguments,
                        std::string_view CommandLine) {
  rt::Log("Command line: " + MaskCommandLine(CommandLine));
  auto& engine = Data.InstallManager();
  for (const auto& argument : Arguments) {
    std::string file;
    if (Valued(argument, "-Config:", file)) {
      // Left out silently, a configuration meant for the run would change nothing while the run goes on.
      if (!Data.LoadConfiguration(file))
        ReportWarningOnConsole(rt::Format("Configuration file not found: %s", {rt::DisplayPath(file)}));
      break;
    }
  }
  std::string uniqueID, programs;
  std::size_t place = 0;
  for (const auto& argument : Arguments) {
    ++place;
    std::string value;
    if (win::SameText(argument, "-AutoInstall")) Data.SetAutoInstall(true);
    else if (win::SameText(argument, "-Modify")) Data.SetInstallMode(TInstallMode::imModify);
    else if (win::SameText(argument, "-Update")) Data.SetInstallMode(TInstallMode::imUpdate);
    else if (win::SameText(argument, "-Uninstall")) Data.SetInstallMode(TInstallMode::imUninstall);
    else if (win::SameText(argument, "-NoPatch")) Data.SetNoPatch(true);
    else if (win::SameText(argument, "-InstallAll")) Data.SetInstallAll(true);
    else if (win::SameText(argument, "-SelfRemove")) Data.SetSelfRemove(true);
    else if (win::SameText(argument, "-NGenDisable")) engine.SetNGenEnabled(false);
    else if (win::SameText(argument, "-NGenWait")) engine.SetWaitForNGenUpdate(true);
    else if (Valued(argument, "-UniqueID:", value)) uniqueID = value;
    else if (Valued(argument, "-SessionID:", value)) {
      Data.SetSessionID(value);
      Data.SetExternalCredentialsDefined(true);
    } else if (Valued(argument, "-DebugSetup:", value)) Data.SetSetupFile(WholeSetupPath(value));
    else if (Valued(argument, "-Schema:", value)) engine.SetSchemaExternal(value);
    else if (Valued(argument, "-UI:", value)) Data.SetUIType(engine::StrToUIType(value));
    else if (Valued(argument, "-ProcessID:", value)) Data.SetQZVProcessID(ProcessIdValue(value));
    else if (Valued(argument, "-Programs:", value)) {
      programs = NormalizePath(value);
      engine.SetTargetLocations(engine::TFileBase::Programs, programs);
    } else if (Valued(argument, "-Documents:", value))
      engine.SetTargetLocations(engine::TFileBase::Documents, NormalizePath(value));
    else if (Valued(argument, "-Extracted:", value)) engine.SetExtractedPath(NormalizePath(value));
    else if (Valued(argument, "-User:", value)) {
      Data.SetUserName(value);
      Data.SetExternalCredentialsDefined(true);
    } else if (Valued(argument, "-Password:", value)) {
      Data.SetPassword(value);
      Data.SetExternalCredentialsDefined(true);
    } else if (!Valued(argument, "-Config:", value) && !IsElevationSwitch(argument) &&
               !rt::FindCmdLineSwitch({argument}, "TestMode") && !rt::FindCmdLineSwitch({argument}, "IgnoreGlobalTestMode")) {
      // Ignored, as ever; but a mistyped "-Uninstall" then installs, so the person is told.
      ReportWarningOnConsole(rt::Format("The argument %s is no switch of the installer and is ignored.",
                                        {ShownArgument(argument, place)}));
    }
  }

  if (engine.CacheFolder().empty()) {
    const std::string cache = rt::Path::Combine(rt::ExtractFilePath(Data.SetupFile()), "Quenor Cache");
    if (engine::TProductInstallationManager::FolderHoldsAnything(cache)) {
      engine.SetCacheFolder(cache);
      engine.SetLocatorType(engine::TLocatorType::Offline);
    }
  }
  if (Data.UIType() == TUIType::uiNone) Data.SetAutoInstall(true);
  // The engine prepares the extracted-files mode once the description is loaded (its default folders
  // come from there).
  if (engine.GetUseExtractedFiles()) Data.SetAutoInstall(true);
  if (Data.InstallMode() == TInstallMode::imInstall) return;
  std::string folder = programs;
  if (folder.empty()) {
    // Two levels up from the installer, which in an installed product lies in "System\Installation".
    const std::string setup = win::ToWindowsPath(win::ToHostPath(Data.SetupFile()));
    folder = rt::ExtractFilePath(rt::ExcludeTrailingPathDelimiter(rt::ExtractFilePath(setup)));
    folder = rt::ExtractFilePath(rt::ExcludeTrailingPathDelimiter(folder));
  }
  if (!Data.FindInstallation(folder, uniqueID)) {
    Data.SetExitCode(2);
    throw EProductNotFound();
  }
}

}  // namespace quenor::wizard
