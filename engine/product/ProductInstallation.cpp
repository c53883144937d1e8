#include "engine/product/ProductInstallation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/locators/AppRegistryFileLocator.h"
#include "engine/archives/Archive7zip.h"
#include "engine/schema/InstallationFeature.h"
#include "runtime/files/MachineWall.h"
#include "engine/shared/StartMenuFolder.h"
#include "engine/installation/RunJournal.h"
#include "engine/installation/WizardServices.h"
#include "engine/product/HeldNames.h"
#include "engine/product/InstallerExtensionWrapper.h"
#include "engine/product/RecordPlaces.h"
#include "engine/shared/InfoUtils.h"
#include "engine/shared/InstallerHelpers.h"
#include "platform/core/system/DynamicLibrary.h"
#include "platform/core/files/MachineRoot.h"
#include "platform/core/files/FileHandle.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/FindFiles.h"
#include "platform/core/files/RunFolder.h"
#include "platform/core/files/WinPath.h"
#include "platform/core/process/ProgramCopy.h"
#include "platform/core/settings/TRegistry.h"
#include "platform/core/settings/TRegistryIniFile.h"
#include "platform/core/text/TStringList.h"
#include "platform/core/text/Text.h"
#include "runtime/files/DisplayPath.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/PathContainment.h"
#include "runtime/diagnostics/LogFileName.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/diagnostics/StopPoint.h"
#include "runtime/files/ProductLayout.h"
#include "runtime/host/RegistryUtils.h"
#include "runtime/text/Format.h"

namespace quenor::engine {

namespace {

constexpr const char* kStateTexts[] = {"Not Installed", "Broken", "Installed"};
constexpr const char* kIncompatible = " - incompatible, skipping";

// The build a run was started on is worked on whatever its version (a setup updates the build in its folder,
// even a later one): what is said of it is what the run does with it, never that it is left alone.
std::string WhatTheRunDoesWith(const TQuenorProductInstallation& Build, TInstallMode Mode, const std::string& Version) {
  switch (Mode) {
    case TInstallMode::imUninstall: return " - this run removes it";
    case TInstallMode::imModify: return " - this run modifies it";
    case TInstallMode::imUpdate:
      if (Build.FirstInstallPending) return " - its first installation was stopped; this run completes it";
      if (CompareVersions(Build.VersionDisplayString, Version) == 0)
        return " - already this version; this run updates it in place";
      if (VersionGreater(Build.VersionDisplayString, Version))
        return " - newer than this setup; only an update chosen puts version " + Version + " in its place";
      return " - this run puts version " + Version + " in its place";
    default: return kIncompatible;
  }
}

}  // namespace

bool TProductInstallationManager::FolderHoldsAnything(std::string_view folder) {
  if (!win::DirectoryExists(folder)) return false;
  win::FindData data;
  auto handle = win::FindFirstFile(rt::Path::Combine(folder, "*"), data);
  if (!handle) return false;
  do {
    if (data.fileName != "." && data.fileName != "..") return true;
  } while (win::FindNextFile(*handle, data));
  return false;
}

TProductInstallationManager::TProductInstallationManager() {
  FInstaller = rt::CreateInterfaced<TInstaller>();
  FInstaller->SetOnUpdateStatus([this](std::string_view S, std::string_view Sub) { ForwardStatus(S, Sub); });
  SetInstallMode(TInstallMode::imInstall);
}

TProductInstallationManager::~TProductInstallationManager() {
  // Nothing may still write into the payload folder once it is deleted below.
  StopHelpIDDownload();
  StopWorkers();
  UnloadXDelta();
  FInstallerExt.reset();
  FInstallation.reset();
  FOldInstallation.reset();
  FInstallations.Clear();
  if (!FFilesFolder.empty()) win::RemoveRunFolder(FFilesFolder, FFilesFolderHold, [] { rt::StopPoint("payload-folder-emptied"); });
}

void TProductInstallationManager::ForwardStatus(std::string_view Status, std::string_view SubStatus) {
  if (auto connector = GUIConnector()) connector->UpdateInstallStatus(Status, SubStatus);
}

void TProductInstallationManager::Status(std::string_view Text) { ForwardStatus(Text, ""); }

bool TProductInstallationManager::ReinstallExistingExtensions() {
  return FInstallMode == TInstallMode::imInstall || FInstallMode == TInstallMode::imUpdate;
}

bool TProductInstallationManager::MendsInstalledFiles() {
  return FInstallMode == TInstallMode::imUpdate && SchemaOld().Loaded() && SchemaNew().Loaded() &&
         CompareVersions(SchemaOld().Settings().GetProductFullVersion(),
                         SchemaNew().Settings().GetProductFullVersion()) == 0;
}

namespace {

std::int64_t SizeOfFile(const std::string& File) {
  win::FileAttributeData data;
  return win::GetFileAttributesEx(File, data) && !(data.attributes & win::FILE_ATTRIBUTE_DIRECTORY)
             ? static_cast<std::int64_t>(data.size)
             : 0;
}

}  // namespace

std::int64_t TProductInstallationManager::SetupFilesSize() {
  if (FInstallMode == TInstallMode::imUninstall || FFilesFolder.empty()) return 0;
  std::int64_t bytes = static_cast<std::int64_t>(FNewDescription.size());
  if (FInstallMode == TInstallMode::imModify) return bytes;
  bytes += SizeOfFile(rt::Path::Combine(FFilesFolder, "QuenorInstaller.exe"));
  ForEachSetupFileOfPayload([&](const std::string& Source, const std::string&) { bytes += SizeOfFile(Source); });
  return bytes;
}

std::int64_t TProductInstallationManager::SetupFilesRoom() {
  std::int64_t bytes = SetupFilesSize();
  if (bytes == 0 || FInstallMode == TInstallMode::imModify) return bytes;
  win::DiskSpace payload, programs;
  if (win::GetDiskFreeSpaceEx(FFilesFolder, payload) &&
      win::GetDiskFreeSpaceEx(GetTargetLocations(TFileBase::Programs), programs) && payload.volume == programs.volume)
    bytes -= SizeOfFile(rt::Path::Combine(FFilesFolder, "QuenorInstaller.exe"));
  return bytes;
}

// --- Payload and extension ---

void TProductInstallationManager::RefuseRunFoldersOutsideTheMachine() {
  std::string refusals;
  const auto refuse = [&refusals](const std::string& place, std::string_view purpose) {
    const std::string refusal = rt::LeadsOutRefusal(place, purpose);
    if (!refusal.empty()) refusals += (refusals.empty() ? "" : "\r\n") + refusal;
    return !refusal.empty();
  };
  // The machine's own state (the registry store, the locks that stand for sharing modes and mutexes):
  // every file call takes a lock there.
  refuse(win::MachineRoot::StateFolder().string(), rt::kKeepTheMachineStateIn);
  refuse(rt::GetTempFolder(), rt::kUseTheTemporaryFolder);
  // The log's folder, else the log itself: a link at its name. The refusal says it: the logger need not.
  if (const std::string log = rt::LogFileName();
      !log.empty() && (refuse(rt::ExtractFilePath(log), rt::kWriteTheLogIn) || refuse(log, rt::kWriteTheLog)))
    rt::LogPlaceRefused();
  if (!refusals.empty()) throw rt::Exception(refusals);
}

void TProductInstallationManager::RemoveFoldersOfStoppedRuns() {
  const std::string temp = rt::GetTempFolder();
  if (!rt::MayEnter(temp)) return;
  for (const std::string& left : win::RemoveAbandonedRunFolders(temp))
    rt::Log("Removed temporary folder " + left + ", left by a run that was stopped");
  for (const std::filesystem::path& left : TRunJournal::RemoveAbandonedEmpty())
    rt::Log("Removed the empty journal " + TRunJournal::NameOf(left) + ", left by a run that was stopped");
}

namespace {

// A payload's file that the run starts or loads: a library at its top (an extension candidate, the delta
// library), the uninstaller and the native-image tools.
bool IsStartedOrLoaded(std::string_view Relative) {
  if (Relative.find('\\') != std::string_view::npos) return false;
  for (const char* mask : TProductInstallationManager::kExtensionLibraryMasks)
    if (win::EndsText(std::string_view(mask).substr(1), Relative)) return true;
  for (const char* program : {TProductInstallationManager::kUninstallerFile, "q7info.exe", "Plimsar.exe"})
    if (win::SameText(Relative, program)) return true;
  return false;
}

}  // namespace

void TProductInstallationManager::ExtractInstallerFiles(std::string_view SetupFile) {
  const std::string tempFile = rt::NewTempFileName();
  const std::string folder = rt::ChangeFileExt(tempFile, ".ai");
  struct TempFileRemover {
    const std::string& file;
    ~TempFileRemover() {
      try {
        rt::DeleteFileIfExists(file);
      } catch (...) {
      }
    }
  } remover{tempFile};
  // Libraries are loaded from here, so nobody else may write into it.
  FFilesFolderHold = win::CreateRunFolder(folder);
  if (!FFilesFolderHold) rt::RaiseRunFolderError(folder);
  // The program that runs reads the payload it carries from its own image, whatever stands at its name by now.
  const bool running = win::SameText(SetupFile, rt::GetModulePath());
  const std::string source = running ? win::RunningProgramPath() : std::string(SetupFile);
  if (!running && !win::FileExists(SetupFile)) throw rt::Exception("Cannot find setup file " + std::string(SetupFile));
  FWrittenByRun.clear();
  FNewDescription.clear();
  FNewDescriptionWritten = false;
  TSzArchive archive;
  // What the run will start, load or read back from the payload is held by its bytes, as the payload has them:
  // a sealed copy in memory that nobody can write into or cut, whatever is written at the file or put at its
  // name since. The uninstaller, which this run only places, is held as the file written.
  archive.KeepsSealed = [](const std::string& Relative) {
    return win::SameText(Relative, kDescriptionFile) ||
           (IsStartedOrLoaded(Relative) && !win::SameText(Relative, kUninstallerFile));
  };
  archive.OnSealedCopy = [this, &folder](const std::string& Relative, win::UniqueFd Sealed) {
    if (win::SameText(Relative, kDescriptionFile)) {
      FNewDescription = ReadSealed(Sealed.Get());
      FNewDescriptionWritten = true;
      return;
    }
    FWrittenByRun.push_back(Relative);
    FHeldFiles.emplace_back(win::ToHostPath(rt::Path::Combine(folder, Relative)), std::move(Sealed));
  };
  archive.OnFileWritten = [this](const std::string& Relative, const std::string& FileName, int Written) {
    if (win::SameText(Relative, kUninstallerFile)) {
      if (win::UniqueFd file = win::ReopenToRead(Written))
        FHeldFiles.emplace_back(win::ToHostPath(FileName), std::move(file));
      return;
    }
    // The copy steps take the agreements and the help index written here, never another file put beside them.
    if (IsCopiedSetupFile(Relative)) NoteWrittenSetupFile(FileName, Written);
  };
  if (!archive.OpenArchive(source, 0)) {
    // Whether the setup carries no payload at all or a broken one (a download cut short) tells the user
    // what to fetch again.
    std::uint64_t offset = 0;
    const std::string file(SetupFile);
    // A setup that cannot be opened at all says why, rather than that it carries nothing.
    if (!win::CreateFile(source, win::GENERIC_READ, win::FILE_SHARE_READ, win::OPEN_EXISTING))
      throw rt::Exception("Cannot find installer settings. Cannot open " + file + ". " +
                          win::SysErrorMessage(win::GetLastError()));
    throw rt::Exception(TSzArchive::FindArchiveOffset(source, 0, offset)
                            ? "Cannot find installer settings. The payload of " + file + " is damaged."
                            : "Cannot find installer settings. No payload found in " + file + ".");
  }
  if (!archive.ExtractFiles("*", folder, {}, true))
    throw rt::Exception(archive.WriteError().empty() ? "Cannot extract installer settings."
                                                     : "Cannot extract installer settings. " + archive.WriteError());
  archive.CloseArchive();
  FFilesFolder = folder;

  if (std::string library = FindExtensionLibrary(); !library.empty()) {
    rt::Log("Extension library: " + library);
    FInstallerExt = std::make_unique<TInstallerExtensionWrapper>(library, FInstaller);
  }
  if (WroteToPayloadFolder("xdelta.dll")) LoadXDelta(rt::Path::Combine(FFilesFolder, "xdelta.dll"));
  if (WroteToPayloadFolder("q7info.exe")) {
    const std::string plimsar = rt::Path::Combine(FFilesFolder, "Plimsar.exe");
    SetNGenFiles(rt::Path::Combine(FFilesFolder, "q7info.exe"),
                 WroteToPayloadFolder("Plimsar.exe") ? plimsar : std::string());
  }
}

bool TProductInstallationManager::WroteToPayloadFolder(std::string_view Name) const {
  return std::any_of(FWrittenByRun.begin(), FWrittenByRun.end(),
                     [&](const std::string& written) { return win::SameText(written, Name); });
}

bool TProductInstallationManager::IsCopiedSetupFile(std::string_view Relative) {
  const auto in = [&](std::string_view Folder, std::string_view Extension) {
    return win::StartsText(Folder, Relative) && Relative.find('\\', Folder.size()) == std::string_view::npos &&
           win::EndsText(Extension, Relative);
  };
  return in("EULA\\PDF\\", ".pdf") || in("HelpID\\", ".HelpID");
}

void TProductInstallationManager::NoteWrittenSetupFile(const std::string& FileName, int Written) {
  struct stat st;
  if (::fstat(Written, &st) == 0)
    WrittenSetupFiles().Note(FileName, {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)});
}

std::string TProductInstallationManager::ReadSealed(int Sealed) {
  std::string bytes;
  char block[1 << 16];
  for (off_t at = 0;;) {
    const ssize_t got = ::pread(Sealed, block, sizeof block, at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw rt::Exception("Cannot read installer settings. " + win::SysErrorMessage(win::ErrorFromErrno(errno)));
    if (got == 0) return bytes;
    bytes.append(block, static_cast<std::size_t>(got));
    at += got;
  }
}

std::string TProductInstallationManager::FindExtensionLibrary() {
  // Only the libraries the extraction wrote, never another file a listing of the folder would find there.
  std::vector<std::string> names;
  for (const std::string& name : FWrittenByRun) {
    if (name.find('\\') != std::string::npos) continue;
    for (const char* mask : kExtensionLibraryMasks)
      if (win::EndsText(std::string_view(mask).substr(1), name)) {
        names.push_back(name);
        break;
      }
  }
  // The payload's order is its builder's; probing by name makes the choice the same every run.
  std::sort(names.begin(), names.end(), win::TextLessNoCase());
  for (const auto& name : names) {
    if (win::SameText(name, "xdelta.dll")) continue;
    const std::string fileName = rt::Path::Combine(FFilesFolder, name);
    auto library = win::DynamicLibrary::Load(fileName);
    if (library && library->Symbol(kGetInstallerExtensionExport)) return fileName;
  }
  return {};
}

bool TProductInstallationManager::CheckPrerequisites() {
  return FInstallerExt ? FInstallerExt->CheckPrerequisites() : true;
}

// --- Descriptions ---

namespace {

// The full version a description gives; empty when it cannot be read.
std::string DescriptionVersion(std::string_view Bytes, std::string_view ShownName) {
  try {
    TInstallationSchema schema;
    schema.LoadFromBytes(Bytes, ShownName);
    return schema.Settings().GetProductFullVersion();
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

void TProductInstallationManager::LoadSchemes() {
  if (!FNeedLoadSchemes) return;
  rt::Log("Load schemes");
  FNeedLoadSchemes = false;
  const std::string newFile = rt::Path::Combine(FFilesFolder, kDescriptionFile);
  // The description is read as its extraction wrote it, never again from the run folder.
  const auto loadNew = [&](TInstallationSchema& Schema, TDescriptionSource Source) {
    if (!FNewDescriptionWritten) throw rt::Exception("Cannot find schema file " + newFile);
    Schema.LoadFromBytes(FNewDescription, newFile, {}, Source);
  };
  std::string oldFile;
  if (FInstallMode != TInstallMode::imInstall)
    oldFile = rt::Path::Combine(GetTargetLocations(TFileBase::Programs), "System\\Installation\\Installation.Release");
  IgnoreLocatorErrorsForAdditionalExtensions = false;
  // The default folders of the other bases come from a loaded description.
  TFileBasePaths paths;
  auto loadOld = [&] {
    // An installed record written by an older build may hold what a new description may not; removal must go on.
    try {
      if (oldFile == newFile) loadNew(SchemaOld(), TDescriptionSource::InstalledRecord);
      else SchemaOld().LoadFromFile(oldFile, {}, TDescriptionSource::InstalledRecord);
    } catch (const std::exception& e) {
      if (!win::FileExists(oldFile)) throw;
      std::string why = e.what();
      if (!why.starts_with("Cannot load schema from ") && !why.starts_with("Cannot find schema file "))
        why = "Cannot load schema from " + rt::DisplayPath(oldFile) + ": " + why;
      // The setup of the same build carries the description: it stands in, and a mending run writes it back.
      const std::string build = FInstallation ? FInstallation->VersionDisplayString : std::string();
      if (FInstallMode == TInstallMode::imModify || build.empty() || newFile == oldFile || !FNewDescriptionWritten ||
          DescriptionVersion(FNewDescription, newFile) != build)
        throw rt::Exception(rt::Format("%s\r\n\r\nThe setup of %s %s puts it back when run again over the build.",
                                       {why, FInstallation ? FInstallation->DisplayName : std::string("the product"),
                                        build}));
      rt::LogFmt("%s; this setup's own description of the same build stands in for it", {why});
      loadNew(SchemaOld(), TDescriptionSource::InstalledRecord);
    }
    for (std::size_t i = 0; i < paths.size(); ++i) paths[i] = GetTargetLocations(static_cast<TFileBase>(i));
    SchemaOld().Features().UpdateFeaturesSelected(paths);
  };
  switch (FInstallMode) {
    case TInstallMode::imInstall:
      SchemaOld().Clear();
      loadNew(SchemaNew(), TDescriptionSource::NewDescription);
      break;
    case TInstallMode::imModify:
      loadOld();
      SchemaNew().LoadFromFile(FSchemaExternal.empty() ? oldFile : FSchemaExternal);
      if (FSchemaExternal.empty()) SchemaNew().Features().UpdateFeaturesSelected(paths);
      ApplyExtensionManagerLocator(SchemaNew());
      break;
    case TInstallMode::imUpdate:
      loadOld();
      loadNew(SchemaNew(), TDescriptionSource::NewDescription);
      SynchronizeFeatureStates(SchemaOld().Features(), SchemaNew().Features());
      ApplyExtensionManagerLocator(SchemaNew());
      AddRegisteredExtensions();
      IgnoreLocatorErrorsForAdditionalExtensions = true;
      break;
    case TInstallMode::imUninstall:
      if (!win::FileExists(oldFile)) {
        // A build whose folder went without its removal (IsRemovalToFinish): this setup's own description
        // names what may be left of it.
        rt::Log("Installed description not found: " + oldFile + "; removing what is left of the build");
        oldFile = newFile;
      }
      loadOld();
      SchemaNew().Clear();
      if (!SchemaOld().Settings().HasPreferences()) FUninstallMode = TUninstallMode::umUninstallCompletely;
      break;
  }
  auto& settings = GetSchemaAnyNotEmpty().Settings();
  if (!FCacheFolder.empty()) {
    settings.SetLocatorType(FLocatorType);
    settings.SetLocatorParams(FCacheFolder);
  }
  rt::LogFmt("LocatorType: %s", {LocatorTypeToText(settings.LocatorType())});
  rt::LogFmt("LocatorParams: %s", {TAppRegistryLocator::LoggedLocatorParams(rt::DisplayPath(settings.LocatorParams()))});
  PreparePackages(true);
}

void TProductInstallationManager::ApplyExtensionManagerLocator(TInstallationSchema& Schema) {
  if (!FInstallation) return;
  const win::REGSAM view = win::KEY_READ | rt::GetRegistryViewFlag(IsWin64Installation());
  const std::string base = "Software\\" + FInstallation->ApplicationSettingsLocation + "\\Corvane\\Preferences\\";
  // Opening the preferences makes their key: an update leaves the user's values as it found them.
  if (!win::TRegistry(view).KeyExists(base + "ExtensionManager")) return;
  win::TRegistryIniFile prefs(base + "ExtensionManager", view);
  const int source = prefs.ReadInteger("AutoUpdatePrefs", "UpdatesSource", -1);
  auto& settings = Schema.Settings();
  if (source == 0 || source == 1) {
    std::string url = source == 0
                          ? GlobalAppRegistryUrl()
                          : win::TRegistryIniFile(base + "Tarnwell", view).ReadString("QZVServerManager", "LastAppRegistryUrl", "");
    if (!url.empty()) {
      settings.SetLocatorType(TLocatorType::AppRegistry);
      settings.SetLocatorParams(MergeLocatorParams(Schema, url));
    }
  } else if (source == 2) {
    std::string folder = prefs.ReadString("AutoUpdatePrefs", "OfflineInstallationFolder", "");
    if (!folder.empty()) {
      if (!win::EndsText("Quenor Cache", rt::ExcludeTrailingPathDelimiter(folder)))
        folder = rt::Path::Combine(folder, "Quenor Cache");
      settings.SetLocatorType(TLocatorType::Offline);
      settings.SetLocatorParams(folder);
    }
  }
}

std::string TProductInstallationManager::MergeLocatorParams(const TInstallationSchema& Schema, std::string_view URL) {
  win::TStringList items;
  items.SetDelimiter('|');
  items.SetQuoteChar('"');
  items.SetStrictDelimiter(true);
  items.SetDelimitedText(Schema.Settings().LocatorParams());
  const std::string secureLogin = win::SameText(GetUrlScheme(URL), "https") ? "False" : "True";
  for (const auto& [name, value] : {std::pair<const char*, std::string>{"AppRegistryUrl", std::string(URL)},
                                    {"SecureLogin", secureLogin},
                                    {"Timeout", "600"}}) {
    const int index = items.IndexOfName(name);
    if (index >= 0) items.SetValueFromIndex(index, value);
    else items.Add(std::string(name) + "=" + value);
  }
  return items.DelimitedText();
}

std::string TProductInstallationManager::GlobalAppRegistryUrl() {
  std::string url = FInstallerExt ? FInstallerExt->GetGlobalServiceURL() : std::string();
  return url.empty() ? std::string(kGlobalServiceURL) : url;
}

bool TProductInstallationManager::IsGlobalAppRegistry(const TInstallationSchema& Schema) {
  if (Schema.Settings().LocatorType() != TLocatorType::AppRegistry) return false;
  return SameUrlHost(TAppRegistryLocator::GetServiceUrl(Schema.Settings().LocatorParams()), GlobalAppRegistryUrl());
}

bool TProductInstallationManager::GetIsEULADownloadRequired() {
  if (FInstallMode == TInstallMode::imModify || FInstallMode == TInstallMode::imUninstall) return false;
  return SchemaNew().Settings().DownloadEULA() && IsGlobalAppRegistry(SchemaNew());
}

void TProductInstallationManager::PrepareEULA() {
  const std::string folder = rt::Path::Combine(FFilesFolder, "EULA");
  if (IsEULADownloadRequired()) {
    StartEULADownload(folder);
    return;
  }
  rt::Log("EULA download not required");
  if (FInstallMode != TInstallMode::imInstall && FInstallMode != TInstallMode::imUpdate) return;
  const std::string archive = rt::Path::Combine(rt::GetApplicationPath(), "eula.zip");
  if (win::FileExists(archive)) {
    rt::Log("EULA archive found: " + archive);
    ExtractEULAFiles(archive, folder);
  }
}

// --- Installed builds and selection ---

void TProductInstallationManager::LoadInstallations() {
  rt::Log("Load existing installations");
  FInstallations.Clear();
  FInstallations.LoadView(IsWin64Installation());
  auto& settings = GetSchemaAnyNotEmpty().Settings();
  for (int i = 0; i < FInstallations.Count();) {
    const auto* build = FInstallations[i];
    const bool older = build->InstalledState == TInstalledState::Installed &&
                       win::SameText(build->DisplayName, settings.ProductName()) &&
                       VersionGreater(settings.GetProductFullVersion(), build->VersionDisplayString) &&
                       VersionGreaterOrEqual(build->VersionDisplayString, settings.UpdateMinVersion());
    const bool runsOn = FInstallation && win::SameText(build->UniqueID, FInstallation->UniqueID);
    // The build a setup was started over (in its target folder) is updated whatever its version: the
    // install-mode page offers it as it offers an older one.
    const bool keep = older || (runsOn && FInstallMode == TInstallMode::imUpdate);
    rt::LogFmt("Installation found: %s, version %s (%s)%s",
               {build->DisplayName, build->VersionDisplayString, kStateTexts[static_cast<int>(build->InstalledState)],
                older    ? std::string()
                : runsOn ? WhatTheRunDoesWith(*build, FInstallMode, settings.GetProductFullVersion())
                         : std::string(kIncompatible)});
    if (keep) ++i;
    else FInstallations.Delete(i);
  }
  FInstallations.Sort();
  rt::LogFmt("Installations loaded: %d", {FInstallations.Count()});
}

bool TProductInstallationManager::IsNewerThanThisSetup(const TQuenorProductInstallation& Build) {
  return VersionGreater(Build.VersionDisplayString, GetSchemaAnyNotEmpty().Settings().GetProductFullVersion());
}

std::string TProductInstallationManager::NewerBuildText(const TQuenorProductInstallation& Build) {
  return rt::Format("%s %s is installed in %s, newer than this setup's version %s.",
                    {Build.DisplayName, Build.VersionDisplayString, Build.ProgramsInstallPath,
                     GetSchemaAnyNotEmpty().Settings().GetProductFullVersion()});
}

void TProductInstallationManager::SetInstallation(const TQuenorProductInstallation* Value) {
  if (SameInstallation(FInstallation.get(), Value)) return;
  if (FInstallation) {
    rt::Log("Free Installation object");
    FInstallation.reset();
    for (auto base : {TFileBase::Programs, TFileBase::Documents, TFileBase::CommonSettings})
      SetTargetLocations(base, DefaultLocation(base));
    FNeedLoadSchemes = true;
  }
  if (Value) {
    rt::LogFmt("Create Installation object (%s %s)", {Value->DisplayName, Value->VersionDisplayString});
    FInstallation = std::make_unique<TQuenorProductInstallation>(*Value);
    SetTargetLocations(TFileBase::Programs, FInstallation->ProgramsInstallPath);
    SetTargetLocations(TFileBase::Documents, FInstallation->DocumentsInstallPath);
    SetTargetLocations(TFileBase::CommonSettings,
                       rt::Path::Combine(rt::GetCommonAppDataFolder(), FInstallation->ApplicationSettingsLocation));
    FNeedLoadSchemes = true;
  }
}

void TProductInstallationManager::SetInstallMode(TInstallMode Value) {
  rt::LogFmt("Installation mode: %s", {InstallModeText(Value)});
  if (Value != FInstallMode) {
    FInstallMode = Value;
    FNeedLoadSchemes = true;
  }
  WizardServices().SetLayoutSuffix("." + std::string(InstallModeText(FInstallMode)));
}

// --- Checks ---

bool TProductInstallationManager::HasFeatures() { return SchemaNew().Features().Count() > 0; }

bool TProductInstallationManager::HasSelectableFeatures() {
  return HasFeatures() && (SchemaNew().Settings().AllowSelectFeatures() || FInstallMode == TInstallMode::imModify);
}

void TProductInstallationManager::SelectAllFeatures() {
  SchemaNew().Features().Enumerate([](TInstallationFeature& feature) { feature.SetSelected(true); });
}

void TProductInstallationManager::SelectFeatures(const std::vector<std::string>& FeatureNames) {
  SchemaNew().Features().Enumerate([&](TInstallationFeature& feature) {
    if (feature.Required()) return;
    feature.SetSelected(std::find(FeatureNames.begin(), FeatureNames.end(), feature.Name()) != FeatureNames.end());
  });
}

bool TProductInstallationManager::NeedChooseUITheme() {
  return SchemaNew().Settings().ChooseUITheme() && FInstallMode == TInstallMode::imInstall;
}

bool TProductInstallationManager::IsWindowsVersionSupported() {
  // Read afresh: the machine's answers are not kept for the process.
  const TWindowsSystemInfo info;
  const bool platformOk = !IsWin64Installation() || info.ProcessorArchitecture() == TWindowsSystemInfo::TProcessorArchitecture::AMD64;
  const std::string& minVersion = GetSchemaAnyNotEmpty().Settings().WindowsMinVersion();
  const bool versionOk = minVersion.empty() || !VersionLess(info.WindowsVersion(), minVersion);
  return platformOk && versionOk;
}

bool TProductInstallationManager::CanInstall(std::string& ErrorStr) {
  ErrorStr.clear();
  const std::string programs = GetTargetLocations(TFileBase::Programs);
  const std::string documents = GetTargetLocations(TFileBase::Documents);
  // Every failing test is named, one line each, so that a person mends both folders at once.
  const auto fail = [&ErrorStr](std::string_view text) { ErrorStr += (ErrorStr.empty() ? "" : "\r\n") + std::string(text); };
  if (programs.empty()) fail("No program files install location selected.");
  if (documents.empty()) fail("No documents install location selected.");
  // The build's record is the machine's data, which any program of the user may write: a place it names off
  // the machine is refused before anything is done, in every mode, a removal too.
  if (FInstallation)
    for (const std::string& refusal : RecordPlaceRefusals(
             *FInstallation, FInstallMode == TInstallMode::imUninstall ? rt::kRemoveTheBuildFrom : rt::kInstallInto))
      fail(refusal);
  // What lies behind a folder that leads out of the machine is not looked at either. A removal leaves such a
  // folder and says so.
  const auto leadsOut = [&](const std::string& folder, std::string_view purpose, rt::TFolderChoice choice) {
    if (FInstallMode == TInstallMode::imUninstall) return false;
    const std::string refusal = rt::LeadsOutRefusal(folder, purpose, choice);
    if (!refusal.empty()) fail(refusal);
    return !refusal.empty();
  };
  const bool programsOut = leadsOut(programs, rt::kInstallInto, rt::TFolderChoice::Chosen);
  const bool documentsOut = leadsOut(documents, rt::kInstallInto, rt::TFolderChoice::Chosen);
  // A first install names its settings folder after the ID it is given later, in the common one.
  leadsOut(FInstallation ? GetTargetLocations(TFileBase::CommonSettings)
                         : rt::Path::Combine(rt::GetCommonAppDataFolder(), "Quenor"),
           rt::kKeepTheSettingsIn, rt::TFolderChoice::Fixed);
  // Its permissions' folder beside it, which the build's record names.
  if (FInstallation && !FInstallation->SecuritySettingsLocation.empty())
    leadsOut(rt::Path::Combine(rt::GetCommonAppDataFolder(), FInstallation->SecuritySettingsLocation),
             rt::kKeepTheSettingsIn, rt::TFolderChoice::Fixed);
  // The extension's shortcuts: the Start menu's folder for them, and every folder above it.
  leadsOut(QuenorStartMenuFolder(), rt::kMakeStartMenuEntriesIn, rt::TFolderChoice::Fixed);
  if (FInstallMode == TInstallMode::imInstall && !GetUseExtractedFiles()) {
    std::vector<TKeptPlace> kept;
    const auto held = [&](const std::string& folder, TFileBase base) {
      if (kept.empty()) kept = KeptPlaces(FInstallations);
      return HeldNamesText(folder, base, kept);
    };
    if (!programs.empty() && !programsOut && FolderHoldsAnything(programs)) {
      fail("Program files location is not empty. Modify the path to install this product.");
      fail(held(programs, TFileBase::Programs));
    }
    if (!documents.empty() && !documentsOut && FolderHoldsAnything(documents)) {
      fail("Selected documents install location is not empty. Modify the path to install this product.");
      fail(held(documents, TFileBase::Documents));
    }
  }
  return ErrorStr.empty();
}

bool TProductInstallationManager::StartDownload() {
  rt::Log("Download started");
  try {
    EnsureEULADownloaded();
    StartHelpIDDownloadIfNeeded();
  } catch (const std::exception& e) {
    rt::LogException("TProductInstallationManager.StartDownload");
    if (auto connector = GUIConnector()) connector->ShowError(e.what());
    return false;
  }
  for (;;) {
    try {
      StartDataDownload();
      return true;
    } catch (const std::exception& e) {
      if (!CheckResult(false, e.what())) return false;
    }
  }
}

}  // namespace quenor::engine
