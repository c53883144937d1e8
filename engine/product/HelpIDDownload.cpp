// The help index, fetched in the background while the packages download. The manager keeps the thread
// and joins it before the payload folder goes; the archive is unpacked beside "HelpID" and renamed only
// when complete, so the copy step never sees half a folder.
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/locators/HttpDownloadFile.h"
#include "engine/archives/ZipFile.h"
#include "engine/product/ProductInstallation.h"
#include "engine/shared/RetryBlock.h"
#include "platform/core/files/Files.h"
#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/diagnostics/Logger.h"
#include "webservices/http/ProxyLogin.h"

namespace quenor::engine {

bool TProductInstallationManager::NeedHelpIDDownload() {
  return FInstallMode != TInstallMode::imModify && FInstallMode != TInstallMode::imUninstall &&
         !SchemaNew().Settings().DocumentationHelpID().empty();
}

void TProductInstallationManager::StartHelpIDDownloadIfNeeded() {
  if (NeedHelpIDDownload()) StartHelpIDDownload();
}

void TProductInstallationManager::StartHelpIDDownload() {
  StopHelpIDDownload();
  FHelpIDCancel = false;
  try {
    FHelpIDThread = std::thread([this] {
      try {
        DownloadHelpID();
      } catch (...) {
        rt::LogException("HelpIDDownloadThreadFunc");
      }
    });
  } catch (...) {
    rt::LogException("TInstallationManager.StartHelpIDDownload");
    throw;
  }
}

void TProductInstallationManager::WaitForHelpIDDownload() {
  if (FHelpIDThread.joinable()) FHelpIDThread.join();
}

void TProductInstallationManager::StopHelpIDDownload() {
  FHelpIDCancel = true;
  WaitForHelpIDDownload();
}

void TProductInstallationManager::DownloadHelpID() {
  rt::Log("Starting HelpID download");
  const std::string url = SchemaNew().Settings().DocumentationHelpID();
  const std::string archive = rt::Path::Combine(FFilesFolder, "HelpID.zip");
  const std::string folder = rt::Path::Combine(FFilesFolder, "HelpID");
  const std::string partial = rt::Path::Combine(FFilesFolder, "HelpID.partial");
  auto cancelled = [this] { return FHelpIDCancel.load(); };
  TRetryBlock::ExecuteOperation(
      "TProductInstallationManager.DownloadHelpID", 3, 1000,
      [&] {
        if (cancelled()) throw rt::Exception("HelpID download cancelled");
        std::string error;
        auto progress = [&](bool& Cancel, std::int64_t, std::int64_t) { Cancel = cancelled(); };
        try {
          if (!HttpDownloadFile(url, archive, error, progress, cancelled)) throw rt::Exception(error);
        } catch (const ws::EProxyLoginEnded& ended) {
          // Another attempt would meet the proxy's demand again: the help index is only missed.
          rt::LogFmt("HelpID download ended: %s", {ended.what()});
          FHelpIDCancel = true;
        } catch (const EDownloadFileError& refused) {
          // As would another attempt to write the archive.
          rt::LogFmt("HelpID download ended: %s", {refused.what()});
          FHelpIDCancel = true;
        }
      },
      {},
      [&](int delayInMs) {
        // The pause ends early when the manager goes.
        for (int waited = 0; waited < delayInMs && !cancelled(); waited += 50)
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
      });
  if (cancelled() || !win::FileExists(archive)) return;
  rt::DeleteFolderIfExists(partial);
  rt::ForceFoldersSerialized(partial);
  // The copy step takes the files written here, by the names they have once the folder is moved, never another
  // file put beside them.
  std::vector<std::pair<std::string, win::FileIdentity>> written;
  {
    TZipFile zip;
    const std::string from = rt::IncludeTrailingPathDelimiter(rt::RemoveLongPathPrefix(partial));
    zip.OnExtracted = [&](const std::string& FileName, const win::FileIdentity& Identity) {
      if (win::StartsText(from, FileName))
        written.emplace_back(rt::Path::Combine(folder, FileName.substr(from.size())), Identity);
    };
    zip.Open(archive, TZipMode::zmRead);
    zip.ExtractAll(partial);
    zip.Close();
  }
  WrittenSetupFiles().ForgetBelow(folder);
  rt::DeleteFolderIfExists(folder);
  if (!win::MoveFile(partial, folder)) throw rt::Exception("Cannot move " + partial + " to " + folder);
  for (const auto& [name, identity] : written) WrittenSetupFiles().Note(name, identity);
  rt::DeleteFileIfExists(archive);
  rt::Log("HelpID downloaded successfully");
}

}  // namespace quenor::engine
