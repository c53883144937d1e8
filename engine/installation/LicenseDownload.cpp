// The licence agreements: downloaded in the background while the wizard's first pages are shown, and
// unpacked ("PDF" and "RTF" folders) into the installer's folder of agreements.
#include "engine/locators/AppRegistryFileLocator.h"
#include "engine/installation/InstallationManager.h"
#include "engine/shared/RetryBlock.h"
#include "engine/schema/InstallationFileKeys.h"
#include "engine/archives/ZipFile.h"
#include "platform/core/text/Text.h"
#include "runtime/text/ClassNames.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/FSUtils.h"
#include "runtime/diagnostics/Logger.h"

namespace quenor::engine {

namespace {

// The trailing backslash makes each name a whole-folder prefix: "PDF\a.pdf" matches, "PDFs\a.pdf"
// does not.
constexpr std::string_view kLicenceFolders[] = {"PDF\\", "RTF\\"};

}  // namespace

// The in-progress flag is raised before the thread starts, so an EnsureEULADownloaded call that
// follows at once already waits. A failure inside the thread is kept as text for that method to
// report, not thrown.
void TInstallationManager::StartEULADownload(std::string_view Folder) {
  FIsEULADownloadInProgress = true;
  try {
    StartThread("TInstallationManager.StartEULADownload", [this, folder = std::string(Folder)] {
      try {
        DownloadEULA(folder);
      } catch (...) {
        rt::LogException("EULADownloadThreadFunc");
        std::lock_guard guard(FEULALock);
        FEULADownloadError = rt::ExceptionMessageOf(std::current_exception());
      }
      // Cleared last, once the success flag or the error text is set; a waiter released earlier
      // could take a good download for a failed one.
      FIsEULADownloadInProgress = false;
    });
  } catch (...) {
    // With no thread running, nothing else would clear the flag and a later wait would not end.
    FIsEULADownloadInProgress = false;
    throw;
  }
}

void TInstallationManager::DownloadEULA(const std::string& Folder) {
  rt::Log("Starting EULA download");
  std::string fileName = rt::NewTempFileName();
  const TInstallationSettings& settings = SchemaNew().Settings();
  try {
    // Only the download is retried; an error while unpacking goes straight to the caller.
    TRetryBlock::ExecuteOperation(
        "TInstallationManager.DownloadEULA", 3, 1000,
        [&] {
          quenor::engine::DownloadEULA(settings.LocatorParams(), settings.ProductName(),
                                       settings.GetProductFullVersion(), fileName);
        },
        {}, FTiming.RetryDelay);
    ExtractEULAFiles(fileName, Folder);
  } catch (...) {
    rt::DeleteFileIfExists(fileName);
    throw;
  }
  rt::DeleteFileIfExists(fileName);
  // Set after unpacking, so an archive that arrives but cannot be extracted still counts as not
  // downloaded.
  FIsEULADownloaded = true;
  rt::Log("EULA downloaded successfully");
}

void TInstallationManager::ExtractEULAFiles(std::string_view ZipFileName, std::string_view Folder) {
  for (std::string_view licenceFolder : kLicenceFolders) {
    // Old agreements and their notes go before unpacking, so files of an earlier download are not
    // mixed with the new ones.
    FWrittenSetupFiles.ForgetBelow(rt::Path::Combine(Folder, licenceFolder));
    rt::DeleteFolderIfExists(rt::AddLongPathPrefix(rt::Path::Combine(Folder, licenceFolder)));
  }
  TZipFile zip;
  // The copy step takes the agreements written here, never what else the folder holds by then.
  zip.OnExtracted = [this](const std::string& FileName, const win::FileIdentity& Identity) {
    FWrittenSetupFiles.Note(FileName, Identity);
  };
  zip.Open(ZipFileName, TZipMode::zmRead);
  for (int i = 0; i < zip.FileCount(); ++i) {
    std::string name = zip.GetFileName(i);
    if (IsDirectoryEntry(zip.GetFileInfo(i).ExternalAttributes, name)) continue;
    // Entries outside the two licence folders are left in the archive.
    for (std::string_view licenceFolder : kLicenceFolders)
      if (win::StartsText(licenceFolder, name)) zip.Extract(i, Folder, true);
  }
}

void TInstallationManager::EnsureEULADownloaded() {
  if (FIsEULADownloadInProgress) {
    auto connector = GUIConnector();
    if (connector) connector->ShowMessage("Downloading product EULA...");
    try {
      // The wait may throw, so the message is hidden on both ways out.
      WaitUntil([this] { return !FIsEULADownloadInProgress; });
    } catch (...) {
      if (connector) connector->HideMessage();
      throw;
    }
    if (connector) connector->HideMessage();
  }
  // Reached with no download running: either it ended, or none was started. Both raise here if the
  // agreements are required and absent.
  if (IsEULADownloadRequired() && !FIsEULADownloaded)
    throw rt::Exception(
        rt::Format("EULA download has failed, setup cannot proceed.\r\nError: %s", {EULADownloadError()}));
}

}  // namespace quenor::engine
