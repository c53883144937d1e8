// Download addresses of released revisions, and a revision's data fetched into the local cache and
// unpacked into a folder.
#include "platform/core/Files.h"
#include "runtime/Exception.h"
#include "runtime/Trim.h"
#include "vault/client/QuenorVault.h"
#include "vault/client/RevisionCache.h"
#include "vault/client/UploadDownload.h"
#include "vault/client/VaultProxies.h"
#include "vault/model/EDMResult.h"
#include "vault/model/VaultConverters.h"
#include "vault/model/VaultHelpers.h"

namespace quenor::vault {
namespace {

namespace wire = ::vault::proxy;

// The address request of the revisions, its outcome copied into Outcome (the first revision's own
// when there is one); the URL results in the server's order.
std::vector<const wire::TVQZ_URLResult*> RequestDownloadURLs(TQuenorVault& Vault, const std::vector<std::string>& GUIDs,
                                                             rt::ComPtr<wire::IVQZ_URLResultList>& Reply,
                                                             IEDM_Result& Outcome) {
  auto proxy = CreateVaultProxy(Vault.GetServiceURL(), TProxyMode::Ordinary);
  Reply = proxy->GetVQZ_ItemRevisionDownloadURLs(Vault.GetSessionHandle(), {MakeTrueOption("GetDirectLinks")}, GUIDs);
  std::vector<const wire::TVQZ_URLResult*> results;
  const wire::TVQZ_URLResultList* list = Reply ? &wire::WireOf<wire::TVQZ_URLResultList>(Reply) : nullptr;
  if (list)
    for (const auto& result : list->fResults) results.push_back(&wire::WireOf<wire::TVQZ_URLResult>(result));
  CopyWebResultList(list, {results.begin(), results.end()}, Outcome);
  return results;
}

}  // namespace

rt::ComPtr<IEDM_Result> TQuenorVault::GetItemRevisionDownloadURLs2(const std::vector<std::string>& GUIDs,
                                                                   TEDMObjectList& URLObjects) {
  rt::ComPtr<IEDM_Result> outcome = rt::CreateInterfaced<TEDM_Result>();
  try {
    rt::ComPtr<wire::IVQZ_URLResultList> reply;
    const auto results = RequestDownloadURLs(*this, GUIDs, reply, *outcome);
    if (!outcome->GetSuccess()) {
      std::string message = outcome->GetMessage();
      ProcessResultError(false, message);
      return outcome;
    }
    for (const auto* result : results) URLObjects.push_back(rt::ComPtr<IEDM_Object>(ConvertToULB_URLObject(*result).get()));
    outcome->SetSuccess(true);
  } catch (const rt::Exception& error) {
    HandleOperationFailure(*outcome, error.what());
  }
  return outcome;
}

rt::ComPtr<IEDM_Result> TQuenorVault::GetItemRevisionDownloadURLs(const std::vector<std::string>& GUIDs,
                                                                  std::vector<std::string>& URLs) {
  TEDMObjectList objects;
  auto outcome = GetItemRevisionDownloadURLs2(GUIDs, objects);
  for (const auto& object : objects) {
    auto urls = object.Cast<IULB_URLObject>();
    URLs.push_back(urls->GetURLCount() > 0 ? urls->GetURL(0) : std::string());
  }
  return outcome;
}

rt::ComPtr<IEDM_Result> TQuenorVault::DownloadItemRevisionDataFiles(std::string_view RevisionGUID,
                                                                    std::string_view DestinationFolder, bool ShowDialog) {
  rt::ComPtr<IEDM_Result> outcome = rt::CreateInterfaced<TEDM_Result>();
  if (RevisionGUID.empty() || DestinationFolder.empty()) return outcome;
  auto revision = GetItemRevisionByGUID(RevisionGUID, *outcome);
  if (!revision) return outcome;
  std::string url;
  // A cached archive is the revision's archive: no address is asked.
  if (!win::FileExists(GetRevisionCachePath(GetVaultGUID(), revision->GetGUID()))) {
    TEDMObjectList objects;
    auto addresses = GetItemRevisionDownloadURLs2({revision->GetGUID()}, objects);
    if (!addresses->GetSuccess()) {
      outcome->SetError(addresses->GetMessage());
      return outcome;
    }
    if (auto first = objects.empty() ? nullptr : objects.front().As<IULB_URLObject>(); first && first->GetURLCount() > 0)
      url = rt::Trim(first->GetURL(0));
    if (url.empty()) {
      outcome->SetError("Failed to download files for revision.\n");
      return outcome;
    }
  }
  return DownloadItemRevisionURLByRevision(url, revision, DestinationFolder, ShowDialog);
}

rt::ComPtr<IEDM_Result> TQuenorVault::DownloadItemRevisionURL(std::string_view URL, std::string_view RevisionGUID,
                                                              std::string_view DestinationFolder, bool ShowDialog) {
  rt::ComPtr<IEDM_Result> outcome = rt::CreateInterfaced<TEDM_Result>();
  if (URL.empty() || RevisionGUID.empty() || DestinationFolder.empty()) return outcome;
  auto revision = GetItemRevisionByGUID(RevisionGUID, *outcome);
  if (!revision) return outcome;
  return DownloadItemRevisionURLByRevision(URL, revision, DestinationFolder, ShowDialog);
}

rt::ComPtr<IEDM_Result> TQuenorVault::DownloadItemRevisionURLByRevision(std::string_view URL,
                                                                        rt::ComPtr<IULB_ItemRevision> Revision,
                                                                        std::string_view DestinationFolder,
                                                                        bool ShowDialog) {
  rt::ComPtr<IEDM_Result> outcome = rt::CreateInterfaced<TEDM_Result>();
  if (!Revision || DestinationFolder.empty()) return outcome;
  const std::string archive = GetRevisionCachePath(GetVaultGUID(), Revision->GetGUID());
  // A cached archive is the revision's archive: no request is made.
  if (!win::FileExists(archive)) {
    if (URL.empty()) return outcome;
    try {
      CreateRevisionCacheFolder(archive);
      std::string error;
      if (!DownloadVaultFile(ShowDialog, URL, archive, "Downloading from Server",
                             "Downloading files for item revision " + Revision->GetHRID() + "...", {}, error)) {
        outcome->SetError("Failed to download files for revision.\n" + error);
        return outcome;
      }
    } catch (const rt::Exception& error) {
      outcome->SetError(error.what());
      return outcome;
    }
  }
  std::string error;
  if (ExtractRevisionArchive(archive, DestinationFolder, error))
    outcome->SetSuccess(true);
  else
    outcome->SetError("Failed to unzip files for item revision " + Revision->GetHRID() + ".\n" + error);
  return outcome;
}

}  // namespace quenor::vault
