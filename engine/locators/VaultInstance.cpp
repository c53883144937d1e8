/*
 * Keeps one process-wide connector, through which vault instances are made, and wraps two vault
 * queries so that failures and empty answers become exceptions. The connector must be set before
 * ConnectReleaserVault is called. GetItemRevisionGUIDByHRID turns an HRID into the revision GUID
 * that GetRevisionDownloadURLs takes.
 */
#include "engine/locators/VaultInstance.h"

#include <mutex>

#include "runtime/text/Format.h"
#include "runtime/text/Trim.h"

namespace quenor::engine {
namespace {

std::mutex connectorLock;

// Built on first use, so it exists however early a connector is set. Access it only under
// connectorLock.
TReleaserVaultConnector& Connector() {
  static TReleaserVaultConnector connector;
  return connector;
}

}  // namespace

void SetReleaserVaultConnector(TReleaserVaultConnector Connector_) {
  std::lock_guard guard(connectorLock);
  Connector() = std::move(Connector_);
}

rt::ComPtr<IEDMS_VaultInstance> ConnectReleaserVault(std::string_view Params, std::string_view SessionId) {
  TReleaserVaultConnector connector;
  {
    // Copied under the lock but called outside it, so a slow connection does not block other
    // callers.
    std::lock_guard guard(connectorLock);
    connector = Connector();
  }
  if (!connector) throw rt::Exception("Vault client not available");
  return connector(Params, SessionId);
}

std::string VaultHridFilter(std::string_view HRID) {
  std::string quoted;
  for (char c : HRID) {
    quoted += c;
    // "A'B" becomes HRID = 'A''B'.
    if (c == '\'') quoted += '\'';
  }
  return rt::Format("HRID = '%s'", {quoted});
}

std::string GetItemRevisionGUIDByHRID(IEDMS_VaultInstance& Vault, std::string_view HRID) {
  std::vector<std::string> guids;
  const auto result = Vault.GetItemRevisionGUIDs(VaultHridFilter(HRID), guids);
  // A null result is not an error by itself here; the empty list then raises below.
  if (result && !result->GetSuccess()) throw rt::Exception(result->GetMessage());
  if (guids.empty()) throw rt::Exception(rt::Format("Invalid item revision %s", {HRID}));
  return guids.front();
}

std::vector<std::string> GetRevisionDownloadURLs(IEDMS_VaultInstance& Vault, std::string_view RevisionGuid) {
  std::vector<std::string> listed;
  const auto result = Vault.GetItemRevisionDownloadURLs(RevisionGuid, listed);
  if (!result) throw rt::Exception("Cannot connect to Vault");
  if (!result->GetSuccess()) throw rt::Exception(result->GetMessage());
  std::vector<std::string> urls;
  for (const auto& url : listed)
    if (std::string trimmed = rt::Trim(url); !trimmed.empty()) urls.push_back(std::move(trimmed));
  if (urls.empty()) throw rt::Exception("There is no download URLs returned from Vault");
  return urls;
}

}  // namespace quenor::engine
