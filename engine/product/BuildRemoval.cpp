// What a removal takes beyond the files its description lists: the files the setup itself put into the
// programs folder, that folder once nothing else is left in it, and the empty folders the installation
// made above it. Nothing goes wholesale: whatever a user, another build or another program keeps there
// stays, with its folders.
#include <algorithm>

#include "engine/installation/InstallationAnalyzer.h"
#include "engine/product/ProductInstallation.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/FindFiles.h"
#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/files/EmptyFolders.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/FileUtil.h"
#include "runtime/files/ListedRemoval.h"

namespace quenor::engine {

void TProductInstallationManager::KeepRemovalFacts() {
  if (FOldInstallation) {
    FInstallation->ProgramsMadeBelow = FOldInstallation->ProgramsMadeBelow;
    FInstallation->DocumentsMadeBelow = FOldInstallation->DocumentsMadeBelow;
    FInstallation->SetupFiles = FOldInstallation->SetupFiles;
    return;
  }
  // Taken before anything is made: the folders missing now are the ones this installation makes.
  FInstallation->ProgramsMadeBelow = rt::ExistingFolderAbove(GetTargetLocations(TFileBase::Programs));
  FInstallation->DocumentsMadeBelow = rt::ExistingFolderAbove(GetTargetLocations(TFileBase::Documents));
}

void TProductInstallationManager::NoteSetupFile(const std::string& RelativePath) {
  if (!FInstallation) return;
  auto& files = FInstallation->SetupFiles;
  if (std::none_of(files.begin(), files.end(), [&](const std::string& file) { return win::SameText(file, RelativePath); }))
    files.push_back(RelativePath);
}

void TProductInstallationManager::LeaveUnrecordedDocuments() {
  if (!FInstallation->DocumentsInstallPath.empty()) return;
  // Without it the documents base would be the default folder, where another build may keep the same files.
  rt::Log("The build's record names no documents folder: no documents are removed");
  auto& files = Analyzer().FilesToRemove();
  std::lock_guard guard(files.Lock());
  std::erase_if(files, [](const auto& entry) { return entry.second->Base() == TFileBase::Documents; });
}

// The files this setup's copy steps would put into the programs folder: for a record of an earlier build,
// which kept none.
void TProductInstallationManager::ForEachSetupFileOfPayload(
    const std::function<void(const std::string& Source, const std::string& Relative)>& Use) {
  // The files the run wrote there, never what a listing of the folder finds.
  auto each = [&](std::string_view Source, std::string_view Relative, std::string_view Extension) {
    for (const auto& written : WrittenSetupFiles().In(rt::Path::Combine(FFilesFolder, Source), Extension))
      Use(written.first, rt::Path::Combine(Relative, rt::ExtractFileName(written.first)));
  };
  each("EULA\\PDF", "", ".pdf");
  each("HelpID", "Help", ".HelpID");
}

std::vector<std::string> TProductInstallationManager::SetupFilesOfPayload() {
  std::vector<std::string> files;
  ForEachSetupFileOfPayload([&](const std::string&, const std::string& Relative) { files.push_back(Relative); });
  return files;
}

void TProductInstallationManager::RemoveProgramsFolder(const std::string& Programs) {
  std::vector<std::string> files{std::string(PreferenceLocationFile)};
  const auto setupFiles = FInstallation->SetupFiles.empty() ? SetupFilesOfPayload() : FInstallation->SetupFiles;
  files.insert(files.end(), setupFiles.begin(), setupFiles.end());
  // The record may have been written by anyone who can write the registry: the routine checks each name.
  // The documents folder goes after it: a folder above both that holds only that is named then, if at all.
  rt::RemoveListedFiles(Programs, files, FInstallation->ProgramsMadeBelow, FInstallation->DocumentsInstallPath);
}

// The build's documents went with its files: what is left there is a user's or another build's that shares
// the folder, and keeps it. An extension takes the build's folders itself once the removal is done.
void TProductInstallationManager::RemoveDocumentsFolder() {
  const std::string& documents = FInstallation->DocumentsInstallPath;
  if (FInstallerExt || documents.empty()) return;
  // A damaged record may name a special folder, which no removal fails on.
  if (!rt::IsSafeToDelete(documents)) {
    rt::LogFmt("Leaving folder %s in place: it is a special folder", {documents});
    return;
  }
  rt::RemoveBuildFolder(documents, FInstallation->DocumentsMadeBelow);
}

}  // namespace quenor::engine
