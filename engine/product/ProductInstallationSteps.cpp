// The step sequences of the product-level engine: install and update, modify, remove, and extract.
#include <exception>
#include <unordered_map>
#include <vector>

#include "engine/installation/InstallationAnalyzer.h"
#include "engine/schema/InstallationFileKeys.h"
#include "engine/product/InstallerExtensionWrapper.h"
#include "engine/product/ProductInstallation.h"
#include "engine/shared/InstallerHelpers.h"
#include "engine/shared/RetryBlock.h"
#include "platform/core/files/FileHandle.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/FindFiles.h"
#include "platform/core/files/WinPath.h"
#include "platform/core/process/ProgramCopy.h"
#include "engine/installation/RollbackItems.h"
#include "engine/installation/RunJournal.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/diagnostics/StopPoint.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileUtil.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/ListedRemoval.h"
#include "runtime/files/PathError.h"
#include "runtime/text/Format.h"
#include "runtime/text/ShownName.h"
#include "runtime/diagnostics/Logger.h"

namespace quenor::engine {

namespace {

// Each file's digest goes into the description the run installs: the one of what the run wrote, else the
// installed description's for a file the run left as it was (same place, same size).
void KeepFileDigests(TInstallationSchema& New, const TInstallationSchema& Old, const TInstallationManager& Run) {
  std::unordered_map<std::string, const TPackageFile*, win::TextHashNoCase, win::TextEqualNoCase> recorded;
  for (const TInstallationPackage* package : Old.Packages())
    for (const TPackageFile* file : package->Files())
      if (file->MD5()) recorded.emplace(FileKey(file->Base(), file->Path()), file);
  for (TInstallationPackage* package : New.Packages())
    for (TPackageFile* file : package->Files()) {
      if (auto written = Run.FileDigest(file->Base(), file->Path())) {
        file->SetMD5(written);
        continue;
      }
      const auto found = recorded.find(FileKey(file->Base(), file->Path()));
      if (found != recorded.end() && found->second->Size() == file->Size()) file->SetMD5(found->second->MD5());
    }
}

constexpr const char* kFileBaseNames[] = {"[Programs]",      "[Documents]",     "[CommonSettings]",
                                          "[Windows]",       "[UserDocuments]", "[UserLocalAppData]"};

}  // namespace

void TProductInstallationManager::LogTargetLocations() {
  rt::Log("Target locations:");
  for (std::size_t i = 0; i < FileBaseCount; ++i)
    rt::LogFmt("  %s = %s", {kFileBaseNames[i], GetTargetLocations(static_cast<TFileBase>(i))});
}

bool TProductInstallationManager::RepeatCanInstall() {
  std::string error;
  while (!CanInstall(error))
    if (!CheckResult(false, error)) return false;
  return true;
}

bool TProductInstallationManager::RunStep(std::string_view Text, const TStep& Step) {
  rt::FlushLog();
  for (;;) {
    std::string message;
    try {
      if (Step()) return true;
      // The step told the user already; asking keeps a step that always fails from repeating forever.
      message = std::string(Text) + " failed";
    } catch (const std::exception& e) {
      message = e.what();
    }
    if (!CheckResult(false, message)) return false;
  }
}

bool TProductInstallationManager::CheckMainExeNotRunning(const TInstallationSchema& Schema) {
  return RunStep("Check for running main executable", [&] {
    rt::Log("Check for running main executable");
    const std::string mainExe =
        rt::Path::Combine(GetTargetLocations(TFileBase::Programs), Schema.Settings().MainExeFileName());
    if (rt::IsFileLocked(mainExe))
      throw rt::Exception(rt::Format("Please close %s to continue.", {Schema.Settings().ProductName()}));
    return true;
  });
}

bool TProductInstallationManager::InstallAndWait() {
  StartInstallation();
  WaitForInstallation();
  return !InstallationFailed();
}

void TProductInstallationManager::RequireInstallation() {
  if (!FInstallation) throw rt::Exception("No installation selected");
}

void TProductInstallationManager::RequireSetVariables(std::string_view UniqueID, std::string_view MainExe) {
  const std::string before = ExtensionError();
  if (FInstallerExt->SetVariables(UniqueID, MainExe)) return;
  // The extension showed why (a registry store it could not read names its file): the failure says it too.
  const std::string why = ExtensionError();
  throw rt::Exception(why.empty() || why == before ? "Installer extension initialization failed."
                                                   : "Installer extension initialization failed. " + why);
}

bool TProductInstallationManager::StartInstall() {
  bool result = false;
  try {
    rt::Log("Installation started");
    LogTargetLocations();
    if (RepeatCanInstall()) {
      switch (FInstallMode) {
        case TInstallMode::imModify: result = DoModify(); break;
        case TInstallMode::imUninstall: result = DoUninstall(); break;
        case TInstallMode::imInstall:
        case TInstallMode::imUpdate: result = DoInstall(); break;
        default: throw rt::Exception("Invalid install mode");
      }
    }
  } catch (const std::exception& e) {
    rt::LogException("TProductInstallationManager.StartInstall");
    if (auto connector = GUIConnector()) connector->ShowError(e.what());
    result = false;
  }
  rt::Log(result ? "Installation completed" : "Installation failed");
  return result;
}

bool TProductInstallationManager::DoInstall() {
  rt::Log("Installing/updating");
  auto& settings = SchemaNew().Settings();
  if (FInstallation) {
    FUniqueID = FInstallation->UniqueID;
  } else {
    FUniqueID = NewGUIDString();
    SetTargetLocations(TFileBase::CommonSettings,
                       rt::Path::Combine(rt::GetCommonAppDataFolder(),
                                         "Quenor\\" + settings.ProductName() + " " + FUniqueID));
  }
  FOldInstallation = std::move(FInstallation);
  FInstallation = NewInstallationRecord(FUniqueID);
  KeepRemovalFacts();

  if (!CheckMainExeNotRunning(SchemaNew())) return false;
  Status("Preparing installation");
  // Kept only by a run that does not end: the next run's recovery reads it.
  struct JournalEnd {
    TProductInstallationManager& Run;
    ~JournalEnd() {
      if (Run.Journal()) Run.Journal()->Discard();
      Run.SetJournal(nullptr);
    }
  } journalEnd{*this};
  if (!RunStep("Pre-register installation", [this] {
        // Started before the record that makes the next run look for it.
        if (const auto journal = TRunJournal::PlaceOf(FUniqueID); !journal.empty() && !Journal())
          SetJournal(std::make_unique<TRunJournal>(journal));
        PreRegisterInstallation();
        return true;
      }))
    return false;
  rt::StopPoint("record-saved");

  // The file phase keeps its backups until the whole run has succeeded, so a failure of a later step
  // still gives back the files that were there before.
  SetKeepBackups(true);
  bool extensionInstalled = false;
  bool result = false;
  try {
    result = [&] {
      if (FInstallerExt) {
        RequireSetVariables(FUniqueID, settings.MainExeFileName());
        if (!FInstallerExt->BeforeInstall()) return false;
      }
      if (!InstallAndWait()) return false;
      if (MendsInstalledFiles()) {
        FFilesPutBack = Analyzer().FilesToPutBack();
        rt::LogFmt("Files of the build put back: %d", {FFilesPutBack});
        FFilesNotChecked = Analyzer().FilesNotChecked();
        rt::LogFmt("Files of the build not checked: %d", {static_cast<int>(FFilesNotChecked.size())});
      }
      if (!GetUseExtractedFiles()) {
        if (!RunStep("Copying EULA", [this] { return CopyEULA(); })) return false;
        if (!RunStep("Copying HelpID", [this] { return CopyHelpID(); })) return false;
        if (!RunStep("Copying uninstaller", [this] { return CopyUninstaller(); })) return false;
      }
      Status("Saving installation schema");
      if (!RunStep("Saving schema", [this] {
            // The old description goes with the other backups; the new one, written whole, marks the files as done.
            return SaveSchema(RecordProgramsFile(std::string(InstallationFolder) + "Installation.Release"));
          }))
        return false;
      Status("Registering installation");
      if (!RunStep("Post-register installation", [this] {
            PostRegisterInstallation();
            return true;
          }))
        return false;
      extensionInstalled = FInstallerExt != nullptr;
      // The extension makes this file in the product's folder; one it finds it rewrites in place, keeping
      // what else it holds, so only a new one is this run's to take away.
      if (FInstallerExt && RollbackEnabled() &&
          !win::FileExists(rt::Path::Combine(GetTargetLocations(TFileBase::Programs), PreferenceLocationFile)))
        Rollback().Add(std::make_unique<TFileState>(TFileBase::Programs, std::string(PreferenceLocationFile), true));
      if (FInstallerExt && !FInstallerExt->AfterInstall()) return false;
      // The steps since the file phase wrote in its folders too: none may have been moved away meanwhile.
      if (!RunStep("Checking the folders written", [this] {
            CheckWrittenFoldersInPlace();
            return true;
          }))
        return false;
      return RunStep("Complete registration", [this] {
               CompleteRegistration();
               return true;
             }) &&
             RunStep("Confirm registration", [this] {
               ConfirmRegistration(true);
               return true;
             });
    }();
  } catch (...) {
    RollbackInstallationRun(extensionInstalled);
    throw;
  }
  if (result) {
    try {
      EndRollback(true);
    } catch (...) {
      // The run is complete; a backup left behind is removed by the next run.
      rt::LogException("TProductInstallationManager.DoInstall");
    }
  } else {
    RollbackInstallationRun(extensionInstalled);
  }
  SetKeepBackups(false);
  return result;
}

void TProductInstallationManager::RollbackInstallationRun(bool ExtensionInstalled) {
  SetKeepBackups(false);
  rt::Log("Undoing the failed installation");
  rt::FlushLog();
  // A new build's shortcuts and document types go with it; an update leaves the old build's in place.
  if (ExtensionInstalled && !FOldInstallation) {
    try {
      FInstallerExt->BeforeUninstall();
    } catch (...) {
      rt::LogException("TProductInstallationManager.RollbackInstallationRun");
    }
  }
  try {
    EndRollback(false);
  } catch (...) {
    rt::LogException("TProductInstallationManager.RollbackInstallationRun");
  }
  rt::Log("Rollback installation registration");
  RollbackRegistration();
}

bool TProductInstallationManager::DoModify() {
  rt::Log("Modifying");
  RequireInstallation();
  FUniqueID = FInstallation->UniqueID;
  if (!CheckMainExeNotRunning(SchemaNew())) return false;
  if (!InstallAndWait()) return false;
  Status("Saving installation schema");
  return RunStep("Saving schema", [this] { return SaveSchema(); }) && RunStep("Confirm registration", [this] {
           ConfirmRegistration(true);
           return true;
         });
}

bool TProductInstallationManager::DoUninstall() {
  rt::Log("Uninstalling");
  SetRollbackEnabled(false);
  SetFoldersJudgedLater(true);
  RequireInstallation();
  FUniqueID = FInstallation->UniqueID;
  const std::string programs = GetTargetLocations(TFileBase::Programs);
  // A damaged record must not take a whole drive or the program files folder with it.
  rt::CheckSafeToDelete(FInstallation->ProgramsInstallPath);
  rt::CheckSafeToDelete(programs);
  auto& settings = SchemaOld().Settings();
  if (!CheckMainExeNotRunning(SchemaOld())) return false;
  if (FInstallerExt) RequireSetVariables(FUniqueID, settings.MainExeFileName());
  LeaveUnrecordedDocuments();

  const bool removeFiles = FUninstallMode != TUninstallMode::umRemovePreferences;
  if (removeFiles) {
    if (FInstallerExt && !FInstallerExt->BeforeUninstall()) return false;
    if (!InstallAndWait()) return false;
    rt::StopPoint("removal");
    if (FInstallerExt && !FInstallerExt->AfterUninstall()) return false;
  }
  if (settings.HasPreferences() && FInstallerExt) {
    RemoveOldPreferences();
    if (FUninstallMode != TUninstallMode::umUninstall) {
      Status("Removing preferences");
      const bool completely = FUninstallMode == TUninstallMode::umUninstallCompletely;
      if (!RunStep("Removing preferences", [&] { return FInstallerExt->RemovePreferences(completely); })) return false;
    }
  }
  if (!removeFiles) return true;
  // The uninstaller and the description go last, with the folder: a removal stopped or failed before them
  // leaves its build registered and can be run again, which without the description finds no product.
  if (!RunStep("Deleting installer files", [&] {
        TRetryBlock::ExecuteOperation("TProductInstallationManager.DoUninstall", 10, 50, [&] {
          rt::DeleteListedFiles(programs, {std::string(InstallationFolder) + "QuenorInstaller.exe",
                                           std::string(InstallationFolder) + "Installation.Release"});
        });
        return true;
      }))
    return false;
  if (!RunStep("Deleting program files folder", [&] {
        TRetryBlock::ExecuteOperation("TProductInstallationManager.DoUninstall", 10, 50,
                                      [&] {
                                        RemoveProgramsFolder(programs);
                                        RemoveDocumentsFolder();
                                      });
        return true;
      }))
    return false;
  rt::StopPoint("folder-removed");
  Status("Unregistering installation");
  return RunStep("Unregister installation", [this] { return UnregisterInstallation(); }) &&
         RunStep("Confirm registration", [this] {
           ConfirmRegistration(false);
           return true;
         });
}

void TProductInstallationManager::RemoveOldPreferences() {
  auto& settings = GetSchemaAnyNotEmpty().Settings();
  const std::string mainExe = settings.MainExeFileName();
  try {
    TQuenorProductInstallations builds;
    builds.LoadView(IsWin64Installation());
    for (const auto* build : builds) {
      if (!win::SameText(build->DisplayName, settings.ProductName()) || win::SameText(build->UniqueID, FUniqueID))
        continue;
      if (build->InstalledState != TInstalledState::NotInstalled && build->InstalledState != TInstalledState::Broken)
        continue;
      Status("Removing preferences");
      if (!FInstallerExt->SetVariables(build->UniqueID, mainExe)) continue;
      if (RunStep("Removing preferences", [&] { return FInstallerExt->RemovePreferences(true); })) build->Delete();
    }
  } catch (...) {
    RequireSetVariables(FUniqueID, mainExe);
    throw;
  }
  RequireSetVariables(FUniqueID, mainExe);
}

bool TProductInstallationManager::ExtractFiles(std::string_view AExtractTo, std::string_view AUniqueID) {
  bool result = false;
  try {
    rt::Log("Files extraction started");
    LogTargetLocations();
    if (RepeatCanInstall()) result = DoExtractFiles(AExtractTo, AUniqueID);
  } catch (const std::exception& e) {
    rt::LogException("TProductInstallationManager.ExtractFiles");
    if (auto connector = GUIConnector()) connector->ShowError(e.what());
    result = false;
  }
  rt::Log(result ? "Extraction completed" : "Extraction failed");
  return result;
}

bool TProductInstallationManager::DoExtractFiles(std::string_view AExtractTo, std::string_view AUniqueID) {
  rt::Log("Extracting");
  if (FInstallation) FUniqueID = FInstallation->UniqueID;
  else FUniqueID = AUniqueID.empty() ? NewGUIDString() : std::string(AUniqueID);
  FOldInstallation = std::move(FInstallation);
  FInstallation = NewInstallationRecord(FUniqueID);
  SetTargetLocations(TFileBase::Programs, rt::Path::Combine(AExtractTo, "Application\\"));
  SetTargetLocations(TFileBase::Documents, rt::Path::Combine(AExtractTo, "VornDocs\\"));
  SetTargetLocations(TFileBase::CommonSettings, rt::Path::Combine(AExtractTo, "VornSettings\\"));
  if (!InstallAndWait()) return false;
  return RunStep("Copying EULA", [this] { return CopyEULA(); }) &&
         RunStep("Copying HelpID", [this] { return CopyHelpID(); }) &&
         RunStep("Copying uninstaller", [this] { return CopyUninstaller(); }) &&
         RunStep("Saving schema", [this] { return SaveSchema(); });
}

// --- File steps ---

std::string TProductInstallationManager::InstallerCopy() {
  return rt::Path::Combine(GetTargetLocations(TFileBase::Programs), std::string(InstallationFolder) + "QuenorInstaller.exe");
}

TFileState* TProductInstallationManager::RecordProgramsFile(std::string RelativePath) {
  return RollbackEnabled() ? Rollback().Add(std::make_unique<TFileState>(TFileBase::Programs, std::move(RelativePath)))
                           : nullptr;
}

void TProductInstallationManager::MakeProgramsFile(const std::string& RelativePath,
                                                   const std::function<void(const std::string&)>& Make) {
  const std::string target = rt::Path::Combine(GetTargetLocations(TFileBase::Programs), RelativePath);
  CreateDirectories(rt::ExtractFilePath(target));
  TFileState* state = RecordProgramsFile(RelativePath);
  rt::DeleteFileIfExists(target);
  try {
    const win::FileIdentity made = MakeJournaled(target, Make);
    if (state) state->Made(made);
  } catch (...) {
    // Nothing is known made: the roll-back leaves whatever stands there.
    if (state) state->Made({});
    throw;
  }
}

void TProductInstallationManager::CopyMatchingFiles(const std::string& Source, std::string_view Relative,
                                                    std::string_view Extension) {
  CreateDirectories(rt::Path::Combine(GetTargetLocations(TFileBase::Programs), Relative));
  // The files this run wrote there, never what a listing of the folder finds: each copied from the file opened
  // once and proved the one written, whatever another program puts at its name or links there.
  for (const auto& written : WrittenSetupFiles().In(Source, Extension)) {
    const std::string& file = written.first;
    const win::FileIdentity& identity = written.second;
    auto source = win::CreateFile(file, win::GENERIC_READ, win::FILE_SHARE_READ, win::OPEN_EXISTING);
    win::FileIdentity opened;
    if (!source || !source->GetIdentity(opened) || !(opened == identity)) {
      rt::Log("Not copying " + rt::ShownName(file) + ": it is not the file this run wrote there");
      continue;
    }
    const std::string relative = rt::Path::Combine(Relative, rt::ExtractFileName(file));
    // A failed run takes away only what it can tell it made: its copies go with the roll-back.
    NoteSetupFile(relative);
    MakeProgramsFile(relative, [&](const std::string& at) { CopyOpenFile(*source, file, at); });
  }
}

void TProductInstallationManager::CopyOpenFile(win::FileHandle& Source, const std::string& SourceName,
                                               const std::string& Target) {
  auto target = win::CreateFile(Target, win::GENERIC_WRITE, win::FILE_SHARE_READ, win::CREATE_ALWAYS);
  if (!target) rt::RaisePathError(SourceName, Target);
  std::vector<char> block(1 << 16);
  for (;;) {
    std::uint64_t got = 0;
    if (!Source.Read(block.data(), block.size(), got)) rt::RaisePathError(SourceName, Target);
    if (got == 0) return;
    if (!target->Write(block.data(), got)) rt::RaisePathError(SourceName, Target);
  }
}

bool TProductInstallationManager::CopyEULA() {
  rt::Log("Copying EULA");
  const std::string pdf = rt::Path::Combine(FFilesFolder, "EULA\\PDF");
  if (!win::DirectoryExists(pdf)) {
    rt::Log("EULA in PDF format not found, skipping");
    return true;
  }
  CopyMatchingFiles(pdf, "", ".pdf");
  return true;
}

bool TProductInstallationManager::CopyHelpID() {
  rt::Log("Copying HelpID");
  const std::string helpID = rt::Path::Combine(FFilesFolder, "HelpID");
  if (!win::DirectoryExists(helpID)) {
    rt::Log("HelpID not found, skipping");
    return true;
  }
  CopyMatchingFiles(helpID, "Help", ".HelpID");
  return true;
}

bool TProductInstallationManager::CopyUninstaller() {
  rt::Log("Copying uninstaller");
  MakeProgramsFile(std::string(InstallationFolder) + "QuenorInstaller.exe", [&](const std::string& at) {
    rt::StopPoint("uninstaller-copy");
    const std::string extracted = rt::Path::Combine(FFilesFolder, "QuenorInstaller.exe");
    // The program the extraction wrote, never what its name in the run folder holds by now: this run's private
    // copy, never written again, whose data the installed one may share rather than write it a second time.
    // The Uninstall entry starts it.
    if (!win::PlaceHeldProgram(win::ToHostPath(extracted), at)) rt::RaisePathError(extracted, at);
  });
  return true;
}

bool TProductInstallationManager::SaveSchema(TFileState* Recorded) {
  rt::Log("Saving schema");
  const std::string folder = rt::Path::Combine(GetTargetLocations(TFileBase::Programs), InstallationFolder);
  CreateDirectories(folder);
  const std::string file = rt::Path::Combine(folder, "Installation.Release");
  KeepFileDigests(SchemaNew(), SchemaOld(), *this);
  // Replaced whole: the folder never lacks its description.
  const win::FileIdentity made = MakeJournaled(file, [&](const std::string& at) { SchemaNew().SaveToFile(at); });
  if (Recorded) Recorded->Made(made);
  return true;
}

}  // namespace quenor::engine
