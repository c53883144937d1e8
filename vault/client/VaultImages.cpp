// Images stored on the vault by key, and the server's supported features.
#include "platform/core/files/Files.h"
#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/text/UrlHelpers.h"
#include "vault/client/QuenorVault.h"
#include "vault/client/UploadDownload.h"
#include "vault/client/VaultProxies.h"
#include "vault/model/EDMResult.h"
#include "vault/model/VaultConverters.h"
#include "vault/model/VaultHelpers.h"

namespace quenor::vault {
namespace {

namespace wire = ::vault::proxy;

// The first address of each URL result, empty for one without.
std::vector<std::string> FirstURLs(const rt::ComPtr<wire::IVQZ_URLResultList>& Reply) {
  // Positions are kept, so the caller can match addresses to results by index: results with the
  // addresses "a" and "b", and then none, give "a" and "".
  std::vector<std::string> urls;
  if (!Reply) return urls;
  for (const auto& result : wire::WireOf<wire::TVQZ_URLResultList>(Reply).fResults) {
    const auto& addresses = wire::WireOf<wire::TVQZ_URLResult>(result).fURLs;
    urls.push_back(addresses.empty() ? std::string() : addresses.front());
  }
  return urls;
}

}  // namespace

// The common check of the image address replies. ProcessResultError sees the list's success and
// message first, then everything is copied into Outcome, and the returned flag tells the caller
// whether to go on.
bool TQuenorVault::CheckListResult(const rt::ComPtr<wire::IVQZ_URLResultList>& Reply, IEDM_Result& Outcome) {
  const wire::TVQZ_URLResultList* list = Reply ? &wire::WireOf<wire::TVQZ_URLResultList>(Reply) : nullptr;
  std::vector<const wire::TVQZ_Result*> records;
  if (list)
    for (const auto& result : list->fResults) records.push_back(&wire::WireOf<wire::TVQZ_URLResult>(result));
  // A missing reply says nothing about the session, so only the copy below deals with it.
  if (list) {
    std::string message = list->fMessage;
    ProcessResultError(list->fSuccess == 1, message);
  }
  return CopyWebResultList(list, records, Outcome);
}

// The session handle and key are escaped, so neither can add query keys of its own.
void TQuenorVault::UploadImage(std::string_view Key, std::string_view FileName, bool ShowDialog,
                               rt::ComPtr<IEDM_Result>& Result) {
  Result = rt::CreateInterfaced<TEDM_Result>();
  if (CheckReadOnly(*Result) || !EnsureConnected(*Result)) return;
  // The local file is checked before an address is built, so a wrong path never starts an upload.
  if (!win::FileExists(FileName)) {
    Result->SetError("Invalid image file.");
    return;
  }
  std::string address = GetServiceURL();
  // Exactly one slash must stand between the base and the operation: a base ending in "vault" gets
  // one added, one ending in "vault/" does not. Testing for empty first keeps back() from being
  // called on an empty string.
  if (address.empty() || address.back() != '/') address += '/';
  address += "UploadImage?sessionhandle=" + rt::EscapeURL(GetSessionHandle()) + "&key=" + rt::EscapeURL(Key);
  std::string error;
  const bool uploaded = UploadVaultFile(ShowDialog, FileName, address, "Uploading Image to Server",
                                        "Uploading image " + std::string(Key) + "...", {}, 0, error);
  // The message is filled only on failure; after a success the error text is not looked at.
  Result->SetSuccess(uploaded);
  if (!uploaded) Result->SetMessage(error);
}

// Reading needs no read-only check, unlike UploadImage. The actual transfer is in
// DownloadImageFile.
void TQuenorVault::DownloadImage(std::string_view Key, std::string_view DestinationFile, bool ShowDialog,
                                 rt::ComPtr<IEDM_Result>& Result) {
  Result = rt::CreateInterfaced<TEDM_Result>();
  if (!EnsureConnected(*Result)) return;
  if (DestinationFile.empty()) {
    Result->SetError("Invalid destination path.");
    return;
  }
  DownloadImageFile(Key, DestinationFile, *Result, ShowDialog);
}

// Asks for the image's address and then fetches it into DestinationFile. It neither connects nor
// creates an outcome: the caller does both first, as DownloadImage does.
void TQuenorVault::DownloadImageFile(std::string_view Key, std::string_view DestinationFile, IEDM_Result& Outcome,
                                     bool ShowDialog) {
  try {
    auto proxy = CreateVaultProxy(GetServiceURL(), TProxyMode::Ordinary);
    auto reply = proxy->GetVQZ_ImageDownloadURLs(GetSessionHandle(), {}, {std::string(Key)});
    // On failure CheckListResult has already filled Outcome, so there is nothing to add.
    if (!CheckListResult(reply, Outcome)) return;
    const auto urls = FirstURLs(reply);
    // The destination's folder is created only once the server has answered successfully, and
    // before the download needs it.
    rt::ForceFolders(rt::ExtractFilePath(DestinationFile));
    std::string error;
    // One key was asked for, so the first address is the image's. With no address an empty one is
    // passed on, and a failed download is reported with the transfer's own error text.
    if (DownloadVaultFile(ShowDialog, urls.empty() ? std::string() : urls.front(), DestinationFile,
                          "Downloading from Server", "Downloading image " + std::string(Key) + "...", {}, error))
      Outcome.SetSuccess(true);
    else
      Outcome.SetError("Failed to download image.\n" + error);
  } catch (const rt::Exception& error) {
    HandleOperationFailure(Outcome, error.what());
  }
}

// Asks for many keys in one request and appends the first address of each result to URLs, which is
// not cleared. It uses the session handle as it stands and does not connect by itself.
void TQuenorVault::GetImageDownloadURLs(const std::vector<std::string>& Keys, std::vector<std::string>& URLs,
                                        rt::ComPtr<IEDM_Result>& Result) {
  Result = rt::CreateInterfaced<TEDM_Result>();
  try {
    auto proxy = CreateVaultProxy(GetServiceURL(), TProxyMode::Ordinary);
    auto reply = proxy->GetVQZ_ImageDownloadURLs(GetSessionHandle(), {}, Keys);
    if (!CheckListResult(reply, *Result)) return;
    for (auto& url : FirstURLs(reply)) URLs.push_back(std::move(url));
    Result->SetSuccess(true);
  } catch (const rt::Exception& error) {
    Result->SetError(error.what());
  }
}

// Returns a copy made under the lock, so the caller can walk it while the session's own list
// changes.
std::vector<std::string> TQuenorVault::GetSupportedFeatures() {
  auto lock = Lock();
  return FSupportedFeatures;
}

// The lock is held for the whole walk, so another thread taking the same lock cannot change the
// list halfway through. An empty list answers false for every name.
bool TQuenorVault::IsFeatureSupported(std::string_view Name) {
  auto lock = Lock();
  for (const auto& feature : FSupportedFeatures)
    if (win::SameText(feature, Name)) return true;
  return false;
}

void TQuenorVault::SetIsHiddenManually(bool Value) { FIsHidden = Value; }

}  // namespace quenor::vault
