#pragma once
// The road by which an online installation reaches released files: a vault session signed in with the
// application registry's session identifier, the engine's narrow interface over it, and the start-up
// routine that installs it.
#include <string>
#include <string_view>

#include "vault/client/QuenorVault.h"

namespace quenor::vault {

// A session of the server edition or a private vault: accepts their server types, signs in securely
// only on a satellite, and takes its mode from the server type.
class TLocalVault : public TQuenorVault {
 public:
  using TQuenorVault::TQuenorVault;
  using TQuenorVault::VaultConnected;
  bool NeedSecureLogin() override { return GetVaultMode() == TEDMS_VaultMode::eVaultMode_Satellite; }
  // Ends the server session (unless the host signs in through its web page) and clears it.
  void CloseVault() override;
  bool ShowExplorer() override;
  std::string GetSupportedVaultTypes() override { return "XJQVault,PrivateVault,QuenorVault"; }

 protected:
  void VaultConnected(std::string_view VaultGUID, std::string_view VersionId) override;
};

// The installer's session: signed in with the application registry's session identifier, never
// securely. After a session error it signs in again with that identifier.
class TReleaserVault : public TLocalVault {
 public:
  TReleaserVault(std::string_view AVaultTypeID, std::string_view AParameters, bool UseSecureLogin);
  bool NeedSecureLogin() override { return FUseSecureLogin; }

 protected:
  std::string LoginSessionID() override;

 private:
  const bool FUseSecureLogin;
  // The identifier the session was created with; a cleared session signs in with it again.
  const std::string FInitialSessionID;
};

// A "QuenorVault" releaser session for the address, not contacted yet. An address or session identifier
// holding "|" would add parameters of its own and is refused.
rt::ComPtr<IEDMS_VaultInstance> CreateReleaserVault(std::string_view ServiceURL, std::string_view SessionID);

// The start-up of the vault and portal clients: the wire classes of both by XML type name, the known
// content and folder types, the engine's vault connector and the script-reply log line. The wizard calls it
// once before any session opens; a second call registers nothing twice. It makes no folder: the installer
// makes the portal table cache once it knows the run may write.
void StartVaultClient();

}  // namespace quenor::vault
