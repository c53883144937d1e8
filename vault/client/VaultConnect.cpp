// Connecting and signing in: the sign-in at the vault's log-in operation, the vault record and the
// version check, and the service addresses learnt from the server.
#include <mutex>

#include "runtime/diagnostics/AnalyticsMonitor.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/text/ParameterList.h"
#include "runtime/text/StringMD5Hex.h"
#include "runtime/text/Trim.h"
#include "vault/client/DiscoveryService.h"
#include "vault/client/QuenorVault.h"
#include "vault/client/ServerVersion.h"
#include "vault/client/VaultProxies.h"
#include "vault/model/EDMResult.h"
#include "vault/model/VaultConverters.h"
#include "vault/model/VaultHelpers.h"
#include "webservices/soap/PortalServiceError.h"

namespace quenor::vault {
namespace {

using ::vault::proxy::WireOf;

// One sign-in at a time in the whole process.
std::mutex& SignInLock() {
  // Built on first use and shared by all vault objects. It is not recursive, so nothing that runs
  // inside VaultLogin may call VaultLogin again on the same thread.
  static std::mutex lock;
  return lock;
}

// The failure's text for the caller: a service error's own message, else the exception's; trimmed.
std::string FailureText(const std::exception& Error) {
  // The cast gives null for other exception types, which then fall through to what().
  if (const auto* service = dynamic_cast<const ws::EPortalServiceError*>(&Error))
    return rt::Trim(service->ServiceMessage);
  return rt::Trim(Error.what());
}

}  // namespace

// The log-in answer; null with the reason in ErrorText. The password is sent as its MD5 digest when
// Secure, and never appears in a message.
rt::ComPtr<::vault::proxy::ITISUserAccount> VaultLogin(std::string_view ServiceURL, std::string_view SessionID,
                                                       std::string_view UserName, std::string_view Password,
                                                       bool Secure, std::string& ErrorText) {
  // Held across the whole exchange with the server, so a slow sign-in to one vault delays sign-ins
  // to others, and session checks too, since ValidateSession comes through here.
  std::lock_guard guard(SignInLock());
  try {
    auto proxy = CreateVaultProxy(ServiceURL, TProxyMode::SignIn);
    const std::string password = Secure ? rt::StringMD5Hex(Password) : std::string(Password);
    auto answer = proxy->ISVaultLogin(SessionID, UserName, password);
    if (!answer) {
      ErrorText = "Invalid response from identity server.";
      return nullptr;
    }
    // An expired password is refused although the server answered with an account, so callers need
    // to test only for null.
    if (WireOf<::vault::proxy::TTISUserAccount>(answer).fPasswordExpired == 1) {
      ErrorText = "Password has expired.";
      return nullptr;
    }
    return answer;
  } catch (const rt::Exception& error) {
    ErrorText = FailureText(error);
    return nullptr;
  }
}

// The vault record when the server answers one of an accepted type and version.
rt::ComPtr<::vault::proxy::IVQZ_Vault> CheckVaultRecord(std::string_view SessionHandle, std::string_view ServiceURL,
                                                        std::string_view SupportedTypes, std::string& ErrorText) {
  try {
    auto proxy = CreateVaultProxy(ServiceURL, TProxyMode::SignIn);
    rt::ComPtr<::vault::proxy::IVQZ_Vault> record;
    rt::ComPtr<::vault::proxy::IVQZ_Result> result;
    // Both come back as output arguments, and either one missing counts as an invalid response.
    proxy->GetVQZ_VaultRecord(SessionHandle, record, result);
    if (!record || !result) {
      ErrorText = "Invalid response from server.";
      return nullptr;
    }
    // The server's own refusal is tested before the record's fields, so its message wins over the
    // more general ones below.
    if (const auto& outcome = WireOf<::vault::proxy::TVQZ_Result>(result); outcome.fSuccess != 1) {
      ErrorText = outcome.fMessage;
      return nullptr;
    }
    const auto& fields = WireOf<::vault::proxy::TVQZ_Vault>(record);
    if (fields.fGUID.empty()) {
      ErrorText = "The server has not been initialized properly.";
      return nullptr;
    }
    // CheckServerVersion gets ErrorText to explain a refusal; the record is handed out only after
    // this last test.
    if (!CheckServerVersion(fields.fVersionId, SupportedTypes, ErrorText)) return nullptr;
    return record;
  } catch (const rt::Exception& error) {
    ErrorText = error.what();
    return nullptr;
  }
}

// Null until set from elsewhere. EditConnection and EditProperties then return false, as if
// nothing had been edited.
TEditVaultRoutine EditQuenorVaultConnectionRoutine = nullptr;
TEditVaultRoutine EditQuenorVaultPropertiesRoutine = nullptr;

bool TQuenorVault::EditConnection() {
  return EditQuenorVaultConnectionRoutine && EditQuenorVaultConnectionRoutine(*this);
}

bool TQuenorVault::EditProperties() {
  return EditQuenorVaultPropertiesRoutine && EditQuenorVaultPropertiesRoutine(*this);
}

// True means that the server reported success, not that the address is filled; EnsureIDServiceURL
// tests for an empty one itself. A missing result returns false and leaves ErrorText untouched.
bool RequestIdentityServiceURL(std::string_view ServiceURL, std::string& IdentityURL, std::string& ErrorText) {
  IdentityURL.clear();
  try {
    auto proxy = CreateVaultProxy(ServiceURL, TProxyMode::SignIn);
    auto result = proxy->GetIdentityServiceURL();
    if (!result) return false;
    const auto& fields = WireOf<::vault::proxy::TVQZ_IdentityServiceResult>(result);
    if (fields.fSuccess != 1) {
      ErrorText = fields.fMessage;
      return false;
    }
    IdentityURL = fields.fIdentityServiceURL;
    return true;
  } catch (const rt::Exception& error) {
    ErrorText = error.what();
    return false;
  }
}

bool TQuenorVault::ConnectVault(std::string& ErrorText) {
  ErrorText.clear();
  // The platform's server manager and the portal's signed-in session would be asked here; neither is
  // ever there, so the managed and portal paths cannot connect.
  if (GetIsManaged()) {
    // These two refusals come before any request, so neither the address nor the credentials are
    // used for such vaults.
    ErrorText = "Please, use \"QZV->Sign in Quenor Vault\" in order to connect to this vault";
    return false;
  }
  if (GetUsePortalLogin()) {
    ErrorText = "Please log in to your Quenor account to connect to this server.";
    return false;
  }
  const std::string serviceURL = GetServiceURL();
  // Nothing is sent to an address that is not there.
  if (serviceURL.empty()) {
    ErrorText = "Invalid server URL.";
    return false;
  }
  auto answer = VaultLogin(serviceURL, LoginSessionID(), GetUsername(), GetPassword(), NeedSecureLogin(), ErrorText);
  if (!answer) return false;
  const auto& account = WireOf<::vault::proxy::TTISUserAccount>(answer);
  auto user = ConvertUserAccountToEDM_User(&account);
  // Copied out because it is needed for the record check and is stored in the object, while
  // account refers to data held by answer.
  const std::string session = account.fSessionID;
  if (!user || session.empty()) return false;
  {
    auto lock = Lock();
    // User and session are stored together in a lock of their own, released before the next server
    // call so that other threads are not held up by it. The connection does not count as valid
    // yet: FConnectionValid is set only after the vault record has been accepted.
    FUserDetails = user;
    FSessionHandle = session;
  }
  auto record = CheckVaultRecord(session, serviceURL, GetSupportedVaultTypes(), ErrorText);
  if (!record) return false;

  // Other threads wait here until the connection is complete.
  auto lock = Lock();
  const auto& fields = ::vault::proxy::WireOf<::vault::proxy::TVQZ_Vault>(record);
  SetVaultGUID(fields.fGUID);
  SetVaultHRID(fields.fHRID);
  SetDescription(fields.fDescription);
  SetEventChannel(fields.fEventChannel);
  FConnectionValid = true;
  FVersionId = fields.fVersionId;
  FDisplayVersion = fields.fDisplayVersion;
  FParameters = fields.fParameters;
  std::string productVersion;
  rt::TParameterList serverParameters;
  // The record's parameters arrive as one string, parsed once here and read again below for the
  // hidden flag.
  serverParameters.SetState_FromString(FParameters, false);
  serverParameters.GetState_ParameterAsString("ProductVersion", productVersion);
  // A ProductVersion among the parameters wins; otherwise the display version is used as the
  // server sent it.
  FProductVersion = productVersion.empty() ? FDisplayVersion : productVersion;
  FAcquisitionServiceURL = fields.fAcquisitionServiceURL;
  // Without a display version, the part after the first dash of the version id is shown: "AB-5.2"
  // gives "5.2", and "A-B-1" gives "B-1". An id without a dash leaves it empty.
  if (FDisplayVersion.empty())
    if (const std::size_t dash = FVersionId.find('-'); dash != std::string::npos)
      FDisplayVersion = FVersionId.substr(dash + 1);
  // Tests the bit worth 2 on its own: rights of 3 allow updating, since 3 & 2 is 2, while rights
  // of 5 do not, since 5 & 2 is 0.
  FCanUpdate = (fields.fAccessRights & 2) != 0;
  std::string hidden;
  serverParameters.GetState_ParameterAsString("QuenorVault_IsHidden", hidden);
  // The comparison is exact, so "true" or a missing parameter leaves the vault visible.
  FIsHidden = hidden == "True";
  VaultConnected(fields.fGUID, fields.fVersionId);

  // Failing to learn these addresses does not fail the connection. Methods that need the identity
  // service, such as SearchUsers, call EnsureIDServiceURL again and report the failure themselves.
  std::string ignored;
  // Runs while this method still holds Lock(), and takes it again to store the address, so that
  // lock must be one the same thread can take twice.
  EnsureIDServiceURL(ignored);
  EnsureSearchServiceURL(ignored);
  if (GetVaultMode() == TEDMS_VaultMode::eVaultMode_Enterprise && rt::GetAnalyticsMonitor()->IsCollecting()) {
    std::string version;
    // The version is reduced by FormatMajorMinor before it is recorded; one that it cannot read is
    // recorded as "Unknown".
    rt::GetAnalyticsMonitor()->RecordValue("VaultVersion",
                                           FormatMajorMinor(FProductVersion, version) ? version : "Unknown");
  }
  return true;
}

// Asks the server once and keeps the address, so later calls return at the first line. ErrorText
// is written only on failure.
bool TQuenorVault::EnsureIDServiceURL(std::string& ErrorText) {
  if (!GetIDServiceURL().empty()) return true;
  std::string url, error;
  // The request is made before this method takes the lock, which covers just the storing. An empty
  // address counts as a failure and is not kept, so the next call asks again.
  if (RequestIdentityServiceURL(GetServiceURL(), url, error) && !url.empty()) {
    auto lock = Lock();
    FIDServiceURL = url;
    return true;
  }
  ErrorText = "Failed to retrieve authentication server URL from server. " + error;
  return false;
}

bool TQuenorVault::EnsureSearchServiceURL(std::string& ErrorText) {
  const std::string discovery = Locked(FDiscoveryServiceURL);
  // Without a discovery address there is nobody to ask: the method returns false with ErrorText
  // untouched, before it looks at a stored search address.
  if (discovery.empty()) return false;
  if (!GetSearchServiceURL().empty()) return true;
  std::string url, error;
  if (discovery::DiscoverSearchServiceURL(discovery, url, error)) {
    auto lock = Lock();
    FSearchServiceURL = url;
    return true;
  }
  ErrorText = "Failed to retrieve search server URL from server. " + error;
  return false;
}

// Unpacks the record for the overload below; a null record is ignored.
void TQuenorVault::VaultConnected(const rt::ComPtr<::vault::proxy::IVQZ_Vault>& VaultRecord) {
  if (!VaultRecord) return;
  const auto& fields = ::vault::proxy::WireOf<::vault::proxy::TVQZ_Vault>(VaultRecord);
  VaultConnected(fields.fGUID, fields.fVersionId);
}

void TQuenorVault::VaultConnected(std::string_view, std::string_view) {
  // The platform's vault manager would hear of the vault; it is never there.
}

// Works only on the address and session passed in. The object's own session handle and valid flag
// stay as they are, so a caller ending its current session has to deal with them itself.
bool TQuenorVault::VaultLogout(std::string_view ServiceURL, std::string_view SessionID, std::string& ErrorText) {
  ErrorText.clear();
  try {
    CreateVaultProxy(ServiceURL, TProxyMode::SignIn)->ISVaultLogout(SessionID);
    return true;
  } catch (const rt::Exception& error) {
    ErrorText = FailureText(error);
    return false;
  }
}

void TQuenorVault::ValidateSession(rt::ComPtr<IEDM_Result>& Result) {
  Result = rt::CreateInterfaced<TEDM_Result>();
  if (!IsConnectionValid()) {
    SetResultError(*Result, "Server is not connected");
    return;
  }
  std::string error;
  // The stored session is checked by signing in with its handle and no user name or password. Only
  // whether an answer came back matters; the account in it is dropped and the stored user details
  // are not refreshed.
  const bool valid = VaultLogin(GetServiceURL(), GetSessionHandle(), "", "", NeedSecureLogin(), error) != nullptr;
  Result->SetSuccess(valid);
  if (!valid) Result->SetMessage(error);
}

std::string TQuenorVault::RequestCatalogServiceURL() {
  // No exception is caught here, so a failed request reaches the caller, as does a refusal, which
  // is raised with the server's message. Only a missing result gives an empty address.
  auto result = CreateVaultProxy(GetServiceURL(), TProxyMode::Short)->GetCatalogServiceURL();
  if (!result) return {};
  const auto& fields = WireOf<::vault::proxy::TVQZ_CatalogServiceResult>(result);
  if (fields.fSuccess != 1) throw rt::Exception(fields.fMessage);
  return fields.fCatalogServiceURL;
}

void TQuenorVault::UpdateVault(::vault::proxy::IVQZ_Vault& Vault, rt::ComPtr<IEDM_Result>& Result) {
  Result = rt::CreateInterfaced<TEDM_Result>();
  if (CheckReadOnly(*Result) || !EnsureConnected(*Result)) return;
  try {
    auto reply = CreateVaultProxy(GetServiceURL(), TProxyMode::Ordinary)->UpdateVQZ_VaultRecord(GetSessionHandle(), Vault);
    // A missing reply is passed on as null so that CheckResult judges both cases. Returning here
    // keeps the local copies unchanged unless the server took the update.
    if (!CheckResult(reply ? &WireOf<::vault::proxy::TVQZ_Result>(reply) : nullptr, *Result)) return;
    // The new values are read from the record the caller passed in, not from the reply. It must be
    // a TVQZ_Vault, as a reference cast to the wrong type throws std::bad_cast.
    const auto& fields = dynamic_cast<const ::vault::proxy::TVQZ_Vault&>(*Vault.GetObject());
    // Taken after the server call, so that the three values change together without other threads
    // waiting on the network.
    auto lock = Lock();
    SetVaultHRID(fields.fHRID);
    SetDescription(fields.fDescription);
    SetEventChannel(fields.fEventChannel);
  } catch (const rt::Exception& error) {
    HandleOperationFailure(*Result, error.what());
  }
}

}  // namespace quenor::vault
