#pragma once
// What the application-registry locator needs of the vault client: a connection made from a locator
// text and an application-registry session, its check, and the download addresses of released files.
// The vault client implements IEDMS_VaultInstance and installs its connector with
// SetReleaserVaultConnector at start-up.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/host/Interfaces.h"

namespace quenor::engine {

// The result object of vault calls.
class IEDM_Result : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{6A0C3F4E-2B7D-4E51-9C8A-1F3D5B7E9A21}");
  virtual bool GetSuccess() = 0;
  // The server's or the client's error text when it failed.
  virtual std::string GetMessage() = 0;
};

class IEDMS_VaultInstance : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{0B5E8D27-6C41-4F3A-A2D9-7E1C4B8F3D65}");
  // Connects and signs in with the instance's parameters; null when there is no result at all.
  virtual rt::ComPtr<IEDM_Result> CheckConnection() = 0;
  // From the signed-in user's details; empty without them. Failures raise.
  virtual std::string GetUserOrganizationGUID() = 0;
  // The GUIDs of the item revisions matching a vault filter, in the server's order; a failing call
  // raises, a failure the server reports comes back in the result.
  virtual rt::ComPtr<IEDM_Result> GetItemRevisionGUIDs(std::string_view Filter, std::vector<std::string>& Guids) = 0;
  // The download addresses of one item revision as the server lists them; null when there is no result.
  virtual rt::ComPtr<IEDM_Result> GetItemRevisionDownloadURLs(std::string_view RevisionGuid,
                                                              std::vector<std::string>& URLs) = 0;
  // Whether several threads may call the instance at once; callers serialise their calls otherwise.
  virtual bool IsThreadSafe() = 0;
};

using TReleaserVaultConnector =
    std::function<rt::ComPtr<IEDMS_VaultInstance>(std::string_view Params, std::string_view SessionId)>;
// Set before any session opens; an empty connector leaves online installations without a vault.
void SetReleaserVaultConnector(TReleaserVaultConnector Connector);

// A vault client for the "VaultUrl" of the "|"-separated name=value text, signed in with the
// application-registry session; not contacted yet. Raises "Vault client not available" without a
// connector.
rt::ComPtr<IEDMS_VaultInstance> ConnectReleaserVault(std::string_view Params, std::string_view SessionId);
// The GUID of the first item revision whose HRID is HRID. Raises the server's message when the query
// fails and "Invalid item revision %s" when there is none.
std::string GetItemRevisionGUIDByHRID(IEDMS_VaultInstance& Vault, std::string_view HRID);
// The non-empty, trimmed download addresses of the revision, in the server's order. Raises "Cannot
// connect to Vault" without a result, the server's message when it failed, and "There is no download
// URLs returned from Vault" when none is left.
std::vector<std::string> GetRevisionDownloadURLs(IEDMS_VaultInstance& Vault, std::string_view RevisionGuid);
// The vault filter that selects one HRID, its quotes doubled so that they stay inside the value.
std::string VaultHridFilter(std::string_view HRID);

}  // namespace quenor::engine
