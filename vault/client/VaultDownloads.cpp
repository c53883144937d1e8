// Download addresses of released revisions, and a revision's data fetched into the local cache and
// unpacked into a folder.
#include "platform/core/files/Files.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/text/Trim.h"
#include "vault/client/QuenorVault.h"
#include "vault/client/RevisionCache.h"
#include "vault/client/UploadDownload.h"
#include "vault/client/VaultProxies.h"
#include "vault/model/EDMResult.h"
#include "vault/model/VaultConverters.h"
#include "vault/model/VaultHelpers.h"
#include "webservices/http/ProxyLogin.h"

namespace quenor::vault {
namespace {

namespace wire = ::vault::proxy;

// The address request of the revisions, its outcome copied into Outcome (the first revision's own
// when there is one); the URL results in the server's order.
std::vector<const wire::TVQZ_URLResult*> RequestDownloadURLs(TQuenorVault& Vault, const std::vector<std::string>& GUIDs,
                                                             rt::ComPtr<wire::IVQZ_URLResultList>& Reply,
                                                             IEDM_Result& Outcome) {
  // The proxy is built for this one request from the current service URL; nothing here keeps it
  // for the next call.
  auto proxy = CreateVaultProxy(Vault.GetServiceURL(), TProxyMode::Ordinary);
  // Reply is handed back to the caller because the returned pointers point into the records it
  // holds. Once Reply is released, they must not be used.
  Reply = proxy->GetVQZ_ItemRevisionDownloadURLs(Vault.GetSessionHandle(), {MakeTrueOption("GetDirectLinks")}, GUIDs);
  std::vector<const wire::TVQZ_URLResult*> results;
  // A missing reply becomes a null list, which adds no results but still goes to
  // CopyWebResultList, so that case also reaches Outcome through the same call.
  const wire::TVQZ_URLResultList* list = Reply ? &wire::WireOf<wire::TVQZ_URLResultList>(Reply) : nullptr;
  if (list)
    for (const auto& result : list->fResults) results.push_back(&wire::WireOf<wire::TVQZ_URLResult>(result));
  // The braces build a second vector from the iterator range, because the copy takes pointers to
  // the general result record rather than to the URL results.
  CopyWebResultList(list, {results.begin(), results.end()}, Outcome);
  return results;
}

}  // namespace

// Converts each URL result into one object appended to URLObjects, which is not cleared first. On
// failure nothing is converted and the reason is in Result.
void TQuenorVault::GetItemRevisionDownloadURLs2(const std::vector<std::string>& GUIDs, TEDMObjectList& URLObjects,
                                                rt::ComPtr<IEDM_Result>& Result) {
  Result = rt::CreateInterfaced<TEDM_Result>();
  rt::ComPtr<IEDM_Result>& outcome = Result;
  try {
    // Declared before the results and in the same block, so the records are still alive while the
    // loop below converts them.
    rt::ComPtr<wire::IVQZ_URLResultList> reply;
    const auto results = RequestDownloadURLs(*this, GUIDs, reply, *outcome);
    if (!outcome->GetSuccess()) {
      // ProcessResultError works on this local string, so the message already in the outcome stays
      // as it was received.
      std::string message = outcome->GetMessage();
      ProcessResultError(false, message);
      return;
    }
    for (const auto* result : results)
      URLObjects.push_back(rt::ComPtr<IEDM_Object>(ConvertToULB_URLObject(*result).get()));
    outcome->SetSuccess(true);
  } catch (const ws::EProxyLoginEnded&) {
    throw;  // not a failure to report but the end of the download: another attempt would meet the proxy again
  } catch (const rt::Exception& error) {
    HandleOperationFailure(*outcome, error.what());
  }
}

// Flattens the richer answer to one address for each object, the first one. An object without
// addresses gives an empty string instead of being skipped, so three objects of which the second
// has none append "a", "" and "c". After a failed request there are no objects and URLs is left as
// it was.
void TQuenorVault::GetItemRevisionDownloadURLs(const std::vector<std::string>& GUIDs, std::vector<std::string>& URLs,
                                               rt::ComPtr<IEDM_Result>& Result) {
  TEDMObjectList objects;
  GetItemRevisionDownloadURLs2(GUIDs, objects, Result);
  for (const auto& object : objects) {
    auto urls = object.Cast<IULB_URLObject>();
    URLs.push_back(urls->GetURLCount() > 0 ? urls->GetURL(0) : std::string());
  }
}

void TQuenorVault::DownloadItemRevisionDataFiles(std::string_view RevisionGUID, std::string_view DestinationFolder,
                                                 bool ShowDialog, rt::ComPtr<IEDM_Result>& Result) {
  Result = rt::CreateInterfaced<TEDM_Result>();
  // A second name for the caller's own pointer, not another object: whatever is set through it is
  // what the caller sees in Result.
  rt::ComPtr<IEDM_Result>& outcome = Result;
  if (RevisionGUID.empty() || DestinationFolder.empty()) return;
  // The lookup writes to the same outcome, so when it finds no revision the caller gets whatever
  // it recorded there.
  auto revision = GetItemRevisionByGUID(RevisionGUID, *outcome);
  if (!revision) return;
  std::string url;
  // A cached archive is the revision's archive: no address is asked.
  if (!win::FileExists(GetRevisionCachePath(GetVaultGUID(), revision->GetGUID()))) {
    // The addresses get an outcome of their own, and only a failure's message is carried over. An
    // ended proxy login is not caught here and passes on to the caller.
    TEDMObjectList objects;
    rt::ComPtr<IEDM_Result> addresses;
    GetItemRevisionDownloadURLs2({revision->GetGUID()}, objects, addresses);
    if (!addresses->GetSuccess()) {
      outcome->SetError(addresses->GetMessage());
      return;
    }
    // One GUID was asked for, so only the first object and its first address matter. An empty
    // list, an object of another kind and an object without addresses all leave url empty.
    if (auto first = objects.empty() ? nullptr : objects.front().As<IULB_URLObject>();
        first && first->GetURLCount() > 0)
      url = rt::Trim(first->GetURL(0));
    // The address was trimmed, so one made only of blanks counts as missing too.
    if (url.empty()) {
      outcome->SetError("Failed to download files for revision.\n");
      return;
    }
  }
  // An empty url gets this far only when the archive was found in the cache. The call puts a new
  // outcome in Result, replacing the one used for the lookup.
  DownloadItemRevisionURLByRevision(url, revision, DestinationFolder, ShowDialog, Result);
}

// For a caller that already has an address: only the revision is looked up, since its GUID names
// the cache file and its HRID appears in the messages.
void TQuenorVault::DownloadItemRevisionURL(std::string_view URL, std::string_view RevisionGUID,
                                           std::string_view DestinationFolder, bool ShowDialog,
                                           rt::ComPtr<IEDM_Result>& Result) {
  Result = rt::CreateInterfaced<TEDM_Result>();
  rt::ComPtr<IEDM_Result>& outcome = Result;
  if (URL.empty() || RevisionGUID.empty() || DestinationFolder.empty()) return;
  auto revision = GetItemRevisionByGUID(RevisionGUID, *outcome);
  if (!revision) return;
  DownloadItemRevisionURLByRevision(URL, revision, DestinationFolder, ShowDialog, Result);
}

// The last step of both downloads above: make sure the archive is in the cache, then unpack it.
// The cache is keyed by vault and revision GUID, not by URL, so a second call with another address
// for the same revision unpacks the archive already there.
void TQuenorVault::DownloadItemRevisionURLByRevision(std::string_view URL, rt::ComPtr<IULB_ItemRevision> Revision,
                                                     std::string_view DestinationFolder, bool ShowDialog,
                                                     rt::ComPtr<IEDM_Result>& Result) {
  Result = rt::CreateInterfaced<TEDM_Result>();
  rt::ComPtr<IEDM_Result>& outcome = Result;
  if (!Revision || DestinationFolder.empty()) return;
  const std::string archive = GetRevisionCachePath(GetVaultGUID(), Revision->GetGUID());
  // A cached archive is the revision's archive: no request is made.
  if (!win::FileExists(archive)) {
    // An empty URL is acceptable only with a cached archive; without one there is nothing to
    // fetch, and the new outcome goes back with no message set here.
    if (URL.empty()) return;
    try {
      // The folder has to exist before the download writes the archive into it. The call stands
      // inside the try, so an exception from it becomes the outcome's error.
      CreateRevisionCacheFolder(archive);
      std::string error;
      if (!DownloadVaultFile(ShowDialog, URL, archive, "Downloading from Server",
                             "Downloading files for item revision " + Revision->GetHRID() + "...", {}, error)) {
        outcome->SetError("Failed to download files for revision.\n" + error);
        return;
      }
    } catch (const rt::Exception& error) {
      outcome->SetError(error.what());
      return;
    }
  }
  // Fetched and cached archives are unpacked by the same code, and success is set only here, after
  // the extraction; a completed download alone does not count.
  std::string error;
  if (ExtractRevisionArchive(archive, DestinationFolder, error))
    outcome->SetSuccess(true);
  else
    outcome->SetError("Failed to unzip files for item revision " + Revision->GetHRID() + ".\n" + error);
}

}  // namespace quenor::vault
